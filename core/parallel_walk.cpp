// The walk in its order on several threads. The directories still to read form a stack, as in
// the walk one directory at a time; the walk's order cuts it into branches, each a run of the
// stack with everything below those directories. The walk's own thread reads the first branch
// itself, while a ReaderPool (core/reader_pool.h) lists the branches after it ahead of the
// walk's turn. When the walk comes to a branch, it takes what the pool has read of it and then
// reads the rest itself.
//
// Which of two paths to one directory counts (links, loops) is decided by the walk, in its
// order: a directory read by a reader that the walk had read before is dropped with everything
// the readers read below it. Every thread claims each directory it reads, and a reader does not
// go below a directory another thread claimed first; the walk reads such a directory itself
// when its turn comes, unless it was read before. So the readers read each directory once at
// most, however the links run.
//
// An exception on a reader thread (out of memory, mostly) ends the walk: the walk stops, waits
// for every reader to end and throws it again on its own thread, as if it had thrown there.
#include "core/parallel_walk.h"

#include <array>
#include <cstddef>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "core/directory_id_set.h"
#include "core/reader_pool.h"
#include "core/walk_rules.h"

namespace quelvar::core {
namespace {

// The directories any thread of the walk has read, in shards, so that readers claiming at once
// seldom wait for one another.
class Claims {
 public:
  // True when no thread had claimed `id` before.
  bool Claim(const DirectoryId& id) {
    Shard& shard = shards_[DirectoryIdSet::ShardOf(id, kShards)];
    const std::lock_guard lock(shard.mutex);
    return shard.ids.Insert(id);
  }

 private:
  // Each on cache lines of its own, so that threads claiming in neighbouring shards do not take
  // the lines from one another.
  struct alignas(64) Shard {
    std::mutex mutex;
    DirectoryIdSet ids;
  };
  static constexpr std::size_t kShards = 64;
  std::array<Shard, kShards> shards_;
};

class ParallelWalk final : public ReaderPoolOwner {
 public:
  ParallelWalk(FindResult& result, const std::string& mask, const Progress& progress,
               unsigned threads, DirectoryLister::Opening opening)
      : folders_(result, mask, progress),
        mask_(mask),
        pool_(*this, {mask_, opening, &folders_.reader().lister()}, threads, progress.stop) {}

  // The walk from `start`; throws what a reader thread threw, once none is left running.
  RunEnd Run(std::string start);

  // On the readers' threads: marks a directory another thread claimed first, or adds the
  // subdirectories of one it had not.
  void Examine(ReadAhead& read, std::vector<std::string>& next) override;

 private:
  RunEnd Take(Branch& branch);
  RunEnd TakeBatch(ReadBatch& batch);
  RunEnd TakeRead(ReadAhead& read);
  RunEnd WalkHere(Branch& branch);
  RunEnd ReadHere(const std::string& path, std::vector<std::string>& subdirectories);
  bool Dropped(const std::string& path);
  bool Stopping() const { return pool_.failed() || folders_.StopRequested(); }

  // The walk's own, on its thread.
  FolderWalk folders_;
  const std::string mask_;
  // A directory the walk had read under another path before a reader read it here: the
  // readers' reads below it are dropped as the walk comes to them.
  std::string dropped_;

  Claims claims_;    // shared with the readers
  ReaderPool pool_;  // last: its readers end before what they use
};

RunEnd ParallelWalk::Run(std::string start_directory) {
  RunEnd end = RunEnd::kCompleted;
  std::string start = StartOfWalk(std::move(start_directory));
  if (!start.empty()) {
    for (Branch* branch = &pool_.Begin(std::move(start)); branch != nullptr;
         branch = pool_.Next()) {
      end = Take(*branch);
      if (end == RunEnd::kStopped) break;
    }
  }
  pool_.End();
  pool_.RethrowFailure();
  return end;
}

// What the branch's reader has read, in order, in batches; then the rest of the branch here.
RunEnd ParallelWalk::Take(Branch& branch) {
  ReadBatch batch;
  while (pool_.TakeBatch(branch, batch)) {
    if (TakeBatch(batch) == RunEnd::kStopped) return RunEnd::kStopped;
  }
  return WalkHere(branch);
}

// Takes each directory of `batch` in turn, until a stop, and gives them all back to the pool.
RunEnd ParallelWalk::TakeBatch(ReadBatch& batch) {
  RunEnd end = RunEnd::kCompleted;
  for (const std::unique_ptr<ReadAhead>& read : batch) {
    if (end == RunEnd::kCompleted) end = TakeRead(*read);
  }
  pool_.GiveBack(batch);
  return end;
}

RunEnd ParallelWalk::TakeRead(ReadAhead& read) {
  if (Stopping()) return RunEnd::kStopped;
  if (Dropped(read.path)) return RunEnd::kCompleted;
  if (read.passed_over) {
    Branch here(std::move(read.path));  // its own: no reader takes from it
    return WalkHere(here);
  }
  if (folders_.Take(read.path, read.listing)) dropped_ = read.path;
  return RunEnd::kCompleted;
}

bool ParallelWalk::Dropped(const std::string& path) {
  if (dropped_.empty()) return false;
  if (path.starts_with(dropped_)) return true;
  dropped_.clear();  // the walk's order has left it
  return false;
}

RunEnd ParallelWalk::WalkHere(Branch& branch) {
  std::vector<std::string> subdirectories;
  std::string path;
  while (pool_.TakeNext(branch, path)) {
    if (Stopping()) return RunEnd::kStopped;
    subdirectories.clear();
    if (Dropped(path)) {
      pool_.PutBack(branch, subdirectories);
      continue;
    }
    const RunEnd end = ReadHere(path, subdirectories);
    pool_.PutBack(branch, subdirectories);
    if (end == RunEnd::kStopped) return RunEnd::kStopped;
  }
  return RunEnd::kCompleted;
}

RunEnd ParallelWalk::ReadHere(const std::string& path, std::vector<std::string>& subdirectories) {
  DirectoryId id;
  const auto turn_off = [this] {
    pool_.TurnOff();
    return true;
  };
  if (folders_.Read(path, subdirectories, id, turn_off) == RunEnd::kStopped) {
    return RunEnd::kStopped;
  }
  if (id.known) claims_.Claim(id);
  // Once there is more than one directory to read: every directory read so far, the start's
  // ancestors among them, is claimed, so that no reader goes up a link above the start.
  if (!pool_.started() && !subdirectories.empty()) {
    folders_.reader().ForEachRead([this](const DirectoryId& read) { claims_.Claim(read); });
    pool_.Start();
  }
  pool_.AfterOwnRead();
  return RunEnd::kCompleted;
}

void ParallelWalk::Examine(ReadAhead& read, std::vector<std::string>& next) {
  DirectoryListing& listing = read.listing;
  if (listing.id.known && !claims_.Claim(listing.id)) {
    read.passed_over = true;
    listing.entries.clear();
    return;
  }
  AddSubdirectories(next, read.path, listing);
}

}  // namespace

RunEnd CollectFilesInParallel(FindResult& result, std::string directory, const std::string& mask,
                              const Progress& progress, unsigned threads,
                              DirectoryLister::Opening opening) {
  ParallelWalk walk(result, mask, progress, threads, opening);
  return walk.Run(std::move(directory));
}

}  // namespace quelvar::core
