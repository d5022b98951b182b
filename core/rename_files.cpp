#include "core/rename_files.h"

#include "core/file_system.h"

namespace quelvar::core {
namespace {

// Renames one existing file; returns the refusal, if any.
std::error_code RenameOne(const std::string& old_path, const std::string& new_path) {
  if (new_path == old_path) return {};  // it already carries that name
  return RenameNoReplace(old_path, new_path);
}

// What a rename of `old_path` to `new_path` would be refused for, as far as can be seen first.
std::error_code ForeseenRefusal(const std::string& old_path, const std::string& new_path) {
  if (new_path != old_path && EntryExists(new_path)) {
    return std::make_error_code(std::errc::file_exists);
  }
  return {};
}

using Attempt = std::error_code (*)(const std::string& old_path, const std::string& new_path);

// The outcome for the listed path `old_path`, where `attempt` renames it or foresees a refusal.
RenameReport RenameListed(std::string old_path, const std::function<std::string()>& new_extension,
                          Attempt attempt) {
  RenameReport report;
  if (!IsExistingFile(old_path)) {
    report.outcome = RenameOutcome::kNotFound;
  } else {
    const std::string extension = new_extension();
    report.new_path = ReplaceExtension(old_path, extension);
    // A delimiter would move the file into another directory: that is no extension change.
    report.error = HasPathSeparator(extension) ? std::make_error_code(std::errc::invalid_argument)
                                               : attempt(old_path, report.new_path);
    report.outcome = report.error ? RenameOutcome::kRefused : RenameOutcome::kRenamed;
  }
  report.old_path = std::move(old_path);
  return report;
}

RunEnd ForEachListed(const FileList& list, const std::function<std::string()>& new_extension,
                     const RenameReporter& report, const Progress& progress, Attempt attempt) {
  ProgressMeter meter(progress);
  const std::size_t count = list.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (meter.StopRequested()) return RunEnd::kStopped;
    const RenameReport outcome = RenameListed(std::string(list[i]), new_extension, attempt);
    if (report(outcome) == AfterReport::kStop) return RunEnd::kStopped;
    meter.Update(i + 1);
  }
  return RunEnd::kCompleted;
}

}  // namespace

std::string ReplaceExtension(std::string_view path, std::string_view new_extension) {
  const std::size_t stop = path.find_last_of("\\/:.");
  const bool has_extension = stop != std::string_view::npos && path[stop] == '.';
  std::string result(has_extension ? path.substr(0, stop) : path);
  result.append(new_extension);
  return result;
}

RunEnd RenameListedFiles(const FileList& list, const std::function<std::string()>& new_extension,
                         const RenameReporter& report, const Progress& progress) {
  return ForEachListed(list, new_extension, report, progress, RenameOne);
}

RunEnd PreviewRenames(const FileList& list, const std::function<std::string()>& new_extension,
                      const RenameReporter& report, const Progress& progress) {
  return ForEachListed(list, new_extension, report, progress, ForeseenRefusal);
}

}  // namespace quelvar::core
