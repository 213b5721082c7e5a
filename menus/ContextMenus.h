// The context menus of the add-on's objects: which menu (resource 130 to 139) an object of a
// given kind gets, the palette mode that goes with it, the check marks set before it opens, and
// the captions of its items.
#pragma once

#include "host/db/AcDbObjectId.h"
#include "host/mfc/CString.h"
#include "host/win/WinTypes.h"

class CMenu;

// Menu resources.
const UINT IDR_MENU_CHAIN = 130;
const UINT IDR_MENU_HDIM_SECTION = 131;
const UINT IDR_MENU_HDIM_PLAN = 132;
const UINT IDR_MENU_HDIM_BASE = 133;
const UINT IDR_MENU_CHAIN_ARC = 134;
const UINT IDR_MENU_ACAD_TEXT = 137;
const UINT IDR_MENU_ACAD_DIM = 138;
const UINT IDR_MENU_ACAD_RADIAL = 139;

// Items whose check marks the menus show.
const UINT IDM_SHOW_SUM = 32880;
const UINT IDM_TEXT_BACKGROUND = 32886;
const UINT IDM_ALT_UNITS = 32893;
const UINT IDM_BASE_FIXED = 32825;

// The menu of an object of kind/subKind (GetObjectMenuKind): the menu resource (0 for an object
// of no interest), the palette mode to set, and whether the palette's scale and layer boxes are
// to be disabled.
struct ContextMenuChoice {
  UINT menuId = 0;
  int paletteMode = 0;
  bool disableScaleAndLayer = false;
};
ContextMenuChoice ChooseContextMenu(int kind, int subKind);

// The check marks of the object `id` (of kind `kind`) on the menu's item popup.
void SetContextMenuChecks(CMenu* popup, AcDbObjectId id, int kind);

// The caption of a context-menu item with the popups above it ("Vor- und Nachtext > eingeben"),
// from the menus of the language in use; "" when no context menu has the item.
CString ContextMenuItemCaption(UINT item);
// The line for an item of a context menu whose work this version does not have.
void SayMenuItemNotAvailable(UINT item);
