// LatestValue: hands the newest of a stream of values from a worker to the window's thread.
#pragma once

#include <QObject>
#include <atomic>
#include <functional>
#include <mutex>
#include <utility>

namespace quelvar::ui {

// A worker sets values as fast as it makes them; `apply` runs on the receiver's thread with the
// newest one, at most once per pass of its event loop however many values came meanwhile. So a
// rename of a hundred thousand files costs the window one update per paint, not one per file.
template <typename T>
class LatestValue {
 public:
  LatestValue(QObject* receiver, std::function<void(T)> apply)
      : receiver_(receiver), apply_(std::move(apply)) {}

  // Any thread.
  void Set(T value) {
    {
      const std::lock_guard lock(mutex_);
      value_ = std::move(value);
    }
    if (posted_.exchange(true)) return;  // the queued delivery will take this value too
    QMetaObject::invokeMethod(
        receiver_, [this] { Deliver(); }, Qt::QueuedConnection);
  }

  // The receiver's thread: applies a value set but not yet delivered, at once.
  void Flush() {
    if (posted_.load()) Deliver();
  }

 private:
  void Deliver() {
    if (!posted_.exchange(false)) return;  // flushed already
    T value;
    {
      const std::lock_guard lock(mutex_);
      value = value_;
    }
    apply_(std::move(value));
  }

  QObject* receiver_;
  std::function<void(T)> apply_;
  std::mutex mutex_;
  T value_{};
  std::atomic<bool> posted_{false};
};

}  // namespace quelvar::ui
