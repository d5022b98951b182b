// quelvar-make-tree DIR FILES DIRECTORIES [EXT]: creates a deterministic tree for the benchmarks.
// Directory i (i > 0) sits below directory (i - 1) / 10, so the tree is ten-ary and about five
// levels deep at 20k directories; files go round-robin into the directories, with extensions in a
// fixed cycle so that a third match "*.mp3" (some in upper case), or all with EXT when given. Every
// hundredth directory also holds a ".cache" directory with files that the walk must skip.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kFanOut = 10;
const char* const kExtensions[] = {".mp3", ".wav", ".jpg", ".MP3", ".txt", ".flac"};

bool MakeDir(const std::string& path) {
  return ::mkdir(path.c_str(), 0755) == 0 || errno == EEXIST;
}

bool MakeFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::fprintf(stderr, "usage: quelvar-make-tree DIR FILES DIRECTORIES [EXT]\n");
    return 2;
  }
  const std::string root = argv[1];
  const long files = std::atol(argv[2]);
  const long directories = std::atol(argv[3]);
  if (files < 0 || directories < 1 || !MakeDir(root)) return 1;

  std::vector<std::string> dir_paths(directories);
  dir_paths[0] = root;
  for (long i = 1; i < directories; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "/dir%06ld", i);
    dir_paths[i] = dir_paths[(i - 1) / kFanOut] + name;
    if (!MakeDir(dir_paths[i])) return 1;
  }
  for (long i = 0; i < directories; i += 100) {
    const std::string cache = dir_paths[i] + "/.cache";
    if (!MakeDir(cache) || !MakeFile(cache + "/skipped.mp3")) return 1;
  }
  for (long j = 0; j < files; ++j) {
    char name[48];
    std::snprintf(name, sizeof name, "/track%07ld%s", j, argc == 5 ? argv[4] : kExtensions[j % 6]);
    if (!MakeFile(dir_paths[j % directories] + name)) return 1;
  }
  return 0;
}
