/*
 * Lists directories on reader threads ahead of the one walk that consumes them. Enqueue puts a
 * directory in a priority queue, Read lists it with the mutex released, and Take hands out the
 * result or does the listing on the calling thread. The directory's state, changed under the
 * mutex, decides which thread may touch its listing. Once a listing runs out of descriptors, off_
 * stays set and Take lists whatever no reader has finished.
 */
#include "core/read_ahead.h"

#include <cerrno>
#include <utility>

namespace quelvar::core {

ReadAhead::ReadAhead(std::string_view mask, unsigned threads, std::stop_token stop)
    : forward_stop_(std::move(stop), [this] { stop_.request_stop(); }),
      own_lister_(mask, stop_.get_token()),
      mask_(mask) {
  readers_.reserve(threads);
  for (unsigned i = 0; i < threads; ++i) readers_.emplace_back([this] { Read(); });
}

ReadAhead::~ReadAhead() {
  stop_.request_stop();  // ends the listings under way
  {
    // Without the lock, a reader that had just found ending_ false could miss the notification and
    // sleep on, and the join would hang.
    const std::lock_guard lock(mutex_);
    ending_ = true;
  }
  work_.notify_all();
  readers_.clear();  // joins
}

bool ReadAhead::OutOfDescriptors(const std::error_code& error) {
  return error.category() == std::system_category() &&
         (error.value() == EMFILE || error.value() == ENFILE);
}

bool ReadAhead::Enqueue(const std::shared_ptr<PendingDirectory>& directory) {
  if (off_ || readers_.empty() || in_flight_ >= kMostQueued) return false;
  directory->state = PendingDirectory::State::kQueued;
  queue_.push(directory);
  ++in_flight_;
  return true;
}

void ReadAhead::Read() {
  DirectoryLister lister(mask_, stop_.get_token());
  std::unique_lock lock(mutex_);
  for (;;) {
    work_.wait(lock, [this] {
      return ending_ || (!off_ && !queue_.empty() && bytes_listed_ <= kMostBytesListed);
    });
    if (ending_) return;
    const std::shared_ptr<PendingDirectory> directory = queue_.top();
    queue_.pop();
    if (directory->state != PendingDirectory::State::kQueued)
      continue;  // the walk listed it itself
    directory->state = PendingDirectory::State::kListing;
    ++listing_now_;
    // While the lock is released, kListing makes Take wait instead of using the half-filled
    // listing.
    lock.unlock();
    lister.List(directory->path, directory->listing);
    lock.lock();
    --listing_now_;
    directory->state = PendingDirectory::State::kListed;
    bytes_listed_ += directory->listing.names.size();
    if (awaited_ == directory.get() || (off_ && listing_now_ == 0)) listed_.notify_one();
  }
}

void ReadAhead::TurnOff(std::unique_lock<std::mutex>& lock) {
  // Set before waiting, so that no reader starts another listing and listing_now_ can only fall.
  off_ = true;
  listed_.wait(lock, [this] { return listing_now_ == 0; });
}

const DirectoryListing& ReadAhead::Take(PendingDirectory& directory) {
  std::unique_lock lock(mutex_);
  if (directory.state == PendingDirectory::State::kListing) {
    awaited_ = &directory;
    listed_.wait(lock, [&] { return directory.state == PendingDirectory::State::kListed; });
    awaited_ = nullptr;
  }
  const bool listed = directory.state == PendingDirectory::State::kListed;
  // A directory still kWaiting was never queued and holds no place in the count.
  if (directory.state != PendingDirectory::State::kWaiting) --in_flight_;
  const bool was_over_budget = bytes_listed_ > kMostBytesListed;
  if (listed) bytes_listed_ -= directory.listing.names.size();
  directory.state =
      PendingDirectory::State::kTaken;  // a reader that finds it in the queue leaves it
  // Wakes readers only when this take crosses the limit: from 33 MiB, taking 2 MiB leaves 31,
  // within the 32 allowed.
  if (was_over_budget && bytes_listed_ <= kMostBytesListed) work_.notify_all();
  if (listed && !OutOfDescriptors(directory.listing.error)) return directory.listing;
  if (listed) TurnOff(lock);
  // The state is kTaken by now, so no reader touches this listing and it can be filled without the
  // lock.
  lock.unlock();
  own_lister_.List(directory.path, directory.listing);
  if (OutOfDescriptors(directory.listing.error)) {
    lock.lock();
    TurnOff(lock);  // the readers' descriptors may be what ran out
    lock.unlock();
    // Tried once more only; a second failure reaches the caller in the listing's error.
    own_lister_.List(directory.path, directory.listing);
  }
  return directory.listing;
}

}  // namespace quelvar::core
