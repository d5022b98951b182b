// POSIX backend of the existence check and the no-replace rename.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>  // renameat2
#include <string>
#include <system_error>

#include "core/file_system.h"

namespace quelvar::core {
namespace {

std::error_code SystemError(int code) { return {code, std::system_category()}; }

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
std::error_code Refusal(const char* from, int code) {
  static const FileLostCategory file_lost;
  struct stat st {};
  if (::lstat(from, &st) != 0 && errno == ENOENT) return {code, file_lost};
  return SystemError(code);
}

// Removes the placeholder at `to` if it is still the empty file `placeholder` made.
void RemovePlaceholder(const char* to, const struct stat& placeholder) {
  struct stat st {};
  if (::lstat(to, &st) == 0 && st.st_dev == placeholder.st_dev && st.st_ino == placeholder.st_ino &&
      st.st_size == 0) {
    ::unlink(to);
  }
}

// For file systems that take neither the no-replace flag nor hard links (FAT and exFAT through
// FUSE): reserve the new name with an exclusive create, which fails where the name is taken (in
// any letter case) or where the file system cannot hold it, and only then rename the file over
// that empty placeholder. The file is never renamed onto a name the system refused, and no file
// that another process created is replaced. One narrow case remains: a process that, between the
// two steps, renames its own file onto the reserved name, or writes into the placeholder without
// an exclusive create, has that file replaced.
std::error_code ReserveThenRename(const char* from, const char* to) {
  const int fd = ::open(to, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return Refusal(from, errno);
  struct stat placeholder {};
  const bool known = ::fstat(fd, &placeholder) == 0;
  ::close(fd);
  if (::rename(from, to) != 0) {
    const int code = errno;
    if (known) RemovePlaceholder(to, placeholder);
    return Refusal(from, code);
  }
  return {};
}

// link() never replaces an existing entry, so link + unlink is a no-replace rename in two steps.
std::error_code LinkThenUnlink(const char* from, const char* to) {
  if (::link(from, to) != 0) {
    const int code = errno;
    if (code == EPERM || IsUnsupported(code)) return ReserveThenRename(from, to);
    return Refusal(from, code);
  }
  if (::unlink(from) != 0) {
    const int code = errno;
    ::unlink(to);  // the file stays under its old name only
    return Refusal(from, code);
  }
  return {};
}

}  // namespace

bool HasPathSeparator(std::string_view text) {
  return text.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos;
}

bool IsExistingFile(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  if (!S_ISLNK(st.st_mode)) return true;
  return !(::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode));
}

bool EntryExists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

std::error_code RenameNoReplace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return {};
  const int code = errno;
  if (IsUnsupported(code)) return LinkThenUnlink(from.c_str(), to.c_str());
  return SystemError(code);
}

}  // namespace quelvar::core
