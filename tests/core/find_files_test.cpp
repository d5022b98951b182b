// The Find files walk on real temporary trees: order, paths, dot-directories, links, odd names.
#include "core/find_files.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/mask.h"
#include "tests/support/find_every_way.h"
#include "tests/support/temp_tree.h"

namespace quelvar::core {
namespace {

using test::BuildTree;
using test::Entries;
using test::FindEveryWay;
using test::TempDir;
using Paths = std::vector<std::string>;

Paths Find(const std::string& start, const std::string& mask) {
  return Entries(FindEveryWay(start, mask).paths);
}

// Runs the test body in `dir` as the current directory, then goes back.
class CurrentDirectory {
 public:
  explicit CurrentDirectory(const std::string& dir) : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
  }
  ~CurrentDirectory() { std::filesystem::current_path(previous_); }

 private:
  std::filesystem::path previous_;
};

TEST(FindFiles, ListsOwnFilesBeforeEachSubdirectoryDepthFirst) {
  TempDir tmp;
  BuildTree(tmp.path(), {"a.mp3", "notes.txt", "X/b.mp3", "X/b.ogg", "X/Y/c.mp3"});
  const auto result = FindEveryWay(tmp.path(), "*.mp3");
  EXPECT_EQ(Entries(result.paths), (Paths{tmp / "a.mp3", tmp / "X/b.mp3", tmp / "X/Y/c.mp3"}));
  EXPECT_EQ(result.end, RunEnd::kCompleted);
}

TEST(FindFiles, PathsKeepTheStartDirectoryAsTyped) {
  TempDir tmp;
  BuildTree(tmp.path(), {"T/a.mp3", "T/S/b.mp3"});
  CurrentDirectory cwd(tmp.path());
  struct Case {
    std::string start;
    Paths expected;
  };
  const Case cases[] = {
      {"T", {"T/a.mp3", "T/S/b.mp3"}},
      {"T/", {"T/a.mp3", "T/S/b.mp3"}},
      {"T//", {"T//a.mp3", "T//S/b.mp3"}},
      {"./T", {"./T/a.mp3", "./T/S/b.mp3"}},
      {"T/S/..", {"T/S/../a.mp3", "T/S/../S/b.mp3"}},
      {tmp / "T", {tmp / "T/a.mp3", tmp / "T/S/b.mp3"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Find(c.start, "*.mp3"), c.expected) << c.start;
}

TEST(FindFiles, DotAsStartDirectoryIsSearched) {
  TempDir tmp;
  BuildTree(tmp.path(), {"a.mp3", "S/b.mp3"});
  CurrentDirectory cwd(tmp / "S");
  EXPECT_EQ(Find(".", "*.mp3"), (Paths{"./b.mp3"}));
  EXPECT_EQ(Find("..", "*.mp3"), (Paths{"../a.mp3", "../S/b.mp3"}));
}

TEST(FindFiles, SkipsDotDirectoriesButListsDotFiles) {
  TempDir tmp;
  BuildTree(tmp.path(), {".x.mp3", ".cache/a.mp3", ".cache/deeper/b.mp3", "..odd/c.mp3",
                         "Music/.git/d.mp3", "Music/e.mp3"});
  const Paths found = Find(tmp.path(), "*.mp3");
  EXPECT_EQ(found, (Paths{tmp / ".x.mp3", tmp / "Music/e.mp3"}));
}

TEST(FindFiles, MaskDecidesFilesNotDirectories) {
  TempDir tmp;
  BuildTree(tmp.path(), {"album.mp3/track.mp3", "Music/song.MP3", "Music/song.txt"});
  const Paths found = Find(tmp.path(), "*.mp3");
  std::map<std::string, int> seen;
  for (const auto& path : found) ++seen[path];
  EXPECT_EQ(seen, (std::map<std::string, int>{{tmp / "album.mp3/track.mp3", 1},
                                              {tmp / "Music/song.MP3", 1}}));
}

TEST(FindFiles, PlainNameIsFoundInEveryDirectory) {
  TempDir tmp;
  BuildTree(tmp.path(), {"cover.jpg", "A/Cover.JPG", "A/B/cover.jpg", "A/B/cover.jpg.bak"});
  EXPECT_EQ(Find(tmp.path(), "cover.jpg"),
            (Paths{tmp / "cover.jpg", tmp / "A/Cover.JPG", tmp / "A/B/cover.jpg"}));
}

TEST(FindFiles, NoDirectoryOrNoMatchGivesZeroFiles) {
  TempDir tmp;
  BuildTree(tmp.path(), {"a.mp3", "S/b.mp3", "plain-file"});
  struct Case {
    std::string start;
    std::string mask;
  };
  const Case cases[] = {
      {"", "*"},                   // no directory given: nothing is searched, not even "/"
      {tmp / "missing", "*.mp3"},  // does not exist
      {tmp / "plain-file", "*"},   // a file, not a directory
      {tmp.path(), ""},            // the empty mask matches nothing
      {tmp.path(), "*.flac"},      // nothing matches
  };
  for (const Case& c : cases) {
    const auto result = FindEveryWay(c.start, c.mask);
    EXPECT_TRUE(result.paths.empty()) << c.start << " " << c.mask;
    EXPECT_EQ(result.end, RunEnd::kCompleted);
  }
}

TEST(FindFiles, ListsEveryKindOfNonDirectoryEntry) {
  TempDir tmp;
  BuildTree(tmp.path(), {"real.mp3", "to-file.mp3->real.mp3", "broken.mp3->nowhere.mp3"});
  ASSERT_EQ(::mkfifo((tmp / "pipe.mp3").c_str(), 0644), 0);
  std::map<std::string, int> seen;
  for (const auto& path : Find(tmp.path(), "*.mp3")) ++seen[path];
  EXPECT_EQ(seen, (std::map<std::string, int>{{tmp / "real.mp3", 1},
                                              {tmp / "to-file.mp3", 1},
                                              {tmp / "broken.mp3", 1},
                                              {tmp / "pipe.mp3", 1}}));
}

// Lists each directory's entries by readdir and walks the way the original two scans do: first
// the matching files, then every subdirectory in directory order. An independent oracle for order.
void TwoScanWalk(std::string dir, const Mask& mask, Paths& out) {
  if (dir.back() != '/') dir += '/';
  std::vector<std::pair<std::string, bool>> entries;
  DIR* d = ::opendir(dir.c_str());
  if (d == nullptr) return;
  while (const dirent* e = ::readdir(d)) entries.emplace_back(e->d_name, e->d_type == DT_DIR);
  ::closedir(d);
  for (const auto& [name, is_dir] : entries) {
    if (!is_dir && mask.Matches(name)) out.push_back(dir + name);
  }
  for (const auto& [name, is_dir] : entries) {
    if (is_dir && name[0] != '.') TwoScanWalk(dir + name, mask, out);
  }
}

TEST(FindFiles, OrderEqualsTheTwoScanWalkOnAMixedTree) {
  TempDir tmp;
  std::vector<std::string> items;
  // Files and directories created interleaved, so the directory order mixes them.
  for (int i = 0; i < 12; ++i) {
    const std::string d = "d" + std::to_string(i);
    items.push_back(d + "/f" + std::to_string(i) + ".mp3");
    items.push_back("top" + std::to_string(i) + ".mp3");
    items.push_back(d + "/sub/g.mp3");
    items.push_back(d + "/sub/h.txt");
    items.push_back(d + "/z" + std::to_string(i) + ".MP3");
  }
  BuildTree(tmp.path(), items);
  Paths expected;
  TwoScanWalk(tmp.path(), Mask("*.mp3"), expected);
  ASSERT_EQ(expected.size(), 48u);
  EXPECT_EQ(Find(tmp.path(), "*.mp3"), expected);
}

TEST(FindFiles, FollowsLinksToDirectoriesButNeverListsThem) {
  TempDir tmp;
  BuildTree(tmp.path(), {"Real/a.mp3", "Start/own.mp3", "Start/linked.mp3->../Real",
                         "Start/.hidden-link->../Real"});
  EXPECT_EQ(Find(tmp / "Start", "*.mp3"),
            (Paths{tmp / "Start/own.mp3", tmp / "Start/linked.mp3/a.mp3"}));
}

TEST(FindFiles, LinkLoopsEndAndListEachFileOnce) {
  TempDir tmp;
  // The start directory itself is read only once, also when a link leads back to it.
  BuildTree(tmp.path(), {"a.mp3", "S/b.mp3", "S/up->..", "S/self->.", "S/T/start->" + tmp.path()});
  EXPECT_EQ(Find(tmp.path(), "*.mp3"), (Paths{tmp / "a.mp3", tmp / "S/b.mp3"}));
}

// A link to the start directory's own ancestors would turn "this folder and below" into the
// whole disk; links elsewhere are still followed.
TEST(FindFiles, NeverEntersALinkThatLeadsAboveTheStart) {
  TempDir tmp;
  BuildTree(tmp.path(), {"outside/precious.mp3", "library/shared.mp3", "music/a.mp3",
                         "music/up->..", "music/top->/", "music/Sub/back->../..",
                         "music/Sub/grand->" + tmp.path(), "music/lib->../library"});
  const FindResult result = FindEveryWay(tmp / "music", "*.mp3");
  std::vector<std::string> found = Entries(result.paths);
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (Paths{tmp / "music/a.mp3", tmp / "music/lib/shared.mp3"}));
  EXPECT_TRUE(result.unreadable.empty());
}

// /proc/self holds links to the root and to the current directory: the root is above the start
// and is left alone; the current directory (an empty one here) is read once.
TEST(FindFiles, ProcSelfStaysOffTheRoot) {
  TempDir tmp;
  CurrentDirectory cwd(tmp.path());
  // Sequential only: /proc/self/task lists the reader threads of a parallel walk.
  const FindResult result = FindFiles("/proc/self", "*");
  ASSERT_GT(result.paths.size(), 10u);
  EXPECT_LT(result.paths.size(), 20000u);
  for (const std::string& path : Entries(result.paths)) {
    ASSERT_FALSE(path.starts_with("/proc/self/root/")) << path;
    ASSERT_EQ(path.find("/root/"), std::string::npos) << path;
  }
}

TEST(FindFiles, LinksThatFanOutListEachRealFileOnce) {
  // Each of 30 levels holds two links to the next: 2^30 routes lead to the last level.
  constexpr int kLevels = 30;
  TempDir tmp;
  std::vector<std::string> items;
  for (int level = 0; level <= kLevels; ++level) {
    const std::string dir = "L" + std::to_string(level);
    items.push_back(dir + "/f" + std::to_string(level) + ".mp3");
    if (level < kLevels) {
      items.push_back(dir + "/a->../L" + std::to_string(level + 1));
      items.push_back(dir + "/b->../L" + std::to_string(level + 1));
    }
  }
  BuildTree(tmp.path(), items);
  std::map<std::string, int> real_files;
  for (const auto& path : Find(tmp / "L0", "*.mp3")) {
    ++real_files[std::filesystem::canonical(path).string()];
  }
  ASSERT_EQ(real_files.size(), static_cast<std::size_t>(kLevels + 1));
  for (const auto& [file, count] : real_files) EXPECT_EQ(count, 1) << file;
}

TEST(FindFiles, NamesThatAreNotUtf8KeepTheirBytes) {
  TempDir tmp;
  const std::string latin1 = "caf\xe9.mp3";
  const std::string broken = "\xff\xfe.MP3";
  const std::string dir = "\xc0\xaf-dir";
  BuildTree(tmp.path(), {latin1, broken, dir + "/x.mp3"});
  std::map<std::string, int> seen;
  for (const auto& path : Find(tmp.path(), "*.mp3")) ++seen[path];
  EXPECT_EQ(seen, (std::map<std::string, int>{
                      {tmp / latin1, 1}, {tmp / broken, 1}, {tmp / (dir + "/x.mp3"), 1}}));
}

TEST(FindFiles, TreeDeeperThanPathMaxListsWhatCanBeOpened) {
  TempDir tmp;
  const std::string component(200, 'd');
  // Build by descending, since the full paths are too long for one system call.
  {
    CurrentDirectory cwd(tmp.path());
    for (int level = 0; level < 30; ++level) {
      ASSERT_EQ(::mkdir(component.c_str(), 0755), 0);
      ASSERT_EQ(::chdir(component.c_str()), 0);
      test::WriteFile("f.mp3", "x");
    }
  }
  Paths expected;
  std::string dir = tmp.path() + "/";
  for (int level = 0; level < 30; ++level) {
    dir += component + "/";
    if (dir.size() < PATH_MAX) expected.push_back(dir + "f.mp3");
  }
  ASSERT_GT(expected.size(), 5u);
  ASSERT_LT(expected.size(), 30u);
  const FindResult result = FindEveryWay(tmp.path(), "*.mp3");
  EXPECT_EQ(Entries(result.paths), expected);
  // The first directory out of reach is named, with why; nothing below it is known.
  ASSERT_EQ(result.unreadable.size(), 1u);
  EXPECT_EQ(result.unreadable[0].path,
            expected.back().substr(0, expected.back().size() - 5) + component);
  EXPECT_EQ(result.unreadable[0].error, std::errc::filename_too_long);
}

}  // namespace
}  // namespace quelvar::core
