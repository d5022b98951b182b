// Which file systems keep the identities of their files and folders.
#pragma once

#include <cstdint>
#include <vector>

namespace quelvar::core {

// True when the file system of the open `fd` (whose device is `device`) gives each file and folder
// an inode number of its own for as long as it exists, as disks' file systems do. FUSE servers
// that number their nodes themselves (sshfs, fusefat, exfat-fuse: their root is node 1) give a
// number per path or per lookup instead, which a folder can lose when the kernel forgets it and
// which a link leading back to a folder does not share; ntfs-3g hands on NTFS's own numbers.
// Where it cannot be told, false. One system call, and through FUSE a read of the mount table.
bool KeepsIdentities(int fd, std::uint64_t device);

// KeepsIdentities, remembered per device for one walk: a device number names another file system
// once a disk is unmounted and another mounted, so nothing is remembered for longer.
class IdentityKeeping {
 public:
  bool Keeps(int fd, std::uint64_t device);

 private:
  struct Known {
    std::uint64_t device;
    bool keeps;
  };
  std::vector<Known> known_;
};

}  // namespace quelvar::core
