// quelvar-bench: runs the program's commands through core from the command line, for benchmarks
// and for tests that run the walk under strace or without root's capabilities.
#include <cstdio>
#include <string>
#include <string_view>

#include "core/find_files.h"

namespace {

constexpr std::string_view kUsage =
    "usage: quelvar-bench find DIR MASK\n"
    "  find: prints every path the Find files command lists, then its status text\n";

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

}  // namespace

int main(int argc, char** argv) {
  static char out_buffer[1 << 16];
  std::setvbuf(stdout, out_buffer, _IOFBF, sizeof out_buffer);
  const std::string_view command = argc > 1 ? argv[1] : "";
  if (command == "find" && argc == 4) return Find(argv[2], argv[3]);
  return Usage();
}
