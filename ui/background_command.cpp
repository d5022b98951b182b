#include "ui/background_command.h"

#include <QApplication>
#include <mutex>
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
    try {
      work(progress);
    } catch (...) {
      failure_ = std::current_exception();  // read by Finish after it has joined this thread
    }
    PostToOwner([this] { Finish(); });
  });
}

void BackgroundCommand::PostToOwner(std::function<void()> call) {
  {
    const std::lock_guard lock(posted_mutex_);
    posted_.push_back(std::move(call));
  }
  QMetaObject::invokeMethod(this, "RunNextPosted", Qt::QueuedConnection);
}

// One queued event per posted call, so a call that throws leaves the later ones to their own
// events.
void BackgroundCommand::RunNextPosted() {
  std::function<void()> call;
  {
    const std::lock_guard lock(posted_mutex_);
    if (posted_.empty()) return;
    call = std::move(posted_.front());
    posted_.pop_front();
  }
  call();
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

void BackgroundCommand::Finish() {
  worker_.join();
  const std::exception_ptr failure = std::exchange(failure_, nullptr);
  refresh_.stop();
  DeliverProgress();  // the last of the run, before `done` shows its end
  running_ = false;
  // `done` may start the next command, which replaces done_ and on_progress_.
  const Done done = std::exchange(done_, nullptr);
  done(failure);
}

}  // namespace quelvar::ui
