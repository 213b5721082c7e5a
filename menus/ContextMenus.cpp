// The menu table of the context menus, their check marks and their captions.
#include "menus/ContextMenus.h"

#include "frame/ResourceOverride.h"
#include "host/db/AcDbOpenObject.h"
#include "host/ed/CommandLine.h"
#include "host/mfc/Menu.h"
#include "proxy/QBdim.h"
#include "proxy/QBdimHeight.h"
#include "proxy/QBdimHeightServices.h"
#include "settings/GlobDimOptions.h"

namespace {

// Kinds of GetObjectMenuKind: chains 100 to 199, section marks 200 to 249, group bases 250 to
// 299, plan marks from 300; formatted host objects are kind 0 with subKind 60 (radial or
// diametric dimension), 50 (other dimension), 10 (text).
const int kSubKindArcChain = 3;
const int kSubKindAcadRadial = 60;
const int kSubKindAcadDim = 50;
// Kind 251 is the only kind whose menu gets the fixed-base check mark.
const int kKindFixedBase = 251;

// ContextMenuItemCaption searches the menus in this order, so an item found in several menus takes
// its caption from the first.
const UINT kContextMenus[] = {IDR_MENU_CHAIN,     IDR_MENU_HDIM_SECTION, IDR_MENU_HDIM_PLAN, IDR_MENU_HDIM_BASE,
                              IDR_MENU_CHAIN_ARC, IDR_MENU_ACAD_TEXT,    IDR_MENU_ACAD_DIM,  IDR_MENU_ACAD_RADIAL};

// The path of popup captions down to the item, "" when the menu does not hold it.
CString CaptionPath(CMenu* menu, UINT item) {
  // The search is depth-first and joins each popup level with " > ". Popups are descended into
  // rather than compared by id, and the first match wins.
  if (!menu) return CString();
  const int count = static_cast<int>(menu->GetMenuItemCount());
  for (int i = 0; i < count; ++i) {
    CString text;
    menu->GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
    if (CMenu* sub = menu->GetSubMenu(i)) {
      CString below = CaptionPath(sub, item);
      if (!below.IsEmpty()) return text + L" > " + below;
    } else if (menu->GetMenuItemID(i) == item) {
      return text;
    }
  }
  return CString();
}

CString CaptionIn(UINT menuId, UINT item) {
  // While the override is in scope, LoadMenu reads the module's own resources.
  CTemporaryResourceOverride useModuleResources;
  CMenu menu;
  if (!menu.LoadMenu(menuId)) return CString();
  return CaptionPath(menu.GetSubMenu(0), item);
}

void Check(CMenu* popup, UINT item, bool on) {
  // A null popup, from a menu with no first popup, is ignored.
  if (popup) popup->CheckMenuItem(item, MF_BYCOMMAND | (on ? MF_CHECKED : MF_UNCHECKED));
}

}  // namespace

// The ranges are tested in order. A kind from 1 to 99, a negative kind, or kind 0 with subKind 0
// leaves menuId 0. For example, kind 0 with subKind 10 gets the text menu.
ContextMenuChoice ChooseContextMenu(int kind, int subKind) {
  ContextMenuChoice choice;
  if (kind >= 100 && kind < 200) {
    // Only subKind 3 selects the arc-chain menu.
    choice.menuId = subKind == kSubKindArcChain ? IDR_MENU_CHAIN_ARC : IDR_MENU_CHAIN;
    choice.paletteMode = MODE_DIM;
  } else if (kind >= 200 && kind < 250) {
    choice.menuId = IDR_MENU_HDIM_SECTION;
    choice.paletteMode = MODE_HEIGHT;
    // Section marks are the only kind that disables the scale and layer boxes.
    choice.disableScaleAndLayer = true;
  } else if (kind >= 250 && kind < 300) {
    choice.menuId = IDR_MENU_HDIM_BASE;
    choice.paletteMode = MODE_HEIGHT;
  } else if (kind >= 300) {
    choice.menuId = IDR_MENU_HDIM_PLAN;
    choice.paletteMode = MODE_HEIGHT_PLAN;
  } else if (kind == 0 && subKind == kSubKindAcadRadial) {
    choice.menuId = IDR_MENU_ACAD_RADIAL;
    choice.paletteMode = MODE_DIM;
  } else if (kind == 0 && subKind == kSubKindAcadDim) {
    choice.menuId = IDR_MENU_ACAD_DIM;
    choice.paletteMode = MODE_DIM;
  } else if (kind == 0 && subKind != 0) {
    choice.menuId = IDR_MENU_ACAD_TEXT;
    choice.paletteMode = MODE_TEXT;
  }
  return choice;
}

void SetContextMenuChecks(CMenu* popup, AcDbObjectId id, int kind) {
  if (kind == kKindFixedBase) Check(popup, IDM_BASE_FIXED, true);
  // Every kind from 200 up gets at most the fixed-base and background checks, and never reaches
  // the chain code.
  if (kind >= 200) {
    if (QBdimHeight* mark = ObjectId2QBdimHeight(id)) {
      Check(popup, IDM_TEXT_BACKGROUND, mark->IsWipeOut());
      mark->close();
    }
    return;
  }
  // Host objects, kinds below 100, get no check marks.
  if (kind < 100) return;
  QBdim* chain = nullptr;
  // If the chain cannot be opened, every item keeps the check state of the resource.
  if (acdbOpenObject(chain, id, AcDb::kForRead) != Acad::eOk) return;
  Check(popup, IDM_SHOW_SUM, chain->IsShowSum());
  Check(popup, IDM_TEXT_BACKGROUND, chain->IsWipeOut());
  Check(popup, IDM_ALT_UNITS, chain->IsAltUnits());
  chain->close();
}

CString ContextMenuItemCaption(UINT item) {
  // Each menu is loaded in turn until one holds the item.
  for (UINT menuId : kContextMenus) {
    CString caption = CaptionIn(menuId, item);
    if (!caption.IsEmpty()) return caption;
  }
  return CString();
}

void SayMenuItemNotAvailable(UINT item) {
  CString caption = ContextMenuItemCaption(item);
  // Trailing whitespace is cut from the caption; an item found in no menu prints as empty quotes.
  caption.TrimRight();
  acutPrintf(L"\n\"%s\" is not available in this version of zenkora.", static_cast<const wchar_t*>(caption));
}
