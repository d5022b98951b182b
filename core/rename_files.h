// The Rename command: gives every listed file a new extension and reports each outcome.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/file_list.h"
#include "core/progress.h"

namespace quelvar::core {

// The path with the extension of its last component replaced by `new_extension`, taken verbatim.
// The extension runs from the last "." that comes after every "\", "/" and ":"; without one,
// `new_extension` is appended. "a.b.mp3" gives "a.b.wav", "dir.d/readme" gives "dir.d/readme.wav",
// ".mp3" gives ".wav".
std::string ReplaceExtension(std::string_view path, std::string_view new_extension);

enum class RenameOutcome {
  kRenamed,   // the file now carries the new path
  kNotFound,  // the listed path names no existing file; nothing was tried
  kRefused,   // the rename failed and the file kept its old path
};

// What happened to one listed file. core/messages.h turns it into the program's sentence.
struct RenameReport {
  RenameOutcome outcome = RenameOutcome::kRenamed;
  std::string old_path;
  std::string new_path;   // empty for kNotFound: the new extension is read only for found files
  std::error_code error;  // the refusal's reason, for kRefused
  // For kRefused, only when the file is under neither path: where it is now (a temporary name of
  // a rename in two steps that could go neither on nor back).
  std::string stranded_path;
  // For kRenamed, what another program did meanwhile that the report adds (the old name moved
  // elsewhere, so that both names hold the file); no error otherwise.
  std::error_code note;
  // The file's index in the run's list: for Rename and the check its row, for Undo the row of
  // the Rename run it takes back. Two rows may share a path; they never share an entry.
  std::size_t entry = 0;
};

// What the reporter wants after a report: go on with the next file, or end the run there.
enum class AfterReport { kGoOn, kStop };

// Called once per listed file, in list order, on the thread that runs the command; a report that
// shows a dialog returns once it is dismissed.
using RenameReporter = std::function<AfterReport(const RenameReport& report)>;

// What a Rename run renamed, so that it can be taken back: each renamed file's new path with the
// directory the run renamed it in, its old path and its entry in the run's list. Kept in memory
// only.
class RenameRecord {
 public:
  // Files still to rename back.
  std::size_t size() const { return pending_; }
  bool empty() const { return pending_ == 0; }

 private:
  friend class RecordWriter;
  friend RunEnd UndoRenames(RenameRecord& record, const RenameReporter& report,
                            const Progress& progress);
  FileList renamed_;                  // the new paths, each run with the identity of its directory
  FileList originals_;                // the old paths, entry for entry
  std::vector<std::size_t> entries_;  // each renamed file's index in the run's list
  std::size_t pending_ = 0;
};

// Renames every file of `list`, in list order, to its path with the new extension, without
// replacing an existing file (see RenameDirectory::RenameNoReplace for the file systems where
// that cannot be atomic). Each run of files of one directory is renamed in that directory, opened
// once; where the list knows the identity of the directory the search read and another directory
// is now at that path, its files are not found. A path that names no existing file is reported
// kNotFound; a refused rename is reported
// kRefused with the system's error (EEXIST when the new path exists). A new extension holding a
// path delimiter or NUL is refused with EINVAL, since the file would move to another directory;
// a new path equal to the old one is reported renamed. Returns kStopped when a stop request
// (checked before each file) or the reporter ended the run early; the files after that point are
// not touched. `progress` counts the files handled. When `record` is given, it is replaced by
// what this run renamed.
RunEnd RenameListedFiles(const FileList& list, std::string_view new_extension,
                         const RenameReporter& report, const Progress& progress = {},
                         RenameRecord* record = nullptr);

// Renames the files of `record` back to their old paths, the last renamed first, with the same
// guarantees and reports as RenameListedFiles: a report's old path is the file's path now, its
// new path the one it gets back, its entry the file's index in the list the Rename run renamed. A
// file is renamed back only in the directory it was renamed in. Every file handled leaves the
// record; after a stop, the files not reached stay in it.
RunEnd UndoRenames(RenameRecord& record, const RenameReporter& report,
                   const Progress& progress = {});

// Tells what RenameListedFiles would do, changing nothing: each found file is reported kRenamed
// with its new path (it would be renamed), or kRefused where the refusal can be seen beforehand
// by the rules the run meets (RenameDirectory::Foresee: an entry that holds the new path, a
// folder the user may not write, a read-only disk, a name too long or one the disk cannot hold;
// the new extension holding a delimiter: EINVAL), and a new path that an earlier file of the
// same directory takes first (RenameFault::kTakenByEarlierRow; the later one is refused, as the
// run goes, comparing names as the directory does). What only the rename itself meets (a disk
// that fills, another program meanwhile) is not foreseen.
RunEnd PreviewRenames(const FileList& list, std::string_view new_extension,
                      const RenameReporter& report, const Progress& progress = {});

}  // namespace quelvar::core
