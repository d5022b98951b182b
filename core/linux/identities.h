// What kind of file system a directory is on, where the rules of the walk and the rename depend
// on it: whether it keeps its folders' identities, whether it holds only FAT's names.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

namespace quelvar::core {

// True when the file system of the open `fd` (whose device is `device`) gives each file and folder
// an inode number of its own for as long as it exists, as disks' file systems do. FUSE servers
// that number their nodes themselves (sshfs, fusefat, exfat-fuse: their root is node 1) give a
// number per path or per lookup instead, which a folder can lose when the kernel forgets it and
// which a link leading back to a folder does not share; ntfs-3g hands on NTFS's own numbers.
// Where it cannot be told, false. One system call, and through FUSE a read of the mount table.
bool KeepsIdentities(int fd, std::uint64_t device);

// True when the file system of the open `fd` (whose device is `device`) is FAT or exFAT: the
// kernel's, or a FUSE server's whose disk or image starts with such a boot sector (when it can be
// read). Such a disk holds no name with any of "*/:<>?\| or a control character, nor one that
// ends in a space or a full stop.
bool HoldsFatNames(int fd, std::uint64_t device);

// KeepsIdentities, remembered per device for one walk and shared by its threads, so that they all
// take a folder's identity the same way. Nothing is remembered for longer: a device number names
// another file system once a disk is unmounted and another mounted.
class IdentityKeeping {
 public:
  // For the entry at `path` relative to the directory open at `dir` (AT_FDCWD: the current
  // one; an empty path: `dir` itself), whose device is `device`.
  bool Keeps(int dir, const char* path, std::uint64_t device);

 private:
  struct Known {
    std::uint64_t device;
    bool keeps;
  };
  std::mutex mutex_;
  std::vector<Known> known_;
};

// One thread's view of an IdentityKeeping: the device it asked for last is answered without the
// lock, which almost every directory of a walk shares.
class IdentityKeepingView {
 public:
  explicit IdentityKeepingView(IdentityKeeping& shared) : shared_(shared) {}
  bool Keeps(int dir, const char* path, std::uint64_t device) {
    if (!asked_ || device != device_) {
      keeps_ = shared_.Keeps(dir, path, device);
      device_ = device;
      asked_ = true;
    }
    return keeps_;
  }

 private:
  IdentityKeeping& shared_;
  std::uint64_t device_ = 0;
  bool keeps_ = false;
  bool asked_ = false;
};

}  // namespace quelvar::core
