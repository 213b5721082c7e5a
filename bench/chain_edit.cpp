// Editing chains with the host's tools: a stretch window over the last measured points of a chain
// of 1,000 segments (the chain re-places only what moved, so the time should not grow with the
// chain), and MOVE of 1,000 and 10,000 chains of a drawing, each opened, transformed and closed
// inside the host's MOVE command (linear in the number of chains).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/BenchChains.h"
#include "bench/ModuleEnvironment.h"
#include "bench/RunningHostHeap.h"
#include "host/db/AcDbBlockTable.h"
#include "host/db/AcDbOpenObject.h"
#include "host/ed/CommandProcessor.h"
#include "proxy/QBdim.h"

namespace {

zkbench::ModuleDrawing& Environment() {
  static zkbench::ModuleDrawing environment(L"/bench/chain_edit.arx");
  return environment;
}

// A horizontal chain of `segments` segments of 1 m.
std::unique_ptr<QBdim> MakeChain(int segments) {
  Environment();
  return std::unique_ptr<QBdim>(zkbench::MakeSegmentChain(segments));
}

void BM_StretchLongChain(benchmark::State& state) {
  const int segments = static_cast<int>(state.range(0));
  std::unique_ptr<QBdim> chain = MakeChain(segments);
  const int n = chain->GetExtensions();
  if (n != segments + 1) {
    state.SkipWithError("the chain lost points");
    return;
  }
  // The measured-point grips of the last three extensions (grip 4k - 1 for extension k).
  AcDbIntArray indices;
  for (int k = n - 3; k < n; ++k) indices.append(4 * k - 1);
  double step = 0.25;
  for (auto _ : state) {
    chain->moveStretchPointsAt(indices, AcGeVector3d(step, 0, 0));
    step = -step;
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["segments"] = segments;
}

BENCHMARK(BM_StretchLongChain)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_MoveManyChains(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  AcDbDatabase& db = Environment().drawing.db();
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, db.modelSpaceId(), AcDb::kForWrite) != Acad::eOk) {
    state.SkipWithError("no model space");
    return;
  }
  std::vector<AcDbObjectId> ids;
  for (int k = 0; k < count; ++k) {
    AcDbObjectId id;
    QBdim* chain = zkbench::MakeBenchChain(k, 6, L"appended");
    space->appendAcDbEntity(id, chain);
    chain->close();
    ids.push_back(id);
  }
  space->close();
  double dy = 1.0;
  for (auto _ : state) {
    const AcGeMatrix3d move = AcGeMatrix3d::translation(AcGeVector3d(0, dy, 0));
    zhost::CommandProcessor::instance().runHostCommand(L"MOVE", [&] {
      for (const AcDbObjectId& id : ids) {
        QBdim* chain = nullptr;
        if (acdbOpenObject(chain, id, AcDb::kForWrite) != Acad::eOk) continue;
        chain->transformBy(move);
        chain->close();
      }
    });
    dy = -dy;
  }
  for (const AcDbObjectId& id : ids) {
    AcDbObject* chain = nullptr;
    if (acdbOpenObject(chain, id, AcDb::kForWrite) != Acad::eOk) continue;
    chain->erase();
    chain->close();
  }
  state.SetItemsProcessed(state.iterations() * count);
  state.SetComplexityN(count);
}

BENCHMARK(BM_MoveManyChains)->Arg(1000)->Arg(10000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  zkbench::KeepHeapAsARunningHost();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
