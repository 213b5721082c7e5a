// The cursor position that GetCursorPos reports.
#include "host/win/CursorPos.h"

namespace {

POINT& Cursor() {
  static POINT cursor;
  return cursor;
}

}  // namespace

BOOL GetCursorPos(LPPOINT point) {
  if (!point) return FALSE;
  *point = Cursor();
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  Cursor().x = x;
  Cursor().y = y;
  return TRUE;
}
