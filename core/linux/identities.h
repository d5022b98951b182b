// Which file systems keep the identities of their files and folders.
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
