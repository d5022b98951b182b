// The program's sentences: every text the commands show, formed in one place for the window and
// the command-line driver alike.
#pragma once

#include <cstddef>
#include <string>

#include "core/rename_files.h"

namespace quelvar::core {

// The status text after a search: the count in decimal without grouping, then " files"
// ("1 files", "1234567 files").
std::string FilesStatusText(std::size_t count);

// The status text after a search that was stopped: "12 files (search stopped)".
std::string StoppedSearchStatusText(std::size_t count);

// The live count while a search runs, in the digits of the count after it:
// "Searching… 12345 files".
std::string SearchingStatusText(std::size_t count);

// The sentence for one file's outcome: "Q renamed OK" (the status text), "File: P not found"
// (the error dialog) or "Q rename failed with error : REASON" (the message box), where REASON is
// the system's description of the error, e.g. "File exists"; a refusal that left the file under
// a temporary name ends with "; the file is now PATH", a rename done with a note (the old name
// moved elsewhere meanwhile) with "; NOTE".
std::string RenameReportText(const RenameReport& report);

}  // namespace quelvar::core
