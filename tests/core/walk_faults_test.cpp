// Real faults during the walk, caused for real: no access, a directory removed part way, I/O
// errors from the kernel. The walk runs in quelvar-cli, under strace or without root's
// capabilities, and must list what it can read and end normally.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/file_system.h"
#include "tests/support/fault_tools.h"
#include "tests/support/sanitizers.h"
#include "tests/support/temp_tree.h"

namespace quelvar::test {
namespace {

// The walk's output as a multiset of paths plus the status text (standard error's first line;
// the reason why the start directory could not be read may follow it).
struct WalkOutput {
  std::multiset<std::string> paths;
  std::string status;
};

WalkOutput ParseWalk(const ProcessResult& run) {
  const std::vector<std::string> lines = SplitLines(run.out);
  const std::vector<std::string> notes = SplitLines(run.err);
  WalkOutput out;
  out.paths.insert(lines.begin(), lines.end());
  if (!notes.empty()) out.status = notes.front();
  return out;
}

std::vector<std::string> FindCommand(const std::string& dir, const std::string& mask) {
  return CliCommand({"find", dir, mask});
}

void SkipWithoutStrace() {
  if (const std::string why = WhyStraceCannotRun(); !why.empty()) GTEST_SKIP() << why;
}

TEST(WalkFaults, DirectoriesWithoutAccessAreSkippedAndTheRestListed) {
  if (::geteuid() == 0 && !HaveProgram("setpriv")) GTEST_SKIP() << "setpriv is not installed";
  TempDir tmp;
  BuildTree(tmp.path(), {"a.mp3", "Locked/b.mp3", "Locked/Deep/c.mp3", "NoSearch/d.mp3",
                         "NoSearch/Inner/e.mp3", "Open/f.mp3"});
  ASSERT_EQ(::chmod((tmp / "Locked").c_str(), 0), 0);
  ASSERT_EQ(::chmod((tmp / "NoSearch").c_str(), 0644), 0);  // names readable, nothing below
  const ProcessResult run = RunWithoutDacOverride(FindCommand(tmp.path(), "*.mp3"));
  const WalkOutput out = ParseWalk(run);
  // d.mp3 is listed by name although it cannot be reached; Inner cannot be opened. Both gaps are
  // named, after the count, in walk order, and the exit status says the tree was not read whole.
  EXPECT_EQ(out.paths, (std::multiset<std::string>{tmp / "a.mp3", tmp / "NoSearch/d.mp3",
                                                   tmp / "Open/f.mp3"}));
  EXPECT_EQ(out.status, "3 files");
  std::multiset<std::string> gaps;
  for (const std::string& line : SplitLines(run.err)) {
    if (line != out.status) gaps.insert(line);
  }
  EXPECT_EQ(gaps, (std::multiset<std::string>{
                      "quelvar-cli: " + tmp / "Locked" + ": Permission denied",
                      "quelvar-cli: " + tmp / "NoSearch/Inner" + ": Permission denied"}));
  EXPECT_EQ(run.exit_code, 1);
}

// A link whose target cannot be examined may lead to a folder the walk cannot enter: it is named
// like a folder that could not be read, never left out in silence, and listed too where its name
// matches. A broken link is a file, and a dot-named link would not be entered anyway.
TEST(WalkFaults, LinksThatCannotBeFollowedAreNamedLikeUnreadableFolders) {
  if (::geteuid() == 0 && !HaveProgram("setpriv")) GTEST_SKIP() << "setpriv is not installed";
  TempDir tmp;
  BuildTree(tmp.path(), {"Locked/Deep/c.mp3", "Locked/x.mp3", "Open/f.mp3",
                         "Open/to-deep->../Locked/Deep", "Open/song.mp3->../Locked/x.mp3",
                         "Open/broken.mp3->nowhere", "Open/.dot->../Locked/Deep"});
  ASSERT_EQ(::chmod((tmp / "Locked").c_str(), 0), 0);
  const std::string open = tmp / "Open";
  for (const char* threads : {"1", "8"}) {
    const ProcessResult run =
        RunWithoutDacOverride(CliCommand({"find", "--threads", threads, open, "*.mp3"}));
    const WalkOutput out = ParseWalk(run);
    EXPECT_EQ(out.paths, (std::multiset<std::string>{open + "/f.mp3", open + "/song.mp3",
                                                     open + "/broken.mp3"}))
        << threads;
    EXPECT_EQ(out.status, "3 files") << threads;
    std::multiset<std::string> gaps;
    for (const std::string& line : SplitLines(run.err)) {
      if (line != out.status) gaps.insert(line);
    }
    EXPECT_EQ(gaps,
              (std::multiset<std::string>{"quelvar-cli: " + open + "/to-deep: Permission denied",
                                          "quelvar-cli: " + open + "/song.mp3: Permission denied"}))
        << threads;
    EXPECT_EQ(run.exit_code, 1) << threads;
  }
}

TEST(WalkFaults, DirectoryRemovedWhileTheWalkRunsIsSkipped) {
  SkipWithoutStrace();
  TempDir tmp;
  BuildTree(tmp.path(), {"a.mp3", "Gone/b.mp3", "Gone/Below/c.mp3", "Kept/d.mp3"});
  // The first read of the start directory returns its entries, then stalls for a second; the
  // directory Gone is removed meanwhile, after the walk has seen it. The removal waits for strace
  // to log the stall, so it falls into it however slowly the program starts.
  const std::string log = tmp / "strace.log";
  WriteFile(log, "");
  std::thread remover([&] {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (ReadFile(log).find("DELAYED") == std::string::npos &&
           std::chrono::steady_clock::now() < give_up) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    RemoveTree(tmp / "Gone");
  });
  const ProcessResult run = RunProcess(Strace({"-f", "-o", log, "-e", "trace=getdents64", "-e",
                                               "inject=getdents64:delay_exit=1000000:when=1"},
                                              FindCommand(tmp.path(), "*.mp3")));
  remover.join();
  const WalkOutput out = ParseWalk(run);
  EXPECT_EQ(out.paths, (std::multiset<std::string>{tmp / "a.mp3", tmp / "Kept/d.mp3"}));
  EXPECT_EQ(SplitLines(run.err),
            (std::vector<std::string>{
                "2 files", "quelvar-cli: " + tmp / "Gone" + ": No such file or directory"}));
  EXPECT_EQ(run.exit_code, 1);
}

TEST(WalkFaults, ReadErrorsKeepWhatWasReadBefore) {
  SkipWithoutStrace();
  TempDir tmp;
  BuildTree(tmp.path(), {"a.mp3", "Sub/b.mp3"});
  struct Case {
    const char* failing_read;  // which getdents64 call fails with EIO
    std::multiset<std::string> expected;
    std::string unread;  // the directory named on standard error
  };
  // Call 1 reads the start directory, 2 finds its end, 3 reads Sub, 4 finds Sub's end. Either
  // way the run names the directory and exits 1: nothing of the tree is skipped in silence.
  const Case cases[] = {
      {"1", {}, tmp.path()},
      {"2", {tmp / "a.mp3", tmp / "Sub/b.mp3"}, tmp.path()},
      {"3", {tmp / "a.mp3"}, tmp / "Sub"},
      {"4", {tmp / "a.mp3", tmp / "Sub/b.mp3"}, tmp / "Sub"},
  };
  for (const Case& c : cases) {
    const ProcessResult run =
        RunProcess(Strace({"-f", "-o", "/dev/null", "-e", "trace=getdents64", "-e",
                           std::string("inject=getdents64:error=EIO:when=") + c.failing_read},
                          CliCommand({"find", "--threads", "1", tmp.path()})));
    EXPECT_EQ(run.exit_code, 1) << run.err;
    EXPECT_EQ(SplitLines(run.err).back(), "quelvar-cli: " + c.unread + ": Input/output error");
    const WalkOutput out = ParseWalk(run);
    EXPECT_EQ(out.paths, c.expected) << "failing read " << c.failing_read;
    EXPECT_EQ(out.status, std::to_string(c.expected.size()) + " files");
  }
  // With reader threads, whichever thread reads Sub gets the error (-P: calls on Sub only).
  const ProcessResult run =
      RunProcess(Strace({"-f", "-o", "/dev/null", "-P", tmp / "Sub", "-e", "trace=getdents64", "-e",
                         "inject=getdents64:error=EIO:when=1"},
                        CliCommand({"find", "--threads", "8", tmp.path()})));
  EXPECT_EQ(run.exit_code, 1) << run.err;
  EXPECT_EQ(SplitLines(run.err).back(), "quelvar-cli: " + tmp / "Sub" + ": Input/output error");
  EXPECT_EQ(ParseWalk(run).paths, std::multiset<std::string>{tmp / "a.mp3"});
}

// Directory descriptors the walk had open at once, from strace's record (with -f and -y, which
// shows each descriptor's path) of openat and close. A descriptor is counted by its thread and
// number: reader threads have descriptor tables of their own, in which the walk's numbers recur.
struct DescriptorTrace {
  std::set<std::string> opened_directories;
  int most_open_at_once = 0;
};

DescriptorTrace TraceDirectoryDescriptors(const std::string& log) {
  static const std::regex open_call(
      R"re(openat\([^,]*, "[^"]*", [^)]*O_DIRECTORY[^)]*\)\s+= (\d+)<([^>]*)>)re");
  static const std::regex close_call(R"re(close\((\d+)<[^>]*>\)\s+= 0)re");
  DescriptorTrace trace;
  std::set<std::string> open_fds;
  std::map<std::string, std::string> unfinished;  // by thread: a call another thread cut in two
  for (std::string line : SplitLines(log)) {
    const std::string thread = line.substr(0, line.find(' '));
    if (const auto cut = line.find(" <unfinished ...>"); cut != std::string::npos) {
      unfinished[thread] = line.substr(0, cut);
      continue;
    }
    if (const auto resumed = line.find(" resumed>"); resumed != std::string::npos) {
      line = unfinished[thread] + line.substr(resumed + 9);
    }
    std::smatch m;
    // O_PATH opens only look at a directory (the start's ancestors), never list it.
    if (line.find("O_PATH") != std::string::npos) continue;
    if (std::regex_search(line, m, open_call)) {
      trace.opened_directories.insert(m[2]);
      open_fds.insert(thread + ' ' + m[1].str());
      trace.most_open_at_once =
          std::max(trace.most_open_at_once, static_cast<int>(open_fds.size()));
    } else if (std::regex_search(line, m, close_call)) {
      open_fds.erase(thread + ' ' + m[1].str());
    }
  }
  return trace;
}

TEST(WalkFaults, EmptyMaskListsNothingButWalksTheWholeTreeWithBoundedDescriptors) {
  SkipWithoutStrace();
  TempDir tmp;
  std::string deep = "D";
  std::vector<std::string> items = {"a.mp3", "Side/b.mp3", ".dot/c.mp3"};
  for (int level = 0; level < 40; ++level) {
    items.push_back(deep + "/f.mp3");
    deep += "/D";
  }
  BuildTree(tmp.path(), items);
  const std::string root = std::filesystem::canonical(tmp.path());
  const std::string log = tmp / "strace.log";
  for (const std::string threads : {"1", "8"}) {
    for (const std::string mask : {"", "*.mp3"}) {
      const std::string label = "mask '" + mask + "', " + threads + " threads";
      std::vector<std::string> find = FindCommand(tmp.path(), mask);
      find.insert(find.begin() + 2, {"--threads", threads});
      const ProcessResult run =
          RunProcess(Strace({"-f", "-y", "-o", log, "-e", "trace=openat,close"}, find));
      ASSERT_EQ(run.exit_code, 0) << run.err;
      EXPECT_EQ(SplitLines(run.err).back(), mask.empty() ? "0 files" : "42 files");
      const DescriptorTrace trace = TraceDirectoryDescriptors(ReadFile(log));
      if (threads == "1") {
        // 40 levels are more than the reader keeps open: the bound holds, and is reached.
        EXPECT_EQ(trace.most_open_at_once, core::kMostOpenDirectories) << label;
      } else {
        // The walk and each of its 7 readers keep at most that many each; the walk's look at the
        // start's ancestors holds two more.
        EXPECT_LE(trace.most_open_at_once, 8 * core::kMostOpenDirectories + 2) << label;
      }
      // Every directory but the dot-directory is opened: the start, Side and the 40 levels of D.
      EXPECT_EQ(trace.opened_directories.size(), 42u) << label;
      EXPECT_TRUE(trace.opened_directories.count(root + "/D/D/D")) << label;
      EXPECT_TRUE(trace.opened_directories.count(root + "/" + deep.substr(0, deep.size() - 2)));
      EXPECT_FALSE(trace.opened_directories.count(root + "/.dot")) << label;
    }
  }
}

TEST(WalkFaults, FewDescriptorsListEveryFile) {
  TempDir tmp;
  // Four chains of 200 levels: deeper than the walk keeps open, and one for each of several
  // threads to take.
  std::vector<std::string> items = {"a.mp3", "b.mp3", "c.mp3", "d.mp3", "e.mp3"};
  for (const std::string chain : {"A", "B", "C", "D"}) {
    std::string deep = chain;
    for (int level = 0; level < 200; ++level) {
      items.push_back(deep + "/f.mp3");
      deep += "/D";
    }
  }
  BuildTree(tmp.path(), items);
  const ProcessResult all = RunProcess(CliCommand({"find", "--threads", "1", tmp.path()}));
  ASSERT_EQ(all.err, "805 files\n");
  // 19 and 8 descriptors: fewer than the walk would keep open, once the three standard ones are
  // open. (Fewer still starve the sanitizers' own runtime in the asan build.)
  // With one thread and with 8, whose readers then run out of descriptors: the same list.
  for (const char* threads : {"1", "8"}) {
    for (const char* limit : {"19", "8"}) {
      const ProcessResult run =
          RunProcess({"sh", "-c", std::string("ulimit -n ") + limit + " && exec \"$@\"", "sh",
                      CliCommand({})[0], "find", "--threads", threads, tmp.path()});
      EXPECT_EQ(run.exit_code, 0) << limit << ": " << run.err;
      EXPECT_EQ(run.out, all.out) << limit << ", " << threads << " threads";
      EXPECT_EQ(run.err, "805 files\n") << limit << ", " << threads << " threads";
    }
  }
}

// However few descriptors are free, the walk never goes above its start: with `up -> ..` and
// `up2 -> ../..` below it, only the start's own file is listed, or the walk fails with the reason.
// Each limit leaves that many descriptors free above those the program inherits (a test runner's
// among them); the last case inherits 60 more and keeps one free under a limit of 64.
TEST(WalkFaults, FewDescriptorsNeverLeadAboveTheStart) {
  TempDir tmp;
  BuildTree(tmp.path(), {"outside.mp3", "start/sub/in.mp3", "start/up->..", "start/up2->../.."});
  const std::string start = tmp / "start";
  const std::string cli = CliCommand({})[0];
  // The highest descriptor open while the glob reads /proc: the glob's own, or one above it.
  const std::string leave_free =
      "top=0; for f in /proc/$$/fd/*; do n=${f##*/}; [ \"$n\" -gt $top ] && top=$n; done; "
      "ulimit -n $((top + FREE)); ";
  const std::string inherit = "for fd in $(seq 3 62); do eval \"exec $fd</dev/null\"; done; ";
#if defined(QUELVAR_ADDRESS_SANITIZER) || defined(QUELVAR_THREAD_SANITIZER)
  // The sanitizers' runtimes open files of their own as the program starts.
  const std::vector<std::string> setups = {"FREE=6; " + leave_free};
#else
  const std::vector<std::string> setups = {"FREE=1; " + leave_free, "FREE=2; " + leave_free,
                                           "FREE=6; " + leave_free, inherit + "ulimit -n 64; "};
#endif
  for (const char* threads : {"1", "8"}) {
    for (const std::string& setup : setups) {
      const ProcessResult run = RunProcess(
          {"bash", "-c", setup + "exec \"$@\"", "bash", cli, "find", "--threads", threads, start});
      const std::string label = setup + " --threads " + threads + ": " + run.err;
      EXPECT_EQ(run.out.find("outside"), std::string::npos) << label;
      if (run.exit_code == 0) {
        EXPECT_EQ(run.out, start + "/sub/in.mp3\n") << label;
        EXPECT_EQ(run.err, "1 files\n") << label;
      } else {
        // Too few descriptors to open the start at all: it says so, and lists nothing.
        EXPECT_EQ(run.exit_code, 1) << label;
        EXPECT_EQ(run.out, "") << label;
        EXPECT_NE(run.err.find("Too many open files"), std::string::npos) << label;
      }
    }
  }
}

}  // namespace
}  // namespace quelvar::test
