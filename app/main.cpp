// quelvar: start-up, the application object, the main window and the event loop.
#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <variant>
#include <vector>

#include "app/application.h"
#include "app/command_line.h"
#include "app/translations.h"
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

// While the application object starts, Qt's notes about platform plugins are held back: when no
// plugin can start, Qt's own abort prints several lines that blame the installation; one line
// that names the platform and the packages says more. When a plugin does start, the notes are
// passed on as Qt would have printed them.
class PlatformStart {
 public:
  PlatformStart() { previous_ = qInstallMessageHandler(&PlatformStart::Handle); }
  ~PlatformStart() {
    qInstallMessageHandler(previous_);
    for (const Held& held : held_) {
      const QMessageLogContext context(held.file, held.line, held.function, held.category);
      if (previous_ != nullptr) {
        previous_(held.type, context, held.text);
      } else {
        std::fprintf(stderr, "%s\n", qPrintable(held.text));
      }
    }
  }
  PlatformStart(const PlatformStart&) = delete;
  PlatformStart& operator=(const PlatformStart&) = delete;

 private:
  // QMessageLogContext cannot be copied; its strings are Qt's literals and outlive the start.
  struct Held {
    QtMsgType type;
    const char* file;
    int line;
    const char* function;
    const char* category;
    QString text;
  };

  static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
      const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
      std::fprintf(stderr,
                   "quelvar: no window platform could start%s%s%s; X11 needs the package "
                   "qt6-qpa-plugins and Wayland qt6-wayland.\n",
                   platform.isEmpty() ? "" : " (QT_QPA_PLATFORM=", platform.constData(),
                   platform.isEmpty() ? "" : ")");
      std::_Exit(1);
    }
    held_.push_back({type, context.file, context.line, context.function, context.category, text});
  }

  static inline QtMessageHandler previous_ = nullptr;
  static inline std::vector<Held> held_;
};

// --help and --version need no display, so they are answered before the window's application
// object, which needs one, is made.
bool AsksForHelpOrVersion(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const QByteArray argument(argv[i]);
    if (argument == "--") return false;
    if (argument == "-h" || argument == "--help" || argument == "-?" || argument == "--help-all" ||
        argument == "-v" || argument == "--version") {
      return true;
    }
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (AsksForHelpOrVersion(argc, argv)) {
    QCoreApplication core(argc, argv);
    QCoreApplication::setApplicationVersion(QUELVAR_VERSION);
    const quelvar::app::Translations translations(quelvar::app::SystemLanguage());
    const quelvar::app::CommandLine line =
        quelvar::app::ParseCommandLine(quelvar::app::CommandLineArguments(argc, argv));
    if (const int* status = std::get_if<int>(&line)) return *status;
  }
  if (!HaveDisplay()) {
    std::fputs(
        "quelvar: there is no display to show the window on (DISPLAY and WAYLAND_DISPLAY are "
        "not set).\nStart it from a desktop session, or through ssh -X.\n",
        stderr);
    return 1;
  }
  std::optional<PlatformStart> platform_start(std::in_place);
  quelvar::app::Application application(argc, argv);
  platform_start.reset();
  const quelvar::app::CommandLine line =
      quelvar::app::ParseCommandLine(quelvar::app::CommandLineArguments(argc, argv));
  if (const int* status = std::get_if<int>(&line)) return *status;
  // The window is always built from its Designer form; it becomes the main window when shown.
  quelvar::ui::TForm1 form;
  form.show();
  form.StartWith(std::get<quelvar::ui::StartOptions>(line));
  application.exec();
  return 0;
}
