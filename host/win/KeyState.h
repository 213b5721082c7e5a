// Key and cursor state without a keyboard or mouse: GetKeyState and GetAsyncKeyState read a
// table of keys that the script (a key directive such as "%key esc") or a test sets, so that code
// polling for ESC during a long operation sees the user's key stroke; GetCursorPos reads where
// the script's last click, cursor move or point answer put the cursor.
#pragma once

#include <string>

#include "host/win/WinTypes.h"

#define VK_LBUTTON 0x01
#define VK_RBUTTON 0x02
#define VK_CANCEL 0x03
#define VK_MBUTTON 0x04
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_DELETE 0x2E

// High bit (0x8000): the key is down. Low bit: the toggle state, flipped by every stroke.
SHORT GetKeyState(int virtualKey);
// High bit: the key is down. Low bit: the key went down since the previous GetAsyncKeyState
// call for it.
SHORT GetAsyncKeyState(int virtualKey);

// The cursor's screen position: the screen pixel of the last click (%click, a point answer) or
// cursor move (%move) in the drawing view; the screen origin before any. SetCursorPos moves it.
BOOL GetCursorPos(LPPOINT point);
BOOL SetCursorPos(int x, int y);

namespace zhost {

// Holds the key down (or lets it go) until the next change.
void SetKeyDown(int virtualKey, bool down);
// One stroke: the key reads as down at the next query of either function and is released
// right after it, as a quick press between two polls would be.
void PressKey(int virtualKey);
// Every key up, no strokes pending, toggles off, the cursor at the screen origin.
void ResetKeyState();

// The virtual-key code of a key name ("esc", "escape", "enter", "return", "tab", "space",
// "shift", "ctrl", "control", "alt", "delete", "backspace"; any case); 0 for an unknown name.
int VirtualKeyFromName(const std::wstring& name);
// The character a key types (its WM_CHAR): esc 27, enter 13, tab 9, space 32, backspace 8; 0
// for keys that type none.
WPARAM CharOfVirtualKey(int virtualKey);

}  // namespace zhost
