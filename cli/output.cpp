#include "cli/output.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace quelvar::cli {

Output::Output(bool null_terminated)
    : terminator_(null_terminated ? '\0' : '\n'), terminal_(::isatty(STDERR_FILENO) == 1) {}

void Output::Write(std::FILE* stream, std::string_view text, char end) {
  errno = 0;
  const bool written = std::fwrite(text.data(), 1, text.size(), stream) == text.size() &&
                       std::fputc(end, stream) != EOF;
  if (!written) Failed(stream);
}

void Output::WriteResults() {
  if (results_.empty()) return;
  errno = 0;
  if (std::fwrite(results_.data(), 1, results_.size(), stdout) != results_.size()) Failed(stdout);
  results_.clear();
}

void Output::FlushStandardOutput() {
  WriteResults();
  errno = 0;
  if (std::fflush(stdout) != 0) Failed(stdout);
}

void Output::Failed(std::FILE* stream) {
  if (write_error_ != 0) return;
  write_error_ = errno != 0 ? errno : EIO;
  failed_stream_ = stream == stdout ? "standard output" : "standard error";
}

void Output::Result(std::string_view line) {
  EndProgress();
  // The lines gather here and go to the stream 64 KiB at a time: written one by one, each would
  // take the stream's lock twice, as it does once the walk has started threads.
  results_.append(line) += terminator_;
  if (results_.size() >= kResultsBytes) WriteResults();
}

void Output::Problem(std::string_view line) {
  EndProgress();
  FlushStandardOutput();
  Write(stderr, line, terminator_);
}

void Output::Note(std::string_view line) {
  EndProgress();
  FlushStandardOutput();
  Write(stderr, line, '\n');
}

void Output::Progress(std::string_view text) {
  if (!terminal_) return;
  FlushStandardOutput();  // what came before stays above the line
  std::fputs("\r\033[K", stderr);
  std::fwrite(text.data(), 1, text.size(), stderr);
  progress_shown_ = true;
}

void Output::EndProgress() {
  if (!progress_shown_) return;
  std::fputs("\r\033[K", stderr);
  progress_shown_ = false;
}

bool Output::Flush() {
  FlushStandardOutput();
  return write_error_ == 0;
}

}  // namespace quelvar::cli
