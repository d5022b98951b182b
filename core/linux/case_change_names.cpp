// The temporary names of changes of letter case, which only the Linux backend makes: on FAT and
// exFAT a change of case goes through a temporary name, and a later run has to tell which name
// an interrupted change was bound for. Names are compared without letter case as the masks
// compare them (core/mask.h), which this backend alone builds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/file_system.h"
#include "core/mask.h"

namespace quelvar::core {
namespace {

constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kPrefix = 8;   // "quelvar-"
constexpr std::size_t kRandom = 8;   // the letters and digits after it
constexpr std::size_t kBound = 4;    // the last of them, which tell a case change's new name
constexpr std::size_t kLength = 20;  // with ".tmp"

// Four letters from `name` compared without letter case (FNV-1a over its folded code points).
std::string BoundLetters(const std::string& name) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (const char32_t c : DecodeForMatching(name)) {
    hash = (hash ^ static_cast<std::uint64_t>(FoldCase(c))) * 1099511628211ULL;
  }
  std::string letters;
  for (std::size_t i = 0; i < kBound; ++i, hash /= sizeof kLetters - 1) {
    letters += kLetters[hash % (sizeof kLetters - 1)];
  }
  return letters;
}

}  // namespace

std::string TemporaryNameFor(const std::string& new_name) {
  std::string name = TemporaryName();
  return name.replace(kPrefix + kRandom - kBound, kBound, BoundLetters(new_name));
}

bool IsTemporaryNameFor(const std::string& name, const std::string& new_name) {
  return name.size() == kLength && name.starts_with("quelvar-") && name.ends_with(".tmp") &&
         name.compare(kPrefix + kRandom - kBound, kBound, BoundLetters(new_name)) == 0;
}

}  // namespace quelvar::core
