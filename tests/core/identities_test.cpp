// Which file systems keep their folders' identities, told for real: a local directory, the disk
// images of cards and sticks, and an sshfs share.
#include "core/linux/identities.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "tests/support/fuse_mounts.h"
#include "tests/support/temp_tree.h"

namespace quelvar::test {
namespace {

bool KeepsIdentitiesAt(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  struct stat st {};
  EXPECT_TRUE(fd >= 0 && ::fstat(fd, &st) == 0) << dir;
  const bool keeps = core::KeepsIdentities(fd, st.st_dev);
  ::close(fd);
  return keeps;
}

TEST(Identities, LocalDisksAndNtfsKeepThemFuseServersThatNumberTheirNodesDoNot) {
  TempDir tmp;
  BuildTree(tmp.path(), {"local/sub/"});
  EXPECT_TRUE(KeepsIdentitiesAt(tmp / "local/sub"));
  for (const auto& [label, keeps] :
       {std::pair{"Fat", false}, std::pair{"ExFat", false}, std::pair{"Ntfs", true}}) {
    TempDir disk_tmp;
    Disk disk(disk_tmp, DiskKindNamed(label));
    if (!disk.why_not().empty()) GTEST_SKIP() << label << ": " << disk.why_not();
    BuildTree(disk.dir(), {"sub/"});
    EXPECT_EQ(KeepsIdentitiesAt(disk.dir() + "/sub"), keeps) << label;
  }
  SshfsShare share(tmp, tmp / "local");
  if (!share.why_not().empty()) GTEST_SKIP() << share.why_not();
  EXPECT_FALSE(KeepsIdentitiesAt(share.dir() + "/sub"));
}

}  // namespace
}  // namespace quelvar::test
