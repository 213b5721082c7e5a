// zhost::StubTable: a database's slots (ObjectStub), one per handle. Slots live in blocks that
// never move, so a slot's address (an object id) stays valid for the table's life; a slot is
// found by its handle through an open-addressing index, and the slots are listed in handle
// order (sorted when asked, only after a handle came in below another).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "host/db/ObjectStub.h"

namespace zhost {

class StubTable {
 public:
  StubTable() = default;
  StubTable(const StubTable&) = delete;
  StubTable& operator=(const StubTable&) = delete;

  // The slot of a handle, null when there is none.
  ObjectStub* find(uint64_t handle) const;
  // A new slot for a handle that has none yet.
  ObjectStub* add(AcDbDatabase* database, uint64_t handle);

  bool empty() const { return count_ == 0; }
  size_t size() const { return count_; }
  // The highest handle with a slot (0 for none).
  uint64_t maxHandle() const { return max_; }
  // Calls fn(ObjectStub*) for every slot in handle order.
  template <class Fn>
  void forEachInHandleOrder(Fn fn) const {
    if (ordered_) {
      for (size_t k = 0; k < count_; ++k) fn(&blocks_[k / kBlockSize][k % kBlockSize]);
      return;
    }
    for (ObjectStub* stub : sorted()) fn(stub);
  }

 private:
  static constexpr size_t kBlockSize = 1024;
  size_t slotOf(uint64_t handle) const;
  void grow();
  const std::vector<ObjectStub*>& sorted() const;

  std::vector<std::unique_ptr<ObjectStub[]>> blocks_;
  size_t count_ = 0;
  uint64_t max_ = 0;
  std::vector<ObjectStub*> index_;  // a power of two in size, null where free
  // Whether the slots were made in handle order; otherwise the order is sorted when asked for
  // and kept until the next slot.
  bool ordered_ = true;
  mutable std::vector<ObjectStub*> sorted_;
};

}  // namespace zhost
