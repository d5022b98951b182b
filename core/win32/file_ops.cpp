// Windows backend of the rename directory: the directory is held open, without letting anyone
// rename or delete it, for the renames of its files by whole path.
#include <windows.h>

#include "core/file_system.h"
#include "core/win32/directory_id.h"
#include "core/win32/system_error.h"
#include "core/win32/wide_path.h"

namespace quelvar::core {

using win32::ExtendedLengthPath;
using win32::WidenStrict;

char PathDelimiter() { return '\\'; }

bool HasPathSeparator(std::string_view text) {
  return text.find_first_of(std::string_view("\\/:\0", 4)) != std::string_view::npos;
}

std::error_code win32::IdentifyOpenDirectory(HANDLE handle, DirectoryId& id) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (::GetFileInformationByHandle(handle, &info) == 0) return LastSystemError();
  id = {info.dwVolumeSerialNumber,
        (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow, true};
  return {};
}

struct RenameDirectory::State {
  HANDLE handle = INVALID_HANDLE_VALUE;
  std::string path;
};

RenameDirectory::RenameDirectory(const std::string& path, const DirectoryId& expected)
    : state_(std::make_unique<State>()) {
  const auto wide = WidenStrict(path.empty() ? std::string(".") : path);
  if (!wide) return;  // no Windows name has those bytes
  // Without FILE_SHARE_DELETE nobody can rename or remove the directory while it is held.
  const HANDLE handle = ::CreateFileW(ExtendedLengthPath(*wide).c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  // Any failure to open counts as the directory not being there, as a failed look-up of a file
  // counts as the file not being there.
  if (handle == INVALID_HANDLE_VALUE) return;
  if (win32::IdentifyOpenDirectory(handle, id_) || (expected.known && expected != id_)) {
    ::CloseHandle(handle);
    return;
  }
  state_->handle = handle;
  state_->path = path;
}

bool RenameDirectory::open() const { return state_->handle != INVALID_HANDLE_VALUE; }

RenameDirectory::~RenameDirectory() {
  if (state_->handle != INVALID_HANDLE_VALUE) ::CloseHandle(state_->handle);
}

namespace {

DWORD AttributesOf(const std::string& path) {
  const auto wide = WidenStrict(path);
  return wide ? ::GetFileAttributesW(ExtendedLengthPath(*wide).c_str()) : INVALID_FILE_ATTRIBUTES;
}

}  // namespace

bool RenameDirectory::IsExistingFile(const std::string& name) const {
  if (!open()) return false;
  const DWORD attributes = AttributesOf(state_->path + name);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool RenameDirectory::EntryExists(const std::string& name) const {
  return open() && AttributesOf(state_->path + name) != INVALID_FILE_ATTRIBUTES;
}

std::error_code RenameDirectory::RenameNoReplace(const std::string& from,
                                                 const std::string& to) const {
  if (!open()) return win32::SystemError(ERROR_PATH_NOT_FOUND);
  const auto wide_from = WidenStrict(state_->path + from);
  const auto wide_to = WidenStrict(state_->path + to);
  if (!wide_from || !wide_to) return win32::SystemError(ERROR_NO_UNICODE_TRANSLATION);
  // Without MOVEFILE_REPLACE_EXISTING the call fails when the new name exists; a change of
  // letter case alone is made in place.
  if (::MoveFileExW(ExtendedLengthPath(*wide_from).c_str(), ExtendedLengthPath(*wide_to).c_str(),
                    0)) {
    return {};
  }
  return win32::LastSystemError();
}

}  // namespace quelvar::core
