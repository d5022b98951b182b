// The file-system port: what the commands need of the operating system, one backend per platform.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/file_list.h"

namespace quelvar::core {

// The character that separates path components on this platform.
char PathDelimiter();

// The time the calling thread has been running or ready to run, waiting only for a processor:
// its processor time, and on Linux also the time others had the processor it was ready for. What
// is left of the time that passed is time it spent blocked (waiting for a disk, a share, a lock).
std::chrono::nanoseconds ThreadBusyTime();

// Gives the calling thread a descriptor table of its own, holding only the standard three, for a
// thread that opens and closes many descriptors none of which another thread uses: threads that
// share one table take its lock for every open and close, and the kernel counts references on
// every call that uses a descriptor. A thread calls it before it opens anything. Linux only;
// elsewhere, and where the kernel cannot, the thread goes on sharing the process's table.
void UseOwnDescriptorTable();

// How many processors this process may run on (its affinity, not the machine's count); at least 1.
unsigned UsableProcessors();

// True when `text` holds a character that would make a file name reach into another directory
// (the delimiter) or end early (NUL).
bool HasPathSeparator(std::string_view text);

// Why a rename failed when no system error says it: see RenameDirectory::RenameNoReplace.
enum class RenameFault {
  kMovedMeanwhile = 1,  // another program moved or removed the file before it could be renamed
  kLostByFileSystem,    // the file system refused the rename and the file is gone
  kReplacedMeanwhile,   // another program saved a new file under the old name during the rename
  // Where folders keep no identities (sshfs): the folder at the path is no longer the one the run
  // opened, found before a file's rename began (nothing done) or during it (its names kept).
  kFolderReplacedMeanwhile,
  kFolderReplacedMidway,
  kFolderReplacedAfterMoveAside,  // the same, once the old name had been moved to a temporary name
  // Notes on a rename that was done:
  kOldNameMovedAway,       // another program moved the old name elsewhere after the link
  kOldNameMovedOrRemoved,  // the same, where the file system cannot tell a move from a removal
  kFinishedCaseChange,     // an earlier run's change of letter case, interrupted, was finished
  // Foreseen only, by the rename's check:
  kNameNotHeld,        // the disk cannot hold the new name (FAT's and Windows' rules)
  kTakenByEarlierRow,  // an earlier file of the same run will take the new name first
};
std::error_code MakeErrorCode(RenameFault fault, int system_code);
// The fault `error` was made for by MakeErrorCode, or nothing for a system error.
std::optional<RenameFault> FaultOf(const std::error_code& error);

// Why the walk did not read a directory when no system error says it.
enum class WalkFault {
  // On a file system that keeps no identities of its folders, the directory looks the same as one
  // read before (see DirectoryReader, core/directory_reader.h): a link back to it, mostly.
  kLooksReadBefore = 1,
};
std::error_code MakeErrorCode(WalkFault fault);
std::optional<WalkFault> WalkFaultOf(const std::error_code& error);

// What one rename did.
struct RenameResult {
  RenameResult() = default;
  // NOLINTNEXTLINE(google-explicit-constructor): a plain error is the usual result
  RenameResult(std::error_code e, std::string stranded = {}, std::error_code n = {})
      : error(e), note(n), stranded_as(std::move(stranded)) {}

  std::error_code error;  // no error when the file now has the new name
  // For a rename done: what another program did meanwhile that the report must add
  // (RenameFault::kOldNameMovedAway, kOldNameMovedOrRemoved); no error otherwise.
  std::error_code note;
  // Only when a rename through a temporary name could be neither completed nor undone: the name
  // the file has now, in the same directory.
  std::string stranded_as;
};

// What a rename's check foresees of one rename (RenameDirectory::Foresee).
struct Foresight {
  // What the rename would be refused for, where that can be seen beforehand; no error otherwise.
  std::error_code refusal;
  // The new name as the directory's file system compares names: folded where it takes names
  // that differ only in letter case for one, so that two new names are one when their keys are.
  std::string key;
};

// The temporary names of a rename in two steps: "quelvar-" and eight random letters and digits,
// then ".tmp" (20 bytes, so any name a file system holds can take one), in the file's own
// directory; a file left under such a name by a crash is still whole.
std::string TemporaryName();

// The temporary name of a change of letter case to `new_name`: a TemporaryName whose last four
// letters before ".tmp" tell, from `new_name` compared without letter case, which name it was
// bound for, so that a later run can finish a change a kill interrupted (see
// RenameDirectory::FinishCaseChange). Only the Linux backend, whose FAT and exFAT renames make
// them, defines these two.
std::string TemporaryNameFor(const std::string& new_name);
// Whether `name` is a temporary name that TemporaryNameFor(new_name) could have made.
bool IsTemporaryNameFor(const std::string& name, const std::string& new_name);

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
  // Also, once a rename found the folder replaced meanwhile
  // (RenameFault::kFolderReplacedMeanwhile): nothing more is done in it.
  std::error_code error() const;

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
  // both names as they were. Where the file system has an atomic no-replace rename this holds
  // against every other process; where it has not, the Linux backend falls back to ways that
  // never delete or replace another program's file either:
  // - with hard links (NTFS, sshfs): link `to`, move `from` aside to a temporary name of ours,
  //   and remove that only when it is still the file that was linked; a file that another
  //   program saved under `from` meanwhile goes back there and the rename is reported as
  //   replaced meanwhile (kReplacedMeanwhile); a write into the file itself (the same inode,
  //   where the file system keeps inodes) leaves it ours, and a move of the old name elsewhere
  //   after the link is a rename done with a note (kOldNameMovedAway). Where the file system
  //   keeps no identities of its folders (sshfs, whose server can swap the folder under its
  //   path), a name only this run made in the folder is looked for after each step that links
  //   or moves; once it is gone nothing more is done in the folder, every name is kept and the
  //   refusal says so (kFolderReplacedMidway; later files: kFolderReplacedMeanwhile);
  // - without (FAT, exFAT through FUSE): reserve `to` with an exclusive create and rename over
  //   that placeholder once it is checked to be still ours (see ReserveThenRename for the one
  //   narrow case left).
  // A file that another program moved away or removed before it could be renamed is refused
  // with kMovedMeanwhile; one that the file system lost while refusing, with kLostByFileSystem.
  // A change of letter case alone on a file system that ignores case goes through a temporary
  // name, each step without replacing; if the file can go neither on nor back, the result says
  // which name it has now.
  RenameResult RenameNoReplace(const std::string& from, const std::string& to) const;

  // Finishes a change of letter case that a kill interrupted: where `name` is an empty file
  // (the placeholder the change had just reserved) and the directory holds a temporary name
  // bound for it (TemporaryNameFor) with the file, that file is renamed over the placeholder,
  // once the placeholder is seen to be still empty. Returns no error and no note when there is
  // nothing to finish; the note RenameFault::kFinishedCaseChange when it was finished; the
  // system's error when it could not be (both names then stay as they were).
  RenameResult FinishCaseChange(const std::string& name) const;

  // Tells, changing nothing, what RenameNoReplace(from, to) would be refused for, by the same
  // rules the file system and the rename apply: a read-only file system (EROFS), a new name
  // longer than it takes (ENAMETOOLONG), an entry that holds the new name (EEXIST; not the file
  // itself under another letter case, which a change of case goes through), a directory the user
  // may not write or search, or a sticky one where the file is another user's (EACCES, EPERM), a
  // name a FAT or exFAT disk (or Windows) cannot hold (RenameFault::kNameNotHeld). What only the
  // rename meets (a disk that fills, another program meanwhile) is not foreseen.
  Foresight Foresee(const std::string& from, const std::string& to) const;

 private:
  struct State;
  std::unique_ptr<State> state_;
  std::error_code error_;
  DirectoryId id_;
};

enum class EntryKind {
  kFile,       // anything that is not a directory: regular files, links to files, broken links
  kDirectory,  // a directory, or a link to one
  // A link whose target cannot be examined (a folder above it denies access, an I/O error): it
  // may lead to a directory the walk cannot enter. Delivered whatever the mask, and also as a
  // kFile when its name matches. Only the Linux backend tells it.
  kUnreachable,
};

// Why the entry at `path` (a kUnreachable one) cannot be examined: the error of a second look,
// or std::errc::resource_unavailable_try_again when that look succeeds.
std::error_code WhyUnreachable(const std::string& path);

// The most directories a DirectoryLister holds open at once. The Linux backend keeps the first
// levels of the current route open to open the next directory relative to its parent.
inline constexpr int kMostOpenDirectories = 17;

// Called once per directory entry with its name (no directory part) and kind: a reference to the
// caller's callable (a lambda, mostly), which must outlive the call it is handed to. Unlike
// std::function it never allocates, which for the walk's lambdas std::function did once per
// directory.
class EntryVisitor;

// What an EntryVisitor can refer to: a callable other than an EntryVisitor itself.
template <typename Visit>
concept VisitsEntries = !std::is_same_v<std::remove_cvref_t<Visit>, EntryVisitor> &&
                        std::is_invocable_v<Visit&, std::string_view, EntryKind>;

class EntryVisitor {
 public:
  // Lambdas are handed over as they are; a copy refers to the same callable.
  // NOLINTBEGIN(google-explicit-constructor,bugprone-forwarding-reference-overload)
  template <VisitsEntries Visit>
  EntryVisitor(Visit&& visit)
      : visit_(const_cast<void*>(static_cast<const void*>(std::addressof(visit)))),
        call_([](void* callable, std::string_view name, EntryKind kind) {
          (*static_cast<std::remove_reference_t<Visit>*>(callable))(name, kind);
        }) {}
  // NOLINTEND(google-explicit-constructor,bugprone-forwarding-reference-overload)

  void operator()(std::string_view name, EntryKind kind) const { call_(visit_, name, kind); }

 private:
  void* visit_;
  void (*call_)(void* callable, std::string_view name, EntryKind kind);
};

// One directory's entries as read ahead of the walk's turn by a DirectoryLister: the matching
// files and the subdirectories, in the order the file system delivers them.
struct DirectoryListing {
  std::error_code error;  // as DirectoryLister::ReadOpen gives it; the entries before it are kept
  // Set once the directory is open, or where its file system keeps no identities of its folders
  // (by_content), taken from what it holds once it is read; not known for one that holds nothing.
  DirectoryId id;
  bool by_content = false;
  // Each entry as its kind in one byte, its name and a NUL (no name holds one): one buffer,
  // which a listing read into again reuses.
  std::string entries;

  void Clear() {
    error.clear();
    id = {};
    by_content = false;
    entries.clear();
  }

  void Add(std::string_view name, EntryKind kind) {
    entries.append(1, static_cast<char>(kind)).append(name) += '\0';
  }

  // Calls `visit(name, kind)` for each entry, in order.
  template <typename Visit>
  void ForEach(Visit&& visit) const {
    for (std::size_t at = 0; at < entries.size();) {
      const auto kind = static_cast<EntryKind>(entries[at]);
      const std::string_view name(entries.data() + at + 1);
      at += name.size() + 2;
      visit(name, kind);
    }
  }
};

class DirectoryIdSet;

// True when `error` says the process or the system has no descriptor left: a directory that
// would not open for that opens once descriptors are given back.
bool OutOfDescriptors(const std::error_code& error);

// Lists directories for a walk, one at a time on the thread that uses it, many listers at once
// on several threads: the port's whole part of the walk. It tells what a directory holds and
// what its identity is, and the identities of the start's ancestors; which directories count as
// read before is the walk's rule (DirectoryReader, core/directory_reader.h). The mask's wildcards
// are "*" and "?", letter case does not count, "*.*" matches every name and the empty mask none;
// the Linux backend matches with Mask (core/mask.h), the Windows backend hands the mask to the
// system's directory search. A directory's identity is its device and inode number; on file
// systems that keep no identities of their folders (FUSE servers that number their nodes per
// path or per lookup: sshfs, fusefat, exfat-fuse) it is what the directory holds and how it
// stands (names of its entries, mode, owner, size, modification time), known once it is read.
// The Linux backend keeps the first levels of the route to the directory listed last open, so
// that a lister reading a part of the tree depth first opens each directory relative to its
// parent: at most kMostOpenDirectories descriptors per lister, all closed with it. The Windows
// backend holds one search handle while it lists, none between lists. A stop request through
// `stop` ends the read under way between two batches of entries.
class DirectoryLister {
 public:
  // How the Linux backend opens a directory: relative to its parent while that is kept open, or
  // always by its whole path, keeping none (what the benchmarks compare it with).
  enum class Opening { kRelativeToParent, kByWholePath };

  // `walk`, when given, is the lister of the walk's own thread, which must outlive this one:
  // they then take the identities of a file system's folders the same way.
  DirectoryLister(std::string_view mask, std::stop_token stop,
                  Opening opening = Opening::kRelativeToParent,
                  const DirectoryLister* walk = nullptr);
  ~DirectoryLister();
  DirectoryLister(const DirectoryLister&) = delete;
  DirectoryLister& operator=(const DirectoryLister&) = delete;

  // Opens the directory at `path` (ending in the delimiter; it must stay until the directory's
  // read) and sets `id` to its identity, or leaves it unknown where its file system keeps none:
  // ListOpen then takes it from what the directory holds. Returns the system's error when it
  // cannot be opened (missing, no access, path too long, no descriptors left).
  std::error_code Open(const std::string& path, DirectoryId& id);

  // Calls `visit` for every file of the directory Open opened whose name matches the mask and
  // for every subdirectory other than "." and "..", in the order the file system delivers them.
  // Returns no error when the whole directory was read; otherwise the error of the read that
  // failed part way, after the entries before it; std::errc::operation_canceled when a stop
  // request ended the read.
  std::error_code ReadOpen(const EntryVisitor& visit);

  // Replaces `listing` with what ReadOpen would deliver of the directory Open opened, its error
  // and its identity (by what it holds, where Open left that unknown).
  void ListOpen(DirectoryListing& listing);

  // Open and ListOpen: the listing of the directory at `path`, with the error of either.
  void List(const std::string& path, DirectoryListing& listing);

  // Adds to `ids` the identities of the ancestors of the directory Open opened last (its parent,
  // the parent's parent, up to the root), each looked up by path so that it needs no descriptor
  // kept, until one is in `ids` already. Returns why one could not be looked up (the walk must
  // not go on with an unknown set of them), or no error; the Windows backend leaves out those it
  // cannot open.
  std::error_code AddAncestors(DirectoryIdSet& ids);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace quelvar::core
