// FileList: an ordered list of paths kept as their exact bytes in a few large blocks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quelvar::core {

// Which directory the walk read, so that a rename can check it is still that one: the device and
// inode numbers on POSIX. `known` is false for paths handed in from outside a walk.
struct DirectoryId {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  bool known = false;

  friend bool operator==(const DirectoryId&, const DirectoryId&) = default;
};

// Consecutive entries of one directory: the Rename command opens each run's directory once.
struct DirectoryRun {
  std::size_t first = 0;           // the run's first entry
  std::size_t directory_size = 0;  // each entry's first directory_size bytes name the directory
  DirectoryId id;
};

// Holds paths in insertion order, duplicates allowed, never sorted. The paths' text fills blocks
// of kBlockSize bytes, one after the other, and one offset table marks where each entry ends, so
// a million entries cost a few bytes each beyond their text, a growing list never copies the text
// it already holds, and the list moves in constant time (the window takes it over without
// copying).
class FileList {
 public:
  static constexpr std::size_t kBlockSize = std::size_t{1} << 20;

  // Appends the concatenation of `directory` and `name` as one entry. `directory` is empty (the
  // current directory) or ends in a path delimiter, and `name` holds none; `id` is the directory's
  // identity where the walk knows it. An entry whose directory or identity differs from the
  // previous entry's starts a new run.
  void Append(std::string_view directory, std::string_view name, const DirectoryId& id = {});

  // Appends a whole path, its directory being everything up to its last "/" (on Windows also
  // "\"), with an identity that is not known.
  void AppendPath(std::string_view path);

  std::size_t size() const { return ends_.size(); }
  bool empty() const { return ends_.empty(); }

  // The entry at `index`; valid until the list is next changed. `index` must be below size().
  std::string_view operator[](std::size_t index) const;

  // The runs of entries by directory, in list order; together they cover every entry.
  const std::vector<DirectoryRun>& Runs() const { return runs_; }

  // The directory part of entry `index`, which lies in `run`.
  std::string_view DirectoryOf(const DirectoryRun& run, std::size_t index) const {
    return (*this)[index].substr(0, run.directory_size);
  }

  // Bytes held by the list, including spare capacity.
  std::size_t MemoryUsed() const;

 private:
  // Each block holds whole entries only; an entry longer than kBlockSize gets a block of its own.
  // The offsets count through all blocks as if their text were one string.
  std::vector<std::string> blocks_;
  std::vector<std::uint64_t> block_starts_;  // block_starts_[b] is where block b begins
  std::vector<std::uint64_t> ends_;          // ends_[i] is where entry i stops
  std::vector<DirectoryRun> runs_;
  std::string run_directory_;  // the directory of the last run
};

}  // namespace quelvar::core
