// Helpers for tests that cause real faults: running quelvar-cli under strace, without root's
// capabilities, or in a mount namespace of its own.
#pragma once

#include <string>
#include <vector>

#include "tests/support/temp_tree.h"

namespace quelvar::test {

std::vector<std::string> SplitLines(const std::string& text);

// `command` under strace with the given options. LeakSanitizer cannot run under ptrace, so a
// sanitizer build of the command is told not to look for leaks.
std::vector<std::string> Strace(const std::vector<std::string>& options,
                                const std::vector<std::string>& command);

// quelvar-cli with the given arguments.
std::vector<std::string> CliCommand(std::vector<std::string> arguments);

// `command` with its standard error sent to its standard output, so that the two keep their
// order in one text.
std::vector<std::string> Merged(const std::vector<std::string>& command);

// Runs `command` without the capabilities that let root ignore file permissions (as is, when not
// root).
ProcessResult RunWithoutDacOverride(const std::vector<std::string>& command,
                                    const std::string& input = "");

// The paths, each ended by a newline.
std::string Lines(const std::vector<std::string>& paths);

// quelvar-cli renaming the paths it reads from standard input; the reports of both streams in
// one text, in their order.
std::vector<std::string> RenameFromInput(const std::string& new_extension);

// Runs RenameFromInput over `paths`.
ProcessResult Rename(const std::vector<std::string>& paths, const std::string& new_extension);

// The CLI's lines: a refusal, a rename, the closing counts.
std::string Refused(const std::string& new_path, const std::string& reason);
std::string Renamed(const std::string& new_path);
std::string Counts(int renamed, int not_found, int refused);

// Empty when strace can trace a child here; otherwise why not, for GTEST_SKIP.
std::string WhyStraceCannotRun();

}  // namespace quelvar::test
