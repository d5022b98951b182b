// The program's sentences, byte for byte.
#include "core/messages.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "core/file_system.h"

namespace quelvar::core {
namespace {

// Pins the plain form of the counts: "files" stays plural for 1, and 1234567 gets no thousands
// separator. The dots after "Searching" are the single character U+2026, not three full stops.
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
      {1000, "1000 files", "1000 files (search stopped)", "Searching\u2026 1000 files"},
      {12345, "12345 files", "12345 files (search stopped)", "Searching\u2026 12345 files"},
      {1234567, "1234567 files", "1234567 files (search stopped)", "Searching\u2026 1234567 files"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FilesStatusText(c.count), c.files);
    EXPECT_EQ(StoppedSearchStatusText(c.count), c.stopped);
    EXPECT_EQ(SearchingStatusText(c.count), c.searching);
  }
}

// The outcome decides which path is shown: the new one for a rename that was done or refused, the
// old one for a file that was not found, whose new path is empty here.
TEST(Messages, OneSentencePerRenameOutcome) {
  EXPECT_EQ(RenameReportText({RenameOutcome::kRenamed, "/m/a.mp3", "/m/a.wav", {}, {}, {}}),
            "/m/a.wav renamed OK");
  EXPECT_EQ(RenameReportText({RenameOutcome::kNotFound, "/m/a.mp3", "", {}, {}, {}}),
            "File: /m/a.mp3 not found");
  // The words after the colon are the error code's own message, so "File exists" comes from the C
  // library's text for EEXIST.
  EXPECT_EQ(RenameReportText({RenameOutcome::kRefused,
                              "/m/a.mp3",
                              "/m/a.wav",
                              std::make_error_code(std::errc::file_exists),
                              {},
                              {}}),
            "/m/a.wav rename failed with error : File exists");
}

// A rename done while another program took the old name elsewhere says so beside "renamed OK".
TEST(Messages, ARenameDoneWithANoteSaysItBesideTheSpecifiedWords) {
  // The note goes in the last field and the error field stays empty, because the outcome is still
  // kRenamed. The report then keeps its usual words and adds the note after a semicolon.
  const auto renamed = [](RenameFault note) {
    return RenameReportText(
        {RenameOutcome::kRenamed, "/m/a.mp3", "/m/a.wav", {}, {}, MakeErrorCode(note, 0)});
  };
  EXPECT_EQ(renamed(RenameFault::kOldNameMovedAway),
            "/m/a.wav renamed OK; another program moved the old name elsewhere meanwhile: the file "
            "has the new name and the one it was moved to");
  EXPECT_EQ(renamed(RenameFault::kOldNameMovedOrRemoved),
            "/m/a.wav renamed OK; another program moved or removed the old name meanwhile: if it "
            "was moved, the file also has the name it was moved to");
  EXPECT_EQ(renamed(RenameFault::kFinishedCaseChange),
            "/m/a.wav renamed OK; an earlier run was stopped while changing the letter case of "
            "this name, and this run finished it");
}

// Refusals that no system error alone describes say what happened and where the file is.
TEST(Messages, RefusalsSayWhatHappenedAndWhereTheFileIs) {
  // Here the fault goes in the error field, unlike the notes above. The second argument is the
  // path where the file was left, empty when there is none to tell. The two names differ only in
  // letter case, so the expected texts also show that the new one is printed.
  const auto refused = [](std::error_code error, std::string stranded = {}) {
    return RenameReportText(
        {RenameOutcome::kRefused, "/m/A.MP3", "/m/A.mp3", error, std::move(stranded), {}});
  };
  // A nonzero errno puts the system's words first and the fault's sentence after a semicolon:
  // ENOENT gives "No such file or directory", then what happened to the file.
  EXPECT_EQ(refused(MakeErrorCode(RenameFault::kMovedMeanwhile, ENOENT)),
            "/m/A.mp3 rename failed with error : No such file or directory; the file was moved "
            "or removed meanwhile");
  EXPECT_EQ(refused(MakeErrorCode(RenameFault::kLostByFileSystem, EPERM)),
            "/m/A.mp3 rename failed with error : Operation not permitted; the file is gone: the "
            "file system lost it while refusing the rename");
  // With errno 0 there are no system words to show, so the fault's sentence follows the colon
  // directly.
  EXPECT_EQ(refused(MakeErrorCode(RenameFault::kReplacedMeanwhile, 0)),
            "/m/A.mp3 rename failed with error : another program saved a new file under the old "
            "name meanwhile; that file keeps the old name, and the new name holds the file as it "
            "was");
  // An error_code is false when its value is 0, so the fault must give a nonzero value even when
  // the errno passed in is 0.
  EXPECT_TRUE(MakeErrorCode(RenameFault::kReplacedMeanwhile, 0));  // never reads as success
  EXPECT_EQ(refused(MakeErrorCode(RenameFault::kFolderReplacedMeanwhile, 0)),
            "/m/A.mp3 rename failed with error : another program moved or replaced the folder "
            "meanwhile, so nothing is done in it");
  EXPECT_EQ(refused(MakeErrorCode(RenameFault::kFolderReplacedMidway, 0)),
            "/m/A.mp3 rename failed with error : another program moved or replaced the folder "
            "during this rename, so nothing more is done in it; every name the file was given is "
            "kept, the new name too");
  // An error_code carries only a number and a category, so this sentence can give just the pattern
  // of the temporary name. The next check passes the full path separately and gets it printed.
  EXPECT_EQ(refused(MakeErrorCode(RenameFault::kFolderReplacedAfterMoveAside, 0)),
            "/m/A.mp3 rename failed with error : another program moved or replaced the folder "
            "during this rename, so nothing more is done in it; the folder the rename began in "
            "holds the file under the new name and under a temporary name quelvar-….tmp");
  EXPECT_EQ(refused(std::make_error_code(std::errc::io_error), "/m/quelvar-0a1b2c3d.tmp"),
            "/m/A.mp3 rename failed with error : Input/output error; the file is now "
            "/m/quelvar-0a1b2c3d.tmp");
}

// The length is 8 for "quelvar-", 8 that vary and 4 for ".tmp", 20 in all, so substr(16) is
// exactly the ending. The stranded path in the test above has the same shape.
TEST(Messages, TemporaryNamesAreShortAndDiffer) {
  const std::string a = TemporaryName();
  const std::string b = TemporaryName();
  EXPECT_EQ(a.size(), 20u);
  EXPECT_EQ(a.substr(0, 8), "quelvar-");
  EXPECT_EQ(a.substr(16), ".tmp");
  // Two calls in a row in one process must not give the same name.
  EXPECT_NE(a, b);
}

}  // namespace
}  // namespace quelvar::core
