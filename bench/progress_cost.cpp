// quelvar-progress-cost: what the stop checks and progress reports cost the walk and the rename
// loop. Runs the same core function with and without a Progress (a stop token that could stop it
// and a report that hands the count to another thread, as the window's), taking turns.
//   quelvar-progress-cost find DIR MASK ROUNDS
//   quelvar-progress-cost rename PATHS_FILE ROUNDS   (renames each listed .mp3 to .wav and back)
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <stop_token>
#include <string>
#include <vector>

#include "bench/timing.h"
#include "core/find_files.h"
#include "core/rename_files.h"

namespace {

using quelvar::bench::Median;
using quelvar::bench::Milliseconds;

using quelvar::core::FileList;
using quelvar::core::Progress;

// Runs `command` with no Progress and with a live one, `rounds` times each, in turns.
void Race(int rounds, const std::function<void(const Progress&)>& command) {
  std::stop_source source;
  std::atomic<std::size_t> seen{0};
  Progress live;
  live.stop = source.get_token();
  live.report = [&seen](std::size_t done) { seen.store(done, std::memory_order_relaxed); };
  const Progress none;
  std::vector<double> without, with;
  command(none);  // warm-up
  for (int round = 0; round < rounds; ++round) {
    without.push_back(Milliseconds([&] { command(none); }));
    with.push_back(Milliseconds([&] { command(live); }));
  }
  std::printf("without progress median %.1f ms\nwith progress median %.1f ms\nratio %.3f\n",
              Median(without), Median(with), Median(with) / Median(without));
}

FileList ReadPaths(const char* file) {
  FileList list;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) list.AppendPath(line);
  return list;
}

FileList WithExtension(const FileList& list, const char* extension) {
  FileList renamed;
  for (std::size_t i = 0; i < list.size(); ++i) {
    renamed.AppendPath(quelvar::core::ReplaceExtension(list[i], extension));
  }
  return renamed;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "find" && argc == 5) {
    const std::string dir = argv[2];
    const std::string mask = argv[3];
    Race(std::atoi(argv[4]),
         [&](const Progress& p) { (void)quelvar::core::FindFiles(dir, mask, p); });
    return 0;
  }
  if (command == "rename" && argc == 4) {
    const FileList mp3 = ReadPaths(argv[2]);
    const FileList wav = WithExtension(mp3, ".wav");
    const auto go_on = [](const quelvar::core::RenameReport&) {
      return quelvar::core::AfterReport::kGoOn;
    };
    Race(std::atoi(argv[3]), [&](const Progress& p) {
      quelvar::core::RenameListedFiles(mp3, ".wav", go_on, p);
      quelvar::core::RenameListedFiles(wav, ".mp3", go_on, p);
    });
    return 0;
  }
  std::fputs("usage: quelvar-progress-cost find DIR MASK ROUNDS | rename PATHS_FILE ROUNDS\n",
             stderr);
  return 2;
}
