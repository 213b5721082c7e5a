// LoadOptions on an option file that holds every key of every mode set.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/ModuleEnvironment.h"
#include "host/win/Profile.h"
#include "host/win/TextConv.h"
#include "settings/GlobDimOptions.h"
#include "settings/IniFiles.h"
#include "settings/OptionTable.h"

namespace {

// An option file with a value under every key of every set, and a main file naming it.
std::wstring PrepareFiles(const std::string& folder) {
  std::wstring optionFile = zhost::FromUtf8(folder + "/AllKeys.ini");
  for (int mode : {MODE_DIM, MODE_HEIGHT, MODE_TEXT}) {
    CString section = CGlobDimOptions::SectionPrefix(mode) + L"MainOptions";
    bool height = mode == MODE_HEIGHT;
    for (size_t i = 0; i < kOptionKeyCount; ++i) {
      const OptionKeyRow& row = kOptionKeys[i];
      if (row.type == OT_GEN_INT || row.type == OT_GEN_STRING) continue;
      const wchar_t* key = height && row.heightKey ? row.heightKey : row.key;
      const wchar_t* value = row.type == OT_STRING ? L"1:100" : L"2";
      WritePrivateProfileStringW(section, key, value, optionFile.c_str());
    }
    CGlobDimOptions::MakeDefaultIniValues(optionFile.c_str(), mode);
  }
  for (size_t i = 0; i < kOptionKeyCount; ++i) {
    const OptionKeyRow& row = kOptionKeys[i];
    if (row.type == OT_GEN_INT) WritePrivateProfileStringW(L"General Info", row.key, L"1", optionFile.c_str());
  }
  return optionFile;
}

void BM_LoadOptions(benchmark::State& state) {
  zkbench::ModuleEnvironment environment(L"/bench/option_load.arx", zkbench::ModuleEnvironment::kResources);
  std::wstring optionFile = PrepareFiles(environment.folder());
  ResetIniState();
  WritePrivateProfileStringW(L"General Info", L"CurOptionsFile", optionFile.c_str(), GetIniFileName());
  CGlobDimOptions& options = environment.options();
  pGlobDimOptions = &options;
  bool cold = state.range(0) != 0;
  for (auto _ : state) {
    // Cold: every value comes from the disk, as at the first load of a session.
    if (cold) ResetIniState();
    options.LoadOptions();
    benchmark::DoNotOptimize(options.dimSet.arrayDouble[IND_D_TextHeight]);
  }
}
BENCHMARK(BM_LoadOptions)->Arg(1)->Arg(0)->ArgNames({"cold"})->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
