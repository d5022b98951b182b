// The list box's own commands: Copy, Select All and Open Containing Folder.
#pragma once

class QListView;

namespace quelvar::ui {

class PathListModel;

// Gives `list` (which shows `paths`) extended selection (Shift and Ctrl clicks, Ctrl+A) and a
// context menu: Copy (Ctrl+C: the selected paths, one per line, in list order, exactly as
// listed, and as file URLs for a file manager), Select All, and Open Containing Folder (the current
// row's folder, in the platform's file manager). The commands never change the list; Rename works
// on every entry whatever is selected.
void AddListBoxActions(QListView* list, const PathListModel* paths);

}  // namespace quelvar::ui
