// PathListModel: the list box's model, holding every path as its exact bytes.
#pragma once

#include <QAbstractListModel>
#include <QIcon>
#include <array>
#include <string_view>

#include "core/file_list.h"
#include "ui/row_outcomes.h"

namespace quelvar::ui {

// Shows each path as UTF-8 (invalid bytes as replacement characters) while keeping the bytes, so
// a path is renamed by exactly the name the file system gave; the whole path is each row's tool
// tip. A million paths cost a few bytes each beyond their text, and the list is replaced in one
// step. After a Rename or Undo run each row also carries its outcome: an icon, the report's
// sentence below the path in the tool tip, and that sentence as the row's accessible
// description; the row's text stays the listed path.
class PathListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  using QAbstractListModel::QAbstractListModel;

  // Replaces all entries by those of `paths`, in order; an empty list empties the model. The
  // outcomes of the last run go with the old entries.
  void ReplaceAll(core::FileList paths);

  // What the run that has just ended did to each row.
  void SetOutcomes(RowOutcomes outcomes);
  const RowOutcomes& Outcomes() const { return outcomes_; }

  // Every entry, as the last search listed it.
  const core::FileList& Paths() const { return paths_; }

  // The exact bytes of the entry at `row`; `row` must be below rowCount().
  std::string_view PathAt(int row) const { return paths_[static_cast<std::size_t>(row)]; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 private:
  RowOutcome OutcomeAt(std::size_t row) const;
  QString OutcomeText(std::size_t row) const;

  RowOutcomes outcomes_;
  mutable std::array<QIcon, 5> icons_;  // by RowOutcome, made when first shown
  core::FileList paths_;
};

}  // namespace quelvar::ui
