// File systems mounted for real through FUSE for the tests: images of the disks of cards and
// sticks (FAT, exFAT, NTFS), and sshfs shares served by an sshd of the test's own on 127.0.0.1.
// Every mount runs under `timeout` and is unmounted on destruction.
#pragma once

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/temp_tree.h"

namespace quelvar::test {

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
  bool hard_links;  // NTFS has them; FAT and exFAT do not
};

inline void PrintTo(const DiskKind& kind, std::ostream* os) { *os << kind.label; }

// FAT (fusefat), exFAT (exfat-fuse on a loop device) and NTFS (lowntfs-3g, ignoring case with
// Windows' name rules).
const std::vector<DiskKind>& RemovableDiskKinds();
// One of those by its label, or "Ntfs3g": NTFS through ntfs-3g itself.
const DiskKind& DiskKindNamed(const std::string& label);

// An image of `kind` made in `tmp` and mounted at tmp/disk for the object's lifetime.
class Disk {
 public:
  Disk(const TempDir& tmp, const DiskKind& kind);
  ~Disk();
  Disk(const Disk&) = delete;
  Disk& operator=(const Disk&) = delete;

  // Empty when mounted; otherwise why not, for GTEST_SKIP.
  const std::string& why_not() const { return why_not_; }
  const std::string& dir() const { return dir_; }

  // The tree below `relative` with the names as the disk stores them.
  Tree ExactTree(const std::string& relative = "");

 private:
  std::string Make();
  std::string Mount(const std::vector<std::string>& options);
  void Unmount();

  const DiskKind& kind_;
  std::string image_;
  std::string dir_;
  std::string device_;
  std::string why_not_;
  bool mounted_ = false;
};

// `exported` served by an sshd started for the object on 127.0.0.1 (a port of its own, keys made
// in `tmp`, only that key accepted), mounted with sshfs at tmp/share; `options` are sshfs's -o
// options beside the connection's own ("follow_symlinks", say).
class SshfsShare {
 public:
  SshfsShare(const TempDir& tmp, const std::string& exported, const std::string& options = "");
  ~SshfsShare();
  SshfsShare(const SshfsShare&) = delete;
  SshfsShare& operator=(const SshfsShare&) = delete;

  const std::string& why_not() const { return why_not_; }
  const std::string& dir() const { return dir_; }

 private:
  std::string Start(const TempDir& tmp, const std::string& exported, const std::string& options);

  std::string dir_;
  std::string pid_file_;
  std::string why_not_;
  bool mounted_ = false;
};

}  // namespace quelvar::test
