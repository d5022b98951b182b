// Output: where quelvar-cli's lines go, in the order they are made.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace quelvar::cli {

// Paths and successes go to standard output, failures and notes to standard error. Standard
// output is flushed before anything goes to standard error, so the two keep their order when
// they end up in one file (2>&1). When standard error is a terminal, a progress line is redrawn
// there and erased before any other line is written.
class Output {
 public:
  // With `null_terminated`, results and problems end in NUL instead of a newline.
  explicit Output(bool null_terminated);

  void Result(std::string_view line);   // standard output
  void Problem(std::string_view line);  // standard error, one per failed file
  void Note(std::string_view line);     // standard error, ending in a newline
  // Shows `text` as the progress line; nothing when standard error is no terminal.
  void Progress(std::string_view text);
  bool ShowsProgress() const { return terminal_; }
  // Erases the progress line.
  void EndProgress();
  // Writes out standard output; false when a line could not be written, now or before.
  bool Flush();

  // The first failed write of a line to either stream (EPIPE for a closed pipe, ENOSPC for a full
  // disk), or 0: the reports that follow it would be lost, so the run stops. `failed_stream`
  // names the stream.
  int write_error() const { return write_error_; }
  const char* failed_stream() const { return failed_stream_; }

 private:
  void Write(std::FILE* stream, std::string_view text, char end);
  void WriteResults();  // the results gathered so far, to standard output
  void FlushStandardOutput();
  void Failed(std::FILE* stream);  // keeps the first failure, with errno

  static constexpr std::size_t kResultsBytes = std::size_t{64} << 10;

  char terminator_;
  std::string results_;  // results not handed to standard output yet
  int write_error_ = 0;
  const char* failed_stream_ = "";
  bool terminal_;
  bool progress_shown_ = false;
};

}  // namespace quelvar::cli
