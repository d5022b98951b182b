// StartOptions: what the window starts with when it is given a folder, a mask or an extension.
#pragma once

#include <QString>
#include <optional>
#include <string>

namespace quelvar::ui {

// Each value given replaces the field's text at the start; with a directory the window runs
// Find files at once. Nothing given: the window starts exactly as it always does.
struct StartOptions {
  std::optional<std::string> directory;  // its bytes, which need not be valid UTF-8
  std::optional<QString> mask;
  std::optional<QString> new_extension;
};

}  // namespace quelvar::ui
