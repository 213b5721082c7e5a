// The workbench after a click, on a drawing of 10,000 chains: the click's script lines run (a
// line drawn by two clicks), then the page's change is gathered as the server sends it. Reports
// the time from the click to the change ready and the bytes sent per update; the goal is well
// under 100 ms. The first, whole state (what a page gets when it connects) is timed apart.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/BenchChains.h"
#include "bench/ModuleEnvironment.h"
#include "host/ap/AcApDocManager.h"
#include "host/ap/AcApDocument.h"
#include "host/db/AcDbBlockTable.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbOpenObject.h"
#include "host/db/DbDiagnostics.h"
#include "host/ed/CommandProcessor.h"
#include "host/web/WorkbenchView.h"
#include "host/win/Console.h"

namespace {

constexpr int kChains = 10000;
constexpr int kExtensionsPerChain = 6;

// The add-on running, a current drawing with the chains, the transcript kept quiet.
struct PlanEnvironment {
  PlanEnvironment() {
    zhost::SetDbDiagnosticsQuiet(true);
    zhost::Console::instance().setQuiet(true);
    AcApDocManager* docs = acDocManagerPtr();
    if (!docs->curDocument()) docs->newDocument();
    AcApDocument* doc = docs->curDocument();
    AcDbDatabase* db = doc->database();
    docs->lockDocument(doc, AcAp::kWrite);
    AcDbBlockTableRecord* ms = nullptr;
    if (acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite) != Acad::eOk) {
      std::fprintf(stderr, "the drawing's model space cannot be opened\n");
      std::exit(1);
    }
    for (int k = 0; k < kChains; ++k) {
      QBdim* chain = zkbench::MakeBenchChain(k, kExtensionsPerChain, L"OK FFB");
      AcDbObjectId id;
      ms->appendAcDbEntity(id, chain);
      chain->close();
    }
    ms->close();
    docs->unlockDocument(doc);
  }
  zkbench::ModuleEnvironment module{L"/bench/workbench_update.arx"};
};

PlanEnvironment& Plan() {
  static PlanEnvironment plan;
  return plan;
}

// The script lines of one person's action: a line by two clicks, ended with Enter.
void Click(int n) {
  const std::wstring y = std::to_wstring(-100 - n % 1000);
  zhost::LinesSource lines({L"LINE", L"0," + y, L"500," + y, L""});
  zhost::CommandProcessor& processor = zhost::CommandProcessor::instance();
  processor.setSource(&lines);
  processor.run();
  processor.setSource(nullptr);
}

void BM_WholeStateOnConnect(benchmark::State& state) {
  Plan();
  size_t bytes = 0;
  for (auto _ : state) {
    zhost::WorkbenchView view("/nonexistent");
    bytes = view.changes().dump().size();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WholeStateOnConnect)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ClickToUpdatedView(benchmark::State& state) {
  Plan();
  zhost::WorkbenchView view("/nonexistent");
  view.changes();  // the page has the whole drawing
  size_t bytes = 0, updates = 0;
  int n = 0;
  for (auto _ : state) {
    Click(n++);
    const std::string change = view.changes().dump();
    bytes += change.size();
    ++updates;
  }
  state.counters["bytes/update"] = static_cast<double>(bytes) / static_cast<double>(updates ? updates : 1);
}
BENCHMARK(BM_ClickToUpdatedView)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
