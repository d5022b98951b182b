#include "ui/path_delegate.h"

namespace quelvar::ui {

QSize PathDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  if (row_height_ < 0 || option.font != measured_font_) {
    row_height_ = QStyledItemDelegate::sizeHint(option, index).height();
    measured_font_ = option.font;
  }
  return {0, row_height_};
}

}  // namespace quelvar::ui
