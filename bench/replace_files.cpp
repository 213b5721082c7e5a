// Find and replace over drawing files: one appended text replaced in N drawing files of 200
// chains each (read, replaced, saved back), side by side with reading those files' bytes; the
// counter ratio_to_bytes is the replacement's CPU time over the bytes' CPU time (ratio_wall the
// same by the wall clock, which other jobs on the machine stretch). N is 100, or the value of the
// environment variable ZK_REPLACE_FILES (1000 for a project of a thousand drawings).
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
#include "ui/ReplaceTexts.h"

namespace {

namespace fs = std::filesystem;

const int kChainsPerFile = 200;
const int kExtensionsPerChain = 4;

// A folder of n drawing files of kChainsPerFile chains each.
class DrawingFolder {
 public:
  explicit DrawingFolder(int n) : folder_(fs::temp_directory_path() / ("zk-replace-bench-" + std::to_string(n))) {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    AcDbDatabase db(true, true);
    db.disableUndoRecording(true);
    AcDbBlockTableRecord* ms = nullptr;
    acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite);
    for (int k = 0; k < kChainsPerFile; ++k) {
      QBdim* chain = zkbench::MakeBenchChain(k, kExtensionsPerChain, k % 20 == 0 ? L"Flur 1" : L"Bad");
      AcDbObjectId id;
      ms->appendAcDbEntity(id, chain);
      chain->close();
    }
    ms->close();
    for (int k = 0; k < n; ++k) {
      files_.push_back((folder_ / ("plan" + std::to_string(k) + ".dwg")).string());
      db.saveAs(zhost::FromUtf8(files_.back()).c_str());
    }
  }
  ~DrawingFolder() { fs::remove_all(folder_); }

  const std::vector<std::string>& files() const { return files_; }

 private:
  fs::path folder_;
  std::vector<std::string> files_;
};

// Each iteration replaces "Flur 1" by "Flur 2" and back, so every run changes and saves each file.
void BM_ReplaceInFiles(benchmark::State& state) {
  zhost::SetDbDiagnosticsQuiet(true);
  zkbench::ModuleEnvironment module{L"/bench/replace_files.arx"};
  const DrawingFolder folder(static_cast<int>(state.range(0)));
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
    for (const std::string& file : folder.files()) {
      const std::wstring path = zhost::FromUtf8(file);
      AcDbDatabase db(false, true);
      if (db.readDwgFile(path.c_str()) != Acad::eOk) state.SkipWithError("read failed");
      if (ReplaceInDrawingObjects(&db, REPLACE_CHAINS, rule, counts, nullptr) > 0 &&
          db.saveAs(path.c_str()) != Acad::eOk)
        state.SkipWithError("save failed");
    }
    const auto replace = watch.lap();
    replaceTime += replace.first;
    replaceCpu += replace.second;
    if (counts.texts != kChainsPerFile / 20 * static_cast<int>(folder.files().size()))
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

}  // namespace

int main(int argc, char** argv) {
  const char* files = std::getenv("ZK_REPLACE_FILES");
  const int n = files && std::atoi(files) > 0 ? std::atoi(files) : 100;
  benchmark::RegisterBenchmark("BM_ReplaceInFiles", BM_ReplaceInFiles)->Arg(n)->Iterations(3)->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
