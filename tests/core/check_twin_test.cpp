// The rename's check (--dry-run, the window's Show New Names) is the run's twin: on the same tree,
// with nothing else acting meanwhile, it foresees every row's outcome, and exits as the run does.
// Each case runs quelvar-cli's dry run and then the real run over one list, on a real tree: a
// local folder, FAT and exFAT disks, a read-only mount, a folder the user may not write.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/fault_tools.h"
#include "tests/support/fuse_mounts.h"
#include "tests/support/temp_tree.h"

namespace quelvar::test {
namespace {

enum class Where { kLocal, kFat, kExFat, kReadOnlyMount, kFolderNotWritable };

struct TwinCase {
  const char* label;
  Where where;
  std::vector<std::string> items;   // the tree, in the place
  std::vector<std::string> listed;  // the list, relative to the place, in order
  std::string new_extension;
  std::string outcomes;  // one letter per listed row: r renamed, x refused, n not found
};

void PrintTo(const TwinCase& c, std::ostream* os) { *os << c.label; }

// One letter per report line of a run, in order: what it says of its row.
std::string OutcomesOf(const std::vector<std::string>& lines) {
  std::string outcomes;
  for (const std::string& line : lines) {
    if (line.find(" -> ") != std::string::npos || line.ends_with(" renamed OK")) {
      outcomes += 'r';
    } else if (line.find(" rename failed with error : ") != std::string::npos) {
      outcomes += 'x';
    } else if (line.starts_with("File: ") && line.ends_with(" not found")) {
      outcomes += 'n';
    }
  }
  return outcomes;
}

class CheckTwin : public testing::TestWithParam<TwinCase> {};

TEST_P(CheckTwin, ForeseesEveryRowAsTheRunGoes) {
  const TwinCase& c = GetParam();
  TempDir tmp;
  std::unique_ptr<Disk> disk;
  std::string dir = tmp / "place";
  if (c.where == Where::kFat || c.where == Where::kExFat) {
    disk = std::make_unique<Disk>(tmp, DiskKindNamed(c.where == Where::kFat ? "Fat" : "ExFat"));
    if (!disk->why_not().empty()) GTEST_SKIP() << disk->why_not();
    dir = disk->dir();
  }
  if ((c.where == Where::kReadOnlyMount || c.where == Where::kFolderNotWritable) &&
      ::geteuid() != 0) {
    GTEST_SKIP() << "needs root to mount or to drop the right to ignore permissions";
  }
  BuildTree(dir, c.items);
  std::vector<std::string> listed;
  for (const std::string& path : c.listed) listed.push_back(dir + "/" + path);
  const std::string script = R"sh(d=$1; cli=$2; ext=$3; shift 3
    if [ "$WHERE" = read-only ]; then mount --bind "$d" "$d" && mount -o remount,bind,ro "$d" || exit 99; fi
    printf '%s\n' "$@" | "$cli" rename --dry-run --ext "$ext" --from - 2>&1; echo "exit $?"
    printf '%s\n' "$@" | "$cli" rename --ext "$ext" --from - 2>&1; echo "exit $?")sh";
  std::vector<std::string> command = {"sh",           "-c", script, "sh", dir, CliCommand({})[0],
                                      c.new_extension};
  command.insert(command.end(), listed.begin(), listed.end());
  ProcessResult run;
  if (c.where == Where::kReadOnlyMount) {
    command.insert(command.begin(), {"unshare", "-m", "env", "WHERE=read-only"});
    run = RunProcess(command);
    if (run.exit_code == 99) GTEST_SKIP() << "cannot mount here: " << run.out;
  } else if (c.where == Where::kFolderNotWritable) {
    ASSERT_EQ(::chmod(dir.c_str(), 0555), 0);
    run = RunWithoutDacOverride(command);
    ::chmod(dir.c_str(), 0755);
  } else {
    run = RunProcess(command);
  }
  const std::vector<std::string> lines = SplitLines(run.out);
  const auto end_of_check = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.starts_with("exit ");
  });
  ASSERT_TRUE(end_of_check != lines.end() && end_of_check + 1 != lines.end()) << run.out;
  const std::vector<std::string> check(lines.begin(), end_of_check);
  const std::vector<std::string> renames(end_of_check + 1, lines.end() - 1);
  EXPECT_EQ(OutcomesOf(renames), c.outcomes) << run.out;
  EXPECT_EQ(OutcomesOf(check), c.outcomes) << run.out;
  EXPECT_EQ(*end_of_check, lines.back()) << "the check's exit status is the run's";
}

const TwinCase kTwinCases[] = {
    {"TwoRowsOneNewName",
     Where::kLocal,
     {"05 - Track.mp3", "05 - Track.MP3", "free.mp3"},
     {"05 - Track.mp3", "05 - Track.MP3", "free.mp3"},
     ".wav",
     "rxr"},
    {"NameTakenAlreadyAndAMissingFile",
     Where::kLocal,
     {"b.mp3", "b.wav", "c.mp3"},
     {"b.mp3", "gone.mp3", "c.mp3"},
     ".wav",
     "xnr"},
    {"NameLongerThanTheDiskTakes",
     Where::kLocal,
     {"a.mp3", "b.mp3"},
     {"a.mp3"},
     "." + std::string(256, 'w'),
     "x"},
    {"NameJustShortEnough", Where::kLocal, {"a.mp3"}, {"a.mp3"}, "." + std::string(253, 'w'), "r"},
    {"ReadOnlyMount", Where::kReadOnlyMount, {"a.mp3", "b.mp3"}, {"a.mp3", "b.mp3"}, ".wav", "xx"},
    {"FolderTheUserMayNotWrite", Where::kFolderNotWritable, {"a.mp3"}, {"a.mp3"}, ".wav", "x"},
    {"FatTakesTwoNamesThatDifferInCaseForOne",
     Where::kFat,
     {"a.mp3", "A.ogg", "b.mp3"},
     {"a.mp3", "A.ogg", "b.mp3"},
     ".wav",
     "rxr"},
    {"FatCannotHoldTheName", Where::kFat, {"a.mp3"}, {"a.mp3"}, ".wa?v", "x"},
    {"FatChangesTheCaseOfTheExtension", Where::kFat, {"SONG.MP3"}, {"SONG.MP3"}, ".mp3", "r"},
    {"ExFatTakesTwoNamesThatDifferInCaseForOne",
     Where::kExFat,
     {"a.mp3", "A.ogg"},
     {"a.mp3", "A.ogg"},
     ".wav",
     "rx"},
    {"ExFatCannotHoldTheName", Where::kExFat, {"a.mp3"}, {"a.mp3"}, ".wav:", "x"},
};

INSTANTIATE_TEST_SUITE_P(Cases, CheckTwin, testing::ValuesIn(kTwinCases),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace quelvar::test
