#include "core/win32/system_error.h"

#include <windows.h>

#include <string>

#include "core/win32/wide_path.h"

namespace quelvar::core::win32 {
namespace {

class Win32Category : public std::error_category {
 public:
  const char* name() const noexcept override { return "win32"; }

  std::string message(int code) const override {
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring wide = length > 0 ? std::wstring(text, length) : std::wstring();
    ::LocalFree(text);
    while (!wide.empty() && (wide.back() == L'\r' || wide.back() == L'\n' || wide.back() == L' ')) {
      wide.pop_back();
    }
    const std::string unknown = "Error " + std::to_string(static_cast<unsigned long>(code));
    return wide.empty() ? unknown : NarrowStrict(wide).value_or(unknown);
  }

  // A name already taken is one condition on every platform, so that what is decided on it (the
  // check's "an entry of that name already exists") does not depend on which code Windows gave.
  std::error_condition default_error_condition(int code) const noexcept override {
    if (code == ERROR_ALREADY_EXISTS || code == ERROR_FILE_EXISTS) {
      return std::make_error_condition(std::errc::file_exists);
    }
    return {code, *this};
  }
};

}  // namespace

const std::error_category& SystemCategory() {
  static const Win32Category category;
  return category;
}

std::error_code SystemError(unsigned long code) {
  return {static_cast<int>(code), SystemCategory()};
}

std::error_code LastSystemError() { return SystemError(::GetLastError()); }

}  // namespace quelvar::core::win32
