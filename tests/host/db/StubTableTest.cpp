// A database's slot table: every handle finds its own slot, slots never move while the table
// grows, and the slots come back in handle order whatever order they were made in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

#include "host/db/StubTable.h"

namespace {

struct Pattern {
  const char* name;
  std::vector<uint64_t> handles;
};

std::vector<uint64_t> Handles(uint64_t first, uint64_t step, int n) {
  std::vector<uint64_t> out;
  for (int k = 0; k < n; ++k) out.push_back(first + step * static_cast<uint64_t>(k));
  return out;
}

TEST(StubTable, FindsEverySlotAndListsThemInHandleOrder) {
  std::vector<uint64_t> shuffled = Handles(1, 1, 5000);
  std::reverse(shuffled.begin() + 1000, shuffled.end());
  std::vector<uint64_t> mixed = Handles(0x100, 1, 3000);
  for (uint64_t h : Handles(0x10000000, 0x200000, 500)) mixed.push_back(h);  // far apart, same low bits
  mixed.push_back(0xFFFFFFFFFFFFFFFFull);
  mixed.push_back(0x42);
  std::vector<uint64_t> piled;  // handles that differ only far above the bits an index uses
  for (uint64_t k = 1; k <= 3000; ++k) piled.push_back((k << 40) | ((k << 21) & 0xFFFFFFFFFFull) | 5);
  std::vector<uint64_t> ahead = {1, 2, 0x1F, 0x10, 0x11};  // as a file read makes them: ids ahead of their objects
  for (uint64_t h : Handles(0x100, 1, 2000)) ahead.push_back(h);
  for (uint64_t h : Handles(0x12, 1, 13)) ahead.push_back(h);
  ahead.push_back(0x3000);
  const Pattern patterns[] = {
      {"consecutive", Handles(1, 1, 5000)},
      {"out of order", shuffled},
      {"strides that share the low bits", Handles(0x200000, 0x200000, 3000)},
      {"runs far apart and a few out of order", mixed},
      {"handles that pile up", piled},
      {"slots made ahead of their objects", ahead},
  };
  for (const Pattern& p : patterns) {
    SCOPED_TRACE(p.name);
    zhost::StubTable table;
    std::map<uint64_t, zhost::ObjectStub*> made;
    for (uint64_t h : p.handles) made[h] = table.add(nullptr, h);
    EXPECT_EQ(p.handles.size(), table.size());
    EXPECT_EQ(made.rbegin()->first, table.maxHandle());
    for (const auto& entry : made) {
      ASSERT_EQ(entry.second, table.find(entry.first)) << std::hex << entry.first;
      EXPECT_EQ(entry.first, entry.second->handle.value());
    }
    uint64_t fresh = 2;
    while (made.count(fresh)) ++fresh;
    EXPECT_EQ(nullptr, table.find(fresh));
    std::vector<uint64_t> listed;
    table.forEachInHandleOrder([&listed](zhost::ObjectStub* stub) { listed.push_back(stub->handle.value()); });
    std::vector<uint64_t> sorted = p.handles;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, listed);
    // A slot made after the order was listed comes in its place.
    zhost::ObjectStub* late = table.add(nullptr, fresh);
    EXPECT_EQ(late, table.find(fresh));
    listed.clear();
    table.forEachInHandleOrder([&listed](zhost::ObjectStub* stub) { listed.push_back(stub->handle.value()); });
    sorted.insert(std::lower_bound(sorted.begin(), sorted.end(), fresh), fresh);
    EXPECT_EQ(sorted, listed);
  }
}

}  // namespace
