#include "core/linux/identities.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace quelvar::core {
namespace {

constexpr long kFuseMagic = 0x65735546;
constexpr unsigned long kFuseRootNode = 1;

// A mount table's field with its octal escapes ("\040" for a space) undone.
std::string Unescaped(const std::string& field) {
  std::string text;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] == '\\' && field.size() - i > 3) {
      text += static_cast<char>(std::stoi(field.substr(i + 1, 3), nullptr, 8));
      i += 3;
    } else {
      text += field[i];
    }
  }
  return text;
}

struct Mount {
  std::string point;   // where it is mounted
  std::string type;    // "fuse.sshfs", "fuseblk", ...
  std::string source;  // the device or image it serves, or what the server calls itself
};

// Where the whole file system of `device` is mounted (a mount of its root, not of a folder in it)
// and from what, from the process's mount table; an empty point when none is.
Mount RootMountOf(std::uint64_t device) {
  const std::string wanted = std::to_string(major(device)) + ":" + std::to_string(minor(device));
  std::ifstream table("/proc/self/mountinfo");
  for (std::string line; std::getline(table, line);) {
    std::istringstream fields(line);
    std::string id, parent, numbers, root, mount_point, field;
    if (!(fields >> id >> parent >> numbers >> root >> mount_point) || numbers != wanted ||
        root != "/") {
      continue;
    }
    while (fields >> field && field != "-") {
    }
    std::string type, source;
    fields >> type >> source;
    return {Unescaped(mount_point), type, Unescaped(source)};
  }
  return {};
}

// True when the disk or image at `source` starts with a FAT or exFAT boot sector: its name at
// byte 3 ("EXFAT   "), or the FAT type at byte 54 (FAT12, FAT16) or 82 (FAT32).
bool HoldsFatBootSector(const std::string& source) {
  const int fd = ::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  char sector[512] = {};
  const bool read_whole = ::pread(fd, sector, sizeof sector, 0) == sizeof sector;
  ::close(fd);
  if (!read_whole) return false;
  const std::string_view text(sector, sizeof sector);
  return text.substr(3, 8) == "EXFAT   " || text.substr(54, 3) == "FAT" ||
         text.substr(82, 5) == "FAT32";
}

bool FuseKeepsIdentities(std::uint64_t device) {
  const std::string mount_point = RootMountOf(device).point;
  struct stat st {};
  return !mount_point.empty() && ::stat(mount_point.c_str(), &st) == 0 &&
         static_cast<std::uint64_t>(st.st_dev) == device && st.st_ino != kFuseRootNode;
}

// The file system of the entry at `path` relative to `dir`, as Keeps takes it. There is no
// fstatfsat: below a descriptor, the entry is reached through the descriptor's /proc link (the
// thread's own: a reader thread of the walk has a descriptor table of its own).
int StatFileSystem(int dir, const char* path, struct statfs& fs) {
  if (path[0] == '\0') return ::fstatfs(dir, &fs);
  if (dir == AT_FDCWD || path[0] == '/') return ::statfs(path, &fs);
  const std::string through = "/proc/thread-self/fd/" + std::to_string(dir) + "/" + path;
  return ::statfs(through.c_str(), &fs);
}

bool KeepsIdentities(int dir, const char* path, std::uint64_t device) {
  struct statfs fs {};
  return StatFileSystem(dir, path, fs) == 0 &&
         (fs.f_type != kFuseMagic || FuseKeepsIdentities(device));
}

}  // namespace

bool KeepsIdentities(int fd, std::uint64_t device) { return KeepsIdentities(fd, "", device); }

bool HoldsFatNames(int fd, std::uint64_t device) {
  constexpr long kFatMagic = 0x4d44;
  constexpr long kExFatMagic = 0x2011BAB0;
  struct statfs fs {};
  if (::fstatfs(fd, &fs) != 0) return false;
  if (fs.f_type == kFatMagic || fs.f_type == kExFatMagic) return true;
  if (fs.f_type != kFuseMagic) return false;
  // A FUSE server names itself in the type ("fuse.fusefat") or its image as the source.
  const Mount mount = RootMountOf(device);
  return mount.type == "fuse.fusefat" || mount.type == "fuse.exfat" ||
         HoldsFatBootSector(mount.source);
}

bool IdentityKeeping::Keeps(int dir, const char* path, std::uint64_t device) {
  const std::lock_guard lock(mutex_);
  for (const Known& entry : known_) {
    if (entry.device == device) return entry.keeps;
  }
  const bool keeps = KeepsIdentities(dir, path, device);
  known_.push_back({device, keeps});
  return keeps;
}

}  // namespace quelvar::core
