// The window program's command line: quelvar [--mask MASK] [--ext EXT] [DIR].
#pragma once

#include <QStringList>
#include <variant>

#include "ui/start_options.h"

namespace quelvar::app {

// What the command line asks for: the window's start, or to end at once with an exit status
// after a usage error (said on standard error, or in a message box on Windows, where a window
// program has no console). --help and --version print their texts the same way and end the
// program in ParseCommandLine itself; they need only a QCoreApplication.
using CommandLine = std::variant<ui::StartOptions, int>;

// The program's arguments, the program first, as ParseCommandLine takes them: on POSIX each
// argument's bytes are held exactly (ui::FromBytesExactly), since a folder's name need not be
// valid UTF-8 and QCoreApplication::arguments() would replace what is not; on Windows the
// arguments are text already. `argc` and `argv` as the application object left them, without
// the options Qt took for itself.
QStringList CommandLineArguments(int argc, char** argv);

// DIR may be a local file:// URL, as file managers pass it; a file stands for its folder. The
// directory is made absolute against the working directory, so the field shows where the search
// runs, in the platform's separators, as the folder browser writes it. It reaches the window as
// bytes, exactly as given. "--" ends the options, so a folder named "-x" is a DIR.
CommandLine ParseCommandLine(const QStringList& arguments);

}  // namespace quelvar::app
