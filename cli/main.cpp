// quelvar-cli: the Find files and Rename commands for terminals, scripts and machines without a
// display. It prints the window's sentences, in list order, and says in its exit status how the
// run went.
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
#include <system_error>
#include <variant>
#include <vector>

#include "cli/options.h"
#include "cli/output.h"
#include "core/find_files.h"
#include "core/messages.h"
#include "core/rename_files.h"

namespace {

using quelvar::cli::Command;
using quelvar::cli::ExitCode;
using quelvar::cli::kMessagePrefix;
using quelvar::cli::Options;
using quelvar::core::FileList;
using quelvar::core::RunEnd;

int Status(ExitCode code) { return static_cast<int>(code); }

std::string Message(std::string_view text) { return std::string(kMessagePrefix).append(text); }

// Ctrl+C, SIGTERM, SIGHUP (a closed terminal or ssh session) and SIGQUIT ask the command to stop
// after the file under way, so that no file is left half renamed and the reports made so far are
// written; the program then ends by that signal (EndBySignal). The signals are taken by a thread of
// their own (sigwait), so the stop request is an ordinary call, not one made from a signal handler.
// Later signals are ignored: the run is ending anyway. A write to a closed pipe fails with EPIPE
// instead of killing the program, which then stops as for any failed write (Output::write_error).
class InterruptStop {
 public:
  InterruptStop() {
    std::signal(SIGPIPE, SIG_IGN);
    sigemptyset(&signals_);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&signals_, signal);
    pthread_sigmask(SIG_BLOCK, &signals_, nullptr);  // before any other thread starts
    // A small stack: the thread only waits, and a tight address-space limit (ulimit -v) should
    // not fail the program before it has begun.
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, std::size_t{256} * 1024);
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    pthread_t thread;
    const int error = pthread_create(&thread, &attributes, &InterruptStop::Wait, this);
    pthread_attr_destroy(&attributes);
    if (error != 0) throw std::system_error(error, std::system_category(), "signal thread");
  }
  std::stop_token token() const { return source_.get_token(); }
  // The signal that asked the run to stop, or 0 when none came.
  int Signal() const { return signal_.load(); }

 private:
  static void* Wait(void* self) {
    auto& stop = *static_cast<InterruptStop*>(self);
    int signal = 0;
    if (sigwait(&stop.signals_, &signal) != 0) return nullptr;
    stop.signal_.store(signal);
    stop.source_.request_stop();
    for (;;) sigwait(&stop.signals_, &signal);
  }

  sigset_t signals_{};
  std::stop_source source_;
  std::atomic<int> signal_{0};
};

// What --from gave: the paths, and the lines that could not be taken as paths.
struct ListedPaths {
  FileList list;
  std::vector<std::size_t> lines_with_nul;  // line numbers, from 1
};

// The paths listed in `file` ("-": standard input), split at `terminator`; empty entries are
// skipped, and so is a newline-ended line that holds a NUL byte, which no path can hold (it would
// be cut short there), with its number kept. False, with the reason in `error`, when the file
// cannot be read.
bool ReadList(const std::string& file, char terminator, ListedPaths& listed, std::string& error) {
  std::ifstream named;
  if (file != "-") {
    named.open(file, std::ios::binary);
    if (!named) {
      error = std::strerror(errno);
      return false;
    }
  }
  std::istream& in = file == "-" ? std::cin : named;
  std::size_t line = 0;
  for (std::string path; std::getline(in, path, terminator);) {
    ++line;
    if (path.find('\0') != std::string::npos) {
      listed.lines_with_nul.push_back(line);
    } else if (!path.empty()) {
      listed.list.AppendPath(path);
    }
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

// "120 of 4000 renamed" for a list of `total` files.
std::function<std::string(std::size_t)> OfTotal(std::size_t total, const char* done_word) {
  return [total, done_word](std::size_t done) {
    return std::to_string(done) + " of " + std::to_string(total) + " " + done_word;
  };
}

// The walk for DIR [MASK].
quelvar::core::FindResult Search(const Options& options, const InterruptStop& interrupt,
                                 quelvar::cli::Output& out) {
  return quelvar::core::FindFiles(
      options.directory, options.mask,
      ProgressTo(out, interrupt,
                 [](std::size_t found) { return quelvar::core::FilesStatusText(found); }),
      options.threads.value_or(quelvar::core::kAutomaticThreads));
}

void PrintStatus(const quelvar::core::FindResult& result, quelvar::cli::Output& out) {
  const std::size_t count = result.paths.size();
  out.Note(result.end == RunEnd::kStopped ? quelvar::core::StoppedSearchStatusText(count)
                                          : quelvar::core::FilesStatusText(count));
}

// 1 with each reason on standard error when the start directory, or a directory below it, could
// not be read, else 0. Nothing of the tree is skipped in silence.
int UnreadableStatus(const Options& options, const quelvar::core::FindResult& result,
                     quelvar::cli::Output& out) {
  if (result.start_error) {
    out.Note(Message(options.directory + ": " + result.start_error.message()));
  }
  for (const quelvar::core::UnreadableDirectory& dir : result.unreadable) {
    out.Note(Message(dir.path + ": " + dir.error.message()));
  }
  return Status(result.start_error || !result.unreadable.empty() ? ExitCode::kFailure
                                                                 : ExitCode::kSuccess);
}

// After a failed write: one line on standard error that names the stream and says how far the
// run got (none for a closed pipe, which is how a reader such as head says it has seen enough).
void NoteWriteFailure(const quelvar::cli::Output& out, const std::string& how_far) {
  if (out.write_error() == EPIPE) return;
  const std::string line = Message(std::string(out.failed_stream()) + ": " +
                                   std::strerror(out.write_error()) + "; " + how_far + "\n");
  std::fputs(line.c_str(), stderr);
}

std::string StoppedAfter(std::size_t handled) {
  return "stopped after " + std::to_string(handled) + " files";
}

int Find(const Options& options, const InterruptStop& interrupt, quelvar::cli::Output& out) {
  const auto result = Search(options, interrupt, out);
  std::size_t written = 0;
  for (; written < result.paths.size() && out.write_error() == 0; ++written) {
    out.Result(result.paths[written]);
  }
  if (!out.Flush()) {
    NoteWriteFailure(out, StoppedAfter(written));
    return Status(ExitCode::kFailure);
  }
  PrintStatus(result, out);
  return UnreadableStatus(options, result, out);
}

// "stopped by SIGINT after 12 of 40 files: " when a signal stopped the run before its end.
std::string StoppedBy(int signal, std::size_t handled, std::size_t total) {
  if (signal == 0 || handled == total) return {};
  const char* name = sigabbrev_np(signal);
  return "stopped by SIG" + std::string(name != nullptr ? name : "?") + " after " +
         std::to_string(handled) + " of " + std::to_string(total) + " files: ";
}

struct Counts {
  std::size_t renamed = 0;
  std::size_t not_found = 0;
  std::size_t refused = 0;

  std::size_t Handled() const { return renamed + not_found + refused; }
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
  // Each report goes out before the next file is touched, and one that could not be written ends
  // the run there: the next ones would be lost too, and the counts still say what was done.
  return out.Flush() ? quelvar::core::AfterReport::kGoOn : quelvar::core::AfterReport::kStop;
}

// The list to rename: read from --from, or found by the walk. An exit status when the run ends
// before renaming; `failed` becomes 1 when part of the input could not be used.
std::optional<int> ListToRename(const Options& options, const InterruptStop& interrupt,
                                quelvar::cli::Output& out, FileList& list, int& failed) {
  if (options.from) {
    ListedPaths listed;
    std::string error;
    if (!ReadList(*options.from, options.null_separated ? '\0' : '\n', listed, error)) {
      out.Note(Message(*options.from + ": " + error));
      return Status(ExitCode::kFailure);
    }
    for (const std::size_t line : listed.lines_with_nul) {
      out.Note(Message(*options.from + ": line " + std::to_string(line) +
                       " holds a NUL byte, which no path can; nothing renamed for it"));
    }
    failed = Status(listed.lines_with_nul.empty() ? ExitCode::kSuccess : ExitCode::kFailure);
    list = std::move(listed.list);
    return std::nullopt;
  }
  auto result = Search(options, interrupt, out);
  PrintStatus(result, out);
  if (interrupt.Signal() != 0) return Status(ExitCode::kFailure);  // nothing renamed: it ends so
  if (result.start_error) return UnreadableStatus(options, result, out);
  failed = UnreadableStatus(options, result, out);
  list = std::move(result.paths);
  return std::nullopt;
}

// Renames the files of `list` (with --dry-run, checks them), reporting and counting each; none
// when a line could not be written already, as when a report could not.
void RenameAndReport(const Options& options, const FileList& list, const InterruptStop& interrupt,
                     quelvar::cli::Output& out, Counts& counts) {
  if (!out.Flush()) return;
  const auto report = [&](const quelvar::core::RenameReport& outcome) {
    return Report(outcome, options.dry_run, counts, out);
  };
  if (options.dry_run) {
    quelvar::core::PreviewRenames(list, options.NewExtension(), report,
                                  ProgressTo(out, interrupt, OfTotal(list.size(), "checked")));
  } else {
    quelvar::core::RenameListedFiles(list, options.NewExtension(), report,
                                     ProgressTo(out, interrupt, OfTotal(list.size(), "renamed")));
  }
}

int Rename(const Options& options, const InterruptStop& interrupt, quelvar::cli::Output& out) {
  FileList list;
  int failed = 0;
  if (const auto done = ListToRename(options, interrupt, out, list, failed)) return *done;
  Counts counts;
  RenameAndReport(options, list, interrupt, out, counts);
  const bool written = out.Flush();
  if (!written) {
    // The last report may be the one that failed: then the run got to its end all the same.
    const std::size_t handled = counts.Handled();
    NoteWriteFailure(out, handled == list.size()
                              ? "all " + std::to_string(handled) + " files were handled"
                              : StoppedAfter(handled));
  }
  // The counts go to standard error also when standard output failed: they say what was done.
  out.Note(StoppedBy(interrupt.Signal(), counts.Handled(), list.size()) +
           std::to_string(counts.renamed) + (options.dry_run ? " to rename, " : " renamed, ") +
           std::to_string(counts.not_found) + " not found, " + std::to_string(counts.refused) +
           " refused");
  if (!written || !out.Flush()) return Status(ExitCode::kFailure);
  return counts.not_found + counts.refused > 0 ? Status(ExitCode::kFailure) : failed;
}

// Ends the program by `signal`, as it would have ended had it not stopped to finish the file under
// way: a shell then sees the signal (a loop around the program stops at Ctrl+C) rather than an
// ordinary exit. What was written goes out first.
void EndBySignal(int signal) {
  std::fflush(stdout);
  std::fflush(stderr);
  std::signal(signal, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  std::raise(signal);
}

int Run(int argc, char** argv) {
  auto parsed = quelvar::cli::ParseOptions(argc, argv);
  if (const auto* done = std::get_if<ExitCode>(&parsed)) return Status(*done);
  const Options& options = std::get<Options>(parsed);
  const InterruptStop interrupt;
  quelvar::cli::Output out(options.null_separated);
  const int status = options.command == Command::kFind ? Find(options, interrupt, out)
                                                       : Rename(options, interrupt, out);
  if (const int signal = interrupt.Signal()) EndBySignal(signal);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);  // standard input is read through std::cin only
  // The paths find prints go out in blocks; rename writes out each report as it comes (Report).
  static char out_buffer[1 << 16];
  std::setvbuf(stdout, out_buffer, _IOFBF, sizeof out_buffer);
  // Files renamed before a failure stay renamed, and their reports have been written as they
  // came; what is left is one clear line, never a trace.
  try {
    return Run(argc, argv);
  } catch (const std::bad_alloc&) {
    std::fputs("quelvar-cli: out of memory\n", stderr);  // nothing left to build a message with
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "quelvar-cli: %s\n", failure.what());
  }
  return Status(ExitCode::kFailure);
}
