// The palette's transfer of values to chains: InitParameters on one chain, and "Aktualisieren"
// over a drawing of 10,000 chains (each chain takes the palette's values and is regenerated).
// The module runs in-process with its palette created hidden, as the module tests run it.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "acadobjects/EntityServices.h"
#include "bench/PaletteSession.h"
#include "frame/MainPalette.h"
#include "host/mfc/ComboBox.h"
#include "proxy/QBdim.h"
#include "settings/GlobDimOptions.h"
#include "tests/support/ScriptedInput.h"
#include "ui/DlgMain.h"

namespace {

void SetBox(int id, const wchar_t* text) {
  CComboBox* box = static_cast<CComboBox*>(dlgMyApp->GetDlgItem(id));
  box->SetCurSel(-1);
  box->SetWindowText(text);
}

void BM_InitParametersPerChain(benchmark::State& state) {
  zkbench::PaletteSession session(L"KorvexPaletteBench");
  if (!session.ok()) {
    state.SkipWithError("palette not created");
    return;
  }
  QBdim chain;
  SetBox(IDC_TEXTHEIGHT, L"<var>");
  for (auto _ : state) {
    int change = 0;
    benchmark::DoNotOptimize(dlgMyApp->InitParameters(&chain, &change));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InitParametersPerChain)->Unit(benchmark::kMicrosecond);

void BM_UpdateChains(benchmark::State& state) {
  zkbench::PaletteSession session(L"KorvexPaletteBench");
  if (!session.ok()) {
    state.SkipWithError("palette not created");
    return;
  }
  const int n = static_cast<int>(state.range(0));
  for (int k = 0; k < n; ++k) {
    const double y = 10.0 * k;
    auto* chain = new QBdim({0, y, 0}, {10, y, 0}, {0, y + 3, 0}, DIMTYPE_HORIZONTAL, nullptr, AcDbObjectId(), 0,
                            nullptr);
    if (AppendEntity(chain, nullptr, 0) != Acad::eOk) delete chain;
  }
  SetBox(IDC_TEXTHEIGHT, L"<var>");
  SetBox(IDC_SCALE, L"1:20");
  for (auto _ : state) zktest::WithAnswers({L"ALL", L""}, [] { dlgMyApp->OnButUpdate(); });
  state.SetItemsProcessed(state.iterations() * n);
}
// The cost per chain stays flat from 100 to 10,000 chains: the draw-order step moves all updated
// chains of a space in one step instead of refiling the space's whole order for each chain.
BENCHMARK(BM_UpdateChains)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
