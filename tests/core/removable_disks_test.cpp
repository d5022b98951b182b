// Renames on the file systems of cards and sticks, mounted for real through FUSE from disk images
// (tests/support/fuse_mounts.h): FAT (fusefat), exFAT (exfat-fuse on a loop device) and NTFS
// (lowntfs-3g, ignoring case with Windows' name rules). None has an atomic no-replace rename; FAT
// and exFAT have no hard links either, and all three ignore letter case. Names the disk cannot
// hold, another process creating the new names meanwhile, and changes of letter case alone must
// never cost a file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "tests/support/fault_tools.h"
#include "tests/support/fuse_mounts.h"
#include "tests/support/sanitizers.h"
#include "tests/support/temp_tree.h"

namespace quelvar::test {
namespace {

using Reports = std::vector<std::string>;

// Each test gets a fresh image of its kind, mounted; a machine that cannot mount it skips.
class RemovableDisk : public testing::TestWithParam<DiskKind> {
 protected:
  void SetUp() override {
    if (!disk_.why_not().empty()) GTEST_SKIP() << disk_.why_not();
  }

  TempDir tmp;
  Disk disk_{tmp, GetParam()};
};

TEST_P(RemovableDisk, ChangesLetterCaseAloneAndRefusesAGenuineCollision) {
  const std::string& d = disk_.dir();
  BuildTree(d, {"SONG.MP3=song", "low.MP3=low", "C.MP3=c", "C.OGG=old c"});
  const ProcessResult case_only = Rename({d + "/SONG.MP3", d + "/low.MP3"}, ".mp3");
  const ProcessResult collision = Rename({d + "/C.MP3"}, ".ogg");
  EXPECT_EQ(SplitLines(case_only.out),
            (Reports{Renamed(d + "/SONG.mp3"), Renamed(d + "/low.mp3"), Counts(2, 0, 0)}));
  EXPECT_EQ(SplitLines(collision.out),
            (Reports{Refused(d + "/C.ogg", "File exists"), Counts(0, 0, 1)}));
  // Exactly the new names with their contents; nothing left under a temporary name.
  EXPECT_EQ(disk_.ExactTree(), (Tree{{"C.MP3", "file:c"},
                                     {"C.OGG", "file:old c"},
                                     {"SONG.mp3", "file:song"},
                                     {"low.mp3", "file:low"}}));
}

// A name near the longest the disk holds (255 characters) changes case too: the temporary name
// of the two steps is short whatever the name.
TEST_P(RemovableDisk, ChangesTheLetterCaseOfALongName) {
  const std::string& d = disk_.dir();
  const std::string stem(250, 'L');
  BuildTree(d, {stem + ".MP3=long"});
  const ProcessResult run = Rename({d + "/" + stem + ".MP3"}, ".mp3");
  EXPECT_EQ(SplitLines(run.out), (Reports{Renamed(d + "/" + stem + ".mp3"), Counts(1, 0, 0)}));
  EXPECT_EQ(disk_.ExactTree(), (Tree{{stem + ".mp3", "file:long"}}));
}

TEST_P(RemovableDisk, RefusesANameItCannotHoldAndEveryFileStays) {
  const std::string& d = disk_.dir();
  std::vector<std::string> items;
  std::vector<std::string> listed;
  Tree before;
  for (const char* name : {"A", "B", "C", "D", "E", "F", "G"}) {
    items.push_back(std::string(name) + ".MP3=" + name);
    listed.push_back(d + "/" + name + ".MP3");
    before[std::string(name) + ".MP3"] = std::string("file:") + name;
  }
  BuildTree(d, items);
  for (const char* extension : {".W*V", ".W?V", ".W:V", ".W<V", ".W|V"}) {
    const ProcessResult run = Rename(listed, extension);
    std::vector<std::string> expected;
    expected.reserve(listed.size() + 1);
    for (const std::string& path : listed) {
      expected.push_back(
          Refused(path.substr(0, path.size() - 4) + extension, GetParam().refused_name_reason));
    }
    expected.push_back(Counts(0, 0, 7));
    EXPECT_EQ(SplitLines(run.out), expected) << extension;
    EXPECT_EQ(disk_.ExactTree(), before) << extension;  // nothing lost, no placeholder left
  }
}

TEST_P(RemovableDisk, NeverReplacesAFileAnotherProcessCreatesMeanwhile) {
  const std::string d = disk_.dir() + "/sub";  // FAT's root directory holds few entries
  const int files = GetParam().racer_files;
  std::vector<std::string> items;
  std::vector<std::string> listed;
  for (int i = 0; i < files; ++i) {
    items.push_back("F" + std::to_string(i) + ".MP3=" + std::to_string(i));
    listed.push_back(d + "/F" + std::to_string(i) + ".MP3");
  }
  BuildTree(disk_.dir(), {"sub/"});
  BuildTree(d, items);
  // A second process creates the new names as fast as it can, each with an exclusive create
  // (noclobber), and logs every name it created; the rename starts once it is under way. It is
  // asked to stop between two names, so that no name it created goes unlogged.
  const std::string script = R"sh(d=$1; list=$2; log=$3; cli=$4; n=$5; stop=$log.stop
    ( set -C; while [ ! -e "$stop" ]; do i=0; while [ $i -lt $n ] && [ ! -e "$stop" ]; do
        echo racer 2>/dev/null >"$d/F$i.WAV" && echo "F$i.WAV" >>"$log"; i=$((i + 1)); done; done
    ) &
    racer=$!
    while [ ! -s "$log" ]; do sleep 0.01; done  # the racer is under way
    "$cli" rename --ext .WAV --from "$list" >/dev/null 2>&1
    : >"$stop"; wait $racer; true)sh";
  WriteFile(tmp / "list", Lines(listed));
  WriteFile(tmp / "racer.log", "");
  const ProcessResult run =
      RunProcess({"timeout", "100", "sh", "-c", script, "sh", d, tmp / "list", tmp / "racer.log",
                  QUELVAR_CLI_PATH, std::to_string(files)});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const Tree tree = disk_.ExactTree("/sub");
  // Every file the racer created still holds its text, and every listed file is under exactly
  // one name with its own content.
  const std::vector<std::string> created = SplitLines(ReadFile(tmp / "racer.log"));
  EXPECT_FALSE(created.empty());
  for (const std::string& name : created) EXPECT_EQ(tree.at(name), "file:racer\n") << name;
  int renamed = 0;
  for (int i = 0; i < files; ++i) {
    const std::string stem = "F" + std::to_string(i);
    const std::string own = "file:" + std::to_string(i);
    const bool as_mp3 = tree.count(stem + ".MP3") == 1 && tree.at(stem + ".MP3") == own;
    const bool as_wav = tree.count(stem + ".WAV") == 1 && tree.at(stem + ".WAV") == own;
    EXPECT_NE(as_mp3, as_wav) << stem;
    renamed += as_wav ? 1 : 0;
  }
  EXPECT_EQ(tree.size(), static_cast<std::size_t>(files) + created.size()) << [&] {
    std::string unexpected;  // neither a listed file nor one the racer logged
    for (const auto& [name, content] : tree) {
      const bool logged = std::find(created.begin(), created.end(), name) != created.end();
      if (!logged && content != "file:" + name.substr(1, name.size() - 5)) {
        unexpected += " " + name + "=" + content;
      }
    }
    return unexpected;
  }();
  std::printf("%s: racer created %zu names, %d files renamed\n", GetParam().label, created.size(),
              renamed);
}

INSTANTIATE_TEST_SUITE_P(Images, RemovableDisk, testing::ValuesIn(RemovableDiskKinds()),
                         [](const auto& info) { return std::string(info.param.label); });

// A kill during a change of letter case, at the rename that gives the file its new name (the
// second rename: the first moved it to the temporary name), ten times on each disk: the file is
// whole under its old name, its new name or the run's temporary name, and an empty file under
// the song's name is only ever the placeholder just reserved, beside the temporary name that
// holds the file. A later run finishes the change and says so.
class KilledDuringACaseChange : public testing::TestWithParam<const char*> {};

bool IsTemporaryName(const std::string& name) {
  return name.size() == 20 && name.starts_with("quelvar-") && name.ends_with(".tmp");
}

TEST_P(KilledDuringACaseChange, LeavesTheFileWholeAndALaterRunFinishesIt) {
  if (const std::string why = WhyStraceCannotRun(); !why.empty()) GTEST_SKIP() << why;
  TempDir tmp;
  Disk disk(tmp, DiskKindNamed(GetParam()));
  if (!disk.why_not().empty()) GTEST_SKIP() << disk.why_not();
  int finished_later = 0;
  for (int kill = 0; kill < 10; ++kill) {
    const std::string folder = "k" + std::to_string(kill);
    const std::string song = "file:song " + std::to_string(kill);
    const std::string d = disk.dir() + "/" + folder;
    BuildTree(disk.dir(), {folder + "/SONG.MP3=" + song.substr(5)});
    const ProcessResult killed =
        RunProcess(Strace({"-f", "-o", "/dev/null", "-e", "inject=renameat:signal=KILL:when=2"},
                          CliCommand({"rename", "--ext", ".mp3", "--from", "-"})),
                   Lines({d + "/SONG.MP3"}));
    EXPECT_EQ(killed.exit_code, 128 + SIGKILL) << killed.out << killed.err;
    const Tree left = disk.ExactTree("/" + folder);
    int holding = 0;
    for (const auto& [name, content] : left) {
      const bool song_name = name == "SONG.MP3" || name == "SONG.mp3";
      if (content == song) {
        ++holding;
        EXPECT_TRUE(song_name || IsTemporaryName(name)) << name;
      } else {
        // Nothing else but the placeholder of the new name, beside the file's temporary name.
        EXPECT_EQ(name, "SONG.mp3") << content;
        EXPECT_EQ(content, "file:");
        EXPECT_TRUE(std::any_of(left.begin(), left.end(), [&](const auto& entry) {
          return IsTemporaryName(entry.first) && entry.second == song;
        })) << "an empty song without its file beside it";
      }
    }
    EXPECT_EQ(holding, 1) << "kill " << kill;
    const ProcessResult later =
        RunProcess(Merged(CliCommand({"rename", "--ext", ".mp3", d, "*.mp3"})));
    const bool finished = left.count("SONG.mp3") == 1 && left.at("SONG.mp3") == "file:";
    finished_later += finished ? 1 : 0;
    EXPECT_EQ(SplitLines(later.out),
              (Reports{"1 files",
                       Renamed(d + "/SONG.mp3") +
                           (finished ? "; an earlier run was stopped while changing the letter "
                                       "case of this name, and this run finished it"
                                     : ""),
                       Counts(1, 0, 0)}))
        << "kill " << kill;
    EXPECT_EQ(disk.ExactTree("/" + folder), (Tree{{"SONG.mp3", song}})) << "kill " << kill;
  }
  // The kill falls between the reservation and the rename over it: the case the later run
  // finishes is met, not only the others.
  EXPECT_GT(finished_later, 0);
  std::printf("%s: %d of 10 kills left the placeholder, finished by the later run\n", GetParam(),
              finished_later);
}

INSTANTIATE_TEST_SUITE_P(WithoutHardLinks, KilledDuringACaseChange, testing::Values("Fat", "ExFat"),
                         [](const auto& info) { return std::string(info.param); });

// The second step of a change of case is refused (an I/O error injected into it): the file goes
// back under its old name and the refusal is reported. When putting it back fails too, the
// report ends with the name the file has now.
TEST(RemovableDiskNtfs, ACaseChangeWhoseSecondStepFailsPutsTheFileBackOrSaysWhereItIs) {
  if (const std::string why = WhyStraceCannotRun(); !why.empty()) GTEST_SKIP() << why;
  TempDir tmp;
  Disk ntfs(tmp, DiskKindNamed("Ntfs"));
  if (!ntfs.why_not().empty()) GTEST_SKIP() << ntfs.why_not();
  const std::string& d = ntfs.dir();
  const std::string refusal = Refused(d + "/SONG.mp3", "Input/output error");
  // ntfs-3g takes no rename flags, so each step links its new name: the first step links the
  // temporary name, the second the new name, the put-back the old name again.
  for (const char* failing : {"2", "2+"}) {
    BuildTree(d, {"SONG.MP3=song"});
    const ProcessResult run =
        RunProcess(Strace({"-f", "-o", "/dev/null", "-e", "trace=linkat", "-e",
                           std::string("inject=linkat:error=EIO:when=") + failing},
                          RenameFromInput(".mp3")),
                   Lines({d + "/SONG.MP3"}));
    EXPECT_EQ(run.exit_code, 1) << run.err;
    const Reports reports = SplitLines(run.out);
    ASSERT_EQ(reports.size(), 2u) << run.out;
    EXPECT_EQ(reports[1], Counts(0, 0, 1));
    const Tree tree = ntfs.ExactTree();
    if (std::string(failing) == "2") {
      EXPECT_EQ(reports[0], refusal);
      EXPECT_EQ(tree, (Tree{{"SONG.MP3", "file:song"}}));
    } else {
      const std::string now = "; the file is now " + d + "/";
      ASSERT_TRUE(reports[0].starts_with(refusal + now)) << reports[0];
      const std::string name = reports[0].substr(refusal.size() + now.size());
      EXPECT_EQ(tree, (Tree{{name, "file:song"}}));
      EXPECT_EQ(name.size(), 20u) << name;
      RemoveTree(d + "/" + name);
    }
  }
}

// With no descriptor left to read the directory (the look that tells a change of case from a
// collision), the refusal names that reason, not "File exists".
TEST(RemovableDiskExFat, ACaseChangeWithoutDescriptorsSaysSo) {
#if defined(QUELVAR_ADDRESS_SANITIZER)
  GTEST_SKIP() << "the sanitizers' runtime needs more descriptors than this test leaves";
#endif
  TempDir tmp;
  Disk exfat(tmp, DiskKindNamed("ExFat"));
  if (!exfat.why_not().empty()) GTEST_SKIP() << exfat.why_not();
  const std::string& d = exfat.dir();
  BuildTree(d, {"SONG.MP3=song"});
  // Standard input, output and error, and the directory the file is renamed in; descriptors the
  // test runner left open are closed first.
  const ProcessResult run = RunProcess(
      {"sh", "-c", R"(exec 2>&1 3>&- 4>&- 5>&- 6>&- 7>&- 8>&- 9>&-; ulimit -n 4 && exec "$@")",
       "sh", QUELVAR_CLI_PATH, "rename", "--ext", ".mp3", "--from", "-"},
      Lines({d + "/SONG.MP3"}));
  EXPECT_EQ(SplitLines(run.out),
            (Reports{Refused(d + "/SONG.mp3", "Too many open files"), Counts(0, 0, 1)}));
  EXPECT_EQ(exfat.ExactTree(), (Tree{{"SONG.MP3", "file:song"}}));
}

}  // namespace
}  // namespace quelvar::test
