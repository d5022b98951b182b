/*
 * Runs a rename preview on a worker thread and passes its verdicts to the window's thread. Start
 * leaves a Job in pending_, Work takes it up, and Check fills the State that the job shares with
 * the window. Poll, driven by a timer, reads how far the check has come and emits the signals.
 * mutex_ guards the handover of jobs, while atomics in State publish the results.
 */
#include "ui/new_names_check.h"

#include <QTimer>
#include <algorithm>
#include <exception>

#include "core/file_system.h"
#include "core/progress.h"
#include "core/rename_files.h"

namespace quelvar::ui {
namespace {

constexpr int kPollMilliseconds = 16;  // a frame

// A missing file counts as gone even when the extension holds a delimiter; for a refused one the
// delimiter comes before the error code.
Verdict VerdictOf(const core::RenameReport& report, bool delimiter) {
  switch (report.outcome) {
    case core::RenameOutcome::kRenamed:
      return Verdict::kWouldRename;
    case core::RenameOutcome::kNotFound:
      return Verdict::kGone;
    case core::RenameOutcome::kRefused:
      break;
  }
  if (delimiter) return Verdict::kDelimiter;
  if (report.error == std::errc::file_exists) return Verdict::kEntryExists;
  return Verdict::kOther;
}

}  // namespace

NewNamesCheck::NewNamesCheck(QObject* parent) : QObject(parent), poll_(new QTimer(this)) {
  poll_->setInterval(kPollMilliseconds);
  connect(poll_, &QTimer::timeout, this, &NewNamesCheck::Poll);
}

// Two stops are needed: this one ends the check under way, and the one worker_'s destructor
// requests ends the wait in Work.
NewNamesCheck::~NewNamesCheck() {
  // The thread's check ends after the file at hand; joining waits for no more than that.
  current_stop_.request_stop();
}

void NewNamesCheck::Start(std::shared_ptr<const core::FileList> list, std::string new_extension) {
  Cancel();
  // Each check gets a new State. An abandoned one still writes to its own, which its Job keeps
  // alive, so old verdicts never mix with new ones.
  state_ = std::make_shared<State>(list->size());
  std::stop_source stop;
  {
    const std::lock_guard lock(mutex_);
    current_stop_ = stop;
    // Replaces a job the thread has not taken up yet, so only the newest is checked.
    pending_ = Job{std::move(list), std::move(new_extension), state_, stop.get_token()};
  }
  wake_.notify_one();
  if (!worker_.joinable()) {
    worker_ = std::jthread([this](const std::stop_token& quit) { Work(quit); });
  }
  poll_->start();
}

void NewNamesCheck::Cancel() {
  {
    const std::lock_guard lock(mutex_);
    current_stop_.request_stop();
    pending_.reset();
  }
  poll_->stop();
  state_.reset();
  // With no rows shown, VerdictAt and ReasonAt return before they touch the null state_.
  shown_ = 0;
  finished_ = false;
}

bool NewNamesCheck::IsRunning() const { return poll_->isActive(); }

Verdict NewNamesCheck::VerdictAt(std::size_t row) const {
  return row < shown_ ? state_->verdicts[row] : Verdict::kUnchecked;
}

std::error_code NewNamesCheck::ReasonAt(std::size_t row) const {
  if (row >= shown_) return {};
  // The thread may still be appending to the vector, which can move its entries.
  const std::lock_guard lock(state_->mutex);
  const auto& reasons = state_->reasons;
  // Reasons are appended in row order, so a binary search works. With entries for rows 3 and 9,
  // asking for 5 lands on 9 and gives an empty code.
  const auto found =
      std::lower_bound(reasons.begin(), reasons.end(), row,
                       [](const auto& entry, std::size_t r) { return entry.first < r; });
  return found != reasons.end() && found->first == row ? found->second : std::error_code();
}

std::string NewNamesCheck::Failure() const {
  if (!state_ || !state_->done.load(std::memory_order_acquire)) return {};
  return state_->failure;
}

void NewNamesCheck::Poll() {
  if (!state_) return;
  // `done` first: once it reads true, `checked` reads the check's final count.
  const bool done = state_->done.load(std::memory_order_acquire);
  const std::size_t checked = state_->checked.load(std::memory_order_acquire);
  if (checked > shown_) {
    // shown_ is raised before the signal so that its receivers can read the new rows: from 40 to
    // 100 checked, Advanced(40, 100) goes out.
    const std::size_t first = std::exchange(shown_, checked);
    emit Advanced(first, checked);
  }
  if (done) {
    poll_->stop();
    finished_ = true;
    emit Finished();
  }
}

void NewNamesCheck::Work(const std::stop_token& quit) {
  while (true) {
    std::optional<Job> job;
    {
      std::unique_lock lock(mutex_);
      if (!wake_.wait(lock, quit, [this] { return pending_.has_value(); })) return;
      job = std::move(pending_);
      // A moved-from optional still holds a value; without the reset the next wait would return at
      // once with an emptied job.
      pending_.reset();
    }
    // Runs outside the lock, so Start and Cancel never wait for a check.
    Check(*job);
  }
}

void NewNamesCheck::Check(const Job& job) {
  State& state = *job.state;
  const bool delimiter = core::HasPathSeparator(job.new_extension);
  std::size_t row = 0;
  core::Progress progress;
  progress.stop = job.stop;
  try {
    core::PreviewRenames(
        *job.list, job.new_extension,
        [&](const core::RenameReport& report) {
          const Verdict verdict = VerdictOf(report, delimiter);
          if (verdict == Verdict::kOther) {
            const std::lock_guard lock(state.mutex);
            state.reasons.emplace_back(row, report.error);
          }
          state.verdicts[row] = verdict;
          // Raised only after the row's verdict and reason are stored; the release store pairs
          // with the acquire in Poll.
          state.checked.store(++row, std::memory_order_release);
          return core::AfterReport::kGoOn;
        },
        progress);
  } catch (const std::exception& failure) {
    // Out of memory, most likely: the rows not reached stay unchecked, and the window says why.
    state.failure = failure.what();
  }
  // Comes last, also after a stop or a caught exception, so whoever reads true can read the
  // failure text without a lock.
  state.done.store(true, std::memory_order_release);
}

}  // namespace quelvar::ui
