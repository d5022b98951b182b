// The program's sentences, byte for byte.
#include "core/messages.h"

#include <gtest/gtest.h>

#include <system_error>

namespace quelvar::core {
namespace {

TEST(Messages, CountsOfFoundFiles) {
  const struct {
    std::size_t count;
    const char* files;
    const char* stopped;
    const char* searching;
  } cases[] = {
      {0, "0 files", "0 files (search stopped)", "Searching\u2026 0 files"},
      {1, "1 files", "1 files (search stopped)", "Searching\u2026 1 files"},
      {999, "999 files", "999 files (search stopped)", "Searching\u2026 999 files"},
      {1000, "1000 files", "1000 files (search stopped)", "Searching\u2026 1,000 files"},
      {12345, "12345 files", "12345 files (search stopped)", "Searching\u2026 12,345 files"},
      {1234567, "1234567 files", "1234567 files (search stopped)",
       "Searching\u2026 1,234,567 files"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FilesStatusText(c.count), c.files);
    EXPECT_EQ(StoppedSearchStatusText(c.count), c.stopped);
    EXPECT_EQ(SearchingStatusText(c.count), c.searching);
  }
}

TEST(Messages, OneSentencePerRenameOutcome) {
  EXPECT_EQ(RenameReportText({RenameOutcome::kRenamed, "/m/a.mp3", "/m/a.wav", {}}),
            "/m/a.wav renamed OK");
  EXPECT_EQ(RenameReportText({RenameOutcome::kNotFound, "/m/a.mp3", "", {}}),
            "File: /m/a.mp3 not found");
  EXPECT_EQ(RenameReportText({RenameOutcome::kRefused, "/m/a.mp3", "/m/a.wav",
                              std::make_error_code(std::errc::file_exists)}),
            "/m/a.wav rename failed with error : File exists");
}

}  // namespace
}  // namespace quelvar::core
