#include "ui/path_list_view.h"

#include <QAccessible>

namespace quelvar::ui {

void PathListView::dataChanged(const QModelIndex& top_left, const QModelIndex& bottom_right,
                               const QList<int>& roles) {
  // Without uniform sizes a change may move rows; the list box's editing is off, so there are no
  // editors to update.
  if (!uniformItemSizes() || editTriggers() != NoEditTriggers) {
    QListView::dataChanged(top_left, bottom_right, roles);
    return;
  }
  viewport()->update();
  if (QAccessible::isActive()) {
    QAccessibleTableModelChangeEvent event(this, QAccessibleTableModelChangeEvent::DataChanged);
    event.setFirstRow(top_left.row());
    event.setFirstColumn(top_left.column());
    event.setLastRow(bottom_right.row());
    event.setLastColumn(bottom_right.column());
    QAccessible::updateAccessibility(&event);
  }
}

}  // namespace quelvar::ui
