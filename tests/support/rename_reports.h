// Runs the Rename command over a list of paths and records its reports as text lines.
#pragma once

#include <string>
#include <vector>

#include "core/file_list.h"
#include "core/messages.h"
#include "core/rename_files.h"

namespace quelvar::test {

// A FileList holding `paths` in order.
inline core::FileList ListOf(const std::vector<std::string>& paths) {
  core::FileList list;
  for (const std::string& path : paths) list.AppendPath(path);
  return list;
}

// The kind of dialog or status a report reaches in the window: "status: ", "error: " (the error
// dialog) or "message: " (the message box).
inline std::string ReportLine(const core::RenameReport& report) {
  const char* kind = report.outcome == core::RenameOutcome::kRenamed    ? "status: "
                     : report.outcome == core::RenameOutcome::kNotFound ? "error: "
                                                                        : "message: ";
  return kind + core::RenameReportText(report);
}

// Each report as "status: TEXT", "error: TEXT" or "message: TEXT", in the order made.
inline std::vector<std::string> RenameRecordingReports(const std::vector<std::string>& paths,
                                                       const std::string& new_extension) {
  std::vector<std::string> reports;
  core::RenameListedFiles(ListOf(paths), new_extension,
                          [&reports](const core::RenameReport& report) {
                            reports.push_back(ReportLine(report));
                            return core::AfterReport::kGoOn;
                          });
  return reports;
}

}  // namespace quelvar::test
