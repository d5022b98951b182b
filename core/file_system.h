// The file-system port: what the commands need of the operating system, one backend per platform.
#pragma once

#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <string_view>
#include <system_error>

#include "core/file_list.h"

namespace quelvar::core {

// The character that separates path components on this platform.
char PathDelimiter();

// True when `text` holds a character that would make a file name reach into another directory
// (the delimiter) or end early (NUL).
bool HasPathSeparator(std::string_view text);

// A directory opened once for the renames of its files, so that they happen in the directory
// the search read even if its path is changed meanwhile (a directory replaced by a link to
// another, say). Names passed to it hold no delimiter.
class RenameDirectory {
 public:
  // Opens the directory at `path`: empty for the current directory, otherwise ending in the
  // delimiter. When `expected` is known and the directory now at `path` is another one, it is
  // not opened, as for a directory that is gone.
  RenameDirectory(const std::string& path, const DirectoryId& expected);
  ~RenameDirectory();
  RenameDirectory(const RenameDirectory&) = delete;
  RenameDirectory& operator=(const RenameDirectory&) = delete;

  // A directory that is missing, replaced or out of reach (no access, path too long) is not
  // open, with no error: its files are not found. error() is why a directory that may still be
  // there could not be opened (no descriptors left, an I/O error), or no error. Either way the
  // other calls then find nothing and rename nothing.
  bool open() const;
  std::error_code error() const { return error_; }

  // The identity of the directory opened (not known where the backend does not record it).
  const DirectoryId& id() const { return id_; }

  // True when an entry of that name exists and is not a directory nor a link to one. A link is
  // judged by what it names, a broken link is a file; an entry that cannot be examined is not an
  // existing file.
  bool IsExistingFile(const std::string& name) const;

  // True when any entry of that name exists (a file, a directory, a broken link): what a rename
  // to that name would not replace.
  bool EntryExists(const std::string& name) const;

  // Renames `from` to `to` without replacing an existing entry of `to`, also a broken link.
  // Returns no error on success; otherwise the system's error (EEXIST when `to` exists), with
  // both names as they were. Where the file system has an atomic no-replace rename or hard links
  // this holds against every other process too; where it has neither (FAT and exFAT through
  // FUSE), the POSIX backend first reserves `to` with an exclusive create and renames over that
  // placeholder, so a name the file system refuses is never renamed to (see ReserveThenRename
  // for the one narrow case left). If a file system loses the file while refusing, the error
  // says so. A change of letter case alone on a file system that ignores case goes through a
  // temporary name ("NAME.quelvar-case"), each step without replacing; a crash between the two
  // steps leaves the file under that name.
  std::error_code RenameNoReplace(const std::string& from, const std::string& to) const;

 private:
  struct State;
  std::unique_ptr<State> state_;
  std::error_code error_;
  DirectoryId id_;
};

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
  // ended the read part way. `id` is set to the directory's identity before the first entry is
  // delivered.
  std::error_code Read(const std::string& path, const EntryVisitor& visit, DirectoryId& id);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace quelvar::core
