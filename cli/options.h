// The command line of quelvar-cli: what it takes, and how it says that something is off.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace quelvar::cli {

// The exit statuses. A run stopped by a signal (Ctrl+C, SIGTERM, SIGHUP, SIGQUIT) ends by that
// signal, which a shell reports as 128 + its number.
enum class ExitCode : int {
  kSuccess = 0,  // every listed file renamed, or nothing listed
  kFailure = 1,  // a file not found or refused, a directory or a list unreadable, ...
  kUsage = 2,    // the command line is off
};

// Every message of the program's own starts so.
inline constexpr std::string_view kMessagePrefix = "quelvar-cli: ";

enum class Command { kFind, kRename };

struct Options {
  Command command = Command::kFind;
  std::string directory;  // empty with --from
  std::string mask = "*.mp3";
  std::optional<std::string> extension;  // --ext as given
  bool extension_as_given = false;       // --ext-as-given: one without a leading dot is meant
  std::optional<std::string> from;       // --from FILE, "-" for standard input
  bool dry_run = false;
  bool null_separated = false;      // -0
  std::optional<unsigned> threads;  // --threads N: threads reading directories (1: one at a time)

  std::string NewExtension() const { return extension.value_or(".wav"); }
};

// Parses the command line. Returns the options to run with, or the exit code when the program is
// done: --help and --version print to standard output (kSuccess); a usage error is described on
// standard error with the usage (kUsage).
std::variant<Options, ExitCode> ParseOptions(int argc, char** argv);

}  // namespace quelvar::cli
