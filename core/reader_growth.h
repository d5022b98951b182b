// When the walk on several threads takes more reader threads: a watch of the time each reading
// thread spends blocked, and the rule that grows the readers once the reads are seen waiting.
#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>

#include "core/file_system.h"
#include "core/find_files.h"

namespace quelvar::core {

// Watches a reading thread: once it spends a good part of its time blocked (on a network share,
// a slow or cold disk) rather than working, more readers pay. Time it was ready to run while
// other programs had the processors is no such wait, and more threads would not help it. The
// thread's times cost system calls, so they are taken once per window of kWindow, not per read.
// A thread that waits for another thread restarts its window, since that wait is not a read's.
// For one thread.
class BlockedTimeWatch {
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

// How many threads read: the count asked for, or for kAutomaticThreads one per usable processor
// at first and kWaitingThreads (or that many processors, if more) once any reading thread's
// BlockedTimeWatch has seen it waiting. A warm disk never grows the walk past the processors.
class ReaderGrowth {
 public:
  explicit ReaderGrowth(unsigned threads)
      : automatic_(threads == kAutomaticThreads),
        first_(automatic_ ? UsableProcessors() : threads) {}

  // The reading threads to start with, the walk's own among them.
  unsigned first() const { return first_; }
  // The most there will ever be.
  unsigned most() const { return automatic_ ? std::max(kWaitingThreads, first_) : first_; }

  // From any reading thread, once its watch says it waits.
  void NoteWaiting() { waiting_seen_ = true; }

  // On one thread, after the first readers started: how many threads to add now; more than
  // none once at most.
  unsigned MoreNow() {
    if (!automatic_ || grown_ || !waiting_seen_) return 0;
    grown_ = true;
    return most() - first_;
  }

 private:
  const bool automatic_;
  const unsigned first_;
  bool grown_ = false;
  std::atomic<bool> waiting_seen_{false};
};

}  // namespace quelvar::core
