/*
 * Stores each path's text in reserved blocks and finds it again through running offsets. Append
 * keeps the blocks, offset tables and directory runs in step, and the index operator searches the
 * block starts to turn an offset back into text.
 */
#include "core/file_list.h"

#include <algorithm>

namespace quelvar::core {

void FileList::Append(std::string_view directory, std::string_view name, const DirectoryId& id) {
  if (runs_.empty() || runs_.back().id != id || directory != run_directory_) {
    runs_.push_back({ends_.size(), directory.size(), id});
    run_directory_.assign(directory);
  }
  const std::size_t length = directory.size() + name.size();
  // A block is never filled past its reserved capacity, so its text does not move; the space left
  // at its end is not counted in the offsets.
  if (blocks_.empty() || blocks_.back().capacity() - blocks_.back().size() < length) {
    block_starts_.push_back(ends_.empty() ? 0 : ends_.back());
    blocks_.emplace_back().reserve(std::max(kBlockSize, length));
  }
  blocks_.back().append(directory).append(name);
  ends_.push_back(block_starts_.back() + blocks_.back().size());
}

void FileList::AppendPath(std::string_view path) {
#ifdef _WIN32
  const std::size_t last = path.find_last_of("\\/");
#else
  const std::size_t last = path.rfind('/');
#endif
  // "a/b.mp3" splits at 2 into "a/" and "b.mp3"; without a delimiter the directory is empty.
  const std::size_t split = last == std::string_view::npos ? 0 : last + 1;
  Append(path.substr(0, split), path.substr(split));
}

std::string_view FileList::operator[](std::size_t index) const {
  const std::uint64_t begin = index == 0 ? 0 : ends_[index - 1];
  const std::uint64_t end = ends_[index];
  // The entry lies in the last block starting at or before it, or, when it is empty, at its end.
  const auto after = std::upper_bound(block_starts_.begin(), block_starts_.end(), begin);
  // With blocks starting at 0 and 100, an entry beginning at 100 gives 2 - 1, block 1.
  const std::size_t block = static_cast<std::size_t>(after - block_starts_.begin()) - 1;
  return std::string_view(blocks_[block]).substr(begin - block_starts_[block], end - begin);
}

std::size_t FileList::MemoryUsed() const {
  std::size_t used = (block_starts_.capacity() + ends_.capacity()) * sizeof(std::uint64_t) +
                     runs_.capacity() * sizeof(DirectoryRun) + run_directory_.capacity();
  // Capacity counts here, since even a nearly empty block holds its whole reservation.
  for (const std::string& block : blocks_) used += block.capacity();
  return used + blocks_.capacity() * sizeof(std::string);
}

}  // namespace quelvar::core
