#include "core/file_list.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace quelvar::core {
namespace {

struct Filling {
  const char* name;
  std::vector<std::pair<std::string, std::string>> appends;  // directory and name of each entry
};

void PrintTo(const Filling& filling, std::ostream* out) { *out << filling.name; }

std::vector<std::pair<std::string, std::string>> ManyPaths(std::size_t count, std::size_t length) {
  std::vector<std::pair<std::string, std::string>> appends;
  for (std::size_t i = 0; i < count; ++i) {
    // Lengths vary, so entries end at every position of a block, also exactly at its end.
    const std::string name = std::to_string(i) + std::string(length + i % 7, 'n');
    appends.emplace_back("dir" + std::to_string(i % 3) + "/", name);
  }
  return appends;
}

class FileListFilling : public testing::TestWithParam<Filling> {};

TEST_P(FileListFilling, GivesBackEveryEntryInOrder) {
  FileList list;
  for (const auto& [directory, name] : GetParam().appends) list.Append(directory, name);
  ASSERT_EQ(list.size(), GetParam().appends.size());
  EXPECT_EQ(list.empty(), GetParam().appends.empty());
  for (std::size_t i = 0; i < list.size(); ++i) {
    const auto& [directory, name] = GetParam().appends[i];
    ASSERT_EQ(list[i], directory + name) << "entry " << i;
  }
  EXPECT_GE(list.MemoryUsed(), list.size() * sizeof(std::uint64_t));
}

const std::string kLong(FileList::kBlockSize + 10, 'L');
const std::string kBlockMinusDirectory(FileList::kBlockSize - 4, 'B');

INSTANTIATE_TEST_SUITE_P(
    Fillings, FileListFilling,
    testing::Values(
        Filling{"Nothing", {}}, Filling{"OneEntry", {{"d/", "a.mp3"}}},
        Filling{"EmptyEntries", {{"", ""}, {"d/", "a"}, {"", ""}, {"", ""}, {"d/", "b"}}},
        Filling{"ThroughSeveralBlocks", ManyPaths(60000, 40)},
        Filling{"LongerThanABlock", {{"d/", "a"}, {"d/", kLong}, {"d/", "b"}, {"", kLong}}},
        Filling{"EmptyEntryFirstThenLong", {{"", ""}, {"d/", kLong}, {"", ""}}},
        Filling{"ExactlyABlock", {{"dir/", kBlockMinusDirectory}, {"d/", "after"}, {"", ""}}}),
    [](const testing::TestParamInfo<Filling>& info) { return info.param.name; });

TEST(FileList, MovesWithoutCopyingItsText) {
  FileList list;
  for (const auto& [directory, name] : ManyPaths(30000, 40)) list.Append(directory, name);
  const std::string_view last = list[list.size() - 1];
  const FileList moved = std::move(list);
  EXPECT_EQ(moved[moved.size() - 1].data(), last.data());
}

}  // namespace
}  // namespace quelvar::core
