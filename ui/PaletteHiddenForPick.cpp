// The palette hidden for the picks of its own operations.
#include "ui/PaletteHiddenForPick.h"

#include "frame/MainPalette.h"
#include "host/ed/CommandLine.h"
#include "settings/GlobDimOptions.h"
#include "ui/DlgMain.h"

PaletteHiddenForPick::PaletteHiddenForPick()
    : palette_(dlgMyApp), wasVisible_(dlgMyApp && dlgMyApp->IsWindowVisible() != FALSE) {
  if (pGlobDimOptions) pGlobDimOptions->iBusyState = 1;
  if (wasVisible_) palette_->ShowWindow(SW_HIDE);
}

PaletteHiddenForPick::~PaletteHiddenForPick() {
  // The palette may have been taken down meanwhile (no drawing left).
  if (wasVisible_ && dlgMyApp == palette_) palette_->ShowWindow(SW_SHOW);
  acedPostCommandPrompt();
  if (pGlobDimOptions) pGlobDimOptions->iBusyState = 0;
}
