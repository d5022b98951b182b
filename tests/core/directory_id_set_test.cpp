#include "core/directory_id_set.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace quelvar::core {
namespace {

using Id = std::pair<std::uint64_t, std::uint64_t>;  // device, inode

struct Inserts {
  const char* name;
  std::function<std::vector<Id>()> ids;  // in the order inserted, repeats included
};

void PrintTo(const Inserts& inserts, std::ostream* out) { *out << inserts.name; }

std::vector<Id> Repeated(std::vector<Id> ids) {
  std::vector<Id> twice = ids;
  twice.insert(twice.end(), ids.rbegin(), ids.rend());
  return twice;
}

const Inserts kInserts[] = {
    {"SequentialInodesOnOneDevice",
     [] {
       std::vector<Id> ids;
       for (std::uint64_t inode = 2; inode < 200'002; ++inode) ids.emplace_back(2049, inode);
       return Repeated(ids);
     }},
    {"OneInodeOnManyDevices",
     [] {
       std::vector<Id> ids;
       for (std::uint64_t device = 0; device < 5'000; ++device) ids.emplace_back(device, 2);
       return Repeated(ids);
     }},
    {"ZeroesAndExtremes",
     [] {
       constexpr std::uint64_t kMost = std::numeric_limits<std::uint64_t>::max();
       return Repeated({{0, 0}, {0, 1}, {1, 0}, {kMost, kMost}, {kMost, 0}, {0, kMost}});
     }},
    {"InodesThatShareTheirLowBits",
     [] {
       std::vector<Id> ids;
       for (std::uint64_t i = 1; i <= 50'000; ++i) ids.emplace_back(7, i << 20);
       return Repeated(ids);
     }},
};

class DirectoryIdSetInserts : public testing::TestWithParam<Inserts> {};

// The set agrees with std::set on every insert and holds the same identities at the end, through
// every growth of its table.
TEST_P(DirectoryIdSetInserts, AgreesWithAnOrderedSet) {
  DirectoryIdSet set;
  std::set<Id> reference;
  const std::vector<Id> ids = GetParam().ids();
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const auto& [device, inode] = ids[i];
    ASSERT_EQ(set.Insert({device, inode, true}), reference.insert(ids[i]).second)
        << "insert " << i << ": " << device << ":" << inode;
  }
  EXPECT_EQ(set.size(), reference.size());
  std::set<Id> visited;
  set.ForEach([&](const DirectoryId& id) {
    EXPECT_TRUE(id.known);
    EXPECT_TRUE(visited.emplace(id.device, id.inode).second) << id.device << ":" << id.inode;
  });
  EXPECT_EQ(visited, reference);
}

INSTANTIATE_TEST_SUITE_P(Patterns, DirectoryIdSetInserts, testing::ValuesIn(kInserts),
                         [](const auto& info) { return std::string(info.param.name); });

// A set split into shards keeps each run of sixteen consecutive inode numbers in one shard, where
// its slots are consecutive too, and spreads the runs of a device over every shard.
TEST(DirectoryIdSetShards, KeepRunsOfInodesTogetherAndUseEveryShard) {
  constexpr std::size_t kShards = 64;
  std::set<std::size_t> used;
  for (std::uint64_t run = 0; run < 4096; ++run) {
    const std::size_t shard = DirectoryIdSet::ShardOf({2049, run * 16, true}, kShards);
    ASSERT_LT(shard, kShards);
    for (std::uint64_t inode = run * 16 + 1; inode < run * 16 + 16; ++inode) {
      ASSERT_EQ(DirectoryIdSet::ShardOf({2049, inode, true}, kShards), shard) << inode;
    }
    used.insert(shard);
  }
  EXPECT_EQ(used.size(), kShards);
}

}  // namespace
}  // namespace quelvar::core
