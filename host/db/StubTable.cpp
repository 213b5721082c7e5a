// A database's slots: stable blocks, a handle index and the handle order.
#include "host/db/StubTable.h"

#include <algorithm>

namespace zhost {

// Inline: every find and add starts here (only this file calls it).
inline size_t StubTable::slotOf(uint64_t handle) const {
  // Handles mostly come in runs of consecutive numbers: runs of 16 keep their order in the index
  // (neighbouring handles in neighbouring places, what the caches like), and the runs are
  // scattered by a multiplicative hash, so that handles far apart do not pile up in one place.
  const unsigned bits = static_cast<unsigned>(__builtin_ctzll(index_.size()));  // the index holds 64 or more
  const uint64_t run = ((handle >> 4) * 0x9E3779B97F4A7C15ull) >> (64 - (bits - 4));
  return static_cast<size_t>((run << 4) | (handle & 15));
}

ObjectStub* StubTable::find(uint64_t handle) const {
  if (index_.empty()) return nullptr;
  for (size_t i = slotOf(handle);; i = (i + 1) & (index_.size() - 1)) {
    ObjectStub* stub = index_[i];
    if (!stub) return nullptr;
    if (stub->handle.value() == handle) return stub;
  }
}

void StubTable::grow() {
  std::vector<ObjectStub*> old;
  old.swap(index_);
  index_.assign(old.empty() ? 64 : old.size() * 2, nullptr);
  for (ObjectStub* stub : old) {
    if (!stub) continue;
    size_t i = slotOf(stub->handle.value());
    while (index_[i]) i = (i + 1) & (index_.size() - 1);
    index_[i] = stub;
  }
}

ObjectStub* StubTable::add(AcDbDatabase* database, uint64_t handle) {
  // At most 70 % full, so that a search ends soon.
  if ((count_ + 1) * 10 > index_.size() * 7) grow();
  if (count_ % kBlockSize == 0) blocks_.emplace_back(new ObjectStub[kBlockSize]);
  ObjectStub* stub = &blocks_.back()[count_ % kBlockSize];
  stub->database = database;
  stub->handle = AcDbHandle(handle);
  size_t i = slotOf(handle);
  while (index_[i]) i = (i + 1) & (index_.size() - 1);
  index_[i] = stub;
  ++count_;
  if (handle < max_) ordered_ = false;
  max_ = std::max(max_, handle);
  sorted_.clear();
  return stub;
}

const std::vector<ObjectStub*>& StubTable::sorted() const {
  if (sorted_.size() != count_) {
    // Slots are made mostly in handle order (a drawing file lists its objects in it; an id that
    // refers ahead makes its slot early): the slots in order are kept as they are, only those
    // that came after a higher handle are sorted, and the two runs are merged.
    auto byHandle = [](const ObjectStub* a, const ObjectStub* b) { return a->handle.value() < b->handle.value(); };
    sorted_.clear();
    sorted_.reserve(count_);
    std::vector<ObjectStub*> late;
    uint64_t last = 0;
    for (size_t k = 0; k < count_; ++k) {
      ObjectStub* stub = &blocks_[k / kBlockSize][k % kBlockSize];
      if (stub->handle.value() >= last) {
        sorted_.push_back(stub);
        last = stub->handle.value();
      } else {
        late.push_back(stub);
      }
    }
    std::sort(late.begin(), late.end(), byHandle);
    const size_t inOrder = sorted_.size();
    sorted_.insert(sorted_.end(), late.begin(), late.end());
    std::inplace_merge(sorted_.begin(), sorted_.begin() + static_cast<std::ptrdiff_t>(inOrder), sorted_.end(), byHandle);
  }
  return sorted_;
}

}  // namespace zhost
