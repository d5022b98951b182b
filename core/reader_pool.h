// The read-ahead of the walk on several threads: reader threads that list the directories of the
// branches they take, depth first, and hand the listings back in batches. It knows threads,
// queues and memory; the walk's order and its link rules are its owner's.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "core/file_system.h"
#include "core/reader_growth.h"

namespace quelvar::core {

// A directory as a reader listed it, kept until the owner takes it.
struct ReadAhead {
  std::string path;
  DirectoryListing listing;
  // The owner keeps neither its entries nor anything below it (see ReaderPoolOwner).
  bool passed_over = false;
  // What it held when the reader handed it over, as counted against the pool's room ahead (the
  // owner may take its path meanwhile).
  std::size_t bytes = 0;
};

using ReadBatch = std::vector<std::unique_ptr<ReadAhead>>;

// What a ReaderPool asks of its owner, on its reader threads, several at once.
class ReaderPoolOwner {
 public:
  // Decides on `read`, just listed: adds to `next` the subdirectories to read after it, in the
  // order they are to be read, or marks it passed over (its entries cleared), which the reader
  // then goes no further below.
  virtual void Examine(ReadAhead& read, std::vector<std::string>& next) = 0;

 protected:
  ~ReaderPoolOwner() = default;
};

class ReaderPool;

// A run of the stack of directories still to read, with everything below them. Only the pool
// touches its parts; its owner reads one through TakeNext and PutBack.
class Branch {
 public:
  // A branch of `first` alone.
  explicit Branch(std::string first) { stack.push_back(std::move(first)); }
  Branch(const Branch&) = delete;
  Branch& operator=(const Branch&) = delete;

 private:
  friend class ReaderPool;
  std::mutex mutex;
  std::condition_variable changed;  // the owner waits here for its reader to read or to leave
  std::vector<std::string> stack;   // the directories still to read, the next one last
  ReadBatch read;                   // read by a reader, not taken by the owner yet
  bool running = false;             // a reader is walking it
  bool busy = false;                // its walker is reading a directory it took off the stack
  bool owner_waits = false;
  std::atomic<bool> leave{false};  // the owner takes over the rest
};

// Reader threads of one walk. Its owner hands it a start, and reads the branches in their order
// on its own thread: first what a branch's reader read (TakeBatch), then the rest (TakeNext,
// PutBack). An idle reader takes the bottom half of a branch's stack (its shallowest directories,
// which likely have the most below them) as a new branch just after that one, and lists it depth
// first until the owner comes to it. So threads hand work over once per branch, not once per
// directory. Listings the owner has taken go back to the pool (GiveBack) for the readers to list
// into again, so that no thread frees what another allocated. Readers pause while what they read
// and the owner has not taken yet holds more than 32 MiB (kMostBytesAhead).
// An exception on a reader thread (out of memory, mostly) ends the pool's reading: the reader
// leaves its branch to the owner, failed() turns true, and RethrowFailure throws it again on the
// owner's thread once the readers have ended.
// Its padding is the cache lines that keep the readers' counters apart, on purpose; there is one
// pool per walk.
// NOLINTNEXTLINE(clang-analyzer-optin.performance.Padding)
class ReaderPool {
 public:
  // How the readers list: see DirectoryLister; `walk` is the lister of the owner's thread.
  struct Listing {
    std::string_view mask;
    DirectoryLister::Opening opening;
    const DirectoryLister* walk;
  };

  // `threads`: see ReaderGrowth; the owner's thread counts as one. A stop through `stop` ends the
  // readers' listings under way.
  ReaderPool(ReaderPoolOwner& owner, Listing listing, unsigned threads, std::stop_token stop);
  ~ReaderPool() { End(); }
  ReaderPool(const ReaderPool&) = delete;
  ReaderPool& operator=(const ReaderPool&) = delete;

  // The first branch, holding only `start`.
  Branch& Begin(std::string start);
  // Done with the first branch: the one after it, or null when none is left.
  Branch* Next();

  // Moves into `batch` (empty before) what the readers of `branch` have read, in order, waiting
  // for its reader when it has read nothing new yet; asks that reader to leave the branch once
  // the owner has caught up with it. False when no reader reads the branch and nothing read is
  // left: the rest of its stack is the owner's to read.
  bool TakeBatch(Branch& branch, ReadBatch& batch);
  // Takes the listings of `batch` back for the readers to list into again, leaving it empty.
  void GiveBack(ReadBatch& batch);

  // The owner's own reading of `branch` (also of one it made itself, which no reader sees): the
  // next directory off its stack, or false when it has none left; then, once read, PutBack with
  // the subdirectories to read next, in the order they are to be read.
  bool TakeNext(Branch& branch, std::string& path);
  void PutBack(Branch& branch, std::vector<std::string>& next);

  // Starts the readers: once there is more than one directory to read.
  void Start();
  bool started() const { return started_; }
  // After each read on the owner's thread: adds readers when ReaderGrowth says so.
  void AfterOwnRead();
  // The descriptors ran out: the readers leave their branches after the directory they are at,
  // giving their descriptors back (to the system's count; each reader's table is its own), and
  // start no other; returns once none reads, and the owner reads the rest itself.
  void TurnOff();

  bool failed() const { return failed_; }
  // Stops the readers and waits for them to end.
  void End();
  // After End: throws what a reader thread threw first, if any did.
  void RethrowFailure() const;

 private:
  void AddReaders(unsigned count);
  void OfferWork();
  void Reader();
  void ReadBranches();
  Branch* Steal();
  static std::size_t Spare(const Branch& branch);
  void Walk(Branch& branch, BlockedTimeWatch& watch);
  void ReadBranch(Branch& branch, BlockedTimeWatch& watch);
  std::unique_ptr<ReadAhead> GetListing();
  void Fail();
  void PauseWhileFull(const Branch& branch, BlockedTimeWatch& watch);

  ReaderPoolOwner& owner_;
  const Listing listing_;  // its mask outlives the pool
  ReaderGrowth growth_;
  BlockedTimeWatch own_watch_;  // the owner's thread's
  bool started_ = false;

  std::stop_source stop_;  // requested by the owner's stop and by End
  std::stop_callback<std::function<void()>> forward_stop_;
  std::mutex mutex_;  // the branches, ending_, running_, failure_; taken before a branch's
  std::condition_variable work_;  // idle readers wait here
  std::condition_variable room_;  // for room ahead, and the owner for readers to end (TurnOff)
  std::list<Branch> branches_;    // in the owner's order, the one it is at first
  // Listings taken, to be listed into again: their strings keep their room. No more than were
  // once read ahead at the same time.
  std::mutex kept_mutex_;
  ReadBatch kept_;
  bool ending_ = false;
  unsigned running_ = 0;        // branches being walked by readers
  std::exception_ptr failure_;  // the first exception a reader thread threw
  // Changed by each reader for each directory, and so on a cache line of its own: the owner reads
  // the flags beside it for each directory.
  alignas(64) std::atomic<std::size_t> bytes_ahead_{0};
  alignas(64) std::atomic<unsigned> idle_{0};
  std::atomic<bool> off_{false};       // the descriptors ran out: the owner reads the rest
  std::atomic<bool> failed_{false};    // failure_ is set
  std::vector<std::jthread> readers_;  // last: they end before what they use
};

}  // namespace quelvar::core
