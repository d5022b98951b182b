#include "ui/path_list_model.h"

#include <limits>
#include <utility>

namespace quelvar::ui {

void PathListModel::replaceAll(core::FileList paths) {
  beginResetModel();
  paths_ = std::move(paths);
  endResetModel();
}

int PathListModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  // A view cannot show more rows than an int counts; the walk never comes near that.
  return static_cast<int>(std::min<std::size_t>(paths_.size(), std::numeric_limits<int>::max()));
}

QVariant PathListModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rowCount()) return {};
  const std::string_view path = pathAt(index.row());
  return QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size()));
}

}  // namespace quelvar::ui
