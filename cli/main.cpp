// quelvar-cli: the Find files and Rename commands for terminals, scripts and machines without a
// display. It prints the window's sentences, in list order, and says in its exit status how the
// run went.
#include <getopt.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "cli/output.h"
#include "core/find_files.h"
#include "core/messages.h"
#include "core/rename_files.h"

namespace {

using quelvar::core::FileList;
using quelvar::core::RunEnd;

constexpr int kUsageError = 2;

constexpr std::string_view kUsage =
    "Usage: quelvar-cli find [-0] DIR [MASK]\n"
    "       quelvar-cli rename [--ext EXT] [--dry-run] [-0] DIR [MASK]\n"
    "       quelvar-cli rename [--ext EXT] [--dry-run] [-0] --from FILE\n"
    "Try 'quelvar-cli --help' for more.\n";

constexpr std::string_view kHelp =
    "Usage: quelvar-cli find [-0] DIR [MASK]\n"
    "       quelvar-cli rename [--ext EXT] [--dry-run] [-0] DIR [MASK]\n"
    "       quelvar-cli rename [--ext EXT] [--dry-run] [-0] --from FILE\n"
    "\n"
    "find    lists every file at or below DIR whose name matches MASK (default *.mp3), never\n"
    "        entering a directory whose name begins with '.'; the count goes to standard error.\n"
    "rename  gives each file so found (or each path listed in FILE, '-' for standard input) the\n"
    "        new extension EXT (default .wav), never replacing an existing file.\n"
    "\n"
    "  --ext EXT     the new extension, used as given (\"wav\" gives \"songwav\")\n"
    "  --dry-run     change nothing; print \"PATH -> NEW PATH\" for each file to rename\n"
    "  --from FILE   rename the paths listed in FILE, one per line (NUL-separated with -0)\n"
    "  -0, --null    paths and reports end in NUL instead of a newline\n"
    "  -h, --help    show this help and exit\n"
    "  --version     show the version and exit\n"
    "\n"
    "MASK: '*' matches any run of characters, '?' one character, case is ignored, '*.*' matches\n"
    "every name. Reports: \"NEW renamed OK\" on standard output; \"File: PATH not found\" and\n"
    "\"NEW rename failed with error : REASON\" on standard error, then the counts.\n"
    "Exit status: 0 all renamed (or nothing listed), 1 a file was not found or refused,\n"
    "2 usage error, 130 interrupted (the file under way is finished first).\n";

int UsageError(const std::string& message) {
  std::cerr << "quelvar-cli: " << message << '\n' << kUsage;
  return kUsageError;
}

// Ctrl+C (or SIGTERM) asks the command to stop after the file under way. The signals are taken by
// a thread of their own (sigwait), so the stop request is an ordinary call, not one made from a
// signal handler. Later signals are ignored: the run is ending anyway.
class InterruptStop {
 public:
  InterruptStop() {
    sigemptyset(&signals_);
    sigaddset(&signals_, SIGINT);
    sigaddset(&signals_, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals_, nullptr);  // before any other thread starts
    std::thread([this] {
      int signal = 0;
      if (sigwait(&signals_, &signal) != 0) return;
      signal_.store(signal);
      source_.request_stop();
      for (;;) sigwait(&signals_, &signal);
    }).detach();
  }
  std::stop_token token() const { return source_.get_token(); }
  // The exit status for an interrupted run (128 + the signal), or 0 when none came.
  int ExitStatus() const {
    const int signal = signal_.load();
    return signal == 0 ? 0 : 128 + signal;
  }

 private:
  sigset_t signals_{};
  std::stop_source source_;
  std::atomic<int> signal_{0};
};

struct Options {
  std::string command;
  std::string new_extension = ".wav";
  std::optional<std::string> from;
  bool dry_run = false;
  bool null_terminated = false;
  std::vector<std::string> operands;
};

// A usage error in options that parsed, or nothing.
std::optional<int> Check(const Options& options) {
  const std::size_t operands = options.operands.size();
  if (options.command == "find") {
    if (options.from || options.dry_run || options.new_extension != ".wav") {
      return UsageError("find takes no --ext, --dry-run or --from");
    }
    if (operands < 1 || operands > 2) return UsageError("find takes DIR and an optional MASK");
    return std::nullopt;
  }
  if (options.command == "rename") {
    if (options.from && operands != 0) return UsageError("rename --from takes no DIR or MASK");
    if (!options.from && (operands < 1 || operands > 2)) {
      return UsageError("rename takes DIR and an optional MASK, or --from FILE");
    }
    return std::nullopt;
  }
  return UsageError("unknown command: '" + options.command + "'");
}

// Parses the command line into `options`; returns an exit status when the program is done
// (help, version, usage error), nothing when it should run.
std::optional<int> Parse(int argc, char** argv, Options& options) {
  enum { kExt = 256, kDryRun, kFrom, kVersion };
  static const option kLongOptions[] = {{"ext", required_argument, nullptr, kExt},
                                        {"dry-run", no_argument, nullptr, kDryRun},
                                        {"from", required_argument, nullptr, kFrom},
                                        {"null", no_argument, nullptr, '0'},
                                        {"help", no_argument, nullptr, 'h'},
                                        {"version", no_argument, nullptr, kVersion},
                                        {nullptr, 0, nullptr, 0}};
  opterr = 0;  // the messages below name the program and add the usage
  // GNU getopt takes the options wherever they stand: "rename --ext .ogg DIR" and
  // "rename DIR --ext .ogg" alike; the operands keep their order, the command word first.
  for (int c; (c = getopt_long(argc, argv, "0h", kLongOptions, nullptr)) != -1;) {
    switch (c) {
      case '0':
        options.null_terminated = true;
        break;
      case 'h':
        std::cout << kHelp;
        return 0;
      case kVersion:
        std::cout << "quelvar-cli " << QUELVAR_VERSION << '\n';
        return 0;
      case kExt:
        options.new_extension = optarg;
        break;
      case kDryRun:
        options.dry_run = true;
        break;
      case kFrom:
        options.from = optarg;
        break;
      default:
        return UsageError(std::string(c == ':' || (optopt >= kExt && optopt <= kFrom)
                                          ? "option needs a value: '"
                                          : "unknown option: '") +
                          argv[optind - 1] + "'");
    }
  }
  for (int i = optind; i < argc; ++i) options.operands.emplace_back(argv[i]);
  if (options.operands.empty()) return UsageError("no command given");
  options.command = options.operands.front();
  options.operands.erase(options.operands.begin());
  return Check(options);
}

// The paths listed in `file` ("-": standard input), split at `terminator`; empty entries are
// skipped. False, with the reason in `error`, when the file cannot be read.
bool ReadList(const std::string& file, char terminator, FileList& list, std::string& error) {
  std::ifstream named;
  if (file != "-") {
    named.open(file, std::ios::binary);
    if (!named) {
      error = std::strerror(errno);
      return false;
    }
  }
  std::istream& in = file == "-" ? std::cin : named;
  for (std::string path; std::getline(in, path, terminator);) {
    if (!path.empty()) list.AppendPath(path);
  }
  if (in.bad()) {
    error = std::strerror(errno);
    return false;
  }
  return true;
}

// A Progress that stops on Ctrl+C and, on a terminal, shows `text` of the count as it grows.
quelvar::core::Progress ProgressTo(quelvar::cli::Output& out, const InterruptStop& interrupt,
                                   std::function<std::string(std::size_t done)> text) {
  quelvar::core::Progress progress;
  progress.stop = interrupt.token();
  if (out.ShowsProgress()) {
    progress.report = [&out, text = std::move(text)](std::size_t done) {
      out.Progress(text(done));
    };
  }
  return progress;
}

// "120 of 4,000 renamed" for a list of `total` files.
std::function<std::string(std::size_t)> OfTotal(std::size_t total, const char* done_word) {
  return [total, done_word](std::size_t done) {
    return quelvar::core::GroupedCount(done) + " of " + quelvar::core::GroupedCount(total) + " " +
           done_word;
  };
}

// The walk for DIR [MASK].
quelvar::core::FindResult Search(const Options& options, const InterruptStop& interrupt,
                                 quelvar::cli::Output& out) {
  const std::string mask = options.operands.size() > 1 ? options.operands[1] : "*.mp3";
  return quelvar::core::FindFiles(options.operands[0], mask,
                                  ProgressTo(out, interrupt, [](std::size_t found) {
                                    return quelvar::core::GroupedCount(found) + " files";
                                  }));
}

void PrintStatus(const quelvar::core::FindResult& result, quelvar::cli::Output& out) {
  const std::size_t count = result.paths.size();
  out.Note(result.end == RunEnd::kStopped ? quelvar::core::StoppedSearchStatusText(count)
                                          : quelvar::core::FilesStatusText(count));
}

// 1 with the reason on standard error when the start directory could not be read, else 0.
int StartDirectoryStatus(const Options& options, const quelvar::core::FindResult& result,
                         quelvar::cli::Output& out) {
  if (!result.start_error) return 0;
  out.Note("quelvar-cli: " + options.operands[0] + ": " + result.start_error.message());
  return 1;
}

int Find(const Options& options, const InterruptStop& interrupt, quelvar::cli::Output& out) {
  const auto result = Search(options, interrupt, out);
  for (std::size_t i = 0; i < result.paths.size(); ++i) out.Result(result.paths[i]);
  PrintStatus(result, out);
  const int failed = StartDirectoryStatus(options, result, out);
  if (!out.Flush()) return 1;
  if (const int interrupted = interrupt.ExitStatus()) return interrupted;
  return failed;
}

struct Counts {
  std::size_t renamed = 0;
  std::size_t not_found = 0;
  std::size_t refused = 0;
};

quelvar::core::AfterReport Report(const quelvar::core::RenameReport& report, bool dry_run,
                                  Counts& counts, quelvar::cli::Output& out) {
  using quelvar::core::RenameOutcome;
  switch (report.outcome) {
    case RenameOutcome::kRenamed:
      ++counts.renamed;
      out.Result(dry_run ? report.old_path + " -> " + report.new_path
                         : quelvar::core::RenameReportText(report));
      break;
    case RenameOutcome::kNotFound:
      ++counts.not_found;
      out.Problem(quelvar::core::RenameReportText(report));
      break;
    case RenameOutcome::kRefused:
      ++counts.refused;
      out.Problem(quelvar::core::RenameReportText(report));
      break;
  }
  return quelvar::core::AfterReport::kGoOn;
}

int Rename(const Options& options, const InterruptStop& interrupt, quelvar::cli::Output& out) {
  FileList list;
  if (options.from) {
    std::string error;
    if (!ReadList(*options.from, options.null_terminated ? '\0' : '\n', list, error)) {
      out.Note("quelvar-cli: " + *options.from + ": " + error);
      return kUsageError;
    }
  } else {
    auto result = Search(options, interrupt, out);
    PrintStatus(result, out);
    if (const int interrupted = interrupt.ExitStatus()) return interrupted;
    if (const int failed = StartDirectoryStatus(options, result, out)) return failed;
    list = std::move(result.paths);
  }
  Counts counts;
  const auto new_extension = [&options] { return options.new_extension; };
  const auto report = [&](const quelvar::core::RenameReport& outcome) {
    return Report(outcome, options.dry_run, counts, out);
  };
  if (options.dry_run) {
    quelvar::core::PreviewRenames(list, new_extension, report,
                                  ProgressTo(out, interrupt, OfTotal(list.size(), "checked")));
  } else {
    quelvar::core::RenameListedFiles(list, new_extension, report,
                                     ProgressTo(out, interrupt, OfTotal(list.size(), "renamed")));
  }
  out.Note(std::to_string(counts.renamed) + (options.dry_run ? " to rename, " : " renamed, ") +
           std::to_string(counts.not_found) + " not found, " + std::to_string(counts.refused) +
           " refused");
  if (!out.Flush()) return 1;
  if (const int interrupted = interrupt.ExitStatus()) return interrupted;
  return counts.not_found + counts.refused > 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);  // standard input is read through std::cin only
  static char out_buffer[1 << 16];
  std::setvbuf(stdout, out_buffer, _IOFBF, sizeof out_buffer);
  Options options;
  if (const auto done = Parse(argc, argv, options)) return *done;
  const InterruptStop interrupt;
  quelvar::cli::Output out(options.null_terminated);
  return options.command == "find" ? Find(options, interrupt, out)
                                   : Rename(options, interrupt, out);
}
