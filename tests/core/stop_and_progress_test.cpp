// Stop requests and progress reports of the walk and the rename loop, on real trees: a stopped
// walk lists a prefix of the full result, a stopped rename leaves every file after the stop
// untouched, and the reports come no more often than asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <stop_token>
#include <string>
#include <vector>

#include "core/find_files.h"
#include "core/rename_files.h"
#include "tests/support/rename_reports.h"
#include "tests/support/temp_tree.h"

namespace quelvar::core {
namespace {

using test::BuildTree;
using test::Entries;
using test::ListOf;
using test::ReadTree;
using test::TempDir;
using Paths = std::vector<std::string>;
using Tree = std::map<std::string, std::string>;

// 30 directories of 3 files each, nested three levels deep.
std::vector<std::string> WideTree() {
  std::vector<std::string> items;
  for (int a = 0; a < 3; ++a) {
    for (int b = 0; b < 10; ++b) {
      const std::string dir = "d" + std::to_string(a) + "/e" + std::to_string(b) + "/";
      for (int f = 0; f < 3; ++f) items.push_back(dir + "f" + std::to_string(f) + ".mp3");
    }
  }
  return items;
}

// A Progress that stops through `stop` (if any) and reports to `report` at most once per
// `interval`.
Progress ProgressOf(std::stop_token stop, std::function<void(std::size_t)> report,
                    std::chrono::steady_clock::duration interval) {
  Progress progress;
  progress.stop = std::move(stop);
  progress.report = std::move(report);
  progress.interval = interval;
  return progress;
}

bool IsPrefix(const Paths& prefix, const Paths& whole) {
  return prefix.size() <= whole.size() && std::equal(prefix.begin(), prefix.end(), whole.begin());
}

TEST(StopAndProgress, StoppedWalkListsAPrefixOfTheFullResult) {
  TempDir tmp;
  BuildTree(tmp.path(), WideTree());
  const Paths full = Entries(FindFiles(tmp.path(), "*.mp3").paths);
  ASSERT_EQ(full.size(), 90u);
  // Stop after the k-th report, reports as often as possible: once per directory taken; with
  // reader threads too, which may have read ahead of the stop but deliver nothing after it.
  for (const unsigned threads : {1u, 8u, 64u}) {
    for (std::size_t stop_after : {std::size_t{1}, std::size_t{5}, std::size_t{20}}) {
      std::stop_source source;
      std::vector<std::size_t> counts;
      const Progress progress = ProgressOf(
          source.get_token(),
          [&](std::size_t found) {
            counts.push_back(found);
            if (counts.size() == stop_after) source.request_stop();
          },
          std::chrono::nanoseconds(0));
      const FindResult result = FindFiles(tmp.path(), "*.mp3", progress, threads);
      const Paths listed = Entries(result.paths);
      const std::string label = std::to_string(stop_after) + ", " + std::to_string(threads);
      EXPECT_EQ(result.end, RunEnd::kStopped) << label;
      EXPECT_TRUE(IsPrefix(listed, full)) << label;
      EXPECT_LT(listed.size(), full.size()) << label;
      EXPECT_EQ(counts.size(), stop_after) << label;
      EXPECT_TRUE(std::is_sorted(counts.begin(), counts.end()));
      EXPECT_EQ(counts.back(), listed.size()) << label;  // nothing is taken after the stop
    }
  }
}

TEST(StopAndProgress, WalkStoppedBeforeItStartsListsNothing) {
  TempDir tmp;
  BuildTree(tmp.path(), {"a.mp3", "S/b.mp3"});
  std::stop_source source;
  source.request_stop();
  const FindResult result = FindFiles(tmp.path(), "*.mp3", ProgressOf(source.get_token(), {}, {}));
  EXPECT_EQ(result.end, RunEnd::kStopped);
  EXPECT_TRUE(result.paths.empty());
}

TEST(StopAndProgress, ReportsComeNoMoreOftenThanAsked) {
  TempDir tmp;
  BuildTree(tmp.path(), WideTree());
  std::size_t reports = 0;
  const auto count = [&](std::size_t) { ++reports; };
  const FindResult slow =
      FindFiles(tmp.path(), "*.mp3", ProgressOf({}, count, std::chrono::hours(1)));
  EXPECT_EQ(reports, 0u);
  EXPECT_EQ(slow.paths.size(), 90u);
  EXPECT_EQ(slow.end, RunEnd::kCompleted);

  reports = 0;
  const FileList list = ListOf(Entries(slow.paths));
  const RunEnd end = RenameListedFiles(
      list, ".wav", [](const RenameReport&) { return AfterReport::kGoOn; },
      ProgressOf({}, count, std::chrono::hours(1)));
  EXPECT_EQ(end, RunEnd::kCompleted);
  EXPECT_EQ(reports, 0u);
  EXPECT_EQ(Entries(FindFiles(tmp.path(), "*.wav").paths).size(), 90u);
}

TEST(StopAndProgress, StoppedRenameLeavesEveryLaterFileUntouched) {
  TempDir tmp;
  BuildTree(tmp.path(), {"a.mp3=A", "b.mp3=B", "c.mp3=C", "d.mp3=D"});
  const FileList list = ListOf({tmp / "a.mp3", tmp / "b.mp3", tmp / "c.mp3", tmp / "d.mp3"});
  std::stop_source source;
  std::vector<std::string> reports;
  std::vector<std::size_t> counts;
  const RunEnd end = RenameListedFiles(
      list, ".wav",
      [&](const RenameReport& report) {
        reports.push_back(test::ReportLine(report));
        return AfterReport::kGoOn;
      },
      ProgressOf(
          source.get_token(),
          [&](std::size_t done) {
            counts.push_back(done);
            if (done == 2) source.request_stop();  // as if Stop was pressed during file 2
          },
          std::chrono::nanoseconds(0)));
  EXPECT_EQ(end, RunEnd::kStopped);
  EXPECT_EQ(counts, (std::vector<std::size_t>{1, 2}));
  EXPECT_EQ(reports, (std::vector<std::string>{"status: " + tmp / "a.wav renamed OK",
                                               "status: " + tmp / "b.wav renamed OK"}));
  EXPECT_EQ(
      ReadTree(tmp.path()),
      (Tree{{"a.wav", "file:A"}, {"b.wav", "file:B"}, {"c.mp3", "file:C"}, {"d.mp3", "file:D"}}));
}

TEST(StopAndProgress, ReporterThatStopsEndsTheRunAtThatFile) {
  TempDir tmp;
  BuildTree(tmp.path(), {"a.mp3=A", "b.wav=old", "b.mp3=B", "c.mp3=C"});
  const FileList list = ListOf({tmp / "a.mp3", tmp / "b.mp3", tmp / "c.mp3"});
  std::vector<std::string> reports;
  const RunEnd end = RenameListedFiles(list, ".wav", [&](const RenameReport& report) {
    reports.push_back(test::ReportLine(report));
    // "Stop renaming" on the first refusal
    return report.outcome == RenameOutcome::kRefused ? AfterReport::kStop : AfterReport::kGoOn;
  });
  EXPECT_EQ(end, RunEnd::kStopped);
  EXPECT_EQ(reports, (std::vector<std::string>{
                         "status: " + tmp / "a.wav renamed OK",
                         "message: " + tmp / "b.wav rename failed with error : File exists"}));
  EXPECT_EQ(
      ReadTree(tmp.path()),
      (Tree{{"a.wav", "file:A"}, {"b.mp3", "file:B"}, {"b.wav", "file:old"}, {"c.mp3", "file:C"}}));
}

}  // namespace
}  // namespace quelvar::core
