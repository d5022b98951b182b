#include "cli/options.h"

#include <getopt.h>

#include <iostream>
#include <vector>

#include "core/file_system.h"

namespace quelvar::cli {
namespace {

constexpr std::string_view kUsage =
    "Usage: quelvar-cli find [-0] [--threads N] DIR [MASK]\n"
    "       quelvar-cli rename [--ext EXT [--ext-as-given]] [--dry-run] [-0] [--threads N] DIR "
    "[MASK]\n"
    "       quelvar-cli rename [--ext EXT [--ext-as-given]] [--dry-run] [-0] --from FILE\n";

constexpr std::string_view kMore = "Try 'quelvar-cli --help' for more.\n";

constexpr std::string_view kHelp =
    "\n"
    "find    lists every file at or below DIR whose name matches MASK (default *.mp3), never\n"
    "        entering a directory whose name begins with '.'; the count goes to standard error.\n"
    "rename  gives each file so found (or each path listed in FILE, '-' for standard input) the\n"
    "        new extension EXT (default .wav), never replacing an existing file.\n"
    "\n"
    "  --ext EXT     the new extension, used as given; one without a leading dot is refused,\n"
    "                since \"wav\" would give \"songwav\"\n"
    "  --ext-as-given  take an EXT without a leading dot all the same\n"
    "  --dry-run     change nothing; print \"PATH -> NEW PATH\" for each file to rename\n"
    "  --from FILE   rename the paths listed in FILE, one per line (NUL-separated with -0)\n"
    "  -0, --null    paths and reports end in NUL instead of a newline\n"
    "  --threads N   read up to N directories at once while the walk keeps its order (1: one\n"
    "                at a time); more pays on network shares and slow disks\n"
    "  -h, --help    show this help and exit\n"
    "  --version     show the version and exit\n"
    "\n"
    "MASK: '*' matches any run of characters, '?' one character, case is ignored, '*.*' matches\n"
    "every name. Reports: \"NEW renamed OK\" on standard output; \"File: PATH not found\" and\n"
    "\"NEW rename failed with error : REASON\" on standard error, then the counts.\n"
    "Exit status: 0 all renamed (or nothing listed); 1 a file was not found or refused, a\n"
    "directory or the list could not be read (each is named on standard error) or the reports\n"
    "could not be written (the run stops there); 2 usage error. Ctrl+C, SIGTERM, SIGHUP and\n"
    "SIGQUIT finish the file under way, print the counts, then end the program by the signal\n"
    "(a shell reports 128+N: 130 for Ctrl+C).\n";

ExitCode UsageError(std::string_view message) {
  std::cerr << kMessagePrefix << message << '\n' << kUsage << kMore;
  return ExitCode::kUsage;
}

// A usage error in the new extension, or nothing.
std::optional<ExitCode> CheckExtension(const std::string& extension, bool as_given) {
  if (core::HasPathSeparator(extension)) {
    return UsageError("the new extension must not hold '/': it would move the files elsewhere");
  }
  // Even with -0: such an extension is a slip (a value read from a file with Windows line ends,
  // say), and every name it made would hold the break.
  if (extension.find_first_of("\n\r") != std::string::npos) {
    return UsageError("the new extension must not hold a line break: it would split the reports");
  }
  // The window warns of it as it is typed; a script would rename every file before anyone saw.
  if (!as_given && !extension.empty() && extension.front() != '.') {
    return UsageError("song.mp3 would become song" + extension + "; write --ext ." + extension +
                      ", or add --ext-as-given if that is meant");
  }
  return std::nullopt;
}

// A usage error in options that parsed, or nothing.
std::optional<ExitCode> Check(const Options& options, std::size_t operands) {
  if (options.command == Command::kFind) {
    if (options.from || options.dry_run || options.extension || options.extension_as_given) {
      return UsageError("find takes no --ext, --ext-as-given, --dry-run or --from");
    }
    if (operands < 1 || operands > 2) return UsageError("find takes DIR and an optional MASK");
    return std::nullopt;
  }
  if (const auto error = CheckExtension(options.NewExtension(), options.extension_as_given)) {
    return error;
  }
  if (options.from && operands != 0) return UsageError("rename --from takes no DIR or MASK");
  if (options.from && options.threads) return UsageError("rename --from takes no --threads");
  if (!options.from && (operands < 1 || operands > 2)) {
    return UsageError("rename takes DIR and an optional MASK, or --from FILE");
  }
  return std::nullopt;
}

// The command word and the operands after it: DIR and MASK.
std::optional<ExitCode> TakeOperands(const std::vector<std::string>& words, Options& options) {
  if (words.empty()) return UsageError("no command given");
  if (words[0] == "find") {
    options.command = Command::kFind;
  } else if (words[0] == "rename") {
    options.command = Command::kRename;
  } else {
    return UsageError("unknown command: '" + words[0] + "'");
  }
  if (const auto error = Check(options, words.size() - 1)) return error;
  // The walk takes an empty start for no directory at all, as the window's empty field: on a
  // command line it is a variable that was never set, and "0 files" would hide that.
  if (words.size() > 1 && words[1].empty()) return UsageError("DIR must not be empty");
  // A mask matches names, which hold no delimiter: one that does is most likely a second folder.
  if (words.size() > 2 && core::HasPathSeparator(words[2])) {
    return UsageError("MASK '" + words[2] +
                      "' holds '/', which no file name can: to search a second folder, run the "
                      "command again for it");
  }
  if (words.size() > 1) options.directory = words[1];
  if (words.size() > 2) options.mask = words[2];
  return std::nullopt;
}

constexpr unsigned kMostThreads = 256;

// The number `text` gives, from 1 to kMostThreads, or nothing.
std::optional<unsigned> ThreadCount(std::string_view text) {
  if (text.empty() || text.size() > 3) return std::nullopt;
  unsigned count = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    count = count * 10 + static_cast<unsigned>(c - '0');
  }
  if (count < 1 || count > kMostThreads) return std::nullopt;
  return count;
}

}  // namespace

std::variant<Options, ExitCode> ParseOptions(int argc, char** argv) {
  enum { kExt = 256, kDryRun, kFrom, kThreads, kVersion, kExtAsGiven };
  static const option kLongOptions[] = {{"ext", required_argument, nullptr, kExt},
                                        {"ext-as-given", no_argument, nullptr, kExtAsGiven},
                                        {"dry-run", no_argument, nullptr, kDryRun},
                                        {"from", required_argument, nullptr, kFrom},
                                        {"threads", required_argument, nullptr, kThreads},
                                        {"null", no_argument, nullptr, '0'},
                                        {"help", no_argument, nullptr, 'h'},
                                        {"version", no_argument, nullptr, kVersion},
                                        {nullptr, 0, nullptr, 0}};
  Options options;
  opterr = 0;  // the messages below name the program and add the usage
  // GNU getopt takes the options wherever they stand: "rename --ext .ogg DIR" and
  // "rename DIR --ext .ogg" alike; the operands keep their order, the command word first.
  for (int c; (c = getopt_long(argc, argv, "0h", kLongOptions, nullptr)) != -1;) {
    switch (c) {
      case '0':
        options.null_separated = true;
        break;
      case 'h':
        std::cout << kUsage << kHelp;
        return ExitCode::kSuccess;
      case kVersion:
        std::cout << "quelvar-cli " << QUELVAR_VERSION << '\n';
        return ExitCode::kSuccess;
      case kExt:
        options.extension = optarg;
        break;
      case kDryRun:
        options.dry_run = true;
        break;
      case kExtAsGiven:
        options.extension_as_given = true;
        break;
      case kFrom:
        options.from = optarg;
        break;
      case kThreads:
        options.threads = ThreadCount(optarg);
        if (!options.threads) {
          return UsageError(std::string("--threads takes a number from 1 to ") +
                            std::to_string(kMostThreads) + ": '" + optarg + "'");
        }
        break;
      default:
        return UsageError(std::string(c == ':' || (optopt >= kExt && optopt <= kThreads)
                                          ? "option needs a value: '"
                                          : "unknown option: '") +
                          argv[optind - 1] + "'");
    }
  }
  const std::vector<std::string> words(argv + optind, argv + argc);
  if (const auto done = TakeOperands(words, options)) return *done;
  return options;
}

}  // namespace quelvar::cli
