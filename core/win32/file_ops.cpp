// Windows backend of the existence check and the no-replace rename.
#include <windows.h>

#include "core/file_system.h"
#include "core/win32/system_error.h"
#include "core/win32/wide_path.h"

namespace quelvar::core {

using win32::ExtendedLengthPath;
using win32::WidenStrict;

char PathDelimiter() { return '\\'; }

bool HasPathSeparator(std::string_view text) {
  return text.find_first_of(std::string_view("\\/:\0", 4)) != std::string_view::npos;
}

bool IsExistingFile(const std::string& path) {
  const auto wide = WidenStrict(path);
  if (!wide) return false;
  const DWORD attributes = ::GetFileAttributesW(ExtendedLengthPath(*wide).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

bool EntryExists(const std::string& path) {
  const auto wide = WidenStrict(path);
  return wide && ::GetFileAttributesW(ExtendedLengthPath(*wide).c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::error_code RenameNoReplace(const std::string& from, const std::string& to) {
  const auto wide_from = WidenStrict(from);
  const auto wide_to = WidenStrict(to);
  if (!wide_from || !wide_to) return win32::SystemError(ERROR_NO_UNICODE_TRANSLATION);
  // Without MOVEFILE_REPLACE_EXISTING the call fails when the new name exists.
  if (::MoveFileExW(ExtendedLengthPath(*wide_from).c_str(), ExtendedLengthPath(*wide_to).c_str(),
                    0)) {
    return {};
  }
  return win32::LastSystemError();
}

}  // namespace quelvar::core
