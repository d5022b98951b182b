#include "core/mask.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <span>

namespace quelvar::core {
namespace {

constexpr char32_t kInvalidByteBase = 0x110000;

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Wildcard matching with a single backtrack point: on a mismatch only the most recent `*` is
// widened by one character, which is enough because an earlier `*` could only absorb characters
// the later one can absorb too. Both sequences arrive folded.
template <typename Char>
bool MatchFolded(std::span<const Char> pattern, std::span<const Char> name) {
  std::size_t p = 0;
  std::size_t n = 0;
  std::size_t star = pattern.size();  // position of the last `*` seen; none yet
  std::size_t resume = 0;             // where the name continues when that `*` takes one more
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == Char('*')) {
      star = p++;
      resume = n;
    } else if (p < pattern.size() && (pattern[p] == Char('?') || pattern[p] == name[n])) {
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
  }
  folded_ = DecodeFolded(pattern);
}

bool Mask::Matches(std::string_view name) const {
  switch (kind_) {
    case Kind::kNothing:
      return false;
    case Kind::kEverything:
      return true;
    case Kind::kPattern:
      break;
  }
  // ASCII on both sides needs no decoding: ASCII letters fold among themselves. A non-ASCII name
  // can still match an ASCII pattern (KELVIN SIGN folds to k), so it takes the full path.
  if (ascii_ && IsAscii(name)) {
    char folded_name[256];
    if (name.size() <= sizeof folded_name) {
      std::transform(name.begin(), name.end(), folded_name, FoldAscii);
      return MatchFolded<char>(ascii_folded_, std::span<const char>(folded_name, name.size()));
    }
    std::string folded(name);
    std::transform(folded.begin(), folded.end(), folded.begin(), FoldAscii);
    return MatchFolded<char>(ascii_folded_, folded);
  }
  return MatchFolded<char32_t>(folded_, DecodeFolded(name));
}

}  // namespace quelvar::core
