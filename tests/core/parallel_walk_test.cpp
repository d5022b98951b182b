// The walk with reader threads against the walk one directory at a time, on random trees: deep
// chains, wide directories, dot-directories, links to directories (loops and links above the
// start among them), broken links, files of every kind of name. Each tree is walked with 1, 2,
// 8 and 64 threads (FindEveryWay), which must give the same paths, identities, errors and end.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/find_files.h"
#include "core/progress.h"
#include "tests/support/fault_tools.h"
#include "tests/support/find_every_way.h"
#include "tests/support/temp_tree.h"

namespace quelvar::test {
namespace {

// A random tree below `root`: `directories` directories, each below a random earlier one (a few
// in long chains), files with matching and other names, dot-directories, and links.
void BuildRandomTree(const std::string& root, unsigned seed, int directories) {
  std::mt19937 random(seed);
  const auto pick = [&](std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
  };
  std::vector<std::string> dirs{root};
  for (int i = 0; i < directories; ++i) {
    // Mostly below a recent directory, so some chains grow deep; now and then a dot-directory.
    const std::string& parent =
        pick(4) == 0 ? dirs[pick(dirs.size())]
                     : dirs[dirs.size() - 1 - pick(std::min<std::size_t>(dirs.size(), 3))];
    const std::string name = (pick(12) == 0 ? ".d" : "d") + std::to_string(i);
    dirs.push_back(parent + "/" + name);
    ASSERT_EQ(::mkdir(dirs.back().c_str(), 0755), 0) << dirs.back();
  }
  const char* names[] = {"a.mp3", "B.MP3", "c.wav", ".hidden.mp3", "mp3", "x.mp3.txt", "é.mp3"};
  for (const std::string& dir : dirs) {
    const std::size_t files = pick(3) == 0 ? 40 + pick(120) : pick(5);  // some wide directories
    for (std::size_t f = 0; f < files; ++f) {
      WriteFile(dir + "/" + std::to_string(f) + names[pick(std::size(names))], "");
    }
  }
  // Links: to random directories (loops when the target is an ancestor), above the start, broken.
  for (int l = 0; l < directories / 4; ++l) {
    const std::string& from = dirs[pick(dirs.size())];
    const std::string target = pick(10) == 0   ? root + "/.."
                               : pick(10) == 0 ? root + "/nowhere"
                                               : dirs[pick(dirs.size())];
    ASSERT_EQ(::symlink(target.c_str(), (from + "/link" + std::to_string(l)).c_str()), 0);
  }
}

// One test a tree and mask, so that each one's walks (with 1, 2, 8 and 64 threads) run as a test
// process of their own, within its own time limit, also under ThreadSanitizer on two cores.
struct RandomTree {
  unsigned seed;
  const char* mask;
  const char* mask_name;
};

void PrintTo(const RandomTree& tree, std::ostream* out) {
  *out << "seed " << tree.seed << ", mask '" << tree.mask << "'";
}

std::vector<RandomTree> RandomTreesAndMasks() {
  std::vector<RandomTree> cases;
  for (unsigned seed = 1; seed <= 12; ++seed) {
    for (const auto& [mask, name] : {std::pair{"*.mp3", "Mp3"}, {"*", "Star"}, {"", "Empty"}}) {
      cases.push_back({seed, mask, name});
    }
  }
  return cases;
}

class RandomTrees : public testing::TestWithParam<RandomTree> {};

TEST_P(RandomTrees, GiveTheSequentialResultWithEveryNumberOfThreads) {
  const RandomTree& tree = GetParam();
  TempDir tmp;
  BuildRandomTree(tmp.path(), tree.seed, tree.seed % 3 == 0 ? 250 : 50);
  EXPECT_EQ(FindEveryWay(tmp.path(), tree.mask).end, core::RunEnd::kCompleted);
}

INSTANTIATE_TEST_SUITE_P(ParallelWalk, RandomTrees, testing::ValuesIn(RandomTreesAndMasks()),
                         [](const testing::TestParamInfo<RandomTree>& info) {
                           return "Seed" + std::to_string(info.param.seed) + "Mask" +
                                  info.param.mask_name;
                         });

// Reader threads keep their descriptors in tables of their own, which hold no copy of what the
// process had open: a copy would keep its file open as long as the walk runs, here a pipe's write
// end, whose reader would then wait for an end of file that does not come.
TEST(ParallelWalk, ReadersHoldNoCopyOfAnyOtherDescriptor) {
  TempDir tmp;
  BuildRandomTree(tmp.path(), 3, 250);
  int pipe_ends[2];
  ASSERT_EQ(::pipe2(pipe_ends, O_NONBLOCK | O_CLOEXEC), 0);
  int reports = 0;
  ssize_t read_after_close = -2;
  core::Progress progress;
  progress.interval = {};  // a report for each directory
  progress.report = [&](std::size_t) {
    // By the fifth directory the readers have started, and they live until the walk ends.
    if (++reports != 5) return;
    ::close(pipe_ends[1]);
    char byte = 0;
    read_after_close = ::read(pipe_ends[0], &byte, 1);
  };
  const core::FindResult result = core::FindFiles(tmp.path(), "*.mp3", progress, 8);
  ::close(pipe_ends[0]);
  ASSERT_GE(reports, 5);
  EXPECT_EQ(read_after_close, 0) << "the write end is still open somewhere";
  EXPECT_EQ(result.end, core::RunEnd::kCompleted);
}

// Directories that cannot be read are skipped alike: the root-owned program cannot be kept out
// of a directory, so the command line runs without the capability that lets it read anything.
TEST(ParallelWalk, UnreadableDirectoriesAreSkippedAlike) {
  if (::geteuid() == 0 && !HaveProgram("setpriv")) GTEST_SKIP() << "setpriv is not installed";
  TempDir tmp;
  BuildRandomTree(tmp.path(), 7, 120);
  int made_unreadable = 0;
  for (const std::string dir : {"/d3", "/d10", "/d40"}) {
    for (const auto& entry : ReadTree(tmp.path())) {
      if (entry.second == "dir" && ("/" + entry.first).ends_with(dir)) {
        ASSERT_EQ(::chmod((tmp.path() + "/" + entry.first).c_str(), 0), 0);
        ++made_unreadable;
      }
    }
  }
  ASSERT_GT(made_unreadable, 0);
  const ProcessResult one =
      RunWithoutDacOverride(CliCommand({"find", "--threads", "1", tmp.path(), "*"}));
  for (const char* threads : {"2", "8", "64"}) {
    const ProcessResult many =
        RunWithoutDacOverride(CliCommand({"find", "--threads", threads, tmp.path(), "*"}));
    EXPECT_EQ(many.out, one.out) << threads << " threads";
    EXPECT_EQ(many.err, one.err) << threads << " threads";
    EXPECT_EQ(many.exit_code, one.exit_code) << threads << " threads";
  }
  EXPECT_NE(one.err.find("Permission denied"), std::string::npos) << one.err;
}

}  // namespace
}  // namespace quelvar::test
