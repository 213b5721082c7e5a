// CPropertyGrid: a grid of named values under expandable categories, each row read-only, typed
// into or chosen from a list. A change the user makes is offered to the parent first (WM_NOTIFY
// PGN_ITEMCHANGED), which may refuse it; the row keeps its old value then. Scripts drive it
// through zhost::ScriptedControl and the dialog print shows its rows as "name = value".
#pragma once

#include <string>
#include <vector>

#include "host/mfc/CString.h"
#include "host/mfc/ScriptedControl.h"
#include "host/mfc/Wnd.h"

// The notification code of a change (the parent sets *result to 1 to refuse it).
const UINT PGN_ITEMCHANGED = 0x0F00u;

struct PropertyGridItem {
  CString label;
  CString value;
  CString description;
  std::vector<CString> choices;
  bool editable = false;
  bool typing = false;  // a value may be typed as well as chosen
  // The option the row shows: its type and index.
  int type = 0;
  int index = 0;
};

// What the change notification points to.
struct NMPROPERTYGRID {
  NMHDR hdr;
  const PropertyGridItem* item;
  CString text;  // the new value
};

class CPropertyGrid : public CWnd, public zhost::ScriptedControl {
 public:
  void RemoveAll();
  // The index of the category `name`, created (expanded as given) when missing.
  int AddCategory(const CString& name, bool expanded);
  // -1 when there is no such category.
  int FindCategory(const CString& name) const;
  int GetCategoryCount() const { return static_cast<int>(m_categories.size()); }
  const CString& GetCategoryName(int category) const { return m_categories[category].name; }
  bool IsExpanded(int category) const { return m_categories[category].expanded; }
  void Expand(int category, bool expanded) { m_categories[category].expanded = expanded; }
  // The row of that label in the category, null when none.
  PropertyGridItem* FindItem(int category, const CString& label);
  void AddItem(int category, const PropertyGridItem& item);
  const std::vector<PropertyGridItem>& Items(int category) const { return m_categories[category].items; }
  int GetNameColumnWidth() const { return m_nameWidth; }
  void SetNameColumnWidth(int width) { m_nameWidth = width; }

  // The user changes row `label` of an expanded category to `text`: typed (choosing false) or
  // chosen from its list. False with the reason when the row refuses it or the parent does.
  bool ChangeValue(const CString& label, const CString& text, bool choosing, std::wstring& refusal);

  std::wstring ScriptKind() const override { return L"grid"; }
  std::wstring ScriptState() const override;
  std::vector<std::wstring> ScriptItems() const override;
  // expand CATEGORY, collapse CATEGORY, select ROW, select ROW = CHOICE, set ROW = TEXT,
  // width PIXELS (the name column).
  bool ScriptAction(const std::wstring& action, const std::wstring& args, std::wstring& refusal) override;

 private:
  struct Category {
    CString name;
    bool expanded = true;
    std::vector<PropertyGridItem> items;
  };
  // The shown row of that label (its category expanded); null when none.
  PropertyGridItem* ShownItem(const CString& label);

  std::vector<Category> m_categories;
  CString m_selected;
  int m_nameWidth = 120;
};
