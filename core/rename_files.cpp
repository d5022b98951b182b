#include "core/rename_files.h"

#include <system_error>

#include "core/file_system.h"

namespace quelvar::core {
namespace {

// Renames one existing file; returns the refusal, if any.
std::error_code RenameOne(const std::string& old_path, const std::string& new_path,
                          std::string_view new_extension) {
  if (HasPathSeparator(new_extension)) return std::make_error_code(std::errc::invalid_argument);
  if (new_path == old_path) return {};  // it already carries that name
  return RenameNoReplace(old_path, new_path);
}

}  // namespace

std::string ReplaceExtension(std::string_view path, std::string_view new_extension) {
  const std::size_t stop = path.find_last_of("\\/:.");
  const bool has_extension = stop != std::string_view::npos && path[stop] == '.';
  std::string result(has_extension ? path.substr(0, stop) : path);
  result.append(new_extension);
  return result;
}

void RenameListedFiles(const RenameIo& io) {
  const std::size_t count = io.entry_count();
  for (std::size_t i = 0; i < count; ++i) {
    const std::string old_path = io.entry_at(i);
    if (!IsExistingFile(old_path)) {
      io.show_error("File: " + old_path + " not found");
      continue;
    }
    const std::string new_extension = io.new_extension();
    const std::string new_path = ReplaceExtension(old_path, new_extension);
    if (const std::error_code refused = RenameOne(old_path, new_path, new_extension)) {
      io.show_message(new_path + " rename failed with error : " + refused.message());
    } else {
      io.set_status_text(new_path + " renamed OK");
    }
  }
}

}  // namespace quelvar::core
