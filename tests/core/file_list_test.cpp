/*
 * Checks that a list of paths gives back each directory and name as one joined string, in the
 * order appended. A case is a function that makes the appends; one parameterized test calls it,
 * fills a list and compares the two entry by entry. The cases aim at the edges of the list's text
 * blocks, and a separate test checks that a move leaves the text where it was.
 */
#include "core/file_list.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace quelvar::core {
namespace {

using Appends = std::vector<std::pair<std::string, std::string>>;  // directory and name of each

// The appends are made when the case runs, not when the program starts: every test process
// (one per test under ctest) would otherwise build the big cases first.
struct Filling {
  const char* name;
  Appends (*appends)();
};

void PrintTo(const Filling& filling, std::ostream* out) { *out << filling.name; }

Appends ManyPaths(std::size_t count, std::size_t length) {
  Appends appends;
  for (std::size_t i = 0; i < count; ++i) {
    // Lengths vary, so entries end at every position of a block, also exactly at its end.
    const std::string name = std::to_string(i) + std::string(length + i % 7, 'n');
    appends.emplace_back("dir" + std::to_string(i % 3) + "/", name);
  }
  return appends;
}

class FileListFilling : public testing::TestWithParam<Filling> {};

TEST_P(FileListFilling, GivesBackEveryEntryInOrder) {
  const Appends appends = GetParam().appends();
  FileList list;
  for (const auto& [directory, name] : appends) list.Append(directory, name);
  // Stops here on a mismatch: the loop below runs to list.size() and would index past the end of
  // appends if the list were longer.
  ASSERT_EQ(list.size(), appends.size());
  EXPECT_EQ(list.empty(), appends.empty());
  for (std::size_t i = 0; i < list.size(); ++i) {
    const auto& [directory, name] = appends[i];
    ASSERT_EQ(list[i], directory + name) << "entry " << i;
  }
  EXPECT_GE(list.MemoryUsed(), list.size() * sizeof(std::uint64_t));
}

Appends Nothing() { return {}; }
Appends OneEntry() { return {{"d/", "a.mp3"}}; }
Appends EmptyEntries() { return {{"", ""}, {"d/", "a"}, {"", ""}, {"", ""}, {"d/", "b"}}; }
Appends ThroughSeveralBlocks() { return ManyPaths(60000, 40); }

// With its directory the second entry is kBlockSize + 12 bytes long; the fourth has no directory
// and is kBlockSize + 10. The short entry between them must still come back whole.
Appends LongerThanABlock() {
  const std::string long_name(FileList::kBlockSize + 10, 'L');
  return {{"d/", "a"}, {"d/", long_name}, {"d/", "b"}, {"", long_name}};
}

Appends EmptyEntryFirstThenLong() {
  return {{"", ""}, {"d/", std::string(FileList::kBlockSize + 10, 'L')}, {"", ""}};
}

// The four bytes of "dir/" and kBlockSize - 4 letters make exactly kBlockSize, so a size check
// that is off by one shows here.
Appends ExactlyABlock() {
  return {{"dir/", std::string(FileList::kBlockSize - 4, 'B')}, {"d/", "after"}, {"", ""}};
}

INSTANTIATE_TEST_SUITE_P(
    Fillings, FileListFilling,
    testing::Values(Filling{"Nothing", Nothing}, Filling{"OneEntry", OneEntry},
                    Filling{"EmptyEntries", EmptyEntries},
                    Filling{"ThroughSeveralBlocks", ThroughSeveralBlocks},
                    Filling{"LongerThanABlock", LongerThanABlock},
                    Filling{"EmptyEntryFirstThenLong", EmptyEntryFirstThenLong},
                    Filling{"ExactlyABlock", ExactlyABlock}),
    [](const testing::TestParamInfo<Filling>& info) { return info.param.name; });

TEST(FileList, MovesWithoutCopyingItsText) {
  FileList list;
  for (const auto& [directory, name] : ManyPaths(30000, 40)) list.Append(directory, name);
  const std::string_view last = list[list.size() - 1];
  const FileList moved = std::move(list);
  // Compares addresses, not text: an equal copy in a new buffer would fail.
  EXPECT_EQ(moved[moved.size() - 1].data(), last.data());
}

}  // namespace
}  // namespace quelvar::core
