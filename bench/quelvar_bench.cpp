// quelvar-bench: runs the program's commands through core from the command line, for benchmarks
// and for tests that run the walk under strace or without root's capabilities.
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/find_files.h"
#include "core/rename_files.h"

namespace {

constexpr std::string_view kUsage =
    "usage: quelvar-bench find DIR MASK\n"
    "       quelvar-bench rename EXT < PATHS\n"
    "  find:   prints every path the Find files command lists, then its status text\n"
    "  rename: renames the paths read from standard input (one per line) to the new extension\n"
    "          EXT and prints each report: \"status: \", \"error: \" or \"message: \" and its "
    "text\n";

int Usage() {
  std::fwrite(kUsage.data(), 1, kUsage.size(), stderr);
  return 2;
}

void WriteLine(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
}

int Find(const std::string& directory, const std::string& mask) {
  const auto result = quelvar::core::FindFiles(directory, mask);
  for (std::size_t i = 0; i < result.paths.size(); ++i) WriteLine(result.paths[i]);
  WriteLine(result.status_text);
  return std::fflush(stdout) == 0 ? 0 : 1;
}

int Rename(const std::string& new_extension) {
  std::vector<std::string> paths;
  for (std::string line; std::getline(std::cin, line);) paths.push_back(std::move(line));
  auto report = [](std::string_view kind) {
    return [kind](const std::string& text) {
      std::fwrite(kind.data(), 1, kind.size(), stdout);
      WriteLine(text);
    };
  };
  quelvar::core::RenameListedFiles({
      .entry_count = [&] { return paths.size(); },
      .entry_at = [&](std::size_t i) { return paths[i]; },
      .new_extension = [&] { return new_extension; },
      .set_status_text = report("status: "),
      .show_error = report("error: "),
      .show_message = report("message: "),
  });
  return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);  // standard input is read through std::cin only
  static char out_buffer[1 << 16];
  std::setvbuf(stdout, out_buffer, _IOFBF, sizeof out_buffer);
  const std::string_view command = argc > 1 ? argv[1] : "";
  if (command == "find" && argc == 4) return Find(argv[2], argv[3]);
  if (command == "rename" && argc == 3) return Rename(argv[2]);
  return Usage();
}
