// FileList: an ordered list of paths kept as their exact bytes in one buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quelvar::core {

// Holds paths in insertion order, duplicates allowed, never sorted. All paths share one character
// buffer and one offset table, so a million entries cost a few bytes each beyond their text and
// the list moves in constant time (the window takes it over without copying).
class FileList {
 public:
  // Appends the concatenation of `directory` and `name` as one entry.
  void Append(std::string_view directory, std::string_view name);

  std::size_t size() const { return ends_.size(); }
  bool empty() const { return ends_.empty(); }

  // The entry at `index`; valid until the list is next changed. `index` must be below size().
  std::string_view operator[](std::size_t index) const;

  // Bytes held by the list, including spare capacity.
  std::size_t MemoryUsed() const;

 private:
  std::string text_;
  std::vector<std::uint64_t> ends_;  // ends_[i] is where entry i stops in text_
};

}  // namespace quelvar::core
