// The "Listen" page of the option sheet: the value lists of the option file that the palette's
// boxes offer (text styles, dimension-line distances, extension-line lengths).
#include "acadobjects/Messages.h"
#include "frame/ResourceString.h"
#include "host/mfc/ComboBox.h"
#include "host/mfc/Edit.h"
#include "settings/GlobDimOptions.h"
#include "settings/IniFiles.h"
#include "settings/IniLists.h"
#include "ui/HandlerGuard.h"
#include "ui/OptPages.h"

namespace {

enum {
  IDC_SECTION = 1101,
  IDC_VALUE = 1002,
  IDC_ADD = 1009,
  IDC_REMOVE = 1010,
  IDC_REMOVE_ALL = 1013,
  IDC_SAVE = 1027,
};

struct ListSection {
  UINT caption;
  const wchar_t* section;
};

// The lists offered: the caption resource shown in the section box and the option-file section it
// stands for. The box holds the captions in this order, and ChosenSection maps a caption back by
// comparing it with these strings.
const ListSection kSections[] = {
    {32909, L"TextStyle"},
    {32910, L"DimLinesDistance"},
    {32911, L"ExtLineLength"},
    {32912, L"DH_ExtLineLength"},
};
const UINT kDefaultCaption = 32911;
const UINT IDS_NEW_ROW = 32811;
// The most keys read of a list section.
const int kMaxKeys = 1000;

CComboBox* SectionBox(CWnd* page) { return static_cast<CComboBox*>(page->GetDlgItem(IDC_SECTION)); }

}  // namespace

BEGIN_MESSAGE_MAP(COptPage1, COptPage)
ON_CBN_SELCHANGE(IDC_SECTION, OnSectionChange)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_OP_LIST, OnItemChanged)
ON_EN_CHANGE(IDC_VALUE, OnValueChange)
ON_BN_CLICKED(IDC_ADD, OnAdd)
ON_BN_CLICKED(IDC_REMOVE, OnRemove)
ON_BN_CLICKED(IDC_REMOVE_ALL, OnRemoveAll)
ON_BN_CLICKED(IDC_SAVE, OnSave)
END_MESSAGE_MAP()

BOOL COptPage1::OnInitDialog() {
  // Setting up the list and box inside the guard lets the base class's OnInitDialog still run when
  // a step fails.
  GuardedHandler(L"COptPage1::OnInitDialog", [&] {
    m_list.SubclassDlgItem(IDC_OP_LIST, this);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    RECT r;
    m_list.GetClientRect(&r);
    // The single column gets the list's client width less 27, until RestoreColumnWidths applies
    // any widths kept under "OptionLists".
    m_list.InsertColumn(0, GetResString(32913), LVCFMT_LEFT, r.right - r.left - 27);
    m_list.RestoreColumnWidths(L"OptionLists");
    CComboBox* box = SectionBox(this);
    for (const ListSection& s : kSections) box->AddString(GetResString(s.caption));
    const CString chosen = ReadGeneralInfoString(L"DefaultSection");
    // The section that SaveList last stored under "DefaultSection" is matched without case. With
    // no match the "ExtLineLength" caption is taken, and if the box cannot select it, its first
    // entry is selected.
    UINT caption = kDefaultCaption;
    for (const ListSection& s : kSections)
      if (chosen.CompareNoCase(s.section) == 0) caption = s.caption;
    if (box->SelectString(-1, GetResString(caption)) < 0) box->SetCurSel(0);
  });
  return COptPage::OnInitDialog();
}

// No selection gives "". A caption that matches no entry shows a message and also gives "", so
// Load leaves the list empty and SaveList writes nothing.
CString COptPage1::ChosenSection() const {
  CComboBox* box = SectionBox(const_cast<COptPage1*>(this));
  const int sel = box->GetCurSel();
  if (sel < 0) return CString();
  CString caption;
  box->GetLBText(sel, caption);
  for (const ListSection& s : kSections)
    if (caption == GetResString(s.caption)) return s.section;
  ShowMessageFormat(L"Section %s not found...", caption.GetString());
  return CString();
}

int COptPage1::SelectedRow() const { return m_list.GetNextItem(-1, LVNI_SELECTED); }

// A row past the end is clamped to the last one. For example, with three rows, removing row 2
// leaves two, so row 1 is selected. With no rows, or -1, nothing is selected and the value field
// is cleared and disabled.
void COptPage1::SelectRow(int row) {
  if (row >= m_list.GetItemCount()) row = m_list.GetItemCount() - 1;
  if (row >= 0) m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  GetDlgItem(IDC_VALUE)->EnableWindow(row >= 0);
  SetText(IDC_VALUE, row >= 0 ? m_list.GetItemText(row, 0) : CString());
}

// Reads Item_0, Item_1 and so on, in order, up to kMaxKeys. For example, with Item_0 empty and
// Item_1 and Item_2 set, both are listed; an empty Item_3 ends the read even when Item_4 is set.
void COptPage1::Load() {
  m_list.DeleteAllItems();
  const CString section = ChosenSection();
  const CString file = GetOptionFileName();
  for (int i = 0; !section.IsEmpty() && i < kMaxKeys; ++i) {
    CString key;
    key.Format(L"Item_%d", i);
    const CString value = ReadEntryFromIni(file, section, key);
    // An empty first item does not end the list; any later one does.
    if (value.IsEmpty()) {
      if (i > 0) break;
      continue;
    }
    m_list.InsertItem(m_list.GetItemCount(), value);
  }
  SelectRow(0);
}

void COptPage1::OnSectionChange() {
  GuardedHandler(L"COptPage1::OnSectionChange", [&] {
    m_bQuiet = true;
    Load();
    m_bQuiet = false;
  });
}

void COptPage1::OnItemChanged(NMHDR* header, LRESULT* result) {
  *result = 0;
  GuardedHandler(L"COptPage1::OnItemChanged", [&] {
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
    // Only a flip of the selected state counts. A row losing its selection also gets here, and
    // SelectedRow then gives the row now selected, or -1.
    if (!(change->uChanged & LVIF_STATE) || !((change->uNewState ^ change->uOldState) & LVIS_SELECTED)) return;
    const int row = SelectedRow();
    GetDlgItem(IDC_VALUE)->EnableWindow(row >= 0);
    SetText(IDC_VALUE, row >= 0 ? m_list.GetItemText(row, 0) : CString());
  });
}

// Copies each edit of the value field into the selected row; while Loading() is true, nothing is
// copied.
void COptPage1::OnValueChange() {
  if (Loading()) return;
  const int row = SelectedRow();
  if (row >= 0) m_list.SetItemText(row, 0, Text(IDC_VALUE));
}

void COptPage1::OnAdd() {
  GuardedHandler(L"COptPage1::OnAdd", [&] {
    // The new row holds the placeholder resource text, selected in the value field so that typing
    // replaces it. SaveList drops any row still holding that text.
    SelectRow(m_list.InsertItem(m_list.GetItemCount(), GetResString(IDS_NEW_ROW)));
    CEdit* edit = static_cast<CEdit*>(GetDlgItem(IDC_VALUE));
    GotoDlgCtrl(edit);
    edit->SetSel(0, -1);
    Changed();
  });
}

void COptPage1::OnRemove() {
  GuardedHandler(L"COptPage1::OnRemove", [&] {
    const int row = SelectedRow();
    if (row < 0) return;
    m_list.DeleteItem(row);
    SelectRow(row);
    Changed();
  });
}

void COptPage1::OnRemoveAll() {
  GuardedHandler(L"COptPage1::OnRemoveAll", [&] {
    m_list.DeleteAllItems();
    SelectRow(-1);
    Changed();
  });
}

void COptPage1::OnSave() {
  GuardedHandler(L"COptPage1::OnSave", [&] {
    SaveList();
    FlushIni();
  });
}

// Stores the chosen section as the default for the next opening, then writes the rows through
// SaveSection, leaving out untouched placeholder rows. OnSave also calls FlushIni; Apply does not.
void COptPage1::SaveList() {
  const CString section = ChosenSection();
  if (section.IsEmpty()) return;
  WriteGeneralInfoString(L"DefaultSection", section);
  const CString newRow = GetResString(IDS_NEW_ROW);
  CStringArray values;
  for (int i = 0; i < m_list.GetItemCount(); ++i) {
    const CString value = m_list.GetItemText(i, 0);
    if (value != newRow) values.Add(value);
  }
  SaveSection(values, section, GetOptionFileName());
}

void COptPage1::Apply(CGlobDimOptions&) { SaveList(); }
