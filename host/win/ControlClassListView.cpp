// The "SysListView32" class in report view: columns with text, width and alignment, rows of
// cell texts with item data and state (selected, focused), sorted insertion, sorting by a
// callback, searches, and the notifications (WM_NOTIFY) Windows sends: LVN_ITEMCHANGING (which
// the parent may refuse) and LVN_ITEMCHANGED for every state change, LVN_INSERTITEM,
// LVN_DELETEITEM, LVN_DELETEALLITEMS, and for the user's actions NM_CLICK, LVN_COLUMNCLICK, the
// in-place edit pair LVN_BEGINLABELEDITW / LVN_ENDLABELEDITW and the head row's HDN_BEGINTRACKW /
// HDN_ENDTRACKW when a column's width is dragged.
#include <algorithm>
#include <memory>
#include <numeric>
#include <vector>

#include "host/win/ControlListItems.h"
#include "host/win/ControlWindows.h"
#include "host/win/TextCase.h"
#include "host/win/Window.h"

namespace zhost {

namespace {

// Widths the list gives itself without a screen: a character is 6 pixels, as a dialog unit
// across is 6/4 of a pixel and a character 4 units; cells keep 12 pixels of margin.
const int kCharWidth = 6;
// TextWidth builds on these two numbers: a header of "Name" (4 characters) gives 4 * 6 + 12 = 36
// pixels.
const int kCellMargin = 12;

// One column head. The width is in pixels as SetColumnWidth last stored it; fmt is only kept and
// given back by LVM_GETCOLUMNW, never used for layout.
struct Column {
  std::wstring text;
  int width = 0;
  int fmt = LVCFMT_LEFT;
};

// One row. cells is indexed by sub-item, state holds LVIS_* bits, and param is the item data
// handed to the parent in notifications and to sort callbacks.
struct Row {
  std::vector<std::wstring> cells;  // one per column at most; missing cells are empty
  LPARAM param = 0;
  UINT state = 0;
  int image = 0;
  // Out-of-range sub-items read as a shared empty string, so reading a cell never grows the
  // vector.
  const std::wstring& cell(size_t i) const {
    static const std::wstring kEmpty;
    return i < cells.size() ? cells[i] : kEmpty;
  }
};

// Each list-view window gets its own state, held by the shared_ptr its window procedure captures.
struct ListViewState {
  std::vector<Column> columns;
  std::vector<Row> rows;
  DWORD exStyle = 0;
  // The mark stays at -1 when there is none; insert, delete, sort and delete-all keep it pointing
  // at the same row or reset it.
  int mark = -1;  // the selection mark
  bool valid(int i) const { return i >= 0 && i < static_cast<int>(rows.size()); }
  int count() const { return static_cast<int>(rows.size()); }
};

// The parent's answer is returned, and SetState, DeleteAll and the others use it as a refusal or a
// request.
LRESULT NotifyList(HWND w, NMLISTVIEW& n, UINT code) { return NotifyParentOf(w, n.hdr, code); }

// Changes the state bits of `mask` of one row as Windows does: LVN_ITEMCHANGING first (a
// non-zero result keeps the row as it is), then LVN_ITEMCHANGED. False when refused.
bool SetState(HWND w, ListViewState& s, int index, UINT state, UINT mask) {
  // An invalid row index returns false with no notification.
  if (!s.valid(index)) return false;
  UINT old = s.rows[static_cast<size_t>(index)].state;
  // Only the bits in mask change. For example, old 0x3 with state 0 and mask LVIS_SELECTED (0x2)
  // gives now 0x1, so only the selection is dropped.
  UINT now = (old & ~mask) | (state & mask);
  // Nothing is sent when the bits already match. This counts as success, so callers cannot tell it
  // from a real change.
  if (now == old) return true;
  NMLISTVIEW n;
  n.iItem = index;
  n.uNewState = now;
  n.uOldState = old;
  n.uChanged = LVIF_STATE;
  n.lParam = s.rows[static_cast<size_t>(index)].param;
  if (NotifyList(w, n, LVN_ITEMCHANGING)) return false;
  // The parent may destroy the window or delete rows while handling LVN_ITEMCHANGING, so the
  // window and the index are checked again before writing.
  if (!IsWindow(w) || !s.valid(index)) return false;
  s.rows[static_cast<size_t>(index)].state = now;
  // A row that newly gains the selection becomes the selection mark.
  if ((now & LVIS_SELECTED) && !(old & LVIS_SELECTED)) s.mark = index;
  NotifyList(w, n, LVN_ITEMCHANGED);
  return true;
}

bool SingleSelection(HWND w) { return (w->style & LVS_SINGLESEL) != 0; }

// Selecting or focusing one row takes the selection (single-selection lists) and the focus
// from the others first.
void SetStateOfRow(HWND w, ListViewState& s, int index, UINT state, UINT mask) {
  // Focus is always held by one row only; selection is held by one row only when LVS_SINGLESEL is
  // set.
  UINT exclusive = LVIS_FOCUSED | (SingleSelection(w) ? LVIS_SELECTED : 0);
  UINT taken = state & mask & exclusive;
  // The other rows lose the exclusive bits first, so the parent sees the loss before the gain. If
  // the parent refuses one of those clearings, that row keeps its bit.
  if (taken)
    for (int i = 0; i < s.count() && IsWindow(w); ++i)
      if (i != index && (s.rows[static_cast<size_t>(i)].state & taken)) SetState(w, s, i, 0, taken);
  if (IsWindow(w)) SetState(w, s, index, state, mask);
}

// A linear scan returns the index after every row whose first cell does not sort after the text.
// In ascending order with rows "a","c", text "b" gives 1; a text equal to an existing row goes
// after it.
int SortedPlace(HWND w, const ListViewState& s, const std::wstring& text) {
  bool descending = (w->style & LVS_SORTDESCENDING) != 0;
  int at = 0;
  while (at < s.count()) {
    int c = CompareNoCase(s.rows[static_cast<size_t>(at)].cell(0), text);
    // In descending order the scan stops at the first row that sorts before the text.
    if (descending ? c < 0 : c > 0) break;
    ++at;
  }
  return at;
}

// Only the fields named in mask are taken. A null text is ignored, and a negative sub-item writes
// cell 0.
void ApplyItem(Row& row, const LVITEMW& item) {
  if ((item.mask & LVIF_TEXT) && item.pszText) {
    size_t sub = static_cast<size_t>(std::max(item.iSubItem, 0));
    if (row.cells.size() <= sub) row.cells.resize(sub + 1);
    row.cells[sub] = item.pszText;
  }
  if (item.mask & LVIF_PARAM) row.param = item.lParam;
  if (item.mask & LVIF_IMAGE) row.image = item.iImage;
}

LRESULT InsertItem(HWND w, ListViewState& s, const LVITEMW* item) {
  // Only whole items can be inserted: a sub-item or a negative index gives -1 and adds nothing.
  if (!item || item->iSubItem != 0 || item->iItem < 0) return -1;
  Row row;
  ApplyItem(row, *item);
  // An index past the end appends.
  int at = std::min(item->iItem, s.count());
  // With either sort style the requested index is ignored and the row goes to its sorted place.
  if (w->style & (LVS_SORTASCENDING | LVS_SORTDESCENDING)) at = SortedPlace(w, s, row.cell(0));
  s.rows.insert(s.rows.begin() + at, row);
  // The mark moves down with the row it pointed at.
  if (s.mark >= at) ++s.mark;
  NMLISTVIEW n;
  n.iItem = at;
  NotifyList(w, n, LVN_INSERTITEM);
  // State is applied only after LVN_INSERTITEM, through SetStateOfRow, so selection and focus are
  // taken from other rows with the usual notifications.
  if (IsWindow(w) && (item->mask & LVIF_STATE) && item->stateMask) SetStateOfRow(w, s, at, item->state, item->stateMask);
  return at;
}

LRESULT SetItem(HWND w, ListViewState& s, const LVITEMW* item) {
  if (!item || !s.valid(item->iItem)) return FALSE;
  ApplyItem(s.rows[static_cast<size_t>(item->iItem)], *item);
  // Text, param and image are stored before the state change is offered to the parent; a refused
  // state change still returns TRUE.
  if ((item->mask & LVIF_STATE) && item->stateMask) SetStateOfRow(w, s, item->iItem, item->state, item->stateMask);
  return TRUE;
}

LRESULT GetItem(const ListViewState& s, LVITEMW* item) {
  if (!item || !s.valid(item->iItem)) return FALSE;
  const Row& row = s.rows[static_cast<size_t>(item->iItem)];
  if (item->mask & LVIF_TEXT) CopyTextTo(row.cell(static_cast<size_t>(std::max(item->iSubItem, 0))), item->pszText, item->cchTextMax);
  if (item->mask & LVIF_PARAM) item->lParam = row.param;
  if (item->mask & LVIF_IMAGE) item->iImage = row.image;
  // Only the state bits the caller names in stateMask are reported.
  if (item->mask & LVIF_STATE) item->state = row.state & item->stateMask;
  return TRUE;
}

// The parent hears LVN_DELETEITEM with the row's param before the row is erased, so it can still
// look the row up.
LRESULT DeleteItem(HWND w, ListViewState& s, int index) {
  if (!s.valid(index)) return FALSE;
  NMLISTVIEW n;
  n.iItem = index;
  n.lParam = s.rows[static_cast<size_t>(index)].param;
  NotifyList(w, n, LVN_DELETEITEM);
  // The row is erased only if the window and the index survived the notification.
  if (!IsWindow(w) || !s.valid(index)) return FALSE;
  s.rows.erase(s.rows.begin() + index);
  if (s.mark == index) s.mark = -1;
  else if (s.mark > index) --s.mark;
  return TRUE;
}

LRESULT DeleteAll(HWND w, ListViewState& s) {
  NMLISTVIEW n;
  // A parent that answers TRUE asks for no LVN_DELETEITEM per row.
  bool quiet = NotifyList(w, n, LVN_DELETEALLITEMS) != 0;
  // Rows are deleted from the end, so the indices sent in each LVN_DELETEITEM are those of the
  // rows still present. The loop ends early if the parent destroys the window.
  while (IsWindow(w) && !s.rows.empty()) {
    if (quiet) s.rows.pop_back();
    else DeleteItem(w, s, s.count() - 1);
  }
  s.mark = -1;
  return TRUE;
}

// A start of -1 begins at row 0, otherwise at the row after start. LVNI_ALL asks for no bits, so
// it returns the next row: start 2 gives 3 when a fourth row exists.
int NextItem(const ListViewState& s, int start, UINT flags) {
  UINT wanted = (flags & LVNI_SELECTED ? LVIS_SELECTED : 0) | (flags & LVNI_FOCUSED ? LVIS_FOCUSED : 0);
  for (int i = start < 0 ? 0 : start + 1; i < s.count(); ++i)
    if ((s.rows[static_cast<size_t>(i)].state & wanted) == wanted) return i;
  return -1;
}

// LVFI_PARAM compares item data only. Otherwise the first cell is compared without regard to case,
// and LVFI_PARTIAL compares only its prefix. A null string searches for the empty text.
int FindItem(const ListViewState& s, int start, const LVFINDINFOW* find) {
  if (!find) return -1;
  for (int i = start < 0 ? 0 : start + 1; i < s.count(); ++i) {
    const Row& row = s.rows[static_cast<size_t>(i)];
    if (find->flags & LVFI_PARAM) {
      if (row.param == find->lParam) return i;
      continue;
    }
    std::wstring wanted = find->psz ? find->psz : L"";
    std::wstring text = row.cell(0);
    // For example, a row "Report" searched with "rep" becomes "Rep" and matches.
    if (find->flags & LVFI_PARTIAL) text = text.substr(0, wanted.size());
    if (EqualsNoCase(text, wanted)) return i;
  }
  return -1;
}

// The rows in the order of the module's comparison: by item data (LVM_SORTITEMS) or by index
// (LVM_SORTITEMSEX, the indices of the order before the sort). Equal rows keep their order.
LRESULT Sort(ListViewState& s, LPARAM data, PFNLVCOMPARE compare, bool byIndex) {
  if (!compare) return FALSE;
  std::vector<int> order(s.rows.size());
  std::iota(order.begin(), order.end(), 0);
  // The comparator sees each row's param, or with byIndex its index before the sort. This works
  // because order holds original indices and rows do not move until the sort is done.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    LPARAM x = byIndex ? a : s.rows[static_cast<size_t>(a)].param;
    LPARAM y = byIndex ? b : s.rows[static_cast<size_t>(b)].param;
    return compare(x, y, data) < 0;
  });
  std::vector<Row> sorted;
  sorted.reserve(order.size());
  for (int i : order) sorted.push_back(s.rows[static_cast<size_t>(i)]);
  s.rows.swap(sorted);
  // Positions have changed, so the selection mark is dropped rather than followed.
  s.mark = -1;
  return TRUE;
}

int TextWidth(const std::wstring& text) { return static_cast<int>(text.size()) * kCharWidth + kCellMargin; }

LRESULT SetColumnWidth(HWND w, ListViewState& s, int index, int width) {
  if (index < 0 || index >= static_cast<int>(s.columns.size())) return FALSE;
  Column& c = s.columns[static_cast<size_t>(index)];
  if (width == LVSCW_AUTOSIZE || width == LVSCW_AUTOSIZE_USEHEADER) {
    // LVSCW_AUTOSIZE sizes to the widest cell; LVSCW_AUTOSIZE_USEHEADER also counts the header
    // text.
    int widest = width == LVSCW_AUTOSIZE_USEHEADER ? TextWidth(c.text) : 0;
    for (const Row& row : s.rows) widest = std::max(widest, TextWidth(row.cell(static_cast<size_t>(index))));
    // The last column with the header's size fills the rest of the list, as Windows does it.
    if (width == LVSCW_AUTOSIZE_USEHEADER && index + 1 == static_cast<int>(s.columns.size())) {
      // For example, in a list 300 pixels wide with earlier columns of 100 and 80, the last column
      // becomes at least 120.
      int used = 0;
      for (int i = 0; i < index; ++i) used += s.columns[static_cast<size_t>(i)].width;
      widest = std::max(widest, static_cast<int>(w->rect.right - w->rect.left) - used);
    }
    width = widest;
  }
  // Negative widths that are not autosize requests are stored as 0.
  c.width = std::max(width, 0);
  return TRUE;
}

// A negative index or a null column gives -1; an index past the end appends.
LRESULT InsertColumn(HWND w, ListViewState& s, int index, const LVCOLUMNW* column) {
  if (!column || index < 0) return -1;
  Column c;
  if ((column->mask & LVCF_TEXT) && column->pszText) c.text = column->pszText;
  if (column->mask & LVCF_FMT) c.fmt = column->fmt;
  int at = std::min(index, static_cast<int>(s.columns.size()));
  s.columns.insert(s.columns.begin() + at, c);
  // Only rows with cells at or beyond the new position get an empty cell inserted. Shorter rows
  // already read the new column as empty.
  for (Row& row : s.rows)
    if (static_cast<int>(row.cells.size()) > at) row.cells.insert(row.cells.begin() + at, std::wstring());
  // Without LVCF_WIDTH the column is sized to its header text, for example 36 pixels for "Name".
  SetColumnWidth(w, s, at, (column->mask & LVCF_WIDTH) ? column->cx : TextWidth(c.text));
  return at;
}

LRESULT GetColumn(const ListViewState& s, int index, LVCOLUMNW* column) {
  if (!column || index < 0 || index >= static_cast<int>(s.columns.size())) return FALSE;
  const Column& c = s.columns[static_cast<size_t>(index)];
  if (column->mask & LVCF_TEXT) CopyTextTo(c.text, column->pszText, column->cchTextMax);
  if (column->mask & LVCF_WIDTH) column->cx = c.width;
  if (column->mask & LVCF_FMT) column->fmt = c.fmt;
  // The sub-item reported is always the column's current position.
  if (column->mask & LVCF_SUBITEM) column->iSubItem = index;
  return TRUE;
}

LRESULT SetColumn(HWND w, ListViewState& s, int index, const LVCOLUMNW* column) {
  if (!column || index < 0 || index >= static_cast<int>(s.columns.size())) return FALSE;
  Column& c = s.columns[static_cast<size_t>(index)];
  if ((column->mask & LVCF_TEXT) && column->pszText) c.text = column->pszText;
  if (column->mask & LVCF_FMT) c.fmt = column->fmt;
  // A width set here goes through SetColumnWidth, so the autosize values work here too.
  if (column->mask & LVCF_WIDTH) SetColumnWidth(w, s, index, column->cx);
  return TRUE;
}

LRESULT DeleteColumn(ListViewState& s, int index) {
  if (index < 0 || index >= static_cast<int>(s.columns.size())) return FALSE;
  s.columns.erase(s.columns.begin() + index);
  for (Row& row : s.rows)
    if (static_cast<int>(row.cells.size()) > index) row.cells.erase(row.cells.begin() + index);
  return TRUE;
}

// A click on a row: it alone becomes selected and focused, then NM_CLICK.
LRESULT UserPick(HWND w, ListViewState& s, int index) {
  // Clicks on a disabled list or on no row do nothing.
  if (!IsWindowEnabled(w) || !s.valid(index)) return FALSE;
  // Every other row loses its selection, even in multi-selection lists, so the click leaves one
  // row selected.
  for (int i = 0; i < s.count() && IsWindow(w); ++i)
    if (i != index && (s.rows[static_cast<size_t>(i)].state & LVIS_SELECTED)) SetState(w, s, i, 0, LVIS_SELECTED);
  if (IsWindow(w)) SetStateOfRow(w, s, index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  // If a handler destroyed the window, NM_CLICK is skipped but the click still reports TRUE.
  if (!IsWindow(w)) return TRUE;
  NMITEMACTIVATE n;
  n.iItem = index;
  // The row may have been deleted by a handler, so the param is read again and falls back to 0.
  n.lParam = s.valid(index) ? s.rows[static_cast<size_t>(index)].param : 0;
  NotifyParentOf(w, n.hdr, NM_CLICK);
  return TRUE;
}

// Only LVN_COLUMNCLICK is sent; the list does not sort itself, so any reordering is the parent's
// job. LVS_NOSORTHEADER turns it off.
LRESULT UserHead(HWND w, const ListViewState& s, int column) {
  if (!IsWindowEnabled(w) || (w->style & LVS_NOSORTHEADER) || column < 0 || column >= static_cast<int>(s.columns.size()))
    return FALSE;
  NMLISTVIEW n;
  n.iSubItem = column;
  NotifyList(w, n, LVN_COLUMNCLICK);
  return TRUE;
}

// A drag of a column's divider: the list's head row tells the list itself (HDN_BEGINTRACKW,
// which it may refuse, and HDN_ENDTRACKW).
LRESULT UserWidth(HWND w, ListViewState& s, int column, int width) {
  if (!IsWindowEnabled(w) || column < 0 || column >= static_cast<int>(s.columns.size()) || width < 0) return FALSE;
  HDITEMW item;
  item.mask = HDI_WIDTH;
  item.cxy = width;
  NMHEADERW n;
  n.hdr.hwndFrom = w;
  n.iItem = column;
  n.pitem = &item;
  n.hdr.code = HDN_BEGINTRACKW;
  // The head-row notifications go to the list's own window procedure, not to the parent. A
  // non-zero answer keeps the old width and skips HDN_ENDTRACKW.
  if (SendMessageW(w, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&n)) || !IsWindow(w)) return FALSE;
  SetColumnWidth(w, s, column, width);
  n.hdr.code = HDN_ENDTRACKW;
  SendMessageW(w, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&n));
  return TRUE;
}

// The in-place edit of one cell: LVN_BEGINLABELEDITW (TRUE refuses), then LVN_ENDLABELEDITW
// with the typed text (TRUE takes it into the cell).
LRESULT UserEdit(HWND w, ListViewState& s, const ZHUSEREDIT* edit) {
  // When the list has no columns, sub-item 0 is still allowed.
  if (!edit || !IsWindowEnabled(w) || !s.valid(edit->item) || edit->subItem < 0 ||
      edit->subItem >= std::max<int>(1, static_cast<int>(s.columns.size())))
    return FALSE;
  NMLVDISPINFOW info;
  info.item.mask = LVIF_TEXT | LVIF_PARAM;
  info.item.iItem = edit->item;
  info.item.iSubItem = edit->subItem;
  info.item.lParam = s.rows[static_cast<size_t>(edit->item)].param;
  std::wstring before = s.rows[static_cast<size_t>(edit->item)].cell(static_cast<size_t>(edit->subItem));
  // The parent gets a pointer into a copy, so writing through it does not change the row.
  info.item.pszText = &before[0];
  if (NotifyParentOf(w, info.hdr, LVN_BEGINLABELEDITW) || !IsWindow(w) || !s.valid(edit->item)) return FALSE;
  std::wstring typed = edit->text ? edit->text : L"";
  info.item.pszText = &typed[0];
  // The buffer size counts the terminating null.
  info.item.cchTextMax = static_cast<int>(typed.size()) + 1;
  // The edit is kept only if the parent answers TRUE to LVN_ENDLABELEDITW.
  if (!NotifyParentOf(w, info.hdr, LVN_ENDLABELEDITW) || !IsWindow(w) || !s.valid(edit->item)) return FALSE;
  Row& row = s.rows[static_cast<size_t>(edit->item)];
  size_t sub = static_cast<size_t>(edit->subItem);
  if (row.cells.size() <= sub) row.cells.resize(sub + 1);
  // The cell takes the typed text from the request, not any change the parent made to the buffer.
  row.cells[sub] = edit->text ? edit->text : L"";
  return TRUE;
}

LRESULT ListViewProc(const std::shared_ptr<ListViewState>& state, HWND w, UINT m, WPARAM wp, LPARAM lp) {
  ListViewState& s = *state;
  // For most messages wp carries a row or column index and lp an LVITEMW pointer. The cast keeps
  // -1 negative.
  int index = static_cast<int>(static_cast<intptr_t>(wp));
  LVITEMW* item = reinterpret_cast<LVITEMW*>(lp);
  switch (m) {
    case LVM_GETITEMCOUNT: return s.count();
    case LVM_INSERTITEMW: return InsertItem(w, s, item);
    case LVM_SETITEMW: return SetItem(w, s, item);
    case LVM_GETITEMW: return GetItem(s, item);
    case LVM_SETITEMTEXTW: {
      if (!item || !s.valid(index)) return FALSE;
      // The row comes from wp and the sub-item from the structure; the mask is forced to text so
      // other fields cannot leak in.
      LVITEMW text = *item;
      text.mask = LVIF_TEXT;
      ApplyItem(s.rows[static_cast<size_t>(index)], text);
      return TRUE;
    }
    case LVM_GETITEMTEXTW: {
      if (!item || !s.valid(index)) return 0;
      return CopyTextTo(s.rows[static_cast<size_t>(index)].cell(static_cast<size_t>(std::max(item->iSubItem, 0))),
                        item->pszText, item->cchTextMax);
    }
    case LVM_SETITEMSTATE:
      if (!item) return FALSE;
      // Index -1 changes every row through SetState directly, without the single-selection or
      // focus rules of SetStateOfRow.
      if (index == -1) {
        for (int i = 0; i < s.count() && IsWindow(w); ++i) SetState(w, s, i, item->state, item->stateMask);
        return TRUE;
      }
      if (!s.valid(index)) return FALSE;
      SetStateOfRow(w, s, index, item->state, item->stateMask);
      return TRUE;
    // lp is the mask of state bits asked for.
    case LVM_GETITEMSTATE: return s.valid(index) ? static_cast<LRESULT>(s.rows[static_cast<size_t>(index)].state & static_cast<UINT>(lp)) : 0;
    case LVM_GETNEXTITEM: return NextItem(s, index, static_cast<UINT>(lp));
    case LVM_GETSELECTEDCOUNT:
      return std::count_if(s.rows.begin(), s.rows.end(), [](const Row& r) { return (r.state & LVIS_SELECTED) != 0; });
    case LVM_GETSELECTIONMARK: return s.mark;
    case LVM_SETSELECTIONMARK: {
      int previous = s.mark;
      // An invalid index clears the mark; the previous mark is returned either way.
      s.mark = s.valid(static_cast<int>(lp)) ? static_cast<int>(lp) : -1;
      return previous;
    }
    case LVM_DELETEITEM: return DeleteItem(w, s, index);
    case LVM_DELETEALLITEMS: return DeleteAll(w, s);
    case LVM_FINDITEMW: return FindItem(s, index, reinterpret_cast<const LVFINDINFOW*>(lp));
    case LVM_SORTITEMS: return Sort(s, static_cast<LPARAM>(wp), reinterpret_cast<PFNLVCOMPARE>(lp), false);
    case LVM_SORTITEMSEX: return Sort(s, static_cast<LPARAM>(wp), reinterpret_cast<PFNLVCOMPARE>(lp), true);
    // No scrolling is done; the answer only says whether the row exists.
    case LVM_ENSUREVISIBLE: return s.valid(index) ? TRUE : FALSE;
    case LVM_INSERTCOLUMNW: return InsertColumn(w, s, index, reinterpret_cast<const LVCOLUMNW*>(lp));
    case LVM_GETCOLUMNW: return GetColumn(s, index, reinterpret_cast<LVCOLUMNW*>(lp));
    case LVM_SETCOLUMNW: return SetColumn(w, s, index, reinterpret_cast<const LVCOLUMNW*>(lp));
    case LVM_DELETECOLUMN: return DeleteColumn(s, index);
    case LVM_GETCOLUMNWIDTH:
      return index >= 0 && index < static_cast<int>(s.columns.size()) ? s.columns[static_cast<size_t>(index)].width : 0;
    // The low word is sign-extended through short, so 0xFFFF becomes -1 (LVSCW_AUTOSIZE) and
    // 0xFFFE becomes -2.
    case LVM_SETCOLUMNWIDTH: return SetColumnWidth(w, s, index, static_cast<int>(static_cast<short>(LOWORD(lp))));
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
      DWORD old = s.exStyle;
      // A wp of 0 means every bit of lp is taken.
      DWORD mask = wp ? static_cast<DWORD>(wp) : 0xFFFFFFFFu;
      s.exStyle = (old & ~mask) | (static_cast<DWORD>(lp) & mask);
      return static_cast<LRESULT>(old);
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE: return static_cast<LRESULT>(s.exStyle);
    // These messages act out what a user does, with the notifications that go with it.
    case ZHM_USERPICK: return UserPick(w, s, index);
    case ZHM_USERHEAD: return UserHead(w, s, index);
    case ZHM_USEREDIT: return UserEdit(w, s, reinterpret_cast<const ZHUSEREDIT*>(lp));
    case ZHM_USERWIDTH: return UserWidth(w, s, index, static_cast<int>(lp));
    default: return DefWindowProcW(w, m, wp, lp);
  }
}

}  // namespace

// The state lives as long as the window procedure that captures it; installing again gives the
// window a fresh, empty list.
void InstallListViewClass(HWND window) {
  auto state = std::make_shared<ListViewState>();
  window->proc = [state](HWND w, UINT m, WPARAM wp, LPARAM lp) { return ListViewProc(state, w, m, wp, lp); };
}

}  // namespace zhost
