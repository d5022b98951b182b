// PathListView: the list box's view, which repaints changed rows without measuring each of them.
#pragma once

#include <QList>
#include <QListView>
#include <QModelIndex>

namespace quelvar::ui {

// On a change of rows' data QListView lays every row out again, and QAbstractItemView then asks
// each changed row for its rectangle to find what to repaint: on a million rows, tens of
// milliseconds and a second. The marks of a check beside the window change rows many times a
// second. With uniform item sizes no change of data can move a row, and the rows in view are a
// few dozen, so the view repaints them all and tells assistive tools which rows changed.
class PathListView : public QListView {
  Q_OBJECT

 public:
  using QListView::QListView;

 protected:
  void dataChanged(const QModelIndex& top_left, const QModelIndex& bottom_right,
                   const QList<int>& roles = QList<int>()) override;
};

}  // namespace quelvar::ui
