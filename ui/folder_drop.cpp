#include "ui/folder_drop.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace quelvar::ui {

QString FolderNamedBy(const QString& path) {
  const QFileInfo info(path);
  const QString folder =
      info.exists() && !info.isDir() ? info.absolutePath() : info.absoluteFilePath();
  return QDir::toNativeSeparators(QDir::cleanPath(folder));
}

std::optional<DroppedFolder> FolderFromDrop(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls() || data->urls().isEmpty()) return std::nullopt;
  const QUrl url = data->urls().constFirst();
  if (!url.isLocalFile()) {
    return DroppedFolder{{}, QCoreApplication::translate("FolderDrop", "Not a local folder")};
  }
  return DroppedFolder{FolderNamedBy(url.toLocalFile()), {}};
}

}  // namespace quelvar::ui
