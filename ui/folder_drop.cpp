/*
 * Turns a drop into the bytes of a start directory. FolderFromDrop looks only at the first URL,
 * LocalPathOf takes the path's bytes out of it, and FolderNamedBy makes them an absolute,
 * normalized folder path.
 */
#include "ui/folder_drop.h"

#include <QCoreApplication>
#include <QMimeData>
#include <QUrl>
#include <filesystem>
#include <system_error>

#include "ui/bytes.h"

namespace quelvar::ui {
namespace {

namespace fs = std::filesystem;

// Core's paths are bytes: the names themselves on POSIX, UTF-8 on Windows, where the file
// system's own names are UTF-16.
fs::path PathOf(const std::string& bytes) {
#ifdef _WIN32
  return fs::path(std::u8string(bytes.begin(), bytes.end()));
#else
  return {bytes};
#endif
}

std::string BytesOf(const fs::path& path) {
#ifdef _WIN32
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
#else
  return path.native();
#endif
}

}  // namespace

std::string FolderNamedBy(const std::string& path) {
  if (path.empty()) return path;
  std::error_code error;
  fs::path folder = fs::absolute(PathOf(path), error);
  if (error) return path;
  // A path that names nothing keeps its last part, while an existing file /music/a.mp3 becomes
  // /music.
  if (fs::exists(folder, error) && !fs::is_directory(folder, error)) folder = folder.parent_path();
  folder = folder.lexically_normal();
  // Normalizing keeps a trailing delimiter, which leaves the file name empty: /music/ becomes
  // /music here. The root has no relative path and stays whole.
  if (folder.has_relative_path() && !folder.has_filename()) folder = folder.parent_path();
  return BytesOf(folder.make_preferred());
}

std::string LocalPathOf(const QUrl& url) {
#ifdef _WIN32
  return ToBytes(url.toLocalFile());  // drive letters and shares; Windows names are text
#else
  if (!url.host().isEmpty()) return ToBytes(url.toLocalFile());
  // The fully encoded path is plain ASCII, so Latin-1 loses nothing; %FF then decodes to the
  // single byte 0xFF.
  return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString();
#endif
}

std::optional<DroppedFolder> FolderFromDrop(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls() || data->urls().isEmpty()) return std::nullopt;
  const QUrl url = data->urls().constFirst();
  if (!url.isLocalFile()) {
    return DroppedFolder{{}, QCoreApplication::translate("FolderDrop", "Not a local folder")};
  }
  return DroppedFolder{FolderNamedBy(LocalPathOf(url)), {}};
}

}  // namespace quelvar::ui
