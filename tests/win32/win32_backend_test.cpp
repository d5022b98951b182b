// The Windows backend under wine: the system's own wildcard rules and case-insensitive names,
// hidden and system entries, dot-directories, the no-replace rename, strict UTF-16 conversion and
// extended-length paths. Only what wine reproduces faithfully is asserted here.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/file_system.h"
#include "core/find_files.h"
#include "core/rename_files.h"
#include "core/win32/wide_path.h"
#include "tests/support/find_every_way.h"
#include "tests/support/rename_reports.h"
#include "tests/support/temp_tree.h"

namespace quelvar::core {
namespace {

namespace fs = std::filesystem;
using win32::ExtendedLengthPath;
using win32::NarrowStrict;
using win32::WidenStrict;
using Paths = std::vector<std::string>;
using test::TempDir;

// value() throws when the text is not valid UTF-8, so test paths must be well formed. Invalid
// input is tested on WidenStrict directly.
std::wstring Wide(const std::string& utf8) { return WidenStrict(utf8).value(); }

// CREATE_NEW fails if the name is taken, in any letter case, so a test cannot overwrite one of its
// own files by mistake. The leading :: on the Windows call is needed because this helper has the
// same name. A failed ASSERT leaves the helper only, and the test goes on.
void WriteFile(const std::string& path, const std::string& content = "x") {
  const HANDLE file = ::CreateFileW(ExtendedLengthPath(Wide(path)).c_str(), GENERIC_WRITE, 0,
                                    nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
  DWORD written = 0;
  ::WriteFile(file, content.data(), static_cast<DWORD>(content.size()), &written, nullptr);
  ::CloseHandle(file);
}

// Creates a single level, so parents must be made before their children.
void MakeDir(const std::string& path) {
  ASSERT_TRUE(::CreateDirectoryW(ExtendedLengthPath(Wide(path)).c_str(), nullptr)) << path;
}

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty string,
// so comparing with non-empty content also proves that the file exists.
std::string ReadFile(const std::string& path) {
  std::ifstream in(fs::path(ExtendedLengthPath(Wide(path))), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Used where the order of the results is not part of what is tested.
Paths Sorted(Paths paths) {
  std::sort(paths.begin(), paths.end());
  return paths;
}

Paths Find(const std::string& start, const std::string& mask) {
  // The system's search on reader threads too: the same result with 2, 8 and 64 of them.
  const auto result = test::FindEveryWay(start, mask);
  // Each path is copied into a string of its own, so the list does not depend on the result it
  // came from.
  Paths out;
  for (std::size_t i = 0; i < result.paths.size(); ++i) out.emplace_back(result.paths[i]);
  return out;
}

// Really renames on disk and returns the reports as text, in order. They start with "status: " for
// a success, "message: " for a refusal and "error: " for a file not found.
std::vector<std::string> Rename(const Paths& paths, const std::string& extension) {
  return test::RenameRecordingReports(paths, extension);
}

TEST(Win32Paths, ExtendedLengthPrefixOnlyForLongAbsolutePaths) {
  const std::wstring long_tail(300, L'd');
  struct Case {
    std::wstring path;
    std::wstring expected;
  };
  const Case cases[] = {
      {L"C:\\short\\path", L"C:\\short\\path"},
      {L"C:\\" + long_tail, L"\\\\?\\C:\\" + long_tail},
      {L"\\\\server\\share\\" + long_tail, L"\\\\?\\UNC\\server\\share\\" + long_tail},
      {L"\\\\?\\C:\\" + long_tail, L"\\\\?\\C:\\" + long_tail},
      {L"relative\\" + long_tail, L"relative\\" + long_tail},
      {L"C:/" + long_tail, L"C:/" + long_tail},
      {L"C:\\a\\..\\" + long_tail, L"C:\\a\\..\\" + long_tail},
      {L"C:\\" + long_tail + L"\\.", L"C:\\" + long_tail + L"\\."},
  };
  for (const Case& c : cases) EXPECT_EQ(ExtendedLengthPath(c.path), c.expected);
}

// Strict means no replacement characters: bad input gives no value, while empty input gives an
// empty string. The bad samples are a lone Latin-1 byte, an overlong encoding of '/' and half a
// surrogate pair. The last line checks a character that takes two UTF-16 units and four UTF-8
// bytes.
TEST(Win32Paths, ConversionIsStrict) {
  EXPECT_EQ(WidenStrict("\xc3\x84rger.mp3"), std::wstring(L"\u00c4rger.mp3"));
  EXPECT_EQ(NarrowStrict(L"\u00c4rger.mp3"), std::string("\xc3\x84rger.mp3"));
  EXPECT_EQ(WidenStrict(""), std::wstring());
  EXPECT_FALSE(WidenStrict("caf\xe9.mp3").has_value());
  EXPECT_FALSE(WidenStrict("\xc0\xaf").has_value());
  EXPECT_FALSE(NarrowStrict(std::wstring(L"a\xd800z")).has_value());
  EXPECT_EQ(NarrowStrict(L"\U0001F3B5"), std::string("\xf0\x9f\x8e\xb5"));
}

TEST(Win32FindFiles, UsesBackslashesAndTheSystemsCaseInsensitiveMatching) {
  TempDir tmp;
  WriteFile(tmp / "\xc3\x84RGER.MP3");  // ÄRGER.MP3
  WriteFile(tmp / "song.Mp3");
  WriteFile(tmp / "other.wav");
  MakeDir(tmp / "Sub");
  WriteFile(tmp / "Sub\\deep.mp3");
  // The mask has a small ä and the file a capital one, so ignoring case has to work beyond ASCII.
  EXPECT_EQ(Sorted(Find(tmp.path(), "*\xc3\xa4rger*")), (Paths{tmp / "\xc3\x84RGER.MP3"}));
  // The start already ends in a backslash, and the expected paths show that no second one is
  // added.
  const Paths found = Find(tmp.path() + "\\", "*.mp3");
  EXPECT_EQ(Sorted(found),
            Sorted({tmp / "\xc3\x84RGER.MP3", tmp / "song.Mp3", tmp / "Sub\\deep.mp3"}));
  // Looks at the unsorted result, because the order is the point here.
  EXPECT_EQ(found.back(), tmp / "Sub\\deep.mp3");  // own files before the subdirectory's
  EXPECT_EQ(test::FindEveryWay(tmp.path(), "*.mp3").paths.size(), 3u);
}

// A directory link back to the start or above it is not entered; one elsewhere is followed.
TEST(Win32FindFiles, NeverEntersALinkThatLeadsAboveTheStart) {
  TempDir tmp;
  MakeDir(tmp / "outside");
  WriteFile(tmp / "outside\\precious.mp3");
  MakeDir(tmp / "library");
  WriteFile(tmp / "library\\shared.mp3");
  MakeDir(tmp / "music");
  WriteFile(tmp / "music\\a.mp3");
  // One link leads to the parent of the start, one to the start itself and one to a folder beside
  // it. Only the last may be followed.
  const std::pair<const char*, std::string> links[] = {
      {"music\\up", tmp.path()}, {"music\\self", tmp / "music"}, {"music\\lib", tmp / "library"}};
  for (const auto& [name, target] : links) {
    // Windows may refuse to create links without the right privilege. The test is then skipped,
    // not failed.
    if (!::CreateSymbolicLinkW(Wide(tmp / name).c_str(), Wide(target).c_str(),
                               SYMBOLIC_LINK_FLAG_DIRECTORY)) {
      GTEST_SKIP() << "directory links cannot be made here: error " << ::GetLastError();
    }
  }
  const Paths found = Sorted(Find(tmp / "music", "*.mp3"));
  // The harmless link is tried first. If nothing is found through it, the absence of files behind
  // the other two would prove nothing.
  if (std::find(found.begin(), found.end(), tmp / "music\\lib\\shared.mp3") == found.end()) {
    GTEST_SKIP() << "the system does not walk through directory links here (wine 8 makes them "
                    "but lists nothing below them)";
  }
  // precious.mp3 can be reached only through "up", and going through "self" would list a.mp3
  // again. The exact list rules out both.
  EXPECT_EQ(found, (Paths{tmp / "music\\a.mp3", tmp / "music\\lib\\shared.mp3"}));
}

// README and noext have no dot and still match *.*, by the Windows rule. The directory Sub is
// walked but not listed itself.
TEST(Win32FindFiles, StarDotStarMatchesEveryNameAndTheEmptyMaskNone) {
  TempDir tmp;
  WriteFile(tmp / "README");
  WriteFile(tmp / "a.b.c");
  MakeDir(tmp / "Sub");
  WriteFile(tmp / "Sub\\noext");
  EXPECT_EQ(Sorted(Find(tmp.path(), "*.*")),
            Sorted({tmp / "README", tmp / "a.b.c", tmp / "Sub\\noext"}));
  EXPECT_EQ(Find(tmp.path(), ""), Paths{});
}

// The leading dot matters for directories only: .dotfile.mp3 is listed, while the file inside
// .cache is not, although it matches the mask. The hidden and system attributes keep neither a
// file nor a directory out.
TEST(Win32FindFiles, ListsHiddenAndSystemFilesEntersHiddenDirectoriesSkipsDotDirectories) {
  TempDir tmp;
  WriteFile(tmp / "hidden.mp3");
  MakeDir(tmp / "System");
  WriteFile(tmp / "System\\inside.mp3");
  MakeDir(tmp / ".cache");
  WriteFile(tmp / ".cache\\skipped.mp3");
  WriteFile(tmp / ".dotfile.mp3");
  const DWORD hidden_system = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  ASSERT_TRUE(::SetFileAttributesW(Wide(tmp / "hidden.mp3").c_str(), hidden_system));
  ASSERT_TRUE(
      ::SetFileAttributesW(Wide(tmp / "System").c_str(), hidden_system | FILE_ATTRIBUTE_DIRECTORY));
  EXPECT_EQ(Sorted(Find(tmp.path(), "*.mp3")),
            Sorted({tmp / "hidden.mp3", tmp / ".dotfile.mp3", tmp / "System\\inside.mp3"}));
}

TEST(Win32FindFiles, LongPathsAreWalkedWithThePrefix) {
  TempDir tmp;
  std::string dir = tmp.path();
  // Four levels of a backslash and 100 equal letters add 4 x 101 = 404 characters to the start.
  // Each name alone stays below the limit for a single component.
  for (int level = 0; level < 4; ++level) {
    dir += "\\" + std::string(100, static_cast<char>('a' + level));
    MakeDir(dir);
  }
  ASSERT_GT(dir.size(), 400u);
  WriteFile(dir + "\\deep.mp3", "deep");
  // The prefix is for system calls only. The paths found and the reports below show the plain
  // path.
  EXPECT_EQ(Find(tmp.path(), "*.mp3"), (Paths{dir + "\\deep.mp3"}));
  EXPECT_EQ(Rename({dir + "\\deep.mp3"}, ".wav"),
            (std::vector<std::string>{"status: " + dir + "\\deep.wav renamed OK"}));
  EXPECT_EQ(ReadFile(dir + "\\deep.wav"), "deep");
}

// The second pair differs in case only: tune.wav and TUNE.WAV are the same name to Windows, so
// both renames must be refused.
TEST(Win32Rename, NeverReplacesAnExistingFileAlsoOfAnotherCase) {
  TempDir tmp;
  WriteFile(tmp / "song.mp3", "new");
  WriteFile(tmp / "song.wav", "old");
  WriteFile(tmp / "tune.mp3", "tune");
  WriteFile(tmp / "TUNE.WAV", "old tune");
  const auto reports = Rename({tmp / "song.mp3", tmp / "tune.mp3"}, ".wav");
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_TRUE(reports[0].starts_with("message: " + tmp / "song.wav rename failed with error : "))
      << reports[0];
  EXPECT_TRUE(reports[1].starts_with("message: " + tmp / "tune.wav rename failed with error : "))
      << reports[1];
  // Something must follow the colon. The system's wording is not pinned, as it may vary.
  EXPECT_GT(reports[0].size(), ("message: " + tmp / "song.wav rename failed with error : ").size());
  // Reading all four files shows that neither the sources nor the files in the way were touched.
  EXPECT_EQ(ReadFile(tmp / "song.mp3"), "new");
  EXPECT_EQ(ReadFile(tmp / "song.wav"), "old");
  EXPECT_EQ(ReadFile(tmp / "tune.mp3"), "tune");
  EXPECT_EQ(ReadFile(tmp / "TUNE.WAV"), "old tune");
}

// The check's refusal of a name already taken is the portable condition, whatever code Windows
// gave, so the window can say "an entry of that name already exists" there as on Linux.
TEST(Win32Rename, TheChecksRefusalOfATakenNameIsFileExists) {
  TempDir tmp;
  WriteFile(tmp / "song.mp3");
  WriteFile(tmp / "SONG.WAV");
  std::vector<RenameReport> reports;
  // Collects the reports of the check alone. Returning kGoOn tells it to carry on with the next
  // file.
  PreviewRenames(test::ListOf({tmp / "song.mp3"}), ".wav", [&](const RenameReport& report) {
    reports.push_back(report);
    return AfterReport::kGoOn;
  });
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].outcome, RenameOutcome::kRefused);
  // Comparing with std::errc asks whether the code is equivalent to that condition, not whether
  // the numbers are equal, so different Windows codes can satisfy it.
  EXPECT_EQ(reports[0].error, std::errc::file_exists) << reports[0].error.message();
}

TEST(Win32Rename, RenamesFindsCaseInsensitivelyAndKeepsASelfRename) {
  TempDir tmp;
  WriteFile(tmp / "song.mp3", "S");
  WriteFile(tmp / "\xc3\xa4rger.mp3", "A");  // ärger.mp3
  MakeDir(tmp / "dir.mp3");
  const RenameDirectory dir(tmp.path() + "\\", {});
  ASSERT_TRUE(dir.open());
  EXPECT_TRUE(dir.IsExistingFile("SONG.MP3"));
  EXPECT_TRUE(dir.IsExistingFile("\xc3\x84RGER.MP3"));  // ÄRGER.MP3
  // A directory does not count as an existing file, whatever its name. That is why dir.mp3 is
  // reported as not found further down.
  EXPECT_FALSE(dir.IsExistingFile("dir.mp3"));
  EXPECT_FALSE(dir.IsExistingFile("missing.mp3"));
  // The new name equals the old one. The file must not be taken for an obstacle to itself, so this
  // is a success and song.mp3 is still there for the next rename.
  EXPECT_EQ(Rename({tmp / "song.mp3"}, ".mp3"),
            (std::vector<std::string>{"status: " + tmp / "song.mp3 renamed OK"}));
  EXPECT_EQ(Rename({tmp / "song.mp3", tmp / "dir.mp3"}, ".wav"),
            (std::vector<std::string>{"status: " + tmp / "song.wav renamed OK",
                                      "error: File: " + tmp / "dir.mp3 not found"}));
  EXPECT_EQ(ReadFile(tmp / "song.wav"), "S");
}

// To Windows the new name SONG.mp3 already exists, as the very file being renamed. That must not
// count as a collision, while tune.ogg, a different file, must.
TEST(Win32Rename, ChangesLetterCaseAloneInPlace) {
  TempDir tmp;
  WriteFile(tmp / "SONG.MP3", "S");
  WriteFile(tmp / "TUNE.MP3", "T");
  WriteFile(tmp / "tune.ogg", "other");
  EXPECT_EQ(Rename({tmp / "SONG.MP3", tmp / "TUNE.MP3"}, ".mp3"),
            (std::vector<std::string>{"status: " + tmp / "SONG.mp3 renamed OK",
                                      "status: " + tmp / "TUNE.mp3 renamed OK"}));
  // The search returns names as they are stored on disk, which shows that the letter case really
  // changed. IsExistingFile could not tell, as it ignores case.
  const FindResult found = test::FindEveryWay(tmp.path(), "*.mp3");
  // An ASSERT, because the next lines read the first two paths.
  ASSERT_EQ(found.paths.size(), 2u);
  std::vector<std::string> names = {std::string(found.paths[0]), std::string(found.paths[1])};
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{tmp / "SONG.mp3", tmp / "TUNE.mp3"}));
  EXPECT_EQ(ReadFile(tmp / "SONG.mp3"), "S");
  // Another file under the new name in other letters is a genuine collision.
  const auto collision = Rename({tmp / "TUNE.mp3"}, ".OGG");
  ASSERT_EQ(collision.size(), 1u);
  EXPECT_TRUE(collision[0].starts_with("message: " + tmp / "TUNE.OGG rename failed"))
      << collision[0];
  EXPECT_EQ(ReadFile(tmp / "tune.ogg"), "other");
}

TEST(Win32Rename, UndoTakesARunBack) {
  TempDir tmp;
  WriteFile(tmp / "a.mp3", "A");
  WriteFile(tmp / "b.mp3", "B");
  RenameRecord record;
  // The run enters each successful rename in the record passed last, which UndoRenames then works
  // from.
  RenameListedFiles(
      FindFiles(tmp.path(), "*.mp3").paths, ".wav",
      [](const RenameReport&) { return AfterReport::kGoOn; }, {}, &record);
  EXPECT_EQ(record.size(), 2u);
  // Undoing reports each file in the same form as a rename, with kRenamed for one that got its old
  // name back. kCompleted means that the run was not stopped early.
  EXPECT_EQ(UndoRenames(record,
                        [](const RenameReport& report) {
                          EXPECT_EQ(report.outcome, RenameOutcome::kRenamed) << report.new_path;
                          return AfterReport::kGoOn;
                        }),
            RunEnd::kCompleted);
  EXPECT_EQ(ReadFile(tmp / "a.mp3"), "A");
  EXPECT_EQ(ReadFile(tmp / "b.mp3"), "B");
}

// Appended to "song", these extensions would no longer be part of a plain file name: they would
// lead into another directory or, with the colon, name a stream of the file. The message still
// shows the path as put together, for example one ending in "song:stream".
TEST(Win32Rename, NewExtensionWithADelimiterIsRefused) {
  TempDir tmp;
  WriteFile(tmp / "song.mp3", "S");
  for (const std::string extension : {"\\..\\x", "/x", ":stream"}) {
    const auto reports = Rename({tmp / "song.mp3"}, extension);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], "message: " + tmp / "song" + extension +
                              " rename failed with error : Invalid argument");
  }
  // The same file serves all three rounds, which works only because each rename was refused.
  EXPECT_EQ(ReadFile(tmp / "song.mp3"), "S");
}

}  // namespace
}  // namespace quelvar::core
