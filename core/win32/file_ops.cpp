// Windows backend of the rename directory: the directory is held open, without letting anyone
// rename or delete it, for the renames of its files by whole path.
#include <windows.h>

#include <algorithm>

#include "core/file_system.h"
#include "core/win32/directory_id.h"
#include "core/win32/system_error.h"
#include "core/win32/wide_path.h"

namespace quelvar::core {

using win32::ExtendedLengthPath;
using win32::WidenStrict;

char PathDelimiter() { return '\\'; }

// The Windows walk reports no kUnreachable entries: the system's search tells each entry's kind.
std::error_code WhyUnreachable(const std::string&) {
  return std::make_error_code(std::errc::resource_unavailable_try_again);
}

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

std::error_code RenameDirectory::error() const { return error_; }

bool RenameDirectory::open() const { return state_->handle != INVALID_HANDLE_VALUE; }

RenameDirectory::~RenameDirectory() {
  if (state_->handle != INVALID_HANDLE_VALUE) ::CloseHandle(state_->handle);
}

namespace {

// Without MOVEFILE_REPLACE_EXISTING the call fails when the new name exists.
bool MoveWithoutReplacing(const std::wstring& from, const std::wstring& to) {
  return ::MoveFileExW(ExtendedLengthPath(from).c_str(), ExtendedLengthPath(to).c_str(), 0) != 0;
}

bool DiffersOnlyInCase(const std::wstring& a, const std::wstring& b) {
  return a != b && ::CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                          static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

// The name the directory stores for `path`, in its own letter case.
std::wstring StoredName(const std::wstring& path) {
  WIN32_FIND_DATAW data{};
  const HANDLE search = ::FindFirstFileW(ExtendedLengthPath(path).c_str(), &data);
  if (search == INVALID_HANDLE_VALUE) return {};
  ::FindClose(search);
  return data.cFileName;
}

// Windows changes the letter case of a name in place; where the file system kept the old
// spelling all the same (seen under wine), the change goes through a temporary name, each step
// without replacing, and the file goes back under its old name if the second step fails; if that
// fails too, the result names where it is.
RenameResult ChangeCaseThroughTemporary(const std::wstring& from, const std::wstring& to) {
  const std::size_t name_at = from.find_last_of(L"\\/") + 1;  // npos + 1 is 0
  const std::string name = TemporaryName();
  const std::wstring temporary = from.substr(0, name_at) + std::wstring(name.begin(), name.end());
  if (!MoveWithoutReplacing(from, temporary)) return {win32::LastSystemError()};
  if (MoveWithoutReplacing(temporary, to)) return {};
  RenameResult result{win32::LastSystemError()};
  if (!MoveWithoutReplacing(temporary, from)) result.stranded_as = name;
  return result;
}

// Whether Windows holds the name: none of "*:<>?| (the delimiters are refused before) nor a
// control character, and no space or full stop at its end.
bool IsWindowsName(const std::string& name) {
  const bool control = std::any_of(name.begin(), name.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x20; });
  return !name.empty() && !control && name.find_first_of("\"*:<>?|") == std::string::npos &&
         name.back() != ' ' && name.back() != '.';
}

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

// Windows' file systems take names that differ only in letter case for one, and hold no name with
// any of "*/:<>?\| or a control character, nor one that ends in a space or a full stop.
Foresight RenameDirectory::Foresee(const std::string& from, const std::string& to) const {
  const auto wide_to = WidenStrict(to);
  std::wstring upper = wide_to.value_or(std::wstring());
  if (!upper.empty()) {
    ::LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, upper.c_str(),
                    static_cast<int>(upper.size()), upper.data(), static_cast<int>(upper.size()),
                    nullptr, nullptr, 0);
  }
  Foresight foresight{
      {}, std::string(reinterpret_cast<const char*>(upper.data()), upper.size() * sizeof(wchar_t))};
  if (!open()) {
    foresight.refusal = win32::SystemError(ERROR_PATH_NOT_FOUND);
    return foresight;
  }
  if (to == from) return foresight;
  const auto wide_from = WidenStrict(from);
  const bool case_change = wide_from && wide_to && DiffersOnlyInCase(*wide_from, *wide_to);
  if (EntryExists(to) && !case_change) {
    foresight.refusal = win32::SystemError(ERROR_ALREADY_EXISTS);
  } else if (!IsWindowsName(to)) {
    foresight.refusal = MakeErrorCode(RenameFault::kNameNotHeld, 0);
  }
  return foresight;
}

// Windows renames change letter case in one step: no placeholder is ever left to finish.
RenameResult RenameDirectory::FinishCaseChange(const std::string& /*name*/) const { return {}; }

RenameResult RenameDirectory::RenameNoReplace(const std::string& from,
                                              const std::string& to) const {
  if (!open()) return {win32::SystemError(ERROR_PATH_NOT_FOUND)};
  const auto wide_from = WidenStrict(state_->path + from);
  const auto wide_to = WidenStrict(state_->path + to);
  if (!wide_from || !wide_to) return {win32::SystemError(ERROR_NO_UNICODE_TRANSLATION)};
  if (!MoveWithoutReplacing(*wide_from, *wide_to)) return {win32::LastSystemError()};
  const std::size_t name_at = wide_to->find_last_of(L"\\/") + 1;  // npos + 1 is 0
  if (DiffersOnlyInCase(*wide_from, *wide_to) && StoredName(*wide_to) != wide_to->substr(name_at)) {
    return ChangeCaseThroughTemporary(*wide_from, *wide_to);
  }
  return {};
}

}  // namespace quelvar::core
