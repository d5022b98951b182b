#include "core/find_files.h"

#include <iterator>
#include <utility>
#include <vector>

#include "core/file_system.h"
#include "core/parallel_walk.h"
#include "core/walk_support.h"

namespace quelvar::core {
namespace {

// Appends to `result.paths` the matching files at or below `directory`, and to its failures the
// directories that could not be read; returns kStopped when a stop request ended the walk.
RunEnd CollectFiles(FindResult& result, std::string directory, const std::string& mask,
                    const Progress& progress) {
  FileList& list = result.paths;
  if (directory.empty()) return RunEnd::kCompleted;
  const char delimiter = PathDelimiter();
  ProgressMeter meter(progress);
  DirectoryReader reader(mask, progress.stop);
  // Directories still to read, each ending in the delimiter, the next one last; an explicit stack
  // keeps the depth of the tree off the call stack.
  if (directory.back() != delimiter) directory += delimiter;
  std::vector<std::string> pending{std::move(directory)};
  std::vector<std::string> subdirectories;
  bool first = true;
  while (!pending.empty()) {
    if (meter.StopRequested()) return RunEnd::kStopped;
    const std::string dir = std::move(pending.back());
    pending.pop_back();
    subdirectories.clear();
    DirectoryId id;
    const std::error_code error = reader.Read(
        dir,
        [&](std::string_view name, EntryKind kind) {
          if (kind == EntryKind::kFile) {
            list.Append(dir, name, id);
            if (list.size() % kFilesPerUpdate == 0) meter.Update(list.size());
          } else if (kind == EntryKind::kUnreachable) {
            NoteUnreachable(result, dir, name);
          } else if (name.front() != '.') {
            AddSubdirectory(subdirectories, dir, name);
          }
        },
        id);
    if (error == std::errc::operation_canceled) return RunEnd::kStopped;
    NoteError(result, first, dir, error);
    first = false;
    meter.Update(list.size());
    pending.insert(pending.end(), std::make_move_iterator(subdirectories.rbegin()),
                   std::make_move_iterator(subdirectories.rend()));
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
