// The walk in its order on several threads. The directories still to read form a stack, as in
// the walk one directory at a time; the walk's order cuts it into branches, each a run of the
// stack with everything below those directories. The walk's own thread reads the first branch
// itself. An idle reader thread takes the bottom half of a branch's stack (its shallowest
// directories, which likely have the most below them) as a new branch just after that one, and
// reads it depth first, keeping what it reads. When the walk comes to a branch, it takes what
// its reader has read so far and then the rest of the branch itself, while that reader goes on
// to another. So threads hand work over once per branch, not once per directory.
//
// Which of two paths to one directory counts (links, loops) is decided by the walk, in its
// order: a directory read by a reader that the walk had read before is dropped with everything
// the readers read below it. Every thread claims each directory it reads, and a reader does not
// go below a directory another thread claimed first; the walk reads such a directory itself
// when its turn comes, unless it was read before. So the readers read each directory once at
// most, however the links run.
//
// An exception on a reader thread (out of memory, mostly) ends the walk: the reader leaves its
// branch to the walk, which stops, waits for every reader to end and throws it again on its own
// thread, as if it had thrown there.
#include "core/parallel_walk.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <iterator>
#include <limits>
#include <list>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>
#include <utility>
#include <vector>

#include "core/directory_id_set.h"
#include "core/file_system.h"
#include "core/walk_rules.h"

namespace quelvar::core {
namespace {

// Readers start no branch, and pause, while what they read and the walk has not taken yet holds
// more than this many bytes of memory (see ReadDirectory::Bytes).
constexpr std::size_t kMostBytesAhead = std::size_t{32} << 20;

// A listing the walk has taken is kept for the readers to read into again unless its entries
// took more room than this: the room of an unusually wide directory goes.
constexpr std::size_t kMostEntriesKept = std::size_t{64} << 10;

// The room a new listing starts with, enough for the entries of most directories, which spares
// it the first steps of growing.
constexpr std::size_t kFirstEntriesRoom = 256;

// An idle reader is woken when a branch gets directories to spare; it also looks again after
// this long, so that a wake-up missed between its look and its wait costs no more.
constexpr auto kIdleRecheck = std::chrono::milliseconds(2);

// Watches a reading thread: once it spends a good part of its time blocked (on a network share,
// a slow or cold disk) rather than working, more readers pay. Time it was ready to run while
// other programs had the processors is no such wait, and more threads would not help it. The
// thread's times cost system calls, so they are taken once per window of kWindow, not per read.
// A thread that waits for another thread restarts its window, since that wait is not a read's.
class WaitWatch {
 public:
  // After each read; true once the thread has been blocked for more than a quarter of two
  // windows in a row. A warm local walk is blocked for a few percent, and now and then for a
  // quarter of one window (its threads' locks and page faults); a share or a cold disk keeps
  // it blocked window after window.
  bool Waiting() {
    const auto now = std::chrono::steady_clock::now();
    if (window_start_ == std::chrono::steady_clock::time_point{}) {
      window_start_ = now;
      busy_at_start_ = ThreadBusyTime();
      return false;
    }
    const std::chrono::nanoseconds elapsed = now - window_start_;
    if (elapsed < kWindow) return false;
    const std::chrono::nanoseconds busy = ThreadBusyTime() - busy_at_start_;
    window_start_ = {};
    const bool blocked = (elapsed - std::min(elapsed, busy)) * 4 > elapsed;
    blocked_windows_ = blocked ? blocked_windows_ + 1 : 0;
    return blocked_windows_ >= 2;
  }

  void Restart() { window_start_ = {}; }

 private:
  static constexpr std::chrono::nanoseconds kWindow = std::chrono::milliseconds(40);
  std::chrono::steady_clock::time_point window_start_;
  std::chrono::nanoseconds busy_at_start_{};
  int blocked_windows_ = 0;  // in a row
};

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

// A directory as a reader read it, kept until the walk takes it in its turn.
struct ReadDirectory {
  std::string path;
  DirectoryListing listing;
  // Another thread had claimed this directory: its entries are not kept, nor read below it.
  bool claimed_before = false;

  // What it holds, as counted against kMostBytesAhead.
  std::size_t Bytes() const {
    return sizeof(ReadDirectory) + path.capacity() + listing.entries.capacity();
  }
};

// Directories the walk has taken, for the readers to read into again: their strings keep their
// room, so a reader seldom allocates, and the walk does not free what reader threads allocated.
// (glibc's malloc takes memory freed on another thread back to its arena under that arena's
// lock, and the readers, their own caches then empty, allocate under that lock: with each
// directory's memory freed on the walk's thread, malloc took 7% of a warm walk's processor time.)
// The pool holds no more directories than were once read ahead at the same time.
class ReadPool {
 public:
  std::unique_ptr<ReadDirectory> Get() {
    {
      const std::lock_guard lock(mutex_);
      if (!kept_.empty()) {
        std::unique_ptr<ReadDirectory> read = std::move(kept_.back());
        kept_.pop_back();
        return read;
      }
    }
    auto read = std::make_unique<ReadDirectory>();
    read->listing.entries.reserve(kFirstEntriesRoom);
    return read;
  }

  // Takes all of `taken`, leaving it empty.
  void Give(std::vector<std::unique_ptr<ReadDirectory>>& taken) {
    const auto too_wide = [](const std::unique_ptr<ReadDirectory>& read) {
      return read->listing.entries.capacity() > kMostEntriesKept;
    };
    taken.erase(std::remove_if(taken.begin(), taken.end(), too_wide), taken.end());
    for (const std::unique_ptr<ReadDirectory>& read : taken) read->claimed_before = false;
    {
      const std::lock_guard lock(mutex_);
      kept_.insert(kept_.end(), std::make_move_iterator(taken.begin()),
                   std::make_move_iterator(taken.end()));
    }
    taken.clear();
  }

 private:
  std::mutex mutex_;
  std::vector<std::unique_ptr<ReadDirectory>> kept_;
};

struct Branch {
  std::mutex mutex;
  std::condition_variable changed;  // the walk waits here for its reader to read or to leave
  std::vector<std::string> stack;   // the directories still to read, the next one last
  std::vector<std::unique_ptr<ReadDirectory>> read;  // read by a reader, not taken by the walk yet
  bool running = false;                              // a reader is walking it
  bool busy = false;  // its walker is reading a directory it took off the stack
  bool walk_waits = false;
  std::atomic<bool> leave{false};  // the walk takes over the rest
};

class ParallelWalk {
 public:
  ParallelWalk(FindResult& result, const std::string& mask, const Progress& progress,
               unsigned threads, DirectoryLister::Opening opening)
      : folders_(result, mask, progress),
        mask_(mask),
        opening_(opening),
        automatic_(threads == kAutomaticThreads),
        threads_(automatic_ ? UsableProcessors() : threads),
        stop_(),
        forward_stop_(progress.stop, [this] { stop_.request_stop(); }) {}

  ~ParallelWalk() { EndReaders(); }

  ParallelWalk(const ParallelWalk&) = delete;
  ParallelWalk& operator=(const ParallelWalk&) = delete;

  // The walk from `start`; throws what a reader thread threw, once none is left running.
  RunEnd Run(std::string start);

 private:
  RunEnd TakeBranches(std::string start);
  RunEnd Take(Branch& branch);
  RunEnd TakeBatch(std::vector<std::unique_ptr<ReadDirectory>>& batch);
  RunEnd TakeRead(ReadDirectory& read);
  RunEnd WalkHere(Branch& branch);
  RunEnd ReadHere(const std::string& path, std::vector<std::string>& subdirectories);
  bool Dropped(const std::string& path);
  void StartReaders();
  void AddReaders(unsigned count);
  void TurnOff();
  void OfferWork();
  bool Stopping() const { return failed_ || folders_.StopRequested(); }
  void EndReaders();

  void Reader();
  void ReadBranches();
  Branch* Steal();
  static std::size_t Spare(const Branch& branch);
  void Walk(Branch& branch, WaitWatch& watch);
  void ReadBranch(Branch& branch, WaitWatch& watch);
  void Fail();
  void Examine(ReadDirectory& read, std::vector<std::string>& subdirectories);
  void PauseWhileFull(const Branch& branch, WaitWatch& watch);

  // The walk's own, on its thread.
  FolderWalk folders_;
  const std::string mask_;
  const DirectoryLister::Opening opening_;
  const bool automatic_;
  const unsigned threads_;
  bool started_ = false;
  bool grown_ = false;
  // A directory the walk had read under another path before a reader read it here: the
  // readers' reads below it are dropped as the walk comes to them.
  std::string dropped_;
  WaitWatch watch_;

  Claims claims_;
  ReadPool pool_;
  std::stop_source stop_;  // requested by the walk's stop and by the destructor
  std::stop_callback<std::function<void()>> forward_stop_;
  std::mutex mutex_;  // the branches, ending_, running_, failure_; taken before a branch's
  std::condition_variable work_;  // idle readers wait here
  std::condition_variable room_;  // for room ahead, and the walk for readers to end (TurnOff)
  std::list<Branch> branches_;    // in the walk's order, the one it is at first
  bool ending_ = false;
  unsigned running_ = 0;        // branches being walked by readers
  std::exception_ptr failure_;  // the first exception a reader thread threw
  // Changed by each reader for each directory, and so on a cache line of its own: the walk reads
  // the flags beside it for each directory.
  alignas(64) std::atomic<std::size_t> bytes_ahead_{0};
  alignas(64) std::atomic<unsigned> idle_{0};
  std::atomic<bool> off_{false};  // the descriptors ran out: the walk reads the rest itself
  std::atomic<bool> waiting_seen_{false};
  std::atomic<bool> failed_{false};    // failure_ is set: the walk stops
  std::vector<std::jthread> readers_;  // last: they end before what they use
};

RunEnd ParallelWalk::Run(std::string start) {
  const RunEnd end = TakeBranches(std::move(start));
  EndReaders();
  if (failure_) std::rethrow_exception(failure_);  // the readers have ended: no lock needed
  return end;
}

// Stops the readers and waits for them to end. A reader's exception is kept in failure_.
void ParallelWalk::EndReaders() {
  stop_.request_stop();  // ends the readers' listings under way
  {
    const std::lock_guard lock(mutex_);
    ending_ = true;
  }
  work_.notify_all();
  room_.notify_all();
  readers_.clear();  // joins them before the branches they use go
}

RunEnd ParallelWalk::TakeBranches(std::string start_directory) {
  std::string start = StartOfWalk(std::move(start_directory));
  if (start.empty()) return RunEnd::kCompleted;
  Branch* branch = nullptr;
  {
    const std::lock_guard lock(mutex_);
    branch = &branches_.emplace_back();
    branch->stack.push_back(std::move(start));
  }
  for (;;) {
    if (Take(*branch) == RunEnd::kStopped) return RunEnd::kStopped;
    const std::lock_guard lock(mutex_);
    branches_.pop_front();
    if (branches_.empty()) return RunEnd::kCompleted;
    branch = &branches_.front();
  }
}

// What the branch's reader has read, in order; then, once the walk has caught up with it, the
// rest of the branch here. The walk takes all that is read at once, so that it takes the
// branch's lock, and the cache line that holds it, from its reader once per batch of directories
// rather than once per directory.
RunEnd ParallelWalk::Take(Branch& branch) {
  std::vector<std::unique_ptr<ReadDirectory>> batch;
  std::unique_lock lock(branch.mutex);
  for (;;) {
    if (!branch.read.empty()) {
      batch.swap(branch.read);
      lock.unlock();
      if (TakeBatch(batch) == RunEnd::kStopped) return RunEnd::kStopped;
      lock.lock();
      continue;
    }
    if (!branch.running) break;
    if (!branch.leave) {
      branch.leave = true;
      lock.unlock();
      { const std::lock_guard room_lock(mutex_); }  // a reader paused for room sees it
      room_.notify_all();
      lock.lock();
    }
    branch.walk_waits = true;
    branch.changed.wait(lock, [&] { return !branch.read.empty() || !branch.running; });
    branch.walk_waits = false;
    watch_.Restart();
  }
  lock.unlock();
  return WalkHere(branch);
}

// Takes each directory of `batch` in turn, until a stop, and gives them all back to the pool.
RunEnd ParallelWalk::TakeBatch(std::vector<std::unique_ptr<ReadDirectory>>& batch) {
  RunEnd end = RunEnd::kCompleted;
  std::size_t bytes = 0;
  for (const std::unique_ptr<ReadDirectory>& read : batch) {
    bytes += read->Bytes();  // before taking it changes its path
    if (end == RunEnd::kCompleted) end = TakeRead(*read);
  }
  pool_.Give(batch);
  const std::size_t before = bytes_ahead_.fetch_sub(bytes);
  if (before > kMostBytesAhead && before - bytes <= kMostBytesAhead) {
    { const std::lock_guard lock(mutex_); }
    room_.notify_all();
    work_.notify_all();
  }
  return end;
}

RunEnd ParallelWalk::TakeRead(ReadDirectory& read) {
  if (Stopping()) return RunEnd::kStopped;
  if (Dropped(read.path)) return RunEnd::kCompleted;
  if (read.claimed_before) {
    Branch here;  // its own: no reader takes from it
    here.stack.push_back(std::move(read.path));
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
  for (;;) {
    std::string path;
    {
      const std::lock_guard lock(branch.mutex);
      if (branch.stack.empty()) return RunEnd::kCompleted;
      path = std::move(branch.stack.back());
      branch.stack.pop_back();
      branch.busy = true;
    }
    if (Stopping()) return RunEnd::kStopped;
    if (Dropped(path)) continue;
    subdirectories.clear();
    const RunEnd end = ReadHere(path, subdirectories);
    {
      const std::lock_guard lock(branch.mutex);
      branch.busy = false;
      PushInOrder(branch.stack, subdirectories);
    }
    if (end == RunEnd::kStopped) return RunEnd::kStopped;
    if (!subdirectories.empty()) OfferWork();
  }
}

RunEnd ParallelWalk::ReadHere(const std::string& path, std::vector<std::string>& subdirectories) {
  DirectoryId id;
  const auto turn_off = [this] {
    TurnOff();
    return true;
  };
  if (folders_.Read(path, subdirectories, id, turn_off) == RunEnd::kStopped) {
    return RunEnd::kStopped;
  }
  if (id.known) claims_.Claim(id);
  if (!started_ && !subdirectories.empty()) StartReaders();
  if (watch_.Waiting()) waiting_seen_ = true;
  if (automatic_ && started_ && waiting_seen_ && !grown_) {
    grown_ = true;
    AddReaders(std::max(kWaitingThreads, threads_) - threads_);
  }
  return RunEnd::kCompleted;
}

// Once there is more than one directory to read: every directory read so far, the start's
// ancestors among them, is claimed, so that no reader goes up a link above the start.
void ParallelWalk::StartReaders() {
  started_ = true;
  folders_.reader().ForEachRead([this](const DirectoryId& id) { claims_.Claim(id); });
  readers_.reserve(std::max(kWaitingThreads, threads_));
  AddReaders(threads_ - 1);
}

void ParallelWalk::AddReaders(unsigned count) {
  for (unsigned i = 0; i < count; ++i) readers_.emplace_back([this] { Reader(); });
}

// The descriptors ran out: the readers leave their branches after the directory they are at,
// giving their descriptors back (to the system's count; each reader's table is its own), and
// start no other; the walk reads the rest itself.
void ParallelWalk::TurnOff() {
  std::unique_lock lock(mutex_);
  off_ = true;
  room_.notify_all();
  room_.wait(lock, [this] { return running_ == 0; });
  watch_.Restart();
}

void ParallelWalk::OfferWork() {
  if (idle_ == 0 || off_) return;
  { const std::lock_guard lock(mutex_); }
  work_.notify_one();
}

// A reader thread. What it throws ends the walk rather than the program (std::terminate).
void ParallelWalk::Reader() {
  try {
    ReadBranches();
  } catch (...) {
    Fail();
  }
}

void ParallelWalk::ReadBranches() {
  // Its descriptors are its own: the readers and the walk open and close one or two a directory.
  UseOwnDescriptorTable();
  WaitWatch watch;
  std::unique_lock lock(mutex_);
  while (!ending_) {
    Branch* const branch = Steal();
    if (branch == nullptr) {
      ++idle_;
      work_.wait_for(lock, kIdleRecheck);
      --idle_;
      watch.Restart();
      continue;
    }
    ++running_;
    lock.unlock();
    Walk(*branch, watch);
    lock.lock();
    --running_;
    if (off_) room_.notify_all();
  }
}

// Under mutex_: a new branch of the bottom half of the stack whose bottom directory is nearest
// the top of the tree, just after the branch it came from; or none. A branch whose walker is not
// reading keeps at least one directory for it, or thieves would pass it round among themselves.
Branch* ParallelWalk::Steal() {
  if (off_ || bytes_ahead_ > kMostBytesAhead || stop_.stop_requested()) return nullptr;
  const char delimiter = PathDelimiter();
  auto victim = branches_.end();
  auto shallowest = std::numeric_limits<std::ptrdiff_t>::max();
  for (auto branch = branches_.begin(); branch != branches_.end(); ++branch) {
    const std::lock_guard lock(branch->mutex);
    if (Spare(*branch) == 0) continue;
    const std::string& bottom = branch->stack.front();
    const auto depth = std::count(bottom.begin(), bottom.end(), delimiter);
    if (depth < shallowest) {
      shallowest = depth;
      victim = branch;
    }
  }
  if (victim == branches_.end()) return nullptr;
  const std::lock_guard lock(victim->mutex);
  const auto half = static_cast<std::ptrdiff_t>(Spare(*victim));
  if (half == 0) return nullptr;  // its walker took the rest meanwhile
  Branch& stolen = *branches_.emplace(std::next(victim));
  stolen.stack.assign(std::make_move_iterator(victim->stack.begin()),
                      std::make_move_iterator(victim->stack.begin() + half));
  victim->stack.erase(victim->stack.begin(), victim->stack.begin() + half);
  stolen.running = true;
  return &stolen;
}

// Under the branch's lock: how many directories a thief may take from the bottom of its stack.
std::size_t ParallelWalk::Spare(const Branch& branch) {
  return branch.busy ? (branch.stack.size() + 1) / 2 : branch.stack.size() / 2;
}

// Reads `branch` as ReadBranch does, then leaves it to the walk, also after an exception, which
// would otherwise leave the walk waiting for a branch nobody reads.
void ParallelWalk::Walk(Branch& branch, WaitWatch& watch) {
  try {
    ReadBranch(branch, watch);
  } catch (...) {
    Fail();
  }
  const std::lock_guard lock(branch.mutex);
  branch.busy = false;
  branch.running = false;
  if (branch.walk_waits) branch.changed.notify_one();  // under the lock: the walk may drop it
}

// Reads the directories of `branch` depth first until the walk takes it over, the readers are
// turned off or stopped, or its stack is empty.
void ParallelWalk::ReadBranch(Branch& branch, WaitWatch& watch) {
  DirectoryLister lister(mask_, stop_.get_token(), opening_, &folders_.reader().lister());
  std::vector<std::string> subdirectories;
  std::unique_lock lock(branch.mutex);
  while (!branch.leave && !off_ && !branch.stack.empty() && !stop_.stop_requested()) {
    std::unique_ptr<ReadDirectory> read = pool_.Get();
    // Copied into the room the listing's path had; the stack's string goes on the thread that
    // made it, mostly this one.
    read->path.assign(branch.stack.back());
    branch.stack.pop_back();
    branch.busy = true;
    lock.unlock();
    lister.List(read->path, read->listing);
    if (watch.Waiting()) waiting_seen_ = true;
    if (OutOfDescriptors(read->listing.error)) {
      off_ = true;
      lock.lock();
      branch.busy = false;
      branch.stack.push_back(std::move(read->path));  // for the walk to read once readers end
      break;
    }
    if (read->listing.error == std::errc::operation_canceled) {
      lock.lock();
      branch.busy = false;
      break;
    }
    subdirectories.clear();
    Examine(*read, subdirectories);
    bytes_ahead_ += read->Bytes();
    lock.lock();
    branch.busy = false;
    branch.read.push_back(std::move(read));
    PushInOrder(branch.stack, subdirectories);
    if (branch.walk_waits) branch.changed.notify_one();
    lock.unlock();
    if (!subdirectories.empty()) OfferWork();
    PauseWhileFull(branch, watch);
    lock.lock();
  }
}

// In a reader's catch block: keeps the first exception for the walk's thread and stops the walk,
// which sees failed_ at its next directory.
void ParallelWalk::Fail() {
  {
    const std::lock_guard lock(mutex_);
    if (!failure_) failure_ = std::current_exception();
  }
  failed_ = true;
  stop_.request_stop();
}

// Marks a directory another thread claimed first, or adds the subdirectories of one it had not.
void ParallelWalk::Examine(ReadDirectory& read, std::vector<std::string>& subdirectories) {
  DirectoryListing& listing = read.listing;
  if (listing.id.known && !claims_.Claim(listing.id)) {
    read.claimed_before = true;
    listing.entries.clear();
    return;
  }
  AddSubdirectories(subdirectories, read.path, listing);
}

void ParallelWalk::PauseWhileFull(const Branch& branch, WaitWatch& watch) {
  if (bytes_ahead_ <= kMostBytesAhead) return;
  std::unique_lock lock(mutex_);
  room_.wait(lock,
             [&] { return bytes_ahead_ <= kMostBytesAhead || branch.leave || off_ || ending_; });
  watch.Restart();
}

}  // namespace

RunEnd CollectFilesInParallel(FindResult& result, std::string directory, const std::string& mask,
                              const Progress& progress, unsigned threads,
                              DirectoryLister::Opening opening) {
  ParallelWalk walk(result, mask, progress, threads, opening);
  return walk.Run(std::move(directory));
}

}  // namespace quelvar::core
