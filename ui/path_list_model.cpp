#include "ui/path_list_model.h"

#include <utility>

#include "ui/bytes.h"
#include "ui/plain_text.h"

namespace quelvar::ui {

void PathListModel::ReplaceAll(core::FileList paths) {
  beginResetModel();
  paths_ = std::move(paths);
  endResetModel();
}

int PathListModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  // A view cannot show more rows than an int counts; the walk never comes near that.
  return ClampToInt(paths_.size());
}

QVariant PathListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  if (role != Qt::DisplayRole && role != Qt::ToolTipRole) return {};
  const std::string_view path = PathAt(index.row());
  const QString text = FromBytes(path);
  return role == Qt::ToolTipRole ? PlainToolTip(text) : text;
}

}  // namespace quelvar::ui
