#include "core/mask.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <span>

namespace quelvar::core {
namespace {

constexpr char32_t kInvalidByteBase = 0x110000;

// Eight bytes at a time: every name of a walk passes through here.
bool IsAscii(std::string_view text) {
  std::uint64_t seen = 0;
  std::size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, text.data() + i, sizeof word);
    seen |= word;
  }
  for (; i < text.size(); ++i) seen |= static_cast<unsigned char>(text[i]);
  return (seen & 0x8080808080808080ULL) == 0;
}

char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// `fold` turns a name character into the folded form the pattern already has.
template <typename Char, typename Fold>
bool CharMatches(Char pattern_char, Char name_char, Fold fold) {
  return pattern_char == Char('?') || pattern_char == fold(name_char);
}

// Equal lengths, matched position by position (no `*` in `pattern`).
template <typename Char, typename Fold>
bool MatchWithoutStar(std::span<const Char> pattern, std::span<const Char> name, Fold fold) {
  if (pattern.size() != name.size()) return false;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (!CharMatches(pattern[i], name[i], fold)) return false;
  }
  return true;
}

// Wildcard matching. What follows the last `*` can only match the end of the name, so that is
// checked first: the common masks "*.ext" are then decided in one pass. The rest is matched with
// a single backtrack point: on a mismatch only the most recent `*` is widened by one character,
// which suffices because an earlier `*` could only absorb characters the later one can absorb
// too. The pattern arrives folded, name characters are folded by `fold` as they are compared.
template <typename Char, typename Fold>
bool MatchFolded(std::span<const Char> pattern, std::span<const Char> name, Fold fold) {
  std::size_t last_star = pattern.size();
  while (last_star > 0 && pattern[last_star - 1] != Char('*')) --last_star;
  if (last_star == 0) return MatchWithoutStar(pattern, name, fold);
  const std::size_t tail = pattern.size() - last_star;
  if (tail > name.size() ||
      !MatchWithoutStar(pattern.subspan(last_star), name.subspan(name.size() - tail), fold)) {
    return false;
  }
  pattern = pattern.first(last_star);  // now ends in `*`
  name = name.first(name.size() - tail);

  std::size_t p = 0;
  std::size_t n = 0;
  std::size_t star = pattern.size();  // position of the last `*` seen; none yet
  std::size_t resume = 0;             // where the name continues when that `*` takes one more
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == Char('*')) {
      if (p + 1 == pattern.size()) return true;  // the last `*` takes whatever is left
      star = p++;
      resume = n;
    } else if (p < pattern.size() && CharMatches(pattern[p], name[n], fold)) {
      ++p;
      ++n;
    } else if (star != pattern.size()) {
      p = star + 1;
      n = ++resume;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == Char('*')) ++p;
  return p == pattern.size();
}

std::vector<char32_t> DecodeFolded(std::string_view text) {
  std::vector<char32_t> out = DecodeForMatching(text);
  std::transform(out.begin(), out.end(), out.begin(), FoldCase);
  return out;
}

char32_t Unchanged(char32_t c) { return c; }

}  // namespace

char32_t FoldCase(char32_t c) {
  if (c >= kInvalidByteBase) return c;
  return static_cast<char32_t>(u_foldCase(static_cast<UChar32>(c), U_FOLD_CASE_DEFAULT));
}

std::vector<char32_t> DecodeForMatching(std::string_view text) {
  std::vector<char32_t> out;
  out.reserve(text.size());
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  const auto length = static_cast<int32_t>(text.size());
  int32_t i = 0;
  while (i < length) {
    const int32_t start = i;
    UChar32 c = 0;
    U8_NEXT(bytes, i, length, c);
    if (c < 0) {
      // An ill-formed sequence counts byte by byte, so `?` never swallows several bytes.
      i = start + 1;
      c = static_cast<UChar32>(kInvalidByteBase + bytes[start]);
    }
    out.push_back(static_cast<char32_t>(c));
  }
  return out;
}

Mask::Mask(std::string_view pattern) {
  if (pattern.empty()) return;
  if (pattern == "*.*") {
    kind_ = Kind::kEverything;
    return;
  }
  kind_ = Kind::kPattern;
  ascii_ = IsAscii(pattern);
  if (ascii_) {
    ascii_folded_.resize(pattern.size());
    std::transform(pattern.begin(), pattern.end(), ascii_folded_.begin(), FoldAscii);
    if (pattern.front() == '*' && pattern.find_first_of("*?", 1) == std::string_view::npos) {
      kind_ = Kind::kSuffix;
      suffix_ = ascii_folded_.substr(1);
    }
  }
  folded_ = DecodeFolded(pattern);
}

bool Mask::Matches(std::string_view name) const {
  switch (kind_) {
    case Kind::kNothing:
      return false;
    case Kind::kEverything:
      return true;
    case Kind::kSuffix:
      return MatchesSuffix(name);
    case Kind::kPattern:
      break;
  }
  return MatchesPattern(name);
}

// The usual masks, "*.mp3": a star, then ASCII without wildcards. When the name's last bytes are
// ASCII they decide alone, without a look at the rest of the name: an ASCII byte is one
// character whatever comes before it, and ASCII letters fold only among themselves. A name
// shorter than the suffix has fewer characters than it too.
bool Mask::MatchesSuffix(std::string_view name) const {
  if (name.size() < suffix_.size()) return false;
  const std::string_view end = name.substr(name.size() - suffix_.size());
  unsigned char seen = 0;
  bool equal = true;
  for (std::size_t i = 0; i < end.size(); ++i) {
    seen |= static_cast<unsigned char>(end[i]);
    equal = equal && FoldAscii(end[i]) == suffix_[i];
  }
  if (seen < 0x80) return equal;
  return MatchesPattern(name);  // a non-ASCII character may fold to an ASCII one (KELVIN SIGN)
}

bool Mask::MatchesPattern(std::string_view name) const {
  // ASCII on both sides needs no decoding: ASCII letters fold among themselves. A non-ASCII name
  // can still match an ASCII pattern (KELVIN SIGN folds to k), so it takes the full path.
  if (ascii_ && IsAscii(name)) {
    return MatchFolded<char>(ascii_folded_, name, FoldAscii);
  }
  return MatchFolded<char32_t>(folded_, DecodeFolded(name), Unchanged);
}

}  // namespace quelvar::core
