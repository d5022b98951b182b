// The Find files command: the walk that collects matching files below a start directory.
#pragma once

#include <cstddef>
#include <string>

#include "core/file_list.h"

namespace quelvar::core {

// Appends to `list` the path of every file at or below `directory` whose name matches `mask`
// (see Mask). The walk is depth first: a directory's own matching files, in the order the file
// system delivers them, come before everything below it, and its subdirectories follow in that
// order too. A directory whose name begins with "." is never entered. Each path is the directory
// as given, a delimiter unless it already ends in one, the subdirectory names on the way down and
// the file name; nothing is made absolute. A directory that cannot be opened or read contributes
// what could be read and the walk goes on; nothing is reported. An empty `directory` names no
// directory and adds nothing. A directory reached again through links is not read again.
void CollectFiles(FileList& list, std::string directory, const std::string& mask);

struct FindResult {
  FileList paths;
  std::string status_text;  // "N files"
};

// Runs the Find files command: collects the files below `start_directory` that match `mask`.
FindResult FindFiles(const std::string& start_directory, const std::string& mask);

// The status text for a count of found files: the count in decimal, then " files" ("1 files").
std::string FilesStatusText(std::size_t count);

}  // namespace quelvar::core
