// INI lookups through the cache against direct reads from the disk.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/mfc/CString.h"
#include "host/win/Files.h"
#include "host/win/Profile.h"
#include "host/win/TextConv.h"
#include "settings/IniFiles.h"

namespace {

// A file of the size of a working option file: 20 sections of 40 keys. Writing it key by key
// takes seconds, and Google Benchmark calls each benchmark several times while it settles the
// iteration count, so the file is written once per program and removed at its end.
struct IniFile {
  std::string folder;
  std::wstring path;
  IniFile() {
    std::string base = std::filesystem::temp_directory_path().string() + "/zkbench-XXXXXX";
    folder = mkdtemp(base.data()) ? base : std::string();
    path = zhost::FromUtf8(folder + "/Options.ini");
    for (int s = 0; s < 20; ++s) {
      CString section;
      section.Format(L"Section%d", s);
      for (int k = 0; k < 40; ++k) {
        CString key, value;
        key.Format(L"Key%d", k);
        value.Format(L"value %d/%d", s, k);
        WritePrivateProfileStringW(section, key, value, path.c_str());
      }
    }
  }
  ~IniFile() {
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
};

IniFile* theFile = nullptr;

const std::wstring& OptionFile() {
  if (!theFile) theFile = new IniFile;
  return theFile->path;
}

// Every run starts with an empty cache and the appdata folder beside the file.
struct IniFixture {
  const std::wstring& file;
  IniFixture() : file(OptionFile()) {
    zhost::SetAppDataFolder(zhost::FromUtf8(theFile->folder + "/AppData"));
    ResetIniState();
  }
  ~IniFixture() { ResetIniState(); }
};

void BM_CachedRead(benchmark::State& state) {
  IniFixture fixture;
  int i = 0;
  for (auto _ : state) {
    CString key;
    key.Format(L"Key%d", i++ % 40);
    benchmark::DoNotOptimize(ReadEntryFromIni(fixture.file.c_str(), L"Section10", key).GetLength());
  }
}
BENCHMARK(BM_CachedRead);

void BM_DirectRead(benchmark::State& state) {
  IniFixture fixture;
  int i = 0;
  for (auto _ : state) {
    CString key;
    key.Format(L"Key%d", i++ % 40);
    benchmark::DoNotOptimize(ReadEntryFromDisk(fixture.file.c_str(), L"Section10", key).GetLength());
  }
}
BENCHMARK(BM_DirectRead);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  delete theFile;
  return 0;
}
