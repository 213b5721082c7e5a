// The mouse cursor without a mouse: the screen point of the user's last click in the drawing
// view (a script's click, right click or point answer moves it there).
#pragma once

#include "host/win/WinTypes.h"

// The cursor's screen position; (0,0) before the first click.
BOOL GetCursorPos(LPPOINT point);
BOOL SetCursorPos(int x, int y);
