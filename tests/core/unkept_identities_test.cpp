// File systems that keep no identities of their folders, for real: sshfs numbers each path anew
// (with follow_symlinks a link back to a folder is a folder of its own), fusefat and exfat-fuse
// number a folder anew once the kernel has forgotten it. Links must still never lead the walk
// above its start or round a loop, and a renumbered folder must still be found.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <string>
#include <vector>

#include "core/find_files.h"
#include "core/rename_files.h"
#include "tests/support/fault_tools.h"
#include "tests/support/fuse_mounts.h"
#include "tests/support/temp_tree.h"

namespace quelvar::test {
namespace {

std::multiset<std::string> LinesOf(const std::string& text) {
  const std::vector<std::string> lines = SplitLines(text);
  return {lines.begin(), lines.end()};
}

constexpr const char* kLooksReadBefore =
    "looks the same as a folder already read, which this file system cannot tell apart from it: "
    "not read again";

struct ShareCase {
  const char* label;
  const char* options;
  const char* threads;
  // Why music/a/up is not read: the link reaches the client as a link, which sshfs refuses to
  // follow to "..", or as a folder of its own that looks the same as music.
  const char* up_reason;
};

void PrintTo(const ShareCase& share, std::ostream* os) { *os << share.label; }

class LinksBackOnSshfs : public testing::TestWithParam<ShareCase> {};

// music/a/up leads to music, above the start, and music/a/loop to a itself: neither is read,
// each is named, and nothing above the start is renamed, whether the links reach the client as
// links or, with follow_symlinks, as folders of their own.
TEST_P(LinksBackOnSshfs, NeverLeadAboveTheStartNorRoundALoop) {
  TempDir tmp;
  BuildTree(tmp.path(),
            {"served/music/other.mp3", "served/music/a/song.mp3", "served/music/a/sub/deep.mp3",
             "served/music/a/up->..", "served/music/a/loop->."});
  SshfsShare share(tmp, tmp / "served", GetParam().options);
  if (!share.why_not().empty()) GTEST_SKIP() << share.why_not();
  const std::string a = share.dir() + "/music/a";
  const ProcessResult run = RunProcess(
      {"timeout", "120", CliCommand({})[0], "rename", "--threads", GetParam().threads, a});
  EXPECT_EQ(LinesOf(run.out), (std::multiset<std::string>{a + "/song.wav renamed OK",
                                                          a + "/sub/deep.wav renamed OK"}));
  EXPECT_EQ(LinesOf(run.err), (std::multiset<std::string>{
                                  "2 files", "quelvar-cli: " + a + "/up: " + GetParam().up_reason,
                                  "quelvar-cli: " + a + "/loop: " + kLooksReadBefore,
                                  "2 renamed, 0 not found, 0 refused"}));
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(ReadTree(tmp / "served/music"),
            (Tree{{"other.mp3", "file:served/music/other.mp3"},
                  {"a", "dir"},
                  {"a/song.wav", "file:served/music/a/song.mp3"},
                  {"a/sub", "dir"},
                  {"a/sub/deep.wav", "file:served/music/a/sub/deep.mp3"},
                  {"a/up", "link:.."},
                  {"a/loop", "link:."}}));
}

INSTANTIATE_TEST_SUITE_P(
    Shares, LinksBackOnSshfs,
    testing::Values(ShareCase{"Links", "", "1", "Operation not permitted"},
                    ShareCase{"LinksEightThreads", "", "8", "Operation not permitted"},
                    ShareCase{"FollowSymlinks", "follow_symlinks", "1", kLooksReadBefore},
                    ShareCase{"FollowSymlinksEightThreads", "follow_symlinks", "8",
                              kLooksReadBefore}),
    [](const auto& info) { return std::string(info.param.label); });

// Between the search and the rename the kernel forgets the disk's folders, and the FUSE server
// numbers them anew: every listed file is still found and renamed.
class RenumberedFolders : public testing::TestWithParam<const char*> {};

std::uint64_t InodeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_ino;
}

bool ForgetInodes() {
  ::sync();
  const int fd = ::open("/proc/sys/vm/drop_caches", O_WRONLY | O_CLOEXEC);
  const bool dropped = fd >= 0 && ::write(fd, "2", 1) == 1;
  if (fd >= 0) ::close(fd);
  return dropped;
}

TEST_P(RenumberedFolders, AreStillFoundByPathAndKind) {
  TempDir tmp;
  Disk disk(tmp, DiskKindNamed(GetParam()));
  if (!disk.why_not().empty()) GTEST_SKIP() << disk.why_not();
  std::vector<std::string> items;
  items.reserve(50);
  for (int i = 0; i < 50; ++i) items.push_back("one/sub1/s" + std::to_string(i) + ".mp3");
  BuildTree(disk.dir(), items);
  const core::FindResult found = core::FindFiles(disk.dir(), "*.mp3", {}, 1);
  ASSERT_EQ(found.paths.size(), 50u);
  const std::uint64_t before = InodeOf(disk.dir() + "/one/sub1");
  if (!ForgetInodes()) GTEST_SKIP() << "the kernel's caches cannot be dropped here (not root)";
  ASSERT_NE(InodeOf(disk.dir() + "/one/sub1"), before) << "the folder kept its number";
  std::size_t renamed = 0;
  core::RenameListedFiles(found.paths, ".wav", [&](const core::RenameReport& report) {
    EXPECT_EQ(report.outcome, core::RenameOutcome::kRenamed) << report.old_path;
    renamed += report.outcome == core::RenameOutcome::kRenamed ? 1 : 0;
    return core::AfterReport::kGoOn;
  });
  EXPECT_EQ(renamed, 50u);
}

INSTANTIATE_TEST_SUITE_P(Disks, RenumberedFolders, testing::Values("Fat", "ExFat"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace quelvar::test
