// Renames the file system refuses, caused for real: no permission, immutable and append-only
// entries, a read-only mount, an injected I/O error, and FAT through FUSE, which has no atomic
// no-replace rename. Each refusal is reported with the system's reason, the file stays as it was
// and the loop goes on.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "tests/support/fault_tools.h"
#include "tests/support/temp_tree.h"

namespace quelvar::test {
namespace {

using Reports = std::vector<std::string>;
using Tree = std::map<std::string, std::string>;

std::string Lines(const std::vector<std::string>& paths) {
  std::string text;
  for (const auto& path : paths) text += path + "\n";
  return text;
}

// quelvar-cli renaming the paths it reads from standard input; the reports of both streams in
// one text, in their order.
std::vector<std::string> RenameFromInput(const std::string& new_extension) {
  return Merged(CliCommand({"rename", "--ext", new_extension, "--from", "-"}));
}

ProcessResult Rename(const std::vector<std::string>& paths, const std::string& new_extension) {
  return RunProcess(RenameFromInput(new_extension), Lines(paths));
}

std::string Refused(const std::string& new_path, const std::string& reason) {
  return new_path + " rename failed with error : " + reason;
}

std::string Renamed(const std::string& new_path) { return new_path + " renamed OK"; }

std::string Counts(int renamed, int not_found, int refused) {
  return std::to_string(renamed) + " renamed, " + std::to_string(not_found) + " not found, " +
         std::to_string(refused) + " refused";
}

TEST(RenameFaults, PermissionDeniedIsReportedAndTheFileKept) {
  if (::geteuid() == 0 && !HaveProgram("setpriv")) GTEST_SKIP() << "setpriv is not installed";
  TempDir tmp;
  BuildTree(tmp.path(), {"ro/song.mp3=S", "rw/free.mp3=F"});
  ASSERT_EQ(::chmod((tmp / "ro").c_str(), 0555), 0);
  const ProcessResult run = RunWithoutDacOverride(
      RenameFromInput(".wav"), Lines({tmp / "ro/song.mp3", tmp / "rw/free.mp3"}));
  ::chmod((tmp / "ro").c_str(), 0755);
  EXPECT_EQ(run.exit_code, 1) << run.err;
  EXPECT_EQ(SplitLines(run.out), (Reports{Refused(tmp / "ro/song.wav", "Permission denied"),
                                          Renamed(tmp / "rw/free.wav"), Counts(1, 0, 1)}));
  EXPECT_EQ(
      ReadTree(tmp.path()),
      (Tree{{"ro", "dir"}, {"ro/song.mp3", "file:S"}, {"rw", "dir"}, {"rw/free.wav", "file:F"}}));
}

// Sets file attributes with chattr and clears them again at the end of the test.
class FileAttributes {
 public:
  ~FileAttributes() {
    for (const auto& path : paths_) RunProcess({"chattr", "-i", "-a", path});
  }
  bool Set(const std::string& flag, const std::string& path) {
    paths_.push_back(path);
    return RunProcess({"chattr", flag, path}).exit_code == 0;
  }

 private:
  std::vector<std::string> paths_;
};

TEST(RenameFaults, ImmutableAndAppendOnlyEntriesAreRefused) {
  if (::geteuid() != 0 || !HaveProgram("chattr")) GTEST_SKIP() << "chattr needs root";
  TempDir tmp;
  BuildTree(tmp.path(),
            {"immutable.mp3=I", "frozen/inside.mp3=F", "appendonly/inside.mp3=A", "free.mp3=R"});
  FileAttributes attributes;
  if (!attributes.Set("+i", tmp / "immutable.mp3") || !attributes.Set("+i", tmp / "frozen") ||
      !attributes.Set("+a", tmp / "appendonly")) {
    GTEST_SKIP() << "this file system does not take chattr +i / +a";
  }
  const ProcessResult run = Rename({tmp / "immutable.mp3", tmp / "frozen/inside.mp3",
                                    tmp / "appendonly/inside.mp3", tmp / "free.mp3"},
                                   ".wav");
  EXPECT_EQ(SplitLines(run.out),
            (Reports{Refused(tmp / "immutable.wav", "Operation not permitted"),
                     Refused(tmp / "frozen/inside.wav", "Operation not permitted"),
                     Refused(tmp / "appendonly/inside.wav", "Operation not permitted"),
                     Renamed(tmp / "free.wav"), Counts(1, 0, 3)}));
  EXPECT_EQ(ReadTree(tmp.path()), (Tree{{"appendonly", "dir"},
                                        {"appendonly/inside.mp3", "file:A"},
                                        {"free.wav", "file:R"},
                                        {"frozen", "dir"},
                                        {"frozen/inside.mp3", "file:F"},
                                        {"immutable.mp3", "file:I"}}));
}

TEST(RenameFaults, ReadOnlyMountIsReportedAndNothingChanges) {
  if (::geteuid() != 0 || !HaveProgram("unshare")) GTEST_SKIP() << "mount namespaces need root";
  TempDir tmp;
  BuildTree(tmp.path(), {"mnt/"});
  // The mount lives in a namespace of its own and disappears with it.
  const std::string script = R"(set -e
    m=$1; cli=$2
    mount -t tmpfs -o size=1m tmpfs "$m"
    printf S > "$m/song.mp3"; printf T > "$m/two.mp3"
    mount -o remount,ro "$m"
    printf '%s\n' "$m/song.mp3" "$m/two.mp3" | "$cli" rename --ext .wav --from - 2>&1 || true
    echo --; ls -A "$m"; cat "$m/song.mp3" "$m/two.mp3"; echo)";
  const ProcessResult run =
      RunProcess({"unshare", "-m", "sh", "-c", script, "sh", tmp / "mnt", QUELVAR_CLI_PATH});
  if (run.exit_code != 0 && run.out.empty()) GTEST_SKIP() << "cannot mount here: " << run.err;
  const std::string m = tmp / "mnt";
  EXPECT_EQ(SplitLines(run.out), (Reports{Refused(m + "/song.wav", "Read-only file system"),
                                          Refused(m + "/two.wav", "Read-only file system"),
                                          Counts(0, 0, 2), "--", "song.mp3", "two.mp3", "ST"}));
}

TEST(RenameFaults, InjectedIoErrorIsReportedAndTheLoopGoesOn) {
  if (const std::string why = WhyStraceCannotRun(); !why.empty()) GTEST_SKIP() << why;
  TempDir tmp;
  BuildTree(tmp.path(), {"a.mp3=A", "b.mp3=B"});
  const ProcessResult run = RunProcess(Strace({"-f", "-o", "/dev/null", "-e", "trace=renameat2",
                                               "-e", "inject=renameat2:error=EIO:when=1"},
                                              RenameFromInput(".wav")),
                                       Lines({tmp / "a.mp3", tmp / "b.mp3"}));
  EXPECT_EQ(run.exit_code, 1) << run.err;
  EXPECT_EQ(SplitLines(run.out), (Reports{Refused(tmp / "a.wav", "Input/output error"),
                                          Renamed(tmp / "b.wav"), Counts(1, 0, 1)}));
  EXPECT_EQ(ReadTree(tmp.path()), (Tree{{"a.mp3", "file:A"}, {"b.wav", "file:B"}}));
}

// A FAT image mounted through fusefat: no RENAME_NOREPLACE, no hard links, names that ignore case.
class FatMount {
 public:
  explicit FatMount(const TempDir& tmp) : image_(tmp / "fat.img"), dir_(tmp / "fat") {
    BuildTree(tmp.path(), {"fat/"});
    if (::access("/dev/fuse", R_OK | W_OK) != 0) {
      why_not_ = "/dev/fuse is not usable";
    } else if (!HaveProgram("fusefat") || !HaveProgram("mkfs.vfat")) {
      why_not_ = "fusefat or dosfstools is not installed";
    } else if (RunProcess({"truncate", "-s", "8M", image_}).exit_code != 0 ||
               RunProcess({"mkfs.vfat", image_}).exit_code != 0) {
      why_not_ = "cannot make a FAT image";
    } else if (RunProcess({"timeout", "20", "fusefat", "-o", "rw+", image_, dir_}).exit_code != 0) {
      why_not_ = "fusefat cannot mount here";
    } else {
      mounted_ = true;
    }
  }
  ~FatMount() {
    if (mounted_) RunProcess({"timeout", "20", "fusermount", "-u", dir_});
  }
  const std::string& why_not() const { return why_not_; }
  const std::string& dir() const { return dir_; }

 private:
  std::string image_;
  std::string dir_;
  std::string why_not_;
  bool mounted_ = false;
};

TEST(RenameFaults, FatThroughFuseRenamesWithoutEverReplacing) {
  TempDir tmp;
  const FatMount fat(tmp);
  if (!fat.why_not().empty()) GTEST_SKIP() << fat.why_not();
  const std::string& d = fat.dir();
  BuildTree(d, {"SONG.MP3=song", "A.MP3=a", "B.MP3=b", "B.WAV=old b", "C.MP3=c", "C.OGG=old c"});
  const ProcessResult case_only = Rename({d + "/SONG.MP3"}, ".mp3");
  const ProcessResult others = Rename({d + "/A.MP3", d + "/B.MP3"}, ".WAV");
  const ProcessResult other_case = Rename({d + "/C.MP3"}, ".ogg");
  // A case-only change finds the file itself under the new name and is refused: never lost.
  EXPECT_EQ(SplitLines(case_only.out),
            (Reports{Refused(d + "/SONG.mp3", "File exists"), Counts(0, 0, 1)}));
  EXPECT_EQ(
      SplitLines(others.out),
      (Reports{Renamed(d + "/A.WAV"), Refused(d + "/B.WAV", "File exists"), Counts(1, 0, 1)}));
  EXPECT_EQ(SplitLines(other_case.out),
            (Reports{Refused(d + "/C.ogg", "File exists"), Counts(0, 0, 1)}));
  EXPECT_EQ(ReadTree(d), (Tree{{"A.WAV", "file:a"},
                               {"B.MP3", "file:b"},
                               {"B.WAV", "file:old b"},
                               {"C.MP3", "file:c"},
                               {"C.OGG", "file:old c"},
                               {"SONG.MP3", "file:song"}}));
}

TEST(RenameFaults, FatRefusesANameItCannotHoldAndEveryFileStays) {
  TempDir tmp;
  const FatMount fat(tmp);
  if (!fat.why_not().empty()) GTEST_SKIP() << fat.why_not();
  const std::string& d = fat.dir();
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
          Refused(path.substr(0, path.size() - 4) + extension, "Operation not permitted"));
    }
    expected.push_back(Counts(0, 0, 7));
    EXPECT_EQ(SplitLines(run.out), expected) << extension;
    EXPECT_EQ(ReadTree(d), before) << extension;  // nothing lost, no placeholder left
  }
}

TEST(RenameFaults, FatNeverReplacesAFileAnotherProcessCreatesMeanwhile) {
  TempDir tmp;
  const FatMount fat(tmp);
  if (!fat.why_not().empty()) GTEST_SKIP() << fat.why_not();
  const std::string d = fat.dir() + "/sub";  // FAT's root directory holds few entries
  constexpr int kFiles = 40;
  std::vector<std::string> items;
  std::vector<std::string> listed;
  for (int i = 0; i < kFiles; ++i) {
    items.push_back("F" + std::to_string(i) + ".MP3=" + std::to_string(i));
    listed.push_back(d + "/F" + std::to_string(i) + ".MP3");
  }
  BuildTree(fat.dir(), {"sub/"});
  BuildTree(d, items);
  // A second process creates the new names as fast as it can, each with an exclusive create
  // (noclobber), and logs every name it created; the rename runs meanwhile.
  const std::string script = R"sh(d=$1; list=$2; log=$3; cli=$4
    ( set -C; while :; do i=0; while [ $i -lt 40 ]; do
        echo racer 2>/dev/null >"$d/F$i.WAV" && echo "F$i.WAV" >>"$log"; i=$((i + 1)); done; done
    ) &
    racer=$!
    "$cli" rename --ext .WAV --from "$list" >/dev/null 2>&1
    kill $racer; wait $racer 2>/dev/null; true)sh";
  WriteFile(tmp / "list", Lines(listed));
  WriteFile(tmp / "racer.log", "");
  const ProcessResult run = RunProcess({"timeout", "60", "sh", "-c", script, "sh", d, tmp / "list",
                                        tmp / "racer.log", QUELVAR_CLI_PATH});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const Tree tree = ReadTree(d);
  // Every file the racer created still holds its text, and every listed file is under exactly
  // one name with its own content.
  const std::vector<std::string> created = SplitLines(ReadFile(tmp / "racer.log"));
  EXPECT_FALSE(created.empty());
  for (const std::string& name : created) EXPECT_EQ(tree.at(name), "file:racer\n") << name;
  int renamed = 0;
  for (int i = 0; i < kFiles; ++i) {
    const std::string stem = "F" + std::to_string(i);
    const std::string own = "file:" + std::to_string(i);
    const bool as_mp3 = tree.count(stem + ".MP3") == 1 && tree.at(stem + ".MP3") == own;
    const bool as_wav = tree.count(stem + ".WAV") == 1 && tree.at(stem + ".WAV") == own;
    EXPECT_NE(as_mp3, as_wav) << stem;
    renamed += as_wav ? 1 : 0;
  }
  std::printf("racer created %zu names, %d files renamed\n", created.size(), renamed);
}

}  // namespace
}  // namespace quelvar::test
