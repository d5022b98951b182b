// Linux backend of the rename directory: existence checks and no-replace renames relative to a
// descriptor of the directory the search read.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>  // renameat2
#include <cstring>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "core/file_system.h"
#include "core/linux/identities.h"
#include "core/mask.h"

namespace quelvar::core {
namespace {

std::error_code SystemError(int code) { return {code, std::system_category()}; }

// Opening a directory failed because it is not there for us: its files count as not found.
bool IsOutOfReach(int code) {
  return code == ENOENT || code == ENOTDIR || code == EACCES || code == ELOOP ||
         code == ENAMETOOLONG;
}

// The no-replace ways a directory's file system has shown it lacks, kept for the rest of its run
// so that each file does not ask again: through FUSE every refused call is a round trip. A wrong
// guess (a refusal that was about one file only) just leaves a later way for the rest of the
// run, which never replaces an existing file either.
struct Lacks {
  bool no_replace_flag = false;
  bool hard_links = false;
};

bool IsUnsupported(int code) {
  return code == EINVAL || code == ENOSYS || code == EOPNOTSUPP || code == ENOTSUP;
}

// How file systems without hard links refuse one: EPERM (FAT, exFAT), EOPNOTSUPP, and EACCES
// from an sshfs whose server's disk has none (SFTP has no error for "not supported"). A real lack
// of permission is then met again by the reservation, which reports it.
bool HasNoHardLinks(int code) { return code == EPERM || code == EACCES || IsUnsupported(code); }

bool Exists(int dir, const char* name) {
  struct stat st {};
  return ::fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) == 0;
}

// The error of a refused rename, after looking whether the file is still under its old name: a
// refusal for a missing source means another program took the file away; any other refusal that
// leaves the file gone means the file system lost it (fusefat deletes a file while refusing some
// names), which nobody must take for a mere refusal.
std::error_code Refusal(int dir, const char* from, int code) {
  struct stat st {};
  if (::fstatat(dir, from, &st, AT_SYMLINK_NOFOLLOW) == 0 || errno != ENOENT) {
    return SystemError(code);
  }
  return MakeErrorCode(
      code == ENOENT ? RenameFault::kMovedMeanwhile : RenameFault::kLostByFileSystem, code);
}

// Enough of a file's identity to tell it from a file saved under its name meanwhile: device and
// inode, and for file systems whose inode numbers belong to names rather than files (FUSE
// shares) its size and modification time too.
struct Identity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t mtime_sec = 0;
  std::uint32_t mtime_nsec = 0;
  bool directory = false;
  friend bool operator==(const Identity&, const Identity&) = default;
};

// kFresh asks the file system itself, past the caches: another machine may have changed the
// file behind a share's back.
constexpr int kCached = AT_SYMLINK_NOFOLLOW;
constexpr int kFresh = AT_SYMLINK_NOFOLLOW | AT_STATX_FORCE_SYNC;

std::optional<Identity> IdentityOf(int dir, const char* name, int flags) {
  struct statx st {};
  if (::statx(dir, name, flags, STATX_BASIC_STATS, &st) != 0) {
    return std::nullopt;
  }
  return Identity{makedev(st.stx_dev_major, st.stx_dev_minor),
                  st.stx_ino,
                  st.stx_size,
                  st.stx_mtime.tv_sec,
                  st.stx_mtime.tv_nsec,
                  S_ISDIR(st.stx_mode)};
}

// True when `found` is still the empty placeholder that was made: the same inode, or, since FUSE
// file systems without inode numbers of their own (exfat-fuse) may give a name a new one while
// another process looks it up, the same modification time.
bool IsPlaceholder(const std::optional<Identity>& found, const Identity& made) {
  return found && found->device == made.device && found->size == 0 &&
         (found->inode == made.inode ||
          (found->mtime_sec == made.mtime_sec && found->mtime_nsec == made.mtime_nsec));
}

// Creates the empty placeholder `name`, failing where any entry holds the name (in any letter
// case) or the file system cannot hold it. mknod makes it without opening it: an open file's
// release reaches a FUSE file system later, beside the next calls, and fusefat, which serves
// calls on several threads, is not safe against that. Where mknod is not offered, an exclusive
// create does the same.
int MakePlaceholder(int dir, const char* name) {
  if (::mknodat(dir, name, S_IFREG | 0600, 0) == 0) return 0;
  if (errno != ENOSYS && errno != EOPNOTSUPP && errno != ENOTSUP) return -1;
  const int fd = ::openat(dir, name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  return fd < 0 ? -1 : ::close(fd);
}

// For file systems that take neither the no-replace flag nor hard links (FAT and exFAT through
// FUSE): reserve the new name with an empty placeholder, which fails where the name is taken or
// where the file system cannot hold it, and rename the file over the placeholder only after
// checking, right before, that the name still holds an empty file. The file is never renamed onto
// a name the system refused, and no file that another process created, or renamed onto the
// reserved name with something in it, is replaced. What remains: a process that renames an empty
// file of its own onto the reserved name right after it was made, or any file between the check
// and the rename (one call apart), has that file replaced. Nothing more stands between the
// placeholder and the rename on purpose: measured with bench/reservation_racer.sh, each added
// call (a second look comparing the placeholder with the one made, a wait for renames under way
// in the folder) let more of a racer's renames fall into the last gap (see the README).
std::error_code ReserveThenRename(int dir, const char* from, const char* to) {
  if (MakePlaceholder(dir, to) != 0) return Refusal(dir, from, errno);
  const std::optional<Identity> placeholder = IdentityOf(dir, to, kFresh);
  if (!placeholder) return SystemError(errno);
  if (placeholder->size != 0) return SystemError(EEXIST);  // another program's file: it stays
  if (::renameat(dir, from, dir, to) != 0) {
    // A directory put in place of the file cannot go over the placeholder, which is a file.
    const int code = errno == ENOTDIR ? EISDIR : errno;
    const std::error_code error = Refusal(dir, from, code);
    if (IsPlaceholder(IdentityOf(dir, to, kFresh), *placeholder)) ::unlinkat(dir, to, 0);
    return error;
  }
  return {};
}

// Puts the file at `aside` back under `name`, without replacing; true when it is there again.
bool PutBack(int dir, const std::string& aside, const char* name) {
  return ::linkat(dir, aside.c_str(), dir, name, 0) == 0 && ::unlinkat(dir, aside.c_str(), 0) == 0;
}

// What the fallbacks learn of a directory's file system and keep for its run: the ways it lacks,
// whether it keeps identities, and where it keeps none, a name only this run made in the
// folder. sshfs sends every call by path, so the server may swap another folder in under the
// path the run opened; while the run's own name is still there, the folder at that path is the
// one the run opened.
struct Fallbacks {
  Lacks lacks;
  std::optional<bool> keeps_identities;
  std::optional<bool> holds_fat_names;
  std::string marker;
  std::error_code lost;  // set once the marker was gone: nothing more is done in the folder

  bool KeepsIdentitiesOf(int dir) {
    if (!keeps_identities) {
      struct stat st {};
      keeps_identities = ::fstat(dir, &st) == 0 && KeepsIdentities(dir, st.st_dev);
    }
    return *keeps_identities;
  }

  // Whether renames here may go through a reservation, the only way that leaves an empty
  // placeholder: on FAT and exFAT, or where links were refused (an sshfs whose server's disk is
  // one of them).
  bool ReservesNames(int dir) {
    if (!holds_fat_names) {
      struct stat st {};
      holds_fat_names = ::fstat(dir, &st) == 0 && HoldsFatNames(dir, st.st_dev);
    }
    return *holds_fat_names || lacks.hard_links;
  }

  // Makes the marker where the folder's identity is not kept, once; the system's error when it
  // cannot be made.
  std::error_code PlaceMarker(int dir) {
    if (KeepsIdentitiesOf(dir) || !marker.empty()) return {};
    if (ReservesNames(dir)) return {};  // FAT and exFAT take no links
    std::string name = TemporaryName();
    if (MakePlaceholder(dir, name.c_str()) != 0) return SystemError(errno);
    marker = std::move(name);
    return {};
  }

  // True where no marker is needed or it is still there. It is opened, not looked up: an open
  // reaches the server past a share's caches of names and attributes.
  bool MarkerStillThere(int dir) const {
    if (marker.empty()) return true;
    const int fd = ::openat(dir, marker.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    ::close(fd);
    return true;
  }

  // Once the folder was found replaced: its later files are refused, and what this file's
  // rename did is reported, all its names kept. No path is named: the folder the names are in is
  // no longer at its path.
  RenameResult FolderLost(bool moved_aside) {
    lost = MakeErrorCode(RenameFault::kFolderReplacedMeanwhile, 0);
    return {MakeErrorCode(moved_aside ? RenameFault::kFolderReplacedAfterMoveAside
                                      : RenameFault::kFolderReplacedMidway,
                          0)};
  }

  // Removes the marker, unless the folder it is in has left the path.
  void RemoveMarker(int dir) {
    if (!marker.empty() && !lost) ::unlinkat(dir, marker.c_str(), 0);
    marker.clear();
  }
};

// The entry's identity as the server has it now: sshfs answers a look-up from its own cache of
// attributes, which an open refreshes from the server.
std::optional<Identity> IdentityThroughOpen(int dir, const char* name) {
  const int fd = ::openat(dir, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd >= 0) ::close(fd);
  return IdentityOf(dir, name, kFresh);
}

// Whether the file now under `aside` is the file that was linked as `to`. Where the file system
// keeps inodes, by its inode alone: a program that writes into the file in place (a tag editor)
// changes its size and time, not which file it is. Where it keeps none (sshfs numbers paths),
// by size and modification time, which both names of one file on the server share, written or
// not, and a file saved under the old name does not.
bool StillTheLinkedFile(int dir, Fallbacks& ways, const std::string& aside, const char* to,
                        const Identity& linked) {
  const std::optional<Identity> now = IdentityOf(dir, aside.c_str(), kFresh);
  if (!now || now->directory || now->device != linked.device) return false;
  if (ways.KeepsIdentitiesOf(dir)) return now->inode == linked.inode;
  if (*now == linked) return true;
  const std::optional<Identity> link = IdentityThroughOpen(dir, to);
  return link && link->size == now->size && link->mtime_sec == now->mtime_sec &&
         link->mtime_nsec == now->mtime_nsec;
}

// The old name was taken away after the new name was linked: the file is under the new name.
// Where the link count is told (it keeps inodes), a count above one means the old name was moved
// elsewhere, and both names hold the file; one means it was removed, and the rename is plainly
// done. Elsewhere a move cannot be told from a removal, and the note says so.
RenameResult MovedAwayAfterTheLink(int dir, Fallbacks& ways, const char* to) {
  if (!ways.KeepsIdentitiesOf(dir)) {
    return {{}, {}, MakeErrorCode(RenameFault::kOldNameMovedOrRemoved, 0)};
  }
  struct stat st {};
  if (::fstatat(dir, to, &st, AT_SYMLINK_NOFOLLOW) == 0 && st.st_nlink == 1) return {};
  return {{}, {}, MakeErrorCode(RenameFault::kOldNameMovedAway, 0)};
}

// For file systems with hard links but no no-replace flag (NTFS, sshfs): link() never replaces,
// so the new name is linked first. The old name is then moved aside, atomically, to a temporary
// name nobody else uses, and the file under it removed only when it is the file that was linked:
// another program may have saved a new file under the old name meanwhile (as editors and taggers
// do, writing a copy and renaming it over the original), and that file goes back under the old
// name, never deleted. Unlinking the old name directly would remove whatever it holds by then.
// Where folders keep no identities, the run's marker is looked for after the link and after the
// move aside, so that nothing is removed in a folder swapped in meanwhile; what is left between
// that look and the removal is one call.
RenameResult LinkThenMoveAside(int dir, Fallbacks& ways, const char* from, const char* to) {
  if (ways.lost) return {ways.lost};
  if (ways.lacks.hard_links) return {ReserveThenRename(dir, from, to)};
  // The existence check has just read the old name, so its identity may come from the cache: if
  // the cache is behind, what gets linked is a newer file, which the check below then tells
  // apart and puts back (a false alarm at worst, never a loss).
  const std::optional<Identity> linked = IdentityOf(dir, from, kCached);
  if (!linked) return {Refusal(dir, from, errno)};
  if (linked->directory) return {SystemError(EISDIR)};  // put in place of the file meanwhile
  if (const std::error_code error = ways.PlaceMarker(dir)) {
    return {Refusal(dir, from, error.value())};
  }
  if (::linkat(dir, from, dir, to, 0) != 0) {
    const int code = errno;
    if (!HasNoHardLinks(code)) return {Refusal(dir, from, code)};
    ways.lacks.hard_links = true;
    ways.RemoveMarker(dir);  // not needed by the reservation's way
    return {ReserveThenRename(dir, from, to)};
  }
  if (!ways.MarkerStillThere(dir)) return ways.FolderLost(false);
  // A plain rename would replace an entry of the temporary name; with 36^8 names, one that is
  // there already is not worth a look (a round trip on a share) per file.
  const std::string aside = TemporaryName();
  if (::renameat(dir, from, dir, aside.c_str()) != 0) {
    const int code = errno;
    if (!ways.MarkerStillThere(dir)) return ways.FolderLost(false);
    if (code == ENOENT && !Exists(dir, from)) return MovedAwayAfterTheLink(dir, ways, to);
    if (IdentityOf(dir, to, kFresh) == linked) ::unlinkat(dir, to, 0);  // the old name only
    return {SystemError(code)};
  }
  if (!ways.MarkerStillThere(dir)) return ways.FolderLost(true);
  if (StillTheLinkedFile(dir, ways, aside, to, *linked)) {
    if (::unlinkat(dir, aside.c_str(), 0) == 0) return {};
    return {SystemError(errno), aside};  // renamed, with a second name left over
  }
  const std::error_code replaced = MakeErrorCode(RenameFault::kReplacedMeanwhile, 0);
  if (PutBack(dir, aside, from)) return {replaced};
  return {replaced, aside};
}

bool IsDirectoryAt(int dir, const char* name) {
  struct stat st {};
  return ::fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode);
}

// A rename moves a directory as readily as a file: one that another program put in place of the
// listed file after it was checked goes back under its name, and the file's rename is refused.
RenameResult PutDirectoryBack(int dir, const char* from, const char* to) {
  if (::renameat2(dir, to, dir, from, RENAME_NOREPLACE) == 0) return {SystemError(EISDIR)};
  return {SystemError(EISDIR), to};
}

// One no-replace step, by whichever way the file system offers.
RenameResult RenameStep(int dir, Fallbacks& ways, const char* from, const char* to) {
  if (!ways.lacks.no_replace_flag) {
    if (::renameat2(dir, from, dir, to, RENAME_NOREPLACE) == 0) {
      return IsDirectoryAt(dir, to) ? PutDirectoryBack(dir, from, to) : RenameResult{};
    }
    const int code = errno;
    if (!IsUnsupported(code)) return {Refusal(dir, from, code)};
    ways.lacks.no_replace_flag = true;
  }
  return LinkThenMoveAside(dir, ways, from, to);
}

bool DiffersOnlyInCase(const std::string& from, const std::string& to) {
  if (from == to) return false;
  std::vector<char32_t> a = DecodeForMatching(from);
  std::vector<char32_t> b = DecodeForMatching(to);
  if (a.size() != b.size()) return false;
  return std::equal(a.begin(), a.end(), b.begin(),
                    [](char32_t x, char32_t y) { return FoldCase(x) == FoldCase(y); });
}

// Calls `visit` with the name of each entry the directory lists, until it returns false. Fails
// when the directory cannot be read (no descriptors left, say).
template <typename Visit>
std::error_code ForEachEntryName(int dir, Visit&& visit) {
  const int fd = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return SystemError(errno);
  DIR* stream = ::fdopendir(fd);
  if (stream == nullptr) {
    const int code = errno;
    ::close(fd);
    return SystemError(code);
  }
  while (const dirent* entry = ::readdir(stream)) {
    if (!visit(entry->d_name)) break;
  }
  ::closedir(stream);
  return {};
}

// Whether the directory lists an entry with exactly the bytes of `name`: a lookup by name cannot
// tell on a file system that ignores case, so the entries are read.
std::error_code ListsExactly(int dir, const std::string& name, bool& found) {
  found = false;
  return ForEachEntryName(dir, [&](const char* entry) {
    found = name == entry;
    return !found;
  });
}

// Sets `found` to the directory's temporary name bound for `name` (TemporaryNameFor) that holds
// a file with something in it, or to nothing. Fails when the directory cannot be read.
std::error_code FindTemporaryFor(int dir, const std::string& name, std::string& found) {
  found.clear();
  std::vector<std::string> candidates;
  const std::error_code error = ForEachEntryName(dir, [&](const char* entry) {
    if (IsTemporaryNameFor(entry, name)) candidates.emplace_back(entry);
    return true;
  });
  if (error) return error;
  for (const std::string& candidate : candidates) {
    const std::optional<Identity> file = IdentityOf(dir, candidate.c_str(), kFresh);
    if (file && !file->directory && file->size > 0) {
      found = candidate;
      break;
    }
  }
  return {};
}

// True when both names lead to one entry: the same file under two spellings.
bool SameEntry(int dir, const std::string& a, const std::string& b) {
  struct stat sa {};
  struct stat sb {};
  return ::fstatat(dir, a.c_str(), &sa, AT_SYMLINK_NOFOLLOW) == 0 &&
         ::fstatat(dir, b.c_str(), &sb, AT_SYMLINK_NOFOLLOW) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

// A change of letter case alone, where the file system ignores case and so finds the file itself
// under its new name: two no-replace steps through a temporary name. If the second step is
// refused, the file goes back under its old name; if that fails too, the result names where it
// is.
RenameResult RenameThroughTemporary(int dir, Fallbacks& ways, const std::string& from,
                                    const std::string& to) {
  // Each step refuses a name that is taken. The name tells which name it is bound for: where the
  // second step reserves the new name with a placeholder (FAT, exFAT), a kill between that and
  // the rename over it leaves the placeholder beside the file, which a later run then finishes.
  const std::string temporary = TemporaryNameFor(to);
  RenameResult first = RenameStep(dir, ways, from.c_str(), temporary.c_str());
  if (first.error) return first;
  RenameResult second = RenameStep(dir, ways, temporary.c_str(), to.c_str());
  if (!second.error) return second;
  if (RenameStep(dir, ways, temporary.c_str(), from.c_str()).error) {
    second.stranded_as = temporary;
  }
  return second;
}

// The case change's way, when the plain rename was refused with EEXIST: only where the file
// system found the file itself under its new name. That is so when both names lead to one entry
// (not to be relied on through FUSE, where inode numbers can differ between spellings), or when
// no entry carries the new name's exact bytes. A hard link under the new name is still refused
// by the second step.
RenameResult ChangeCase(int dir, Fallbacks& ways, const std::string& from, const std::string& to,
                        RenameResult refused) {
  if (SameEntry(dir, from, to)) return RenameThroughTemporary(dir, ways, from, to);
  bool listed = true;
  if (const std::error_code error = ListsExactly(dir, to, listed)) return {error};
  return listed ? std::move(refused) : RenameThroughTemporary(dir, ways, from, to);
}

// What the rename's check learns of a directory once, for all its files.
struct DirectoryFacts {
  bool read_only = false;
  std::size_t longest_name = NAME_MAX;
  bool fat_names = false;
  bool sticky = false;
  uid_t owner = 0;
};

DirectoryFacts FactsOf(int dir) {
  DirectoryFacts facts;
  struct statvfs disk {};
  if (::fstatvfs(dir, &disk) == 0) {
    facts.read_only = (disk.f_flag & ST_RDONLY) != 0;
    if (disk.f_namemax > 0) facts.longest_name = disk.f_namemax;
  }
  struct stat st {};
  if (::fstat(dir, &st) == 0) {
    facts.fat_names = HoldsFatNames(dir, st.st_dev);
    facts.sticky = (st.st_mode & S_ISVTX) != 0;
    facts.owner = st.st_uid;
  }
  return facts;
}

// True when FAT and exFAT hold `name`: none of their forbidden characters, no space or full stop
// at the end (which Windows drops, and FAT's drivers refuse or drop).
bool IsFatName(const std::string& name) {
  for (const char c : name) {
    if (static_cast<unsigned char>(c) < 0x20 || std::strchr("\"*/:<>?\\|", c) != nullptr) {
      return false;
    }
  }
  return !name.empty() && name.back() != ' ' && name.back() != '.';
}

std::string FlippedCase(const std::string& name) {
  std::string flipped = name;
  for (char& c : flipped) {
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    } else if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return flipped;
}

// Whether the directory takes names that differ only in letter case for one, seen by looking
// `sample` (one of its entries) up with its letters' case flipped: found, yet not listed under
// those exact bytes. Nothing when the sample has no letters to flip.
std::optional<bool> IgnoresCase(int dir, const std::string& sample) {
  const std::string flipped = FlippedCase(sample);
  if (flipped == sample) return std::nullopt;
  if (!Exists(dir, flipped.c_str())) return false;
  bool listed = true;
  if (ListsExactly(dir, flipped, listed)) return std::nullopt;
  return !listed;
}

// `name` as the directory compares names: case-folded where it ignores case.
std::string KeyOf(const std::string& name, bool ignores_case) {
  if (!ignores_case) return name;
  std::string key;
  for (const char32_t c : DecodeForMatching(name)) {
    const char32_t folded = FoldCase(c);
    key.append(reinterpret_cast<const char*>(&folded), sizeof folded);
  }
  return key;
}

// May the user take the entry `from` out of a sticky directory? Only its owner, the directory's
// owner, or root.
bool MayMoveOutOfSticky(int dir, const DirectoryFacts& facts, const std::string& from) {
  if (!facts.sticky) return true;
  const uid_t user = ::geteuid();
  struct stat st {};
  return user == 0 || user == facts.owner ||
         (::fstatat(dir, from.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && st.st_uid == user);
}

// The refusal RenameNoReplace(from, to) would meet, in the order the kernel and the fallbacks
// check; no error when none can be seen.
std::error_code ForeseenRefusal(int dir, const DirectoryFacts& facts, const std::string& from,
                                const std::string& to) {
  if (facts.read_only) return SystemError(EROFS);
  if (to.size() > facts.longest_name) return SystemError(ENAMETOOLONG);
  if (Exists(dir, to.c_str())) {
    const bool case_goes_through = DiffersOnlyInCase(from, to) && (SameEntry(dir, from, to) || [&] {
                                     bool listed = true;
                                     return !ListsExactly(dir, to, listed) && !listed;
                                   }());
    if (!case_goes_through) return SystemError(EEXIST);
  }
  if (::faccessat(dir, ".", W_OK | X_OK, AT_EACCESS) != 0) return SystemError(errno);
  if (!MayMoveOutOfSticky(dir, facts, from)) return SystemError(EPERM);
  if (facts.fat_names && !IsFatName(to)) return MakeErrorCode(RenameFault::kNameNotHeld, 0);
  return {};
}

}  // namespace

bool HasPathSeparator(std::string_view text) {
  return text.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos;
}

struct RenameDirectory::State {
  int fd = -1;
  Fallbacks ways;
  std::optional<DirectoryFacts> facts;  // learned by the first Foresee
  std::optional<bool> ignores_case;
};

RenameDirectory::RenameDirectory(const std::string& path, const DirectoryId& expected)
    : state_(std::make_unique<State>()) {
  if (path.size() >= PATH_MAX) return;  // out of reach, like the walk's too-long paths
  // O_PATH: renaming needs write and search permission on the directory, not read permission.
  const int fd = ::open(path.empty() ? "." : path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0) {
    const int code = errno;
    if (fd >= 0) ::close(fd);
    if (!IsOutOfReach(code)) error_ = SystemError(code);
    return;
  }
  id_ = {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino), true};
  // Where the file system keeps no identities of its folders (it may number a folder anew once
  // the kernel forgets it), the directory is the one read when it is a directory at that path.
  if (expected.known && expected != id_ && KeepsIdentities(fd, id_.device)) {
    ::close(fd);  // the directory the search read is no longer at that path
    return;
  }
  state_->fd = fd;
}

bool RenameDirectory::open() const { return state_->fd >= 0; }

RenameDirectory::~RenameDirectory() {
  if (state_->fd < 0) return;
  state_->ways.RemoveMarker(state_->fd);
  ::close(state_->fd);
}

std::error_code RenameDirectory::error() const {
  return state_->ways.lost ? state_->ways.lost : error_;
}

bool RenameDirectory::IsExistingFile(const std::string& name) const {
  if (state_->fd < 0) return false;
  struct stat st {};
  if (::fstatat(state_->fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || S_ISDIR(st.st_mode)) {
    return false;
  }
  if (!S_ISLNK(st.st_mode)) return true;
  return !(::fstatat(state_->fd, name.c_str(), &st, 0) == 0 && S_ISDIR(st.st_mode));
}

bool RenameDirectory::EntryExists(const std::string& name) const {
  struct stat st {};
  return state_->fd >= 0 && ::fstatat(state_->fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

RenameResult RenameDirectory::FinishCaseChange(const std::string& name) const {
  const int dir = state_->fd;
  if (dir < 0 || !state_->ways.ReservesNames(dir)) return {};
  // The existence check has just looked the name up: its size comes from the cache, and only an
  // empty file is looked at further.
  const std::optional<Identity> placeholder = IdentityOf(dir, name.c_str(), kCached);
  if (!placeholder || placeholder->size != 0 || placeholder->directory) return {};
  std::string bound;
  if (const std::error_code error = FindTemporaryFor(dir, name, bound)) return {error};
  if (bound.empty()) return {};
  // The placeholder is looked at again right before the rename over it: a program that wrote
  // into it meanwhile keeps its file.
  if (!IsPlaceholder(IdentityOf(dir, name.c_str(), kFresh), *placeholder)) return {};
  if (::renameat(dir, bound.c_str(), dir, name.c_str()) != 0) return {SystemError(errno)};
  return {{}, {}, MakeErrorCode(RenameFault::kFinishedCaseChange, 0)};
}

Foresight RenameDirectory::Foresee(const std::string& from, const std::string& to) const {
  State& state = *state_;
  if (state.fd < 0) return {error_ ? error_ : SystemError(ENOENT), to};
  if (!state.facts) state.facts = FactsOf(state.fd);
  if (!state.ignores_case) state.ignores_case = IgnoresCase(state.fd, from);
  Foresight foresight{{}, KeyOf(to, state.ignores_case.value_or(false))};
  if (to == from) return foresight;
  foresight.refusal = ForeseenRefusal(state.fd, *state.facts, from, to);
  return foresight;
}

RenameResult RenameDirectory::RenameNoReplace(const std::string& from,
                                              const std::string& to) const {
  const int dir = state_->fd;
  if (dir < 0) return {error_ ? error_ : SystemError(ENOENT)};
  RenameResult result = RenameStep(dir, state_->ways, from.c_str(), to.c_str());
  if (result.error == std::errc::file_exists && DiffersOnlyInCase(from, to)) {
    return ChangeCase(dir, state_->ways, from, to, std::move(result));
  }
  return result;
}

}  // namespace quelvar::core
