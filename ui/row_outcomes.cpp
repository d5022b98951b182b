#include "ui/row_outcomes.h"

#include <QApplication>
#include <QStyle>

namespace quelvar::ui {

QIcon OutcomeMark(RowOutcome outcome) {
  QStyle* style = QApplication::style();
  switch (outcome) {
    case RowOutcome::kRenamed:
    case RowOutcome::kRenamedBack:
      return style->standardIcon(QStyle::SP_DialogApplyButton);
    case RowOutcome::kNotFound:
      return style->standardIcon(QStyle::SP_MessageBoxQuestion);
    case RowOutcome::kRefused:
      return style->standardIcon(QStyle::SP_MessageBoxWarning);
    case RowOutcome::kNone:
      break;
  }
  return {};
}

OutcomeCollector::OutcomeCollector(bool undo, std::size_t rows, std::string extension)
    : undo_(undo) {
  reported_.rows.assign(rows, RowOutcome::kNone);
  reported_.new_extension = std::move(extension);
}

OutcomeCollector OutcomeCollector::ForRename(std::size_t rows, std::string new_extension) {
  return {false, rows, std::move(new_extension)};
}

OutcomeCollector OutcomeCollector::ForUndo(std::size_t rows, std::string renamed_extension) {
  return {true, rows, std::move(renamed_extension)};
}

void OutcomeCollector::Add(const core::RenameReport& report, std::string text) {
  RowOutcome outcome = RowOutcome::kNone;
  switch (report.outcome) {
    case core::RenameOutcome::kRenamed:
      outcome = undo_ ? RowOutcome::kRenamedBack : RowOutcome::kRenamed;
      ++counts_.renamed;
      break;
    case core::RenameOutcome::kNotFound:
      outcome = RowOutcome::kNotFound;
      ++counts_.not_found;
      break;
    case core::RenameOutcome::kRefused:
      outcome = RowOutcome::kRefused;
      ++counts_.refused;
      break;
  }
  if (report.entry >= reported_.rows.size()) return;  // no row of the list: nothing to mark
  reported_.rows[report.entry] = outcome;
  // A failure keeps its sentence, and so does a rename done with a note (the old name moved
  // elsewhere meanwhile); a plain rename's sentence is made from its path when it is shown.
  if (outcome == RowOutcome::kNotFound || outcome == RowOutcome::kRefused || report.note) {
    reported_.texts.insert_or_assign(report.entry, std::move(text));
  }
}

RowOutcomes OutcomeCollector::TakeOutcomes(RowOutcomes before) {
  if (!undo_) return std::move(reported_);
  before.rows.resize(reported_.rows.size(), RowOutcome::kNone);
  for (std::size_t row = 0; row < reported_.rows.size(); ++row) {
    if (reported_.rows[row] == RowOutcome::kNone) continue;
    before.rows[row] = reported_.rows[row];
    before.texts.erase(row);
  }
  before.texts.merge(reported_.texts);
  // The rows still renamed are the record's, which gave them this extension.
  before.new_extension = std::move(reported_.new_extension);
  return before;
}

}  // namespace quelvar::ui
