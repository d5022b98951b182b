// libFuzzer target: the mask matcher agrees with a plain dynamic-programming matcher, and ends
// quickly on every input (the run's timeout catches exponential backtracking).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "core/mask.h"

namespace {

using quelvar::core::DecodeForMatching;
using quelvar::core::FoldCase;

std::vector<char32_t> Folded(std::string_view text) {
  std::vector<char32_t> out = DecodeForMatching(text);
  for (char32_t& c : out) c = FoldCase(c);
  return out;
}

// matches[i][j]: the first i pattern characters match the first j name characters.
bool ReferenceMatch(std::string_view pattern, std::string_view name) {
  if (pattern.empty()) return false;
  if (pattern == "*.*") return true;
  const auto p = Folded(pattern);
  const auto n = Folded(name);
  std::vector<std::vector<bool>> matches(p.size() + 1, std::vector<bool>(n.size() + 1));
  matches[0][0] = true;
  for (std::size_t i = 1; i <= p.size(); ++i) {
    for (std::size_t j = 0; j <= n.size(); ++j) {
      if (p[i - 1] == U'*') {
        matches[i][j] = matches[i - 1][j] || (j > 0 && matches[i][j - 1]);
      } else if (j > 0) {
        matches[i][j] = matches[i - 1][j - 1] && (p[i - 1] == U'?' || p[i - 1] == n[j - 1]);
      }
    }
  }
  return matches[p.size()][n.size()];
}

}  // namespace

// The first byte says how many of the following bytes are the mask; the rest is the name.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::size_t mask_length = std::min<std::size_t>(data[0], input.size());
  const std::string_view mask = input.substr(0, mask_length);
  const std::string_view name = input.substr(mask_length);
  if (quelvar::core::Mask(mask).Matches(name) != ReferenceMatch(mask, name)) std::abort();
  return 0;
}
