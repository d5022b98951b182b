// ReadAhead: reader threads that list the directories a walk will need next, while the walk
// takes the listings in its own order.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <queue>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/file_system.h"

namespace quelvar::core {

// A directory the walk will read: its path (ending in the delimiter) and, once a reader or the
// walk itself has listed it, its listing.
class PendingDirectory {
 public:
  PendingDirectory(std::string directory_path, std::size_t stack_position)
      : path(std::move(directory_path)), position(stack_position) {}

  const std::string path;
  // Where the walk keeps it among the directories still to read: the higher, the sooner it is
  // read, so readers take the highest first.
  const std::size_t position;
  bool queued = false;  // the walk's own note, on the walk's thread only

 private:
  friend class ReadAhead;
  enum class State { kWaiting, kQueued, kListing, kListed, kTaken };
  State state = State::kWaiting;
  DirectoryListing listing;
};

// The readers list queued directories nearest first (the highest position), each into the
// directory's own listing. Bounded: at most kMostQueued directories queued or listed and not yet
// taken, and readers start no new listing while the listings not yet taken hold more than
// kMostBytesListed bytes of names. The walk never waits for a directory no reader has started:
// it lists that one itself.
class ReadAhead {
 public:
  static constexpr std::size_t kMostQueued = 256;
  static constexpr std::size_t kMostBytesListed = std::size_t{32} << 20;

  // Starts `threads` readers (none for fewer than 1) for `mask`; `stop` ends their listings.
  ReadAhead(std::string_view mask, unsigned threads, std::stop_token stop);
  // Ends the readers after the listings they are at.
  ~ReadAhead();
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  // Queues the directories `first` to `last` in turn (the nearest first) for the readers, as
  // many as the read-ahead has room for; returns how many it queued (none when it is off).
  template <typename Iterator>
  std::size_t Queue(Iterator first, Iterator last);

  // The listing of `directory`: waits for the reader listing it, or lists it here when no reader
  // has started. A listing that ran out of descriptors (EMFILE, ENFILE) turns the read-ahead
  // off: the readers finish, giving their descriptors back, and the walk lists this directory
  // and every later one itself.
  const DirectoryListing& Take(PendingDirectory& directory);

 private:
  struct Nearer {
    bool operator()(const std::shared_ptr<PendingDirectory>& a,
                    const std::shared_ptr<PendingDirectory>& b) const {
      return a->position < b->position;
    }
  };

  void Read();
  bool Enqueue(const std::shared_ptr<PendingDirectory>& directory);  // under the lock
  void TurnOff(std::unique_lock<std::mutex>& lock);
  static bool OutOfDescriptors(const std::error_code& error);

  // Requested by the walk's stop and by the destructor; every listing sees it.
  std::stop_source stop_;
  std::stop_callback<std::function<void()>> forward_stop_;
  DirectoryLister own_lister_;  // the walk's own listings
  std::mutex mutex_;
  std::condition_variable work_;    // readers wait here for directories to list
  std::condition_variable listed_;  // the walk waits here for the directory it needs
  // The nearest on top; those the walk took itself meanwhile are dropped when they come up.
  std::priority_queue<std::shared_ptr<PendingDirectory>,
                      std::vector<std::shared_ptr<PendingDirectory>>, Nearer>
      queue_;
  const PendingDirectory* awaited_ = nullptr;  // what the walk waits for, if it waits
  bool ending_ = false;
  std::size_t in_flight_ = 0;  // queued, being listed or listed, and not taken
  std::size_t bytes_listed_ = 0;
  unsigned listing_now_ = 0;
  bool off_ = false;
  std::string mask_;
  std::vector<std::jthread> readers_;  // last: they end before what they use
};

template <typename Iterator>
std::size_t ReadAhead::Queue(Iterator first, Iterator last) {
  std::size_t queued = 0;
  {
    const std::lock_guard lock(mutex_);
    for (; first != last && Enqueue(*first); ++first) ++queued;
  }
  if (queued == 1) work_.notify_one();
  if (queued > 1) work_.notify_all();
  return queued;
}

}  // namespace quelvar::core
