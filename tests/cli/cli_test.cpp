// quelvar-cli on small real trees: the exact bytes it prints, its exit status, --dry-run, lists
// read from standard input, and an interrupt sent for real while a slowed rename runs.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/fault_tools.h"
#include "tests/support/sanitizers.h"
#include "tests/support/temp_tree.h"

namespace quelvar::test {
namespace {

using Tree = std::map<std::string, std::string>;
using namespace std::string_literals;

// One directory per level, one .mp3 in each, so the walk's order is fixed: a.mp3 first, then
// the names holding a newline, a tab and a byte that is not UTF-8, each one level deeper.
const std::vector<std::string> kTree = {"a.mp3=A",
                                        "a.wav=W",
                                        "notes.txt=N",
                                        "S1/odd\nname.mp3=O",
                                        "S1/S2/tab\tname.mp3=T",
                                        "S1/S2/S3/caf\xe9.mp3=C",
                                        ".dot/hidden.mp3=H"};

const std::string kPaths[] = {"@/a.mp3", "@/S1/odd\nname.mp3", "@/S1/S2/tab\tname.mp3",
                              "@/S1/S2/S3/caf\xe9.mp3"};

std::string Joined(const std::vector<std::string>& items, char end) {
  std::string text;
  for (const std::string& item : items) text += item + end;
  return text;
}

std::vector<std::string> Paths(const char* new_extension = nullptr) {
  std::vector<std::string> out;
  for (std::string path : kPaths) {
    if (new_extension != nullptr) path = path.substr(0, path.rfind('.')) + new_extension;
    out.push_back(path);
  }
  return out;
}

std::vector<std::string> Renamed(const char* new_extension) {
  std::vector<std::string> out;
  for (const std::string& path : Paths(new_extension)) out.push_back(path + " renamed OK");
  return out;
}

std::vector<std::string> Arrows(const char* new_extension) {
  std::vector<std::string> out;
  const std::vector<std::string> to = Paths(new_extension);
  for (std::size_t i = 0; i < to.size(); ++i) out.push_back(Paths()[i] + " -> " + to[i]);
  return out;
}

// A row of the table below, its fields in the order a row reads; a few dozen rows, so the bytes
// of padding the analyzer counts do not matter.
// NOLINTNEXTLINE(clang-analyzer-optin.performance.Padding)
struct CliCase {
  const char* label;
  std::vector<std::string> arguments;  // "@" is the temporary directory
  std::string input;
  int exit_code;
  std::string out;
  std::string err;              // compared whole, or only its start when it ends in "..."
  bool renames_to_ogg = false;  // otherwise the tree must be as it was
};

void PrintTo(const CliCase& c, std::ostream* os) { *os << c.label; }

class CliOnARealTree : public testing::TestWithParam<CliCase> {};

TEST_P(CliOnARealTree, PrintsExactlyAndExitsAsDocumented) {
  const CliCase& c = GetParam();
  TempDir tmp;
  BuildTree(tmp.path(), kTree);
  const Tree before = ReadTree(tmp.path());
  std::vector<std::string> arguments;
  for (const std::string& argument : c.arguments) arguments.push_back(Expand(argument, tmp.path()));
  const ProcessResult run = RunProcess(CliCommand(arguments), Expand(c.input, tmp.path()));
  EXPECT_EQ(run.exit_code, c.exit_code) << run.err;
  EXPECT_EQ(run.out, Expand(c.out, tmp.path()));
  const std::string err = Expand(c.err, tmp.path());
  if (err.ends_with("...")) {
    EXPECT_EQ(run.err.substr(0, err.size() - 3), err.substr(0, err.size() - 3)) << run.err;
  } else {
    EXPECT_EQ(run.err, err);
  }
  if (!c.renames_to_ogg) {
    EXPECT_EQ(ReadTree(tmp.path()), before);
    return;
  }
  Tree after;
  for (const auto& [name, content] : before) {
    const bool renamed = name.ends_with(".mp3") && !name.starts_with(".dot");
    after[renamed ? name.substr(0, name.size() - 4) + ".ogg" : name] = content;
  }
  EXPECT_EQ(ReadTree(tmp.path()), after);
}

const std::string kUsageStart = "quelvar-cli: ...";

const CliCase kCliCases[] = {
    {"FindPrintsPathsAndTheCount", {"find", "@"}, "", 0, Joined(Paths(), '\n'), "4 files\n"},
    {"FindWithNulEnds", {"find", "-0", "@"}, "", 0, Joined(Paths(), '\0'), "4 files\n"},
    {"FindWithAMask", {"find", "@", "*.TXT"}, "", 0, "@/notes.txt\n", "1 files\n"},
    {"FindInAMissingDirectory",
     {"find", "@/missing"},
     "",
     1,
     "",
     "0 files\nquelvar-cli: @/missing: No such file or directory\n"},
    {"FindWithoutADirectory", {"find"}, "", 2, "", kUsageStart},
    {"FindWithTooManyOperands", {"find", "@", "*.mp3", "more"}, "", 2, "", kUsageStart},
    {"FindWithARenameOption", {"find", "--ext", ".ogg", "@"}, "", 2, "", kUsageStart},
    {"FindInADirectoryWithoutAName",
     {"find", ""},
     "",
     2,
     "",
     "quelvar-cli: DIR must not be empty\n..."},
    {"RenameInADirectoryWithoutAName",
     {"rename", "", "*.mp3"},
     "",
     2,
     "",
     "quelvar-cli: DIR must not be empty\n..."},
    {"UnknownOption",
     {"find", "--fast", "@"},
     "",
     2,
     "",
     "quelvar-cli: unknown option: '--fast'\n..."},
    {"OptionWithoutItsValue",
     {"rename", "@", "--ext"},
     "",
     2,
     "",
     "quelvar-cli: option needs a value: '--ext'\n..."},
    {"UnknownCommand", {"move", "@"}, "", 2, "", "quelvar-cli: unknown command: 'move'\n..."},
    {"NoCommand", {}, "", 2, "", "quelvar-cli: no command given\n..."},
    {"RenameWithDirectoryAndFrom", {"rename", "--from", "-", "@"}, "", 2, "", kUsageStart},
    {"FindOneDirectoryAtATime",
     {"find", "--threads", "1", "@"},
     "",
     0,
     Joined(Paths(), '\n'),
     "4 files\n"},
    {"FindWithManyReaders",
     {"find", "@", "--threads", "64"},
     "",
     0,
     Joined(Paths(), '\n'),
     "4 files\n"},
    {"ThreadsOfNone",
     {"find", "--threads", "0", "@"},
     "",
     2,
     "",
     "quelvar-cli: --threads takes a number from 1 to 256: '0'\n..."},
    {"ThreadsThatAreNoNumber",
     {"find", "--threads", "8x", "@"},
     "",
     2,
     "",
     "quelvar-cli: --threads takes a number from 1 to 256: '8x'\n..."},
    {"ThreadsForAList", {"rename", "--threads", "2", "--from", "-"}, "", 2, "", kUsageStart},
    {"Version", {"--version"}, "", 0, "quelvar-cli 0.1.0\n", ""},
    {"DryRunChangesNothing",
     {"rename", "--dry-run", "--ext", ".ogg", "@"},
     "",
     0,
     Joined(Arrows(".ogg"), '\n'),
     "4 files\n4 to rename, 0 not found, 0 refused\n"},
    {"DryRunForeseesAnExistingName",
     {"rename", "--dry-run", "@", "a.mp3"},
     "",
     1,
     "",
     "1 files\n@/a.wav rename failed with error : File exists\n0 to rename, 0 not found, 1 "
     "refused\n"},
    {"DryRunReportsWhatItCanSee",
     {"rename", "--dry-run", "--from", "-", "--ext", ".txt"},
     "@/notes.mp3\n@/a.mp3\n",
     1,
     "@/a.mp3 -> @/a.txt\n",
     "File: @/notes.mp3 not found\n1 to rename, 1 not found, 0 refused\n"},
    {"RenameFindsThenRenames",
     {"rename", "--ext", ".ogg", "@"},
     "",
     0,
     Joined(Renamed(".ogg"), '\n'),
     "4 files\n4 renamed, 0 not found, 0 refused\n",
     true},
    {"RenameFromNulSeparatedInput",
     {"rename", "-0", "--ext", ".ogg", "--from", "-"},
     Joined(Paths(), '\0') + "@/gone.mp3"s + '\0',
     1,
     Joined(Renamed(".ogg"), '\0'),
     "File: @/gone.mp3 not found"s + '\0' + "4 renamed, 1 not found, 0 refused\n",
     true},
    {"RenameRefusesAnExistingName",
     {"rename", "--from", "-"},
     "@/a.mp3\n",
     1,
     "",
     "@/a.wav rename failed with error : File exists\n0 renamed, 0 not found, 1 refused\n"},
    {"RenameFromAMissingList",
     {"rename", "--from", "@/no-list"},
     "",
     1,
     "",
     "quelvar-cli: @/no-list: No such file or directory\n"},
    {"RenameToAnExtensionHoldingADelimiter",
     {"rename", "--ext", ".w/av", "@"},
     "",
     2,
     "",
     "quelvar-cli: the new extension must not hold '/': it would move the files elsewhere\n..."},
    {"RenameToAnExtensionHoldingANewline",
     {"rename", "--ext", ".w\nav", "@"},
     "",
     2,
     "",
     "quelvar-cli: the new extension must not hold a line break: it would split the reports\n..."},
    {"RenameToAnExtensionHoldingACarriageReturnEvenWithNulEnds",
     {"rename", "-0", "--ext", ".wav\r", "--from", "-"},
     "@/a.mp3"s + '\0',
     2,
     "",
     "quelvar-cli: the new extension must not hold a line break: it would split the reports\n..."},
    {"RenameFromALineHoldingANul",
     {"rename", "--ext", ".ogg", "--from", "-"},
     "@/S1"s + '\0' + "zzz/a.mp3\n",
     1,
     "",
     "quelvar-cli: -: line 1 holds a NUL byte, which no path can; nothing renamed for it\n"
     "0 renamed, 0 not found, 0 refused\n"},
    {"RenameOfNothingSucceeds",
     {"rename", "--from", "-"},
     "",
     0,
     "",
     "0 renamed, 0 not found, 0 refused\n"},
    {"RenameToAnExtensionWithoutItsDotIsRefusedBeforeAnyRename",
     {"rename", "--ext", "wav", "@"},
     "",
     2,
     "",
     "quelvar-cli: song.mp3 would become songwav; write --ext .wav, or add --ext-as-given if "
     "that is meant\n..."},
    {"AnExtensionWithoutItsDotIsTakenWhenMeant",
     {"rename", "--dry-run", "--ext", "ogg", "--ext-as-given", "@"},
     "",
     0,
     Joined(Arrows("ogg"), '\n'),
     "4 files\n4 to rename, 0 not found, 0 refused\n"},
    {"FindWithTwoFoldersSaysTheSecondIsNoMask",
     {"find", "@", "@/S1"},
     "",
     2,
     "",
     "quelvar-cli: MASK '@/S1' holds '/', which no file name can: to search a second folder, run "
     "the command again for it\n..."},
};

INSTANTIATE_TEST_SUITE_P(Table, CliOnARealTree, testing::ValuesIn(kCliCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(Cli, HelpSaysHowToUseItOnStandardOutput) {
  const ProcessResult run = RunProcess(CliCommand({"--help"}));
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_TRUE(run.out.starts_with("Usage: quelvar-cli find [-0] [--threads N] DIR [MASK]\n"))
      << run.out;
  for (const char* option :
       {"--ext", "--dry-run", "--from", "--null", "--threads", "--version", "Exit status"}) {
    EXPECT_NE(run.out.find(option), std::string::npos) << option;
  }
  EXPECT_EQ(run.err, "");
}

// Ctrl+C, and equally SIGTERM, SIGHUP (a closed terminal or ssh session) and SIGQUIT.
struct Interrupt {
  const char* name;
  int exit_code;
};

void PrintTo(const Interrupt& signal, std::ostream* os) { *os << signal.name; }

class CliInterrupted : public testing::TestWithParam<Interrupt> {};

TEST_P(CliInterrupted, FinishesTheFileUnderWayPrintsTheCountsAndExits128PlusTheSignal) {
  if (const std::string why = WhyStraceCannotRun(); !why.empty()) GTEST_SKIP() << why;
  TempDir tmp;
  std::vector<std::string> items;
  std::string list;
  for (int i = 0; i < 40; ++i) {
    items.push_back("f" + std::to_string(i) + ".mp3=" + std::to_string(i));
    list += tmp / ("f" + std::to_string(i) + ".mp3") + "\n";
  }
  BuildTree(tmp.path(), items);
  WriteFile(tmp / "list", list);
  // Each rename waits 50 ms in strace; the signal reaches quelvar-cli (strace's child) once the
  // first file carries its new name, however slowly a loaded machine got there (the wait is
  // bounded at two minutes). Job control keeps the background job's SIGINT from being ignored.
  const std::string script = R"sh(set -m
    strace -f -qq -o /dev/null -e trace=renameat2 -e inject=renameat2:delay_enter=50000 \
      -E ASAN_OPTIONS=detect_leaks=0 "$1" rename --from "$2" >"$3" 2>"$4" &
    tracer=$!
    tries=0
    until compgen -G "$6/*.wav" >/dev/null; do
      tries=$((tries + 1)); [ "$tries" -lt 12000 ] || { echo "no file was renamed"; exit 1; }
      sleep 0.01
    done
    kill -"$5" "$(cat /proc/$tracer/task/$tracer/children)"
    wait "$tracer"
    echo "exit $?")sh";
  const ProcessResult run =
      RunProcess({"bash", "-c", script, "bash", CliCommand({})[0], tmp / "list", tmp / "out",
                  tmp / "err", GetParam().name, tmp.path()});
  EXPECT_EQ(run.out, "exit " + std::to_string(GetParam().exit_code) + "\n") << run.err;

  std::size_t renamed = 0;
  const Tree tree = ReadTree(tmp.path());
  for (int i = 0; i < 40; ++i) {
    const std::string stem = "f" + std::to_string(i);
    const bool as_mp3 = tree.count(stem + ".mp3") == 1;
    const bool as_wav = tree.count(stem + ".wav") == 1;
    EXPECT_NE(as_mp3, as_wav) << stem << " must be under exactly one name";
    EXPECT_EQ(tree.at(stem + (as_wav ? ".wav" : ".mp3")), "file:" + std::to_string(i));
    renamed += as_wav ? 1 : 0;
  }
  EXPECT_GT(renamed, 0u);
  EXPECT_LT(renamed, 40u);
  EXPECT_EQ(SplitLines(ReadFile(tmp / "out")).size(), renamed);  // one report per renamed file
  EXPECT_EQ(ReadFile(tmp / "err"),
            "stopped by SIG" + std::string(GetParam().name) + " after " + std::to_string(renamed) +
                " of 40 files: " + std::to_string(renamed) + " renamed, 0 not found, 0 refused\n");
}

// A shell loop around quelvar-cli stops at Ctrl+C, as it does around find or sleep: the program
// ends by the signal, so the shell, which got the signal too, does not go on to the next round.
TEST(Cli, CtrlCEndsAShellLoopAroundIt) {
  if (const std::string why = WhyStraceCannotRun(); !why.empty()) GTEST_SKIP() << why;
  TempDir tmp;
  std::vector<std::string> items;
  std::string list;
  for (int i = 0; i < 40; ++i) {
    items.push_back("f" + std::to_string(i) + ".mp3");
    list += tmp / ("f" + std::to_string(i) + ".mp3") + "\n";
  }
  BuildTree(tmp.path(), items);
  WriteFile(tmp / "list", list);
  // The loop's shell and quelvar-cli both get SIGINT, as a terminal's Ctrl+C gives it to the
  // whole foreground job; strace (between them, to slow each rename) is spared it.
  const std::string script = R"sh(set -m
    bash -c 'for round in 1 2; do
        strace -f -qq -o /dev/null -e trace=renameat2 -e inject=renameat2:delay_enter=50000 \
          -E ASAN_OPTIONS=detect_leaks=0 "$1" rename --from "$2" >/dev/null 2>&1
        echo "round $round done"
      done' bash "$1" "$2" >"$3" &
    loop=$!
    tries=0
    until compgen -G "$4/*.wav" >/dev/null; do
      tries=$((tries + 1)); [ "$tries" -lt 12000 ] || { echo "no file was renamed"; exit 1; }
      sleep 0.01
    done
    read -r tracer _ </proc/$loop/task/$loop/children
    read -r cli _ </proc/$tracer/task/$tracer/children
    kill -INT "$loop" "$cli"
    wait "$loop"
    echo "loop exit $?")sh";
  const ProcessResult run = RunProcess(
      {"bash", "-c", script, "bash", CliCommand({})[0], tmp / "list", tmp / "trail", tmp.path()});
  EXPECT_EQ(run.out, "loop exit 130\n") << run.err;
  EXPECT_EQ(ReadFile(tmp / "trail"), "");
}

INSTANTIATE_TEST_SUITE_P(Signals, CliInterrupted,
                         testing::Values(Interrupt{"INT", 130}, Interrupt{"TERM", 143},
                                         Interrupt{"HUP", 129}, Interrupt{"QUIT", 131}),
                         [](const auto& info) { return std::string(info.param.name); });

// `count` files f0.mp3..., each in `dir` but for the one at `deep_at`, which is four directories
// of 250 bytes down, so that its report alone takes more than 1 KiB. Their paths, relative to
// `dir`, are listed one per line in dir/list.
std::vector<std::string> ManyFiles(const TempDir& dir, int count, int deep_at = -1) {
  const std::string level(250, 'd');
  std::vector<std::string> files;
  std::vector<std::string> items;
  std::string list;
  for (int i = 0; i < count; ++i) {
    const std::string name = "f" + std::to_string(i);
    files.push_back(i == deep_at ? level + "/" + level + "/" + level + "/" + level + "/" + name
                                 : name);
    items.push_back(files.back() + ".mp3=" + std::to_string(i));
    list += dir / (files.back() + ".mp3") + "\n";
  }
  BuildTree(dir.path(), items);
  WriteFile(dir / "list", list);
  return files;
}

// How many of `files` (as ManyFiles gave them) now end in .wav; each must be under exactly one
// name, and the renamed ones must come first: the files are renamed in list order.
std::size_t CountRenamed(const TempDir& dir, const std::vector<std::string>& files) {
  const Tree tree = ReadTree(dir.path());
  std::size_t renamed = 0;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const bool as_wav = tree.count(files[i] + ".wav") == 1;
    EXPECT_NE(tree.count(files[i] + ".mp3") == 1, as_wav) << files[i];
    EXPECT_TRUE(!as_wav || renamed == i) << files[i] << " renamed after one that was not";
    renamed += as_wav ? 1 : 0;
  }
  return renamed;
}

// Reports that cannot be written would be lost, so the run stops at the file whose report failed:
// each report is written out before the next file is renamed. Standard error says so (not for a
// closed pipe, which is how a reader such as head says it has seen enough) and how far the run
// got, then gives the counts of what was done, and the exit status is 1. `ulimit -f 1` fails
// every write past the first KiB of a file (with SIGXFSZ ignored), here in the report of the
// file four long directories down.
TEST(Cli, AFailedWriteOfAReportStopsTheRunAtThatFile) {
  const char* const kFullDisk = R"sh("$1" rename --from "$2" >/dev/full; echo "exit $?" >&2)sh";
  const char* const kFileSizeLimit = R"sh(trap '' XFSZ; ulimit -f 1
    "$1" rename --from "$2" >"$3/out"; echo "exit $?" >&2)sh";
  const struct {
    const char* label;
    const char* shell;  // "$1" is quelvar-cli, "$2" the list, "$3" the directory of the files
    int files;
    int deep_at;
    int renamed;      // -1: some, not all (the reader takes what the pipe held before it left)
    std::string err;  // "#" is the count renamed
  } cases[] = {
      {"full disk", kFullDisk, 3, -1, 1,
       "quelvar-cli: standard output: No space left on device; stopped after 1 files\n"
       "1 renamed, 0 not found, 0 refused\nexit 1\n"},
      {"size limit in the middle", kFileSizeLimit, 3, 1, 2,
       "quelvar-cli: standard output: File too large; stopped after 2 files\n"
       "2 renamed, 0 not found, 0 refused\nexit 1\n"},
      {"size limit at the last report", kFileSizeLimit, 3, 2, 3,
       "quelvar-cli: standard output: File too large; all 3 files were handled\n"
       "3 renamed, 0 not found, 0 refused\nexit 1\n"},
      // More reports than a pipe holds, so the run cannot end before head has left.
      {"closed pipe", R"sh("$1" rename --from "$2" | head -c 10 >/dev/null
         echo "exit ${PIPESTATUS[0]}" >&2)sh",
       5000, -1, -1, "# renamed, 0 not found, 0 refused\nexit 1\n"},
      // The search's count could not be written: nothing is renamed.
      {"standard error on a full disk", R"sh("$1" rename "$3" 2>/dev/full; echo "exit $?" >&2)sh",
       3, -1, 0, "exit 1\n"},
  };
  for (const auto& c : cases) {
    TempDir tmp;
    const std::vector<std::string> files = ManyFiles(tmp, c.files, c.deep_at);
    const ProcessResult run =
        RunProcess({"bash", "-c", c.shell, "bash", CliCommand({})[0], tmp / "list", tmp.path()});
    const std::size_t renamed = CountRenamed(tmp, files);
    if (c.renamed >= 0) {
      EXPECT_EQ(renamed, static_cast<std::size_t>(c.renamed)) << c.label;
    } else {
      EXPECT_GT(renamed, 0u) << c.label;
      EXPECT_LT(renamed, files.size()) << c.label;
    }
    std::string err = c.err;
    if (const std::size_t at = err.find('#'); at != std::string::npos) {
      err.replace(at, 1, std::to_string(renamed));
    }
    EXPECT_EQ(run.err, err) << c.label;
  }
}

// 48 MB of paths in dir/list, the first one dir/a.mp3: more than rename --from can hold under a
// limit of 64 MB.
void BuildListTooLong(const TempDir& dir) {
  std::string list = dir / "a.mp3" + "\n";
  const std::string filler = "/nowhere/" + std::string(86, 'x') + ".mp3\n";
  while (list.size() < 48u << 20) list += filler;
  WriteFile(dir / "list", list);
}

// `depth` directories named `name`, each in the one before, from `dir` down; the descriptor of
// the deepest.
int MakeChain(const std::string& dir, const std::string& name, int depth) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  for (int i = 0; i < depth && fd >= 0; ++i) {
    const int parent = fd;
    fd = ::mkdirat(parent, name.c_str(), 0755) == 0
             ? ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)
             : -1;
    ::close(parent);
  }
  return fd;
}

// dir/start, a tree that a walk on two threads cannot hold in its reader thread. Of the start's
// two directories, the walk's own thread reads the one listed first, a chain 500 deep with
// nothing in it, while the reader takes the other: 14 levels of 250-byte names down to 10,000
// directories, whose paths alone take 40 MB. (Should the file system list the two otherwise when
// the walk reads them, its own thread runs out instead, with the same outcome.)
void BuildTreeTooBigForAReader(const TempDir& dir) {
  const std::string start = dir / "start";
  BuildTree(start, {"a/", "b/"});
  std::vector<std::string> listed;
  for (const auto& entry : std::filesystem::directory_iterator(start)) {
    listed.push_back(entry.path().filename());
  }
  ASSERT_EQ(listed.size(), 2u);
  const int chain_end = MakeChain(start + "/" + listed[0], "c", 500);
  ASSERT_GE(chain_end, 0) << std::strerror(errno);
  ::close(chain_end);
  const int wide = MakeChain(start + "/" + listed[1], std::string(250, 'd'), 14);
  ASSERT_GE(wide, 0) << std::strerror(errno);
  for (int i = 0; i < 10000; ++i) {
    const std::string name = std::to_string(i) + std::string(245, 'e');
    EXPECT_EQ(::mkdirat(wide, name.c_str(), 0755), 0) << std::strerror(errno);
  }
  ::close(wide);
}

// Under an address-space limit the program says it ran out of memory, in one line, and exits 1,
// whichever of its threads ran out; it renames nothing of a list it could not hold.
TEST(Cli, OutOfMemoryIsOneClearLine) {
#if defined(QUELVAR_ADDRESS_SANITIZER) || defined(QUELVAR_THREAD_SANITIZER)
  GTEST_SKIP() << "the sanitizers reserve more address space than any useful limit";
#endif
  const struct {
    const char* label;
    void (*build)(const TempDir& dir);
    std::vector<std::string> arguments;  // "@" is the temporary directory
  } cases[] = {
      {"a list too long", BuildListTooLong, {"rename", "--from", "@/list"}},
      {"a reader thread of the walk",
       BuildTreeTooBigForAReader,
       {"find", "--threads", "2", "@/start"}},
  };
  for (const auto& c : cases) {
    TempDir tmp;
    BuildTree(tmp.path(), {"a.mp3=A"});
    c.build(tmp);
    std::vector<std::string> command = {"sh", "-c", R"sh(ulimit -v 65536 && exec "$@")sh", "sh",
                                        CliCommand({})[0]};
    for (const std::string& argument : c.arguments) command.push_back(Expand(argument, tmp.path()));
    const ProcessResult run = RunProcess(command);
    EXPECT_EQ(run.exit_code, 1) << c.label;
    EXPECT_EQ(run.out, "") << c.label;
    EXPECT_EQ(run.err, "quelvar-cli: out of memory\n") << c.label;
    EXPECT_EQ(ReadFile(tmp / "a.mp3"), "A") << c.label;
  }
}

TEST(Cli, OnATerminalAProgressLineIsRedrawnAndErasedBeforeTheEnd) {
  if (const std::string why = WhyStraceCannotRun(); !why.empty()) GTEST_SKIP() << why;
  if (!HaveProgram("script")) GTEST_SKIP() << "script (util-linux) is not installed";
  TempDir tmp;
  std::vector<std::string> items(30);
  for (std::size_t d = 0; d < items.size(); ++d) items[d] = "d" + std::to_string(d) + "/a.mp3";
  BuildTree(tmp.path(), items);
  // Each directory read waits 20 ms, so the walk takes over a second; `script` gives it a
  // terminal for standard error, while the paths go to a file.
  const std::string command =
      "strace -f -qq -o /dev/null -e trace=getdents64 -e inject=getdents64:delay_enter=20000 "
      "-E ASAN_OPTIONS=detect_leaks=0 '" +
      CliCommand({})[0] + "' find --threads 1 '" + tmp.path() + "' >'" + tmp / "paths" + "'";
  const ProcessResult run = RunProcess({"script", "-qec", command, "/dev/null"});
  ASSERT_EQ(run.exit_code, 0) << run.err;
  const std::string erase = "\r\033[K";
  // The terminal shows "N files" progress lines, each drawn over the last (the pieces between
  // two erasures), and the line is erased before the status text.
  std::vector<std::string> pieces;
  for (std::size_t at = run.out.find(erase); at != std::string::npos;) {
    const std::size_t next = run.out.find(erase, at + erase.size());
    pieces.push_back(run.out.substr(at + erase.size(), next - at - erase.size()));
    at = next;
  }
  ASSERT_GE(pieces.size(), 4u) << run.out;
  for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
    EXPECT_TRUE(pieces[i].empty() ||
                (pieces[i].ends_with(" files") && pieces[i].find('\n') == std::string::npos))
        << pieces[i];
  }
  EXPECT_TRUE(run.out.ends_with(erase + "30 files\r\n")) << run.out;
  EXPECT_EQ(SplitLines(ReadFile(tmp / "paths")).size(), 30u);
}

}  // namespace
}  // namespace quelvar::test
