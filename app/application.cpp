#include "app/application.h"

#include <QIcon>
#include <exception>

#include "ui/failure_dialog.h"

// The icons are compiled into this static library, whose resources register only when asked.
static void InitIconResources() { Q_INIT_RESOURCE(icons); }

namespace quelvar::app {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
  // PNG needs no image plugin, so the icon shows with a static Qt too. Wayland compositors take
  // the icon of the desktop entry that the desktop file name names.
  InitIconResources();
  QIcon icon;
  for (const int size : {16, 32, 48, 64, 256}) {
    icon.addFile(QString(":/icons/quelvar-%1.png").arg(size), QSize(size, size));
  }
  setWindowIcon(icon);
  setApplicationVersion(QUELVAR_VERSION);
  setDesktopFileName("quelvar");
  translations_ = std::make_unique<Translations>(SystemLanguage());
}

Application::~Application() = default;

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    ui::ReportFailure(std::current_exception());
  }
  return false;
}

}  // namespace quelvar::app
