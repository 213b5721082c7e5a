// CListCtrl over the "SysListView32" class: columns, rows of cells with item data and state,
// the selection, sorting through a comparison function, the extended styles.
#pragma once

#include <string>

#include "host/mfc/Collections.h"
#include "host/mfc/Wnd.h"
#include "host/win/CommonControls.h"
#include "host/win/ControlWindows.h"

// Each method sends one list-view message to m_hWnd and casts the reply; the wrapper keeps no
// state of its own.
class CListCtrl : public CWnd {
 public:
  using CWnd::Create;
  BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(WC_LISTVIEWW, L"", style, rect, parent, id);
  }

  int InsertColumn(int index, const LVCOLUMNW* column) { return Send(LVM_INSERTCOLUMNW, static_cast<WPARAM>(index), column); }
  // A negative width or subItem leaves LVCF_WIDTH or LVCF_SUBITEM out of the mask, so the defaults
  // of -1 send neither field.
  int InsertColumn(int index, LPCWSTR heading, int format = LVCFMT_LEFT, int width = -1, int subItem = -1) {
    LVCOLUMNW column;
    column.mask = LVCF_TEXT | LVCF_FMT | (width >= 0 ? LVCF_WIDTH : 0) | (subItem >= 0 ? LVCF_SUBITEM : 0);
    // A null heading is sent as an empty string, so the control never gets a null text pointer.
    column.pszText = const_cast<LPWSTR>(heading ? heading : L"");
    column.fmt = format;
    column.cx = width;
    column.iSubItem = subItem;
    return InsertColumn(index, &column);
  }
  BOOL DeleteColumn(int index) { return Send(LVM_DELETECOLUMN, static_cast<WPARAM>(index), nullptr); }
  BOOL GetColumn(int index, LVCOLUMNW* column) const { return Send(LVM_GETCOLUMNW, static_cast<WPARAM>(index), column); }
  BOOL SetColumn(int index, const LVCOLUMNW* column) { return Send(LVM_SETCOLUMNW, static_cast<WPARAM>(index), column); }
  int GetColumnWidth(int index) const { return Send(LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(index), nullptr); }
  BOOL SetColumnWidth(int index, int width) {
    // The width goes in the low word of lParam: width 120 gives lParam 120; the high word is 0.
    return static_cast<BOOL>(::SendMessageW(m_hWnd, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(index), MAKELPARAM(width, 0)));
  }

  int InsertItem(const LVITEMW* item) { return Send(LVM_INSERTITEMW, 0, item); }
  int InsertItem(int index, LPCWSTR text) { return InsertItem(LVIF_TEXT, index, text, 0, 0, 0, 0); }
  int InsertItem(int index, LPCWSTR text, int image) { return InsertItem(LVIF_TEXT | LVIF_IMAGE, index, text, 0, 0, image, 0); }
  // Only the fields named in `mask` count; the others are still filled, with the arguments given.
  int InsertItem(UINT mask, int index, LPCWSTR text, UINT state, UINT stateMask, int image, LPARAM param) {
    LVITEMW item;
    item.mask = mask;
    item.iItem = index;
    item.pszText = const_cast<LPWSTR>(text ? text : L"");
    item.state = state;
    item.stateMask = stateMask;
    item.iImage = image;
    item.lParam = param;
    return InsertItem(&item);
  }
  BOOL SetItem(const LVITEMW* item) { return Send(LVM_SETITEMW, 0, item); }
  BOOL GetItem(LVITEMW* item) const { return Send(LVM_GETITEMW, 0, item); }
  // Only iSubItem and pszText are filled; the row travels in wParam, as LVM_SETITEMTEXTW takes it.
  BOOL SetItemText(int index, int subItem, LPCWSTR text) {
    LVITEMW item;
    item.iSubItem = subItem;
    item.pszText = const_cast<LPWSTR>(text ? text : L"");
    return Send(LVM_SETITEMTEXTW, static_cast<WPARAM>(index), &item);
  }
  int GetItemText(int index, int subItem, LPWSTR buffer, int size) const {
    LVITEMW item;
    item.iSubItem = subItem;
    item.pszText = buffer;
    item.cchTextMax = size;
    // The reply is the number of characters copied into `buffer`.
    return Send(LVM_GETITEMTEXTW, static_cast<WPARAM>(index), &item);
  }
  CString GetItemText(int index, int subItem) const {
    // Cells have no length message: grow the buffer until the text fits.
    for (int size = 256;; size *= 4) {
      std::wstring buffer(static_cast<size_t>(size), L'\0');
      int n = GetItemText(index, subItem, &buffer[0], size);
      // Example: a 300-character cell gets at most 255 back at size 256, then 300 < 1023 at size
      // 1024 and returns. Above 1 << 20 (at 4194304) the loop stops and returns whatever came
      // back, so at most eight calls are made.
      if (n < size - 1 || size > (1 << 20)) return CString(buffer.substr(0, static_cast<size_t>(n)));
    }
  }
  BOOL SetItemData(int index, DWORD_PTR data) {
    LVITEMW item;
    item.mask = LVIF_PARAM;
    item.iItem = index;
    // DWORD_PTR and LPARAM have the same width, so the data round-trips unchanged through the
    // item.
    item.lParam = static_cast<LPARAM>(data);
    return SetItem(&item);
  }
  DWORD_PTR GetItemData(int index) const {
    LVITEMW item;
    item.mask = LVIF_PARAM;
    item.iItem = index;
    // A failed GetItem also yields 0, so a row whose data is 0 cannot be told from a missing row
    // here.
    return GetItem(&item) ? static_cast<DWORD_PTR>(item.lParam) : 0;
  }
  BOOL SetItemState(int index, UINT state, UINT mask) {
    LVITEMW item;
    item.state = state;
    item.stateMask = mask;
    // Only the bits in `mask` change; the row index travels in wParam.
    return Send(LVM_SETITEMSTATE, static_cast<WPARAM>(index), &item);
  }
  UINT GetItemState(int index, UINT mask) const {
    // Unlike the other getters, the mask goes straight in lParam rather than through a struct.
    return static_cast<UINT>(::SendMessageW(m_hWnd, LVM_GETITEMSTATE, static_cast<WPARAM>(index), static_cast<LPARAM>(mask)));
  }
  int GetNextItem(int index, int flags) const {
    return static_cast<int>(::SendMessageW(m_hWnd, LVM_GETNEXTITEM, static_cast<WPARAM>(index), static_cast<LPARAM>(flags)));
  }
  // The position of the first selected row (null when none): the row index plus one.
  POSITION GetFirstSelectedItemPosition() const { return ToPosition(GetNextItem(-1, LVNI_SELECTED)); }
  int GetNextSelectedItem(POSITION& position) const {
    // Positions are row + 1, so position 3 stands for row 2; that row is returned, and `position`
    // moves on to the next selected row after it, or null when there is none.
    int index = static_cast<int>(reinterpret_cast<intptr_t>(position)) - 1;
    position = ToPosition(GetNextItem(index, LVNI_SELECTED));
    return index;
  }
  UINT GetSelectedCount() const { return static_cast<UINT>(Send(LVM_GETSELECTEDCOUNT, 0, nullptr)); }
  int GetSelectionMark() const { return Send(LVM_GETSELECTIONMARK, 0, nullptr); }
  int SetSelectionMark(int index) {
    return static_cast<int>(::SendMessageW(m_hWnd, LVM_SETSELECTIONMARK, 0, static_cast<LPARAM>(index)));
  }
  BOOL DeleteItem(int index) { return Send(LVM_DELETEITEM, static_cast<WPARAM>(index), nullptr); }
  BOOL DeleteAllItems() { return Send(LVM_DELETEALLITEMS, 0, nullptr); }
  int GetItemCount() const { return Send(LVM_GETITEMCOUNT, 0, nullptr); }
  int FindItem(LVFINDINFOW* find, int start = -1) const { return Send(LVM_FINDITEMW, static_cast<WPARAM>(start), find); }
  BOOL SortItems(PFNLVCOMPARE compare, DWORD_PTR data) {
    // The caller's data travels in wParam and the comparison function in lParam.
    return static_cast<BOOL>(::SendMessageW(m_hWnd, LVM_SORTITEMS, static_cast<WPARAM>(data), reinterpret_cast<LPARAM>(compare)));
  }
  BOOL SortItemsEx(PFNLVCOMPARE compare, DWORD_PTR data) {
    return static_cast<BOOL>(::SendMessageW(m_hWnd, LVM_SORTITEMSEX, static_cast<WPARAM>(data), reinterpret_cast<LPARAM>(compare)));
  }
  // The second argument is not passed on.
  BOOL EnsureVisible(int index, BOOL) { return Send(LVM_ENSUREVISIBLE, static_cast<WPARAM>(index), nullptr); }
  DWORD SetExtendedStyle(DWORD style) {
    return static_cast<DWORD>(::SendMessageW(m_hWnd, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, static_cast<LPARAM>(style)));
  }
  DWORD GetExtendedStyle() const { return static_cast<DWORD>(Send(LVM_GETEXTENDEDLISTVIEWSTYLE, 0, nullptr)); }

 private:
  static POSITION ToPosition(int index) {
    // Adding one keeps row 0 apart from null: row 0 gives position 1, and -1 (no row) gives null.
    return index < 0 ? nullptr : reinterpret_cast<POSITION>(static_cast<intptr_t>(index) + 1);
  }
  int Send(UINT message, WPARAM wParam, const void* data) const {
    // Shared path for messages whose lParam is a struct pointer or nothing; the reply is cut to
    // int.
    return static_cast<int>(::SendMessageW(m_hWnd, message, wParam, reinterpret_cast<LPARAM>(data)));
  }
};
