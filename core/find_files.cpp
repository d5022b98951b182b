#include "core/find_files.h"

#include <string>
#include <utility>
#include <vector>

#include "core/parallel_walk.h"
#include "core/walk_rules.h"

namespace quelvar::core {
namespace {

// Appends to `result.paths` the matching files at or below `start_directory`, and to its failures
// the directories that could not be read; returns kStopped when a stop request ended the walk.
// The reference for the walk on several threads, whose result must be this one's.
RunEnd CollectFiles(FindResult& result, std::string start_directory, const std::string& mask,
                    const Progress& progress) {
  std::string start = StartOfWalk(std::move(start_directory));
  if (start.empty()) return RunEnd::kCompleted;
  FolderWalk folders(result, mask, progress);
  // Directories still to read, each ending in the delimiter, the next one last; an explicit stack
  // keeps the depth of the tree off the call stack.
  std::vector<std::string> pending{std::move(start)};
  std::vector<std::string> subdirectories;
  while (!pending.empty()) {
    if (folders.StopRequested()) return RunEnd::kStopped;
    const std::string dir = std::move(pending.back());
    pending.pop_back();
    subdirectories.clear();
    DirectoryId id;
    // With one directory open at a time, and the kept ones given back already, there are no
    // descriptors to free.
    if (folders.Read(dir, subdirectories, id, [] { return false; }) == RunEnd::kStopped) {
      return RunEnd::kStopped;
    }
    PushInOrder(pending, subdirectories);
  }
  return RunEnd::kCompleted;
}

}  // namespace

FindResult FindFiles(const std::string& start_directory, const std::string& mask,
                     const Progress& progress, unsigned threads) {
  FindResult result;
  result.end = threads == 1
                   ? CollectFiles(result, start_directory, mask, progress)
                   : CollectFilesInParallel(result, start_directory, mask, progress, threads);
  return result;
}

}  // namespace quelvar::core
