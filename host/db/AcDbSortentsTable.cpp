// Draw order of a block's entities.
#include "host/db/AcDbSortentsTable.h"

#include <algorithm>
#include <unordered_set>

#include "host/db/AcDbBlockTable.h"
#include "host/db/AcDbDwgFiler.h"
#include "host/db/ObjectStub.h"
#include "host/rx/AcRxClass.h"

namespace {
// Factory the registration uses to create an empty table.
AcRxObject* MakeSortents() { return new AcDbSortentsTable; }

// The ids of an argument as a set: the moves stay linear in the block's size and the number of
// ids, however many are moved at once.
class IdSet {
 public:
  explicit IdSet(const AcDbObjectIdArray& ar) {
    // Duplicate ids in the argument collapse to a single entry.
    for (int i = 0; i < ar.length(); ++i) ids_.insert(ar[i]);
  }
  bool has(const AcDbObjectId& id) const { return ids_.count(id) != 0; }

 private:
  std::unordered_set<AcDbObjectId> ids_;
};
}  // namespace

ZHOST_RX_HOST_MEMBERS(AcDbSortentsTable, AcDbObject, MakeSortents)

AcDbSortentsTable::AcDbSortentsTable() = default;
AcDbSortentsTable::~AcDbSortentsTable() = default;

// The stored order (entities still in the block), then the block's other entities in append
// order; erased entities included.
std::vector<AcDbObjectId> AcDbSortentsTable::fullOrder() const {
  // The block is looked at through PeekObject, without opening it. A missing block or one that is
  // not a block record gives an empty owned list, so the full order is empty.
  const AcDbBlockTableRecord* block = AcDbBlockTableRecord::cast(zhost::PeekObject(block_));
  std::vector<AcDbObjectId> owned = block ? block->entityIds() : std::vector<AcDbObjectId>();
  // Sets keep this linear in the size of the block: it runs for every selection and pick.
  std::unordered_set<AcDbObjectId> inBlock(owned.begin(), owned.end());
  std::unordered_set<AcDbObjectId> placed;
  std::vector<AcDbObjectId> out;
  out.reserve(owned.size());
  // Stored ids that are no longer in the block are dropped, and a repeated id counts only its
  // first place. For example, order_ {C, A, X} with block {A, B, C} gives C, A, then B.
  for (const AcDbObjectId& id : order_)
    if (inBlock.count(id) && placed.insert(id).second) out.push_back(id);
  for (const AcDbObjectId& id : owned)
    if (placed.insert(id).second) out.push_back(id);
  return out;
}

Acad::ErrorStatus AcDbSortentsTable::checkIds(const AcDbObjectIdArray& ar) const {
  const AcDbBlockTableRecord* block = AcDbBlockTableRecord::cast(zhost::PeekObject(block_));
  // Without a block, every id check fails, so every move returns eInvalidInput. An empty array
  // passes the check.
  if (!block) return Acad::eInvalidInput;
  const std::vector<AcDbObjectId>& owned = block->entityIds();
  const std::unordered_set<AcDbObjectId> inBlock(owned.begin(), owned.end());
  for (int i = 0; i < ar.length(); ++i)
    if (!inBlock.count(ar[i])) return Acad::eInvalidInput;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSortentsTable::moveToBottom(const AcDbObjectIdArray& ar) {
  Acad::ErrorStatus es = checkIds(ar);
  if (es != Acad::eOk) return es;
  // Ids are checked before the write assertion, so a refused call leaves the table untouched.
  assertWriteEnabled();
  const IdSet given(ar);
  std::vector<AcDbObjectId> all = fullOrder(), moved, rest;
  // Splits the full order while keeping relative order. Drawn first means bottom, so for all
  // {A,B,C,D} and ar {C,A}, the result is A, C, B, D.
  for (const AcDbObjectId& id : all) (given.has(id) ? moved : rest).push_back(id);
  moved.insert(moved.end(), rest.begin(), rest.end());
  // order_ now lists every entity of the block, erased ones included. Entities appended later fall
  // after it.
  order_ = moved;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSortentsTable::moveToTop(const AcDbObjectIdArray& ar) {
  Acad::ErrorStatus es = checkIds(ar);
  if (es != Acad::eOk) return es;
  assertWriteEnabled();
  const IdSet given(ar);
  std::vector<AcDbObjectId> all = fullOrder(), moved, rest;
  for (const AcDbObjectId& id : all) (given.has(id) ? moved : rest).push_back(id);
  // Moved entities go last, so they are drawn last. The same input gives B, D, A, C.
  rest.insert(rest.end(), moved.begin(), moved.end());
  order_ = rest;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSortentsTable::moveBelow(const AcDbObjectIdArray& ar, AcDbObjectId target) {
  AcDbObjectIdArray withTarget = ar;
  withTarget.append(target);
  Acad::ErrorStatus es = checkIds(withTarget);
  // A target that is also among the moved ids is refused with eInvalidInput, since it would be
  // taken out of the list it is placed by.
  if (es != Acad::eOk || IdSet(ar).has(target)) return es != Acad::eOk ? es : Acad::eInvalidInput;
  assertWriteEnabled();
  const IdSet given(ar);
  std::vector<AcDbObjectId> all = fullOrder(), moved, out;
  for (const AcDbObjectId& id : all)
    if (given.has(id)) moved.push_back(id);
  for (const AcDbObjectId& id : all) {
    if (given.has(id)) continue;
    // The moved group goes just before the target, so it is drawn earlier. With all {A,B,C,D}, ar
    // {D} and target B, the result is A, D, B, C.
    if (id == target) out.insert(out.end(), moved.begin(), moved.end());
    out.push_back(id);
  }
  order_ = out;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSortentsTable::moveAbove(const AcDbObjectIdArray& ar, AcDbObjectId target) {
  AcDbObjectIdArray withTarget = ar;
  withTarget.append(target);
  Acad::ErrorStatus es = checkIds(withTarget);
  if (es != Acad::eOk || IdSet(ar).has(target)) return es != Acad::eOk ? es : Acad::eInvalidInput;
  assertWriteEnabled();
  const IdSet given(ar);
  std::vector<AcDbObjectId> all = fullOrder(), moved, out;
  for (const AcDbObjectId& id : all)
    if (given.has(id)) moved.push_back(id);
  for (const AcDbObjectId& id : all) {
    if (given.has(id)) continue;
    out.push_back(id);
    // The moved group goes just after the target. The same input gives A, B, D, C.
    if (id == target) out.insert(out.end(), moved.begin(), moved.end());
  }
  order_ = out;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSortentsTable::swapOrder(AcDbObjectId id1, AcDbObjectId id2) {
  AcDbObjectIdArray both;
  both.append(id1);
  both.append(id2);
  Acad::ErrorStatus es = checkIds(both);
  if (es != Acad::eOk) return es;
  assertWriteEnabled();
  std::vector<AcDbObjectId> all = fullOrder();
  // Both finds succeed because checkIds confirmed both ids are in the block, and fullOrder holds
  // every entity of the block. Equal ids swap with themselves.
  auto a = std::find(all.begin(), all.end(), id1), b = std::find(all.begin(), all.end(), id2);
  std::iter_swap(a, b);
  order_ = all;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSortentsTable::setRelativeDrawOrder(const AcDbObjectIdArray& ar) {
  Acad::ErrorStatus es = checkIds(ar);
  if (es != Acad::eOk) return es;
  std::unordered_set<AcDbObjectId> seen;
  for (int i = 0; i < ar.length(); ++i)
    if (!seen.insert(ar[i]).second) return Acad::eInvalidInput;
  const IdSet given(ar);
  assertWriteEnabled();
  std::vector<AcDbObjectId> all = fullOrder();
  int next = 0;
  for (AcDbObjectId& id : all)
    if (given.has(id)) id = ar[next++];
  order_ = all;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSortentsTable::getFullDrawOrder(AcDbObjectIdArray& ents, Adesk::UInt8) const {
  assertReadEnabled();
  ents.removeAll();
  for (const AcDbObjectId& id : fullOrder())
    if (!id.isErased()) ents.append(id);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSortentsTable::getRelativeDrawOrder(AcDbObjectIdArray& ar, Adesk::UInt8) const {
  assertReadEnabled();
  Acad::ErrorStatus es = checkIds(ar);
  if (es != Acad::eOk) return es;
  const IdSet given(ar);
  AcDbObjectIdArray sorted;
  // The ids come back in draw order. A repeated id appears once.
  for (const AcDbObjectId& id : fullOrder())
    if (given.has(id)) sorted.append(id);
  ar = sorted;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSortentsTable::firstEntityIsDrawnBeforeSecond(AcDbObjectId first, AcDbObjectId second,
                                                                    bool& result) const {
  assertReadEnabled();
  std::vector<AcDbObjectId> all = fullOrder();
  auto a = std::find(all.begin(), all.end(), first), b = std::find(all.begin(), all.end(), second);
  // These ids are not passed through checkIds. An id outside the block's entities gives
  // eInvalidInput.
  if (a == all.end() || b == all.end()) return Acad::eInvalidInput;
  result = a < b;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSortentsTable::setBlockId(AcDbObjectId id) {
  // A null id is accepted and clears the block. Any other id must name a block table record.
  if (!id.isNull() && !AcDbBlockTableRecord::cast(zhost::PeekObject(id))) return Acad::eWrongObjectType;
  assertWriteEnabled();
  block_ = id;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbSortentsTable::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
  if (es != Acad::eOk) return es;
  filer->writeHardPointerId(block_);
  // Only the stored order is written, not the full order of the block.
  filer->writeInt32(static_cast<Adesk::Int32>(order_.size()));
  for (const AcDbObjectId& id : order_) filer->writeSoftPointerId(id);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbSortentsTable::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
  if (es != Acad::eOk) return es;
  AcDbHardPointerId block;
  Adesk::Int32 count = 0;
  filer->readHardPointerId(&block);
  filer->readInt32(&count);
  if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
  // A negative count, or a count beyond the bound, marks the record as improperly read before any
  // id is read.
  if (count < 0 || count > 100000000) {
    filer->setFilerStatus(Acad::eDwgObjectImproperlyRead);
    return filer->filerStatus();
  }
  std::vector<AcDbObjectId> order;
  for (Adesk::Int32 i = 0; i < count; ++i) {
    AcDbSoftPointerId id;
    if (filer->readSoftPointerId(&id) != Acad::eOk) return filer->filerStatus();
    order.push_back(id);
  }
  // Fields are assigned only after every read succeeds, so a failed read keeps the old block and
  // order.
  block_ = block;
  order_ = order;
  return Acad::eOk;
}
