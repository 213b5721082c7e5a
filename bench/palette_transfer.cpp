// The palette's transfer of values to chains: InitParameters on one chain, and "Aktualisieren"
// over a drawing of 10,000 chains (each chain takes the palette's values and is regenerated).
// The module runs in-process with its palette created hidden, as the module tests run it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "acadobjects/EntityServices.h"
#include "frame/AppLifecycle.h"
#include "frame/LanguageModule.h"
#include "frame/MainPalette.h"
#include "frame/ModuleHandles.h"
#include "host/ap/AcApDocManager.h"
#include "host/db/AcDbHostApplicationServices.h"
#include "host/db/MatchPropertiesApp.h"
#include "host/ed/CommandProcessor.h"
#include "host/mfc/ComboBox.h"
#include "host/rx/acrx.h"
#include "host/win/Console.h"
#include "host/win/Files.h"
#include "host/win/Module.h"
#include "host/win/TextConv.h"
#include "proxy/QBdim.h"
#include "settings/GlobDimOptions.h"
#include "settings/IniFiles.h"
#include "ui/DlgMain.h"

extern "C" AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* packet);
extern "C" int acrxGetApiVersion(int hostVersion);
extern "C" const unsigned char zhostResourceScript[];
extern "C" const unsigned long zhostResourceScriptSize;

namespace {

const wchar_t* const kApp = L"KorvexPaletteBench";

// The module loaded with one drawing open and its palette created hidden, in chain mode.
class PaletteSession {
 public:
  PaletteSession() {
    zhost::Console::instance().setQuiet(true);
    char pattern[] = "/tmp/zk_palette_benchXXXXXX";
    const char* dir = mkdtemp(pattern);
    folder_ = dir ? dir : "/tmp";
    setenv("TMPDIR", folder_.c_str(), 1);
    zhost::SetAppDataFolder(zhost::FromUtf8(folder_));
    ResetIniState();
    SetModuleInstance(zhost::RegisterStaticModule(ZK_BIN_DIR L"/KorvexPaletteBench.arx",
                                                  reinterpret_cast<const char*>(zhostResourceScript),
                                                  zhostResourceScriptSize));
    zhost::RegisterLinkedApp(kApp, acrxEntryPoint, acrxGetApiVersion);
    zhost::RegisterMatchPropertiesApp();
    zhost::CommandProcessor::instance().reset();
    doc_ = acDocManagerPtr()->newDocument();
    acDocManagerPtr()->setCurDocument(doc_);
    acdbHostApplicationServices()->setWorkingDatabase(doc_->database());
    ok_ = doc_ && zhost::Linker()->loadModule(kApp, false) && StartApp(false) && dlgMyApp;
    if (ok_) dlgMyApp->AdjustMode(MODE_DIM);
  }
  ~PaletteSession() {
    AcRxDynamicLinker* linker = zhost::Linker();
    if (linker->isAppLoaded(kApp)) linker->unloadModule(kApp, false);
    FinalUnload();
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    if (doc_) acDocManagerPtr()->closeDocument(doc_, nullptr);
    if (linker->isAppLoaded(zhost::kMatchPropertiesApp)) linker->unloadModule(zhost::kMatchPropertiesApp, false);
    zhost::UnregisterLinkedApp(kApp);
    FreeLanguageModule();
    SetModuleInstance(nullptr);
    ResetIniState();
    std::system(("rm -rf '" + folder_ + "'").c_str());
  }
  bool ok() const { return ok_; }

 private:
  AcApDocument* doc_ = nullptr;
  std::string folder_;
  bool ok_ = false;
};

void SetBox(int id, const wchar_t* text) {
  CComboBox* box = static_cast<CComboBox*>(dlgMyApp->GetDlgItem(id));
  box->SetCurSel(-1);
  box->SetWindowText(text);
}

void BM_InitParametersPerChain(benchmark::State& state) {
  PaletteSession session;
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
  PaletteSession session;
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
  zhost::CommandProcessor& processor = zhost::CommandProcessor::instance();
  for (auto _ : state) {
    zhost::LinesSource source({L"ALL", L""});
    processor.setSource(&source);
    dlgMyApp->OnButUpdate();
    processor.setSource(nullptr);
    processor.reset();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
// The cost per chain stays flat from 100 to 10,000 chains: the draw-order step moves all updated
// chains of a space in one step instead of refiling the space's whole order for each chain.
BENCHMARK(BM_UpdateChains)->Arg(100)->Arg(1000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
