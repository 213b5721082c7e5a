// FormatMeasure per call for the units a chain is written in most: m/cm with raised
// millimetres, millimetres, and feet with fractional inches.
#include <benchmark/benchmark.h>

#include "acadobjects/MeasureFormat.h"
#include "bench/ModuleEnvironment.h"
#include "frame/ResourceString.h"
#include "settings/GlobDimOptions.h"

namespace {

// Builds the options for one unit case from copies of the module's dimension arrays, then times
// FormatMeasure on one chain value written in that unit.
void BM_FormatMeasure(benchmark::State& state) {
  zkbench::ModuleEnvironment environment(L"/bench/format_measure.arx", zkbench::ModuleEnvironment::kOptions);
  const CGlobDimOptions& options = environment.options();

  CStringArray strings;
  CUIntArray ints;
  CArray<double, double> doubles;
  // The copies are changed below, so the environment's own option arrays keep their values.
  strings.Copy(options.dimSet.arrayString);
  ints.Copy(options.dimSet.arrayInt);
  doubles.Copy(options.dimSet.arrayDouble);
  strings[IND_S_IniFile] = L"";
  ints[IND_I_RoundMM] = 0;
  double value = 1.2345;
  // Case 0 formats m/cm at drawing units of 0.001, case 1 millimetres, and every other argument
  // takes the feet case.
  switch (state.range(0)) {
    case 0:
      strings[IND_S_Measure] = L"m/cm";
      ints[IND_I_Decimals] = 4;
      doubles[IND_D_AcadUnits] = 0.001;
      break;
    case 1:
      strings[IND_S_Measure] = L"mm";
      ints[IND_I_Decimals] = 1;
      doubles[IND_D_AcadUnits] = 1.0;
      value = 1234.5;
      break;
    default:
      strings[IND_S_Measure] = GetResString(7051);
      ints[IND_I_Decimals] = 4;
      doubles[IND_D_AcadUnits] = 1.0;
      value = 368.3;
      break;
  }
  for (auto _ : state) {
    CString text = FormatMeasure(MEASURE_CHAIN, value, strings, ints, doubles);
    benchmark::DoNotOptimize(text);
    // The value moves a little each iteration, so no two calls get exactly the same input.
    value += 1e-7;
  }
}
// Arguments 0, 1 and 2 pick the three cases of the switch above.
BENCHMARK(BM_FormatMeasure)->Arg(0)->Arg(1)->Arg(2)->ArgNames({"unit"})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
