// Application: the application object, the last line that reports failures of event handlers.
#pragma once

#include <QApplication>
#include <memory>

#include "app/translations.h"

namespace quelvar::app {

// Shows the failure dialog (ui/failure_dialog.h) for anything that escapes event delivery. The
// window's own handlers report their failures before they leave the handler; this catches what
// comes from anywhere else. It speaks the system's language (app/translations.h).
class Application : public QApplication {
  Q_OBJECT

 public:
  Application(int& argc, char** argv);
  ~Application() override;

  bool notify(QObject* receiver, QEvent* event) override;

 private:
  std::unique_ptr<Translations> translations_;
};

}  // namespace quelvar::app
