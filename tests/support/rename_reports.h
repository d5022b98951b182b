// Runs the Rename command over a list of paths and records its reports as text lines.
#pragma once

#include <string>
#include <vector>

#include "core/rename_files.h"

namespace quelvar::test {

// Each report as "status: TEXT", "error: TEXT" or "message: TEXT", in the order made.
inline std::vector<std::string> RenameRecordingReports(const std::vector<std::string>& paths,
                                                       const std::string& new_extension) {
  std::vector<std::string> reports;
  auto record = [&reports](const char* kind) {
    return [&reports, kind](const std::string& text) { reports.push_back(kind + text); };
  };
  core::RenameListedFiles({
      .entry_count = [&] { return paths.size(); },
      .entry_at = [&](std::size_t i) { return paths[i]; },
      .new_extension = [&] { return new_extension; },
      .set_status_text = record("status: "),
      .show_error = record("error: "),
      .show_message = record("message: "),
  });
  return reports;
}

}  // namespace quelvar::test
