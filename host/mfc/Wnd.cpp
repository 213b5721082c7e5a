// CWnd: the handle maps, subclassing, the dispatcher and the window functions.
#include "host/mfc/Wnd.h"

#include <map>
#include <memory>
#include <vector>

#include "host/mfc/Button.h"
#include "host/mfc/ComboBox.h"
#include "host/mfc/DataExchange.h"
#include "host/mfc/Edit.h"
#include "host/mfc/ListBox.h"
#include "host/mfc/ListCtrl.h"
#include "host/mfc/Static.h"
#include "host/mfc/TabCtrl.h"
#include "host/mfc/Exceptions.h"
#include "host/mfc/Menu.h"
#include "host/mfc/Transcript.h"
#include "host/win/ControlWindows.h"
#include <cwchar>

namespace {

// Maps each handle to the one CWnd that attached or subclassed it. Attach and SubclassWindow
// refuse a handle that already has an entry, so a window never has two permanent objects.
std::map<HWND, CWnd*>& Permanent() {
  static auto* map = new std::map<HWND, CWnd*>;  // never destroyed: windows outlive statics
  return *map;
}

// Declared early because Temporary registers it as the destroy hook before its body appears.
void ForgetWindow(HWND window);

// Owns the CWnd objects that FromHandle makes for handles with no permanent object. The first call
// also installs ForgetWindow as the destroy hook, and the CWnd constructor calls this, so the hook
// is in place before any object holds a window.
std::map<HWND, std::unique_ptr<CWnd>>& Temporary() {
  static auto* map = [] {
    zhost::AddWindowDestroyHook(&ForgetWindow);
    return new std::map<HWND, std::unique_ptr<CWnd>>;
  }();
  return *map;
}

// A window that goes takes its temporary and any object still attached (not hooked) with it.
void ForgetWindow(HWND window) {
  // The temporary's m_hWnd is cleared before erase destroys it, so its destructor finds no window
  // and leaves the handle alone.
  auto& temps = Temporary();
  auto it = temps.find(window);
  if (it != temps.end()) {
    it->second->m_hWnd = nullptr;
    temps.erase(it);
  }
  // A permanent object is not deleted here. It is only released: with m_hWnd null, its later calls
  // and its destructor see no window.
  auto p = Permanent().find(window);
  if (p != Permanent().end()) {
    p->second->m_hWnd = nullptr;
    Permanent().erase(p);
  }
}

// FromHandle calls this before it reuses a temporary. Each temporary whose handle IsWindow no
// longer accepts is released and freed, and erase returns the next iterator so the loop stays
// valid.
void DropDeadTemporaries() {
  auto& temps = Temporary();
  for (auto it = temps.begin(); it != temps.end();) {
    if (IsWindow(it->first)) {
      ++it;
      continue;
    }
    it->second->m_hWnd = nullptr;
    it = temps.erase(it);
  }
}

// The message being handled, innermost first: Default() passes it on.
struct SentMessage {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};
// Procedure pushes before WindowProc and pops after it. A handler that sends another message nests
// a newer entry on top, which is why Default searches from the top.
std::vector<SentMessage>& SentMessages() {
  static auto* stack = new std::vector<SentMessage>;
  return *stack;
}

// Names a message for a transcript line. WM_COMMAND is split into its LOWORD id and HIWORD code,
// so a wParam of 0x00010064 gives "WM_COMMAND (id 100, code 1)". Unlisted messages show only their
// number.
std::wstring MessageName(UINT message, WPARAM wParam) {
  switch (message) {
    case WM_COMMAND: return L"WM_COMMAND (id " + std::to_wstring(LOWORD(wParam)) + L", code " + std::to_wstring(HIWORD(wParam)) + L")";
    case WM_NOTIFY: return L"WM_NOTIFY (id " + std::to_wstring(wParam) + L")";
    case WM_INITDIALOG: return L"WM_INITDIALOG";
    case WM_TIMER: return L"WM_TIMER (id " + std::to_wstring(wParam) + L")";
    case WM_CLOSE: return L"WM_CLOSE";
    case WM_DESTROY: return L"WM_DESTROY";
    case WM_DRAWITEM: return L"WM_DRAWITEM (id " + std::to_wstring(wParam) + L")";
    case WM_GETMINMAXINFO: return L"WM_GETMINMAXINFO";
    default: return L"message " + std::to_wstring(message);
  }
}

// A temporary of the control class that fits the window, so that module code may treat the
// CWnd of a control as its control class, as MFC code does.
std::unique_ptr<CWnd> NewTemporary(HWND window) {
  // The first class name that matches wins; any other class gets a plain CWnd.
  const std::wstring& cls = window->className;
  if (cls == WC_BUTTONW) return std::make_unique<CButton>();
  if (cls == WC_EDITW) return std::make_unique<CEdit>();
  if (cls == WC_COMBOBOXW) return std::make_unique<CComboBox>();
  if (cls == WC_LISTBOXW) return std::make_unique<CListBox>();
  if (cls == WC_STATICW) return std::make_unique<CStatic>();
  if (cls == WC_TABCONTROLW) return std::make_unique<CTabCtrl>();
  if (cls == WC_LISTVIEWW) return std::make_unique<CListCtrl>();
  return std::make_unique<CWnd>();
}

}  // namespace

// The procedure every hooked window gets: finds its CWnd and runs the message through it.
struct CWndAccess {
  static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* wnd = CWnd::FromHandlePermanent(window);
    // A window with no permanent object, or one that is only attached, gets the default procedure:
    // nothing in the message map sees it.
    if (!wnd || !wnd->m_bHooked) return DefWindowProcW(window, message, wParam, lParam);
    // The entry is popped after the try block, and both catch blocks swallow, so the stack stays
    // balanced even when a handler throws; result then stays 0.
    SentMessages().push_back({window, message, wParam, lParam});
    LRESULT result = 0;
    try {
      result = wnd->WindowProc(message, wParam, lParam);
    } catch (CException* e) {
      // A thrown CException pointer is released with Delete before the report.
      e->Delete();
      Report(window, message, wParam);
    } catch (...) {
      Report(window, message, wParam);
    }
    SentMessages().pop_back();
    // Finish runs only after WindowProc, so OnNcDestroy-style handlers still see the window. It
    // looks the object up again because `wnd` may be gone by then.
    if (message == WM_NCDESTROY) Finish(window);
    return result;
  }

  static void Report(HWND window, UINT message, WPARAM wParam) {
    // The object is looked up again because the handler may have detached it; without one the line
    // says "window".
    CWnd* wnd = CWnd::FromHandlePermanent(window);
    std::wstring who = wnd ? wnd->DescribeForTranscript() : L"window";
    zhost::TranscriptLine(L"[" + who + L"] the handler of " + MessageName(message, wParam) +
                          L" ended with an exception; the message is dropped.");
  }

  // The window is gone: its CWnd lets go of it (the handler may have deleted the CWnd).
  static void Finish(HWND window) {
    // If the handler deleted the CWnd, its destructor's Unhook removed the map entry, so the
    // lookup yields null. Unhook runs before PostNcDestroy so that PostNcDestroy sees a null
    // m_hWnd and may delete the object. Its exceptions are dropped without a transcript line.
    CWnd* wnd = CWnd::FromHandlePermanent(window);
    if (!wnd) return;
    wnd->Unhook();
    try {
      wnd->PostNcDestroy();
    } catch (CException* e) {
      e->Delete();
    } catch (...) {
    }
  }
};

CWnd::CWnd() { Temporary(); }

// The destructor acts only when this object is the window's permanent owner. DestroyWindow may
// bring WM_NCDESTROY through Procedure, whose Finish already unhooks and nulls m_hWnd; hence the
// second check before Unhook.
CWnd::~CWnd() {
  auto it = Permanent().find(m_hWnd);
  if (m_hWnd && it != Permanent().end() && it->second == this) {
    if (IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
    if (m_hWnd) Unhook();
  }
}

// Null both for an unknown handle and for a stale entry whose window is gone.
CWnd* CWnd::FromHandlePermanent(HWND window) {
  auto it = Permanent().find(window);
  if (it == Permanent().end()) return nullptr;
  if (!IsWindow(window)) return nullptr;
  return it->second;
}

// Order: the permanent object, then an existing temporary, then a new one. The map owns the
// temporary, so callers must not delete it; it lives until the window goes or a later sweep drops
// it.
CWnd* CWnd::FromHandle(HWND window) {
  if (!IsWindow(window)) return nullptr;
  if (CWnd* wnd = FromHandlePermanent(window)) return wnd;
  DropDeadTemporaries();
  auto& temps = Temporary();
  auto it = temps.find(window);
  if (it != temps.end()) return it->second.get();
  std::unique_ptr<CWnd> wnd = NewTemporary(window);
  wnd->m_hWnd = window;
  CWnd* raw = wnd.get();
  temps.emplace(window, std::move(wnd));
  return raw;
}

// The map entry is erased only when it is this object's. The previous procedure is restored only
// if this object hooked the window and the window still exists. m_hWnd, m_pfnSuper and m_bHooked
// are cleared in every case.
void CWnd::Unhook() {
  HWND window = m_hWnd;
  auto it = Permanent().find(window);
  if (it != Permanent().end() && it->second == this) Permanent().erase(it);
  if (m_bHooked && IsWindow(window)) window->proc = m_pfnSuper;
  m_pfnSuper = nullptr;
  m_bHooked = false;
  m_hWnd = nullptr;
}

// Refuses a non-window, an object that already holds a window, or a handle already owned. The
// window's procedure is untouched and m_bHooked stays false, so messages bypass this object.
BOOL CWnd::Attach(HWND window) {
  if (!IsWindow(window) || m_hWnd || Permanent().count(window)) return FALSE;
  m_hWnd = window;
  Permanent()[window] = this;
  return TRUE;
}

// Returns null when nothing is held; for a hooked window, Unhook also restores the previous
// procedure.
HWND CWnd::Detach() {
  HWND window = m_hWnd;
  if (window) Unhook();
  return window;
}

// Refuses in the same cases as Attach. The saved procedure is what DefWindowProc and Default call
// for unhandled messages. PreSubclassWindow runs once the hook is in place.
BOOL CWnd::SubclassWindow(HWND window) {
  if (!IsWindow(window) || m_hWnd || Permanent().count(window)) return FALSE;
  m_hWnd = window;
  Permanent()[window] = this;
  m_pfnSuper = window->proc;
  m_bHooked = true;
  window->proc = &CWndAccess::Procedure;
  PreSubclassWindow();
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent) {
  if (!parent) return FALSE;
  // A missing item yields a handle IsWindow rejects, so SubclassWindow returns FALSE.
  return SubclassWindow(::GetDlgItem(parent->m_hWnd, static_cast<int>(id)));
}

HWND CWnd::UnsubclassWindow() { return Detach(); }

BOOL CWnd::Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CreateEx(0, className, windowName, style, rect, parent, id);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                    UINT id) {
  // An object already holding a window cannot create another.
  if (m_hWnd) return FALSE;
  // The rect becomes position and size: {10, 20, 110, 70} gives x 10, y 20, width 100, height 50.
  // The id travels in the HMENU slot, as Win32 does for child windows. Messages sent during
  // creation come before subclassing and so miss the message map.
  HWND window = CreateWindowExW(exStyle, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                                rect.bottom - rect.top, parent ? parent->m_hWnd : nullptr,
                                reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
  if (!window) return FALSE;
  return SubclassWindow(window);
}

BOOL CWnd::DestroyWindow() {
  HWND window = m_hWnd;
  if (!window || !IsWindow(window)) return FALSE;
  BOOL done = ::DestroyWindow(window);
  // For a hooked window, Finish already unhooked during WM_NCDESTROY and nulled m_hWnd, so this
  // branch runs only for an attached-only object.
  if (m_hWnd == window && Permanent().count(window)) Unhook();  // not hooked: no WM_NCDESTROY reached us
  return done;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  // The message map gets the first chance; anything it leaves goes to the previous procedure.
  if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
  return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (m_pfnSuper) {
    // The call works on a copy, because it may reach Unhook (for example on WM_NCDESTROY), which
    // resets m_pfnSuper while it is still running.
    auto super = m_pfnSuper;
    return super(m_hWnd, message, wParam, lParam);
  }
  return DefWindowProcW(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default() {
  // Skips entries for other windows nested above this one. It returns 0 when called outside any
  // handler of this window.
  for (auto it = SentMessages().rbegin(); it != SentMessages().rend(); ++it)
    if (it->window == m_hWnd) return DefWindowProc(it->message, it->wParam, it->lParam);
  return 0;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // WM_COMMAND returns without setting *result, so it stays 0. WM_NOTIFY writes its result only
  // when handled. Other messages look in the map with code and id 0.
  if (message == WM_COMMAND) return OnCommand(wParam, lParam);
  if (message == WM_NOTIFY) {
    LRESULT r = 0;
    if (!OnNotify(wParam, lParam, &r)) return FALSE;
    *result = r;
    return TRUE;
  }
  const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(message, 0, 0);
  if (entry) {
    *result = CallEntry(*entry, 0, wParam, lParam, result);
    return TRUE;
  }
  // This fallback is reached only when the message map has no WM_DRAWITEM entry.
  if (message == WM_DRAWITEM) {
    OnDrawItem(static_cast<int>(wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    *result = TRUE;
    return TRUE;
  }
  return FALSE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  // lParam holds the sending control for control notifications and 0 for menus and accelerators.
  // Only a control other than this window is offered its own notification first.
  HWND control = reinterpret_cast<HWND>(lParam);
  if (control && control != m_hWnd) {
    CWnd* child = FromHandlePermanent(control);
    if (child && child->OnChildNotify(WM_COMMAND, wParam, lParam, nullptr)) return TRUE;
  }
  return OnCmdMsg(LOWORD(wParam), HIWORD(wParam), nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* result) {
  NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
  if (!header) return FALSE;
  if (header->hwndFrom && header->hwndFrom != m_hWnd) {
    CWnd* child = FromHandlePermanent(header->hwndFrom);
    if (child && child->OnChildNotify(WM_NOTIFY, header->idFrom, lParam, result)) return TRUE;
  }
  // A map entry is matched by the notification's code and sender id. The id is also passed on as
  // wParam.
  const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(WM_NOTIFY, header->code, static_cast<UINT>(header->idFrom));
  if (!entry) return FALSE;
  CallEntry(*entry, static_cast<UINT>(header->idFrom), header->idFrom, lParam, result);
  return TRUE;
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (message == WM_COMMAND) {
    // Reflected entries are keyed by message plus WM_REFLECT_BASE and the notification code. Every
    // other message, WM_DRAWITEM included, returns FALSE here, so only an override takes it.
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(WM_COMMAND + WM_REFLECT_BASE, HIWORD(wParam), 0);
    if (!entry) return FALSE;
    CallEntry(*entry, 0, wParam, lParam, result);
    return TRUE;
  }
  if (message == WM_NOTIFY) {
    NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
    const AFX_MSGMAP_ENTRY* entry = header ? FindMessageEntry(WM_NOTIFY + WM_REFLECT_BASE, header->code, 0) : nullptr;
    if (!entry) return FALSE;
    CallEntry(*entry, 0, wParam, lParam, result);
    return TRUE;
  }
  return FALSE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

BOOL CWnd::UpdateData(BOOL saveAndValidate) {
  CDataExchange dx(this, saveAndValidate);
  try {
    // Only CUserException, which a field throws to refuse its text, becomes FALSE. Any other
    // exception passes to the caller.
    DoDataExchange(&dx);
  } catch (CUserException* e) {
    e->Delete();
    return FALSE;
  }
  return TRUE;
}

// These handlers pass the current message on through Default, so a derived handler that calls the
// base one gets the previous procedure's behaviour.
void CWnd::OnClose() { Default(); }
void CWnd::OnDestroy() { Default(); }
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnSize(UINT, int, int) { Default(); }
void CWnd::OnMove(int, int) { Default(); }
void CWnd::OnShowWindow(BOOL, UINT) { Default(); }
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) { Default(); }
BOOL CWnd::PreTranslateMessage(MSG*) { return FALSE; }

// Owner-drawn controls draw themselves: the item goes back to the control's CWnd.
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT item) {
  // The item goes back only to a permanent control other than this window.
  if (!item) return;
  CWnd* control = FromHandlePermanent(item->hwndItem);
  if (control && control != this) control->OnChildNotify(WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(item), nullptr);
}

std::wstring CWnd::DescribeForTranscript() const {
  if (!m_hWnd) return L"window";
  // The window's class name, a blank and its control id.
  return m_hWnd->className + L" " + std::to_wstring(m_hWnd->id);
}

BOOL CWnd::ShowWindow(int command) { return ::ShowWindow(m_hWnd, command); }
BOOL CWnd::IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
BOOL CWnd::EnableWindow(BOOL enable) { return ::EnableWindow(m_hWnd, enable); }
BOOL CWnd::IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
// The previous focus comes back through FromHandle, so it may be a temporary or null.
CWnd* CWnd::SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
CWnd* CWnd::GetFocus() { return FromHandle(::GetFocus()); }
void CWnd::SetWindowText(LPCWSTR text) { ::SetWindowTextW(m_hWnd, text); }

void CWnd::GetWindowText(CString& text) const {
  // The text is read straight from the window, and is empty for a handle that is no longer a
  // window.
  text = CString(IsWindow(m_hWnd) ? m_hWnd->text : std::wstring());
}

int CWnd::GetWindowText(LPWSTR buffer, int size) const { return ::GetWindowTextW(m_hWnd, buffer, size); }
int CWnd::GetWindowTextLength() const { return ::GetWindowTextLengthW(m_hWnd); }
CWnd* CWnd::GetDlgItem(int id) const { return FromHandle(::GetDlgItem(m_hWnd, id)); }
void CWnd::GetDlgItem(int id, HWND* window) const {
  if (window) *window = ::GetDlgItem(m_hWnd, id);
}
int CWnd::GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }

int CWnd::SetDlgCtrlID(int id) {
  if (!IsWindow(m_hWnd)) return 0;
  int old = m_hWnd->id;
  m_hWnd->id = id;
  return old;
}

void CWnd::SetDlgItemText(int id, LPCWSTR text) { ::SetWindowTextW(::GetDlgItem(m_hWnd, id), text); }

int CWnd::GetDlgItemText(int id, CString& text) const {
  HWND item = ::GetDlgItem(m_hWnd, id);
  text = CString(item ? item->text : std::wstring());
  return text.GetLength();
}

void CWnd::SetDlgItemInt(int id, UINT value, BOOL isSigned) {
  CString text;
  // A signed value is reinterpreted as int, so 4294967295 prints as "-1".
  if (isSigned) text.Format(L"%d", static_cast<int>(value));
  else text.Format(L"%u", value);
  SetDlgItemText(id, text);
}

UINT CWnd::GetDlgItemInt(int id, BOOL* translated, BOOL isSigned) const {
  CString text;
  GetDlgItemText(id, text);
  text.Trim();
  wchar_t* end = nullptr;
  long long v = std::wcstoll(text.GetString(), &end, 10);
  // The trimmed text must parse fully as base 10, and an unsigned read rejects negatives. " 42 "
  // gives 42 and TRUE; "42x" or "" give 0 and FALSE; a signed "-5" gives the UINT 4294967291.
  bool ok = !text.IsEmpty() && end && *end == 0 && (isSigned || v >= 0);
  if (translated) *translated = ok ? TRUE : FALSE;
  return ok ? static_cast<UINT>(v) : 0;
}

void CWnd::CheckDlgButton(int id, UINT check) { ::SendMessageW(::GetDlgItem(m_hWnd, id), BM_SETCHECK, check, 0); }
UINT CWnd::IsDlgButtonChecked(int id) const {
  return static_cast<UINT>(::SendMessageW(::GetDlgItem(m_hWnd, id), BM_GETCHECK, 0, 0));
}

void CWnd::CheckRadioButton(int firstId, int lastId, int checkId) {
  // Every id from firstId through lastId inclusive is set; a checkId outside that range leaves all
  // of them unchecked.
  for (int id = firstId; id <= lastId; ++id)
    ::SendMessageW(::GetDlgItem(m_hWnd, id), BM_SETCHECK, id == checkId ? BST_CHECKED : BST_UNCHECKED, 0);
}

CWnd* CWnd::GetParent() const { return FromHandle(::GetParent(m_hWnd)); }
DWORD CWnd::GetStyle() const { return IsWindow(m_hWnd) ? m_hWnd->style : 0; }
DWORD CWnd::GetExStyle() const { return IsWindow(m_hWnd) ? m_hWnd->exStyle : 0; }

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT) {
  if (!IsWindow(m_hWnd)) return FALSE;
  DWORD old = m_hWnd->style;
  // The style bits are written directly. The calls that follow make a change to visibility or
  // enabling take effect; the flags are ignored. The result is TRUE only when the style changed.
  m_hWnd->style = (old & ~remove) | add;
  if ((add & WS_VISIBLE) && !(old & WS_VISIBLE)) ::ShowWindow(m_hWnd, SW_SHOWNA);
  if ((remove & WS_VISIBLE) && (old & WS_VISIBLE)) ::ShowWindow(m_hWnd, SW_HIDE);
  if (add & WS_DISABLED) ::EnableWindow(m_hWnd, FALSE);
  if (remove & WS_DISABLED) ::EnableWindow(m_hWnd, TRUE);
  return old != m_hWnd->style;
}

void CWnd::GetClientRect(LPRECT rect) const { ::GetClientRect(m_hWnd, rect); }
void CWnd::GetWindowRect(LPRECT rect) const { ::GetWindowRect(m_hWnd, rect); }

void CWnd::MapDialogRect(LPRECT rect) const {
  if (!rect) return;
  // Integer division truncates: {10, 10, 40, 20} becomes {15, 16, 60, 32}.
  rect->left = rect->left * 6 / 4;
  rect->right = rect->right * 6 / 4;
  rect->top = rect->top * 13 / 8;
  rect->bottom = rect->bottom * 13 / 8;
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) { ::MoveWindow(m_hWnd, x, y, width, height, repaint); }
void CWnd::MoveWindow(LPCRECT rect, BOOL repaint) {
  if (rect) MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}

BOOL CWnd::SetWindowPos(const CWnd* insertAfter, int x, int y, int cx, int cy, UINT flags) {
  return ::SetWindowPos(m_hWnd, insertAfter ? insertAfter->m_hWnd : nullptr, x, y, cx, cy, flags);
}

void CWnd::ScreenToClient(LPPOINT point) const { ::ScreenToClient(m_hWnd, point); }
void CWnd::ClientToScreen(LPPOINT point) const { ::ClientToScreen(m_hWnd, point); }

void CWnd::ScreenToClient(LPRECT rect) const {
  if (!rect) return;
  POINT a, b;
  a.x = rect->left, a.y = rect->top, b.x = rect->right, b.y = rect->bottom;
  ::ScreenToClient(m_hWnd, &a);
  ::ScreenToClient(m_hWnd, &b);
  // Both corners are converted separately, so width and height are kept.
  rect->left = a.x, rect->top = a.y, rect->right = b.x, rect->bottom = b.y;
}

void CWnd::ClientToScreen(LPRECT rect) const {
  if (!rect) return;
  POINT a, b;
  a.x = rect->left, a.y = rect->top, b.x = rect->right, b.y = rect->bottom;
  ::ClientToScreen(m_hWnd, &a);
  ::ClientToScreen(m_hWnd, &b);
  rect->left = a.x, rect->top = a.y, rect->right = b.x, rect->bottom = b.y;
}

void CWnd::CenterWindow(CWnd* alternateOwner) {
  if (!IsWindow(m_hWnd)) return;
  RECT area = zhost::ScreenRect();
  // The area is the screen unless there is an owner: the alternate owner, else the parent.
  HWND owner = alternateOwner ? alternateOwner->m_hWnd : ::GetParent(m_hWnd);
  if (owner) ::GetWindowRect(owner, &area);
  RECT self;
  ::GetWindowRect(m_hWnd, &self);
  LONG w = self.right - self.left, h = self.bottom - self.top;
  POINT at;
  // A 200-wide window in an area from 0 to 1000 lands at x 400. A window larger than the area gets
  // a position before the area's start.
  at.x = area.left + (area.right - area.left - w) / 2;
  at.y = area.top + (area.bottom - area.top - h) / 2;
  // A child window is positioned in its parent's client coordinates.
  if (HWND parent = ::GetParent(m_hWnd)) ::ScreenToClient(parent, &at);
  ::MoveWindow(m_hWnd, at.x, at.y, w, h, FALSE);
}

BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* placement) const { return ::GetWindowPlacement(m_hWnd, placement); }
BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* placement) { return ::SetWindowPlacement(m_hWnd, placement); }

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) { return ::SendMessageW(m_hWnd, message, wParam, lParam); }
BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) { return ::PostMessageW(m_hWnd, message, wParam, lParam); }
UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc) { return ::SetTimer(m_hWnd, id, elapse, proc); }
BOOL CWnd::KillTimer(UINT_PTR id) { return ::KillTimer(m_hWnd, id); }
void CWnd::Invalidate(BOOL erase) { ::InvalidateRect(m_hWnd, nullptr, erase); }
void CWnd::InvalidateRect(LPCRECT rect, BOOL erase) { ::InvalidateRect(m_hWnd, rect, erase); }
void CWnd::UpdateWindow() { ::UpdateWindow(m_hWnd); }

HICON CWnd::SetIcon(HICON icon, BOOL bigIcon) {
  return reinterpret_cast<HICON>(::SendMessageW(m_hWnd, WM_SETICON, bigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
}

HICON CWnd::GetIcon(BOOL bigIcon) const {
  return reinterpret_cast<HICON>(::SendMessageW(m_hWnd, WM_GETICON, bigIcon ? ICON_BIG : ICON_SMALL, 0));
}

CMenu* CWnd::GetMenu() const { return CMenu::FromHandle(::GetMenu(m_hWnd)); }
BOOL CWnd::SetMenu(CMenu* menu) { return ::SetMenu(m_hWnd, menu ? menu->m_hMenu : nullptr); }
