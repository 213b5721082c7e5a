// The "Maßstab" and "Texthöhe" pages of the option sheet: the lists of the option file's
// "Scale2Layer" and "TextHeight2Color" maps of the sheet's mode, edited row by row.
#include <cwchar>

#include "frame/ResourceString.h"
#include "host/ed/ColorIndexDialog.h"
#include "host/mfc/ComboBox.h"
#include "host/mfc/Edit.h"
#include "settings/GlobDimOptions.h"
#include "settings/IniFiles.h"
#include "settings/IniLists.h"
#include "settings/OptionNumbers.h"
#include "ui/DlgOption.h"
#include "ui/HandlerGuard.h"
#include "ui/OptPages.h"

namespace {

enum {
  IDC_ROW_SCALE = 1000,
  IDC_ROW_LAYER = 1001,
  IDC_ROW_HEIGHT = 1027,
  IDC_ADD = 1225,
  IDC_REMOVE = 1026,
  IDC_PAPER_SCALE = 1153,
  IDC_PICK_COLOUR = 1476,
};

const UINT IDS_NEW_ROW = 32811;
const UINT IDS_UNKNOWN_SCALE = 32873;
const UINT IDS_ANNO_SCALE = 7102;
// Colour number for new rows and for colours that are empty or read as 0.
const wchar_t kDefaultColour[] = L"7";
const wchar_t kTrueType[] = L"TrueType";
// Fixed paper-space scales offered in the box; AddColumns appends the annotation-scale caption
// after them.
const wchar_t* const kPaperScales[] = {L"1:1", L"1:2", L"1:5", L"1:10", L"1:100"};

// "layer=colour" split; a colour that is empty or reads as 0 is 7.
void SplitLayerColour(const CString& value, CString& layer, CString& colour) {
  // For example, "DIM_1_50 = 3" gives "DIM_1_50" and "3", "DIM_1_50" alone gives that layer with
  // colour 7, and "A=0" gives "A" and 7.
  const int at = value.Find(L'=');
  layer = at < 0 ? value : value.Left(at);
  colour = at < 0 ? CString() : value.Mid(at + 1);
  layer.Trim();
  colour.Trim();
  if (colour.IsEmpty() || OptionTextToInt(colour) == 0) colour = kDefaultColour;
}

int ListWidth(const CListCtrl& list) {
  RECT r;
  list.GetClientRect(&r);
  return r.right - r.left;
}

}  // namespace

// ---- the list pages' shared part

BEGIN_MESSAGE_MAP(COptMapPage, COptPage)
ON_NOTIFY(LVN_ITEMCHANGED, IDC_OP_LIST, OnItemChanged)
ON_NOTIFY(LVN_ENDLABELEDITW, IDC_OP_LIST, OnEndLabelEdit)
ON_BN_CLICKED(IDC_PICK_COLOUR, OnPickColour)
END_MESSAGE_MAP()

BOOL COptMapPage::OnInitDialog() {
  // A failure while subclassing or adding the derived page's columns still lets the base
  // OnInitDialog run.
  GuardedHandler(L"COptMapPage::OnInitDialog", [&] {
    m_list.SubclassDlgItem(IDC_OP_LIST, this);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    AddColumns();
  });
  return COptPage::OnInitDialog();
}

// The section read is the current mode's prefix followed by m_map. The derived page turns the
// entries into rows through FillRows, and the first row is then selected.
void COptMapPage::LoadMap() {
  m_list.DeleteAllItems();
  CStringArray entries;
  LoadSection(entries, CGlobDimOptions::SectionPrefix(pGlobDimOptions->iCurrentMode) + m_map, GetOptionFileName());
  FillRows(entries);
  SelectRow(0);
}

// A null colour leaves the third column unset, as the two-column text-height page needs.
int COptMapPage::AddRow(const wchar_t* key, const wchar_t* value, const wchar_t* colour) {
  const int row = m_list.InsertItem(m_list.GetItemCount(), key);
  m_list.SetItemText(row, 1, value);
  if (colour) m_list.SetItemText(row, 2, colour);
  return row;
}

int COptMapPage::SelectedRow() const { return m_list.GetNextItem(-1, LVNI_SELECTED); }

// Clamps as the lists page does, then lets the derived page fill its edit fields for the row, or
// clear them for -1.
void COptMapPage::SelectRow(int row) {
  if (row >= m_list.GetItemCount()) row = m_list.GetItemCount() - 1;
  if (row >= 0) m_list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  OnRowSelected(row);
}

// A row whose key equals keep, compared without case, is never removed, so each list keeps its
// fixed row. After a removal the same index, clamped, is selected.
void COptMapPage::RemoveSelectedRow(const wchar_t* keep) {
  const int row = SelectedRow();
  if (row < 0 || m_list.GetItemText(row, 0).CompareNoCase(keep) == 0) return;
  m_list.DeleteItem(row);
  SelectRow(row);
  Changed();
}

// fractions ends with a value not above 0, and minus is read for each positive fraction. For
// example, a list 300 wide with 1/3, 0.5 and 1/6, less 8, 12 and 5, gets columns of 92, 138 and
// 45.
void COptMapPage::SetColumnWidthsFromList(const double* fractions, const int* minus) {
  const int width = ListWidth(m_list);
  for (int i = 0; fractions[i] > 0; ++i) m_list.SetColumnWidth(i, static_cast<int>(width * fractions[i]) - minus[i]);
}

void COptMapPage::OnItemChanged(NMHDR* header, LRESULT* result) {
  *result = 0;
  GuardedHandler(L"COptMapPage::OnItemChanged", [&] {
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
    // Only a change of the selected state refreshes the derived page's fields.
    if ((change->uChanged & LVIF_STATE) && ((change->uNewState ^ change->uOldState) & LVIS_SELECTED))
      OnRowSelected(SelectedRow());
  });
}

// Accepts an in-place edit by setting *result to TRUE. A cancelled edit (null text) and a colour
// outside 1 to 255 in the last column leave it FALSE, so the list keeps the old text; for example,
// "0" and "300" are refused. Other columns take any text.
void COptMapPage::OnEndLabelEdit(NMHDR* header, LRESULT* result) {
  *result = FALSE;
  GuardedHandler(L"COptMapPage::OnEndLabelEdit", [&] {
    const auto* edit = reinterpret_cast<const NMLVDISPINFOW*>(header);
    if (!edit->item.pszText) return;
    // The colour column takes a colour number of the standard table.
    const bool colour = edit->item.iSubItem == m_nColumns - 1;
    const int value = OptionTextToInt(edit->item.pszText);
    if (colour && (value < 1 || value > 255)) return;
    *result = TRUE;
    Changed();
    OnRowSelected(SelectedRow());
  });
}

// The dialog starts from the row's colour number in the last column. A cancelled dialog, or a
// result outside 1 to 255, leaves the row as it is.
void COptMapPage::OnPickColour() {
  GuardedHandler(L"COptMapPage::OnPickColour", [&] {
    const int row = SelectedRow();
    if (row < 0) return;
    const int column = m_nColumns - 1;
    int colour = OptionTextToInt(m_list.GetItemText(row, column));
    // Layer colours stand in the list as numbers: ByBlock and ByLayer are not offered.
    if (!acedSetColorDialog(colour, false, 7) || colour < 1 || colour > 255) return;
    m_list.SetItemText(row, column, OptionIntText(colour));
    Changed();
  });
}

// Plan height mode writes into the height mode's section and map. The in-memory map is emptied and
// refilled with the same rows that go to the file, so both hold the same rows after Apply.
void COptMapPage::WriteMap(CGlobDimOptions& o) {
  int mode = o.iCurrentMode;
  if (mode == MODE_HEIGHT_PLAN) mode = MODE_HEIGHT;
  const CString section = CGlobDimOptions::SectionPrefix(mode) + m_map;
  const CString file = GetOptionFileName();
  const bool withColour = m_nColumns > 2;
  CMapStringToString* map = o.GetMap(mode, m_map);
  if (map) map->RemoveAll();
  const CString newRow = GetResString(IDS_NEW_ROW);
  const int rows = m_list.GetItemCount();
  for (int i = 0; i < rows; ++i) {
    const CString key = m_list.GetItemText(i, 0);
    CString value = m_list.GetItemText(i, 1);
    // With a colour column the value becomes "layer=colour", the form SplitLayerColour reads back.
    // For example, the row 1:50, DIM_1_50, 3 is written as "1:50=DIM_1_50=3".
    if (withColour) value += L"=" + m_list.GetItemText(i, 2);
    // Rows with an empty key, the placeholder key or an empty value are left out of both the map
    // and the file.
    if (key.IsEmpty() || key.CompareNoCase(newRow) == 0 || value.IsEmpty()) continue;
    if (map) map->SetAt(key, value);
    CString item, entry;
    item.Format(L"Item_%d", i);
    entry.Format(L"%s=%s", key.GetString(), value.GetString());
    WriteEntryDeferred(file, section, item, entry);
  }
  // An empty entry is written at the number just after the last row. With no rows that is Item_0,
  // and Item_1 is emptied as well.
  CString end;
  end.Format(L"Item_%d", rows);
  WriteEntryDeferred(file, section, end, L"");
  if (rows == 0) WriteEntryDeferred(file, section, L"Item_1", L"");
}

// ---- "Maßstab"

BEGIN_MESSAGE_MAP(COptPage3, COptMapPage)
ON_EN_KILLFOCUS(IDC_ROW_SCALE, OnScaleKillFocus)
ON_EN_CHANGE(IDC_ROW_LAYER, OnLayerChange)
ON_BN_CLICKED(IDC_ADD, OnAdd)
ON_BN_CLICKED(IDC_REMOVE, OnRemove)
END_MESSAGE_MAP()

void COptPage3::AddColumns() {
  m_list.InsertColumn(0, GetResString(32916));
  m_list.InsertColumn(1, GetResString(32917));
  m_list.InsertColumn(2, GetResString(32915));
  // The fractions end with 0 to stop SetColumnWidthsFromList; RestoreColumnWidths then applies any
  // widths kept under "OptionScales".
  const double fractions[] = {1.0 / 3, 0.5, 1.0 / 6, 0};
  const int minus[] = {8, 12, 5};
  SetColumnWidthsFromList(fractions, minus);
  m_list.RestoreColumnWidths(L"OptionScales");
  CComboBox* box = static_cast<CComboBox*>(GetDlgItem(IDC_PAPER_SCALE));
  for (const wchar_t* scale : kPaperScales) box->AddString(scale);
  box->AddString(GetResString(IDS_ANNO_SCALE));
}

// The first pass adds only the first "unknown" entry, dropping duplicates; with none, it adds a
// default row with layer DIM_1_X and colour 7. The second pass adds every other entry. An
// annotation-scale row with layer "DIM_" plus its caption is appended when no entry has that exact
// caption; this match is case-sensitive, unlike the unknown test.
void COptPage3::FillRows(const CStringArray& entries) {
  const CString unknown = GetResString(IDS_UNKNOWN_SCALE);
  const CString anno = GetResString(IDS_ANNO_SCALE);
  bool hasUnknown = false, hasAnno = false;
  for (int pass = 0; pass < 2; ++pass) {
    // The "<Unbekannt>" row first, the others after it in file order.
    for (INT_PTR i = 0; i < entries.GetSize(); ++i) {
      CString scale, value, layer, colour;
      if (!SplitPairEntry(entries[i], scale, value)) continue;
      const bool isUnknown = scale.CompareNoCase(unknown) == 0;
      // Pass 0 takes only unknown rows and pass 1 only the others; a second unknown row is skipped
      // in both passes.
      if (isUnknown != (pass == 0) || (isUnknown && hasUnknown)) continue;
      SplitLayerColour(value, layer, colour);
      AddRow(scale, layer, colour);
      hasUnknown = hasUnknown || isUnknown;
      hasAnno = hasAnno || scale == anno;
    }
    if (pass == 0 && !hasUnknown) AddRow(unknown, L"DIM_1_X", kDefaultColour);
  }
  if (!hasAnno) {
    CString layer;
    layer.Format(L"DIM_%s", anno.GetString());
    AddRow(anno, layer, kDefaultColour);
  }
}

// The stored paper scale is selected when it is one of the box's strings; otherwise it is put into
// the box's text as typed.
void COptPage3::Load() {
  LoadMap();
  const CString paper = pGlobDimOptions->arrayOptString[IND_OPT_S_ScalePaperSpace];
  CComboBox* box = static_cast<CComboBox*>(GetDlgItem(IDC_PAPER_SCALE));
  const int index = box->FindStringExact(-1, paper);
  if (index >= 0) box->SetCurSel(index);
  else SetText(IDC_PAPER_SCALE, paper);
}

void COptPage3::OnRowSelected(int row) {
  GetDlgItem(IDC_ROW_SCALE)->EnableWindow(row >= 0);
  GetDlgItem(IDC_ROW_LAYER)->EnableWindow(row >= 0);
  SetText(IDC_ROW_SCALE, row >= 0 ? m_list.GetItemText(row, 0) : CString());
  SetText(IDC_ROW_LAYER, row >= 0 ? m_list.GetItemText(row, 1) : CString());
}

// Normalises the typed scale when the field loses focus. The number after the colon, or the whole
// text when there is no colon, becomes "1:n"; for example, "2:50" or "50" gives "1:50". Text equal
// to the unknown caption, or unchanged text, is ignored. Empty text clears the key, and WriteMap
// then skips the row.
void COptPage3::OnScaleKillFocus() {
  GuardedHandler(L"COptPage3::OnScaleKillFocus", [&] {
    const int row = SelectedRow();
    CString text = Text(IDC_ROW_SCALE);
    text.Trim();
    const CString old = row >= 0 ? m_list.GetItemText(row, 0) : CString();
    if (row < 0 || text.CompareNoCase(GetResString(IDS_UNKNOWN_SCALE)) == 0 || text == old) return;
    if (text.IsEmpty()) {
      m_list.SetItemText(row, 0, text);
      return;
    }
    const int colon = text.Find(L':');
    const int n = OptionTextToInt(colon < 0 ? text : text.Mid(colon + 1));
    if (n < 1) {
      // "1:0" or no number at all: the row keeps its scale.
      pGlobDimOptions->ReportRefusedOption(OT_STRING, IND_S_Scale, text, old);
      SetText(IDC_ROW_SCALE, old);
      return;
    }
    CString scale;
    scale.Format(L"1:%d", n);
    m_list.SetItemText(row, 0, scale);
    SetText(IDC_ROW_SCALE, scale);
    // A row with no layer gets "DIM_1_" plus the number, so after OnAdd the layer follows from the
    // first scale typed; for example, 1:50 gives DIM_1_50.
    if (m_list.GetItemText(row, 1).IsEmpty()) {
      CString layer;
      layer.Format(L"DIM_1_%d", n);
      m_list.SetItemText(row, 1, layer);
      SetText(IDC_ROW_LAYER, layer);
    }
  });
}

void COptPage3::OnLayerChange() {
  // While Loading() is true, the field is not copied into the row.
  if (Loading()) return;
  const int row = SelectedRow();
  if (row >= 0) m_list.SetItemText(row, 1, Text(IDC_ROW_LAYER));
}

void COptPage3::OnAdd() {
  GuardedHandler(L"COptPage3::OnAdd", [&] {
    const int row = AddRow(GetResString(IDS_NEW_ROW), L"", kDefaultColour);
    SelectRow(row);
    CEdit* edit = static_cast<CEdit*>(GetDlgItem(IDC_ROW_SCALE));
    GotoDlgCtrl(edit);
    edit->SetSel(0, -1);
    Changed();
  });
}

void COptPage3::OnRemove() {
  GuardedHandler(L"COptPage3::OnRemove", [&] { RemoveSelectedRow(GetResString(IDS_UNKNOWN_SCALE)); });
}

// An empty paper scale is taken as 1:1. A value the options refuse is reported, and the field goes
// back to the stored value. The map is written in either case.
void COptPage3::Apply(CGlobDimOptions& o) {
  CString paper = Text(IDC_PAPER_SCALE);
  paper.Trim();
  if (paper.IsEmpty()) paper = L"1:1";
  if (!o.AcceptsOptionText(OT_GEN_STRING, IND_OPT_S_ScalePaperSpace, paper)) {
    o.ReportRefusedOption(OT_GEN_STRING, IND_OPT_S_ScalePaperSpace, paper, o.arrayOptString[IND_OPT_S_ScalePaperSpace]);
    SetText(IDC_PAPER_SCALE, o.arrayOptString[IND_OPT_S_ScalePaperSpace]);
  } else {
    o.arrayOptString[IND_OPT_S_ScalePaperSpace] = paper;
    o.WriteGeneralString(IND_OPT_S_ScalePaperSpace, paper);
  }
  WriteMap(o);
}

// ---- "Texthöhe"

BEGIN_MESSAGE_MAP(COptPage2, COptMapPage)
ON_EN_CHANGE(IDC_ROW_HEIGHT, OnHeightChange)
ON_EN_KILLFOCUS(IDC_ROW_HEIGHT, OnHeightKillFocus)
ON_BN_CLICKED(IDC_ADD, OnAdd)
ON_BN_CLICKED(IDC_REMOVE, OnRemove)
END_MESSAGE_MAP()

void COptPage2::AddColumns() {
  m_list.InsertColumn(0, GetResString(32914));
  m_list.InsertColumn(1, GetResString(32915));
  const double fractions[] = {0.5, 0.5, 0};
  const int minus[] = {13, 13};
  SetColumnWidthsFromList(fractions, minus);
  m_list.RestoreColumnWidths(L"OptionTextHeights");
}

// The TrueType row always comes first, with the colour of the last TrueType entry, or 7 when there
// is none; all other entries follow in file order. With two columns, the colour sits in column 1,
// the page's last column.
void COptPage2::FillRows(const CStringArray& entries) {
  CString trueTypeColour = kDefaultColour;
  for (INT_PTR i = 0; i < entries.GetSize(); ++i) {
    CString height, colour;
    if (SplitPairEntry(entries[i], height, colour) && height.CompareNoCase(kTrueType) == 0) trueTypeColour = colour;
  }
  AddRow(kTrueType, trueTypeColour, nullptr);
  for (INT_PTR i = 0; i < entries.GetSize(); ++i) {
    CString height, colour;
    if (SplitPairEntry(entries[i], height, colour) && height.CompareNoCase(kTrueType) != 0) AddRow(height, colour, nullptr);
  }
}

void COptPage2::Load() { LoadMap(); }

void COptPage2::OnRowSelected(int row) {
  GetDlgItem(IDC_ROW_HEIGHT)->EnableWindow(row >= 0);
  SetText(IDC_ROW_HEIGHT, row >= 0 ? m_list.GetItemText(row, 0) : CString());
}

// The TrueType row's key cannot be changed; the field is set back to it. Otherwise a positive
// height is written to the row in whole units, so "3.7" becomes "4". A value not above 0 leaves
// the row as it is.
void COptPage2::OnHeightChange() {
  if (Loading()) return;
  GuardedHandler(L"COptPage2::OnHeightChange", [&] {
    const int row = SelectedRow();
    if (row < 0) return;
    if (m_list.GetItemText(row, 0) == kTrueType) {
      SetText(IDC_ROW_HEIGHT, kTrueType);
      return;
    }
    const double height = OptionTextToDouble(Text(IDC_ROW_HEIGHT));
    if (height <= 0.0) return;
    CString text;
    text.Format(L"%.0f", height);
    m_list.SetItemText(row, 0, text);
  });
}

// On leaving the field, any text but TrueType is shown as the integer that OptionTextToInt reads
// from it.
void COptPage2::OnHeightKillFocus() {
  GuardedHandler(L"COptPage2::OnHeightKillFocus", [&] {
    const CString text = Text(IDC_ROW_HEIGHT);
    if (text != kTrueType && SelectedRow() >= 0) SetText(IDC_ROW_HEIGHT, OptionIntText(OptionTextToInt(text)));
  });
}

void COptPage2::OnAdd() {
  GuardedHandler(L"COptPage2::OnAdd", [&] {
    // The new row's colour, 7, goes into column 1, which is the colour column on this two-column
    // page.
    SelectRow(AddRow(GetResString(IDS_NEW_ROW), kDefaultColour, nullptr));
    CEdit* edit = static_cast<CEdit*>(GetDlgItem(IDC_ROW_HEIGHT));
    GotoDlgCtrl(edit);
    edit->SetSel(0, -1);
    Changed();
  });
}

void COptPage2::OnRemove() {
  GuardedHandler(L"COptPage2::OnRemove", [&] { RemoveSelectedRow(kTrueType); });
}

// Unlike the scale page, this page has no general option of its own to store.
void COptPage2::Apply(CGlobDimOptions& o) { WriteMap(o); }
