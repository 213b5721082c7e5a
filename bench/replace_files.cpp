// Find and replace over drawing files: one appended text replaced in N drawing files of 200
// chains each (read, replaced, saved back), side by side with reading those files' bytes; the
// counter ratio_to_bytes is the replacement's CPU time over the bytes' CPU time (ratio_wall the
// same by the wall clock, which other jobs on the machine stretch). BM_ReplaceInFiles has the text
// in every file; BM_ReplaceInFewFiles in one file of ten (a room name that a few drawings of a
// project hold), so that the others are passed over by their bytes as the dialog does. N is 100,
// or the value of the environment variable ZK_REPLACE_FILES (1000 for a project of a thousand
// drawings).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchChains.h"
#include "bench/Stopwatch.h"
#include "bench/ModuleEnvironment.h"
#include "host/db/AcDbBlockTable.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbOpenObject.h"
#include "host/db/DbDiagnostics.h"
#include "host/win/TextConv.h"
#include "ui/DrawingBytesFilter.h"
#include "ui/ReplaceTexts.h"

namespace {

namespace fs = std::filesystem;

const int kChainsPerFile = 200;
const int kExtensionsPerChain = 4;

// A folder of n drawing files of kChainsPerFile chains each; every `holdingEvery`-th file has
// "Flur 1" as the appended text of every twentieth chain, the others only "Bad".
class DrawingFolder {
 public:
  DrawingFolder(int n, int holdingEvery)
      : folder_(fs::temp_directory_path() /
                ("zk-replace-bench-" + std::to_string(n) + "-" + std::to_string(holdingEvery))) {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    AcDbDatabase holding(true, true), other(true, true);
    Fill(holding, L"Flur 1");
    Fill(other, L"Bad");
    for (int k = 0; k < n; ++k) {
      files_.push_back((folder_ / ("plan" + std::to_string(k) + ".dwg")).string());
      (k % holdingEvery == 0 ? holding : other).saveAs(zhost::FromUtf8(files_.back()).c_str());
    }
    holdingFiles_ = (n + holdingEvery - 1) / holdingEvery;
  }
  ~DrawingFolder() { fs::remove_all(folder_); }

  const std::vector<std::string>& files() const { return files_; }
  int holdingFiles() const { return holdingFiles_; }

 private:
  static void Fill(AcDbDatabase& db, const wchar_t* text) {
    db.disableUndoRecording(true);
    AcDbBlockTableRecord* ms = nullptr;
    acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite);
    for (int k = 0; k < kChainsPerFile; ++k) {
      QBdim* chain = zkbench::MakeBenchChain(k, kExtensionsPerChain, k % 20 == 0 ? text : L"Bad");
      AcDbObjectId id;
      ms->appendAcDbEntity(id, chain);
      chain->close();
    }
    ms->close();
  }

  fs::path folder_;
  std::vector<std::string> files_;
  int holdingFiles_ = 0;
};

// Each iteration replaces "Flur 1" by "Flur 2" and back, so every run changes and saves each file
// that holds the text; as in the dialog, a file whose bytes cannot hold it is not read.
void RunReplacement(benchmark::State& state, int holdingEvery) {
  zhost::SetDbDiagnosticsQuiet(true);
  zkbench::ModuleEnvironment module{L"/bench/replace_files.arx"};
  const DrawingFolder folder(static_cast<int>(state.range(0)), holdingEvery);
  double replaceTime = 0, bytesTime = 0, replaceCpu = 0, bytesCpu = 0;
  size_t byteCount = 0;
  int round = 0;
  for (auto _ : state) {
    ReplaceRule rule;
    rule.find = round % 2 ? L"Flur 2" : L"Flur 1";
    rule.replacement = round % 2 ? L"Flur 1" : L"Flur 2";
    rule.wholeWord = true;
    ++round;
    ReplaceCounts counts;
    zkbench::Stopwatch watch;
    DrawingBytesFilter filter(rule);
    for (const std::string& file : folder.files()) {
      const std::wstring path = zhost::FromUtf8(file);
      if (!filter.FileMayHold(path.c_str())) continue;
      AcDbDatabase db(false, true);
      if (db.readDwgFile(path.c_str()) != Acad::eOk) state.SkipWithError("read failed");
      if (ReplaceInDrawingObjects(&db, REPLACE_CHAINS, rule, counts, nullptr) > 0 &&
          db.saveAs(path.c_str()) != Acad::eOk)
        state.SkipWithError("save failed");
    }
    const auto replace = watch.lap();
    replaceTime += replace.first;
    replaceCpu += replace.second;
    if (counts.texts != kChainsPerFile / 20 * folder.holdingFiles())
      state.SkipWithError("unexpected count");
    watch.restart();
    for (const std::string& file : folder.files()) {
      std::ifstream in(file, std::ios::binary | std::ios::ate);
      std::string bytes(static_cast<size_t>(in.tellg()), '\0');
      in.seekg(0);
      in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      byteCount += bytes.size();
      benchmark::DoNotOptimize(bytes.data());
    }
    const auto read = watch.lap();
    bytesTime += read.first;
    bytesCpu += read.second;
  }
  state.counters["files"] = static_cast<double>(folder.files().size());
  state.counters["replace_s"] = replaceTime / static_cast<double>(state.iterations());
  state.counters["bytes_s"] = bytesTime / static_cast<double>(state.iterations());
  state.counters["replace_cpu_s"] = replaceCpu / static_cast<double>(state.iterations());
  state.counters["ratio_to_bytes"] = bytesCpu > 0 ? replaceCpu / bytesCpu : 0;
  state.counters["ratio_wall"] = bytesTime > 0 ? replaceTime / bytesTime : 0;
  state.counters["MB"] = static_cast<double>(byteCount) / 1e6 / static_cast<double>(state.iterations());
}

void BM_ReplaceInFiles(benchmark::State& state) { RunReplacement(state, 1); }
void BM_ReplaceInFewFiles(benchmark::State& state) { RunReplacement(state, 10); }

}  // namespace

int main(int argc, char** argv) {
  const char* files = std::getenv("ZK_REPLACE_FILES");
  const int n = files && std::atoi(files) > 0 ? std::atoi(files) : 100;
  benchmark::RegisterBenchmark("BM_ReplaceInFiles", BM_ReplaceInFiles)->Arg(n)->Iterations(3)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_ReplaceInFewFiles", BM_ReplaceInFewFiles)
      ->Arg(n)
      ->Iterations(3)
      ->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
