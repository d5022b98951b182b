#include "core/rename_files.h"

#include <algorithm>
#include <functional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/file_system.h"

namespace quelvar::core {

// Adds what a run renamed to its record.
class RecordWriter {
 public:
  static void Add(RenameRecord& record, std::string_view directory, std::string_view old_name,
                  std::string_view new_name, const DirectoryId& id, std::size_t entry) {
    record.renamed_.Append(directory, new_name, id);
    record.originals_.Append(directory, old_name, id);
    record.entries_.push_back(entry);
    ++record.pending_;
  }
};

namespace {

// Where the listed files of one run are: their directory, opened once, the length of its path at
// the start of each entry, and the run's index in the list.
struct Place {
  const RenameDirectory& dir;
  std::size_t directory_size;
  std::size_t run;
};

using Attempt =
    std::function<RenameResult(const Place& place, const std::string& from, const std::string& to)>;

// Renames one existing file; returns the refusal, if any.
// A change of letter case that a kill interrupted is finished first, and said.
RenameResult RenameOne(const Place& place, const std::string& from, const std::string& to) {
  RenameResult finished = place.dir.FinishCaseChange(from);
  if (finished.error || to == from) return finished;  // it already carries that name
  RenameResult result = place.dir.RenameNoReplace(from, to);
  if (!result.error && !result.note) result.note = finished.note;
  return result;
}

// What a rename of `from` to `to` would be refused for, as far as can be seen first: what the
// directory foresees, and a new name that an earlier file of the run takes first (the run renames
// in list order, so the later file is the one refused).
class Foreseer {
 public:
  RenameResult operator()(const Place& place, const std::string& from, const std::string& to) {
    if (place.run != run_) {
      run_ = place.run;
      taken_.clear();
    }
    Foresight foresight = place.dir.Foresee(from, to);
    if (foresight.refusal) return {foresight.refusal};
    if (!taken_.insert(std::move(foresight.key)).second) {
      return {MakeErrorCode(RenameFault::kTakenByEarlierRow, 0)};
    }
    return {};
  }

 private:
  std::size_t run_ = static_cast<std::size_t>(-1);
  std::unordered_set<std::string> taken_;  // the keys of the run's new names so far
};

// The report for the file at `old_path` in `place`: renamed to `new_path` by `attempt`, unless
// `refusal` is known beforehand (a new extension holding a delimiter).
RenameReport RenameAt(const Place& place, std::string old_path, std::string new_path,
                      std::error_code refusal, const Attempt& attempt, std::size_t entry) {
  RenameReport report;
  report.entry = entry;
  const std::string old_name = old_path.substr(place.directory_size);
  // A directory that could not be opened for another reason than not being there refuses every
  // file with that reason: the file may well exist.
  if (!place.dir.error() && !place.dir.IsExistingFile(old_name)) {
    report.outcome = RenameOutcome::kNotFound;
  } else {
    report.new_path = std::move(new_path);
    report.error = refusal ? refusal : place.dir.error();
    if (!report.error) {
      RenameResult result = attempt(place, old_name, report.new_path.substr(place.directory_size));
      report.error = result.error;
      report.note = result.note;
      if (!result.stranded_as.empty()) {
        report.stranded_path = old_path.substr(0, place.directory_size) + result.stranded_as;
      }
    }
    report.outcome = report.error ? RenameOutcome::kRefused : RenameOutcome::kRenamed;
  }
  report.old_path = std::move(old_path);
  return report;
}

// Calls `handle(place, index)` for the first `count` entries of `list`, in list order or
// backwards, opening each run's directory once. Returns kStopped when a stop request (checked
// before each file) or `handle` ended it.
template <typename Handle>
RunEnd ForEachInItsDirectory(const FileList& list, std::size_t count, bool backwards,
                             const Progress& progress, Handle handle) {
  ProgressMeter meter(progress);
  const std::vector<DirectoryRun>& runs = list.Runs();
  std::size_t handled = 0;
  for (std::size_t k = 0; k < runs.size(); ++k) {
    const std::size_t r = backwards ? runs.size() - 1 - k : k;
    const std::size_t begin = runs[r].first;
    const std::size_t end = std::min(count, r + 1 < runs.size() ? runs[r + 1].first : list.size());
    if (begin >= end) continue;
    if (meter.StopRequested()) return RunEnd::kStopped;
    const RenameDirectory dir(std::string(list.DirectoryOf(runs[r], begin)), runs[r].id);
    const Place place{dir, runs[r].directory_size, r};
    for (std::size_t j = 0; j < end - begin; ++j) {
      if (meter.StopRequested()) return RunEnd::kStopped;
      if (handle(place, backwards ? end - 1 - j : begin + j) == AfterReport::kStop) {
        return RunEnd::kStopped;
      }
      meter.Update(++handled);
    }
  }
  return RunEnd::kCompleted;
}

RunEnd ForEachListed(const FileList& list, std::string_view new_extension,
                     const RenameReporter& report, const Progress& progress, const Attempt& attempt,
                     RenameRecord* record) {
  // A delimiter would move the file into another directory: that is no extension change.
  const std::error_code refusal = HasPathSeparator(new_extension)
                                      ? std::make_error_code(std::errc::invalid_argument)
                                      : std::error_code();
  return ForEachInItsDirectory(
      list, list.size(), false, progress, [&](const Place& place, std::size_t index) {
        const std::string_view old_path = list[index];
        const RenameReport outcome =
            RenameAt(place, std::string(old_path), ReplaceExtension(old_path, new_extension),
                     refusal, attempt, index);
        if (record && outcome.outcome == RenameOutcome::kRenamed &&
            outcome.new_path != outcome.old_path) {
          const std::string_view directory =
              std::string_view(outcome.old_path).substr(0, place.directory_size);
          RecordWriter::Add(*record, directory,
                            std::string_view(outcome.old_path).substr(place.directory_size),
                            std::string_view(outcome.new_path).substr(place.directory_size),
                            place.dir.id(), index);
        }
        return report(outcome);
      });
}

}  // namespace

std::string ReplaceExtension(std::string_view path, std::string_view new_extension) {
  const std::size_t stop = path.find_last_of("\\/:.");
  const bool has_extension = stop != std::string_view::npos && path[stop] == '.';
  std::string result(has_extension ? path.substr(0, stop) : path);
  result.append(new_extension);
  return result;
}

RunEnd RenameListedFiles(const FileList& list, std::string_view new_extension,
                         const RenameReporter& report, const Progress& progress,
                         RenameRecord* record) {
  if (record) *record = RenameRecord();
  return ForEachListed(list, new_extension, report, progress, RenameOne, record);
}

RunEnd UndoRenames(RenameRecord& record, const RenameReporter& report, const Progress& progress) {
  return ForEachInItsDirectory(
      record.renamed_, record.pending_, true, progress, [&](const Place& place, std::size_t index) {
        const RenameReport outcome =
            RenameAt(place, std::string(record.renamed_[index]),
                     std::string(record.originals_[index]), {}, RenameOne, record.entries_[index]);
        record.pending_ = index;  // this file is handled, whatever its outcome
        return report(outcome);
      });
}

RunEnd PreviewRenames(const FileList& list, std::string_view new_extension,
                      const RenameReporter& report, const Progress& progress) {
  return ForEachListed(list, new_extension, report, progress, Foreseer(), nullptr);
}

}  // namespace quelvar::core
