#include "ui/background_command.h"

#include <QApplication>
#include <utility>

namespace quelvar::ui {
namespace {

constexpr int kRefreshMs = 16;  // a frame at 60 Hz

}  // namespace

BackgroundCommand::BackgroundCommand(QObject* parent) : QObject(parent) {
  refresh_.setInterval(kRefreshMs);
  connect(&refresh_, &QTimer::timeout, this, &BackgroundCommand::DeliverProgress);
}

BackgroundCommand::~BackgroundCommand() {
  // Stop first, so that a command waiting in AskFromWorker returns; the queued `done` is
  // dropped with this object.
  worker_.request_stop();
  if (worker_.joinable()) worker_.join();
}

void BackgroundCommand::Start(const QObject* button, Work work, OnProgress on_progress, Done done) {
  if (worker_.joinable()) worker_.join();  // the previous command has returned already
  count_.Take();                           // nothing of the last run is left to show
  status_.Take();
  on_progress_ = std::move(on_progress);
  done_ = std::move(done);
  running_ = true;
  started_by_ = button;
  started_.start();
  refresh_.start();
  worker_ = std::jthread([this, work = std::move(work)](std::stop_token stop) {
    core::Progress progress;
    progress.stop = std::move(stop);
    progress.report = [this](std::size_t done) { count_.Set(done); };
    std::exception_ptr failure;
    try {
      work(progress);
    } catch (...) {
      failure = std::current_exception();
    }
    QMetaObject::invokeMethod(
        this, [this, failure] { Finish(failure); }, Qt::QueuedConnection);
  });
}

void BackgroundCommand::RequestStop() {
  if (running_) worker_.request_stop();
}

void BackgroundCommand::DeliverProgress() {
  std::optional<std::size_t> count = count_.Take();
  std::optional<std::string> text = status_.Take();
  if ((count || text) && on_progress_) on_progress_(count, std::move(text));
}

bool BackgroundCommand::WithinDoubleClickOfStart(const QObject* button) const {
  return button == started_by_ && started_.isValid() &&
         started_.elapsed() < QApplication::doubleClickInterval();
}

void BackgroundCommand::Finish(const std::exception_ptr& failure) {
  worker_.join();
  refresh_.stop();
  DeliverProgress();  // the last of the run, before `done` shows its end
  running_ = false;
  // `done` may start the next command, which replaces done_ and on_progress_.
  const Done done = std::exchange(done_, nullptr);
  done(failure);
}

}  // namespace quelvar::ui
