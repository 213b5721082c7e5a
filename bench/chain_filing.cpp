// Filing of the add-on's entities: a drawing of 10,000 chains, or of 10,000 height marks (members
// of one section group), encoded into the drawing format and decoded back (entities per second),
// with the option object loaded from a temporary appdata folder.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/BenchChains.h"
#include "bench/HeightMarks.h"
#include "bench/ModuleEnvironment.h"
#include "host/db/AcDbBlockTable.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbOpenObject.h"
#include "host/db/DbDiagnostics.h"
#include "host/db/DwgFile.h"
#include "proxy/QBdim.h"
#include "proxy/QBdimHeight.h"

namespace {

// Passed to MakeBenchChain for every chain, so each of the n chains in the chain drawing has the
// same number of extensions.
const int kExtensionsPerChain = 6;

// The option object with its defaults, the module marked as running, the chain and height mark
// classes known.
class ChainEnvironment {
 public:
  // module_ is built before this body runs, so the module is already running with the chain class
  // known; the height mark class is registered here only when no earlier environment in the
  // process did so.
  ChainEnvironment() {
    zhost::SetDbDiagnosticsQuiet(true);
    if (!QBdimHeight::desc()) QBdimHeight::rxInit();
  }

  CGlobDimOptions& options() { return module_.options(); }

 private:
  zkbench::ModuleEnvironment module_{L"/bench/chain_filing.arx"};
};

// The unnamed environment is unused; it is there so this maker fits DrawingMaker like the height
// mark one. Undo recording is off, so appending the n chains records no undo.
std::unique_ptr<AcDbDatabase> MakeChainDrawing(ChainEnvironment&, int n) {
  std::unique_ptr<AcDbDatabase> db(new AcDbDatabase(true, true));
  db->disableUndoRecording(true);
  AcDbBlockTableRecord* ms = nullptr;
  acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite);
  for (int k = 0; k < n; ++k) {
    QBdim* chain = zkbench::MakeBenchChain(k, kExtensionsPerChain, L"OK FFB");
    AcDbObjectId id;
    ms->appendAcDbEntity(id, chain);
    chain->close();
  }
  ms->close();
  return db;
}

// One section group: a base and n - 1 members.
std::unique_ptr<AcDbDatabase> MakeHeightMarkDrawing(ChainEnvironment& env, int n) {
  // A base plus n - 1 members gives n entities, which keeps entities/s comparable with the chain
  // drawing: for n = 10,000 the members sit at y = 1 to 9,999. AppendSectionGroup also makes this
  // db the working database.
  std::unique_ptr<AcDbDatabase> db(new AcDbDatabase(true, true));
  db->disableUndoRecording(true);
  zkbench::AppendSectionGroup(env.options(), *db, n - 1, 0.0);
  return db;
}

using DrawingMaker = std::unique_ptr<AcDbDatabase> (*)(ChainEnvironment&, int);

// The drawing is built once, before the clock runs; each iteration encodes it into a fresh string.
void BM_Encode(benchmark::State& state, DrawingMaker make) {
  ChainEnvironment env;
  const int n = static_cast<int>(state.range(0));
  std::unique_ptr<AcDbDatabase> db = make(env, n);
  for (auto _ : state) {
    std::string bytes;
    std::wstring error;
    if (zhost::EncodeDrawing(db.get(), bytes, error) != Acad::eOk) state.SkipWithError("encode failed");
    benchmark::DoNotOptimize(bytes.data());
  }
  // A rate counter divides by the measured time: 10,000 entities over 50 iterations taking 2 s
  // gives 250,000 entities/s.
  state.counters["entities/s"] = benchmark::Counter(double(n) * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_Decode(benchmark::State& state, DrawingMaker make) {
  ChainEnvironment env;
  const int n = static_cast<int>(state.range(0));
  std::string bytes;
  std::wstring error;
  // The drawing from make lives only until the end of this statement; only its bytes are kept for
  // the loop.
  if (zhost::EncodeDrawing(make(env, n).get(), bytes, error) != Acad::eOk) {
    state.SkipWithError("encode failed");
    return;
  }
  for (auto _ : state) {
    // The database is built without default contents, since decoding fills it in.
    std::unique_ptr<AcDbDatabase> db(new AcDbDatabase(false, true));
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    if (zhost::DecodeDrawing(data, bytes.size(), db.get(), error) != Acad::eOk) state.SkipWithError("decode failed");
    // Tearing the decoded database down is kept out of the timed part.
    state.PauseTiming();
    db.reset();
    state.ResumeTiming();
  }
  state.counters["entities/s"] = benchmark::Counter(double(n) * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_EncodeChains(benchmark::State& state) { BM_Encode(state, MakeChainDrawing); }
void BM_DecodeChains(benchmark::State& state) { BM_Decode(state, MakeChainDrawing); }
void BM_EncodeHeightMarks(benchmark::State& state) { BM_Encode(state, MakeHeightMarkDrawing); }
void BM_DecodeHeightMarks(benchmark::State& state) { BM_Decode(state, MakeHeightMarkDrawing); }

BENCHMARK(BM_EncodeChains)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeChains)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeHeightMarks)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeHeightMarks)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
