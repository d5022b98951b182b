// What the walk one directory at a time and the walk on several threads share: how they note a
// directory that could not be read, and how often they report progress inside one directory.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/file_system.h"
#include "core/find_files.h"

namespace quelvar::core {

// Files found between two progress updates inside one directory, so that a directory of a
// million files still shows its count growing.
inline constexpr std::size_t kFilesPerUpdate = 1024;

// A directory that cannot be read adds what was read before the failure; the walk goes on, and
// the result says which directory and why (the start's own error apart). `directory` ends in
// the delimiter the walk added, which the result leaves out.
inline void NoteError(FindResult& result, bool start, const std::string& directory,
                      const std::error_code& error) {
  if (start) {
    result.start_error = error;
  } else if (error) {
    result.unreadable.push_back({directory.substr(0, directory.size() - 1), error});
  }
}

// A link in `directory` that may lead to a directory the walk cannot enter counts as a directory
// that could not be read, so that it is never left out in silence; dot-names would not be entered
// anyway.
inline void NoteUnreachable(FindResult& result, const std::string& directory,
                            std::string_view name) {
  if (name.front() == '.') return;
  std::string path = directory;
  path.append(name);
  const std::error_code error = WhyUnreachable(path);
  result.unreadable.push_back({std::move(path), error});
}

// Adds the path of `directory`'s subdirectory `name` to `subdirectories`, ending in the
// delimiter as every directory of the walk's stack does.
inline void AddSubdirectory(std::vector<std::string>& subdirectories, const std::string& directory,
                            std::string_view name) {
  std::string& path = subdirectories.emplace_back();
  path.reserve(directory.size() + name.size() + 1);
  path.append(directory).append(name) += PathDelimiter();
}

}  // namespace quelvar::core
