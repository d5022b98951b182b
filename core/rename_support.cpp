// The parts that every backend shares: the faults of renames and walks that no system error
// names, and the temporary names of renames in two steps.
#include <optional>
#include <random>
#include <string>
#include <system_error>

#include "core/file_system.h"

namespace quelvar::core {
namespace {

// The system's reason, then what it means here. The value is the system's error number.
class FaultCategory : public std::error_category {
 public:
  FaultCategory(const char* name, const char* meaning) : name_(name), meaning_(meaning) {}
  const char* name() const noexcept override { return name_; }
  std::string message(int code) const override {
    // A value of 0 or below gives the meaning alone, because there is no system error to describe.
    // A value of 5 gives the system's text for error 5, then "; ", then the meaning.
    return code <= 0 ? std::string(meaning_)
                     : std::system_category().message(code) + "; " + meaning_;
  }

 private:
  // Only the pointers are kept, so both texts must outlive the category. The string literals
  // passed in CategoryOf do.
  const char* name_;
  const char* meaning_;
};

// Gives each fault one category object for the whole run. Error categories compare by address, so
// FaultOf can tell faults apart only because the same object comes back each time; hence the
// reference and the statics. The first call, for whichever fault, constructs them all.
const FaultCategory& CategoryOf(RenameFault fault) {
  static const FaultCategory moved("quelvar.moved-meanwhile",
                                   "the file was moved or removed meanwhile");
  static const FaultCategory lost(
      "quelvar.file-lost", "the file is gone: the file system lost it while refusing the rename");
  static const FaultCategory replaced(
      "quelvar.replaced-meanwhile",
      "another program saved a new file under the old name meanwhile; that file keeps the old "
      "name, and the new name holds the file as it was");
  static const FaultCategory name_not_held(
      "quelvar.name-not-held",
      "this disk cannot hold that name (no \"*/:<>?\\| or control characters, no space or full "
      "stop at the end)");
  static const FaultCategory folder_replaced(
      "quelvar.folder-replaced-meanwhile",
      "another program moved or replaced the folder meanwhile, so nothing is done in it");
  static const FaultCategory folder_replaced_midway(
      "quelvar.folder-replaced-midway",
      "another program moved or replaced the folder during this rename, so nothing more is done "
      "in it; every name the file was given is kept, the new name too");
  static const FaultCategory folder_replaced_after_aside(
      "quelvar.folder-replaced-after-move-aside",
      "another program moved or replaced the folder during this rename, so nothing more is done "
      "in it; the folder the rename began in holds the file under the new name and under a "
      "temporary name quelvar-….tmp");
  static const FaultCategory moved_away(
      "quelvar.old-name-moved-away",
      "another program moved the old name elsewhere meanwhile: the file has the new name and the "
      "one it was moved to");
  static const FaultCategory moved_or_removed(
      "quelvar.old-name-moved-or-removed",
      "another program moved or removed the old name meanwhile: if it was moved, the file also has "
      "the name it was moved to");
  static const FaultCategory finished_case_change(
      "quelvar.finished-case-change",
      "an earlier run was stopped while changing the letter case of this name, and this run "
      "finished it");
  static const FaultCategory taken_first("quelvar.taken-by-earlier-row",
                                         "another listed file will take this name first");
  // There is no default case, so a compiler that checks enum switches can point out a fault added
  // without a category. kReplacedMeanwhile breaks out to the return below, which also ends the
  // function for a value outside the enum.
  switch (fault) {
    case RenameFault::kMovedMeanwhile:
      return moved;
    case RenameFault::kLostByFileSystem:
      return lost;
    case RenameFault::kNameNotHeld:
      return name_not_held;
    case RenameFault::kTakenByEarlierRow:
      return taken_first;
    case RenameFault::kFolderReplacedMeanwhile:
      return folder_replaced;
    case RenameFault::kFolderReplacedMidway:
      return folder_replaced_midway;
    case RenameFault::kFolderReplacedAfterMoveAside:
      return folder_replaced_after_aside;
    case RenameFault::kOldNameMovedAway:
      return moved_away;
    case RenameFault::kOldNameMovedOrRemoved:
      return moved_or_removed;
    case RenameFault::kFinishedCaseChange:
      return finished_case_change;
    case RenameFault::kReplacedMeanwhile:
      break;
  }
  return replaced;
}

}  // namespace

std::error_code MakeErrorCode(RenameFault fault, int system_code) {
  // No system error goes with a replaced file, nor with a refusal only foreseen: the value only
  // keeps the code from reading as success.
  if (system_code == 0) return {-1, CategoryOf(fault)};
  // The system's number stays the value, so message() can give its text before the meaning.
  return {system_code, CategoryOf(fault)};
}

// Goes by the category alone and ignores the value: a fault is recognised whether it was made with
// a system error or with 0, which is stored as -1. A plain system error or an empty code matches
// no category here and gives nullopt.
std::optional<RenameFault> FaultOf(const std::error_code& error) {
  for (const RenameFault fault :
       {RenameFault::kMovedMeanwhile, RenameFault::kLostByFileSystem,
        RenameFault::kReplacedMeanwhile, RenameFault::kNameNotHeld, RenameFault::kTakenByEarlierRow,
        RenameFault::kFolderReplacedMeanwhile, RenameFault::kFolderReplacedMidway,
        RenameFault::kOldNameMovedAway, RenameFault::kOldNameMovedOrRemoved}) {
    if (error.category() == CategoryOf(fault)) return fault;
  }
  return std::nullopt;
}

namespace {

class WalkFaultCategory : public std::error_category {
 public:
  const char* name() const noexcept override { return "quelvar.looks-read-before"; }
  std::string message(int) const override {
    return "looks the same as a folder already read, which this file system cannot tell apart "
           "from it: not read again";
  }
};

const WalkFaultCategory& LooksReadBefore() {
  // Made on the first call, so a code can be built at any time, even while other static objects
  // are being set up.
  static const WalkFaultCategory category;
  return category;
}

}  // namespace

std::error_code MakeErrorCode(WalkFault fault) {
  // The enumerator's number becomes the value, so it has to be nonzero for the code to test as an
  // error.
  return {static_cast<int>(fault), LooksReadBefore()};
}

std::optional<WalkFault> WalkFaultOf(const std::error_code& error) {
  if (error.category() == LooksReadBefore()) return WalkFault::kLooksReadBefore;
  return std::nullopt;
}

namespace {

// Lower case only, so two names never differ by letter case alone, which some directories would
// treat as the same name.
constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";

std::string RandomLetters(int count) {
  // The generator is not made for sharing between threads. Each thread has its own, seeded once,
  // and needs no lock.
  thread_local std::mt19937_64 random{std::random_device{}()};
  // Both bounds are included. The array holds 36 characters and the closing NUL, so sizeof is 37
  // and the last index is 35, the "9"; with - 1 the NUL could be picked.
  std::uniform_int_distribution<int> pick(0, sizeof kLetters - 2);
  std::string letters;
  for (int i = 0; i < count; ++i) letters += kLetters[pick(random)];
  return letters;
}

}  // namespace

// Gives one of 36^8, about 2.8 million million, names of 20 characters. Nothing here looks whether
// the name is in use, so the caller must cope with one that exists. The text of
// kFolderReplacedAfterMoveAside quotes this pattern to the user: change both together.
std::string TemporaryName() { return "quelvar-" + RandomLetters(8) + ".tmp"; }

}  // namespace quelvar::core
