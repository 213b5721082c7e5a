// Dimension by a fence line over drawings of 1,000, 10,000 and 100,000 lines. Two measures:
//   BM_FenceAcrossAllLines: the fence crosses every line (the temporary fence polyline, the
//     fence selection and one intersection per line), so both the selection and the crossings
//     grow with the drawing; the cost should grow linearly.
//   BM_DimByLineAcrossDrawing: the whole step with scripted answers (fence, selection,
//     intersections, the chain through 50 crossings and its insertion into the drawing); the
//     selection over the drawing is what grows, again linearly.
// The reported complexity (and the per-item rate) shows the growth.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/ModuleEnvironment.h"
#include "host/db/AcDb2dPolyline.h"
#include "host/db/AcDbBlockTable.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbLine.h"
#include "host/db/AcDbOpenObject.h"
#include "host/win/Console.h"
#include "proxy/DimByLine.h"
#include "proxy/QBdim.h"
#include "tests/support/ScriptedInput.h"

namespace {

// The module running with its option object, the chain class, and a drawing of n vertical lines
// (x = 0 ... n-1, y from 0 to 10) as the working database.
struct DrawingEnvironment {
  explicit DrawingEnvironment(int n) {
    zhost::Console::instance().setQuiet(true);
    AcDbBlockTableRecord* space = nullptr;
    db.disableUndoRecording(true);
    acdbOpenObject(space, db.modelSpaceId(), AcDb::kForWrite);
    for (int k = 0; k < n; ++k) {
      auto* line = new AcDbLine(AcGePoint3d(k, 0, 0), AcGePoint3d(k, 10, 0));
      AcDbObjectId id;
      space->appendAcDbEntity(id, line);
      line->close();
    }
    space->close();
    db.disableUndoRecording(false);
  }
  zkbench::ModuleEnvironment module{L"/bench/dim_by_line.arx"};
  zkbench::WorkingDrawing drawing;
  AcDbDatabase& db = drawing.db();
};

void BM_FenceAcrossAllLines(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  DrawingEnvironment environment(n);
  AcGePoint3dArray fence;
  fence.append(AcGePoint3d(-0.5, 5, 0));
  fence.append(AcGePoint3d(n, 5, 0));
  int crossings = 0;
  for (auto _ : state) {
    environment.db.disableUndoRecording(true);
    auto* pline = new AcDb2dPolyline(AcDb::k2dSimplePoly, fence);
    AcDbObjectId id;
    if (addToDb(pline, id) != Acad::eOk) {
      delete pline;
      state.SkipWithError("the fence could not be added");
      break;
    }
    AcGePoint3dArray points;
    GetIntersectPoints(pline, points);
    pline->erase();
    pline->close();
    environment.db.disableUndoRecording(false);
    crossings = points.length();
  }
  if (crossings != n) state.SkipWithError("not every line was crossed");
  state.counters["crossings"] = crossings;
  state.SetComplexityN(n);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_FenceAcrossAllLines)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

// The chains model space holds.
std::vector<AcDbObjectId> Chains(AcDbDatabase& db) {
  std::vector<AcDbObjectId> ids;
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, db.modelSpaceId(), AcDb::kForRead) != Acad::eOk) return ids;
  for (AcDbObjectId id : space->entityIds()) {
    QBdim* chain = nullptr;
    if (id.isErased() || acdbOpenObject(chain, id, AcDb::kForRead) != Acad::eOk) continue;
    chain->close();
    ids.push_back(id);
  }
  space->close();
  return ids;
}

void BM_DimByLineAcrossDrawing(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  DrawingEnvironment environment(n);
  for (auto _ : state) {
    // A fence across the first 50 lines; the chain's dimension line at y = 80.
    zktest::WithAnswers({L"-0.5,5", L"49.5,5", L"", L"0.5,80"}, [] { MakeDimByLine(DIMTYPE_HORIZONTAL); });

    state.PauseTiming();
    const std::vector<AcDbObjectId> chains = Chains(environment.db);
    if (chains.size() != 1) state.SkipWithError("no chain was made");
    for (AcDbObjectId id : chains) {
      AcDbEntity* chain = nullptr;
      if (acdbOpenObject(chain, id, AcDb::kForWrite) != Acad::eOk) continue;
      chain->erase();
      chain->close();
    }
    state.ResumeTiming();
  }
  state.SetComplexityN(n);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_DimByLineAcrossDrawing)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
