// The module instance handle and the stored context-menu choice (one copy per process).
#include "frame/ModuleHandles.h"

namespace {
HINSTANCE g_hModuleInstance = nullptr;
int g_iPopupItem = 0;
AcDbObjectId g_idPopupObject;
}  // namespace

HINSTANCE GetModuleInstance() { return g_hModuleInstance; }

void SetModuleInstance(HINSTANCE instance) { g_hModuleInstance = instance; }

int GetPopupItem() { return g_iPopupItem; }

void SetPopupItem(int item) { g_iPopupItem = item; }

AcDbObjectId GetPopupObject() { return g_idPopupObject; }

void SetPopupObject(AcDbObjectId id) { g_idPopupObject = id; }
