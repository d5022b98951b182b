#include "cli/output.h"

#include <unistd.h>

#include <cstdio>

namespace quelvar::cli {
namespace {

void Write(std::FILE* stream, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stream);
}

}  // namespace

Output::Output(bool null_terminated)
    : terminator_(null_terminated ? '\0' : '\n'), terminal_(::isatty(STDERR_FILENO) == 1) {}

void Output::Result(std::string_view line) {
  EndProgress();
  Write(stdout, line);
  std::fputc(terminator_, stdout);
}

void Output::Problem(std::string_view line) {
  EndProgress();
  std::fflush(stdout);
  Write(stderr, line);
  std::fputc(terminator_, stderr);
}

void Output::Note(std::string_view line) {
  EndProgress();
  std::fflush(stdout);
  Write(stderr, line);
  std::fputc('\n', stderr);
}

void Output::Progress(std::string_view text) {
  if (!terminal_) return;
  std::fflush(stdout);  // what came before stays above the line
  Write(stderr, "\r\033[K");
  Write(stderr, text);
  progress_shown_ = true;
}

void Output::EndProgress() {
  if (!progress_shown_) return;
  Write(stderr, "\r\033[K");
  progress_shown_ = false;
}

bool Output::Flush() { return std::fflush(stdout) == 0 && std::ferror(stdout) == 0; }

}  // namespace quelvar::cli
