#include "ui/background_command.h"

#include <QApplication>
#include <utility>

namespace quelvar::ui {

BackgroundCommand::BackgroundCommand(QObject* parent) : QObject(parent) {}

BackgroundCommand::~BackgroundCommand() {
  // Stop first, so that a command waiting in AskFromWorker returns; the queued `done` is
  // dropped with this object.
  worker_.request_stop();
  if (worker_.joinable()) worker_.join();
}

void BackgroundCommand::start(const QObject* button, Work work, Done done) {
  if (worker_.joinable()) worker_.join();  // the previous command has returned already
  done_ = std::move(done);
  running_ = true;
  started_by_ = button;
  started_.start();
  worker_ = std::jthread([this, work = std::move(work)](std::stop_token stop) {
    std::exception_ptr failure;
    try {
      work(std::move(stop));
    } catch (...) {
      failure = std::current_exception();
    }
    QMetaObject::invokeMethod(
        this, [this, failure] { finish(failure); }, Qt::QueuedConnection);
  });
}

void BackgroundCommand::requestStop() {
  if (running_) worker_.request_stop();
}

bool BackgroundCommand::withinDoubleClickOfStart(const QObject* button) const {
  return button == started_by_ && started_.isValid() &&
         started_.elapsed() < QApplication::doubleClickInterval();
}

void BackgroundCommand::finish(const std::exception_ptr& failure) {
  worker_.join();
  running_ = false;
  // `done` may start the next command, which replaces done_.
  const Done done = std::exchange(done_, nullptr);
  done(failure);
}

}  // namespace quelvar::ui
