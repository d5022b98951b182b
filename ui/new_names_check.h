// NewNamesCheck: finds out beside the window which listed files Rename would refuse.
#pragma once

#include <QObject>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "core/file_list.h"

class QTimer;

namespace quelvar::ui {

// What Rename would do to a row, as far as can be seen without renaming anything.
enum class Verdict : std::uint8_t {
  kUnchecked,  // the check has not come to the row yet
  kWouldRename,
  kGone,         // no file is at the listed path any more
  kEntryExists,  // an entry already holds the new name
  kDelimiter,    // the new extension holds a path delimiter
  kOther,        // the file's folder cannot be used; ReasonAt tells why
};

constexpr bool WouldBeRefused(Verdict verdict) {
  return verdict != Verdict::kUnchecked && verdict != Verdict::kWouldRename;
}

// Checks the rows in list order on a thread of its own, with the same look-ups Rename makes
// before it renames (core::PreviewRenames), so a million rows never hold up the window. The
// verdicts cost one byte a row. Starting a check abandons the one under way: its thread drops it
// after the file at hand and takes up the new one, so the window never waits for a slow disk.
// The window learns of new verdicts at most once a frame, through Advanced.
class NewNamesCheck : public QObject {
  Q_OBJECT

 public:
  explicit NewNamesCheck(QObject* parent = nullptr);
  ~NewNamesCheck() override;

  // Starts checking every row of `list` for `new_extension`; every row is unchecked until the
  // check comes to it.
  void Start(std::shared_ptr<const core::FileList> list, std::string new_extension);
  // Abandons the check under way; every row is unchecked.
  void Cancel();

  bool IsRunning() const;
  // True once the check has come to the end of the list (or was ended by a failure).
  bool IsFinished() const { return finished_; }
  // Rows [0, Checked()) have their verdicts; the rest are unchecked.
  std::size_t Checked() const { return shown_; }
  Verdict VerdictAt(std::size_t row) const;
  // Why a kOther row would be refused.
  std::error_code ReasonAt(std::size_t row) const;
  // Once the check has finished: what ended it before the end of the list, or nothing.
  std::string Failure() const;

 signals:
  // Rows [first, end) have their verdicts now.
  void Advanced(std::size_t first, std::size_t end);
  // The check has come to the end of the list.
  void Finished();

 private:
  // One check's verdicts. The thread writes a row's verdict, then raises `checked` past it; the
  // window reads only rows below the `checked` it has loaded.
  struct State {
    explicit State(std::size_t rows) : verdicts(new Verdict[rows]()) {}
    std::unique_ptr<Verdict[]> verdicts;
    std::atomic<std::size_t> checked{0};
    std::atomic<bool> done{false};
    std::string failure;  // what ended the check early, written before `done`
    mutable std::mutex mutex;
    std::vector<std::pair<std::size_t, std::error_code>> reasons;  // kOther rows', by row
  };
  struct Job {
    std::shared_ptr<const core::FileList> list;
    std::string new_extension;
    std::shared_ptr<State> state;
    std::stop_token stop;
  };

  void Poll();
  void Work(const std::stop_token& quit);
  static void Check(const Job& job);

  std::shared_ptr<State> state_;  // the check the window shows; null when there is none
  std::size_t shown_ = 0;         // rows of state_ the window has been told of
  bool finished_ = false;
  QTimer* poll_;
  std::mutex mutex_;
  std::condition_variable_any wake_;
  std::optional<Job> pending_;  // the next check for the thread to take up
  std::stop_source current_stop_;
  std::jthread worker_;  // started with the first check; the last member, so it is joined first
};

}  // namespace quelvar::ui
