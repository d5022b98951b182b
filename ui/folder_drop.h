// FolderFromDrop: what a drop on the window names as the start directory.
#pragma once

#include <QString>
#include <optional>

class QMimeData;

namespace quelvar::ui {

struct DroppedFolder {
  QString folder;   // the local folder, in the platform's separators; empty when refused
  QString problem;  // why the drop cannot be used, for the directory field's warning sign
};

// The folder that `path` names, absolute, in the platform's separators: a folder itself, an
// existing file its folder; a path that names nothing stays as it is, for the search to report.
QString FolderNamedBy(const QString& path);

// The first item dropped names the folder: a folder itself, a file its folder. A URL that is not
// a local file is refused ("Not a local folder"). Nothing when the drop holds no URLs (plain
// text, say), which the window does not take.
std::optional<DroppedFolder> FolderFromDrop(const QMimeData* data);

}  // namespace quelvar::ui
