// Renames the file system refuses, caused for real: no permission, immutable and append-only
// entries, a read-only mount, an injected I/O error. Each refusal is reported with the system's
// reason, the file stays as it was and the loop goes on. Removable disks' file systems have tests
// of their own (removable_disks_test.cpp).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/fault_tools.h"
#include "tests/support/temp_tree.h"

namespace quelvar::test {
namespace {

using Reports = std::vector<std::string>;
using Tree = std::map<std::string, std::string>;

// Renaming an entry needs write permission on its directory, not on the file, so taking write away
// from ro is enough to have song.mp3 refused.
TEST(RenameFaults, PermissionDeniedIsReportedAndTheFileKept) {
  // Mode bits do not hold root back, so as root the run depends on setpriv; an ordinary user is
  // refused without it.
  if (::geteuid() == 0 && !HaveProgram("setpriv")) GTEST_SKIP() << "setpriv is not installed";
  TempDir tmp;
  BuildTree(tmp.path(), {"ro/song.mp3=S", "rw/free.mp3=F"});
  // The mode goes back to 0755 straight after the run, before any expectation, because an ordinary
  // user cannot delete song.mp3 out of a 0555 directory.
  ASSERT_EQ(::chmod((tmp / "ro").c_str(), 0555), 0);
  const ProcessResult run = RunWithoutDacOverride(
      RenameFromInput(".wav"), Lines({tmp / "ro/song.mp3", tmp / "rw/free.mp3"}));
  ::chmod((tmp / "ro").c_str(), 0755);
  EXPECT_EQ(run.exit_code, 1) << run.err;
  // The refusal carries the new path, song.wav, although the file keeps its old name. Counts(1, 0,
  // 1) has the one rename first and the one refusal last.
  EXPECT_EQ(SplitLines(run.out), (Reports{Refused(tmp / "ro/song.wav", "Permission denied"),
                                          Renamed(tmp / "rw/free.wav"), Counts(1, 0, 1)}));
  EXPECT_EQ(
      ReadTree(tmp.path()),
      (Tree{{"ro", "dir"}, {"ro/song.mp3", "file:S"}, {"rw", "dir"}, {"rw/free.wav", "file:F"}}));
}

// Sets file attributes with chattr and clears them again at the end of the test.
class FileAttributes {
 public:
  // Even root cannot delete an immutable entry, so both flags are taken off each recorded path,
  // whichever of them was set.
  ~FileAttributes() {
    for (const auto& path : paths_) RunProcess({"chattr", "-i", "-a", path});
  }
  bool Set(const std::string& flag, const std::string& path) {
    // Recorded before chattr runs, so the destructor covers the path even when this call returns
    // false.
    paths_.push_back(path);
    return RunProcess({"chattr", flag, path}).exit_code == 0;
  }

 private:
  std::vector<std::string> paths_;
};

// The flags act in three places: on the file itself, on an immutable directory around it, and on
// an append-only directory, which accepts new names but lets no existing one be renamed or
// removed.
TEST(RenameFaults, ImmutableAndAppendOnlyEntriesAreRefused) {
  if (::geteuid() != 0 || !HaveProgram("chattr")) GTEST_SKIP() << "chattr needs root";
  TempDir tmp;
  BuildTree(tmp.path(),
            {"immutable.mp3=I", "frozen/inside.mp3=F", "appendonly/inside.mp3=A", "free.mp3=R"});
  // Declared after tmp and so destroyed before it, which takes the flags off while the paths still
  // exist.
  FileAttributes attributes;
  if (!attributes.Set("+i", tmp / "immutable.mp3") || !attributes.Set("+i", tmp / "frozen") ||
      !attributes.Set("+a", tmp / "appendonly")) {
    GTEST_SKIP() << "this file system does not take chattr +i / +a";
  }
  const ProcessResult run = Rename({tmp / "immutable.mp3", tmp / "frozen/inside.mp3",
                                    tmp / "appendonly/inside.mp3", tmp / "free.mp3"},
                                   ".wav");
  EXPECT_EQ(SplitLines(run.out),
            (Reports{Refused(tmp / "immutable.wav", "Operation not permitted"),
                     Refused(tmp / "frozen/inside.wav", "Operation not permitted"),
                     Refused(tmp / "appendonly/inside.wav", "Operation not permitted"),
                     Renamed(tmp / "free.wav"), Counts(1, 0, 3)}));
  EXPECT_EQ(ReadTree(tmp.path()), (Tree{{"appendonly", "dir"},
                                        {"appendonly/inside.mp3", "file:A"},
                                        {"free.wav", "file:R"},
                                        {"frozen", "dir"},
                                        {"frozen/inside.mp3", "file:F"},
                                        {"immutable.mp3", "file:I"}}));
}

TEST(RenameFaults, ReadOnlyMountIsReportedAndNothingChanges) {
  if (::geteuid() != 0 || !HaveProgram("unshare")) GTEST_SKIP() << "mount namespaces need root";
  TempDir tmp;
  // The script writes both files while the mount is still writable and only then makes it
  // read-only. The refused rename exits non-zero, so without || true, set -e would end the script
  // before the listing.
  BuildTree(tmp.path(), {"mnt/"});
  // The mount lives in a namespace of its own and disappears with it.
  const std::string script = R"(set -e
    m=$1; cli=$2
    mount -t tmpfs -o size=1m tmpfs "$m"
    printf S > "$m/song.mp3"; printf T > "$m/two.mp3"
    mount -o remount,ro "$m"
    printf '%s\n' "$m/song.mp3" "$m/two.mp3" | "$cli" rename --ext .wav --from - 2>&1 || true
    echo --; ls -A "$m"; cat "$m/song.mp3" "$m/two.mp3"; echo)";
  const ProcessResult run =
      RunProcess({"unshare", "-m", "sh", "-c", script, "sh", tmp / "mnt", QUELVAR_CLI_PATH});
  // No output means the script stopped before the rename, in its mount steps. Once anything was
  // printed, the comparison below decides.
  if (run.exit_code != 0 && run.out.empty()) GTEST_SKIP() << "cannot mount here: " << run.err;
  const std::string m = tmp / "mnt";
  // After the "--" come the names left on the mount, then both contents joined by cat: S and T
  // give "ST".
  EXPECT_EQ(SplitLines(run.out), (Reports{Refused(m + "/song.wav", "Read-only file system"),
                                          Refused(m + "/two.wav", "Read-only file system"),
                                          Counts(0, 0, 2), "--", "song.mp3", "two.mp3", "ST"}));
}

TEST(RenameFaults, InjectedIoErrorIsReportedAndTheLoopGoesOn) {
  if (const std::string why = WhyStraceCannotRun(); !why.empty()) GTEST_SKIP() << why;
  TempDir tmp;
  BuildTree(tmp.path(), {"a.mp3=A", "b.mp3=B"});
  // when=1 fails only the first renameat2 call, and an injected call is not carried out, so a.mp3
  // stays and b.mp3 goes through. The trace goes to /dev/null to keep it out of the compared
  // output.
  const ProcessResult run = RunProcess(Strace({"-f", "-o", "/dev/null", "-e", "trace=renameat2",
                                               "-e", "inject=renameat2:error=EIO:when=1"},
                                              RenameFromInput(".wav")),
                                       Lines({tmp / "a.mp3", tmp / "b.mp3"}));
  EXPECT_EQ(run.exit_code, 1) << run.err;
  EXPECT_EQ(SplitLines(run.out), (Reports{Refused(tmp / "a.wav", "Input/output error"),
                                          Renamed(tmp / "b.wav"), Counts(1, 0, 1)}));
  EXPECT_EQ(ReadTree(tmp.path()), (Tree{{"a.mp3", "file:A"}, {"b.wav", "file:B"}}));
}

}  // namespace
}  // namespace quelvar::test
