#include "core/find_files.h"

#include <utility>
#include <vector>

#include "core/file_system.h"

namespace quelvar::core {

void CollectFiles(FileList& list, std::string directory, const std::string& mask) {
  if (directory.empty()) return;
  const char delimiter = PathDelimiter();
  DirectoryReader reader(mask);
  // Directories still to read, each ending in the delimiter, the next one last; an explicit stack
  // keeps the depth of the tree off the call stack.
  if (directory.back() != delimiter) directory += delimiter;
  std::vector<std::string> pending{std::move(directory)};
  std::vector<std::string> subdirectories;
  while (!pending.empty()) {
    const std::string dir = std::move(pending.back());
    pending.pop_back();
    subdirectories.clear();
    // A directory that cannot be read adds what was read before the failure; the walk goes on.
    (void)reader.Read(dir, [&](std::string_view name, EntryKind kind) {
      if (kind == EntryKind::kFile) {
        list.Append(dir, name);
      } else if (name.front() != '.') {
        std::string& path = subdirectories.emplace_back();
        path.reserve(dir.size() + name.size() + 1);
        path.append(dir).append(name) += delimiter;
      }
    });
    for (auto it = subdirectories.rbegin(); it != subdirectories.rend(); ++it) {
      pending.push_back(std::move(*it));
    }
  }
}

FindResult FindFiles(const std::string& start_directory, const std::string& mask) {
  FindResult result;
  CollectFiles(result.paths, start_directory, mask);
  result.status_text = FilesStatusText(result.paths.size());
  return result;
}

std::string FilesStatusText(std::size_t count) { return std::to_string(count) + " files"; }

}  // namespace quelvar::core
