// Renames happen in the directories the search read: a directory replaced between Find files and
// Rename (by a link to another directory, or by another directory) has its files not found, and
// nothing outside the searched tree is touched. Paths handed in from outside are renamed in the
// directory they name, opened once for each run of its files. Undo takes a run back under the
// same rules.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/find_files.h"
#include "core/messages.h"
#include "core/rename_files.h"
#include "tests/support/fault_tools.h"
#include "tests/support/rename_reports.h"
#include "tests/support/temp_tree.h"

namespace quelvar::core {
namespace {

using test::BuildTree;
using test::ReadTree;
using test::ReportLine;
using test::TempDir;
using Reports = std::vector<std::string>;
using Tree = std::map<std::string, std::string>;

RenameReporter Recording(Reports& reports) {
  return [&reports](const RenameReport& report) {
    reports.push_back(ReportLine(report));
    return AfterReport::kGoOn;
  };
}

Reports RenameAll(const FileList& list, const std::string& new_extension,
                  RenameRecord* record = nullptr) {
  Reports reports;
  RenameListedFiles(list, new_extension, Recording(reports), {}, record);
  return reports;
}

Reports Undo(RenameRecord& record) {
  Reports reports;
  UndoRenames(record, Recording(reports));
  return reports;
}

void Move(const std::string& from, const std::string& to) {
  ASSERT_EQ(std::rename(from.c_str(), to.c_str()), 0) << from;
}

void Link(const std::string& target, const std::string& path) {
  ASSERT_EQ(::symlink(target.c_str(), path.c_str()), 0) << path;
}

TEST(RenameDirectories, ADirectoryReplacedAfterTheSearchHasItsFilesNotFound) {
  TempDir tmp;
  BuildTree(tmp.path(), {"music/a/x.mp3=searched", "music/b/y.mp3=Y", "music/c/z.mp3=Z",
                         "elsewhere/x.mp3=never searched", "other/z.mp3=not searched either"});
  const FindResult found = FindFiles(tmp / "music", "*.mp3");
  // Between the two commands, a is replaced by a link to a directory outside the search and c
  // by another directory holding a file of the same name.
  Move(tmp / "music/a", tmp / "a.old");
  Link(tmp / "elsewhere", tmp / "music/a");
  Move(tmp / "music/c", tmp / "c.old");
  Move(tmp / "other", tmp / "music/c");
  Reports reports = RenameAll(found.paths, ".wav");
  std::sort(reports.begin(), reports.end());  // the walk's order is the file system's
  EXPECT_EQ(reports, (Reports{"error: File: " + tmp / "music/a/x.mp3 not found",
                              "error: File: " + tmp / "music/c/z.mp3 not found",
                              "status: " + tmp / "music/b/y.wav renamed OK"}));
  EXPECT_EQ(ReadTree(tmp.path()), (Tree{{"a.old", "dir"},
                                        {"a.old/x.mp3", "file:searched"},
                                        {"c.old", "dir"},
                                        {"c.old/z.mp3", "file:Z"},
                                        {"elsewhere", "dir"},
                                        {"elsewhere/x.mp3", "file:never searched"},
                                        {"music", "dir"},
                                        {"music/a", "link:" + tmp / "elsewhere"},
                                        {"music/b", "dir"},
                                        {"music/b/y.wav", "file:Y"},
                                        {"music/c", "dir"},
                                        {"music/c/z.mp3", "file:not searched either"}}));
}

TEST(RenameDirectories, ADirectoryMovedWithinTheTreeIsFollowedByNoPath) {
  // The walk's identity is the directory's, not its path's: a directory that moved keeps its
  // files out of reach under the old path, and a directory that moved onto the old path is
  // another directory.
  TempDir tmp;
  BuildTree(tmp.path(), {"a/x.mp3=A", "b/x.mp3=B"});
  const FindResult found = FindFiles(tmp.path(), "*.mp3");
  Move(tmp / "a", tmp / "t");
  Move(tmp / "b", tmp / "a");
  Move(tmp / "t", tmp / "b");
  const Reports reports = RenameAll(found.paths, ".wav");
  EXPECT_EQ(reports.size(), 2u);
  for (const std::string& line : reports) EXPECT_EQ(line.rfind("error: File: ", 0), 0u) << line;
  EXPECT_EQ(ReadTree(tmp.path()),
            (Tree{{"a", "dir"}, {"a/x.mp3", "file:B"}, {"b", "dir"}, {"b/x.mp3", "file:A"}}));
}

TEST(RenameDirectories, PathsFromOutsideAreRenamedInTheirDirectoryOpenedOncePerRun) {
  if (const std::string why = test::WhyStraceCannotRun(); !why.empty()) GTEST_SKIP() << why;
  TempDir tmp;
  BuildTree(tmp.path(), {"a/1.mp3", "a/2.mp3", "a/3.mp3", "b/1.mp3", "b/2.mp3"});
  const std::vector<std::string> listed = {tmp / "a/1.mp3", tmp / "a/2.mp3", tmp / "a/3.mp3",
                                           tmp / "b/1.mp3", tmp / "b/2.mp3", tmp / "a/1.wav"};
  const test::ProcessResult run = test::RunProcess(
      test::Strace({"-f", "-e", "trace=openat,renameat2", "-o", "/dev/stdout", "-qq"},
                   test::CliCommand({"rename", "--from", "-"})),
      test::Lines(listed));
  std::vector<std::string> opens;
  std::vector<std::string> renames;
  for (const std::string& line : test::SplitLines(run.out)) {
    if (line.find("O_PATH") != std::string::npos) opens.push_back(line);
    if (line.find("renameat2(") != std::string::npos) renames.push_back(line);
  }
  // Three runs: a, b, and a again for the last path, which already carries the new name.
  ASSERT_EQ(opens.size(), 3u) << run.out;
  EXPECT_NE(opens[0].find('"' + tmp / "a/\""), std::string::npos) << opens[0];
  EXPECT_NE(opens[1].find('"' + tmp / "b/\""), std::string::npos) << opens[1];
  // Every rename is relative to a directory descriptor, by the file's name alone.
  ASSERT_EQ(renames.size(), 5u) << run.out;
  for (const std::string& line : renames) {
    EXPECT_EQ(line.find("AT_FDCWD"), std::string::npos) << line;
    EXPECT_EQ(line.find(tmp.path()), std::string::npos) << line;
  }
  EXPECT_EQ(ReadTree(tmp.path()), (Tree{{"a", "dir"},
                                        {"a/1.wav", "file:a/1.mp3"},
                                        {"a/2.wav", "file:a/2.mp3"},
                                        {"a/3.wav", "file:a/3.mp3"},
                                        {"b", "dir"},
                                        {"b/1.wav", "file:b/1.mp3"},
                                        {"b/2.wav", "file:b/2.mp3"}}));
}

TEST(UndoRenames, RestoresTheTreeExactlyAndUndoesOnlyWhatWasRenamed) {
  TempDir tmp;
  BuildTree(tmp.path(), {"a.mp3=A", "SONG.MP3=S", "sub/b.mp3=B", "sub/c.mp3=C", "sub/c.wav=old c",
                         "sub/deep/d.mp3=D"});
  const Tree before = ReadTree(tmp.path());
  const FindResult found = FindFiles(tmp.path(), "*.mp3");
  RenameRecord record;
  const Reports renamed = RenameAll(found.paths, ".wav", &record);
  EXPECT_EQ(std::count_if(renamed.begin(), renamed.end(),
                          [](const std::string& r) { return r.rfind("status: ", 0) == 0; }),
            4);
  EXPECT_EQ(record.size(), 4u);  // c.mp3 was refused: nothing to undo there
  const Reports undone = Undo(record);
  // The last renamed first; each report names the path the file gets back.
  std::vector<std::string> expected;
  for (auto it = found.paths.size(); it-- > 0;) {
    const std::string path(found.paths[it]);
    if (path != tmp / "sub/c.mp3") expected.push_back("status: " + path + " renamed OK");
  }
  EXPECT_EQ(undone, expected);
  EXPECT_EQ(ReadTree(tmp.path()), before);
  EXPECT_TRUE(record.empty());
  EXPECT_TRUE(Undo(record).empty());
}

TEST(UndoRenames, NeverReplacesAFileCreatedUnderAnOldNameMeanwhile) {
  TempDir tmp;
  BuildTree(tmp.path(), {"a.mp3=A", "b.mp3=B", "c.mp3=C"});
  RenameRecord record;
  RenameAll(test::ListOf({tmp / "a.mp3", tmp / "b.mp3", tmp / "c.mp3"}), ".wav", &record);
  test::WriteFile(tmp / "b.mp3", "new b");  // made since the run
  Move(tmp / "c.wav", tmp / "c.moved");     // gone since the run
  EXPECT_EQ(Undo(record),
            (Reports{"error: File: " + tmp / "c.wav not found",
                     "message: " + tmp / "b.mp3 rename failed with error : File exists",
                     "status: " + tmp / "a.mp3 renamed OK"}));
  EXPECT_EQ(ReadTree(tmp.path()), (Tree{{"a.mp3", "file:A"},
                                        {"b.mp3", "file:new b"},
                                        {"b.wav", "file:B"},
                                        {"c.moved", "file:C"}}));
}

TEST(UndoRenames, WorksOnlyInTheDirectoriesTheRunUsed) {
  TempDir tmp;
  BuildTree(tmp.path(), {"d/a.mp3=A", "e/a.wav=not renamed by the run"});
  RenameRecord record;
  RenameAll(FindFiles(tmp / "d", "*.mp3").paths, ".wav", &record);
  Move(tmp / "d", tmp / "d.old");
  Link(tmp / "e", tmp / "d");
  EXPECT_EQ(Undo(record), (Reports{"error: File: " + tmp / "d/a.wav not found"}));
  EXPECT_EQ(ReadTree(tmp.path()), (Tree{{"d", "link:" + tmp / "e"},
                                        {"d.old", "dir"},
                                        {"d.old/a.wav", "file:A"},
                                        {"e", "dir"},
                                        {"e/a.wav", "file:not renamed by the run"}}));
}

TEST(UndoRenames, AStoppedUndoKeepsWhatItDidNotReach) {
  TempDir tmp;
  BuildTree(tmp.path(), {"a.mp3=A", "b.mp3=B", "c.mp3=C"});
  RenameRecord record;
  RenameAll(test::ListOf({tmp / "a.mp3", tmp / "b.mp3", tmp / "c.mp3"}), ".wav", &record);
  Reports reports;
  const RunEnd end = UndoRenames(record, [&](const RenameReport& report) {
    reports.push_back(ReportLine(report));
    return AfterReport::kStop;
  });
  EXPECT_EQ(end, RunEnd::kStopped);
  EXPECT_EQ(reports, (Reports{"status: " + tmp / "c.mp3 renamed OK"}));
  EXPECT_EQ(record.size(), 2u);
  EXPECT_EQ(Undo(record), (Reports{"status: " + tmp / "b.mp3 renamed OK",
                                   "status: " + tmp / "a.mp3 renamed OK"}));
  EXPECT_EQ(ReadTree(tmp.path()),
            (Tree{{"a.mp3", "file:A"}, {"b.mp3", "file:B"}, {"c.mp3", "file:C"}}));
}

// Each report names its entry in the run's list, so two rows that share a path are told apart:
// x.mp3 and x.MP3 become one x.wav, the second is refused, and Undo names the first row only.
TEST(UndoRenames, EveryReportNamesItsEntryInTheRunsList) {
  TempDir tmp;
  BuildTree(tmp.path(), {"w.mp3=W", "x.mp3=lower", "x.MP3=upper", "y.mp3=Y"});
  const FileList list =
      test::ListOf({tmp / "w.mp3", tmp / "x.mp3", tmp / "x.MP3", tmp / "w.mp3", tmp / "y.mp3"});
  using Entries = std::vector<std::pair<std::size_t, RenameOutcome>>;
  const auto entries_of = [](Entries& entries) {
    return [&entries](const RenameReport& report) {
      entries.emplace_back(report.entry, report.outcome);
      return AfterReport::kGoOn;
    };
  };
  Entries previewed;
  PreviewRenames(list, ".wav", entries_of(previewed));
  RenameRecord record;
  Entries renamed;
  RenameListedFiles(list, ".wav", entries_of(renamed), {}, &record);
  const Entries expected_run = {{0, RenameOutcome::kRenamed},
                                {1, RenameOutcome::kRenamed},
                                {2, RenameOutcome::kRefused},
                                {3, RenameOutcome::kNotFound},
                                {4, RenameOutcome::kRenamed}};
  EXPECT_EQ(renamed, expected_run);
  Entries undone;
  UndoRenames(record, entries_of(undone));
  EXPECT_EQ(undone, (Entries{{4, RenameOutcome::kRenamed},
                             {1, RenameOutcome::kRenamed},
                             {0, RenameOutcome::kRenamed}}));
  EXPECT_EQ(ReadTree(tmp.path()), (Tree{{"w.mp3", "file:W"},
                                        {"x.MP3", "file:upper"},
                                        {"x.mp3", "file:lower"},
                                        {"y.mp3", "file:Y"}}));
  // The check names the same entries; it cannot see that the fourth row will be gone.
  ASSERT_EQ(previewed.size(), 5u);
  for (std::size_t i = 0; i < previewed.size(); ++i) EXPECT_EQ(previewed[i].first, i);
  EXPECT_EQ(previewed[2].second, RenameOutcome::kRefused);
}

TEST(UndoRenames, ANewRunReplacesTheRecord) {
  TempDir tmp;
  BuildTree(tmp.path(), {"a.mp3=A", "b.ogg=B"});
  RenameRecord record;
  RenameAll(test::ListOf({tmp / "a.mp3"}), ".wav", &record);
  RenameAll(test::ListOf({tmp / "b.ogg"}), ".wav", &record);
  EXPECT_EQ(Undo(record), (Reports{"status: " + tmp / "b.ogg renamed OK"}));
  EXPECT_EQ(ReadTree(tmp.path()), (Tree{{"a.wav", "file:A"}, {"b.ogg", "file:B"}}));
}

}  // namespace
}  // namespace quelvar::core
