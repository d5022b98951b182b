#include "core/file_list.h"

namespace quelvar::core {

void FileList::Append(std::string_view directory, std::string_view name) {
  text_.append(directory).append(name);
  ends_.push_back(text_.size());
}

std::string_view FileList::operator[](std::size_t index) const {
  const std::uint64_t begin = index == 0 ? 0 : ends_[index - 1];
  return std::string_view(text_).substr(begin, ends_[index] - begin);
}

std::size_t FileList::MemoryUsed() const {
  return text_.capacity() + ends_.capacity() * sizeof(std::uint64_t);
}

}  // namespace quelvar::core
