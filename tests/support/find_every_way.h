// FindEveryWay: the walk with one thread and with reader threads, which must give the same
// result; the tests of the walk call it wherever they call FindFiles.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/find_files.h"

namespace quelvar::test {

// What a walk gives, as values that compare: each entry with its directory's identity, the
// errors, and how it ended.
inline std::vector<std::string> Outcome(const core::FindResult& result) {
  std::vector<std::string> lines;
  const core::FileList& list = result.paths;
  const auto& runs = list.Runs();
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const std::size_t end = r + 1 < runs.size() ? runs[r + 1].first : list.size();
    for (std::size_t i = runs[r].first; i < end; ++i) {
      lines.emplace_back(std::string(list[i]) + " @" + std::to_string(runs[r].id.device) + ":" +
                         std::to_string(runs[r].id.inode) + (runs[r].id.known ? "" : "?"));
    }
  }
  lines.emplace_back("start error: " + result.start_error.message());
  for (const auto& unreadable : result.unreadable) {
    lines.emplace_back("unreadable: " + unreadable.path + ": " + unreadable.error.message());
  }
  lines.emplace_back(result.end == core::RunEnd::kCompleted ? "completed" : "stopped");
  return lines;
}

// The sequential walk's result, after checking that 2, 8 and 64 reader threads give the same.
inline core::FindResult FindEveryWay(const std::string& start, const std::string& mask,
                                     const core::Progress& progress = {}) {
  core::FindResult sequential = core::FindFiles(start, mask, progress, 1);
  for (const unsigned threads : {2u, 8u, 64u}) {
    EXPECT_EQ(Outcome(core::FindFiles(start, mask, progress, threads)), Outcome(sequential))
        << "with " << threads << " reader threads";
  }
  return sequential;
}

}  // namespace quelvar::test
