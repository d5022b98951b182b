// RowOutcomes: what the last Rename or Undo run did to each listed row.
#pragma once

#include <QIcon>
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/rename_files.h"

namespace quelvar::ui {

enum class RowOutcome : std::uint8_t {
  kNone,         // not reached by the run
  kRenamed,      // now carries the run's new extension
  kRenamedBack,  // Undo gave it its listed path back
  kNotFound,
  kRefused,
};

// The mark of a row with `outcome`, from the style: a tick for renamed (or back), a warning for
// refused, a question for not found; none for kNone.
QIcon OutcomeMark(RowOutcome outcome);

// One byte a row, and a sentence only for the rows that failed: a run over a million files keeps
// no million strings. A renamed row's sentence is made from its path when it is shown.
struct RowOutcomes {
  std::vector<RowOutcome> rows;                        // by row; empty when no run has ended
  std::unordered_map<std::size_t, std::string> texts;  // failed rows' and noted renames' sentences
  std::string new_extension;                           // the run's, for the renamed rows' sentences

  struct Counts {
    std::size_t renamed = 0;
    std::size_t not_found = 0;
    std::size_t refused = 0;
    std::size_t handled() const { return renamed + not_found + refused; }
  };
};

// Collects a Rename or Undo run's outcomes on the worker, report by report, by the entry each
// report names, and gives the rows' outcomes on the window's thread when the run has ended. A row
// is marked only by a report about it: two rows that share a path or a new name never take each
// other's outcome.
class OutcomeCollector {
 public:
  // A run over a list of `rows` rows whose renamed files get `new_extension`; for Undo, the
  // extension the Rename run gave them.
  static OutcomeCollector ForRename(std::size_t rows, std::string new_extension);
  static OutcomeCollector ForUndo(std::size_t rows, std::string renamed_extension);

  // On the worker. `text` is the report's sentence.
  void Add(const core::RenameReport& report, std::string text);

  const RowOutcomes::Counts& counts() const { return counts_; }
  // Once, when the run has ended, for the list the run worked on. Rename's outcomes replace
  // `before`; Undo's replace those of the rows it reported, and the rows it did not (refused or
  // not found by the Rename run, or not reached) keep what they showed.
  RowOutcomes TakeOutcomes(RowOutcomes before);

 private:
  OutcomeCollector(bool undo, std::size_t rows, std::string extension);

  bool undo_;
  RowOutcomes::Counts counts_;
  RowOutcomes reported_;
};

}  // namespace quelvar::ui
