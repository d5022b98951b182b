#include "core/reader_pool.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <limits>
#include <utility>

namespace quelvar::core {
namespace {

// Readers start no branch, and pause, while what they read and the owner has not taken yet holds
// more than this many bytes of memory (see ReadAhead::bytes).
constexpr std::size_t kMostBytesAhead = std::size_t{32} << 20;

// A listing the owner has taken is kept for the readers to list into again unless its entries
// took more room than this: the room of an unusually wide directory goes.
constexpr std::size_t kMostEntriesKept = std::size_t{64} << 10;

// The room a new listing starts with, enough for the entries of most directories, which spares
// it the first steps of growing.
constexpr std::size_t kFirstEntriesRoom = 256;

// An idle reader is woken when a branch gets directories to spare; it also looks again after
// this long, so that a wake-up missed between its look and its wait costs no more.
constexpr auto kIdleRecheck = std::chrono::milliseconds(2);

// Puts `next` on `stack` so that its first directory is read first.
void Push(std::vector<std::string>& stack, std::vector<std::string>& next) {
  stack.insert(stack.end(), std::make_move_iterator(next.rbegin()),
               std::make_move_iterator(next.rend()));
}

}  // namespace

ReaderPool::ReaderPool(ReaderPoolOwner& owner, Listing listing, unsigned threads,
                       std::stop_token stop)
    : owner_(owner),
      listing_(listing),
      growth_(threads),
      forward_stop_(std::move(stop), [this] { stop_.request_stop(); }) {}

Branch& ReaderPool::Begin(std::string start) {
  const std::lock_guard lock(mutex_);
  return branches_.emplace_back(std::move(start));
}

Branch* ReaderPool::Next() {
  const std::lock_guard lock(mutex_);
  branches_.pop_front();
  return branches_.empty() ? nullptr : &branches_.front();
}

// The owner takes all that is read at once, so that it takes the branch's lock, and the cache
// line that holds it, from its reader once per batch of directories rather than once per
// directory.
bool ReaderPool::TakeBatch(Branch& branch, ReadBatch& batch) {
  std::unique_lock lock(branch.mutex);
  for (;;) {
    if (!branch.read.empty()) {
      batch.swap(branch.read);
      return true;
    }
    if (!branch.running) return false;
    if (!branch.leave) {
      branch.leave = true;
      lock.unlock();
      { const std::lock_guard room_lock(mutex_); }  // a reader paused for room sees it
      room_.notify_all();
      lock.lock();
      continue;
    }
    branch.owner_waits = true;
    branch.changed.wait(lock, [&] { return !branch.read.empty() || !branch.running; });
    branch.owner_waits = false;
    own_watch_.Restart();
  }
}

// glibc's malloc takes memory freed on another thread back to its arena under that arena's lock,
// and the readers, their own caches then empty, allocate under that lock: so what a reader
// allocated goes back to the readers, never freed on the owner's thread (see bench/README.md).
void ReaderPool::GiveBack(ReadBatch& batch) {
  std::size_t bytes = 0;
  for (const std::unique_ptr<ReadAhead>& read : batch) bytes += read->bytes;
  const auto too_wide = [](const std::unique_ptr<ReadAhead>& read) {
    return read->listing.entries.capacity() > kMostEntriesKept;
  };
  batch.erase(std::remove_if(batch.begin(), batch.end(), too_wide), batch.end());
  for (const std::unique_ptr<ReadAhead>& read : batch) read->passed_over = false;
  {
    const std::lock_guard lock(kept_mutex_);
    kept_.insert(kept_.end(), std::make_move_iterator(batch.begin()),
                 std::make_move_iterator(batch.end()));
  }
  batch.clear();
  const std::size_t before = bytes_ahead_.fetch_sub(bytes);
  if (before > kMostBytesAhead && before - bytes <= kMostBytesAhead) {
    { const std::lock_guard lock(mutex_); }
    room_.notify_all();
    work_.notify_all();
  }
}

bool ReaderPool::TakeNext(Branch& branch, std::string& path) {
  const std::lock_guard lock(branch.mutex);
  if (branch.stack.empty()) return false;
  path = std::move(branch.stack.back());
  branch.stack.pop_back();
  branch.busy = true;
  return true;
}

void ReaderPool::PutBack(Branch& branch, std::vector<std::string>& next) {
  {
    const std::lock_guard lock(branch.mutex);
    branch.busy = false;
    Push(branch.stack, next);
  }
  if (!next.empty()) OfferWork();
}

void ReaderPool::Start() {
  started_ = true;
  readers_.reserve(growth_.most());
  AddReaders(growth_.first() - 1);
}

void ReaderPool::AfterOwnRead() {
  if (own_watch_.Waiting()) growth_.NoteWaiting();
  if (started_) AddReaders(growth_.MoreNow());
}

void ReaderPool::AddReaders(unsigned count) {
  for (unsigned i = 0; i < count; ++i) readers_.emplace_back([this] { Reader(); });
}

void ReaderPool::TurnOff() {
  std::unique_lock lock(mutex_);
  off_ = true;
  room_.notify_all();
  room_.wait(lock, [this] { return running_ == 0; });
  own_watch_.Restart();
}

void ReaderPool::End() {
  stop_.request_stop();  // ends the readers' listings under way
  {
    const std::lock_guard lock(mutex_);
    ending_ = true;
  }
  work_.notify_all();
  room_.notify_all();
  readers_.clear();  // joins them before the branches they use go
}

void ReaderPool::RethrowFailure() const {
  if (failure_) std::rethrow_exception(failure_);  // the readers have ended: no lock needed
}

void ReaderPool::OfferWork() {
  if (idle_ == 0 || off_) return;
  { const std::lock_guard lock(mutex_); }
  work_.notify_one();
}

// A reader thread. What it throws ends the pool's reading rather than the program
// (std::terminate).
void ReaderPool::Reader() {
  try {
    ReadBranches();
  } catch (...) {
    Fail();
  }
}

void ReaderPool::ReadBranches() {
  // Its descriptors are its own: the readers and the owner open and close one or two a directory.
  UseOwnDescriptorTable();
  BlockedTimeWatch watch;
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
Branch* ReaderPool::Steal() {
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
  Branch& stolen = *branches_.emplace(std::next(victim), std::move(victim->stack.front()));
  stolen.stack.insert(stolen.stack.end(), std::make_move_iterator(victim->stack.begin() + 1),
                      std::make_move_iterator(victim->stack.begin() + half));
  victim->stack.erase(victim->stack.begin(), victim->stack.begin() + half);
  stolen.running = true;
  return &stolen;
}

// Under the branch's lock: how many directories a thief may take from the bottom of its stack.
std::size_t ReaderPool::Spare(const Branch& branch) {
  return branch.busy ? (branch.stack.size() + 1) / 2 : branch.stack.size() / 2;
}

// Reads `branch` as ReadBranch does, then leaves it to the owner, also after an exception, which
// would otherwise leave the owner waiting for a branch nobody reads.
void ReaderPool::Walk(Branch& branch, BlockedTimeWatch& watch) {
  try {
    ReadBranch(branch, watch);
  } catch (...) {
    Fail();
  }
  const std::lock_guard lock(branch.mutex);
  branch.busy = false;
  branch.running = false;
  if (branch.owner_waits) branch.changed.notify_one();  // under the lock: the owner may drop it
}

// Reads the directories of `branch` depth first until the owner takes it over, the readers are
// turned off or stopped, or its stack is empty.
void ReaderPool::ReadBranch(Branch& branch, BlockedTimeWatch& watch) {
  DirectoryLister lister(listing_.mask, stop_.get_token(), listing_.opening, listing_.walk);
  std::vector<std::string> next;
  std::unique_lock lock(branch.mutex);
  while (!branch.leave && !off_ && !branch.stack.empty() && !stop_.stop_requested()) {
    std::unique_ptr<ReadAhead> read = GetListing();
    // Copied into the room the listing's path had; the stack's string goes on the thread that
    // made it, mostly this one.
    read->path.assign(branch.stack.back());
    branch.stack.pop_back();
    branch.busy = true;
    lock.unlock();
    lister.List(read->path, read->listing);
    if (watch.Waiting()) growth_.NoteWaiting();
    if (OutOfDescriptors(read->listing.error)) {
      off_ = true;
      lock.lock();
      branch.busy = false;
      branch.stack.push_back(std::move(read->path));  // for the owner to read once readers end
      break;
    }
    if (read->listing.error == std::errc::operation_canceled) {
      lock.lock();
      branch.busy = false;
      break;
    }
    next.clear();
    owner_.Examine(*read, next);
    read->bytes = sizeof(ReadAhead) + read->path.capacity() + read->listing.entries.capacity();
    bytes_ahead_ += read->bytes;
    lock.lock();
    branch.busy = false;
    branch.read.push_back(std::move(read));
    Push(branch.stack, next);
    if (branch.owner_waits) branch.changed.notify_one();
    lock.unlock();
    if (!next.empty()) OfferWork();
    PauseWhileFull(branch, watch);
    lock.lock();
  }
}

std::unique_ptr<ReadAhead> ReaderPool::GetListing() {
  {
    const std::lock_guard lock(kept_mutex_);
    if (!kept_.empty()) {
      std::unique_ptr<ReadAhead> read = std::move(kept_.back());
      kept_.pop_back();
      return read;
    }
  }
  auto read = std::make_unique<ReadAhead>();
  read->listing.entries.reserve(kFirstEntriesRoom);
  return read;
}

// In a reader's catch block: keeps the first exception for the owner's thread and stops the
// readers; the owner sees failed() at its next directory.
void ReaderPool::Fail() {
  {
    const std::lock_guard lock(mutex_);
    if (!failure_) failure_ = std::current_exception();
  }
  failed_ = true;
  stop_.request_stop();
}

void ReaderPool::PauseWhileFull(const Branch& branch, BlockedTimeWatch& watch) {
  if (bytes_ahead_ <= kMostBytesAhead) return;
  std::unique_lock lock(mutex_);
  room_.wait(lock,
             [&] { return bytes_ahead_ <= kMostBytesAhead || branch.leave || off_ || ending_; });
  watch.Restart();
}

}  // namespace quelvar::core
