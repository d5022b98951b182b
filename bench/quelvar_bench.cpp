// quelvar-bench: runs the program's commands through core from the command line, for benchmarks
// and for tests that run the walk under strace or without root's capabilities.
#include <atomic>
#include <cstdio>
#include <iostream>
#include <stop_token>
#include <string>
#include <string_view>

#include "core/find_files.h"
#include "core/messages.h"
#include "core/rename_files.h"

namespace {

constexpr std::string_view kUsage =
    "usage: quelvar-bench [--progress] find DIR MASK\n"
    "       quelvar-bench [--progress] rename EXT < PATHS\n"
    "  find:   prints every path the Find files command lists, then its status text\n"
    "  rename: renames the paths read from standard input (one per line) to the new extension\n"
    "          EXT and prints each report: \"status: \", \"error: \" or \"message: \" and its "
    "text\n"
    "  --progress: runs the command with a stop token and a progress callback, as the window\n"
    "              does, to measure what they cost\n";

int Usage() {
  std::fwrite(kUsage.data(), 1, kUsage.size(), stderr);
  return 2;
}

// Writes by length, because a string_view need not end in a NUL.
void WriteLine(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
}

// A Progress like the window's: a stop source that could stop the command, and a report that
// hands the count to another thread. Without --progress the command gets neither.
class BenchProgress {
 public:
  // When not wanted, progress_ keeps its default state, so both runs go through the same calls.
  // The callback holds `this`, so the object must outlive the command that uses it.
  explicit BenchProgress(bool wanted) {
    if (!wanted) return;
    progress_.stop = source_.get_token();
    // Relaxed order is enough because the count publishes no other data.
    progress_.report = [this](std::size_t done) { seen_.store(done, std::memory_order_relaxed); };
  }
  const quelvar::core::Progress& get() const { return progress_; }

 private:
  std::stop_source source_;
  std::atomic<std::size_t> seen_{0};
  quelvar::core::Progress progress_;
};

int Find(const std::string& directory, const std::string& mask, const BenchProgress& progress) {
  const auto result = quelvar::core::FindFiles(directory, mask, progress.get());
  for (std::size_t i = 0; i < result.paths.size(); ++i) WriteLine(result.paths[i]);
  WriteLine(quelvar::core::FilesStatusText(result.paths.size()));
  // Output is fully buffered, so a write error such as a full disk may surface only at this flush;
  // it becomes exit status 1.
  return std::fflush(stdout) == 0 ? 0 : 1;
}

const char* ReportKind(quelvar::core::RenameOutcome outcome) {
  switch (outcome) {
    case quelvar::core::RenameOutcome::kRenamed:
      return "status: ";
    case quelvar::core::RenameOutcome::kNotFound:
      return "error: ";
    case quelvar::core::RenameOutcome::kRefused:
      // Leaves the switch for the final return, which also covers a value outside the enumerators.
      break;
  }
  return "message: ";
}

int Rename(const std::string& new_extension, const BenchProgress& progress) {
  quelvar::core::FileList paths;
  // The whole list is read before the first rename. A last line without a newline still counts.
  for (std::string line; std::getline(std::cin, line);) paths.Append(line, "");
  quelvar::core::RenameListedFiles(
      paths, [&] { return new_extension; },
      [](const quelvar::core::RenameReport& report) {
        std::fputs(ReportKind(report.outcome), stdout);
        WriteLine(quelvar::core::RenameReportText(report));
        // A failed file does not stop the rest. Failures show only in the printed reports, since
        // the exit status reflects the flush alone.
        return quelvar::core::AfterReport::kGoOn;
      },
      progress.get());
  return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);  // standard input is read through std::cin only
  // Static, because the C library still uses the buffer when it closes stdout after main returns.
  // setvbuf must come before the first output.
  static char out_buffer[1 << 16];
  std::setvbuf(stdout, out_buffer, _IOFBF, sizeof out_buffer);
  int first = 1;
  const bool with_progress = argc > 1 && std::string_view(argv[1]) == "--progress";
  if (with_progress) ++first;
  // Counts the command and its operands: "--progress find DIR MASK" gives argc 5, first 2 and left
  // 3, the same 3 as without the option.
  const int left = argc - first;
  // With nothing left the command is empty, matches neither name and ends in the usage text.
  const std::string_view command = left > 0 ? argv[first] : "";
  const BenchProgress progress(with_progress);
  if (command == "find" && left == 3) return Find(argv[first + 1], argv[first + 2], progress);
  if (command == "rename" && left == 2) return Rename(argv[first + 1], progress);
  return Usage();
}
