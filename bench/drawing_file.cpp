// Drawing files: saving and reading a drawing of 1,000 to 100,000 entities (entities per
// second, and the time against plainly writing or reading the same file's bytes in the same
// run), the memory a line takes in a drawing read from a file, and opening and closing objects.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/Stopwatch.h"
#include "host/db/AcDbEntity.h"
#include "host/db/AcDbBlockTable.h"
#include "host/db/AcDbCircle.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbLine.h"
#include "host/db/AcDbOpenObject.h"
#include "host/db/DbDiagnostics.h"
#include "host/db/DwgFile.h"
#include "host/db/DxfReader.h"
#include "host/win/Files.h"
#include "host/win/TextConv.h"

namespace {

// A drawing of n entities (lines and circles) in model space.
std::unique_ptr<AcDbDatabase> MakeDrawing(int n, std::vector<AcDbObjectId>* ids = nullptr) {
  std::unique_ptr<AcDbDatabase> db(new AcDbDatabase(true, true));
  db->disableUndoRecording(true);
  AcDbBlockTableRecord* ms = nullptr;
  acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite);
  for (int k = 0; k < n; ++k) {
    AcDbEntity* ent = (k % 2) ? static_cast<AcDbEntity*>(new AcDbCircle(AcGePoint3d(k, k, 0), AcGeVector3d(0, 0, 1), 1 + k % 7))
                              : new AcDbLine(AcGePoint3d(k, 0, 0), AcGePoint3d(k, 10, 0));
    AcDbObjectId id;
    ms->appendAcDbEntity(id, ent);
    ent->close();
    if (ids) ids->push_back(id);
  }
  ms->close();
  return db;
}

struct TempFile {
  std::string folder, path;
  TempFile() {
    std::string base = std::filesystem::temp_directory_path().string() + "/zkbench-dwg-XXXXXX";
    folder = mkdtemp(base.data()) ? base : std::string(".");
    path = folder + "/drawing.dwg";
  }
  ~TempFile() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
};

// What a plain program does with a file's bytes: read() them into a buffer of the file's size,
// or write() them to a new file.
bool ReadBytes(const std::string& path, std::string& bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  bool ok = ::fstat(fd, &st) == 0;
  if (ok) bytes.resize(static_cast<size_t>(st.st_size));
  size_t used = 0;
  while (ok && used < bytes.size()) {
    const ssize_t n = ::read(fd, &bytes[used], bytes.size() - used);
    ok = n > 0;
    if (ok) used += static_cast<size_t>(n);
  }
  ::close(fd);
  return ok;
}

bool WriteBytes(const std::string& path, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  const bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  return ::close(fd) == 0 && ok;
}

// What a careful plain program does to replace a file with new bytes: write them to a new file
// beside it and rename that over the old one.
bool ReplaceWithBytes(const std::string& path, const std::string& bytes) {
  const std::string temp = path + ".new";
  return WriteBytes(temp, bytes) && ::rename(temp.c_str(), path.c_str()) == 0;
}

// The drawing step and the byte step, summed over the iterations, into the counters; for a
// save also the replacing byte step (replaceCpu).
struct RatioToBytes {
  double drawingWall = 0, drawingCpu = 0, bytesWall = 0, bytesCpu = 0, replaceCpu = 0;
  void report(benchmark::State& state, int n, size_t fileSize) const {
    state.counters["entities/s"] = double(n) * double(state.iterations()) / (drawingWall > 0 ? drawingWall : 1);
    state.counters["ratio_to_bytes"] = bytesCpu > 0 ? drawingCpu / bytesCpu : 0;
    if (replaceCpu > 0) state.counters["ratio_to_replace"] = drawingCpu / replaceCpu;
    state.counters["ratio_wall"] = bytesWall > 0 ? drawingWall / bytesWall : 0;
    state.counters["file_MB"] = double(fileSize) / 1e6;
  }
};

// Saving the drawing, and plainly writing the file's bytes to another file in the same run:
// ratio = save time / byte write time. The save replaces the file of the iteration before, so
// ratio_to_replace compares it with replacing a file by the same bytes (written beside it and
// renamed over it), which costs the file system more than writing a new file.
void BM_SaveDrawing(benchmark::State& state) {
  zhost::SetDbDiagnosticsQuiet(true);
  const int n = static_cast<int>(state.range(0));
  std::unique_ptr<AcDbDatabase> db = MakeDrawing(n);
  TempFile file;
  const std::wstring path = zhost::FromUtf8(file.path);
  const std::string plain = file.folder + "/bytes.dwg";
  const std::string replaced = file.folder + "/replaced.dwg";
  RatioToBytes sums;
  std::string bytes;
  // Every timed save and replacement has a file of the drawing's size to replace.
  if (db->saveAs(path.c_str()) != Acad::eOk || !ReadBytes(file.path, bytes) || !WriteBytes(replaced, bytes))
    state.SkipWithError("first save failed");
  for (auto _ : state) {
    zkbench::Stopwatch watch;
    if (db->saveAs(path.c_str()) != Acad::eOk) state.SkipWithError("save failed");
    const auto drawing = watch.lap();
    state.PauseTiming();
    ReadBytes(file.path, bytes);
    std::remove(plain.c_str());
    state.ResumeTiming();
    watch.restart();
    if (!WriteBytes(plain, bytes)) state.SkipWithError("write failed");
    const auto plainWrite = watch.lap();
    if (!ReplaceWithBytes(replaced, bytes)) state.SkipWithError("replace failed");
    sums.replaceCpu += watch.lap().second;
    sums.drawingWall += drawing.first;
    sums.drawingCpu += drawing.second;
    sums.bytesWall += plainWrite.first;
    sums.bytesCpu += plainWrite.second;
  }
  sums.report(state, n, bytes.size());
}

// Reading the drawing, and plainly reading the file's bytes in the same run: ratio = drawing
// read time / byte read time.
void BM_ReadDrawing(benchmark::State& state) {
  zhost::SetDbDiagnosticsQuiet(true);
  const int n = static_cast<int>(state.range(0));
  TempFile file;
  const std::wstring path = zhost::FromUtf8(file.path);
  MakeDrawing(n)->saveAs(path.c_str());
  RatioToBytes sums;
  std::string bytes;
  for (auto _ : state) {
    zkbench::Stopwatch watch;
    std::wstring error;
    std::unique_ptr<AcDbDatabase> db(zhost::ReadDrawingFile(path, error));
    const auto drawing = watch.lap();
    if (!db) state.SkipWithError("read failed");
    std::string fresh;
    watch.restart();
    if (!ReadBytes(file.path, fresh)) state.SkipWithError("byte read failed");
    benchmark::DoNotOptimize(fresh.data());
    const auto plainRead = watch.lap();
    sums.drawingWall += drawing.first;
    sums.drawingCpu += drawing.second;
    sums.bytesWall += plainRead.first;
    sums.bytesCpu += plainRead.second;
    bytes.swap(fresh);
    state.PauseTiming();
    db.reset();
    state.ResumeTiming();
  }
  sums.report(state, n, bytes.size());
}

// The resident memory of this process, in bytes.
double ResidentBytes() {
  long pages = 0, resident = 0;
  std::ifstream statm("/proc/self/statm");
  statm >> pages >> resident;
  return double(resident) * double(sysconf(_SC_PAGESIZE));
}

// A DXF file of n lines on layer "0" in model space.
void WriteLinesDxf(const std::string& path, int n) {
  std::string out = "0\nSECTION\n2\nENTITIES\n";
  char buf[256];
  for (int k = 0; k < n; ++k) {
    std::snprintf(buf, sizeof buf, "0\nLINE\n5\n%X\n8\n0\n10\n%d\n20\n0\n30\n0\n11\n%d\n21\n10\n31\n0\n", 0x100 + k, k, k);
    out += buf;
  }
  out += "0\nENDSEC\n0\nEOF\n";
  std::ofstream(path, std::ios::binary) << out;
}

// The memory a line takes in a drawing of n lines read from a DXF file (range 1 = 0) or from
// the drawing format (1): the growth of the resident size over the read, per line. The heap is
// trimmed before and after, so that what the read freed again does not count.
void BM_LineMemory(benchmark::State& state) {
  zhost::SetDbDiagnosticsQuiet(true);
  const int n = static_cast<int>(state.range(0));
  const bool dxf = state.range(1) == 0;
  TempFile file;
  const std::string dxfPath = file.folder + "/lines.dxf";
  WriteLinesDxf(dxfPath, n);
  if (!dxf) {
    std::wstring error;
    std::unique_ptr<AcDbDatabase> db(zhost::ReadDxfFile(zhost::FromUtf8(dxfPath), error));
    if (!db || db->saveAs(zhost::FromUtf8(file.path).c_str()) != Acad::eOk) state.SkipWithError("no drawing file");
  }
  double perLine = 0;
  for (auto _ : state) {
    malloc_trim(0);
    const double before = ResidentBytes();
    std::wstring error;
    std::unique_ptr<AcDbDatabase> db(dxf ? zhost::ReadDxfFile(zhost::FromUtf8(dxfPath), error)
                                         : zhost::ReadDrawingFile(zhost::FromUtf8(file.path), error));
    if (!db) state.SkipWithError("read failed");
    malloc_trim(0);
    perLine = (ResidentBytes() - before) / n;
    state.PauseTiming();
    db.reset();
    state.ResumeTiming();
  }
  state.counters["bytes_per_line"] = perLine;
}

void BM_OpenCloseObjects(benchmark::State& state) {
  zhost::SetDbDiagnosticsQuiet(true);
  std::vector<AcDbObjectId> ids;
  std::unique_ptr<AcDbDatabase> db = MakeDrawing(static_cast<int>(state.range(0)), &ids);
  for (auto _ : state) {
    for (const AcDbObjectId& id : ids) {
      AcDbEntity* ent = nullptr;
      if (acdbOpenObject(ent, id, AcDb::kForRead) == Acad::eOk) ent->close();
    }
  }
  state.counters["opens/s"] = benchmark::Counter(double(ids.size()) * state.iterations(), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_SaveDrawing)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDrawing)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineMemory)->Args({200000, 0})->Args({200000, 1})->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCloseObjects)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
