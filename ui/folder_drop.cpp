#include "ui/folder_drop.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace quelvar::ui {

std::optional<DroppedFolder> FolderFromDrop(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls() || data->urls().isEmpty()) return std::nullopt;
  const QUrl url = data->urls().constFirst();
  if (!url.isLocalFile()) {
    return DroppedFolder{{}, QCoreApplication::translate("FolderDrop", "Not a local folder")};
  }
  const QFileInfo info(url.toLocalFile());
  const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
  return DroppedFolder{QDir::toNativeSeparators(QDir::cleanPath(folder)), {}};
}

}  // namespace quelvar::ui
