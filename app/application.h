// Application: the application object, the last line that reports failures of event handlers.
#pragma once

#include <QApplication>

namespace quelvar::app {

// Shows the failure dialog (ui/failure_dialog.h) for anything that escapes event delivery. The
// window's own handlers report their failures before they leave the handler; this catches what
// comes from anywhere else.
class Application : public QApplication {
  Q_OBJECT

 public:
  Application(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace quelvar::app
