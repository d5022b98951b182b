// POSIX backend of the rename directory: existence checks and no-replace renames relative to a
// descriptor of the directory the search read.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>  // renameat2
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#include "core/file_system.h"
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

// A refusal whose file is gone: some file systems (fusefat) delete the file while refusing a
// rename to a name they cannot hold. The message says so, so that nobody takes it for a mere
// refusal.
class FileLostCategory : public std::error_category {
 public:
  const char* name() const noexcept override { return "quelvar.file-lost"; }
  std::string message(int code) const override {
    return std::system_category().message(code) +
           "; the file is gone: the file system lost it while refusing the rename";
  }
};

// The error of a refused rename on a fallback path, after checking that the file is still under
// its old name.
std::error_code Refusal(int dir, const char* from, int code) {
  static const FileLostCategory file_lost;
  struct stat st {};
  if (::fstatat(dir, from, &st, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT) {
    return {code, file_lost};
  }
  return SystemError(code);
}

// Removes the placeholder at `to` if it is still the empty file `placeholder` made.
void RemovePlaceholder(int dir, const char* to, const struct stat& placeholder) {
  struct stat st {};
  if (::fstatat(dir, to, &st, AT_SYMLINK_NOFOLLOW) == 0 && st.st_dev == placeholder.st_dev &&
      st.st_ino == placeholder.st_ino && st.st_size == 0) {
    ::unlinkat(dir, to, 0);
  }
}

// For file systems that take neither the no-replace flag nor hard links (FAT and exFAT through
// FUSE): reserve the new name with an exclusive create, which fails where the name is taken (in
// any letter case) or where the file system cannot hold it, and only then rename the file over
// that empty placeholder. The file is never renamed onto a name the system refused, and no file
// that another process created is replaced. One narrow case remains: a process that, between the
// two steps, renames its own file onto the reserved name, or writes into the placeholder without
// an exclusive create, has that file replaced.
std::error_code ReserveThenRename(int dir, const char* from, const char* to) {
  const int fd = ::openat(dir, to, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return Refusal(dir, from, errno);
  struct stat placeholder {};
  const bool known = ::fstat(fd, &placeholder) == 0;
  ::close(fd);
  if (::renameat(dir, from, dir, to) != 0) {
    const int code = errno;
    if (known) RemovePlaceholder(dir, to, placeholder);
    return Refusal(dir, from, code);
  }
  return {};
}

// link() never replaces an existing entry, so link + unlink is a no-replace rename in two steps.
std::error_code LinkThenUnlink(int dir, Lacks& lacks, const char* from, const char* to) {
  if (lacks.hard_links) return ReserveThenRename(dir, from, to);
  if (::linkat(dir, from, dir, to, 0) != 0) {
    const int code = errno;
    if (code != EPERM && !IsUnsupported(code)) return Refusal(dir, from, code);
    lacks.hard_links = true;
    return ReserveThenRename(dir, from, to);
  }
  if (::unlinkat(dir, from, 0) != 0) {
    const int code = errno;
    ::unlinkat(dir, to, 0);  // the file stays under its old name only
    return Refusal(dir, from, code);
  }
  return {};
}

// One no-replace step, by whichever way the file system offers.
std::error_code RenameStep(int dir, Lacks& lacks, const char* from, const char* to) {
  if (!lacks.no_replace_flag) {
    if (::renameat2(dir, from, dir, to, RENAME_NOREPLACE) == 0) return {};
    const int code = errno;
    if (!IsUnsupported(code)) return SystemError(code);
    lacks.no_replace_flag = true;
  }
  return LinkThenUnlink(dir, lacks, from, to);
}

bool DiffersOnlyInCase(const std::string& from, const std::string& to) {
  if (from == to) return false;
  std::vector<char32_t> a = DecodeForMatching(from);
  std::vector<char32_t> b = DecodeForMatching(to);
  if (a.size() != b.size()) return false;
  return std::equal(a.begin(), a.end(), b.begin(),
                    [](char32_t x, char32_t y) { return FoldCase(x) == FoldCase(y); });
}

// True when the directory lists an entry with exactly the bytes of `name`: a lookup by name
// cannot tell on a file system that ignores case, so the entries are read.
bool ListsExactly(int dir, const std::string& name) {
  const int fd = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return true;  // cannot tell: assume a genuine collision
  DIR* stream = ::fdopendir(fd);
  if (stream == nullptr) {
    ::close(fd);
    return true;
  }
  bool found = false;
  while (const dirent* entry = ::readdir(stream)) {
    if (name == entry->d_name) {
      found = true;
      break;
    }
  }
  ::closedir(stream);
  return found;
}

// True when both names lead to one entry: the same file under two spellings.
bool SameEntry(int dir, const std::string& a, const std::string& b) {
  struct stat sa {};
  struct stat sb {};
  return ::fstatat(dir, a.c_str(), &sa, AT_SYMLINK_NOFOLLOW) == 0 &&
         ::fstatat(dir, b.c_str(), &sb, AT_SYMLINK_NOFOLLOW) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

// A name in the same directory that nothing holds yet, which a user recognises as the file's:
// "NAME.quelvar-case", then "NAME.quelvar-case-2" and so on.
std::string TemporaryNameFor(int dir, const std::string& name) {
  std::string candidate = name + ".quelvar-case";
  struct stat st {};
  for (int n = 2; ::fstatat(dir, candidate.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0; ++n) {
    candidate = name + ".quelvar-case-" + std::to_string(n);
  }
  return candidate;
}

// A change of letter case alone, where the file system ignores case and so finds the file itself
// under its new name: two no-replace steps through a temporary name. If the second step is
// refused, the file goes back under its old name.
std::error_code RenameThroughTemporary(int dir, Lacks& lacks, const std::string& from,
                                       const std::string& to) {
  const std::string temporary = TemporaryNameFor(dir, from);
  if (const std::error_code error = RenameStep(dir, lacks, from.c_str(), temporary.c_str())) {
    return error;
  }
  const std::error_code error = RenameStep(dir, lacks, temporary.c_str(), to.c_str());
  if (error) RenameStep(dir, lacks, temporary.c_str(), from.c_str());
  return error;
}

}  // namespace

bool HasPathSeparator(std::string_view text) {
  return text.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos;
}

struct RenameDirectory::State {
  int fd = -1;
  Lacks lacks;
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
  if (expected.known && expected != id_) {
    ::close(fd);  // the directory the search read is no longer at that path
    return;
  }
  state_->fd = fd;
}

bool RenameDirectory::open() const { return state_->fd >= 0; }

RenameDirectory::~RenameDirectory() {
  if (state_->fd >= 0) ::close(state_->fd);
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

std::error_code RenameDirectory::RenameNoReplace(const std::string& from,
                                                 const std::string& to) const {
  const int dir = state_->fd;
  if (dir < 0) return error_ ? error_ : SystemError(ENOENT);
  const std::error_code error = RenameStep(dir, state_->lacks, from.c_str(), to.c_str());
  // The file system found the file itself under its new name when both names lead to one
  // entry (not to be relied on through FUSE, where inode numbers can differ between spellings),
  // or when no entry carries the new name's exact bytes. A hard link under the new name is
  // still refused by the second step.
  if (error == std::errc::file_exists && DiffersOnlyInCase(from, to) &&
      (SameEntry(dir, from, to) || !ListsExactly(dir, to))) {
    return RenameThroughTemporary(dir, state_->lacks, from, to);
  }
  return error;
}

}  // namespace quelvar::core
