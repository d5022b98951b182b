#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QUrl>
#include <cstdio>

#include "ui/bytes.h"
#include "ui/folder_drop.h"

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace quelvar::app {
namespace {

constexpr int kUsageError = 2;

// The bytes of an argument as CommandLineArguments made it: held exactly on POSIX, text (the
// system's own UTF-16) on Windows, whose paths core takes in UTF-8.
std::string BytesOf(const QString& argument) {
#ifdef Q_OS_WIN
  return ui::ToBytes(argument);
#else
  return ui::ToBytesExactly(argument);
#endif
}

// The folder that `argument` names, which may be a local URL, as file managers pass it.
std::string FolderOf(const QString& argument) {
  const QUrl url(argument);
  return ui::FolderNamedBy(url.isLocalFile() ? ui::LocalPathOf(url) : BytesOf(argument));
}

// Standard error, or on Windows a message box when the program has no console, as Qt shows
// --help; QT_COMMAND_LINE_PARSER_NO_GUI_MESSAGE_BOXES keeps both on standard error.
void ShowUsageError(const QString& text) {
#ifdef Q_OS_WIN
  if (GetConsoleWindow() == nullptr &&
      qEnvironmentVariableIsEmpty("QT_COMMAND_LINE_PARSER_NO_GUI_MESSAGE_BOXES")) {
    MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(text.utf16()), L"quelvar",
                MB_OK | MB_ICONWARNING);
    return;
  }
#endif
  std::fprintf(stderr, "quelvar: %s", qPrintable(text));
}

}  // namespace

QStringList CommandLineArguments(int argc, char** argv) {
#ifdef Q_OS_WIN
  (void)argc;
  (void)argv;
  return QCoreApplication::arguments();
#else
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << ui::FromBytesExactly(argv[i]);
  return arguments;
#endif
}

CommandLine ParseCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(
      QCoreApplication::translate("CommandLine", "Changes the extension of many files at once."));
  const QCommandLineOption help = parser.addHelpOption();
  const QCommandLineOption version = parser.addVersionOption();
  const QCommandLineOption mask(
      "mask", QCoreApplication::translate("CommandLine", "The file mask (the window's FileMask)."),
      "MASK");
  const QCommandLineOption extension(
      "ext", QCoreApplication::translate("CommandLine", "The new extension (the window's NewExt)."),
      "EXT");
  parser.addOption(mask);
  parser.addOption(extension);
  parser.addPositionalArgument(
      "DIR", QCoreApplication::translate("CommandLine", "The start directory; searched at once."),
      "[DIR]");
  if (!parser.parse(arguments) || parser.positionalArguments().size() > 1) {
    const QString reason = parser.positionalArguments().size() > 1
                               ? QCoreApplication::translate("CommandLine", "Only one DIR.")
                               : parser.errorText();
    ShowUsageError(reason + "\n\n" + parser.helpText());
    return kUsageError;
  }
  if (parser.isSet(help)) parser.showHelp(0);
  if (parser.isSet(version)) parser.showVersion();
  ui::StartOptions start;
  if (parser.isSet(mask)) start.mask = parser.value(mask);
  if (parser.isSet(extension)) start.new_extension = parser.value(extension);
  if (!parser.positionalArguments().isEmpty()) {
    start.directory = FolderOf(parser.positionalArguments().front());
  }
  return start;
}

}  // namespace quelvar::app
