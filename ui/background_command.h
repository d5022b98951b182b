// BackgroundCommand: runs one long command at a time on a worker thread, beside the event loop.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

namespace quelvar::ui {

// The window's worker. The command runs on a std::jthread with a stop token; when it returns (or
// throws), `done` runs on the thread that owns this object, from its event loop. Destroying the
// object requests a stop and waits for the command to return.
class BackgroundCommand : public QObject {
  Q_OBJECT

 public:
  using Work = std::function<void(std::stop_token)>;
  // Gets what escaped the work, or nothing.
  using Done = std::function<void(const std::exception_ptr& failure)>;

  explicit BackgroundCommand(QObject* parent = nullptr);
  ~BackgroundCommand() override;

  // True from start() until `done` has run.
  bool running() const { return running_; }

  // Starts `work` on the worker, on a click of `button`; only while not running().
  void start(const QObject* button, Work work, Done done);

  // Asks the command to stop at its next check.
  void requestStop();

  // True within the platform's double-click interval of the click on `button` that started the
  // last command: such a click is the second half of a double click, not a command of its own.
  bool withinDoubleClickOfStart(const QObject* button) const;

 private:
  void finish(const std::exception_ptr& failure);

  std::jthread worker_;
  Done done_;
  QElapsedTimer started_;
  const QObject* started_by_ = nullptr;
  bool running_ = false;
};

// Asks a question on `context`'s thread from a worker and waits for the answer: `question` runs
// from that thread's event loop, after everything the worker queued there before. Returns
// `if_stopped` when a stop is requested through `stop` before the answer comes, so that a worker
// waiting for a dialog never holds up the end of the program.
template <typename Answer>
Answer AskFromWorker(QObject* context, const std::stop_token& stop,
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
  QMetaObject::invokeMethod(
      context,
      [question = std::move(question), reply, if_stopped] {
        try {
          reply(question());
        } catch (...) {
          reply(if_stopped);  // the worker must not wait for an answer that never comes
          throw;
        }
      },
      Qt::QueuedConnection);
  std::unique_lock lock(exchange->mutex);
  exchange->answered.wait(lock, stop, [&] { return exchange->answer.has_value(); });
  return exchange->answer.value_or(std::move(if_stopped));
}

}  // namespace quelvar::ui
