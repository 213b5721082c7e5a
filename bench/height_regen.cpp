// Regenerating 1,000 and 10,000 height marks of one drawing: each mark opened for read and drawn
// into the host's regeneration record, either the members of one section group (each opens its
// base to see that it is there) or plan marks. The time per mark should stay flat; the reported
// complexity says how it grows.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/HeightMarks.h"
#include "bench/ModuleEnvironment.h"
#include "bench/RunningHostHeap.h"
#include "host/db/AcDbOpenObject.h"
#include "host/gi/Regenerate.h"
#include "proxy/QBdimHeight.h"

namespace {

struct RegenEnvironment {
  RegenEnvironment() {
    if (!QBdimHeight::desc()) QBdimHeight::rxInit();
    zkbench::KeepHeapAsARunningHost();
  }
  zkbench::ModuleEnvironment module{L"/bench/height_regen.arx"};
};

RegenEnvironment& Environment() {
  static RegenEnvironment environment;
  return environment;
}

enum MarkKind { kSectionMembers, kPlanMarks };

std::vector<AcDbObjectId> AppendMarks(AcDbDatabase& db, MarkKind kind, int n) {
  CGlobDimOptions& options = Environment().module.options();
  if (kind == kSectionMembers) return zkbench::AppendSectionGroup(options, db, n, 0.0);
  std::vector<AcDbEntity*> marks;
  for (int i = 0; i < n; ++i) {
    const AcGePoint3d at(10.0 * (i % 100), 10.0 * (i / 100), 0);
    QBdimHeight* mark = zktest::NewHeightMark(options.heightSet, 1, HDIM_KIND_MARK, at, at);
    mark->m_dHeight1 = i * 0.01;
    marks.push_back(mark);
  }
  return zkbench::AppendAll(db, marks);
}

// Draws every mark into the record.
void DrawAll(const std::vector<AcDbObjectId>& ids, zhost::RegenRecord& record) {
  for (AcDbObjectId id : ids) {
    AcDbEntity* mark = nullptr;
    if (acdbOpenObject(mark, id, AcDb::kForRead) != Acad::eOk) continue;
    zhost::DrawEntity(mark, record);
    mark->close();
  }
}

// The number of entities of the record that drew a value text. A member whose base did not open
// draws "!!!" as its suffix, which does not count.
int MarksWithValue(const zhost::RegenRecord& record) {
  int withValue = 0;
  for (const zhost::EntityGraphics& entity : record.entities) {
    bool value = false;
    bool noBase = false;
    for (const zhost::Primitive& p : entity.primitives) {
      if (p.kind != zhost::Primitive::kText) continue;
      value = true;
      if (p.text.find(L"!!!") != std::wstring::npos) noBase = true;
    }
    if (value && !noBase) ++withValue;
  }
  return withValue;
}

void BM_RegenerateHeightMarks(benchmark::State& state, MarkKind kind) {
  const int n = static_cast<int>(state.range(0));
  Environment();
  zkbench::WorkingDrawing drawing;
  const std::vector<AcDbObjectId> ids = AppendMarks(drawing.db(), kind, n);
  // One regeneration before the clock runs, so that the heap has grown to the record's size.
  zhost::RegenRecord warmUp;
  DrawAll(ids, warmUp);
  if (MarksWithValue(warmUp) != n) {
    state.SkipWithError("not every mark drew its value");
    return;
  }
  size_t primitives = 0;
  for (auto _ : state) {
    zhost::RegenRecord record;
    DrawAll(ids, record);
    primitives = record.primitiveCount();
    benchmark::DoNotOptimize(primitives);
  }
  state.SetComplexityN(n);
  state.SetItemsProcessed(state.iterations() * n);
  state.counters["per_mark"] =
      benchmark::Counter(n, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["primitives"] = static_cast<double>(primitives);
}

BENCHMARK_CAPTURE(BM_RegenerateHeightMarks, section_members, kSectionMembers)
    ->Arg(1000)
    ->Arg(10000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RegenerateHeightMarks, plan_marks, kPlanMarks)
    ->Arg(1000)
    ->Arg(10000)
    ->Complexity()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
