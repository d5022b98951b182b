#include "core/find_files.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/file_system.h"
#include "core/read_ahead.h"

namespace quelvar::core {
namespace {

// Files found between two progress updates inside one directory, so that a directory of a
// million files still shows its count growing.
constexpr std::size_t kFilesPerUpdate = 1024;

// The directory's path as a user reads it: without the delimiter the walk added.
std::string WithoutClosingDelimiter(const std::string& directory) {
  return directory.substr(0, directory.size() - 1);
}

// A directory that cannot be read adds what was read before the failure; the walk goes on, and
// the result says which directory and why (the start's own error apart).
void NoteError(FindResult& result, bool start, const std::string& directory,
               const std::error_code& error) {
  if (start) {
    result.start_error = error;
  } else if (error) {
    result.unreadable.push_back({WithoutClosingDelimiter(directory), error});
  }
}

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
          } else if (name.front() != '.') {
            std::string& path = subdirectories.emplace_back();
            path.reserve(dir.size() + name.size() + 1);
            path.append(dir).append(name) += delimiter;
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

// Watches the walk's thread: once it spends a good part of its time waiting (for a network share,
// a slow or cold disk) rather than working, reading ahead pays. On a warm local disk a read is
// work, and reader threads would only add their hand-overs. The thread's processor time costs a
// system call, so it is taken once per window of kWindow, not per read.
class WaitWatch {
 public:
  // After each read; true once the thread has been off the processor (waiting) for more than a
  // quarter of a window: a warm local walk is off it for a few percent.
  bool Waiting() {
    const auto now = std::chrono::steady_clock::now();
    if (window_start_ == std::chrono::steady_clock::time_point{}) {
      window_start_ = now;
      cpu_at_start_ = ThreadCpuTime();
      return false;
    }
    const std::chrono::nanoseconds elapsed = now - window_start_;
    if (elapsed < kWindow) return false;
    const std::chrono::nanoseconds cpu = ThreadCpuTime() - cpu_at_start_;
    window_start_ = {};
    return (elapsed - std::min(elapsed, cpu)) * 4 > elapsed;
  }

 private:
  static constexpr std::chrono::nanoseconds kWindow = std::chrono::milliseconds(40);
  std::chrono::steady_clock::time_point window_start_;
  std::chrono::nanoseconds cpu_at_start_{};
};

// The walk of CollectFiles, in the same order, with the directories it will need next listed
// ahead by reader threads: from the start with `threads` of them, or with kWaitingThreads once
// the walk is seen waiting for its reads when `threads` is kAutomaticThreads. The walk queues the
// nearest pending directories and takes each listing when its turn comes, and
// DirectoryReader::Accept decides in that order which directories were read before.
RunEnd CollectFilesReadingAhead(FindResult& result, std::string directory, const std::string& mask,
                                const Progress& progress, unsigned threads) {
  FileList& list = result.paths;
  if (directory.empty()) return RunEnd::kCompleted;
  const char delimiter = PathDelimiter();
  ProgressMeter meter(progress);
  DirectoryReader reader(mask, progress.stop);
  std::optional<ReadAhead> ahead;
  if (threads != kAutomaticThreads) ahead.emplace(mask, threads, progress.stop);
  WaitWatch watch;
  // Whether the readers get the very next directory too: from when the walk's own listings are
  // seen waiting. Until then it is needed at once and cheap, and the walk lists it itself
  // rather than wait for a hand-over.
  bool hand_over_next = false;
  if (directory.back() != delimiter) directory += delimiter;
  using Pending = std::shared_ptr<PendingDirectory>;
  std::vector<Pending> pending{std::make_shared<PendingDirectory>(std::move(directory), 0)};
  std::vector<std::string> subdirectories;
  bool first = true;
  while (!pending.empty()) {
    if (meter.StopRequested()) return RunEnd::kStopped;
    const Pending dir = std::move(pending.back());
    pending.pop_back();
    subdirectories.clear();
    DirectoryId id;
    const auto visit = [&](std::string_view name, EntryKind kind) {
      if (kind == EntryKind::kFile) {
        list.Append(dir->path, name, id);
        if (list.size() % kFilesPerUpdate == 0) meter.Update(list.size());
      } else if (name.front() != '.') {
        std::string& path = subdirectories.emplace_back();
        path.reserve(dir->path.size() + name.size() + 1);
        path.append(dir->path).append(name) += delimiter;
      }
    };
    std::error_code error;
    if (ahead) {
      const DirectoryListing& listing = ahead->Take(*dir);
      if (!hand_over_next && watch.Waiting()) hand_over_next = true;
      error = reader.Accept(dir->path, listing, visit, id);
    } else {
      error = reader.Read(dir->path, visit, id);
      if (watch.Waiting()) {
        ahead.emplace(mask, kWaitingThreads, progress.stop);
        hand_over_next = true;
      }
    }
    if (error == std::errc::operation_canceled) return RunEnd::kStopped;
    NoteError(result, first, dir->path, error);
    first = false;
    meter.Update(list.size());
    for (std::size_t i = subdirectories.size(); i-- > 0;) {  // the first one on top
      pending.push_back(
          std::make_shared<PendingDirectory>(std::move(subdirectories[i]), pending.size()));
    }
    if (!ahead) continue;
    // The nearest directories not yet queued, down to the first one queued before: those below
    // it are queued as the walk comes down to them.
    if (pending.empty()) continue;
    const auto after_next = pending.rbegin() + (hand_over_next ? 0 : 1);
    auto unqueued_end = after_next;
    while (unqueued_end != pending.rend() && !(*unqueued_end)->queued) ++unqueued_end;
    const auto queued = static_cast<std::ptrdiff_t>(ahead->Queue(after_next, unqueued_end));
    for (auto next = after_next; next != after_next + queued; ++next) (*next)->queued = true;
  }
  return RunEnd::kCompleted;
}

}  // namespace

FindResult FindFiles(const std::string& start_directory, const std::string& mask,
                     const Progress& progress, unsigned threads) {
  FindResult result;
  result.end = threads == 1
                   ? CollectFiles(result, start_directory, mask, progress)
                   : CollectFilesReadingAhead(result, start_directory, mask, progress, threads);
  return result;
}

}  // namespace quelvar::core
