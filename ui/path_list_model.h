// PathListModel: the list box's model, holding every path as its exact bytes.
#pragma once

#include <QAbstractListModel>
#include <string_view>

#include "core/file_list.h"

namespace quelvar::ui {

// Shows each path as UTF-8 (invalid bytes as replacement characters) while keeping the bytes, so
// a path is renamed by exactly the name the file system gave; the whole path is each row's tool
// tip. A million paths cost a few bytes each beyond their text, and the list is replaced in one
// step.
class PathListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  using QAbstractListModel::QAbstractListModel;

  // Replaces all entries by those of `paths`, in order; an empty list empties the model.
  void ReplaceAll(core::FileList paths);

  // Every entry, as the last search listed it.
  const core::FileList& Paths() const { return paths_; }

  // The exact bytes of the entry at `row`; `row` must be below rowCount().
  std::string_view PathAt(int row) const { return paths_[static_cast<std::size_t>(row)]; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 private:
  core::FileList paths_;
};

}  // namespace quelvar::ui
