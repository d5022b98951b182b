// FileList: an ordered list of paths kept as their exact bytes in a few large blocks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quelvar::core {

// Holds paths in insertion order, duplicates allowed, never sorted. The paths' text fills blocks
// of kBlockSize bytes, one after the other, and one offset table marks where each entry ends, so
// a million entries cost a few bytes each beyond their text, a growing list never copies the text
// it already holds, and the list moves in constant time (the window takes it over without
// copying).
class FileList {
 public:
  static constexpr std::size_t kBlockSize = std::size_t{1} << 20;

  // Appends the concatenation of `directory` and `name` as one entry.
  void Append(std::string_view directory, std::string_view name);

  std::size_t size() const { return ends_.size(); }
  bool empty() const { return ends_.empty(); }

  // The entry at `index`; valid until the list is next changed. `index` must be below size().
  std::string_view operator[](std::size_t index) const;

  // The position of the longest entry by byte count (the first of equals); 0 when empty. The
  // window measures that entry once to size every row.
  std::size_t LongestEntry() const { return longest_; }

  // Bytes held by the list, including spare capacity.
  std::size_t MemoryUsed() const;

 private:
  // Each block holds whole entries only; an entry longer than kBlockSize gets a block of its own.
  // The offsets count through all blocks as if their text were one string.
  std::vector<std::string> blocks_;
  std::vector<std::uint64_t> block_starts_;  // block_starts_[b] is where block b begins
  std::vector<std::uint64_t> ends_;          // ends_[i] is where entry i stops
  std::size_t longest_ = 0;
  std::size_t longest_size_ = 0;
};

}  // namespace quelvar::core
