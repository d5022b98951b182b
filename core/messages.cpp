/*
 * Builds each sentence from its arguments alone; the count texts share one formatter, so their
 * digits agree while a search runs and after it.
 */
#include "core/messages.h"

namespace quelvar::core {

std::string FilesStatusText(std::size_t count) { return std::to_string(count) + " files"; }

std::string StoppedSearchStatusText(std::size_t count) {
  return FilesStatusText(count) + " (search stopped)";
}

std::string SearchingStatusText(std::size_t count) {
  return "Searching\u2026 " + FilesStatusText(count);
}

std::string RenameReportText(const RenameReport& report) {
  switch (report.outcome) {
    case RenameOutcome::kRenamed:
      // What another program did meanwhile goes beside the specified words, never instead.
      return report.new_path + " renamed OK" + (report.note ? "; " + report.note.message() : "");
    case RenameOutcome::kNotFound:
      return "File: " + report.old_path + " not found";
    case RenameOutcome::kRefused:
      // Leaves the switch for the failure text below, so an outcome without a case of its own
      // would also be reported as a failure.
      break;
  }
  std::string text = report.new_path + " rename failed with error : " + report.error.message();
  // An empty stranded_path ends the sentence at the system's reason.
  if (!report.stranded_path.empty()) text += "; the file is now " + report.stranded_path;
  return text;
}

}  // namespace quelvar::core
