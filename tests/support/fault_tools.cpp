/*
 * Builds argument vectors for running the command-line program, plain or wrapped in strace, sh or
 * setpriv, and the texts its output is compared with. Wrappers go in front of a finished command,
 * so they nest. Rename chains these: RenameFromInput makes the command, Lines its standard input,
 * and RunProcess runs it.
 */
#include "tests/support/fault_tools.h"

#include <unistd.h>

#include <sstream>

namespace quelvar::test {

// A final newline adds no empty line, but blank lines inside the text are kept. Empty text gives
// an empty vector, so check before calling front() or back().
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

namespace {

// `wrapper` followed by `command`: {"strace", ...} + {bench, "find", ...}.
std::vector<std::string> Under(std::vector<std::string> wrapper,
                               const std::vector<std::string>& command) {
  wrapper.insert(wrapper.end(), command.begin(), command.end());
  return wrapper;
}

}  // namespace

std::vector<std::string> Strace(const std::vector<std::string>& options,
                                const std::vector<std::string>& command) {
  // -E sets the variable for the traced program only. LeakSanitizer cannot work under ptrace and
  // would fail an asan build's run.
  std::vector<std::string> wrapper = {"strace", "-E", "ASAN_OPTIONS=detect_leaks=0"};
  wrapper.insert(wrapper.end(), options.begin(), options.end());
  return Under(wrapper, command);
}

std::vector<std::string> CliCommand(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), QUELVAR_CLI_PATH);
  return arguments;
}

std::vector<std::string> Merged(const std::vector<std::string>& command) {
  // The second "sh" becomes $0, so "$@" holds exactly the command, with no quoting needed.
  return Under({"sh", "-c", "exec \"$@\" 2>&1", "sh"}, command);
}

ProcessResult RunWithoutDacOverride(const std::vector<std::string>& command,
                                    const std::string& input) {
  // Without root, permission bits already apply.
  if (::geteuid() != 0) return RunProcess(command, input);
  // Root ignores permission bits through these two capabilities; taken out of the bounding set,
  // they are not regained at exec.
  return RunProcess(
      Under({"setpriv", "--inh-caps=-all", "--bounding-set=-dac_override,-dac_read_search", "--"},
            command),
      input);
}

std::string Lines(const std::vector<std::string>& paths) {
  std::string text;
  for (const auto& path : paths) text += path + "\n";
  return text;
}

std::vector<std::string> RenameFromInput(const std::string& new_extension) {
  return Merged(CliCommand({"rename", "--ext", new_extension, "--from", "-"}));
}

ProcessResult Rename(const std::vector<std::string>& paths, const std::string& new_extension) {
  return RunProcess(RenameFromInput(new_extension), Lines(paths));
}

std::string Refused(const std::string& new_path, const std::string& reason) {
  return new_path + " rename failed with error : " + reason;
}

std::string Renamed(const std::string& new_path) { return new_path + " renamed OK"; }

std::string Counts(int renamed, int not_found, int refused) {
  return std::to_string(renamed) + " renamed, " + std::to_string(not_found) + " not found, " +
         std::to_string(refused) + " refused";
}

std::string WhyStraceCannotRun() {
  if (!HaveProgram("strace")) return "strace is not installed";
  // An installed strace may still be denied ptrace, as in some containers, so a trivial program is
  // traced first.
  if (RunProcess({"strace", "-o", "/dev/null", "true"}).exit_code != 0) {
    return "strace cannot trace here (ptrace refused)";
  }
  return {};
}

}  // namespace quelvar::test
