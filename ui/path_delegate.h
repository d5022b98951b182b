// PathDelegate: draws the list's paths, every row as large as the longest path's.
#pragma once

#include <QSize>
#include <QStyledItemDelegate>

namespace quelvar::ui {

class PathListModel;

// The list box uses uniform item sizes, so the view asks for one row's size and gives it to all.
// This delegate answers with the size of the longest path (by byte count), measured once per
// search, so the list scrolls sideways to the widest row without measuring every row on each
// paint. A row that is still wider (its glyphs are wider than the longest's) is elided in the
// middle by the view, which keeps its file name visible.
class PathDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  PathDelegate(const PathListModel* model, QObject* parent);

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  const PathListModel* model_;
  mutable QSize row_size_;  // measured on the first request after the list was replaced
};

}  // namespace quelvar::ui
