// PathDelegate: draws the list's paths, each row as wide as the list's visible width.
#pragma once

#include <QSize>
#include <QStyledItemDelegate>

namespace quelvar::ui {

// The list box uses uniform item sizes, so the view asks for one row's size and gives it to all.
// This delegate answers with no width of its own: in a list box the view makes every row as wide
// as its viewport, so nothing scrolls sideways and each path is elided in the middle to the
// visible width (the list's text elide mode), which keeps the file name in view. The row's text
// and its tool tip stay the whole path. The height is measured once per font.
class PathDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  mutable QFont measured_font_;
  mutable int row_height_ = -1;
};

}  // namespace quelvar::ui
