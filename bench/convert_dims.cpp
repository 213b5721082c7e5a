// Converting 10,000 host dimensions into chains and back: rows of touching rotated dimensions,
// each row joined into one chain, each chain turned into dimensions again. Reported per
// dimension, for rows of 10, 100 and 1,000 dimensions on one dimension line. The joining scans
// the records after each row's first one again after every scan that joined something, so the
// cost per dimension grows with the number of rows times the scans; the complexity shows how.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "acadobjects/AcadDimsToChains.h"
#include "acadobjects/ChainsToAcadDims.h"
#include "acadobjects/DocLocks.h"
#include "acadobjects/DocumentServices.h"
#include "acadobjects/EntityServices.h"
#include "bench/PaletteSession.h"
#include "host/db/AcDbBlockTable.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbOpenObject.h"
#include "host/db/AcDbRotatedDimension.h"
#include "host/rx/AcRxClass.h"
#include "proxy/QBdim.h"

namespace {

const int kDimensions = 10000;

// Rows of `perLine` touching dimensions of 100 units each, every row on its own dimension line.
void AddRows(int perLine) {
  for (int k = 0; k < kDimensions; ++k) {
    const double y = 1000.0 * (k / perLine);
    const double x = 100.0 * (k % perLine);
    auto* dim = new AcDbRotatedDimension(0.0, {x, y, 0}, {x + 100, y, 0}, {x, y - 300, 0});
    if (AppendEntity(dim, nullptr, 0) != Acad::eOk) delete dim;
  }
}

// The model space's entities of a class.
template <class T>
AcDbObjectIdArray IdsOf() {
  AcDbObjectIdArray ids;
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, CurDwg()->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return ids;
  AcDbBlockTableRecordIterator* it = nullptr;
  space->newIterator(it);
  space->close();
  for (; it && !it->done(); it->step()) {
    AcDbObjectId id;
    if (it->getEntityId(id) == Acad::eOk && id.objectClass() && id.objectClass()->isDerivedFrom(T::desc()))
      ids.append(id);
  }
  delete it;
  return ids;
}

void BM_DimensionsToChainsAndBack(benchmark::State& state) {
  zkbench::PaletteSession session(L"KorvexConvertBench");
  if (!session.ok()) {
    state.SkipWithError("palette not created");
    return;
  }
  const int perLine = static_cast<int>(state.range(0));
  AddRows(perLine);
  for (auto _ : state) {
    int counter = 0;
    DimConvertRecords records;
    const AcDbObjectIdArray dims = IdsOf<AcDbDimension>();
    for (int k = 0; k < dims.length(); ++k) {
      AcDbEntity* entity = nullptr;
      if (acdbOpenObject(entity, dims[k], AcDb::kForRead) != Acad::eOk) continue;
      std::unique_ptr<DimConvertRecord> record = Acad2Zenkora(entity, false, counter);
      entity->close();
      if (record) records.push_back(std::move(record));
    }
    const int chains = GroupDimsIntoChains(records, AcDbObjectId::kNull);
    if (chains != kDimensions / perLine) state.SkipWithError("rows were not joined into one chain each");
    const AcDbObjectIdArray made = IdsOf<QBdim>();
    // The command holds the drawing's lock while it converts.
    CDocLockScope lock(CurDwg());
    int converted = 0;
    for (int k = 0; k < made.length(); ++k) {
      AcDbEntity* entity = nullptr;
      if (acdbOpenObject(entity, made[k], AcDb::kForRead) != Acad::eOk) continue;
      Zenkora2Acad(entity, nullptr, converted, false, false, false);
      entity->close();
    }
    if (IdsOf<AcDbDimension>().length() != kDimensions) state.SkipWithError("dimensions were lost");
  }
  state.SetItemsProcessed(state.iterations() * kDimensions);
  state.SetComplexityN(perLine);
}
BENCHMARK(BM_DimensionsToChainsAndBack)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(1)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
