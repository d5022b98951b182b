// Mask: file-name patterns with the wildcards * and ?, matched without regard to letter case.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quelvar::core {

// A compiled file mask. `*` matches any run of characters (also none), `?` exactly one character;
// every other character matches itself, ignoring letter case by Unicode simple case folding.
// Names are UTF-8; a byte that is not part of a valid UTF-8 sequence counts as one character that
// equals only the same byte. The mask "*.*" matches every name, also one without a dot; the empty
// mask matches nothing. Matching takes time proportional to name length times mask length at
// worst, never exponential time.
class Mask {
 public:
  explicit Mask(std::string_view pattern);

  // True when `name` (one file name, no directory) matches the mask.
  bool Matches(std::string_view name) const;

 private:
  enum class Kind { kNothing, kEverything, kSuffix, kPattern };

  bool MatchesPattern(std::string_view name) const;
  bool MatchesSuffix(std::string_view name) const;

  Kind kind_ = Kind::kNothing;
  bool ascii_ = true;             // the pattern holds only ASCII characters
  std::string ascii_folded_;      // the pattern folded, when ascii_
  std::string suffix_;            // for kSuffix, what follows the pattern's star, folded
  std::vector<char32_t> folded_;  // the pattern as folded characters
};

// Simple case folding of one character; values above U+10FFFF (stand-ins for invalid bytes) are
// returned unchanged.
char32_t FoldCase(char32_t c);

// Decodes UTF-8 into characters, one stand-in value (0x110000 + byte) for each invalid byte.
std::vector<char32_t> DecodeForMatching(std::string_view text);

}  // namespace quelvar::core
