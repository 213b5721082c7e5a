// The palette's menu (which items are offered, and their work), its buttons that start work in
// the drawing, and closing it.
#include "acadobjects/AcadDimsToChains.h"
#include "acadobjects/AcadFormatCommands.h"
#include "acadobjects/ChainsToAcadDims.h"
#include "acadobjects/AcadVars.h"
#include "acadobjects/DocumentServices.h"
#include "frame/MainPalette.h"
#include "frame/ProductTitle.h"
#include "frame/ResourceOverride.h"
#include "frame/ResourceString.h"
#include "host/ed/CommandLine.h"
#include "host/mfc/Exceptions.h"
#include "host/mfc/Menu.h"
#include "host/mfc/MessageBox.h"
#include "host/rx/ads.h"
#include "menus/PaletteChainEdits.h"
#include "proxy/QBdimHeightServices.h"
#include "settings/GlobDimOptions.h"
#include "settings/IniFiles.h"
#include "settings/WindowPosition.h"
#include "ui/ChainOperations.h"
#include "ui/DlgHDimChecker.h"
#include "ui/DlgMain.h"
#include "ui/DlgMovement.h"
#include "ui/DlgOptionsLoad.h"
#include "ui/DlgProperties.h"
#include "ui/DlgReplace.h"
#include "ui/DlgReplacePath.h"

namespace {

// Every command of the menu (and 32806, which the chain's context menu routes here): whether its
// work exists in this version, and whether it is for chains only (mode 2). The menu resource
// has every item grey; this table alone decides which are offered, so work added later is
// enabled here.
struct MenuCommand {
  UINT id;
  bool available;
  bool chainsOnly;
};

const MenuCommand kMenuCommands[] = {
    {32792, true, false},   // centred texts (mode 2) / default text places
    {32891, true, false},   // automatic text places
    {32805, true, false},   // texts aligned to the UCS
    {32837, true, false},   // mark manual texts
    {32838, true, false},   // remove all marks
    {32811, true, true},    // manual texts reset
    {32810, true, true},    // redistribute dimension lines
    {32806, true, true},    // text position dialog
    {32807, true, true},    // remove measured points
    {32870, true, false},   // replace appended texts
    {32899, true, false},   // replace drawing paths of height marks
    {32854, true, false},   // leaders drawn
    {32852, true, false},   // leaders removed
    {32889, true, false},   // sum shown
    {32890, true, false},   // sum removed
    {32853, true, false},   // height-mark checker
    {32897, true, false},   // refresh height-mark links between drawings
    {32788, true, false},   // option files and the option sheet
    {32830, true, false},   // format AutoCAD dimensions
    {32833, true, false},   // AutoCAD dimensions to chains
    {32832, true, false},   // chains to AutoCAD dimensions
    {32828, true, false},   // AutoCAD texts to add-on texts
    {32829, true, false},   // add-on texts to AutoCAD texts
};

// The entries of the first popup that are for chains only, by position: a language module's
// menu of another layout is ruled by what stands there.
const UINT kChainsOnlyPositions[] = {5, 6, 8};

const MenuCommand* FindMenuCommand(UINT id) {
  for (const MenuCommand& command : kMenuCommands)
    if (command.id == id) return &command;
  return nullptr;
}

bool IsOffered(const MenuCommand& command, int mode) {
  if (!command.available) return false;
  if (command.chainsOnly && mode != MODE_DIM) return false;
  // Locked options: the option sheet is never offered.
  return !(command.id == 32788 && ReadGeneralInfoInt(L"LockOptions") == 1);
}

UINT EnableFlag(bool enabled) { return enabled ? MF_ENABLED : MF_GRAYED; }

}  // namespace

bool CDlgMain::IsMenuCommandOffered(UINT id, int mode) {
  const MenuCommand* command = FindMenuCommand(id);
  return command && IsOffered(*command, mode);
}

void CDlgMain::UpdateMenuStates() {
  CMenu* menu = GetMenu();
  if (!menu) return;
  for (const MenuCommand& command : kMenuCommands)
    menu->EnableMenuItem(command.id, MF_BYCOMMAND | EnableFlag(IsOffered(command, m_iCurrentMode)));
  menu->ModifyMenu(32792, MF_BYCOMMAND | MF_STRING | EnableFlag(IsMenuCommandOffered(32792, m_iCurrentMode)), 32792,
                   GetResString(m_iCurrentMode == MODE_DIM ? 32893 : 32892));
  CMenu* edit = menu->GetSubMenu(0);
  if (!edit) return;
  for (UINT position : kChainsOnlyPositions) {
    if (position >= edit->GetMenuItemCount()) continue;
    const UINT id = edit->GetMenuItemID(static_cast<int>(position));
    // A popup there follows the mode alone; a command also needs its work.
    const bool isPopup = id == static_cast<UINT>(-1);
    const bool offered = m_iCurrentMode == MODE_DIM && (isPopup || IsMenuCommandOffered(id, m_iCurrentMode));
    edit->EnableMenuItem(position, MF_BYPOSITION | EnableFlag(offered));
  }
}

bool CDlgMain::CommandIsActive() {
  const CString command = GetActiveCommand(true);
  if (command.IsEmpty()) return false;
  CString text;
  text.Format(LoadResString(32927), static_cast<const wchar_t*>(command));
  MessageBoxW(adsw_acadMainWnd(), text, kProductTitle, MB_OK | MB_ICONINFORMATION);
  return true;
}

void CDlgMain::RunChainOperation(UINT prompt, int code) {
  AcDbObjectIdArray ids;
  ApplyChainOperation(ids, GetResString(prompt), code);
}

void CDlgMain::RunMenuCommand(UINT id) {
  switch (id) {
    case 32792: RunChainOperation(32805, CHAINOP_CENTRE_TEXTS); break;
    case 32891: RunChainOperation(7092, CHAINOP_AUTO_TEXTS); break;
    case 32805: RunChainOperation(32802, CHAINOP_ALIGN_UCS); break;
    case 32837: UTextMarkMake(); break;
    case 32838: UTextMarkClear(); break;
    case 32811: RunChainOperation(32826, CHAINOP_RESET_USER_TEXTS); break;
    case 32889: RunChainOperation(7057, CHAINOP_SUM_SHOW); break;
    case 32890: RunChainOperation(7058, CHAINOP_SUM_HIDE); break;
    case 32897: RefreshHDimAutoValues(CurDwg()); break;
    case 32806: OpenDlgMovement(this); break;
    case 32853: OpenDlgHDimChecker(this); break;
    case 32870: OpenDlgReplace(this); break;
    case 32899: OpenDlgReplacePath(this); break;
    case 32807: RemoveSegments(); break;
    case 32810: RecalcDimLine(); break;
    case 32788: OpenDlgOptionsLoad(this); break;
    case 32830: SetZenkoraDimsCommand(); break;
    case 32828: SetZenkoraTextsCommand(); break;
    case 32829: UnsetZenkoraTextsCommand(); break;
    case 32833: ConvertDimsAcad2Zenkora(true); break;
    case 32832: ConvertDimsZenkora2Acad(true); break;
    case 32854:
    case 32852: {
      // Leaders belong to chains: the palette shows the chain mode while they are changed.
      const int mode = m_iCurrentMode;
      if (mode != MODE_DIM) AdjustMode(MODE_DIM);
      RunChainOperation(id == 32854 ? 32954 : 32951, id == 32854 ? CHAINOP_LEADERS_DRAW : CHAINOP_LEADERS_REMOVE);
      if (mode != MODE_DIM && dlgMyApp == this) AdjustMode(mode);
      break;
    }
    default: break;
  }
}

void CDlgMain::OnMyCommand(UINT id) {
  try {
    if (CommandIsActive()) return;
    const MenuCommand* command = FindMenuCommand(id);
    // Commands without a row, or whose work is not in this version, do nothing.
    if (!command || !command->available) return;
    CTemporaryResourceOverride useModuleResources;
    RunMenuCommand(id);
  } catch (CException* e) {
    e->Delete();
    acutPrintf(L"\nzenkora menu %u: unexpected error", id);
  } catch (...) {
    acutPrintf(L"\nzenkora menu %u: unexpected error", id);
  }
}

void CDlgMain::OnButUpdateClicked() {
  try {
    // The display colours may have changed since the options were loaded.
    if (pGlobDimOptions) pGlobDimOptions->RefreshBkColor();
    OnButUpdate();
  } catch (CException* e) {
    e->Delete();
    acutPrintf(L"\nAktualisieren: unexpected error");
  } catch (...) {
    acutPrintf(L"\nAktualisieren: unexpected error");
  }
}

void CDlgMain::OnButSelectClicked() {
  if (CommandIsActive()) return;
  acedPostCommand(L"\x1b\x1b");
  acedPostCommand(L"QTRV_SelectZenkoraObjects ");
}

void CDlgMain::OnButPropertiesClicked() {
  // OpenDlgProperties catches and reports what fails inside it.
  if (!CommandIsActive()) OpenDlgProperties(nullptr, m_iCurrentMode);
}

void CDlgMain::OnClose() {
  SaveWindowPosition(L"DlgMain", m_hWnd);
  EndApp(true, false);
}
