#include "app/application.h"

#include <exception>

#include "ui/failure_dialog.h"

namespace quelvar::app {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    ui::ReportFailure(std::current_exception());
  }
  return false;
}

}  // namespace quelvar::app
