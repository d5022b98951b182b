#include "ui/row_outcomes.h"

namespace quelvar::ui {

OutcomeCollector OutcomeCollector::ForRename(std::string new_extension) {
  return {false, std::move(new_extension)};
}

OutcomeCollector OutcomeCollector::ForUndo(std::string renamed_extension) {
  return {true, std::move(renamed_extension)};
}

void OutcomeCollector::Add(const core::RenameReport& report, std::string text) {
  Reported reported{RowOutcome::kNone, {}};
  switch (report.outcome) {
    case core::RenameOutcome::kRenamed:
      // A rename done with a note (the old name moved elsewhere meanwhile) keeps it on its row.
      reported = {undo_ ? RowOutcome::kRenamedBack : RowOutcome::kRenamed,
                  report.note ? std::move(text) : std::string()};
      ++counts_.renamed;
      break;
    case core::RenameOutcome::kNotFound:
      reported = {RowOutcome::kNotFound, std::move(text)};
      ++counts_.not_found;
      break;
    case core::RenameOutcome::kRefused:
      reported = {RowOutcome::kRefused, std::move(text)};
      ++counts_.refused;
      break;
  }
  if (undo_) {
    by_old_path_.insert_or_assign(report.old_path, std::move(reported));
    return;
  }
  if (!reported.text.empty()) {
    in_order_.texts.emplace(in_order_.rows.size(), std::move(reported.text));
  }
  in_order_.rows.push_back(reported.outcome);
}

RowOutcomes OutcomeCollector::ForRows(const core::FileList& listed) {
  if (!undo_) {
    RowOutcomes outcomes = std::move(in_order_);
    outcomes.new_extension = extension_;
    outcomes.rows.resize(listed.size(), RowOutcome::kNone);
    return outcomes;
  }
  RowOutcomes outcomes;
  outcomes.new_extension = extension_;
  outcomes.rows.assign(listed.size(), RowOutcome::kNone);
  const auto take = [&outcomes](std::size_t row, Reported& reported) {
    outcomes.rows[row] = reported.outcome;
    if (!reported.text.empty()) outcomes.texts.emplace(row, std::move(reported.text));
  };
  if (by_old_path_.empty()) return outcomes;
  for (std::size_t row = 0; row < listed.size(); ++row) {
    const auto found = by_old_path_.find(core::ReplaceExtension(listed[row], extension_));
    if (found != by_old_path_.end()) take(row, found->second);
  }
  return outcomes;
}

}  // namespace quelvar::ui
