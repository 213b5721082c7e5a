// The sortable report list with remembered column widths.
#include "ui/controls/SortListCtrl.h"

#include <cmath>
#include <cwchar>

#include "settings/IniFiles.h"
#include "settings/OptionNumbers.h"
#include "ui/HandlerGuard.h"

namespace {

const wchar_t kWidthsSection[] = L"ColumnWidths";

// A comma counts as a decimal point and the whole trimmed text must parse: "1,5" gives 1.5, while
// "12 kg", empty text, infinity and NaN are not numbers.
bool NumberOf(const CString& text, double& value) {
  CString t(text);
  t.Trim();
  t.Replace(L',', L'.');
  if (t.IsEmpty()) return false;
  wchar_t* end = nullptr;
  value = std::wcstod(t.GetString(), &end);
  return end && *end == 0 && std::isfinite(value);
}

// Handed to the sort through its LPARAM; it lives on SortByColumn's stack while SortItemsEx runs.
struct SortOrder {
  const CListCtrl* list;
  int column;
  bool ascending;
};

// LVM_SORTITEMSEX: the rows by index.
int CompareRows(LPARAM first, LPARAM second, LPARAM order) {
  const SortOrder& o = *reinterpret_cast<const SortOrder*>(order);
  const CString a = o.list->GetItemText(static_cast<int>(first), o.column);
  const CString b = o.list->GetItemText(static_cast<int>(second), o.column);
  double x = 0.0, y = 0.0;
  const bool ax = NumberOf(a, x), by = NumberOf(b, y);
  int result = 0;
  // Numbers compare by value, so "9" comes before "10"; a number comes before any text; two texts
  // compare without regard to case.
  if (ax && by) result = x < y ? -1 : (x > y ? 1 : 0);
  else if (ax != by) result = ax ? -1 : 1;
  else result = a.CompareNoCase(b);
  // Descending negates the result, which also moves the numbers after the texts.
  return o.ascending ? result : -result;
}

}  // namespace

BEGIN_MESSAGE_MAP(CSortListCtrl, CListCtrl)
ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, OnColumnClick)
ON_NOTIFY(HDN_ENDTRACKW, 0, OnEndTrack)
END_MESSAGE_MAP()

int CSortListCtrl::ColumnCount() const {
  int count = 0;
  LVCOLUMNW column;
  // Only the width is asked for; counting stops at the first index GetColumn rejects.
  column.mask = LVCF_WIDTH;
  while (GetColumn(count, &column)) ++count;
  return count;
}

void CSortListCtrl::RestoreColumnWidths(const wchar_t* name) {
  m_strName = name;
  const CString stored = ReadIniString(kWidthsSection, name);
  CArray<int, int> widths;
  int start = 0;
  // Each comma-separated part becomes one width; the loop ends once Tokenize sets start below
  // zero.
  for (CString part = stored.Tokenize(L",", start); start >= 0; part = stored.Tokenize(L",", start))
    widths.Add(OptionTextToInt(part));
  // The stored widths are ignored unless their count equals the column count, so "80,120" does
  // nothing for a three-column list.
  if (widths.GetSize() != ColumnCount()) return;
  for (INT_PTR i = 0; i < widths.GetSize(); ++i)
    if (widths[i] > 0) SetColumnWidth(static_cast<int>(i), widths[i]);
}

void CSortListCtrl::SortByColumn(int column, bool ascending) {
  SortOrder order{this, column, ascending};
  SortItemsEx(&CompareRows, reinterpret_cast<DWORD_PTR>(&order));
}

void CSortListCtrl::OnColumnClick(NMHDR* header, LRESULT* result) {
  *result = 0;
  GuardedHandler(L"CSortListCtrl::OnColumnClick", [&] {
    const int column = reinterpret_cast<const NMLISTVIEW*>(header)->iSubItem;
    // A second click on the sort column reverses the order; a click on another column starts
    // ascending.
    m_bAscending = column == m_nSortColumn ? !m_bAscending : true;
    m_nSortColumn = column;
    SortByColumn(column, m_bAscending);
  });
}

void CSortListCtrl::OnEndTrack(NMHDR* header, LRESULT* result) {
  *result = 0;
  GuardedHandler(L"CSortListCtrl::OnEndTrack", [&] {
    // Widths are saved only once RestoreColumnWidths has given the list a name.
    if (m_strName.IsEmpty()) return;
    const auto* track = reinterpret_cast<const NMHEADERW*>(header);
    CString widths;
    for (int i = 0; i < ColumnCount(); ++i) {
      // The dragged column's width comes from the notification when it carries one; the other
      // widths come from the list.
      const int width = i == track->iItem && track->pitem ? track->pitem->cxy : GetColumnWidth(i);
      widths += (i ? L"," : L"") + OptionIntText(width);
    }
    // Every width is written again as one string, e.g. "80,120,60", under the list's key.
    WriteIniString(kWidthsSection, m_strName, widths);
    FlushIni();
  });
}
