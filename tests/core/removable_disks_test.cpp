// Renames on the file systems of cards and sticks, mounted for real through FUSE from disk images:
// FAT (fusefat), exFAT (exfat-fuse on a loop device) and NTFS (lowntfs-3g, ignoring case with
// Windows' name rules). None has an atomic no-replace rename; FAT and exFAT have no hard links
// either, and all three ignore letter case. Names the disk cannot hold, another process creating
// the new names meanwhile, and changes of letter case alone must never cost a file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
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

struct DiskKind {
  const char* label;
  std::vector<std::string> programs;  // what must be installed
  std::vector<std::string> mkfs;      // the image follows
  bool on_loop_device;                // the FUSE driver wants a block device
  std::vector<std::string> mount;     // the device and the directory follow
  // Where the mount shows names otherwise than stored (lowntfs-3g's ignore_case shows them in
  // lower case), the tree is read back through a second mount with these options.
  std::vector<std::string> exact_mount;
  const char* refused_name_reason;  // what the disk says of a name it cannot hold
  // fusefat scans a directory for every call and the racer keeps it busy: 300 files there take
  // minutes, 40 take seconds.
  int racer_files;
};

void PrintTo(const DiskKind& kind, std::ostream* os) { *os << kind.label; }

const DiskKind kDisks[] = {
    {"Fat",
     {"fusefat", "mkfs.vfat"},
     {"mkfs.vfat"},
     false,
     {"fusefat", "-o", "rw+"},
     {},
     "Operation not permitted",
     40},
    {"ExFat",
     {"mount.exfat-fuse", "mkfs.exfat", "losetup"},
     {"mkfs.exfat"},
     true,
     {"mount.exfat-fuse"},
     {},
     "No such file or directory",
     300},
    {"Ntfs",
     {"lowntfs-3g", "mkntfs"},
     {"mkntfs", "-F", "-Q"},
     false,
     {"lowntfs-3g", "-o", "windows_names,ignore_case"},
     {"lowntfs-3g", "-o", "windows_names"},
     "Invalid argument",
     300},
};

std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// An image of `kind` made in `tmp` and mounted at tmp/disk for the test's duration.
class Disk {
 public:
  Disk(const TempDir& tmp, const DiskKind& kind)
      : kind_(kind), image_(tmp / "disk.img"), dir_(tmp / "disk") {
    BuildTree(tmp.path(), {"disk/"});
    why_not_ = Make();
    if (why_not_.empty()) why_not_ = Mount(kind_.mount);
  }
  ~Disk() {
    Unmount();
    if (!device_.empty()) RunProcess({"losetup", "-d", device_});
  }
  Disk(const Disk&) = delete;
  Disk& operator=(const Disk&) = delete;

  const std::string& why_not() const { return why_not_; }
  const std::string& dir() const { return dir_; }

  // The tree below `relative` with the names as the disk stores them.
  Tree ExactTree(const std::string& relative = "") {
    if (kind_.exact_mount.empty()) return ReadTree(dir_ + relative);
    Unmount();
    const std::string why = Mount(kind_.exact_mount);
    if (!why.empty()) ADD_FAILURE() << why;
    Tree tree = ReadTree(dir_ + relative);
    Unmount();
    if (const std::string again = Mount(kind_.mount); !again.empty()) ADD_FAILURE() << again;
    return tree;
  }

 private:
  std::string Make() {
    if (::access("/dev/fuse", R_OK | W_OK) != 0) return "/dev/fuse is not usable";
    for (const std::string& program : kind_.programs) {
      if (!HaveProgram(program)) return program + " is not installed";
    }
    if (kind_.on_loop_device && ::geteuid() != 0) return "loop devices need root";
    if (RunProcess({"truncate", "-s", "16M", image_}).exit_code != 0 ||
        RunProcess(Concat(kind_.mkfs, {image_})).exit_code != 0) {
      return std::string("cannot make the ") + kind_.label + " image";
    }
    device_ = image_;
    if (kind_.on_loop_device) {
      const ProcessResult loop = RunProcess({"losetup", "-f", "--show", image_});
      if (loop.exit_code != 0) return "no loop device: " + loop.err;
      device_ = loop.out.substr(0, loop.out.find('\n'));
    }
    return {};
  }

  std::string Mount(const std::vector<std::string>& options) {
    const ProcessResult run =
        RunProcess(Concat(Concat({"timeout", "20"}, options), {device_, dir_}));
    if (run.exit_code != 0) return std::string(kind_.label) + " cannot mount here: " + run.err;
    mounted_ = true;
    return {};
  }

  void Unmount() {
    if (mounted_) RunProcess({"timeout", "20", "fusermount", "-u", dir_});
    mounted_ = false;
  }

  const DiskKind& kind_;
  std::string image_;
  std::string dir_;
  std::string device_;
  std::string why_not_;
  bool mounted_ = false;
};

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

INSTANTIATE_TEST_SUITE_P(Images, RemovableDisk, testing::ValuesIn(kDisks),
                         [](const auto& info) { return std::string(info.param.label); });

// The second step of a change of case is refused (an I/O error injected into it): the file goes
// back under its old name and the refusal is reported.
TEST(RemovableDiskNtfs, ACaseChangeWhoseSecondStepFailsPutsTheFileBack) {
  if (const std::string why = WhyStraceCannotRun(); !why.empty()) GTEST_SKIP() << why;
  TempDir tmp;
  Disk ntfs(tmp, kDisks[2]);
  if (!ntfs.why_not().empty()) GTEST_SKIP() << ntfs.why_not();
  const std::string& d = ntfs.dir();
  BuildTree(d, {"SONG.MP3=song"});
  // ntfs-3g takes no rename flags, so each step is a link and an unlink: the first step links
  // the temporary name, the second links the new name.
  const ProcessResult run = RunProcess(Strace({"-f", "-o", "/dev/null", "-e", "trace=linkat", "-e",
                                               "inject=linkat:error=EIO:when=2"},
                                              RenameFromInput(".mp3")),
                                       Lines({d + "/SONG.MP3"}));
  EXPECT_EQ(run.exit_code, 1) << run.err;
  EXPECT_EQ(SplitLines(run.out),
            (Reports{Refused(d + "/SONG.mp3", "Input/output error"), Counts(0, 0, 1)}));
  EXPECT_EQ(ntfs.ExactTree(), (Tree{{"SONG.MP3", "file:song"}}));
}

}  // namespace
}  // namespace quelvar::test
