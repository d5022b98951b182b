// The Rename command: gives every listed file a new extension and reports each outcome.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace quelvar::core {

// The path with the extension of its last component replaced by `new_extension`, taken verbatim.
// The extension runs from the last "." that comes after every "\", "/" and ":"; without one,
// `new_extension` is appended. "a.b.mp3" gives "a.b.wav", "dir.d/readme" gives "dir.d/readme.wav",
// ".mp3" gives ".wav".
std::string ReplaceExtension(std::string_view path, std::string_view new_extension);

// What the Rename command reads and reports through; the caller binds them to its window (or to
// anything else). The reports that open a dialog return once it is dismissed.
struct RenameIo {
  std::function<std::size_t()> entry_count;          // read once, before the first file
  std::function<std::string(std::size_t)> entry_at;  // the listed path at a position
  std::function<std::string()> new_extension;        // read afresh for each file
  std::function<void(const std::string&)> set_status_text;
  std::function<void(const std::string&)> show_error;    // error dialog
  std::function<void(const std::string&)> show_message;  // message box
};

// Renames every listed file, in list order, to its path with the new extension, never replacing
// an existing file. Reports, per file: "File: P not found" as an error when P is not an existing
// file; "Q renamed OK" as the status text on success; "Q rename failed with error : REASON" as a
// message when the rename is refused (REASON is the system's description, e.g. "File exists").
// A new extension holding a path delimiter or NUL is refused ("Invalid argument"), since the file
// would move to another directory. A new path equal to the old one is reported renamed OK.
void RenameListedFiles(const RenameIo& io);

}  // namespace quelvar::core
