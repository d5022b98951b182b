// quelvar: start-up, the application object, the main window and the event loop.
#include <cstdio>
#include <cstdlib>

#include "app/application.h"
#include "ui/Unit1.h"

namespace {

// On X11 and Wayland desktops Qt aborts with a terse message when it finds no display; say plainly
// what is missing instead. Windows always has its desktop.
bool HaveDisplay() {
#ifdef QUELVAR_NEEDS_DISPLAY
  const auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
  };
  return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
#else
  return true;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  if (!HaveDisplay()) {
    std::fputs(
        "quelvar: there is no display to show the window on (DISPLAY and WAYLAND_DISPLAY are "
        "not set).\nStart it from a desktop session, or through ssh -X.\n",
        stderr);
    return 1;
  }
  quelvar::app::Application application(argc, argv);
  // The window is always built from its Designer form; it becomes the main window when shown.
  quelvar::ui::TForm1 form;
  form.show();
  application.exec();
  return 0;
}
