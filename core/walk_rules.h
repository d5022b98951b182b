// The walk's rules, written once for the walk one directory at a time and the walk on several
// threads: which folders it enters, where it starts, and what it does with each folder it reads
// in its order.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "core/directory_reader.h"
#include "core/file_list.h"
#include "core/file_system.h"
#include "core/find_files.h"
#include "core/progress.h"

namespace quelvar::core {

// The one rule of the search beyond the mask: a folder whose name begins with "." is never
// entered (nor noted when a link to it cannot be followed).
inline bool Enters(std::string_view folder_name) { return folder_name.front() != '.'; }

// The walk's first directory: `start_directory` ending in the delimiter, or empty for an empty
// start, which names no directory.
std::string StartOfWalk(std::string start_directory);

// Adds the path of `directory`'s subdirectory `name` to `subdirectories`, ending in the
// delimiter as every directory of the walk's stack does.
void AddSubdirectory(std::vector<std::string>& subdirectories, const std::string& directory,
                     std::string_view name);

// Adds to `subdirectories` those of `listing`, the directory at `path`, that the walk enters.
void AddSubdirectories(std::vector<std::string>& subdirectories, const std::string& path,
                       const DirectoryListing& listing);

// Puts `subdirectories` on a walk's stack of directories still to read (the next one last), the
// first of them on top, so that the walk goes depth first in the order the file system
// delivered them. Leaves `subdirectories` holding moved-from strings.
void PushInOrder(std::vector<std::string>& stack, std::vector<std::string>& subdirectories);

// What the walk does with each folder, in its order: lists its matching files, notes the folders
// it could not read and the links it could not follow, and tells which subdirectories come next.
class FolderWalk {
 public:
  FolderWalk(FindResult& result, std::string_view mask, const Progress& progress);

  bool StopRequested() const { return meter_.StopRequested(); }

  // Reads the folder at `path` (the start first): its files go to the result, the subdirectories
  // to enter to `subdirectories`, and `id` is set to its identity when its entries are read.
  // When the folder could not be opened for want of descriptors, `free_descriptors()` is called,
  // and when it returns true the folder is read once more. Returns kStopped when a stop request
  // ended the read.
  template <typename FreeDescriptors>
  RunEnd Read(const std::string& path, std::vector<std::string>& subdirectories, DirectoryId& id,
              FreeDescriptors&& free_descriptors) {
    std::error_code error = ReadOnce(path, subdirectories, id);
    // Nothing was read: the directory did not open.
    if (OutOfDescriptors(error) && free_descriptors()) error = ReadOnce(path, subdirectories, id);
    if (error == std::errc::operation_canceled) return RunEnd::kStopped;
    Note(path, error);
    return RunEnd::kCompleted;
  }

  // Takes what another thread read of the folder at `path` (not the start), its subdirectories
  // apart, which that thread took. Returns true when the folder was read before under another
  // path: what was read below it here is not the walk's.
  bool Take(const std::string& path, const DirectoryListing& listing);

  // The reader of the walk's own thread.
  const DirectoryReader& reader() const { return reader_; }

 private:
  std::error_code ReadOnce(const std::string& path, std::vector<std::string>& subdirectories,
                           DirectoryId& id);
  void AddFile(const std::string& path, std::string_view name, const DirectoryId& id);
  void NoteUnreachable(const std::string& path, std::string_view name);
  void Note(const std::string& path, const std::error_code& error);

  FindResult& result_;
  ProgressMeter meter_;
  DirectoryReader reader_;
  bool start_ = true;  // the next folder read is the start
};

}  // namespace quelvar::core
