// quelvar-walk-opens: the parallel walk with its reader threads opening each directory relative
// to its parent, and by its whole path, taking turns; prints each way's median wall time and
// processor time (user and system, all threads).
//   quelvar-walk-opens DIR MASK THREADS ROUNDS
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/timing.h"
#include "core/parallel_walk.h"

namespace {

using Opening = quelvar::core::DirectoryLister::Opening;

double ProcessorMilliseconds() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  const auto ms = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
  };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

struct Times {
  std::vector<double> wall, cpu;
};

void Walk(const std::string& dir, const std::string& mask, unsigned threads, Opening opening,
          Times& times) {
  const double cpu_before = ProcessorMilliseconds();
  std::size_t files = 0;
  times.wall.push_back(quelvar::bench::Milliseconds([&] {
    quelvar::core::FindResult result;
    quelvar::core::CollectFilesInParallel(result, dir, mask, {}, threads, opening);
    files = result.paths.size();
  }));
  times.cpu.push_back(ProcessorMilliseconds() - cpu_before);
  if (files == 0) std::fprintf(stderr, "no files found in %s\n", dir.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: quelvar-walk-opens DIR MASK THREADS ROUNDS\n");
    return 2;
  }
  const std::string dir = argv[1], mask = argv[2];
  const auto threads = static_cast<unsigned>(std::atoi(argv[3]));
  const int rounds = std::atoi(argv[4]);
  Times relative, whole;
  Walk(dir, mask, threads, Opening::kRelativeToParent, relative);  // warm-up
  relative = {};
  for (int round = 0; round < rounds; ++round) {
    Walk(dir, mask, threads, Opening::kRelativeToParent, relative);
    Walk(dir, mask, threads, Opening::kByWholePath, whole);
  }
  using quelvar::bench::Median;
  std::printf("relative to the parent: median %.0f ms, processor %.0f ms\n", Median(relative.wall),
              Median(relative.cpu));
  std::printf("by whole path:          median %.0f ms, processor %.0f ms\n", Median(whole.wall),
              Median(whole.cpu));
  return 0;
}
