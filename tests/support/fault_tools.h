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

// Empty when strace can trace a child here; otherwise why not, for GTEST_SKIP.
std::string WhyStraceCannotRun();

}  // namespace quelvar::test
