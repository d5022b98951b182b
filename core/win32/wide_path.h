// The Windows boundary of the file-system port: strict UTF-8 / UTF-16 conversion and
// extended-length paths.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quelvar::core::win32 {

// UTF-8 to UTF-16; nothing when the input is not valid UTF-8 (never a silent replacement).
std::optional<std::wstring> WidenStrict(std::string_view utf8);

// UTF-16 to UTF-8; nothing when the input holds an unpaired surrogate.
std::optional<std::string> NarrowStrict(std::wstring_view utf16);

// Paths this long need the extended-length prefix to reach the file system.
inline constexpr std::size_t kLongPathThreshold = 248;  // MAX_PATH less room for an 8.3 name

// `path` with the prefix \\?\ (\\?\UNC\ for \\server\share\...) when it is absolute and at
// least kLongPathThreshold characters long; otherwise unchanged. The prefix turns off the
// system's translation of "/" and its resolution of "." and "..", so a path holding those is left
// unchanged too, as is a relative path, which cannot take the prefix.
std::wstring ExtendedLengthPath(std::wstring_view path);

}  // namespace quelvar::core::win32
