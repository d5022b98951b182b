// PathListModel: the list box's model, holding every path as its exact bytes.
#pragma once

#include <QAbstractListModel>
#include <QIcon>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/file_list.h"
#include "ui/new_names_check.h"
#include "ui/row_outcomes.h"

namespace quelvar::ui {

// Shows each path as UTF-8 (invalid bytes as replacement characters) while keeping the bytes, so
// a path is renamed by exactly the name the file system gave; the whole path is each row's tool
// tip. A million paths cost a few bytes each beyond their text, and the list is replaced in one
// step. After a Rename or Undo run each row also carries its outcome: an icon, the report's
// sentence below the path in the tool tip, and that sentence as the row's accessible
// description; the row's text stays the listed path.
//
// With the new names shown, each row also gives the name Rename would give it (NewNameRole) and,
// once a NewNamesCheck beside the window has come to it, whether Rename would refuse it or not
// find it, and why: the icon Rename would give it, and the reason in the tool tip and the
// accessible description. The check runs
// again whenever the list or the new extension changes.
class PathListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  // The row's file name with the new extension, when the new names are shown.
  static constexpr int NewNameRole = Qt::UserRole + 1;

  explicit PathListModel(QObject* parent = nullptr);

  // Replaces all entries by those of `paths`, in order; an empty list empties the model. The
  // outcomes of the last run go with the old entries.
  void ReplaceAll(core::FileList paths);

  // What the run that has just ended did to each row.
  void SetOutcomes(RowOutcomes outcomes);
  const RowOutcomes& Outcomes() const { return outcomes_; }

  // Every entry, as the last search listed it.
  const core::FileList& Paths() const { return *paths_; }
  // Which list the model holds: a new number for every ReplaceAll, so that a run's outcomes
  // mark only the list the run worked on.
  std::uint64_t ListIdentity() const { return list_identity_; }

  // The exact bytes of the entry at `row`; `row` must be below rowCount().
  std::string_view PathAt(int row) const { return (*paths_)[static_cast<std::size_t>(row)]; }

  // Shows or hides the new names, starting or ending their check.
  void ShowNewNames(bool shown);
  bool NewNamesShown() const { return new_names_shown_; }
  // The extension the new names get; a change starts the check again.
  void SetNewExtension(std::string new_extension);
  // While a command renames files, the check would tell what is about to change: it stops, and
  // starts again from the first row when the command has ended. A new extension typed meanwhile
  // is checked then.
  void StopCheck();
  void CheckAgain();

  // How far the check is: while it runs, and once it has come to the end of the list.
  struct CheckState {
    bool running = false;
    bool finished = false;
    std::size_t checked = 0;
    std::size_t would_be_refused = 0;
    std::size_t would_not_be_found = 0;  // the rows the last run renamed among them
    std::string failure;                 // what ended the check early
  };
  CheckState Check() const;

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

 signals:
  // The check has come further, started, stopped or finished.
  void CheckChanged();

 private:
  RowOutcome OutcomeAt(std::size_t row) const;
  QString OutcomeText(std::size_t row) const;
  QString NewName(std::size_t row) const;
  QString VerdictText(std::size_t row) const;
  QString RowDescription(std::size_t row) const;
  QIcon Icon(RowOutcome outcome) const;
  void StartCheck();
  void CountRefused(std::size_t first, std::size_t end);
  void AllRowsChanged();

  RowOutcomes outcomes_;
  mutable std::array<QIcon, 5> icons_;           // by RowOutcome, made when first shown
  std::shared_ptr<const core::FileList> paths_;  // shared with the check under way
  std::uint64_t list_identity_ = 0;
  bool new_names_shown_ = false;
  bool check_stopped_ = false;  // by StopCheck, until CheckAgain
  std::string new_extension_;
  NewNamesCheck* check_;
  std::size_t would_be_refused_ = 0;
  std::size_t would_not_be_found_ = 0;
};

}  // namespace quelvar::ui
