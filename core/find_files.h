// The Find files command: the walk that collects matching files below a start directory.
#pragma once

#include <string>
#include <system_error>
#include <vector>

#include "core/file_list.h"
#include "core/progress.h"

namespace quelvar::core {

struct UnreadableDirectory {
  std::string path;
  std::error_code error;
};

struct FindResult {
  FileList paths;
  // kStopped when a stop request ended the walk: `paths` then holds a prefix of the full result,
  // in the same order.
  RunEnd end = RunEnd::kCompleted;
  // Why the start directory itself could not be read (it does not exist, is not a directory, no
  // access, its path is too long; or a read failed part way), or no error.
  std::error_code start_error;
  // Every directory below the start that could not be read to its end (no access, an I/O error,
  // a path too long to open), by path without the closing delimiter, in walk order; what it
  // gave before the failure is listed.
  std::vector<UnreadableDirectory> unreadable;
};

// Lists the path of every file at or below `start_directory` whose name matches `mask` (see
// Mask). The walk is depth first: a directory's own matching files, in the order the file system
// delivers them, come before everything below it, and its subdirectories follow in that order
// too. A directory whose name begins with "." is never entered. Each path is the directory as
// given, a delimiter unless it already ends in one, the subdirectory names on the way down and
// the file name; nothing is made absolute. A directory that cannot be opened or read contributes
// what could be read and the walk goes on; the result says which and why. An empty
// `start_directory` names no directory and lists nothing. A directory reached again through
// links is not read again, and a link to the start directory or to one of its ancestors is not
// entered, so the walk stays below the start.
// `progress` counts the files found; a stop request is seen within one directory read.
// `threads` says how directories are read. 1: one at a time, on the calling thread. 2 or more:
// on that many threads, the calling one among them, each reading a part of the tree depth first
// while the walk takes what they read in its own order, so the result is the same, in the same
// order, and the work of many cores and the waits of slow disks and shares overlap.
// kAutomaticThreads: one thread per usable processor, and kWaitingThreads (or that many
// processors, if more) once the reads are seen waiting for over a quarter of their time.
// Out of memory on any of its threads, the walk ends and std::bad_alloc is thrown on the calling
// thread, with no thread of the walk left running.
inline constexpr unsigned kAutomaticThreads = 0;
inline constexpr unsigned kWaitingThreads = 16;
FindResult FindFiles(const std::string& start_directory, const std::string& mask,
                     const Progress& progress = {}, unsigned threads = kAutomaticThreads);

}  // namespace quelvar::core
