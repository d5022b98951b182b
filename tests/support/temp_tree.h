// Fixture helpers: temporary directory trees built from short descriptions, read back whole.
#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "core/file_list.h"

namespace quelvar::test {

// A fresh directory under $TMPDIR (or /tmp; on Windows the user's temporary folder), removed with
// everything in it on destruction, also entries whose paths are too long for a single system
// call and entries made read-only. Paths are UTF-8, with the system's own delimiter.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // path() + the delimiter + relative, whose "/" become the system's delimiter: what the window
  // shows for that entry.
  std::string operator/(const std::string& relative) const;

 private:
  std::string path_;
};

// Creates entries below `root`, parents first as needed. Items use "/" on every system. Each
// item is one of
//   "dir/"            a directory
//   "name"            a file whose content is its own relative path
//   "name=content"    a file with the given content
//   "name->target"    a symbolic link to target (taken verbatim; not on Windows)
//   "name=>other"     a hard link to the existing entry other (relative to root)
void BuildTree(const std::string& root, std::initializer_list<std::string> items);
void BuildTree(const std::string& root, const std::vector<std::string>& items);

// Every entry below `root`, by relative path with "/": "dir", "file:CONTENT" or "link:TARGET".
std::map<std::string, std::string> ReadTree(const std::string& root);

// The file's content; throws when it cannot be read.
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& content);

std::vector<std::string> Entries(const core::FileList& list);

// `text` with each "@" replaced by `dir`: expected texts written once for any temporary directory.
inline std::string Expand(std::string text, const std::string& dir) {
  for (std::size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at)) {
    text.replace(at, 1, dir);
    at += dir.size();
  }
  return text;
}

// Removes `path` and everything below it, walking by descriptors so depth does not matter.
void RemoveTree(const std::string& path);

// POSIX only: processes with pipes.
struct ProcessResult {
  int exit_code = -1;  // the exit status, or 128 + signal number
  std::string out;
  std::string err;
};

// Runs argv[0] (searched in PATH) with the arguments, standard input from `input`.
ProcessResult RunProcess(const std::vector<std::string>& argv, const std::string& input = "");

// True when `program` is found in PATH.
bool HaveProgram(const std::string& program);

}  // namespace quelvar::test
