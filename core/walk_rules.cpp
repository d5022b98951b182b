#include "core/walk_rules.h"

#include <iterator>

namespace quelvar::core {
namespace {

// Files found between two progress updates inside one directory, so that a directory of a
// million files still shows its count growing.
constexpr std::size_t kFilesPerUpdate = 1024;

}  // namespace

std::string StartOfWalk(std::string start_directory) {
  if (!start_directory.empty() && start_directory.back() != PathDelimiter()) {
    start_directory += PathDelimiter();
  }
  return start_directory;
}

void AddSubdirectory(std::vector<std::string>& subdirectories, const std::string& directory,
                     std::string_view name) {
  std::string& path = subdirectories.emplace_back();
  path.reserve(directory.size() + name.size() + 1);
  path.append(directory).append(name) += PathDelimiter();
}

void AddSubdirectories(std::vector<std::string>& subdirectories, const std::string& path,
                       const DirectoryListing& listing) {
  listing.ForEach([&](std::string_view name, EntryKind kind) {
    if (kind == EntryKind::kDirectory && Enters(name)) AddSubdirectory(subdirectories, path, name);
  });
}

void PushInOrder(std::vector<std::string>& stack, std::vector<std::string>& subdirectories) {
  stack.insert(stack.end(), std::make_move_iterator(subdirectories.rbegin()),
               std::make_move_iterator(subdirectories.rend()));
}

FolderWalk::FolderWalk(FindResult& result, std::string_view mask, const Progress& progress)
    : result_(result), meter_(progress), reader_(mask, progress.stop) {}

std::error_code FolderWalk::ReadOnce(const std::string& path,
                                     std::vector<std::string>& subdirectories, DirectoryId& id) {
  return reader_.Read(
      path,
      [&](std::string_view name, EntryKind kind) {
        if (kind == EntryKind::kFile) {
          AddFile(path, name, id);
        } else if (kind == EntryKind::kUnreachable) {
          NoteUnreachable(path, name);
        } else if (Enters(name)) {
          AddSubdirectory(subdirectories, path, name);
        }
      },
      id);
}

bool FolderWalk::Take(const std::string& path, const DirectoryListing& listing) {
  DirectoryId id;
  const std::error_code error = reader_.Accept(
      listing,
      [&](std::string_view name, EntryKind kind) {
        if (kind == EntryKind::kFile) AddFile(path, name, id);
        if (kind == EntryKind::kUnreachable) NoteUnreachable(path, name);
      },
      id);
  Note(path, error);
  return listing.id.known && !id.known;
}

void FolderWalk::AddFile(const std::string& path, std::string_view name, const DirectoryId& id) {
  FileList& list = result_.paths;
  list.Append(path, name, id);
  if (list.size() % kFilesPerUpdate == 0) meter_.Update(list.size());
}

// A link in `path` that may lead to a directory the walk cannot enter counts as a directory that
// could not be read, so that it is never left out in silence; one the walk would not enter
// anyway is left out.
void FolderWalk::NoteUnreachable(const std::string& path, std::string_view name) {
  if (!Enters(name)) return;
  std::string link = path;
  link.append(name);
  const std::error_code error = WhyUnreachable(link);
  result_.unreadable.push_back({std::move(link), error});
}

// A directory that cannot be read adds what was read before the failure; the walk goes on, and
// the result says which directory and why (the start's own error apart). `path` ends in the
// delimiter the walk added, which the result leaves out.
void FolderWalk::Note(const std::string& path, const std::error_code& error) {
  if (start_) {
    result_.start_error = error;
    start_ = false;
  } else if (error) {
    result_.unreadable.push_back({path.substr(0, path.size() - 1), error});
  }
  meter_.Update(result_.paths.size());
}

}  // namespace quelvar::core
