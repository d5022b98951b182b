// LatestValue: hands the newest of a stream of values from a worker to the window's thread.
#pragma once

#include <mutex>
#include <optional>
#include <utility>

namespace quelvar::ui {

// A worker sets values as fast as it makes them; the window takes the newest one when it
// repaints. Nothing is posted per value, so a rename of a hundred thousand files costs the worker
// a lock per file and the window one update per frame.
template <typename T>
class LatestValue {
 public:
  // Any thread.
  void Set(T value) {
    const std::lock_guard lock(mutex_);
    value_ = std::move(value);
  }

  // The newest value set since the last Take, if any.
  std::optional<T> Take() {
    const std::lock_guard lock(mutex_);
    return std::exchange(value_, std::nullopt);
  }

 private:
  std::mutex mutex_;
  std::optional<T> value_;
};

}  // namespace quelvar::ui
