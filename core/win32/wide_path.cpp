/*
 * Converts text strictly between UTF-8 and UTF-16, and rewrites long absolute paths into the form
 * Windows takes at that length. Each conversion calls the system twice, first to measure, then to
 * fill a string of that size. The path rewriting works on the text alone and keeps no state.
 */
#include "core/win32/wide_path.h"

#include <windows.h>

#include <climits>

namespace quelvar::core::win32 {
namespace {

// Matches whole components, so `\.git` does not count.
bool HasDotComponent(std::wstring_view path) {
  for (std::wstring_view dots : {L"\\.\\", L"\\..\\"}) {
    if (path.find(dots) != std::wstring_view::npos) return true;
  }
  return path.ends_with(L"\\.") || path.ends_with(L"\\..");
}

// `C:x` fails the third test: it is relative to the drive's current directory.
bool IsDriveAbsolute(std::wstring_view path) {
  return path.size() >= 3 &&
         ((path[0] >= L'A' && path[0] <= L'Z') || (path[0] >= L'a' && path[0] <= L'z')) &&
         path[1] == L':' && path[2] == L'\\';
}

}  // namespace

std::optional<std::wstring> WidenStrict(std::string_view utf8) {
  // The system call fails on a zero length, which would make a valid empty string look like bad
  // input.
  if (utf8.empty()) return std::wstring();
  if (utf8.size() > INT_MAX) return std::nullopt;
  const int length = static_cast<int>(utf8.size());
  const int needed =
      ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), length, nullptr, 0);
  if (needed <= 0) return std::nullopt;
  std::wstring out(static_cast<std::size_t>(needed), L'\0');
  ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), length, out.data(), needed);
  return out;
}

std::optional<std::string> NarrowStrict(std::wstring_view utf16) {
  if (utf16.empty()) return std::string();
  if (utf16.size() > INT_MAX) return std::nullopt;
  const int length = static_cast<int>(utf16.size());
  const int needed = ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, utf16.data(), length,
                                           nullptr, 0, nullptr, nullptr);
  if (needed <= 0) return std::nullopt;
  std::string out(static_cast<std::size_t>(needed), '\0');
  ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, utf16.data(), length, out.data(), needed,
                        nullptr, nullptr);
  return out;
}

std::wstring ExtendedLengthPath(std::wstring_view path) {
  // `\\?\` must be ruled out here, since it would pass for a share below; `\\.\` is caught as a
  // dot component.
  if (path.size() < kLongPathThreshold || path.starts_with(L"\\\\?\\") ||
      path.find(L'/') != std::wstring_view::npos || HasDotComponent(path)) {
    return std::wstring(path);
  }
  if (IsDriveAbsolute(path)) return L"\\\\?\\" + std::wstring(path);
  if (path.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + std::wstring(path.substr(2));
  return std::wstring(path);
}

}  // namespace quelvar::core::win32
