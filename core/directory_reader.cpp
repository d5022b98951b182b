#include "core/directory_reader.h"

#include <cerrno>
#include <utility>

namespace quelvar::core {

bool OutOfDescriptors(const std::error_code& error) {
  return error.category() == std::system_category() &&
         (error.value() == EMFILE || error.value() == ENFILE);
}

// The same on every backend: theirs are the opening and the listing.
void DirectoryLister::List(const std::string& path, DirectoryListing& listing) {
  DirectoryId id;
  if (const std::error_code error = Open(path, id)) {
    listing.Clear();
    listing.error = error;
    return;
  }
  ListOpen(listing);
}

DirectoryReader::DirectoryReader(std::string_view mask, std::stop_token stop)
    : lister_(mask, std::move(stop)) {}

std::error_code DirectoryReader::Read(const std::string& path, const EntryVisitor& visit,
                                      DirectoryId& id) {
  DirectoryId opened;
  if (const std::error_code error = lister_.Open(path, opened)) return error;
  if (!opened.known) {  // told by what it holds: known once it is read
    lister_.ListOpen(by_content_);
    if (by_content_.error == std::errc::operation_canceled) return by_content_.error;
    return Accept(by_content_, visit, id);
  }
  if (!read_before_.Insert(opened)) return {};
  if (read_before_.size() == 1) {
    if (const std::error_code error = lister_.AddAncestors(read_before_)) return error;
  }
  id = opened;
  return lister_.ReadOpen(visit);
}

std::error_code DirectoryReader::Accept(const DirectoryListing& listing, const EntryVisitor& visit,
                                        DirectoryId& id) {
  if (!listing.id.known) return listing.error;  // it could not be opened, or holds nothing
  if (!read_before_.Insert(listing.id)) {
    // Where folders are told apart by what they hold, one that looks the same as another is not
    // read again, but not in silence: it may be another folder after all.
    return listing.by_content ? MakeErrorCode(WalkFault::kLooksReadBefore) : std::error_code();
  }
  // Only the start comes first, and Read has just opened it: its ancestors are the lister's.
  if (read_before_.size() == 1) {
    if (const std::error_code error = lister_.AddAncestors(read_before_)) return error;
  }
  id = listing.id;
  listing.ForEach(visit);
  return listing.error;
}

}  // namespace quelvar::core
