// Progress: how a long command tells its caller how far it got, and learns that it should stop.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <stop_token>

namespace quelvar::core {

// What a caller hands to a long command. Both parts are optional: a default Progress never
// stops and reports nothing, and then costs the command a branch per check.
struct Progress {
  // A stop request ends the command at its next check; what it did so far stays done.
  std::stop_token stop;
  // Called on the command's own thread with the count done so far (files found, files handled),
  // at most once per `interval`.
  std::function<void(std::size_t done)> report;
  std::chrono::steady_clock::duration interval = std::chrono::milliseconds(100);
};

// How a long command ended: it handled everything, or a stop request ended it early.
enum class RunEnd { kCompleted, kStopped };

// Turns a command's count into reports no more often than its Progress asks. Update reads the
// clock (a few nanoseconds) when there is a report callback; callers call it once per unit of
// work that costs a system call or more.
class ProgressMeter {
 public:
  explicit ProgressMeter(const Progress& progress);

  bool StopRequested() const { return progress_.stop.stop_requested(); }

  // Reports `done` when the interval has passed since the last report.
  void Update(std::size_t done) {
    if (progress_.report) ReportIfDue(done);
  }

 private:
  void ReportIfDue(std::size_t done);

  const Progress& progress_;
  std::chrono::steady_clock::time_point next_report_;
};

}  // namespace quelvar::core
