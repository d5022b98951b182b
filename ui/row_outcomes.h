// RowOutcomes: what the last Rename or Undo run did to each listed row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/file_list.h"
#include "core/rename_files.h"

namespace quelvar::ui {

enum class RowOutcome : std::uint8_t {
  kNone,         // not reached by the run
  kRenamed,      // now carries the run's new extension
  kRenamedBack,  // Undo gave it its listed path back
  kNotFound,
  kRefused,
};

// One byte a row, and a sentence only for the rows that failed: a run over a million files keeps
// no million strings. A renamed row's sentence is made from its path when it is shown.
struct RowOutcomes {
  std::vector<RowOutcome> rows;                        // by row; empty when no run has ended
  std::unordered_map<std::size_t, std::string> texts;  // the failed rows' report sentences
  std::string new_extension;                           // the run's, for the renamed rows' sentences

  struct Counts {
    std::size_t renamed = 0;
    std::size_t not_found = 0;
    std::size_t refused = 0;
    std::size_t handled() const { return renamed + not_found + refused; }
  };
};

// Collects a Rename or Undo run's outcomes on the worker, report by report, and gives the rows'
// outcomes on the window's thread when the run has ended.
class OutcomeCollector {
 public:
  // A Rename run over the listed rows: its k-th report is about row k.
  static OutcomeCollector ForRename(std::string new_extension);
  // An Undo run of a Rename run that gave its files `renamed_extension`: a report's old path is
  // a listed path with that extension.
  static OutcomeCollector ForUndo(std::string renamed_extension);

  // On the worker. `text` is the report's sentence.
  void Add(const core::RenameReport& report, std::string text);

  const RowOutcomes::Counts& counts() const { return counts_; }
  // The outcome of each row of `listed`; rows no report was about have none. Once only: a
  // Rename run's outcomes move into the result.
  RowOutcomes ForRows(const core::FileList& listed);

 private:
  struct Reported {
    RowOutcome outcome;
    std::string text;  // for failures, and renames done with a note
  };
  OutcomeCollector(bool undo, std::string extension)
      : undo_(undo), extension_(std::move(extension)) {}

  bool undo_;
  std::string extension_;
  RowOutcomes::Counts counts_;
  RowOutcomes in_order_;  // Rename: a byte a row, a sentence only for a failed one
  std::unordered_map<std::string, Reported> by_old_path_;  // Undo
};

}  // namespace quelvar::ui
