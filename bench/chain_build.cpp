// Building a horizontal chain of 100 and of 1,000 extensions with AddPointInput, the points in a
// random order (fixed seed): every point is placed, sorted into the chain and its texts are
// refreshed. The sort moves the new extension to its place by swaps, so a chain of n points
// costs about n^2 swaps in the worst case; the reported complexity shows how it grows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "bench/ModuleEnvironment.h"
#include "proxy/QBdim.h"

namespace {

void BM_BuildChainInRandomOrder(benchmark::State& state) {
  zkbench::ModuleDrawing environment(L"/bench/chain_build.arx");
  const int count = static_cast<int>(state.range(0));
  std::vector<double> xs;
  for (int k = 0; k < count; ++k) xs.push_back(10.0 + k * 7.5);
  std::mt19937 random(20171011);
  std::shuffle(xs.begin(), xs.end(), random);
  for (auto _ : state) {
    QBdim chain(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 0, 0), AcGePoint3d(2, 50, 0), DIMTYPE_HORIZONTAL, nullptr,
                AcDbObjectId(), 0, nullptr);
    for (double x : xs) benchmark::DoNotOptimize(chain.AddPointInput(AcGePoint3d(x, -(x / 100), 0), 0));
    if (chain.GetExtensions() != count + 2) state.SkipWithError("points were lost");
  }
  state.SetComplexityN(count);
}

BENCHMARK(BM_BuildChainInRandomOrder)->Arg(100)->Arg(1000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
