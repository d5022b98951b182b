// Windows backend of the directory reading: FindFirstFileExW with the mask as the pattern, so the
// wildcard rules are the system's own, then a second search for the subdirectories.
#include <windows.h>

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/directory_id_set.h"
#include "core/file_system.h"
#include "core/win32/directory_id.h"
#include "core/win32/system_error.h"
#include "core/win32/wide_path.h"

namespace quelvar::core {
namespace {

using win32::ExtendedLengthPath;
using win32::LastSystemError;
using win32::NarrowStrict;
using win32::WidenStrict;

bool IsDotOrDotDot(const wchar_t* name) {
  return name[0] == L'.' && (name[1] == L'\0' || (name[1] == L'.' && name[2] == L'\0'));
}

std::error_code IdentifyDirectory(const std::wstring& path, DirectoryId& id) {
  const HANDLE handle = ::CreateFileW(ExtendedLengthPath(path).c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return LastSystemError();
  const std::error_code error = win32::IdentifyOpenDirectory(handle, id);
  ::CloseHandle(handle);
  return error;
}

// Calls `on_entry` for each entry the search for `pattern` yields; "no match" is no error. A stop
// request ends the search early with std::errc::operation_canceled.
template <typename OnEntry>
std::error_code Search(const std::wstring& pattern, const std::stop_token& stop,
                       OnEntry&& on_entry) {
  WIN32_FIND_DATAW data{};
  const HANDLE search =
      ::FindFirstFileExW(ExtendedLengthPath(pattern).c_str(), FindExInfoBasic, &data,
                         FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (search == INVALID_HANDLE_VALUE) {
    const DWORD code = ::GetLastError();
    return code == ERROR_FILE_NOT_FOUND ? std::error_code() : win32::SystemError(code);
  }
  std::error_code error;
  do {
    if (stop.stop_requested()) {
      ::FindClose(search);
      return std::make_error_code(std::errc::operation_canceled);
    }
    on_entry(data);
  } while (::FindNextFileW(search, &data));
  if (::GetLastError() != ERROR_NO_MORE_FILES) error = LastSystemError();
  ::FindClose(search);
  return error;
}

// Adds the identities of the directories above `path` (its parent, up to the drive's root) to
// `ids`; those that cannot be opened are left out.
void AddAncestorsOf(const std::wstring& path, DirectoryIdSet& ids) {
  const DWORD size = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (size == 0) return;
  std::wstring full(size, L'\0');
  full.resize(::GetFullPathNameW(path.c_str(), size, full.data(), nullptr));
  while (!full.empty() && (full.back() == L'\\' || full.back() == L'/')) full.pop_back();
  for (std::size_t cut; (cut = full.find_last_of(L"\\/")) != std::wstring::npos;) {
    full.resize(cut);
    DirectoryId id;
    if (!IdentifyDirectory(full + L"\\", id)) ids.Insert(id);
  }
}

// Lists the directory at `directory` into `on_entry(name, kind)`: the files matching `mask` (none
// when the mask cannot be told in UTF-16), then the subdirectories.
template <typename OnEntry>
std::error_code SearchDirectory(const std::wstring& directory,
                                const std::optional<std::wstring>& mask,
                                const std::stop_token& stop, OnEntry&& on_entry) {
  // A name that cannot be told in UTF-8 (an unpaired surrogate) cannot be listed or renamed.
  const auto deliver = [&](const WIN32_FIND_DATAW& data, EntryKind kind) {
    if (const auto name = NarrowStrict(data.cFileName)) on_entry(*name, kind);
  };
  // File scan: hidden and system files included, directories left out. An empty mask leaves a
  // pattern ending in the delimiter, which the search rejects: no files.
  std::error_code files_error;
  if (mask) {
    files_error = Search(directory + *mask, stop, [&](const WIN32_FIND_DATAW& data) {
      if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0) deliver(data, EntryKind::kFile);
    });
  }
  const std::error_code directories_error =
      Search(directory + L"*", stop, [&](const WIN32_FIND_DATAW& data) {
        if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
            !IsDotOrDotDot(data.cFileName)) {
          deliver(data, EntryKind::kDirectory);
        }
      });
  if (files_error == std::errc::operation_canceled) return files_error;
  return directories_error ? directories_error : files_error;
}

}  // namespace

// Each call makes its own search handles, so listers on several threads share nothing.
struct DirectoryLister::State {
  std::stop_token stop;
  std::optional<std::wstring> mask;  // none when it cannot be told in UTF-16
  std::wstring open;                 // the directory Open opened last
  DirectoryId open_id;
};

// A search takes the whole path: `opening` makes no difference here.
// Windows' folders keep their identities: a lister takes them as every thread does.
DirectoryLister::DirectoryLister(std::string_view mask, std::stop_token stop, Opening /*opening*/,
                                 const DirectoryLister* /*walk*/)
    : state_(std::make_unique<State>(State{std::move(stop), WidenStrict(mask), {}, {}})) {}
DirectoryLister::~DirectoryLister() = default;

std::error_code DirectoryLister::Open(const std::string& path, DirectoryId& id) {
  state_->open.clear();
  state_->open_id = {};
  auto directory = WidenStrict(path);
  if (!directory) return win32::SystemError(ERROR_NO_UNICODE_TRANSLATION);
  state_->open = std::move(*directory);
  if (const std::error_code error = IdentifyDirectory(state_->open, state_->open_id)) {
    state_->open_id = {};
    return error;
  }
  id = state_->open_id;
  return {};
}

std::error_code DirectoryLister::ReadOpen(const EntryVisitor& visit) {
  return SearchDirectory(state_->open, state_->mask, state_->stop,
                         [&](const std::string& name, EntryKind kind) { visit(name, kind); });
}

void DirectoryLister::ListOpen(DirectoryListing& listing) {
  listing.Clear();
  listing.id = state_->open_id;
  listing.error =
      SearchDirectory(state_->open, state_->mask, state_->stop,
                      [&](const std::string& name, EntryKind kind) { listing.Add(name, kind); });
}

std::error_code DirectoryLister::AddAncestors(DirectoryIdSet& ids) {
  if (!state_->open.empty()) AddAncestorsOf(state_->open, ids);
  return {};
}

// The processor time only: Windows keeps no cheap count of the time a thread was ready to run.
std::chrono::nanoseconds ThreadBusyTime() {
  FILETIME created{}, exited{}, kernel{}, user{};
  if (!::GetThreadTimes(::GetCurrentThread(), &created, &exited, &kernel, &user)) return {};
  const auto ticks = [](const FILETIME& t) {
    return (std::uint64_t{t.dwHighDateTime} << 32) | t.dwLowDateTime;
  };
  return std::chrono::nanoseconds((ticks(kernel) + ticks(user)) * 100);  // 100 ns ticks
}

void UseOwnDescriptorTable() {}  // handles are the process's, and Windows has no such table

unsigned UsableProcessors() {
  DWORD_PTR process = 0, system = 0;
  if (!::GetProcessAffinityMask(::GetCurrentProcess(), &process, &system) || process == 0) {
    return std::max(1u, std::thread::hardware_concurrency());
  }
  return static_cast<unsigned>(std::bitset<sizeof(DWORD_PTR) * 8>(process).count());
}

}  // namespace quelvar::core
