/*
 * Gives a list view its copy, select-all and open-folder commands as actions that serve both the
 * context menu and the keyboard. Copy works on the selected rows and Open Containing Folder on the
 * current row, and both read the paths from the model when triggered. Signals of the selection
 * model and the model keep each action enabled only while it has something to work on.
 */
#include "ui/list_box_actions.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QList>
#include <QListView>
#include <QMimeData>
#include <QUrl>
#include <algorithm>
#include <vector>

#include "ui/bytes.h"
#include "ui/path_list_model.h"

namespace quelvar::ui {
namespace {

// The selected rows in list order. Walks the selection's ranges, not its indexes, so copying a
// million selected rows makes no million-entry index list.
std::vector<int> SelectedRows(const QListView* list) {
  std::vector<int> rows;
  const QItemSelection selection = list->selectionModel()->selection();
  for (const QItemSelectionRange& range : selection) {
    for (int row = range.top(); row <= range.bottom(); ++row) rows.push_back(row);
  }
  // Ranges need not come in list order: 5-6 and then 1-2 give 5, 6, 1, 2, sorted here to 1, 2, 5,
  // 6. Sorting also puts equal rows side by side, as std::unique needs.
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  return rows;
}

void CopySelection(const QListView* list, const PathListModel* paths) {
  const std::vector<int> rows = SelectedRows(list);
  // With nothing selected the clipboard keeps what it holds.
  if (rows.empty()) return;
  QString text;
  QList<QUrl> urls;
  urls.reserve(ClampToInt(rows.size()));
  for (const int row : rows) {
    const QString path = FromBytes(paths->PathAt(row));
    if (!text.isEmpty()) text += '\n';
    text += path;
    urls << QUrl::fromLocalFile(path);
  }
  auto* data = new QMimeData;
  data->setUrls(urls);  // a file manager pastes the files themselves
  data->setText(text);  // replaces the URLs' text form: the paths as listed
  // The clipboard takes ownership of the data, so it is not deleted here.
  QApplication::clipboard()->setMimeData(data);
}

void OpenContainingFolder(const QListView* list, const PathListModel* paths) {
  const QModelIndex current = list->currentIndex();
  if (!current.isValid()) return;
  // The folder is worked out from the path's text, so /music/a.mp3 gives /music even when the file
  // is gone.
  const QString folder = QFileInfo(FromBytes(paths->PathAt(current.row()))).absolutePath();
  QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

QAction* AddAction(QListView* list, const QString& text, const QKeySequence& keys) {
  // The list is the action's parent and deletes it.
  auto* action = new QAction(text, list);
  action->setShortcut(keys);
  action->setShortcutContext(Qt::WidgetShortcut);  // the fields keep their own Ctrl+C
  list->addAction(action);
  return action;
}

}  // namespace

// Call this after the list has its model: the selection model does not exist before that, and
// setting another model later would leave these connections on the old one.
void AddListBoxActions(QListView* list, const PathListModel* paths) {
  list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // The menu shows the list's actions in the order they were added below.
  list->setContextMenuPolicy(Qt::ActionsContextMenu);
  QAction* copy =
      AddAction(list, QCoreApplication::translate("ListBox", "&Copy"), QKeySequence::Copy);
  QAction* select_all = AddAction(list, QCoreApplication::translate("ListBox", "Select &All"),
                                  QKeySequence::SelectAll);
  QAction* open = AddAction(list, QCoreApplication::translate("ListBox", "&Open Containing Folder"),
                            QKeySequence());
  QObject::connect(copy, &QAction::triggered, list, [list, paths] { CopySelection(list, paths); });
  QObject::connect(select_all, &QAction::triggered, list, &QListView::selectAll);
  QObject::connect(open, &QAction::triggered, list,
                   [list, paths] { OpenContainingFolder(list, paths); });
  // Each command is offered when it has something to work on.
  const auto update = [list, copy, select_all, open] {
    const bool any_rows = list->model()->rowCount() > 0;
    copy->setEnabled(list->selectionModel()->hasSelection());
    select_all->setEnabled(any_rows);
    open->setEnabled(list->currentIndex().isValid());
  };
  QObject::connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, list, update);
  QObject::connect(list->selectionModel(), &QItemSelectionModel::currentChanged, list, update);
  // A reset clears the selection without emitting the selection model's signals, so it needs its
  // own connection.
  QObject::connect(list->model(), &QAbstractItemModel::modelReset, list, update);
  // Sets the first state, before any signal has come.
  update();
}

}  // namespace quelvar::ui
