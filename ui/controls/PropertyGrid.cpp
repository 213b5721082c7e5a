// The property grid: categories and rows, the change offered to the parent, and the scripting
// and print of its rows.
#include "ui/controls/PropertyGrid.h"

#include <algorithm>

#include "host/win/Crt.h"

namespace {

// "ROW = VALUE" split at the first "="; a value in double quotes loses them.
bool SplitAssignment(const std::wstring& args, CString& label, CString& value) {
  // The label is everything before the first "=", or the whole args when there is none; "Size =
  // \"10 pt\"" gives label "Size" and value "10 pt".
  const size_t eq = args.find(L'=');
  label = CString(args.substr(0, eq == std::wstring::npos ? args.size() : eq).c_str());
  label.Trim();
  // Without "=", value is left untouched, and false tells ScriptAction that args is a plain row,
  // category or width.
  if (eq == std::wstring::npos) return false;
  value = CString(args.substr(eq + 1).c_str());
  value.Trim();
  // Only a value of two or more characters quoted at both ends loses its quotes; a lone quote
  // stays as given.
  if (value.GetLength() >= 2 && value[0] == L'"' && value[value.GetLength() - 1] == L'"')
    value = value.Mid(1, value.GetLength() - 2);
  return true;
}

std::wstring Plain(const CString& text) { return std::wstring(text.GetString()); }

}  // namespace

// The selection is cleared too, so ScriptState and ScriptItems do not mark a row that no longer
// exists.
void CPropertyGrid::RemoveAll() {
  m_categories.clear();
  m_selected.Empty();
}

int CPropertyGrid::AddCategory(const CString& name, bool expanded) {
  // Names are compared exactly, so asking for an existing name returns its index and leaves its
  // expanded flag as it was.
  const int found = FindCategory(name);
  if (found >= 0) return found;
  m_categories.push_back({name, expanded, {}});
  return static_cast<int>(m_categories.size()) - 1;
}

int CPropertyGrid::FindCategory(const CString& name) const {
  for (size_t i = 0; i < m_categories.size(); ++i)
    if (m_categories[i].name == name) return static_cast<int>(i);
  return -1;
}

PropertyGridItem* CPropertyGrid::FindItem(int category, const CString& label) {
  for (PropertyGridItem& item : m_categories[category].items)
    if (item.label == label) return &item;
  return nullptr;
}

void CPropertyGrid::AddItem(int category, const PropertyGridItem& item) { m_categories[category].items.push_back(item); }

// Unlike FindItem, this searches every expanded category, ignores case and returns the first match
// in category order, so a row under a collapsed category counts as not shown.
PropertyGridItem* CPropertyGrid::ShownItem(const CString& label) {
  for (Category& category : m_categories)
    if (category.expanded)
      for (PropertyGridItem& item : category.items)
        if (item.label.CompareNoCase(label) == 0) return &item;
  return nullptr;
}

bool CPropertyGrid::ChangeValue(const CString& label, const CString& text, bool choosing, std::wstring& refusal) {
  PropertyGridItem* item = ShownItem(label);
  if (!item) {
    refusal = L"shows no row " + Plain(label);
    return false;
  }
  // The row becomes selected even when the change is then refused, so the script print marks it
  // either way.
  m_selected = item->label;
  if (!item->editable) {
    refusal = L"row " + Plain(item->label) + L" is read-only";
    return false;
  }
  // Choices are compared exactly, so case matters here although the row lookup ignores it.
  const bool listed = std::find(item->choices.begin(), item->choices.end(), text) != item->choices.end();
  if (choosing && !listed) {
    refusal = L"row " + Plain(item->label) + L" offers no " + Plain(text);
    return false;
  }
  // Typed text is refused only for a row with a list that does not also take typing; a row without
  // choices takes any text.
  if (!choosing && !item->typing && !item->choices.empty()) {
    refusal = L"row " + Plain(item->label) + L" takes only a choice of its list";
    return false;
  }
  // An unchanged value succeeds without the parent being asked.
  if (item->value == text) return true;
  NMPROPERTYGRID note{};
  note.hdr.hwndFrom = m_hWnd;
  note.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
  note.hdr.code = PGN_ITEMCHANGED;
  note.item = item;
  note.text = text;
  CWnd* parent = GetParent();
  // The label is copied before the parent is called, because the parent's handling may rebuild the
  // rows and leave item pointing at nothing.
  const CString shown = item->label;
  const LRESULT refused =
      parent ? parent->SendMessage(WM_NOTIFY, note.hdr.idFrom, reinterpret_cast<LPARAM>(&note)) : 0;
  // Any nonzero return from the parent counts as a refusal; with no parent the change is accepted.
  if (refused) {
    refusal = L"row " + Plain(shown) + L" keeps its value";
    return false;
  }
  // The parent may have rebuilt the rows meanwhile: the row is looked up again.
  if (PropertyGridItem* again = ShownItem(shown)) again->value = text;
  // Success is reported even when the parent removed the row, in which case no value is stored.
  return true;
}

std::wstring CPropertyGrid::ScriptState() const {
  // A width of 120 with "Font" selected gives " namewidth=120 row=\"Font\""; with no selection
  // only the width part is returned.
  return L" namewidth=" + std::to_wstring(m_nameWidth) + (m_selected.IsEmpty() ? L"" : L" row=\"" + Plain(m_selected) + L"\"");
}

std::vector<std::wstring> CPropertyGrid::ScriptItems() const {
  std::vector<std::wstring> lines;
  for (const Category& category : m_categories) {
    // An expanded category prints as "[-] name", a collapsed one as "[+] name" with its rows left
    // out.
    lines.push_back((category.expanded ? L"[-] " : L"[+] ") + Plain(category.name));
    if (!category.expanded) continue;
    for (const PropertyGridItem& item : category.items) {
      const bool selected = item.label == m_selected;
      std::wstring line = (selected ? L"  > " : L"    ") + Plain(item.label) + L" = " + Plain(item.value);
      if (!item.editable) line += L"  (read-only)";
      lines.push_back(line);
      // Choices are listed only under the selected, editable row that has some, e.g. `
      // choices: "A" | "B" (or typed)`.
      if (!selected || item.choices.empty() || !item.editable) continue;
      std::wstring choices = L"      choices:";
      for (size_t i = 0; i < item.choices.size(); ++i)
        choices += (i ? L" | \"" : L" \"") + Plain(item.choices[i]) + L"\"";
      lines.push_back(choices + (item.typing ? L" (or typed)" : L""));
    }
  }
  return lines;
}

bool CPropertyGrid::ScriptAction(const std::wstring& action, const std::wstring& args, std::wstring& refusal) {
  CString label, value;
  const bool assigned = SplitAssignment(args, label, value);
  // The category name is the whole trimmed args, or only the part before an "=" when args holds
  // one.
  if (action == L"expand" || action == L"collapse") {
    const int category = FindCategory(label);
    if (category < 0) {
      refusal = L"has no category " + Plain(label);
      return false;
    }
    Expand(category, action == L"expand");
    return true;
  }
  if (action == L"width") {
    // _wtoi gives 0 for text that is not a number, which falls outside 11 to 299 and is refused.
    const int width = _wtoi(label.GetString());
    if (width < 11 || width > 299) {
      refusal = L"takes a name column width from 11 to 299";
      return false;
    }
    m_nameWidth = width;
    return true;
  }
  // "select ROW" only marks the row; "select ROW = CHOICE" goes through ChangeValue with choosing
  // true, so CHOICE must be in the row's list.
  if (action == L"select" && !assigned) {
    PropertyGridItem* item = ShownItem(label);
    if (!item) {
      refusal = L"shows no row " + Plain(label);
      return false;
    }
    m_selected = item->label;
    return true;
  }
  if ((action == L"select" || action == L"set") && assigned) return ChangeValue(label, value, action == L"select", refusal);
  // An unknown action returns false with refusal left as it was.
  return false;
}
