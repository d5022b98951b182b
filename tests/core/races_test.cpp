// Another program acting on a file at the worst moment of its rename, for real: strace holds one
// system call of quelvar-cli on the file's name for a while, and a racer shell does its deed in
// that gap. On every file system a fallback serves (NTFS and sshfs take hard links but no
// no-replace rename; FAT and exFAT take neither), no file of the other program may be deleted or
// replaced, the listed file must stay whole under one name, and the report must say what
// happened.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/fault_tools.h"
#include "tests/support/fuse_mounts.h"
#include "tests/support/temp_tree.h"

namespace quelvar::test {
namespace {

using Reports = std::vector<std::string>;

enum class PlaceKind { kLocal, kFat, kExFat, kNtfs, kNtfs3g, kSshfs, kSshfsServerSide };

struct PlaceParam {
  const char* label;
  PlaceKind kind;
};

void PrintTo(const PlaceParam& place, std::ostream* os) { *os << place.label; }

// Where the files are: a local directory, a disk image, or an sshfs share of a local directory.
// The racer acts through the same mount, or for kSshfsServerSide on the served directory, as
// another machine saving to a share would.
class Place {
 public:
  Place(const TempDir& tmp, PlaceKind kind) {
    switch (kind) {
      case PlaceKind::kLocal:
        BuildTree(tmp.path(), {"local/"});
        dir_ = racer_dir_ = tmp / "local";
        return;
      case PlaceKind::kFat:
      case PlaceKind::kExFat:
      case PlaceKind::kNtfs:
      case PlaceKind::kNtfs3g:
        disk_ = std::make_unique<Disk>(tmp, DiskKindNamed(kind == PlaceKind::kFat     ? "Fat"
                                                          : kind == PlaceKind::kExFat ? "ExFat"
                                                          : kind == PlaceKind::kNtfs  ? "Ntfs"
                                                                                      : "Ntfs3g"));
        why_not_ = disk_->why_not();
        dir_ = racer_dir_ = disk_->dir();
        return;
      case PlaceKind::kSshfs:
      case PlaceKind::kSshfsServerSide:
        BuildTree(tmp.path(), {"served/"});
        share_ = std::make_unique<SshfsShare>(tmp, tmp / "served");
        why_not_ = share_->why_not();
        dir_ = share_->dir();
        racer_dir_ = kind == PlaceKind::kSshfs ? dir_ : tmp / "served";
        return;
    }
  }

  const std::string& why_not() const { return why_not_; }
  const std::string& dir() const { return dir_; }
  const std::string& racer_dir() const { return racer_dir_; }
  Tree ExactTree() { return disk_ ? disk_->ExactTree() : ReadTree(dir_); }

 private:
  std::unique_ptr<Disk> disk_;
  std::unique_ptr<SshfsShare> share_;
  std::string why_not_;
  std::string dir_;
  std::string racer_dir_;
};

// A file as a library holds it: written long ago. A file saved over it is new, so even a share
// that reports no inode numbers tells the two apart.
void WriteOldFile(const std::string& path, const std::string& content) {
  WriteFile(path, content);
  const timespec long_ago[2] = {{1577836800, 0}, {1577836800, 0}};  // 2020-01-01
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), long_ago, 0), 0) << path;
}

// quelvar-cli renames `listed` to `new_extension`, under strace with `hold` (which system call on
// which name waits, and how long), while `racer` runs beside it with "$1" as its directory. The
// racer starts once strace says that the call is held ("DELAYED" in its log, written while the
// call waits), so its deed falls into that gap however busy the machine is. Returns the reports
// of both streams in order, then "exit N".
Reports RenameWhileRacing(const TempDir& tmp, const std::string& listed,
                          const std::string& new_extension, const std::vector<std::string>& hold,
                          const std::string& racer, const std::string& racer_dir) {
  const std::string script = R"sh(d=$1; log=$2; racer=$3; shift 3
    timeout 30 sh -c 'i=0; while ! grep -q DELAYED "$2" && [ $i -lt 2000 ]; do
      sleep 0.01; i=$((i + 1)); done; '"$racer" sh "$d" "$log" & racer_pid=$!
    "$@"
    echo "exit $?"
    wait $racer_pid)sh";
  const std::string log = tmp / "strace.log";
  WriteFile(log, "");
  std::vector<std::string> options = {"-f", "-o", log};
  options.insert(options.end(), hold.begin(), hold.end());
  std::vector<std::string> command = {"sh", "-c", script, "sh", racer_dir, log, racer};
  for (const std::string& part : Strace(options, RenameFromInput(new_extension))) {
    command.push_back(part);
  }
  return SplitLines(RunProcess(command, Lines({listed})).out);
}

class RaceOnPlace : public testing::TestWithParam<PlaceParam> {
 protected:
  void SetUp() override {
    if (const std::string why = WhyStraceCannotRun(); !why.empty()) GTEST_SKIP() << why;
    if (!place_.why_not().empty()) GTEST_SKIP() << place_.why_not();
  }

  TempDir tmp_;
  Place place_{tmp_, GetParam().kind};
};

// An editor or tagger saves the old name anew (writes a copy, renames it over the original)
// right after the new name was linked: the saved file keeps the old name, the listed file is
// under the new one, and the rename is reported as refused for that reason.
class EditorSaveDuringTheLinkFallback : public RaceOnPlace {};

TEST_P(EditorSaveDuringTheLinkFallback, KeepsTheSavedFileAndSaysSo) {
  const std::string& d = place_.dir();
  WriteOldFile(d + "/song.mp3", "old");
  const Reports reports = RenameWhileRacing(
      tmp_, d + "/song.mp3", ".wav", {"-P", "song.wav", "-e", "inject=linkat:delay_exit=1500000"},
      R"(printf new >"$1/save.tmp" && mv "$1/save.tmp" "$1/song.mp3")", place_.racer_dir());
  EXPECT_EQ(reports, (Reports{Refused(d + "/song.wav",
                                      "another program saved a new file under the old name "
                                      "meanwhile; that file keeps the old name, and the new name "
                                      "holds the file as it was"),
                              Counts(0, 0, 1), "exit 1"}));
  EXPECT_EQ(place_.ExactTree(), (Tree{{"song.mp3", "file:new"}, {"song.wav", "file:old"}}));
}

INSTANTIATE_TEST_SUITE_P(
    WithHardLinks, EditorSaveDuringTheLinkFallback,
    testing::Values(PlaceParam{"Ntfs", PlaceKind::kNtfs}, PlaceParam{"Sshfs", PlaceKind::kSshfs},
                    PlaceParam{"SshfsServerSide", PlaceKind::kSshfsServerSide}),
    [](const auto& info) { return std::string(info.param.label); });

// A tag editor writes into the file in place (the same file, larger and newer) right after the
// new name was linked: it is still the listed file, so the old name goes as planned and the
// rename is done, the write kept.
class InPlaceWriteDuringTheLinkFallback : public RaceOnPlace {};

TEST_P(InPlaceWriteDuringTheLinkFallback, IsStillTheFileAndTheRenameIsDone) {
  const std::string& d = place_.dir();
  WriteOldFile(d + "/song.mp3", "old");
  const Reports reports = RenameWhileRacing(
      tmp_, d + "/song.mp3", ".wav", {"-P", "song.wav", "-e", "inject=linkat:delay_exit=1500000"},
      R"(printf ' tagged' >>"$1/song.mp3")", place_.racer_dir());
  EXPECT_EQ(reports, (Reports{Renamed(d + "/song.wav"), Counts(1, 0, 0), "exit 0"}));
  EXPECT_EQ(place_.ExactTree(), (Tree{{"song.wav", "file:old tagged"}}));
}

// Another program moves the old name elsewhere right after the new name was linked: both names
// hold the file, and the report says so beside "renamed OK". Where the file system tells no link
// counts (sshfs), a move cannot be told from a removal, and the note says that.
struct MoveCase {
  const char* label;
  PlaceKind kind;
  const char* note;
};

void PrintTo(const MoveCase& move, std::ostream* os) { *os << move.label; }

class MovedAwayAfterTheLink : public testing::TestWithParam<MoveCase> {
 protected:
  void SetUp() override {
    if (const std::string why = WhyStraceCannotRun(); !why.empty()) GTEST_SKIP() << why;
    if (!place_.why_not().empty()) GTEST_SKIP() << place_.why_not();
  }

  TempDir tmp_;
  Place place_{tmp_, GetParam().kind};
};

constexpr const char* kMovedAway =
    "another program moved the old name elsewhere meanwhile: the file has the new name and the "
    "one it was moved to";
constexpr const char* kMovedOrRemoved =
    "another program moved or removed the old name meanwhile: if it was moved, the file also has "
    "the name it was moved to";

TEST_P(MovedAwayAfterTheLink, IsReportedBesideTheRename) {
  const std::string& d = place_.dir();
  BuildTree(d, {"archive/"});
  WriteOldFile(d + "/song.mp3", "old");
  const Reports reports = RenameWhileRacing(
      tmp_, d + "/song.mp3", ".wav", {"-P", "song.wav", "-e", "inject=linkat:delay_exit=1500000"},
      R"(mv "$1/song.mp3" "$1/archive/song.mp3")", place_.racer_dir());
  EXPECT_EQ(reports, (Reports{Renamed(d + "/song.wav") + "; " + GetParam().note, Counts(1, 0, 0),
                              "exit 0"}));
  EXPECT_EQ(place_.ExactTree(),
            (Tree{{"archive", "dir"}, {"archive/song.mp3", "file:old"}, {"song.wav", "file:old"}}));
}

INSTANTIATE_TEST_SUITE_P(WithHardLinks, MovedAwayAfterTheLink,
                         testing::Values(MoveCase{"Ntfs", PlaceKind::kNtfs, kMovedAway},
                                         MoveCase{"Ntfs3g", PlaceKind::kNtfs3g, kMovedAway},
                                         MoveCase{"Sshfs", PlaceKind::kSshfs, kMovedOrRemoved},
                                         MoveCase{"SshfsServerSide", PlaceKind::kSshfsServerSide,
                                                  kMovedOrRemoved}),
                         [](const auto& info) { return std::string(info.param.label); });

INSTANTIATE_TEST_SUITE_P(
    WithHardLinks, InPlaceWriteDuringTheLinkFallback,
    testing::Values(PlaceParam{"Ntfs", PlaceKind::kNtfs}, PlaceParam{"Ntfs3g", PlaceKind::kNtfs3g},
                    PlaceParam{"Sshfs", PlaceKind::kSshfs},
                    PlaceParam{"SshfsServerSide", PlaceKind::kSshfsServerSide}),
    [](const auto& info) { return std::string(info.param.label); });

// The server swaps another folder in under the path of the folder being renamed in (music/a
// moved away, a copy made with cp -a moved to music/a) while the new name is linked, or while
// the old name is moved aside: the run's own name in the folder is gone, so nothing more is done
// at that path, every name the file was given stays in its own folder, and the copy is
// untouched.
struct SwapCase {
  const char* label;
  const char* held_name;  // the step held while the server swaps: the call on this name
  const char* held_call;
  const char* reason;
  Tree away;  // the folder moved away, its run's empty name left out, temporary names as "tmp"
};

void PrintTo(const SwapCase& swap, std::ostream* os) { *os << swap.label; }

class FolderSwappedOnTheServer : public testing::TestWithParam<SwapCase> {};

TEST_P(FolderSwappedOnTheServer, NothingIsDoneInTheFolderSwappedIn) {
  if (const std::string why = WhyStraceCannotRun(); !why.empty()) GTEST_SKIP() << why;
  TempDir tmp;
  BuildTree(tmp.path(), {"served/music/a/", "served/other/"});
  SshfsShare share(tmp, tmp / "served");
  if (!share.why_not().empty()) GTEST_SKIP() << share.why_not();
  for (const char* name : {"song.mp3", "two.mp3"}) {
    WriteOldFile(tmp / "served/music/a" + "/" + name, "old");
    ASSERT_EQ(RunProcess({"cp", "-a", tmp / "served/music/a" + "/" + name, tmp / "served/other"})
                  .exit_code,
              0);
  }
  const std::string a = share.dir() + "/music/a";
  const std::string script = R"sh(d=$1; log=$2; shift 2
    timeout 30 sh -c 'i=0; while ! grep -q DELAYED "$1" && [ $i -lt 2000 ]; do
      sleep 0.01; i=$((i + 1)); done; mv "$2/music/a" "$2/away" && mv "$2/other" "$2/music/a"' \
      sh "$log" "$d" & racer=$!
    "$@"
    echo "exit $?"
    wait $racer)sh";
  const std::string log = tmp / "strace.log";
  WriteFile(log, "");
  std::vector<std::string> command = {"sh", "-c", script, "sh", tmp / "served", log};
  for (const std::string& part :
       Strace({"-f", "-o", log, "-P", GetParam().held_name, "-e",
               std::string("inject=") + GetParam().held_call + ":delay_exit=1500000:when=1"},
              RenameFromInput(".wav"))) {
    command.push_back(part);
  }
  const Reports reports =
      SplitLines(RunProcess(command, Lines({a + "/song.mp3", a + "/two.mp3"})).out);
  EXPECT_EQ(reports, (Reports{Refused(a + "/song.wav", GetParam().reason),
                              Refused(a + "/two.wav",
                                      "another program moved or replaced the folder meanwhile, so "
                                      "nothing is done in it"),
                              Counts(0, 0, 2), "exit 1"}));
  Tree away;
  for (const auto& [name, content] : ReadTree(tmp / "served/away")) {
    const bool temporary = name.starts_with("quelvar-") && name.ends_with(".tmp");
    if (temporary && content == "file:") continue;  // the run's own empty name
    away[temporary ? "tmp" : name] = content;
  }
  EXPECT_EQ(away, GetParam().away);
  EXPECT_EQ(ReadTree(tmp / "served/music/a"),
            (Tree{{"song.mp3", "file:old"}, {"two.mp3", "file:old"}}));
}

INSTANTIATE_TEST_SUITE_P(
    Sshfs, FolderSwappedOnTheServer,
    testing::Values(
        SwapCase{"WhileLinking",
                 "song.wav",
                 "linkat",
                 "another program moved or replaced the folder during this rename, so nothing "
                 "more is done in it; every name the file was given is kept, the new name too",
                 {{"song.mp3", "file:old"}, {"song.wav", "file:old"}, {"two.mp3", "file:old"}}},
        SwapCase{"WhileMovingAside",
                 "song.mp3",
                 "renameat",
                 "another program moved or replaced the folder during this rename, so nothing "
                 "more is done in it; the folder the rename began in holds the file under the new "
                 "name and under a temporary name quelvar-….tmp",
                 {{"tmp", "file:old"}, {"song.wav", "file:old"}, {"two.mp3", "file:old"}}}),
    [](const auto& info) { return std::string(info.param.label); });

// Another program renames its own file onto the name just reserved for the rename: its file
// stays, the listed file keeps its name, and the refusal says the name is taken.
class RenameOntoTheReservedName : public RaceOnPlace {};

TEST_P(RenameOntoTheReservedName, KeepsTheOtherProgramsFile) {
  const std::string& d = place_.dir();
  WriteOldFile(d + "/SONG.MP3", "old");
  const Reports reports = RenameWhileRacing(
      tmp_, d + "/SONG.MP3", ".WAV", {"-P", "SONG.WAV", "-e", "inject=mknodat:delay_exit=1500000"},
      R"(printf racer >"$1/racer.tmp" && mv "$1/racer.tmp" "$1/SONG.WAV")", place_.racer_dir());
  EXPECT_EQ(reports, (Reports{Refused(d + "/SONG.WAV", "File exists"), Counts(0, 0, 1), "exit 1"}));
  EXPECT_EQ(place_.ExactTree(), (Tree{{"SONG.MP3", "file:old"}, {"SONG.WAV", "file:racer"}}));
}

INSTANTIATE_TEST_SUITE_P(WithoutHardLinks, RenameOntoTheReservedName,
                         testing::Values(PlaceParam{"Fat", PlaceKind::kFat},
                                         PlaceParam{"ExFat", PlaceKind::kExFat}),
                         [](const auto& info) { return std::string(info.param.label); });

// Another program moves the file away after it was found and before it is renamed: the report
// says so, and does not claim the file system lost it.
class MovedAwayBeforeTheRename : public RaceOnPlace {};

TEST_P(MovedAwayBeforeTheRename, IsReportedAsMovedMeanwhile) {
  const std::string& d = place_.dir();
  WriteOldFile(d + "/song.mp3", "old");
  // The existence check is the first look at the name; the racer moves the file while it waits.
  const Reports reports =
      RenameWhileRacing(tmp_, d + "/song.mp3", ".wav",
                        {"-P", "song.mp3", "-e", "inject=newfstatat:delay_exit=1500000:when=1"},
                        R"(mv "$1/song.mp3" "$1/moved.mp3")", place_.racer_dir());
  EXPECT_EQ(reports, (Reports{Refused(d + "/song.wav",
                                      "No such file or directory; the file was moved or removed "
                                      "meanwhile"),
                              Counts(0, 0, 1), "exit 1"}));
  EXPECT_EQ(place_.ExactTree(), (Tree{{"moved.mp3", "file:old"}}));
}

INSTANTIATE_TEST_SUITE_P(Everywhere, MovedAwayBeforeTheRename,
                         testing::Values(PlaceParam{"Local", PlaceKind::kLocal},
                                         PlaceParam{"Fat", PlaceKind::kFat},
                                         PlaceParam{"ExFat", PlaceKind::kExFat},
                                         PlaceParam{"Ntfs", PlaceKind::kNtfs},
                                         PlaceParam{"Sshfs", PlaceKind::kSshfs}),
                         [](const auto& info) { return std::string(info.param.label); });

// Another program puts a folder in place of the file after it was found: the folder keeps the
// name, and the rename is refused, on every way a rename takes.
class FolderPutInPlaceOfTheFile : public RaceOnPlace {};

TEST_P(FolderPutInPlaceOfTheFile, IsRefusedAndTheFolderStays) {
  const std::string& d = place_.dir();
  WriteOldFile(d + "/song.mp3", "old");
  const Reports reports = RenameWhileRacing(
      tmp_, d + "/song.mp3", ".wav",
      {"-P", "song.mp3", "-e", "inject=newfstatat:delay_exit=1500000:when=1"},
      R"(rm "$1/song.mp3" && mkdir "$1/song.mp3" && printf in >"$1/song.mp3/inner")",
      place_.racer_dir());
  EXPECT_EQ(reports,
            (Reports{Refused(d + "/song.wav", "Is a directory"), Counts(0, 0, 1), "exit 1"}));
  EXPECT_EQ(place_.ExactTree(), (Tree{{"song.mp3", "dir"}, {"song.mp3/inner", "file:in"}}));
}

INSTANTIATE_TEST_SUITE_P(Everywhere, FolderPutInPlaceOfTheFile,
                         testing::Values(PlaceParam{"Local", PlaceKind::kLocal},
                                         PlaceParam{"Fat", PlaceKind::kFat},
                                         PlaceParam{"ExFat", PlaceKind::kExFat},
                                         PlaceParam{"Ntfs", PlaceKind::kNtfs},
                                         PlaceParam{"Sshfs", PlaceKind::kSshfs}),
                         [](const auto& info) { return std::string(info.param.label); });

// sshfs to a server whose disk has no hard links refuses link() with "Permission denied" (SFTP
// has no word for "not supported"): the rename takes the reservation's way instead.
TEST(SshfsOverExFat, RenamesThroughTheReservation) {
  TempDir tmp;
  Disk exfat(tmp, DiskKindNamed("ExFat"));
  if (!exfat.why_not().empty()) GTEST_SKIP() << exfat.why_not();
  SshfsShare share(tmp, exfat.dir());
  if (!share.why_not().empty()) GTEST_SKIP() << share.why_not();
  const std::string& d = share.dir();
  BuildTree(d, {"A.MP3=a", "B.MP3=b", "C.MP3=c", "C.WAV=old c"});
  const ProcessResult run = Rename({d + "/A.MP3", d + "/B.MP3", d + "/C.MP3"}, ".WAV");
  EXPECT_EQ(SplitLines(run.out), (Reports{Renamed(d + "/A.WAV"), Renamed(d + "/B.WAV"),
                                          Refused(d + "/C.WAV", "File exists"), Counts(2, 0, 1)}));
  EXPECT_EQ(
      exfat.ExactTree(),
      (Tree{
          {"A.WAV", "file:a"}, {"B.WAV", "file:b"}, {"C.MP3", "file:c"}, {"C.WAV", "file:old c"}}));
}

}  // namespace
}  // namespace quelvar::test
