// The palette prologue and epilogue around the chain creation commands.
#include "frame/ChainCommands.h"

#include "frame/MainPalette.h"
#include "host/ed/CommandLine.h"
#include "host/win/Window.h"
#include "proxy/ChainCreation.h"
#include "settings/GlobDimOptions.h"
#include "settings/LayerRules.h"
#include "ui/DlgMain.h"

namespace {

bool PaletteVisible() { return dlgMyApp && dlgMyApp->IsWindowVisible(); }

void FocusAndEnableHostWindow() {
  HWND main = adsw_acadMainWnd();
  SetFocus(main);
  EnableWindow(main, TRUE);
}

}  // namespace

void RunChainCreationCommand(int type) {
  // The creation reports whether it found a visible palette, but the dimension-by-line path
  // reports false whatever it found; the palette rule must hold for that path too, so the state
  // is noted here as well.
  const bool visibleBefore = PaletteVisible();
  const bool noVisiblePalette = CreateChain(type);
  ChainCreationEpilogue(noVisiblePalette || !visibleBefore);
}

void RunArcChainCommand() {
  const bool hadPalette = dlgMyApp != nullptr;
  if (!PreparePaletteForMode(2)) {
    // A palette made only for this command must not stay behind, hidden, after a refusal.
    if (!hadPalette) ChainCreationEpilogue(true);
    return;
  }
  ArcChainInput();
  ChainCreationEpilogue(!hadPalette);
}

bool PreparePaletteForMode(int mode) {
  // Checked before a palette is made: without the option object nothing could remove it again.
  if (!pGlobDimOptions) return false;
  if (!dlgMyApp) {
    if (!StartApp(true) || !dlgMyApp) return false;
    dlgMyApp->ShowWindow(SW_HIDE);
  }
  dlgMyApp->AdjustMode(mode);
  return CheckForbidLayer0();
}

void ChainCreationEpilogue(bool paletteGoes) {
  if (paletteGoes) EndApp(true, false);
  ShowDlgMain();
  FocusAndEnableHostWindow();
  if (dlgMyApp) dlgMyApp->EnablePaletteControls(TRUE);
}
