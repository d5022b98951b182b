// The walk's reading of directories in its order: which directories count as read before.
#pragma once

#include <stop_token>
#include <string>
#include <string_view>
#include <system_error>

#include "core/directory_id_set.h"
#include "core/file_list.h"
#include "core/file_system.h"

namespace quelvar::core {

// Reads directories for one walk with one file mask (see DirectoryLister), on the walk's own
// thread, and remembers every directory it has read, so a directory reached again through
// another path (a link, a loop) yields nothing the second time; the first directory read is the
// walk's start, and its ancestors count as read too, so a link back above the start yields
// nothing either. Where the file system keeps no identities of its folders, a directory that
// looks the same as one read before is reported with WalkFault::kLooksReadBefore; when the
// start's ancestors cannot all be looked up, the start fails to read with the reason (the walk
// never goes on with an unknown set of them).
class DirectoryReader {
 public:
  explicit DirectoryReader(std::string_view mask, std::stop_token stop = {});

  // Calls `visit` for every file of the directory at `path` whose name matches the mask and for
  // every subdirectory other than "." and "..", in the order the file system delivers them.
  // `path` ends in the delimiter. Returns no error when the whole directory was read or when it
  // had been read before; otherwise the system's error: the directory could not be opened
  // (missing, no access, path too long) or a read failed part way, in which case the entries read
  // before the failure have been delivered; std::errc::operation_canceled when a stop request
  // ended the read part way. `id` is set to the directory's identity before the first entry is
  // delivered.
  std::error_code Read(const std::string& path, const EntryVisitor& visit, DirectoryId& id);

  // Delivers what another lister of the walk read of the directory at `path`, as Read would
  // have read it now: nothing when that directory was read (or accepted) before, otherwise each
  // entry and then the listing's error. `id` is set to the directory's identity only when its
  // entries are delivered. The walk calls it in its own order, so which of two paths to one
  // directory counts is decided as the sequential walk decides it. The start is read with Read.
  std::error_code Accept(const DirectoryListing& listing, const EntryVisitor& visit,
                         DirectoryId& id);

  // Calls `visit(id)` for every directory read or accepted so far and for the start's ancestors.
  template <typename Visit>
  void ForEachRead(Visit&& visit) const {
    read_before_.ForEach(visit);
  }

  // The lister of the walk's own thread, which the walk's other listers take identities from.
  const DirectoryLister& lister() const { return lister_; }

 private:
  DirectoryLister lister_;
  // Every directory read so far, and from the first read on the start directory's ancestors: a
  // link that leads above the start would turn "this folder and below" into the whole disk.
  DirectoryIdSet read_before_;
  DirectoryListing by_content_;  // a directory read for its identity by content, then delivered
};

}  // namespace quelvar::core
