// The walk of FindFiles on several threads, in the exact order of the walk one directory at a
// time.
#pragma once

#include <string>

#include "core/file_system.h"
#include "core/find_files.h"
#include "core/progress.h"

namespace quelvar::core {

// Appends to `result` what the walk one directory at a time appends (the same paths in the same
// order, the same errors), with `threads` threads reading directories (the calling one among
// them), or for kAutomaticThreads one per usable processor, and kWaitingThreads once the reads
// are seen to wait. Returns kStopped when a stop request ended the walk: `result` then holds a
// prefix. What a reader thread throws (std::bad_alloc) ends the walk and is thrown again here,
// once every reader thread has ended.
// `opening` says how the reader threads open directories; the walk's own thread opens each
// relative to its parent.
RunEnd CollectFilesInParallel(
    FindResult& result, std::string directory, const std::string& mask, const Progress& progress,
    unsigned threads,
    DirectoryLister::Opening opening = DirectoryLister::Opening::kRelativeToParent);

}  // namespace quelvar::core
