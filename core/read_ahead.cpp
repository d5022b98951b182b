#include "core/read_ahead.h"

#include <algorithm>
#include <cerrno>
#include <utility>

namespace quelvar::core {

ReadAhead::ReadAhead(std::string_view mask, unsigned threads, std::stop_token stop)
    : forward_stop_(std::move(stop), [this] { stop_.request_stop(); }),
      own_lister_(mask, stop_.get_token()),
      mask_(mask) {
  readers_.reserve(threads);
  for (unsigned i = 0; i < threads; ++i) {
    readers_.emplace_back([this](const std::stop_token& own) { Read(own); });
  }
}

ReadAhead::~ReadAhead() {
  stop_.request_stop();
  for (std::jthread& reader : readers_) reader.request_stop();
  changed_.notify_all();
  readers_.clear();  // joins
}

bool ReadAhead::OutOfDescriptors(const std::error_code& error) {
  return error.category() == std::system_category() &&
         (error.value() == EMFILE || error.value() == ENFILE);
}

bool ReadAhead::Queue(const std::shared_ptr<PendingDirectory>& directory) {
  {
    const std::lock_guard lock(mutex_);
    if (off_ || readers_.empty() || in_flight_ >= kMostQueued) return false;
    directory->state = PendingDirectory::State::kQueued;
    queue_.push_back(directory);
    ++in_flight_;
  }
  changed_.notify_one();
  return true;
}

void ReadAhead::Read(const std::stop_token& stop) {
  DirectoryLister lister(mask_, stop_.get_token());
  std::unique_lock lock(mutex_);
  for (;;) {
    const bool woken = changed_.wait(lock, stop, [this] {
      return !off_ && !queue_.empty() && bytes_listed_ <= kMostBytesListed;
    });
    if (!woken || stop.stop_requested()) return;
    const std::shared_ptr<PendingDirectory> directory = TakeNearest();
    if (directory == nullptr) continue;
    directory->state = PendingDirectory::State::kListing;
    ++listing_now_;
    lock.unlock();
    lister.List(directory->path, directory->listing);
    lock.lock();
    --listing_now_;
    directory->state = PendingDirectory::State::kListed;
    bytes_listed_ += directory->listing.names.size();
    changed_.notify_all();
  }
}

std::shared_ptr<PendingDirectory> ReadAhead::TakeNearest() {
  // Those the walk took itself meanwhile are dropped on the way.
  std::erase_if(
      queue_, [](const auto& queued) { return queued->state != PendingDirectory::State::kQueued; });
  if (queue_.empty()) return nullptr;
  const auto nearest =
      std::max_element(queue_.begin(), queue_.end(),
                       [](const auto& a, const auto& b) { return a->position < b->position; });
  std::shared_ptr<PendingDirectory> directory = std::move(*nearest);
  queue_.erase(nearest);
  return directory;
}

void ReadAhead::TurnOff(std::unique_lock<std::mutex>& lock) {
  off_ = true;
  changed_.wait(lock, [this] { return listing_now_ == 0; });
}

const DirectoryListing& ReadAhead::Take(PendingDirectory& directory) {
  std::unique_lock lock(mutex_);
  using State = PendingDirectory::State;
  if (directory.state == State::kListing) {
    changed_.wait(lock, [&] { return directory.state == State::kListed; });
  }
  const bool was_queued = directory.state != State::kWaiting;
  const bool listed = directory.state == State::kListed;
  if (listed) bytes_listed_ -= directory.listing.names.size();
  if (was_queued) --in_flight_;
  directory.state = State::kTaken;  // a reader that finds it in the queue leaves it
  changed_.notify_all();            // the bytes it held are free
  if (listed && !OutOfDescriptors(directory.listing.error)) return directory.listing;
  if (listed) TurnOff(lock);
  lock.unlock();
  own_lister_.List(directory.path, directory.listing);
  if (OutOfDescriptors(directory.listing.error)) {
    lock.lock();
    TurnOff(lock);  // the readers' descriptors may be what ran out
    lock.unlock();
    own_lister_.List(directory.path, directory.listing);
  }
  return directory.listing;
}

}  // namespace quelvar::core
