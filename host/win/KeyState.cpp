// The key table behind GetKeyState and GetAsyncKeyState, and the cursor position.
#include "host/win/KeyState.h"

#include <map>

#include "host/win/TextCase.h"

namespace {

// One entry per virtual key, created the first time the key is queried or changed.
struct Key {
  bool held = false;        // down until SetKeyDown(false)
  bool stroke = false;      // one press that the next query sees
  bool toggled = false;
  bool wentDown = false;    // pressed since the last GetAsyncKeyState
};

struct InputState {
  std::map<int, Key> keys;
  POINT cursor{0, 0};
};

// One state shared by every function here; ResetKeyState replaces it whole.
InputState& State() {
  static InputState state;
  return state;
}

std::map<int, Key>& Keys() { return State().keys; }

// Whether the key is down now; a pending stroke is seen once and then released.
bool TakeDown(Key& key) {
  // A held key reads down without being used up; a stroke reads down exactly once, whether or not
  // the key is also held.
  if (!key.stroke) return key.held;
  key.stroke = false;
  return true;
}

const SHORT kDownBit = static_cast<SHORT>(0x8000);

}  // namespace

SHORT GetKeyState(int virtualKey) {
  // operator[] gives a key never touched an all-false entry, so it reads 0.
  Key& key = Keys()[virtualKey];
  SHORT state = TakeDown(key) ? kDownBit : 0;
  // GetKeyState leaves wentDown alone, so it does not take away GetAsyncKeyState's low bit.
  if (key.toggled) state = static_cast<SHORT>(state | 1);
  return state;
}

SHORT GetAsyncKeyState(int virtualKey) {
  Key& key = Keys()[virtualKey];
  SHORT state = TakeDown(key) ? kDownBit : 0;
  if (key.wentDown) state = static_cast<SHORT>(state | 1);
  // Cleared on every call, so a press sets the low bit for one GetAsyncKeyState call only.
  key.wentDown = false;
  return state;
}

BOOL GetCursorPos(LPPOINT point) {
  if (!point) return FALSE;
  *point = State().cursor;
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  State().cursor = POINT{x, y};
  return TRUE;
}

namespace zhost {

void SetKeyDown(int virtualKey, bool down) {
  Key& key = Keys()[virtualKey];
  // Only an up-to-down change toggles: SetKeyDown(k, true) twice flips toggled once.
  if (down && !key.held) {
    key.toggled = !key.toggled;
    key.wentDown = true;
  }
  key.held = down;
}

void PressKey(int virtualKey) {
  Key& key = Keys()[virtualKey];
  // Unlike SetKeyDown, every PressKey flips the toggle, even while the key is held.
  key.stroke = true;
  key.toggled = !key.toggled;
  key.wentDown = true;
}

void ResetKeyState() { State() = InputState(); }

int VirtualKeyFromName(const std::wstring& name) {
  static const struct {
    const wchar_t* name;
    int key;
  } kNames[] = {
      {L"esc", VK_ESCAPE},   {L"escape", VK_ESCAPE}, {L"enter", VK_RETURN},     {L"return", VK_RETURN},
      {L"tab", VK_TAB},      {L"space", VK_SPACE},   {L"shift", VK_SHIFT},      {L"ctrl", VK_CONTROL},
      {L"control", VK_CONTROL}, {L"alt", VK_MENU},   {L"delete", VK_DELETE},    {L"backspace", VK_BACK},
  };
  for (const auto& row : kNames)
    if (EqualsNoCase(name, row.name)) return row.key;
  return 0;
}

WPARAM CharOfVirtualKey(int virtualKey) {
  switch (virtualKey) {
    case VK_ESCAPE:
    case VK_RETURN:
    case VK_TAB:
    case VK_SPACE:
    case VK_BACK:
      // These codes equal the control characters the keys type, such as VK_ESCAPE 0x1B for ESC
      // (27).
      return static_cast<WPARAM>(virtualKey);
    default:
      return 0;
  }
}

}  // namespace zhost
