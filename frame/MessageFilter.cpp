// The message filter registration: the context-menu trigger's filter is registered at init and
// removed, with a menu timer still pending, at unload.
#include "frame/MessageFilter.h"

#include "host/ed/CommandLine.h"
#include "host/ed/WinMsgFilter.h"
#include "menus/ContextMenuTrigger.h"

namespace {

bool g_bFilterRegistered = false;

}  // namespace

void RegisterAppMessageFilter() {
  g_bFilterRegistered = acedRegisterFilterWinMsg(filterProc);
  if (!g_bFilterRegistered) acutPrintf(L"\nCan´t register message filter.");
}

void RemoveAppMessageFilter() {
  StopContextMenuTimer();
  if (!g_bFilterRegistered) return;
  acedRemoveFilterWinMsg(filterProc);
  g_bFilterRegistered = false;
}

bool IsAppMessageFilterRegistered() { return g_bFilterRegistered; }
