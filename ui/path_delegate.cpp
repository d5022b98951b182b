#include "ui/path_delegate.h"

#include "ui/path_list_model.h"

namespace quelvar::ui {

PathDelegate::PathDelegate(const PathListModel* model, QObject* parent)
    : QStyledItemDelegate(parent), model_(model) {
  connect(model, &QAbstractItemModel::modelReset, this, [this] { row_size_ = QSize(); });
}

QSize PathDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  if (!row_size_.isValid()) {
    const QModelIndex longest = model_->LongestRow();
    row_size_ = QStyledItemDelegate::sizeHint(option, longest.isValid() ? longest : index);
  }
  return row_size_;
}

}  // namespace quelvar::ui
