// libFuzzer target: extension replacement keeps the directory part, ends with the new extension
// and replaces nothing but the last component's last extension.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/rename_files.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

// The first byte says how many of the following bytes are the new extension; the rest is the path.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::size_t ext_length = std::min<std::size_t>(data[0], input.size());
  const std::string_view extension = input.substr(0, ext_length);
  const std::string_view path = input.substr(ext_length);

  const std::string result = quelvar::core::ReplaceExtension(path, extension);

  const std::size_t delimiter = path.find_last_of("\\/:");
  const std::size_t name_start = delimiter == std::string_view::npos ? 0 : delimiter + 1;
  const std::string_view name = path.substr(name_start);
  const std::size_t dot = name.rfind('.');
  const std::size_t kept = dot == std::string_view::npos ? path.size() : name_start + dot;

  Check(result.size() >= extension.size());
  Check(std::string_view(result).ends_with(extension));
  Check(std::string_view(result).starts_with(path.substr(0, name_start)));  // directory untouched
  Check(result.size() == kept + extension.size());
  Check(std::string_view(result).substr(0, kept) == path.substr(0, kept));
  // What was cut is exactly the last extension: a dot and no further dot or delimiter.
  const std::string_view cut = path.substr(kept);
  Check(cut.empty() || (cut[0] == '.' && cut.find_first_of("\\/:.", 1) == std::string_view::npos));
  return 0;
}
