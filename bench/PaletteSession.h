// The module loaded in process for a benchmark, with one drawing open and its palette created
// hidden in chain mode, as the module tests run it.
#pragma once

#include "bench/ModuleEnvironment.h"
#include "frame/MainPalette.h"
#include "host/win/Console.h"
#include "settings/GlobDimOptions.h"
#include "tests/support/LinkedModuleSession.h"
#include "ui/DlgMain.h"

namespace zkbench {

class PaletteSession {
 public:
  explicit PaletteSession(const wchar_t* appName) : module_{appName, folder_.path()} {
    zhost::Console::instance().setQuiet(true);
    ok_ = module_.openDocument() && module_.load() && StartApp(false) && dlgMyApp;
    if (ok_) dlgMyApp->AdjustMode(MODE_DIM);
  }
  bool ok() const { return ok_; }

 private:
  TempFolder folder_;
  zktest::LinkedModuleSession module_;
  bool ok_ = false;
};

}  // namespace zkbench
