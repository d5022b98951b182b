// BackgroundCommand: runs one long command at a time on a worker thread, beside the event loop.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>

#include "core/progress.h"
#include "ui/latest_value.h"

namespace quelvar::ui {

// The window's worker, which owns a run: the command runs on a std::jthread with a stop token and
// a core::Progress; what the command posts (the count it has reached, a status text) reaches
// `on_progress` on the thread that owns this object, at most once per frame while the command
// runs and once more before `done`. When the command returns (or throws), `done` runs on that
// thread, from its event loop. Destroying the object requests a stop and waits for the command
// to return.
class BackgroundCommand : public QObject {
  Q_OBJECT

 public:
  // `progress.stop` is the run's stop token; `progress.report` posts the count.
  using Work = std::function<void(const core::Progress& progress)>;
  // What changed since the last call: the newest count and the newest status text, either or both.
  using OnProgress =
      std::function<void(std::optional<std::size_t> count, std::optional<std::string> text)>;
  // Gets what escaped the work, or nothing.
  using Done = std::function<void(const std::exception_ptr& failure)>;

  explicit BackgroundCommand(QObject* parent = nullptr);
  ~BackgroundCommand() override;

  // True from Start() until `done` has run.
  bool IsRunning() const { return running_; }

  // Starts `work` on the worker, on a click of `button`; only while not IsRunning().
  void Start(const QObject* button, Work work, OnProgress on_progress, Done done);

  // Asks the command to stop at its next check.
  void RequestStop();

  // From the work, any number of times: only the newest count and text reach `on_progress`.
  void PostCount(std::size_t count) { count_.Set(count); }
  void PostStatus(std::string text) { status_.Set(std::move(text)); }

  // On the owner's thread: hands what the work posted to `on_progress` now, before a dialog that
  // the work asks for, say.
  void DeliverProgress();

  // True within the platform's double-click interval of the click on `button` that started the
  // last command: such a click is the second half of a double click, not a command of its own.
  bool WithinDoubleClickOfStart(const QObject* button) const;

  // From the work: runs `call` on the owner's thread from its event loop, after the calls posted
  // before it. The call goes through a locked queue rather than inside the queued event, so the
  // hand-off is one that ThreadSanitizer can follow (Qt's own queue locks with futexes it
  // cannot see).
  void PostToOwner(std::function<void()> call);

 private:
  Q_INVOKABLE void RunNextPosted();
  void Finish();

  // Declared before the worker, so that they outlive it: the worker sets them.
  LatestValue<std::size_t> count_;
  LatestValue<std::string> status_;
  QTimer refresh_;
  OnProgress on_progress_;
  Done done_;
  std::mutex posted_mutex_;
  std::deque<std::function<void()>> posted_;  // calls for the owner's thread, oldest first
  std::exception_ptr failure_;  // what escaped the work; set by the worker before it returns
  QElapsedTimer started_;
  const QObject* started_by_ = nullptr;
  bool running_ = false;
  std::jthread worker_;
};

// Asks a question on `command`'s thread from its work and waits for the answer: `question` runs
// from that thread's event loop, after everything the work posted there before. Returns
// `if_stopped` when a stop is requested through `stop` before the answer comes, so that a worker
// waiting for a dialog never holds up the end of the program.
template <typename Answer>
Answer AskFromWorker(BackgroundCommand& command, const std::stop_token& stop,
                     std::function<Answer()> question, Answer if_stopped) {
  struct Exchange {
    std::mutex mutex;
    std::condition_variable_any answered;
    std::optional<Answer> answer;
  };
  auto exchange = std::make_shared<Exchange>();
  const auto reply = [exchange](Answer answer) {
    const std::lock_guard lock(exchange->mutex);
    exchange->answer = std::move(answer);
    exchange->answered.notify_all();
  };
  command.PostToOwner([question = std::move(question), reply, if_stopped] {
    try {
      reply(question());
    } catch (...) {
      reply(if_stopped);  // the worker must not wait for an answer that never comes
      throw;
    }
  });
  std::unique_lock lock(exchange->mutex);
  exchange->answered.wait(lock, stop, [&] { return exchange->answer.has_value(); });
  return exchange->answer.value_or(std::move(if_stopped));
}

}  // namespace quelvar::ui
