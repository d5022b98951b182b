/*
 * Limits how often a long command's report callback runs, measuring on the steady clock from the
 * meter's construction.
 */
#include "core/progress.h"

namespace quelvar::core {

ProgressMeter::ProgressMeter(const Progress& progress)
    : progress_(progress), next_report_(std::chrono::steady_clock::now() + progress.interval) {}

void ProgressMeter::ReportIfDue(std::size_t done) {
  const auto now = std::chrono::steady_clock::now();
  if (now < next_report_) return;
  // Counted from now, so a long gap brings one report, not several.
  next_report_ = now + progress_.interval;
  progress_.report(done);
}

}  // namespace quelvar::core
