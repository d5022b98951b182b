// Windows error codes as std::error_code, described by the system in UTF-8.
#pragma once

#include <system_error>

namespace quelvar::core::win32 {

// The category of GetLastError() codes; message() is FormatMessageW's text without its line end.
const std::error_category& SystemCategory();

std::error_code SystemError(unsigned long code);
std::error_code LastSystemError();

}  // namespace quelvar::core::win32
