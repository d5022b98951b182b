// The failure dialog: what the user sees when a command fails unexpectedly.
#pragma once

#include <QString>
#include <exception>

namespace quelvar::ui {

// A failure that ends a command without a word: the failure dialog stays silent for it.
class Abort : public std::exception {
 public:
  const char* what() const noexcept override { return "Operation aborted"; }
};

// The dialog's text for a failure message: the message with a full stop added where it has none,
// then the offer to ignore the failure or end the program.
QString FailureText(const QString& message);

// Shows `failure` in a modal dialog titled with the application name, with the error icon and
// the buttons OK and Cancel. Returns when the user presses OK; Cancel, Esc and the close box end
// the program at once with exit code 0. An Abort shows nothing and returns.
void ReportFailure(const std::exception_ptr& failure);

// Runs a command handler, reporting whatever escapes it. Handlers run under this guard so that a
// failure never unwinds through the toolkit's own code, which is not built for exceptions.
template <typename Handler>
void RunHandler(Handler&& handler) noexcept {
  try {
    handler();
  } catch (...) {
    ReportFailure(std::current_exception());
  }
}

}  // namespace quelvar::ui
