// FolderFromDrop: what a drop on the window names as the start directory, and the folder that a
// path or a local URL names, byte for byte.
#pragma once

#include <QString>
#include <optional>
#include <string>

class QMimeData;
class QUrl;

namespace quelvar::ui {

struct DroppedFolder {
  std::string folder;  // the local folder's bytes, in the platform's separators; empty when refused
  QString problem;     // why the drop cannot be used, for the directory field's warning sign
};

// The folder that the path `path` (its bytes, as core takes them) names, absolute against the
// working directory, cleaned of "." and ".." and doubled or trailing delimiters, in the platform's
// separators: a folder itself, an existing file its folder; a path that names nothing stays as
// it is, for the search to report. Bytes that are not UTF-8 stay as they are.
std::string FolderNamedBy(const std::string& path);

// The bytes of the local path that a file:// URL names: its percent-encoding decoded into bytes,
// not into text, so a name that is not valid UTF-8 survives.
std::string LocalPathOf(const QUrl& url);

// The first item dropped names the folder: a folder itself, a file its folder. A URL that is not
// a local file is refused ("Not a local folder"). Nothing when the drop holds no URLs (plain
// text, say), which the window does not take.
std::optional<DroppedFolder> FolderFromDrop(const QMimeData* data);

}  // namespace quelvar::ui
