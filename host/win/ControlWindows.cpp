// Window creation by class and the notifications that every control sends its parent.
#include "host/win/ControlWindows.h"

#include "host/win/TextCase.h"
#include "host/win/WinMessages.h"
#include "host/win/WinStyles.h"
#include "host/win/Window.h"

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR text, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE, LPVOID) {
  // A parent handle that is not a live window fails the call before any window is made.
  if (parent && !IsWindow(parent)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  RECT rect;
  rect.left = x;
  rect.top = y;
  // A zero or negative width or height gives an empty rectangle at (x, y).
  rect.right = x + (width > 0 ? width : 0);
  rect.bottom = y + (height > 0 ? height : 0);
  bool child = parent && (style & WS_CHILD);
  // The menu handle is read as the control id only for a child; any other window gets id 0.
  int id = child ? static_cast<int>(reinterpret_cast<intptr_t>(menu)) : 0;
  HWND window = zhost::CreateHostWindow(className ? className : L"", text ? text : L"", parent, rect,
                                        (style & WS_VISIBLE) != 0, id);
  window->style = style;
  window->exStyle = exStyle;
  window->enabled = (style & WS_DISABLED) == 0;
  zhost::InstallClassProcedure(window);
  return window;
}

namespace zhost {

void InstallClassProcedure(HWND window) {
  const struct {
    const wchar_t* name;
    void (*install)(HWND);
  } kClasses[] = {
      {WC_BUTTONW, InstallButtonClass},     {WC_EDITW, InstallEditClass},
      {WC_COMBOBOXW, InstallComboBoxClass}, {WC_LISTBOXW, InstallListBoxClass},
      {WC_TABCONTROLW, InstallTabControlClass}, {WC_STATICW, InstallStaticClass},
      {WC_LISTVIEWW, InstallListViewClass},
  };
  for (const auto& c : kClasses) {
    // The first case-insensitive match wins and the stored name takes the table's spelling, so
    // "button" becomes "Button".
    if (!EqualsNoCase(window->className, c.name)) continue;
    window->className = c.name;
    c.install(window);
    return;
  }
  // Any name not in the table, an empty one included, gets a procedure that only forwards to
  // DefWindowProcW.
  window->proc = [](HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcW(w, m, wp, lp); };
}

void NotifyParent(HWND control, UINT code) {
  HWND parent = GetParent(control);
  if (!parent) return;
  // The low word of wParam carries the control id and the high word the code; lParam is the
  // control's handle.
  SendMessageW(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), code), reinterpret_cast<LPARAM>(control));
}

LRESULT NotifyParentOf(HWND control, NMHDR& header, UINT code) {
  HWND parent = GetParent(control);
  if (!parent) return 0;
  header.hwndFrom = control;
  header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(control));
  header.code = code;
  // wParam repeats idFrom; the parent's return value comes back, which is how TRUE to
  // TCN_SELCHANGING refuses a tab change.
  return SendMessageW(parent, WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

void DrawOwnerItem(HWND control, UINT controlType) {
  HWND parent = GetParent(control);
  // Nothing is sent without a parent or once the control is destroyed.
  if (!parent || !IsWindow(control)) return;
  DRAWITEMSTRUCT item;
  item.CtlType = controlType;
  item.CtlID = static_cast<UINT>(GetDlgCtrlID(control));
  item.itemAction = ODA_DRAWENTIRE;
  item.itemState = (IsWindowEnabled(control) ? 0 : ODS_DISABLED) | (GetFocus() == control ? ODS_FOCUS : 0);
  item.hwndItem = control;
  // rcItem covers the whole client area, matching ODA_DRAWENTIRE.
  GetClientRect(control, &item.rcItem);
  SendMessageW(parent, WM_DRAWITEM, static_cast<WPARAM>(item.CtlID), reinterpret_cast<LPARAM>(&item));
}

}  // namespace zhost
