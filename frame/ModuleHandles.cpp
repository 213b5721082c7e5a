// The module instance handle and the context-menu state (one copy per process).
#include "frame/ModuleHandles.h"

namespace {
// Process-wide state reached only through the accessors below; both ids start null and the popup
// item starts at 0, the values that mean none.
HINSTANCE g_hModuleInstance = nullptr;
AcDbObjectId g_idPickedObject;
int g_iPopupItem = 0;
AcDbObjectId g_idPopupObject;
}  // namespace

// Null until SetModuleInstance is called.
HINSTANCE GetModuleInstance() { return g_hModuleInstance; }

void SetModuleInstance(HINSTANCE instance) { g_hModuleInstance = instance; }

AcDbObjectId GetPickedObject() { return g_idPickedObject; }

void SetPickedObject(AcDbObjectId id) { g_idPickedObject = id; }

int GetPopupItem() { return g_iPopupItem; }

void SetPopupItem(int item) { g_iPopupItem = item; }

AcDbObjectId GetPopupObject() { return g_idPopupObject; }

void SetPopupObject(AcDbObjectId id) { g_idPopupObject = id; }
