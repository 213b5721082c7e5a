// The module's own instance handle, access to the language module handle and path, and the
// context-menu state: the object right-clicked and the choice that the menu hand-over keeps for
// the command that runs it.
#pragma once

#include "host/db/AcDbObjectId.h"
#include "host/mfc/CString.h"
#include "host/win/WinTypes.h"

// This module's instance, stored by the DLL entry point on process attach.
HINSTANCE GetModuleInstance();
void SetModuleInstance(HINSTANCE instance);

// The language resource module now loaded, or null when the module's own resources are in use.
// Both are owned by frame/LanguageModule.cpp.
HINSTANCE GetLanguageModule();
CString GetLoadedLanguageModulePath();

// The object under the cursor when the right mouse button went down (null for none), kept by
// the context-menu trigger until the menu opens or the object proves to be of no interest.
AcDbObjectId GetPickedObject();
void SetPickedObject(AcDbObjectId id);

// The chosen context-menu item (its resource id, 0 for none) and the object it applies to (null
// for none), stored by the menu hand-over and read and cleared by the posted menu command.
int GetPopupItem();
void SetPopupItem(int item);
AcDbObjectId GetPopupObject();
void SetPopupObject(AcDbObjectId id);
