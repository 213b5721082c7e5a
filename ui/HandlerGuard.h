// The frame of a dialog's handlers: a failure ends only that handler and leaves a trace line
// naming the dialog and the handler; it never reaches the dialog loop.
#pragma once

#include "host/mfc/Exceptions.h"
#include "settings/DebugLog.h"

template <class Work>
void GuardedHandler(const wchar_t* where, Work work) {
  try {
    work();
  } catch (CException* e) {
    e->Delete();
    TraceMsgF(L"\n%s: exception", where);
  } catch (...) {
    TraceMsgF(L"\n%s: exception", where);
  }
}
