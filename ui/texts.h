// The window's sentences in the user's language: the texts of core/messages.h as the window shows
// them, and the run's summary. Without a translation each is byte for byte the English one that
// quelvar-cli prints; paths and the system's own reasons are never translated here.
#pragma once

#include <QString>
#include <cstddef>
#include <system_error>

#include "core/rename_files.h"
#include "ui/row_outcomes.h"

namespace quelvar::ui {

// "12 files" ("1 files" in English, as the program has always said it).
QString FilesText(std::size_t count);
// "12 files (search stopped)".
QString StoppedSearchText(std::size_t count);
// "Searching… 12 files".
QString SearchingText(std::size_t count);

// The system's reason for `error` (in the system's language); for the refusals and the folders
// skipped that no system error names, the program's own words.
QString ReasonText(const std::error_code& error);

// "Q renamed OK", "File: P not found" or "Q rename failed with error : REASON", and for a file
// left under a temporary name "; the file is now PATH".
QString ReportText(const core::RenameReport& report);

// What pressing Rename now would do, as the check of the new names found it: "40 would be
// refused", and with rows Rename would not find (those the last run renamed, say) "1675 not
// found · 40 would be refused".
QString CheckCountText(std::size_t not_found, std::size_t refused);

// "Rename is running: 1,234 of 5,000 done. Stop and close?" (for Undo, "Undo Rename is
// running: …"), the numbers grouped as the user's language writes them.
QString RunningWhileClosingText(bool undo, std::size_t done, std::size_t total);

// "5 renamed · 1 refused · 0 not found", or "Stopped after 12 of 60000" when the run handled
// fewer than `total` files.
QString RunSummaryText(const RowOutcomes::Counts& counts, std::size_t total);

}  // namespace quelvar::ui
