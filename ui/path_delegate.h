// PathDelegate: draws the list's paths, each row as wide as the list's visible width.
#pragma once

#include <QFontMetrics>
#include <QSize>
#include <QString>
#include <QStyledItemDelegate>

namespace quelvar::ui {

// The list box uses uniform item sizes, so the view asks for one row's size and gives it to all.
// This delegate answers with no width of its own: in a list box the view makes every row as wide
// as its viewport, so nothing scrolls sideways. A path wider than its row is shortened in its
// folders, so the file name stays whole in view ("/home/me/mu…m 3 (1992)/01 - Intro.mp3"); only
// a file name wider than the row itself is shortened in its middle. The row's text and its tool
// tip stay the whole path. The height is measured once per font.
// Where the file name of `path` begins: after its last path delimiter (0 for a bare name).
qsizetype FileNameStart(const QString& path);

// `path` as it fits in `width` pixels of `metrics`: whole, or with its folders shortened in the
// middle and its file name whole, or, when the name alone does not fit, an ellipsis for the
// folders and the name shortened in its middle.
QString ElidePath(const QString& path, const QFontMetrics& metrics, int width);

class PathDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

 private:
  mutable QFont measured_font_;
  mutable int row_height_ = -1;
};

}  // namespace quelvar::ui
