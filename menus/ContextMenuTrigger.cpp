// The right-click filter, the menu timer and the pick under the cursor.
#include "menus/ContextMenuTrigger.h"

#include <cmath>

#include "acadobjects/AcadVars.h"
#include "frame/AppLifecycle.h"
#include "frame/MainPalette.h"
#include "frame/ModuleHandles.h"
#include "frame/ProductTitle.h"
#include "frame/ResourceOverride.h"
#include "frame/ResourceString.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbHostApplicationServices.h"
#include "host/ed/ClickFeed.h"
#include "host/ed/CommandLine.h"
#include "host/ed/DrawingView.h"
#include "host/ed/SelectionSet.h"
#include "host/ed/SysVars.h"
#include "host/ed/UcsTransform.h"
#include "host/mfc/Exceptions.h"
#include "host/mfc/Menu.h"
#include "host/mfc/MessageBox.h"
#include "host/mfc/View.h"
#include "host/win/KeyState.h"
#include "host/win/KeyState.h"
#include "host/win/WinMessages.h"
#include "menus/ContextMenus.h"
#include "menus/MenuObjectKind.h"
#include "menus/PopupHandOver.h"
#include "settings/DebugLog.h"
#include "settings/GlobDimOptions.h"
#include "ui/DlgMain.h"

namespace {

const UINT kMenuDelay = 100;  // milliseconds from the release to the menu
const int kMenuOffset = 5;    // pixels right and down from the cursor
const UINT IDS_COMMAND_ACTIVE = 32927;
const int kKindFirstHeightMark = 200;

bool IsOfNoInterest(int kind, int subKind) { return kind == 0 && subKind == 0; }

bool ContextMenuAlways() {
  return pGlobDimOptions && pGlobDimOptions->arrayOptInt.GetSize() > IND_OPT_B_ZenkoraContextMenuAlways &&
         pGlobDimOptions->arrayOptInt[IND_OPT_B_ZenkoraContextMenuAlways] != 0;
}

POINT ClientPointOf(const MSG* msg) {
  POINT client;
  client.x = static_cast<short>(LOWORD(msg->lParam));
  client.y = static_cast<short>(HIWORD(msg->lParam));
  return client;
}

HWND DrawingViewWindow() { return acedGetAcadDwgView()->GetSafeHwnd(); }

// The object under the cursor becomes the picked object; the press is swallowed when there is one.
bool OnRightButtonDown(const MSG* msg) {
  SetPickedObject(AcDbObjectId::kNull);
  HWND main = adsw_acadMainWnd();
  if (GetActiveWindow() != main) {
    SetActiveWindow(main);
    if (GetActiveWindow() != main) return false;
  }
  if (!GetActiveCommand(true).IsEmpty()) return false;
  ads_point at = {0, 0, 0};
  if (!ClientPointToDrawing(ClientPointOf(msg), at)) return false;
  ads_name ss = {0, 0};
  if (acedSSGet(L":E", at, nullptr, nullptr, ss) != RTNORM) return false;
  Adesk::Int32 count = 0;
  ads_name last = {0, 0};
  AcDbObjectId id;
  if (acedSSLength(ss, &count) == RTNORM && count > 0 && acedSSName(ss, count - 1, last) == RTNORM)
    acdbGetObjectId(id, last);
  acedSSFree(ss);
  SetPickedObject(id);
  return !id.isNull();
}

// The release over one of the add-on's objects: whatever is pending is cancelled, a left click
// selects the object (the implied selection the menu's operations start from), and the timer
// opens the menu once the host is back at its prompt.
bool OnRightButtonUp(const MSG* msg) {
  const AcDbObjectId picked = GetPickedObject();
  if (picked.isNull()) return false;
  int subKind = 0;
  // The kind first: it sets subKind, which an argument list may read before the call.
  const int kind = GetObjectMenuKind(picked, subKind);
  if (IsOfNoInterest(kind, subKind)) {
    SetPickedObject(AcDbObjectId::kNull);
    return false;
  }
  acedPostCommand(L"\x1b\x1b");
  HWND view = DrawingViewWindow();
  SendMessageW(view, WM_LBUTTONDOWN, MK_LBUTTON, msg->lParam);
  SendMessageW(view, WM_LBUTTONUP, 0, msg->lParam);
  SetTimer(view, IDT_CONTEXT_MENU, kMenuDelay, timerProc);
  return true;
}

// ESC while the palette shows the values of a selection: back to the palette's own mode, unless
// a command of the host is running.
void OnEscapeChar() {
  if (!dlgMyApp || !pGlobDimOptions || !pGlobDimOptions->m_bNoWrite) return;
  const CString command = GetActiveCommand(false);
  if (!command.IsEmpty()) {
    CString text;
    text.Format(LoadResString(IDS_COMMAND_ACTIVE), static_cast<const wchar_t*>(command));
    MessageBoxW(adsw_acadMainWnd(), text, kProductTitle, MB_OK | MB_ICONINFORMATION);
    return;
  }
  if (acdbHostApplicationServices() && acdbHostApplicationServices()->workingDatabase())
    dlgMyApp->AdjustMode(dlgMyApp->m_iCurrentMode);
}

bool FilterAppMessage(MSG* msg) {
  if (!msg || IsAppUnloaded()) return false;
  if (!ContextMenuAlways() && (!dlgMyApp || !pGlobDimOptions || pGlobDimOptions->iBusyState != 0)) return false;
  switch (msg->message) {
    case WM_RBUTTONDOWN:
      return OnRightButtonDown(msg);
    case WM_RBUTTONUP:
      return OnRightButtonUp(msg);
    case WM_CHAR:
      if (msg->wParam == VK_ESCAPE) OnEscapeChar();
      return false;
    default:
      return false;
  }
}

// The palette follows the kind of the object whose menu opens.
void PreparePalette(const ContextMenuChoice& choice) {
  if (!dlgMyApp || choice.paletteMode == 0) return;
  dlgMyApp->AdjustMode(choice.paletteMode);
  if (!choice.disableScaleAndLayer) return;
  for (int id : {IDC_SCALE, IDC_LAYER})
    if (CWnd* box = dlgMyApp->GetDlgItem(id)) box->EnableWindow(FALSE);
}

void ShowObjectMenu() {
  AcDbObjectId id = GetPickedObject();
  int subKind = 0;
  const int kind = GetObjectMenuKind(id, subKind);
  if (IsOfNoInterest(kind, subKind)) {
    SetPickedObject(AcDbObjectId::kNull);
    return;
  }
  const ContextMenuChoice choice = ChooseContextMenu(kind, subKind);
  PreparePalette(choice);
  CMenu menu;
  {
    CTemporaryResourceOverride useModuleResources;
    if (!menu.LoadMenu(choice.menuId)) {
      TraceMsgF(L"\n PopupMenu: menu %u cannot be loaded ", choice.menuId);
      return;
    }
  }
  CMenu* popup = menu.GetSubMenu(0);
  SetContextMenuChecks(popup, id, kind);
  POINT cursor;
  GetCursorPos(&cursor);
  const int item = popup ? popup->TrackPopupMenu(TPM_RETURNCMD | TPM_LEFTALIGN | TPM_RIGHTBUTTON, cursor.x + kMenuOffset,
                                                 cursor.y + kMenuOffset, acedGetAcadDwgView())
                         : 0;
  menu.DestroyMenu();
  if (item == 0) return;
  if (kind < kKindFirstHeightMark) OnPopupCommand(item, &id);
  else OnPopupCommandH(item, &id);
}

}  // namespace

bool filterProc(MSG* msg) {
  try {
    return FilterAppMessage(msg);
  } catch (CException* e) {
    e->Delete();
    TraceMsg(L"\n*** ERROR ON filterProc ");
  } catch (...) {
    TraceMsg(L"\n*** ERROR ON filterProc ");
  }
  return false;
}

void timerProc(HWND hwnd, UINT, UINT_PTR id, DWORD) {
  try {
    KillTimer(hwnd, id);
    ShowObjectMenu();
  } catch (CException* e) {
    e->Delete();
    acutPrintf(L"\nANY ERROR ON PopupMenu...");
  } catch (...) {
    acutPrintf(L"\nANY ERROR ON PopupMenu...");
  }
}

void StopContextMenuTimer() { KillTimer(DrawingViewWindow(), IDT_CONTEXT_MENU); }

bool ClientPointToDrawing(POINT client, ads_point ucsPoint) {
  resbuf world, ucs;
  world.restype = RTSHORT;
  world.resval.rint = 0;
  ucs.restype = RTSHORT;
  ucs.resval.rint = 1;
  try {
    const int window = acedGetWinNum(client.x, client.y);
    ads_point p = {0, 0, 0};
    if (window != 0) {
      if (!acedCoordFromPixelToWorld(window, client, p)) return false;
      return acedTrans(p, &world, &ucs, 0, ucsPoint) == RTNORM;
    }
    if (!acedCoordFromPixelToWorld(client, p)) return false;
    ucsPoint[0] = p[0];
    ucsPoint[1] = p[1];
    ucsPoint[2] = p[2];
    resbuf dir;
    if (acedGetVar(L"VIEWDIR", &dir) != RTNORM) return true;
    const double* d = dir.resval.rpoint;
    const double kTol = 1e-10;
    if (std::fabs(d[0]) <= kTol && std::fabs(d[1]) <= kTol && std::fabs(d[2] - 1.0) <= kTol) return true;
    // Along the view direction onto the plane of the UCS (z = 0 in the UCS).
    ads_point q = {0, 0, 0};
    if (acedTrans(p, &world, &ucs, 0, q) != RTNORM || std::fabs(d[2]) <= kTol) return true;
    const double t = q[2] / d[2];
    ucsPoint[0] = q[0] - t * d[0];
    ucsPoint[1] = q[1] - t * d[1];
    ucsPoint[2] = 0.0;
    return true;
  } catch (...) {
    TraceMsg(L" ERROR!!!!!!!!! ");
    return true;
  }
}
