// The script's actions on dialogs and menus, and the dialog print.
#include "host/mfc/DialogScripting.h"

#include <cwchar>

#include "host/mfc/Dialog.h"
#include "host/mfc/Exceptions.h"
#include "host/mfc/Images.h"
#include "host/mfc/Menu.h"
#include "host/mfc/PropertySheet.h"
#include "host/mfc/ScriptedControl.h"
#include "host/mfc/ToolTipCtrl.h"
#include "host/mfc/Transcript.h"
#include "host/win/Console.h"
#include "host/win/ControlWindows.h"
#include "host/win/KeyState.h"
#include "host/win/TextCase.h"

namespace zhost {

namespace {

// Strips blanks, tabs and line ends at both ends; an all-blank text gives an empty one.
std::wstring Trim(const std::wstring& s) {
  size_t b = s.find_first_not_of(L" \t\r\n");
  if (b == std::wstring::npos) return std::wstring();
  return s.substr(b, s.find_last_not_of(L" \t\r\n") - b + 1);
}

// The next word of `rest` (a "quoted" word may hold blanks); `rest` keeps what follows.
std::wstring NextWord(std::wstring& rest) {
  rest = Trim(rest);
  if (rest.empty()) return rest;
  size_t end;
  std::wstring word;
  // A quoted word keeps its quotes, so callers can tell a caption "12" from the id 12; Unquoted
  // removes them later. With rest `"OK now" 1` the word is `"OK now"` and rest becomes `1`.
  if (rest[0] == L'"') {
    end = rest.find(L'"', 1);
    // An unclosed quote makes the rest of the text the word.
    if (end == std::wstring::npos) end = rest.size();
    word = L"\"" + rest.substr(1, end - 1) + L"\"";
    // This steps past the closing quote; with an unclosed quote end passes size, and the check
    // below then leaves rest empty.
    ++end;
  } else {
    end = rest.find_first_of(L" \t");
    if (end == std::wstring::npos) end = rest.size();
    word = rest.substr(0, end);
  }
  rest = end < rest.size() ? Trim(rest.substr(end)) : std::wstring();
  return word;
}

std::wstring Unquoted(const std::wstring& s) {
  // Only a text that both starts and ends with a quote is stripped; a lone quote mark stays as it
  // is.
  if (s.size() >= 2 && s.front() == L'"' && s.back() == L'"') return s.substr(1, s.size() - 2);
  return s;
}

// The whole text must be read as a decimal number, so "12 " or "12a" fails; callers trim or split
// first.
bool ToNumber(const std::wstring& s, long& value) {
  if (s.empty()) return false;
  wchar_t* end = nullptr;
  value = std::wcstol(s.c_str(), &end, 10);
  return end && *end == 0;
}

std::wstring Label(UINT id) { return L"[dialog " + std::to_wstring(id) + L"]"; }

// Drops the ampersands that mark mnemonics: "&Save" becomes "Save", and "a&&b" becomes "a&b"
// because the first of a pair is kept and the second skipped.
std::wstring PlainCaption(const std::wstring& text) {
  std::wstring plain;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == L'&' && i + 1 < text.size() && text[i + 1] != L'&') continue;
    plain += text[i];
  }
  return Trim(plain);
}

// Depth-first, each window before its children; FindControl relies on this order when several
// windows match.
void AddDescendants(HWND window, std::vector<HWND>& out) {
  for (HWND c : ChildWindows(window)) {
    out.push_back(c);
    AddDescendants(c, out);
  }
}

// The control by id or caption among the dialog's windows, those of hosted sheets and pages
// included; where several have it (pages of one sheet reuse ids), the one the user can reach.
HWND FindControl(HWND dialog, const std::wstring& name) {
  long id = 0;
  // A name that reads as a number is matched only against ids, so a caption made of digits must be
  // quoted to be matched by its text.
  bool byId = ToNumber(name, id);
  std::wstring caption = Unquoted(name);
  std::vector<HWND> all;
  AddDescendants(dialog, all);
  HWND fallback = nullptr;
  for (HWND c : all) {
    // Captions are compared ignoring case and mnemonic ampersands.
    if (byId ? c->id != id : !EqualsNoCase(PlainCaption(c->text), caption)) continue;
    // A visible, enabled match wins at once; otherwise the first match is kept so the caller can
    // report it as hidden or disabled.
    if (IsWindowVisible(c) && IsWindowEnabled(c)) return c;
    if (!fallback) fallback = c;
  }
  return fallback;
}

DWORD ButtonType(HWND c) { return c->style & BS_TYPEMASK; }
bool Is(HWND c, const wchar_t* cls) { return c->className == cls; }
// "#32770" is the dialog window class, so hosted sheets and pages count as containers.
bool IsContainer(HWND c) { return c->className == L"#32770"; }

// Only windows with a permanent CWnd object can be scripted controls; every other window gives
// null.
ScriptedControl* Scripted(HWND c) { return dynamic_cast<ScriptedControl*>(CWnd::FromHandlePermanent(c)); }

std::wstring ContainerKind(HWND c) {
  CWnd* wnd = CWnd::FromHandlePermanent(c);
  // Sheets and pages are tested before plain dialogs, so a window matching more than one cast
  // reports the earlier kind.
  if (dynamic_cast<CPropertySheet*>(wnd)) return L"sheet";
  if (auto* page = dynamic_cast<CPropertyPage*>(wnd)) return L"page(" + std::to_wstring(page->GetTemplateId()) + L")";
  if (auto* dialog = dynamic_cast<CDialog*>(wnd)) return L"dialog(" + std::to_wstring(dialog->GetTemplateId()) + L")";
  return L"dialog";
}

std::wstring Kind(HWND c) {
  // A scripted control names its own kind before any class test runs.
  if (ScriptedControl* scripted = Scripted(c)) return scripted->ScriptKind();
  if (IsContainer(c)) return ContainerKind(c);
  if (Is(c, WC_BUTTONW)) {
    switch (ButtonType(c)) {
      case BS_DEFPUSHBUTTON: return L"defbutton";
      case BS_CHECKBOX:
      case BS_AUTOCHECKBOX: return L"checkbox";
      case BS_3STATE:
      case BS_AUTO3STATE: return L"3state";
      case BS_RADIOBUTTON:
      case BS_AUTORADIOBUTTON: return L"radio";
      case BS_GROUPBOX: return L"groupbox";
      case BS_OWNERDRAW: return L"ownerdraw";
      default: return L"button";
    }
  }
  if (Is(c, WC_EDITW)) return L"edit";
  // The low two style bits hold the combo type; only CBS_DROPDOWNLIST counts as a droplist.
  if (Is(c, WC_COMBOBOXW)) return (c->style & 3) == CBS_DROPDOWNLIST ? L"droplist" : L"combo";
  if (Is(c, WC_LISTBOXW)) return L"listbox";
  if (Is(c, WC_TABCONTROLW)) return L"tab";
  if (Is(c, WC_LISTVIEWW)) return L"list";
  if (Is(c, WC_STATICW)) return (c->style & SS_TYPEMASK) == SS_ICON ? L"icon" : L"static";
  if (Is(c, WC_SCROLLBARW)) return L"scrollbar";
  if (Is(c, TOOLTIPS_CLASSW)) return L"tooltip";
  // Any other class is shown with its class name, so the print still says what the window is.
  return L"window(" + c->className + L")";
}

bool HasCheck(HWND c) {
  if (!Is(c, WC_BUTTONW)) return false;
  DWORD t = ButtonType(c);
  // Every button type except push buttons, group boxes and push boxes counts as checkable,
  // owner-drawn buttons included.
  return t != BS_PUSHBUTTON && t != BS_DEFPUSHBUTTON && t != BS_GROUPBOX && t != BS_PUSHBOX;
}

bool IsMultiList(HWND c) { return (c->style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }

int ListColumnCount(HWND c) {
  LVCOLUMNW column;
  int n = 0;
  while (::SendMessageW(c, LVM_GETCOLUMNW, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(&column))) ++n;
  return n;
}

std::wstring ListCell(HWND c, int row, int column) {
  // A cell longer than 1023 characters is cut at that length.
  wchar_t buffer[1024] = {0};
  LVITEMW item;
  item.iSubItem = column;
  item.pszText = buffer;
  item.cchTextMax = 1024;
  ::SendMessageW(c, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  return buffer;
}

std::wstring ListHead(HWND c, int column) {
  wchar_t buffer[260] = {0};
  LVCOLUMNW head;
  head.mask = LVCF_TEXT | LVCF_WIDTH;
  head.pszText = buffer;
  head.cchTextMax = 260;
  ::SendMessageW(c, LVM_GETCOLUMNW, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&head));
  return buffer;
}

// cols=["Head":width,...] rows=<n> sel=[<i>,...]
std::wstring ListViewSummary(HWND c) {
  std::wstring cols;
  for (int i = 0, n = ListColumnCount(c); i < n; ++i)
    cols += (i ? L"," : L"") + Quoted(ListHead(c, i)) + L":" +
            std::to_wstring(::SendMessageW(c, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(i), 0));
  int rows = static_cast<int>(::SendMessageW(c, LVM_GETITEMCOUNT, 0, 0));
  std::wstring sel;
  // The search starts from -1, that is before the first item, and each index found becomes the
  // start of the next search until -1 comes back.
  for (int i = -1; (i = static_cast<int>(::SendMessageW(c, LVM_GETNEXTITEM, static_cast<WPARAM>(i), LVNI_SELECTED))) >= 0;)
    sel += (sel.empty() ? L"" : L",") + std::to_wstring(i);
  return L" cols=[" + cols + L"] rows=" + std::to_wstring(rows) + L" sel=[" + sel + L"]";
}

// One line a row: row <i>: "cell" | "cell" ... [selected] [focused]
std::vector<std::wstring> ListViewRows(HWND c) {
  std::vector<std::wstring> lines;
  // At least one column is read so a list without columns still shows each row's first cell.
  int columns = std::max(ListColumnCount(c), 1);
  int rows = static_cast<int>(::SendMessageW(c, LVM_GETITEMCOUNT, 0, 0));
  for (int r = 0; r < rows; ++r) {
    std::wstring line = L"row " + std::to_wstring(r) + L":";
    for (int k = 0; k < columns; ++k) line += (k ? L" | " : L" ") + Quoted(ListCell(c, r, k));
    UINT state = static_cast<UINT>(::SendMessageW(c, LVM_GETITEMSTATE, static_cast<WPARAM>(r), LVIS_SELECTED | LVIS_FOCUSED));
    if (state & LVIS_SELECTED) line += L" selected";
    if (state & LVIS_FOCUSED) line += L" focused";
    lines.push_back(line);
  }
  return lines;
}

std::wstring Selection(HWND c) {
  // sel is -1 when nothing is selected.
  if (Is(c, WC_COMBOBOXW)) return L" sel=" + std::to_wstring(::SendMessageW(c, CB_GETCURSEL, 0, 0)) + L" items=" +
                                   std::to_wstring(::SendMessageW(c, CB_GETCOUNT, 0, 0));
  if (Is(c, WC_TABCONTROLW)) {
    int n = static_cast<int>(::SendMessageW(c, TCM_GETITEMCOUNT, 0, 0));
    std::wstring tabs;
    for (int i = 0; i < n; ++i) tabs += (i ? L"," : L"") + Quoted(TabText(c, i));
    return L" sel=" + std::to_wstring(::SendMessageW(c, TCM_GETCURSEL, 0, 0)) + L" items=" + std::to_wstring(n) +
           (n ? L" tabs=" + tabs : L"");
  }
  if (Is(c, WC_LISTVIEWW)) return ListViewSummary(c);
  if (!Is(c, WC_LISTBOXW)) return std::wstring();
  int n = static_cast<int>(::SendMessageW(c, LB_GETCOUNT, 0, 0));
  // A single-selection list box has one current index; the multi-selection branch below lists
  // every selected index instead.
  if (!IsMultiList(c)) return L" sel=" + std::to_wstring(::SendMessageW(c, LB_GETCURSEL, 0, 0)) + L" items=" + std::to_wstring(n);
  std::wstring sel;
  for (int i = 0; i < n; ++i)
    if (::SendMessageW(c, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0) sel += (sel.empty() ? L"" : L",") + std::to_wstring(i);
  return L" sel=[" + sel + L"] items=" + std::to_wstring(n);
}

// " icon=<resource id>" for an image loaded from the resources, " icon" for another image or
// the style alone.
std::wstring ImageFlag(const wchar_t* flag, bool styled, HANDLE image) {
  // For an image loaded from resource 101 this gives " icon=101"; with no image the flag shows
  // only when the style asks for one.
  if (!image) return styled ? flag : L"";
  UINT id = ImageResourceId(image);
  return std::wstring(flag) + (id ? L"=" + std::to_wstring(id) : L"");
}

std::wstring Flags(HWND c) {
  std::wstring f;
  if (Is(c, WC_BUTTONW)) {
    DWORD t = ButtonType(c);
    if (t == BS_AUTOCHECKBOX || t == BS_AUTO3STATE || t == BS_AUTORADIOBUTTON) f += L" auto";
    if (c->style & BS_PUSHLIKE) f += L" pushlike";
    // Both images are asked for, so a button can report an icon and a bitmap side by side.
    f += ImageFlag(L" icon", c->style & BS_ICON, reinterpret_cast<HANDLE>(::SendMessageW(c, BM_GETIMAGE, IMAGE_ICON, 0)));
    f += ImageFlag(L" bitmap", c->style & BS_BITMAP, reinterpret_cast<HANDLE>(::SendMessageW(c, BM_GETIMAGE, IMAGE_BITMAP, 0)));
  }
  if (Is(c, WC_STATICW) && (c->style & SS_TYPEMASK) == SS_ICON)
    f += ImageFlag(L" icon", false, reinterpret_cast<HANDLE>(::SendMessageW(c, STM_GETIMAGE, IMAGE_ICON, 0)));
  if (Is(c, WC_LISTVIEWW)) {
    DWORD ex = static_cast<DWORD>(::SendMessageW(c, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
    if (c->style & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) f += L" sorted";
    if (c->style & LVS_SINGLESEL) f += L" single";
    if (c->style & LVS_EDITLABELS) f += L" editable";
    if (ex & LVS_EX_GRIDLINES) f += L" gridlines";
    if (ex & LVS_EX_FULLROWSELECT) f += L" fullrow";
  }
  if (Is(c, WC_EDITW) && (c->style & ES_READONLY)) f += L" readonly";
  if (Is(c, WC_COMBOBOXW) && (c->style & CBS_SORT)) f += L" sorted";
  if (Is(c, WC_LISTBOXW) && (c->style & LBS_SORT)) f += L" sorted";
  if (Is(c, WC_LISTBOXW) && IsMultiList(c)) f += L" multi";
  if (GetFocus() == c) f += L" focus";
  return f;
}

std::wstring ToolTips(HWND c) {
  auto* tips = dynamic_cast<CToolTipCtrl*>(CWnd::FromHandlePermanent(c));
  if (!tips) return std::wstring();
  std::wstring list;
  for (const auto& t : tips->Tools())
    list += (list.empty() ? L"" : L",") + std::to_wstring(GetDlgCtrlID(t.window)) + L":" + Quoted(t.text);
  return L" tips=[" + list + L"]" + (tips->IsActive() ? L"" : L" inactive");
}

std::wstring State(HWND w) {
  // Visibility comes from the window's own flag, so a shown control inside a hidden page still
  // reads as visible.
  return std::wstring(w->visible ? L" visible" : L" hidden") + (IsWindowEnabled(w) ? L" enabled" : L" disabled");
}

void Leave(HWND dialog) {
  // Moves the focus off the control after an action, as a user leaving it would; skipped when the
  // dialog has closed in the meantime.
  if (IsWindow(dialog)) ::SetFocus(dialog);
}

void Result(UINT id, HWND control) {
  // Handlers run by the action may have destroyed the control, so nothing is printed for a gone
  // window.
  if (!IsWindow(control)) return;
  TranscriptLine(Label(id) + L" -> " + DescribeControl(control));
  for (const std::wstring& item : DescribeControlItems(control)) TranscriptLine(L"     " + item);
}

std::wstring ControlLabel(UINT id, HWND c) { return Label(id) + L" control " + std::to_wstring(c->id); }

int ItemCount(HWND c) {
  // Any control that is not a combo box, list box or tab control is asked for its count as a list
  // view.
  UINT message = Is(c, WC_COMBOBOXW) ? CB_GETCOUNT : Is(c, WC_LISTBOXW) ? LB_GETCOUNT : Is(c, WC_TABCONTROLW) ? TCM_GETITEMCOUNT : LVM_GETITEMCOUNT;
  return static_cast<int>(::SendMessageW(c, message, 0, 0));
}

// The item named by ITEM (#index or text; in a list view the first cell's text) in a combo
// box, list box, tab control or list view; -1 for none.
int FindItem(HWND c, const std::wstring& item) {
  long index = 0;
  // "#3" picks the item at index 3 whatever its text; an index at or past the count gives -1.
  if (item.size() > 1 && item[0] == L'#' && ToNumber(item.substr(1), index)) return index < ItemCount(c) ? static_cast<int>(index) : -1;
  std::wstring wanted = Unquoted(item);
  if (Is(c, WC_TABCONTROLW)) {
    int n = static_cast<int>(::SendMessageW(c, TCM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < n; ++i)
      if (EqualsNoCase(Trim(TabText(c, i)), Trim(wanted))) return i;
    return -1;
  }
  if (Is(c, WC_LISTVIEWW)) {
    LVFINDINFOW find;
    find.flags = LVFI_STRING;
    find.psz = wanted.c_str();
    // The search starts before the first item and matches the whole item text; it gives -1 when
    // nothing is found.
    return static_cast<int>(::SendMessageW(c, LVM_FINDITEMW, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&find)));
  }
  UINT exact = Is(c, WC_COMBOBOXW) ? CB_FINDSTRINGEXACT : LB_FINDSTRINGEXACT;
  // An exact-match search from the first item, so "Red" does not match "Red wine".
  return static_cast<int>(::SendMessageW(c, exact, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(wanted.c_str())));
}

void SetText(UINT id, HWND dialog, HWND c, const std::wstring& text) {
  bool combo = Is(c, WC_COMBOBOXW);
  // Only edits and combo boxes take typed text.
  if (!combo && !Is(c, WC_EDITW)) return TranscriptLine(Label(id) + L" control " + std::to_wstring(c->id) + L" is a " + Kind(c) + L": it takes no text; nothing done.");
  if (combo && (c->style & 3) == CBS_DROPDOWNLIST) return TranscriptLine(Label(id) + L" control " + std::to_wstring(c->id) + L" is a drop-down list: use select; nothing done.");
  if (!combo && (c->style & ES_READONLY)) return TranscriptLine(Label(id) + L" control " + std::to_wstring(c->id) + L" is read-only; nothing done.");
  ::SetFocus(c);
  // Focus handlers may destroy the control, so it is checked before the text is typed.
  if (IsWindow(c)) ::SendMessageW(c, ZHM_USERTYPE, 0, reinterpret_cast<LPARAM>(text.c_str()));
  Leave(dialog);
  Result(id, c);
}

void Select(UINT id, HWND dialog, HWND c, const std::wstring& item) {
  bool combo = Is(c, WC_COMBOBOXW);
  if (!combo && !Is(c, WC_LISTBOXW) && !Is(c, WC_TABCONTROLW) && !Is(c, WC_LISTVIEWW))
    return TranscriptLine(Label(id) + L" control " + std::to_wstring(c->id) + L" is a " + Kind(c) + L": it has no items; nothing done.");
  if (!Is(c, WC_TABCONTROLW)) ::SetFocus(c);
  // Opening the drop-down before the search lets handlers that refill the list on opening run
  // first, so the item is looked for in the refilled list.
  if (combo && IsWindow(c)) ::SendMessageW(c, CB_SHOWDROPDOWN, TRUE, 0);  // handlers may refill the list
  if (!IsWindow(c)) return;
  int index = FindItem(c, item);
  // A negative index means no such item; a zero reply to ZHM_USERPICK means the dialog refused the
  // change.
  if (index < 0 || !::SendMessageW(c, ZHM_USERPICK, static_cast<WPARAM>(index), 0)) {
    bool refused = index >= 0;
    // Closes the drop-down left open by a failed pick.
    if (combo && IsWindow(c)) ::SendMessageW(c, CB_SHOWDROPDOWN, FALSE, 0);
    TranscriptLine(Label(id) + L" control " + std::to_wstring(c->id) +
                   (refused ? L" kept its selection: the dialog refused " : L" has no item ") + Quoted(Unquoted(item)) + L".");
  }
  // Tab controls never got the focus above, so it is not moved back from them.
  if (!Is(c, WC_TABCONTROLW)) Leave(dialog);
  Result(id, c);
}

// The column named by a number (its index) or its head's text; -1 for none.
int FindColumn(HWND c, const std::wstring& name) {
  long index = 0;
  int n = ListColumnCount(c);
  // A numeric name is a column index and must lie in [0, n); any other name is matched against the
  // heads' texts.
  if (ToNumber(name, index)) return index >= 0 && index < n ? static_cast<int>(index) : -1;
  for (int i = 0; i < n; ++i)
    if (EqualsNoCase(Trim(ListHead(c, i)), Trim(Unquoted(name)))) return i;
  return -1;
}

// A click on the head of a list view's column (LVN_COLUMNCLICK): the list sorts as its dialog
// decides.
void ClickHead(UINT id, HWND c, const std::wstring& column) {
  int index = FindColumn(c, column);
  if (index < 0) return TranscriptLine(ControlLabel(id, c) + L" has no column " + Quoted(Unquoted(column)) + L"; nothing done.");
  ::SetFocus(c);
  // A zero reply means the list takes no clicks on its heads.
  if (IsWindow(c) && !::SendMessageW(c, ZHM_USERHEAD, static_cast<WPARAM>(index), 0))
    TranscriptLine(ControlLabel(id, c) + L": its column heads take no clicks; nothing done.");
  Result(id, c);
}

// An in-place edit of a list view's cell: the row is clicked, then the edit runs
// (LVN_BEGINLABELEDITW, LVN_ENDLABELEDITW); the dialog may refuse it.
void EditCell(UINT id, HWND dialog, HWND c, std::wstring rest) {
  if (!Is(c, WC_LISTVIEWW))
    return TranscriptLine(ControlLabel(id, c) + L" is a " + Kind(c) + L": it has no cells to edit; nothing done.");
  if (!(c->style & LVS_EDITLABELS)) return TranscriptLine(ControlLabel(id, c) + L" takes no in-place edits; nothing done.");
  // The first word names the row, the second the column, and the rest is the cell's new text.
  std::wstring item = NextWord(rest), column = NextWord(rest);
  int row = item.empty() ? -1 : FindItem(c, item);
  if (row < 0) return TranscriptLine(ControlLabel(id, c) + L" has no item " + Quoted(Unquoted(item)) + L"; nothing done.");
  int col = FindColumn(c, column);
  if (col < 0) return TranscriptLine(ControlLabel(id, c) + L" has no column " + Quoted(Unquoted(column)) + L"; nothing done.");
  std::wstring text = Unquoted(rest);
  ::SetFocus(c);
  // The row is clicked first, as a user selects a row before editing it.
  if (IsWindow(c)) ::SendMessageW(c, ZHM_USERPICK, static_cast<WPARAM>(row), 0);
  ZHUSEREDIT edit;
  edit.item = row;
  edit.subItem = col;
  edit.text = text.c_str();
  // edit.text points into `text`, which lives until the send returns.
  if (IsWindow(c) && !::SendMessageW(c, ZHM_USEREDIT, 0, reinterpret_cast<LPARAM>(&edit)))
    TranscriptLine(ControlLabel(id, c) + L" kept row " + std::to_wstring(row) + L" column " + std::to_wstring(col) +
                   L": the dialog refused the edit.");
  Leave(dialog);
  Result(id, c);
}

// The user drags the divider after a list view's column to a width in pixels.
void DragColumnWidth(UINT id, HWND c, std::wstring rest) {
  if (!Is(c, WC_LISTVIEWW))
    return TranscriptLine(ControlLabel(id, c) + L" is a " + Kind(c) + L": it has no columns; nothing done.");
  std::wstring column = NextWord(rest);
  long width = 0;
  int index = FindColumn(c, column);
  if (index < 0) return TranscriptLine(ControlLabel(id, c) + L" has no column " + Quoted(Unquoted(column)) + L"; nothing done.");
  // The width must be a whole number of pixels from 0 to 10000; anything else is refused before
  // the list is touched.
  if (!ToNumber(Trim(rest), width) || width < 0 || width > 10000)
    return TranscriptLine(ControlLabel(id, c) + L" width takes a number of pixels from 0 to 10000; nothing done.");
  ::SetFocus(c);
  if (IsWindow(c) && !::SendMessageW(c, ZHM_USERWIDTH, static_cast<WPARAM>(index), static_cast<LPARAM>(width)))
    TranscriptLine(ControlLabel(id, c) + L" kept the width of column " + std::to_wstring(index) + L".");
  Result(id, c);
}

// Offers a key message to PreTranslateMessage of the window and its parents up to the dialog;
// true when one took it.
bool PreTranslate(UINT id, HWND dialog, MSG& msg) {
  // Walks from the control up through its parents and stops after the dialog, or earlier when a
  // handler closes the window it was offered to.
  for (HWND w = msg.hwnd; w; w = ::GetParent(w)) {
    CWnd* wnd = CWnd::FromHandlePermanent(w);
    try {
      if (wnd && wnd->PreTranslateMessage(&msg)) return true;
    } catch (CException* e) {
      e->Delete();
      TranscriptLine(Label(id) + L" PreTranslateMessage ended with an exception; the key is dropped.");
      // After an exception the key counts as taken, so it is not sent on to the control.
      return true;
    } catch (...) {
      TranscriptLine(Label(id) + L" PreTranslateMessage ended with an exception; the key is dropped.");
      return true;
    }
    if (w == dialog || !IsWindow(w)) break;
  }
  return false;
}

// One stroke of a key in the control, which keeps the focus: each message goes to
// PreTranslateMessage first, then to the control; Enter and Esc that nothing took press the
// dialog's default button and Cancel, as the dialog manager does.
void PressKeyIn(UINT id, HWND dialog, HWND c, const std::wstring& name) {
  int vk = VirtualKeyFromName(Unquoted(name));
  if (!vk) return TranscriptLine(Label(id) + L" key: no key is called " + Quoted(Unquoted(name)) + L"; nothing done.");
  ::SetFocus(c);
  // Down, character and up in this order, as a real keystroke arrives.
  const UINT messages[] = {WM_KEYDOWN, WM_CHAR, WM_KEYUP};
  for (UINT m : messages) {
    WPARAM wp = m == WM_CHAR ? CharOfVirtualKey(vk) : static_cast<WPARAM>(vk);
    // A key with no character skips WM_CHAR (wp is 0), and every message after either window
    // closes is skipped.
    if (!wp || !IsWindow(c) || !IsWindow(dialog)) continue;
    MSG msg;
    msg.hwnd = c;
    msg.message = m;
    msg.wParam = wp;
    if (PreTranslate(id, dialog, msg) || !IsWindow(c)) continue;
    ::SendMessageW(c, m, wp, 0);
    // Enter and Esc reach the dialog only on key down, and only when neither PreTranslateMessage
    // nor a closed control stopped the key.
    if (m != WM_KEYDOWN || !IsWindow(dialog)) continue;
    auto* owner = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(dialog));
    // Esc always sends IDCANCEL; Enter needs a CDialog to learn the default button's id.
    if (vk == VK_ESCAPE) ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    if (vk == VK_RETURN && owner) ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(owner->GetDefID(), BN_CLICKED), 0);
  }
  Result(id, c);
}

// An action the control of the module's own carries out itself.
void RunScripted(UINT id, HWND c, ScriptedControl& control, const std::wstring& action, const std::wstring& rest) {
  ::SetFocus(c);
  if (!IsWindow(c)) return;
  std::wstring refusal;
  bool took = false;
  try {
    took = control.ScriptAction(action, rest, refusal);
  } catch (CException* e) {
    e->Delete();
    refusal = L"ended the action with an exception";
  } catch (...) {
    refusal = L"ended the action with an exception";
  }
  // A control that refuses without giving a reason gets the generic "does not take" message.
  if (!took) TranscriptLine(ControlLabel(id, c) + L" " + (refusal.empty() ? L"does not take " + Quoted(action) : refusal) + L"; nothing done.");
  Result(id, c);
}

// The user drags the dialog's frame: the dialog limits the size (WM_GETMINMAXINFO), then it
// takes it (WM_SIZE).
void Resize(UINT id, HWND dialog, std::wstring rest) {
  long cx = 0, cy = 0;
  // Commas become blanks, so "400,300" and "400 300" are both read.
  for (auto& ch : rest) ch = ch == L',' ? L' ' : ch;
  std::wstring w = NextWord(rest), h = NextWord(rest);
  // A third value left in rest makes the size refused.
  if (!ToNumber(w, cx) || !ToNumber(h, cy) || cx < 0 || cy < 0 || cx > 100000 || cy > 100000 || !rest.empty())
    return TranscriptLine(Label(id) + L" size expects a width and a height in pixels; nothing done.");
  RECT screen = ScreenRect();
  MINMAXINFO info;
  info.ptMaxSize.x = info.ptMaxTrackSize.x = screen.right - screen.left;
  info.ptMaxSize.y = info.ptMaxTrackSize.y = screen.bottom - screen.top;
  info.ptMinTrackSize.x = 136;  // the smallest frame Windows lets a user drag to
  info.ptMinTrackSize.y = 39;
  ::SendMessageW(dialog, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  if (!IsWindow(dialog)) return;
  // Clamped to the limits: asking for 100 x 20 with the default minimum gives 136 x 39, and the
  // transcript notes the limit.
  long width = std::max<long>(info.ptMinTrackSize.x, std::min<long>(cx, info.ptMaxTrackSize.x));
  long height = std::max<long>(info.ptMinTrackSize.y, std::min<long>(cy, info.ptMaxTrackSize.y));
  ::MoveWindow(dialog, dialog->rect.left, dialog->rect.top, static_cast<int>(width), static_cast<int>(height), TRUE);
  TranscriptLine(Label(id) + L" size " + std::to_wstring(width) + L" x " + std::to_wstring(height) +
                 (width != cx || height != cy ? L" (the dialog limits it)" : L""));
}

// The tab of the property sheet the dialog hosts: its index or caption.
void ChooseTab(UINT id, HWND dialog, const std::wstring& rest) {
  std::vector<HWND> all;
  AddDescendants(dialog, all);
  HWND tab = nullptr;
  for (HWND c : all)
    if (Is(c, WC_TABCONTROLW) && dynamic_cast<CPropertySheet*>(CWnd::FromHandlePermanent(::GetParent(c))) && IsWindowVisible(c)) {
      tab = c;
      break;
    }
  if (!tab) return TranscriptLine(Label(id) + L" shows no property sheet; nothing done.");
  long index = 0;
  std::wstring item = Trim(rest);
  // A bare number becomes "#n" so Select reads it as an index; any other text stays a caption.
  if (ToNumber(item, index)) item = L"#" + item;
  if (!IsWindowEnabled(tab)) return TranscriptLine(ControlLabel(id, tab) + L" is disabled; nothing done.");
  Select(id, dialog, tab, item);
}

void Click(UINT id, HWND c) {
  // A static control takes a click only with SS_NOTIFY; buttons always do.
  if (!Is(c, WC_BUTTONW) && !(Is(c, WC_STATICW) && (c->style & SS_NOTIFY)))
    return TranscriptLine(Label(id) + L" control " + std::to_wstring(c->id) + L" is a " + Kind(c) + L": it takes no click; nothing done.");
  ::SetFocus(c);
  if (IsWindow(c)) ::SendMessageW(c, ZHM_USERCLICK, 0, 0);
  Result(id, c);
}

void Check(UINT id, HWND c, const std::wstring& value) {
  long wanted = -1;
  // 0 is cleared, 1 checked and 2 indeterminate.
  if (!ToNumber(value, wanted) || wanted < 0 || wanted > 2)
    return TranscriptLine(Label(id) + L" check takes 0, 1 or 2, not " + Quoted(value) + L"; nothing done.");
  if (!HasCheck(c)) return TranscriptLine(Label(id) + L" control " + std::to_wstring(c->id) + L" is a " + Kind(c) + L": it has no check state; nothing done.");
  DWORD t = ButtonType(c);
  // A radio button can only be checked, never cleared directly.
  if ((t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON) && wanted != 1)
    return TranscriptLine(Label(id) + L" radio button " + std::to_wstring(c->id) + L" is cleared by checking another; nothing done.");
  ::SetFocus(c);
  // Up to three clicks cover a box that cycles through 0, 1 and 2; from 1, reaching 0 takes two
  // clicks, through 2.
  for (int clicks = 0; clicks < 3 && IsWindow(c); ++clicks) {
    LRESULT before = ::SendMessageW(c, BM_GETCHECK, 0, 0);
    if (before == wanted) break;
    ::SendMessageW(c, ZHM_USERCLICK, 0, 0);
    // Stops when a click leaves the state as it was, e.g. a box whose dialog ignores the click.
    if (!IsWindow(c) || ::SendMessageW(c, BM_GETCHECK, 0, 0) == before) break;  // the click changed nothing
  }
  if (IsWindow(c) && ::SendMessageW(c, BM_GETCHECK, 0, 0) != wanted)
    TranscriptLine(Label(id) + L" control " + std::to_wstring(c->id) + L" stays at " +
                   std::to_wstring(::SendMessageW(c, BM_GETCHECK, 0, 0)) + L": its clicks do not lead to " + value + L".");
  Result(id, c);
}

// A menu-bar item of the dialog; false when the menu has no such command.
bool ChooseMenuItem(UINT id, HWND dialog, const std::wstring& item, bool quiet) {
  HMENU menu = ::GetMenu(dialog);
  const HMENU__::Item* it = menu ? FindMenuAnswer(menu, item) : nullptr;
  if (!it) {
    if (!quiet) TranscriptLine(Label(id) + (menu ? L" the menu has no command " : L" has no menu for ") + Quoted(Unquoted(item)) + L"; nothing done.");
    return false;
  }
  // A grey item still counts as found, so RunMenuDirective does not queue it for a pop-up menu.
  if (it->flags & (MF_GRAYED | MF_DISABLED)) {
    TranscriptLine(Label(id) + L" menu item " + std::to_wstring(it->id) + L" " + PlainMenuText(it->text) + L" is grey; nothing done.");
    return true;
  }
  UINT command = it->id;
  TranscriptLine(Label(id) + L" menu -> " + std::to_wstring(command) + L" " + PlainMenuText(it->text));
  ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(command, 0), 0);
  return true;
}

}  // namespace

std::wstring DescribeControl(HWND c) {
  // A control destroyed by an action prints as "(gone)".
  if (!IsWindow(c)) return L"(gone)";
  std::wstring line = std::to_wstring(c->id) + L" " + Kind(c) + L" " + Quoted(c->text);
  if (HasCheck(c)) line += L" check=" + std::to_wstring(::SendMessageW(c, BM_GETCHECK, 0, 0));
  if (ScriptedControl* scripted = Scripted(c)) line += scripted->ScriptState();
  line += Selection(c) + ToolTips(c) + Flags(c) + State(c);
  return line;
}

std::wstring TabText(HWND c, int i) {
  wchar_t buffer[260] = {0};
  TCITEMW item;
  item.mask = TCIF_TEXT;
  item.pszText = buffer;
  item.cchTextMax = 260;
  ::SendMessageW(c, TCM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
  return buffer;
}

std::vector<std::wstring> DescribeControlItems(HWND c) {
  if (!IsWindow(c)) return {};
  // Scripted controls list their own items and list views list their rows; other controls have no
  // item lines.
  if (ScriptedControl* scripted = Scripted(c)) return scripted->ScriptItems();
  if (Is(c, WC_LISTVIEWW)) return ListViewRows(c);
  return {};
}

namespace {

// The windows inside `parent`, one line each with the items of each below it; the windows of
// a shown sheet or page follow their own line, indented.
void DescribeChildren(HWND parent, const std::wstring& indent, std::vector<std::wstring>& lines) {
  for (HWND c : ChildWindows(parent)) {
    lines.push_back(indent + DescribeControl(c));
    for (const std::wstring& item : DescribeControlItems(c)) lines.push_back(indent + L"    " + item);
    // Only shown containers are expanded, so the controls of hidden pages stay out of the print.
    if (IsContainer(c) && IsWindowVisible(c)) DescribeChildren(c, indent + L"  ", lines);
  }
}

}  // namespace

std::vector<std::wstring> DescribeDialog(CDialog& dialog) {
  std::vector<std::wstring> lines;
  HWND w = dialog.m_hWnd;
  if (!IsWindow(w)) return lines;
  std::vector<HWND> controls = ChildWindows(w);
  // The big icon is preferred and the small one used when there is no big one.
  HANDLE icon = w->icons[ICON_BIG] ? w->icons[ICON_BIG] : w->icons[ICON_SMALL];
  lines.push_back(Label(dialog.GetTemplateId()) + L" " + Quoted(w->text) + State(w) + ImageFlag(L" icon", false, icon) + L", " +
                  std::to_wstring(controls.size()) + L" controls");
  DescribeChildren(w, L"  ", lines);
  if (HMENU menu = ::GetMenu(w)) {
    lines.push_back(L"  menu:");
    for (const std::wstring& item : DescribeMenuItems(menu, 4)) lines.push_back(item);
  }
  return lines;
}

void RunDialogDirective(const std::wstring& args) {
  std::wstring rest = args;
  // The first word is the dialog's template id and the second the action; the rest is left for the
  // action.
  std::wstring idText = NextWord(rest), action = NextWord(rest);
  long id = 0;
  if (!ToNumber(idText, id) || action.empty()) {
    TranscriptLine(L"%dialog expects ID set|select|check|click|menu|close|print|edit|key|width|tab|size [CONTROL] [VALUE].");
    return;
  }
  CDialog* dialog = FindOpenDialog(static_cast<UINT>(id));
  if (!dialog) {
    TranscriptLine(L"%dialog: no dialog " + idText + L" is open; nothing done.");
    return;
  }
  UINT tid = static_cast<UINT>(id);
  HWND w = dialog->m_hWnd;
  // Only ASCII capitals are lowered, so "PRINT" and "Print" both match.
  for (auto& ch : action) ch = static_cast<wchar_t>(ch >= L'A' && ch <= L'Z' ? ch + 32 : ch);
  // print works even on a hidden or disabled dialog; every other action needs it visible and
  // enabled.
  if (action == L"print") {
    for (const std::wstring& line : DescribeDialog(*dialog)) TranscriptLine(line);
    return;
  }
  if (!IsWindowVisible(w) || !IsWindowEnabled(w)) {
    TranscriptLine(Label(tid) + (IsWindowVisible(w) ? L" is disabled" : L" is hidden") + L"; nothing done.");
    return;
  }
  if (action == L"close") {
    ::SendMessageW(w, WM_CLOSE, 0, 0);
    return;
  }
  if (action == L"menu") {
    ChooseMenuItem(tid, w, rest, false);
    return;
  }
  if (action == L"tab") return ChooseTab(tid, w, rest);
  if (action == L"size") return Resize(tid, w, rest);
  static const wchar_t* const kControlActions[] = {L"set", L"select", L"check", L"click", L"edit", L"key", L"width"};
  bool standard = false;
  for (const wchar_t* known : kControlActions) standard = standard || action == known;
  std::wstring name = NextWord(rest);
  HWND c = name.empty() ? nullptr : FindControl(w, name);
  ScriptedControl* scripted = c ? Scripted(c) : nullptr;
  // An action outside the standard list is accepted only when the named control is scripted and
  // may define its own actions.
  if (!standard && !scripted) {
    TranscriptLine(L"%dialog does not know the action " + Quoted(action) + L"; nothing done.");
    return;
  }
  if (!c) {
    TranscriptLine(Label(tid) + L" has no control " + (name.empty() ? L"(none given)" : name) + L"; nothing done.");
    return;
  }
  if (!IsWindowVisible(c) || !IsWindowEnabled(c)) {
    TranscriptLine(ControlLabel(tid, c) + (IsWindowVisible(c) ? L" is disabled" : L" is hidden") + L"; nothing done.");
    return;
  }
  // set and check take the unquoted value, while the others get rest as it is and split it into
  // words themselves.
  std::wstring value = Unquoted(rest);
  // Scripted controls get every action, standard ones included; a click on a list view clicks the
  // head of the column named by rest.
  if (scripted) RunScripted(tid, c, *scripted, action, rest);
  else if (action == L"set") SetText(tid, w, c, value);
  else if (action == L"select") Select(tid, w, c, rest);
  else if (action == L"check") Check(tid, c, value);
  else if (action == L"edit") EditCell(tid, w, c, rest);
  else if (action == L"key") PressKeyIn(tid, w, c, rest);
  else if (action == L"width") DragColumnWidth(tid, c, rest);
  else if (Is(c, WC_LISTVIEWW)) ClickHead(tid, c, rest);
  else Click(tid, c);
}

void RunMenuDirective(const std::wstring& args) {
  std::wstring item = Trim(args);
  if (item.empty()) {
    TranscriptLine(L"%menu expects an item id or text.");
    return;
  }
  // A pop-up menu that is waiting for an answer takes the item before any dialog's menu bar.
  if (PopupMenuIsWaiting()) {
    Console::instance().queueAnswer(L"menu", item);
    return;
  }
  std::vector<CDialog*> open = OpenDialogs();
  // Dialogs are tried from the last in OpenDialogs back to the first, skipping those with no menu
  // or that are hidden or disabled.
  for (auto it = open.rbegin(); it != open.rend(); ++it) {
    HWND w = (*it)->m_hWnd;
    if (!::GetMenu(w) || !IsWindowVisible(w) || !IsWindowEnabled(w)) continue;
    // Quiet, so a dialog whose menu lacks the item logs nothing and the next one is tried.
    if (ChooseMenuItem((*it)->GetTemplateId(), w, item, true)) return;
  }
  // When no dialog's menu has the item, it waits in the queue for the next pop-up menu.
  Console::instance().queueAnswer(L"menu", item);
  TranscriptLine(L"%menu " + Quoted(Unquoted(item)) + L" is queued for the next pop-up menu.");
}

}  // namespace zhost
