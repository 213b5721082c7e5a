// The drawing view: the child window of the main window that shows the drawing, filling its
// client area (so a client point of the one is the same client point of the other). Its window
// procedure takes mouse messages sent to it as the view does: a left button press selects the
// object under the point into the pickfirst set. Timers may be set on it like on any window.
#pragma once

#include "host/win/WinTypes.h"

class CView;

// The view's MFC object (attached to the view window, which is created on first use).
CView* acedGetAcadDwgView();

namespace zhost {

// The view window (created on first use).
HWND DrawingView();

}  // namespace zhost
