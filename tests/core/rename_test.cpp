// The Rename command on real temporary trees: the extension rule, never replacing, missing files,
// and what reaches the reports, compared as whole report lists and whole final trees.
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "core/rename_files.h"
#include "tests/support/rename_reports.h"
#include "tests/support/temp_tree.h"

namespace quelvar::core {
namespace {

using test::BuildTree;
using test::Expand;
using test::ReadTree;
using test::TempDir;
using Reports = std::vector<std::string>;
using Tree = std::map<std::string, std::string>;

Reports RunRename(const std::vector<std::string>& paths, const std::string& new_extension) {
  return test::RenameRecordingReports(paths, new_extension);
}

struct ExtensionCase {
  const char* label;
  std::string path;
  std::string new_extension;
  std::string expected;
};

// GoogleTest finds this overload through the namespace of its argument, so it has to stay beside
// the struct. A failing case then shows its label instead of a dump of the struct's bytes.
void PrintTo(const ExtensionCase& c, std::ostream* os) { *os << c.label; }

class ReplaceExtensionRule : public testing::TestWithParam<ExtensionCase> {};

// The rule works on the path as text, so no tree is built here and the paths need not exist.
TEST_P(ReplaceExtensionRule, ReplacesTheLastComponentsLastExtension) {
  EXPECT_EQ(ReplaceExtension(GetParam().path, GetParam().new_extension), GetParam().expected);
}

// The last dot, slash, backslash or colon decides. If it is a dot, the text from there on is
// replaced: "/music/a.b.mp3" loses ".mp3" and becomes "/music/a.b.wav". If it is one of the
// others, or there is none, the new extension is appended: in "/music/a.b:c" the colon comes after
// the dot, which gives "/music/a.b:c.wav". The new extension is taken literally, with no dot
// supplied, so "song.mp3" with "wav" becomes "songwav" and with an empty one "song".
const ExtensionCase kExtensionCases[] = {
    {"Simple", "/music/song.mp3", ".wav", "/music/song.wav"},
    {"MultiDot", "/music/a.b.mp3", ".wav", "/music/a.b.wav"},
    {"NoExtension", "/music/readme", ".wav", "/music/readme.wav"},
    {"OnlyExtension", "/music/.mp3", ".wav", "/music/.wav"},
    {"DotInDirectory", "/my.music/readme", ".wav", "/my.music/readme.wav"},
    {"BackslashStops", "C:\\my.music\\readme", ".wav", "C:\\my.music\\readme.wav"},
    {"ColonStops", "C:readme", ".wav", "C:readme.wav"},
    {"ColonInName", "/music/a.b:c", ".wav", "/music/a.b:c.wav"},
    {"WithoutDot", "song.mp3", "wav", "songwav"},
    {"Empty", "song.mp3", "", "song"},
    {"TrailingDot", "song.", ".wav", "song.wav"},
    {"NoDelimiterAtAll", "song", ".wav", "song.wav"},
    {"RelativeDotDir", "./song", ".wav", "./song.wav"},
    {"MultiByte", "/m/\u00e9t\u00e9.mp3", ".\u00f6gg", "/m/\u00e9t\u00e9.\u00f6gg"},
};

// The label becomes the last part of the test's name, so within the table it must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, ReplaceExtensionRule, testing::ValuesIn(kExtensionCases),
                         [](const auto& info) { return std::string(info.param.label); });

// One run of the command, from the starting tree to the final one. In tree, "name=text" is a file
// with that content, "name->target" a symbolic link, "name=>other" a hard link to an entry listed
// before it, and a trailing slash an empty directory.
struct RenameCase {
  const char* label;
  std::vector<std::string> tree;    // as for BuildTree
  std::vector<std::string> listed;  // "@" is the temporary directory
  std::string new_extension;
  // Expected in this order, one for each listed path, with "@" expanded as in listed.
  Reports reports;
  // Keys are relative to the temporary directory and "@" is not expanded here; a link is compared
  // by its target text, not by what it leads to.
  Tree final_tree;
};

void PrintTo(const RenameCase& c, std::ostream* os) { *os << c.label; }

// The cases settle what counts as a file. A directory, or a link to one, is reported as not found
// and left alone. A link to a file, or one that leads nowhere, is renamed as the link it is, and
// its target keeps its name.
class RenameOnRealTrees : public testing::TestWithParam<RenameCase> {};

// The temporary directory's path is known only at run time, so the listed paths and the expected
// reports are both expanded before they are used.
TEST_P(RenameOnRealTrees, ReportsEveryOutcomeAndNeverLosesData) {
  const RenameCase& c = GetParam();
  TempDir tmp;
  BuildTree(tmp.path(), c.tree);
  std::vector<std::string> listed;
  for (const auto& path : c.listed) listed.push_back(Expand(path, tmp.path()));
  Reports expected;
  for (const auto& report : c.reports) expected.push_back(Expand(report, tmp.path()));
  // The renames happen inside this expectation, so the tree has to be read after it. A mismatch
  // here does not end the test, and the tree is still compared.
  EXPECT_EQ(RunRename(listed, c.new_extension), expected);
  EXPECT_EQ(ReadTree(tmp.path()), c.final_tree);
}

// A taken new name is refused whatever holds it: a file, a directory, a dangling link or a hard
// link to the same file, for which a plain rename() would report success and leave both names. A
// path equal to its old one is still reported as renamed. An extension must not lead out of the
// directory: "/../sub/x" would make "song/../sub/x". The NUL case passes its length, 5, because a
// string built from the literal alone would end at ".wa". "song." plus 300 letters is a 305-byte
// name, above Linux's usual limit of 255.
const RenameCase kRenameCases[] = {
    {"MultiDotName",
     {"a.b.mp3=A"},
     {"@/a.b.mp3"},
     ".wav",
     {"status: @/a.b.wav renamed OK"},
     {{"a.b.wav", "file:A"}}},
    {"NoExtensionGetsOne",
     {"readme=R"},
     {"@/readme"},
     ".wav",
     {"status: @/readme.wav renamed OK"},
     {{"readme.wav", "file:R"}}},
    {"NameThatIsOnlyAnExtension",
     {".mp3=M"},
     {"@/.mp3"},
     ".wav",
     {"status: @/.wav renamed OK"},
     {{".wav", "file:M"}}},
    {"DotInDirectoryName",
     {"my.music/readme=R"},
     {"@/my.music/readme"},
     ".wav",
     {"status: @/my.music/readme.wav renamed OK"},
     {{"my.music", "dir"}, {"my.music/readme.wav", "file:R"}}},
    {"NewExtensionWithoutDot",
     {"song.mp3=S"},
     {"@/song.mp3"},
     "wav",
     {"status: @/songwav renamed OK"},
     {{"songwav", "file:S"}}},
    {"EmptyNewExtension",
     {"song.mp3=S"},
     {"@/song.mp3"},
     "",
     {"status: @/song renamed OK"},
     {{"song", "file:S"}}},
    {"NewNameExistsAsFile",
     {"song.mp3=NEW", "song.wav=OLD"},
     {"@/song.mp3"},
     ".wav",
     {"message: @/song.wav rename failed with error : File exists"},
     {{"song.mp3", "file:NEW"}, {"song.wav", "file:OLD"}}},
    {"NewNameIsDanglingLink",
     {"song.mp3=S", "song.wav->nowhere"},
     {"@/song.mp3"},
     ".wav",
     {"message: @/song.wav rename failed with error : File exists"},
     {{"song.mp3", "file:S"}, {"song.wav", "link:nowhere"}}},
    {"NewNameIsDirectory",
     {"song.mp3=S", "song.wav/inside=I"},
     {"@/song.mp3"},
     ".wav",
     {"message: @/song.wav rename failed with error : File exists"},
     {{"song.mp3", "file:S"}, {"song.wav", "dir"}, {"song.wav/inside", "file:I"}}},
    {"NewNameIsHardLinkToTheSameFile",
     {"song.mp3=S", "song.wav=>song.mp3"},
     {"@/song.mp3"},
     ".wav",
     {"message: @/song.wav rename failed with error : File exists"},
     {{"song.mp3", "file:S"}, {"song.wav", "file:S"}}},
    {"TwoFilesMapToOneNewName",
     {"song.mp3=three", "song.mp4=four"},
     {"@/song.mp3", "@/song.mp4"},
     ".wav",
     {"status: @/song.wav renamed OK",
      "message: @/song.wav rename failed with error : File exists"},
     {{"song.mp4", "file:four"}, {"song.wav", "file:three"}}},
    {"MissingFileIsReportedAndTheLoopGoesOn",
     {"b.mp3=B"},
     {"@/gone.mp3", "@/b.mp3"},
     ".wav",
     {"error: File: @/gone.mp3 not found", "status: @/b.wav renamed OK"},
     {{"b.wav", "file:B"}}},
    {"DirectoryIsNotAFile",
     {"d.mp3/x=X"},
     {"@/d.mp3"},
     ".wav",
     {"error: File: @/d.mp3 not found"},
     {{"d.mp3", "dir"}, {"d.mp3/x", "file:X"}}},
    {"LinkToDirectoryIsNotAFile",
     {"d/", "l.mp3->d"},
     {"@/l.mp3"},
     ".wav",
     {"error: File: @/l.mp3 not found"},
     {{"d", "dir"}, {"l.mp3", "link:d"}}},
    {"BrokenLinkIsRenamedItself",
     {"b.mp3->nowhere.mp3"},
     {"@/b.mp3"},
     ".wav",
     {"status: @/b.wav renamed OK"},
     {{"b.wav", "link:nowhere.mp3"}}},
    {"LinkToFileIsRenamedNotItsTarget",
     {"t.mp3=T", "l.mp3->t.mp3"},
     {"@/l.mp3"},
     ".wav",
     {"status: @/l.wav renamed OK"},
     {{"l.wav", "link:t.mp3"}, {"t.mp3", "file:T"}}},
    {"NewPathEqualToTheOld",
     {"song.mp3=S"},
     {"@/song.mp3"},
     ".mp3",
     {"status: @/song.mp3 renamed OK"},
     {{"song.mp3", "file:S"}}},
    {"CaseOnlyChangeOnCaseSensitiveFileSystem",
     {"SONG.MP3=S"},
     {"@/SONG.MP3"},
     ".mp3",
     {"status: @/SONG.mp3 renamed OK"},
     {{"SONG.mp3", "file:S"}}},
    {"CaseOnlyChangeOntoAnotherFileIsRefused",
     {"SONG.MP3=upper", "SONG.mp3=lower"},
     {"@/SONG.MP3"},
     ".mp3",
     {"message: @/SONG.mp3 rename failed with error : File exists"},
     {{"SONG.MP3", "file:upper"}, {"SONG.mp3", "file:lower"}}},
    {"CaseOnlyChangeOntoAHardLinkOfItselfIsRefused",
     {"SONG.MP3=S", "SONG.mp3=>SONG.MP3"},
     {"@/SONG.MP3"},
     ".mp3",
     {"message: @/SONG.mp3 rename failed with error : File exists"},
     {{"SONG.MP3", "file:S"}, {"SONG.mp3", "file:S"}}},
    {"NewExtensionWithDelimiterIsRefused",
     {"song.mp3=S", "sub/"},
     {"@/song.mp3"},
     "/../sub/x",
     {"message: @/song/../sub/x rename failed with error : Invalid argument"},
     {{"song.mp3", "file:S"}, {"sub", "dir"}}},
    {"NewExtensionWithNulIsRefused",
     {"song.mp3=S"},
     {"@/song.mp3"},
     std::string(".wa\0v", 5),
     {std::string("message: @/song.wa") + '\0' + "v rename failed with error : Invalid argument"},
     {{"song.mp3", "file:S"}}},
    {"NewPathTooLongIsRefused",
     {"song.mp3=S"},
     {"@/song.mp3"},
     "." + std::string(300, 'x'),
     {"message: @/song." + std::string(300, 'x') +
      " rename failed with error : File name too long"},
     {{"song.mp3", "file:S"}}},
    {"ListOrderIsKept",
     {"a.mp3=A", "sub/b.mp3=B", "sub/a.mp3=C"},
     {"@/sub/b.mp3", "@/a.mp3", "@/sub/a.mp3"},
     ".ogg",
     {"status: @/sub/b.ogg renamed OK", "status: @/a.ogg renamed OK",
      "status: @/sub/a.ogg renamed OK"},
     {{"a.ogg", "file:A"}, {"sub", "dir"}, {"sub/a.ogg", "file:C"}, {"sub/b.ogg", "file:B"}}},
    {"EmptyListDoesNothing", {"a.mp3=A"}, {}, ".wav", {}, {{"a.mp3", "file:A"}}},
};

INSTANTIATE_TEST_SUITE_P(Table, RenameOnRealTrees, testing::ValuesIn(kRenameCases),
                         [](const auto& info) { return std::string(info.param.label); });

// The list keeps the old names after a run and nothing carries the new ones back into it. The
// first run therefore reports new paths, and the second reports the old paths as not found,
// leaving the renamed files alone.
TEST(RenameListedFiles, SecondRunOverTheSameListFindsEveryRenamedFileMissing) {
  TempDir tmp;
  BuildTree(tmp.path(), {"a.mp3=A", "b.mp3=B"});
  const std::vector<std::string> listed = {tmp / "a.mp3", tmp / "b.mp3"};
  EXPECT_EQ(RunRename(listed, ".wav"), (Reports{"status: " + tmp / "a.wav renamed OK",
                                                "status: " + tmp / "b.wav renamed OK"}));
  EXPECT_EQ(RunRename(listed, ".wav"), (Reports{"error: File: " + tmp / "a.mp3 not found",
                                                "error: File: " + tmp / "b.mp3 not found"}));
  EXPECT_EQ(ReadTree(tmp.path()), (Tree{{"a.wav", "file:A"}, {"b.wav", "file:B"}}));
}

// A report of a missing file carries no new path: nothing was computed or tried for it.
TEST(RenameListedFiles, AMissingFileIsReportedWithoutANewPath) {
  TempDir tmp;
  BuildTree(tmp.path(), {"a.mp3=A"});
  std::vector<RenameReport> reports;
  // The missing path comes first, so the second report also shows that the run went on past it.
  RenameListedFiles(test::ListOf({tmp / "missing.mp3", tmp / "a.mp3"}), ".wav",
                    [&](const RenameReport& report) {
                      reports.push_back(report);
                      // The callback's answer steers the run: kGoOn lets it continue to the next
                      // entry.
                      return AfterReport::kGoOn;
                    });
  // An ASSERT, because the lines below index both reports and must not run on a shorter list.
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0].outcome, RenameOutcome::kNotFound);
  EXPECT_EQ(reports[0].new_path, "");
  EXPECT_EQ(reports[1].new_path, tmp / "a.wav");
}

}  // namespace
}  // namespace quelvar::core
