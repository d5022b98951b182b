// The set of directories a walk has read, by identity.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/file_list.h"

namespace quelvar::core {

// A walk adds one identity per directory and looks each one up once, so the set is one flat
// table with open addressing, at most half full: an insert costs one probe of memory, mostly,
// where a node-based set costs an allocation and a walk along a chain of nodes spread over the
// heap (what that cost the walk is in bench/README.md, "The walk on several threads"). Not for
// use on several threads at once.
class DirectoryIdSet {
 public:
  // True when `id` was not in the set before.
  bool Insert(const DirectoryId& id) {
    if (IsEmptySlot(id)) return !std::exchange(holds_empty_key_, true);
    if ((size_ + 1) * 2 > slots_.size()) Grow();
    if (!Place(slots_, id)) return false;
    ++size_;
    return true;
  }

  std::size_t size() const { return size_ + (holds_empty_key_ ? 1 : 0); }

  // Which of `shards` sets, each used alone, holds `id` when a set of directories is split: a
  // run of consecutive inode numbers goes to one shard, whose set keeps them close (see SlotOf).
  static std::size_t ShardOf(const DirectoryId& id, std::size_t shards) {
    return static_cast<std::size_t>((id.inode >> kRunBits) ^ id.device) % shards;
  }

  template <typename Visit>
  void ForEach(Visit&& visit) const {
    if (holds_empty_key_) visit(DirectoryId{0, 0, true});
    for (const Slot& slot : slots_) {
      if (!IsEmptySlot(slot)) visit(DirectoryId{slot.device, slot.inode, true});
    }
  }

 private:
  // A slot of device and inode 0 is empty; no directory has inode 0, but the set keeps that
  // identity apart all the same.
  struct Slot {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
  };

  template <typename Id>
  static bool IsEmptySlot(const Id& id) {
    return id.device == 0 && id.inode == 0;
  }

  // The inodes of directories read one after the other (siblings, a directory and its children)
  // are often close: sixteen consecutive inode numbers take consecutive slots, so the walk finds
  // the next directory's slot on a cache line it has just looked at. Mixing the other bits spreads
  // those runs over the table (what that saves is in bench/README.md).
  static std::size_t SlotOf(const DirectoryId& id, std::size_t slot_count) {
    std::uint64_t hash = (id.inode >> kRunBits) ^ (id.device * 0x9E3779B97F4A7C15ULL);
    hash = (hash ^ (hash >> 30)) * 0xBF58476D1CE4E5B9ULL;
    hash = (hash ^ (hash >> 27)) * 0x94D049BB133111EBULL;
    hash = ((hash ^ (hash >> 31)) << kRunBits) | (id.inode & ((1u << kRunBits) - 1));
    return static_cast<std::size_t>(hash) & (slot_count - 1);
  }

  // Puts `id` in the first empty slot from its own on; false when it is there already.
  static bool Place(std::vector<Slot>& slots, const DirectoryId& id) {
    for (std::size_t at = SlotOf(id, slots.size());; at = (at + 1) & (slots.size() - 1)) {
      Slot& slot = slots[at];
      if (IsEmptySlot(slot)) {
        slot = {id.device, id.inode};
        return true;
      }
      if (slot.device == id.device && slot.inode == id.inode) return false;
    }
  }

  void Grow() {
    std::vector<Slot> larger(slots_.empty() ? kFirstSlots : slots_.size() * 2);
    for (const Slot& slot : slots_) {
      if (!IsEmptySlot(slot)) Place(larger, DirectoryId{slot.device, slot.inode, true});
    }
    slots_ = std::move(larger);
  }

  // Consecutive inode numbers, 2 to this power, that take consecutive slots (see SlotOf).
  static constexpr unsigned kRunBits = 4;
  static constexpr std::size_t kFirstSlots = 64;  // a power of two, as every size after it
  std::vector<Slot> slots_;
  std::size_t size_ = 0;  // slots in use
  bool holds_empty_key_ = false;
};

}  // namespace quelvar::core
