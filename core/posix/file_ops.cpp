// POSIX backend of the existence check and the no-replace rename.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>  // renameat2

#include "core/file_system.h"

namespace quelvar::core {
namespace {

std::error_code SystemError(int code) { return {code, std::system_category()}; }

bool IsUnsupported(int code) {
  return code == EINVAL || code == ENOSYS || code == EOPNOTSUPP || code == ENOTSUP;
}

// For file systems that take neither the no-replace flag nor hard links (FAT through FUSE): look,
// then rename, as mv does. This is not atomic: a file that another process creates under the new
// name between the look and the rename is replaced.
std::error_code CheckThenRename(const char* from, const char* to) {
  struct stat st {};
  if (::lstat(to, &st) == 0) return SystemError(EEXIST);
  if (errno != ENOENT) return SystemError(errno);
  if (::rename(from, to) != 0) return SystemError(errno);
  return {};
}

// link() never replaces an existing entry, so link + unlink is a no-replace rename in two steps.
std::error_code LinkThenUnlink(const char* from, const char* to) {
  if (::link(from, to) != 0) {
    const int code = errno;
    if (code == EPERM || IsUnsupported(code)) return CheckThenRename(from, to);
    return SystemError(code);
  }
  if (::unlink(from) != 0) {
    const int code = errno;
    ::unlink(to);  // the file stays under its old name only
    return SystemError(code);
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
