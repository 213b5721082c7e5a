// The context-menu trigger: a message filter that notices a right click on one of the add-on's
// objects (a chain, a height mark, a host dimension or text the add-on formatted) and takes it
// from the host, and a timer that shows the object's menu right after it and hands the chosen
// item to the menu commands. The filter and the timer run outside any command, so they only read
// the drawing; the work happens in the posted menu command.
#pragma once

#include "host/ed/WinMsgFilter.h"
#include "host/rx/ads.h"
#include "host/win/WinTypes.h"

// The id of the timer that opens the menu.
const UINT_PTR IDT_CONTEXT_MENU = 123456;

// The registered message filter; true swallows the message.
bool filterProc(MSG* msg);
// The timer callback of IDT_CONTEXT_MENU: shows the menu of the right-clicked object.
void timerProc(HWND hwnd, UINT message, UINT_PTR id, DWORD time);
// Kills a menu timer still pending (the module is going away).
void StopContextMenuTimer();

// The drawing point (UCS) under a client point of the drawing view.
bool ClientPointToDrawing(POINT client, ads_point ucsPoint);
