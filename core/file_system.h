// The file-system port: what the commands need of the operating system, one backend per platform.
#pragma once

#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <string_view>
#include <system_error>

namespace quelvar::core {

// The character that separates path components on this platform.
char PathDelimiter();

// True when `text` holds a character that would make a file name reach into another directory
// (the delimiter) or end early (NUL).
bool HasPathSeparator(std::string_view text);

// True when an entry of that path exists and is not a directory nor a link to one. A link is
// judged by what it names, a broken link is a file; a path that cannot be examined (missing, no
// access, too long) is not an existing file.
bool IsExistingFile(const std::string& path);

// True when any entry of that path exists (a file, a directory, a broken link): what a rename to
// that path would not replace.
bool EntryExists(const std::string& path);

// Renames `from` to `to` without replacing an existing entry of `to`, also a broken link.
// Returns no error on success; otherwise the system's error (EEXIST when `to` exists), with both
// paths as they were. Where the file system has an atomic no-replace rename or hard links this
// holds against every other process too; where it has neither (FAT and exFAT through FUSE), the
// POSIX backend first reserves `to` with an exclusive create and renames over that placeholder,
// so a name the file system refuses is never renamed to; see ReserveThenRename for the one
// narrow case left. If a file system loses the file while refusing, the error says so.
std::error_code RenameNoReplace(const std::string& from, const std::string& to);

enum class EntryKind {
  kFile,       // anything that is not a directory: regular files, links to files, broken links
  kDirectory,  // a directory, or a link to one
};

// The most directories a DirectoryReader holds open at once. The POSIX backend keeps the first
// levels of the current route open to open the next directory relative to its parent.
inline constexpr int kMostOpenDirectories = 17;

// Called once per directory entry with its name (no directory part) and kind.
using EntryVisitor = std::function<void(std::string_view name, EntryKind kind)>;

// Reads directories for one walk with one file mask. The mask's wildcards are "*" and "?", letter
// case does not count, "*.*" matches every name and the empty mask none; the POSIX backend
// matches with Mask (core/mask.h), the Windows backend hands the mask to the system's directory
// search. The reader remembers every directory it has read, so a directory reached again through
// another path (a link, a loop) yields nothing the second time. At most kMostOpenDirectories
// directories are open at a time, whatever the depth of the tree. A stop request through `stop`
// ends the read under way between two batches of entries.
class DirectoryReader {
 public:
  explicit DirectoryReader(std::string_view mask, std::stop_token stop = {});
  ~DirectoryReader();
  DirectoryReader(const DirectoryReader&) = delete;
  DirectoryReader& operator=(const DirectoryReader&) = delete;

  // Calls `visit` for every file of the directory at `path` whose name matches the mask and for
  // every subdirectory other than "." and "..", in the order the file system delivers them.
  // `path` ends in the delimiter. Returns no error when the whole directory was read or when it
  // had been read before; otherwise the system's error: the directory could not be opened
  // (missing, no access, path too long) or a read failed part way, in which case the entries read
  // before the failure have been delivered; std::errc::operation_canceled when a stop request
  // ended the read part way.
  std::error_code Read(const std::string& path, const EntryVisitor& visit);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace quelvar::core
