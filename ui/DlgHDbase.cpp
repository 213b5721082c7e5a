// The base dialog of height marks: start (for a new mark or an existing one), row 2, OK, and the
// pick buttons that take a section mark's values (also from another open drawing) for a plan
// mark.
#include "ui/DlgHDbase.h"

#include <cmath>
#include <vector>

#include "acadobjects/DocumentServices.h"
#include "acadobjects/HandleRefs.h"
#include "acadobjects/MeasureFormat.h"
#include "acadobjects/NumberFormat.h"
#include "frame/MainPalette.h"
#include "frame/ResourceOverride.h"
#include "frame/ResourceString.h"
#include "host/ap/AcApDocManager.h"
#include "host/db/AcDbOpenObject.h"
#include "host/ed/CommandLine.h"
#include "host/ed/EntitySelect.h"
#include "host/mfc/Button.h"
#include "host/mfc/ComboBox.h"
#include "host/mfc/Exceptions.h"
#include "host/mfc/Menu.h"
#include "host/win/KeyState.h"
#include "proxy/QBdimHeight.h"
#include "settings/DebugLog.h"
#include "settings/GlobDimOptions.h"
#include "settings/IniFiles.h"
#include "ui/DlgMain.h"
#include "ui/HandlerGuard.h"

namespace {

// String resources for the explanation line, the caption of the fixed box for a section member,
// the link note and the pick-button tip.
const UINT IDS_EXPLAIN_PLAN = 32872;
const UINT IDS_EXPLAIN_BASE = 32870;
const UINT IDS_EXPLAIN_EDIT_MEMBER = 32871;
const UINT IDS_EXPLAIN_EDIT_BASE = 32874;
const UINT IDS_MANUAL_CHANGES = 7042;
const UINT IDS_LINK_NEEDS_SAVED_DWG = 7044;
const UINT IDS_PICK_TIP = 33020;
// The drawings menu; each other open drawing is appended with the command ID_FIRST_OTHER_DWG plus
// its index in OtherDocuments.
const UINT IDM_DRAWINGS = 32102;
const UINT ID_CURRENT_DWG = 32896;
const UINT ID_FIRST_OTHER_DWG = 32897;

// The symbol types offered when a mark is edited, with the names of string resources: section
// marks (tip down, then tip up; open, then filled) and plan marks (the triangles, then the
// circles).
struct SymbolTypeName {
  int type;
  UINT name;
};
// The same resource names type 1 among section marks and type 3 among plan marks; FillSymbolTypes
// stores the type as item data, so OnSymbolChanged reads the type, not the text.
const SymbolTypeName kSectionTypes[] = {{1, 7088}, {2, 7089}, {4, 7090}, {5, 7091}};
const SymbolTypeName kPlanTypes[] = {{3, 7088}, {4, 7089}, {1, 7087}, {2, 7086}};

// A value as the dialog shows it for a change.
CString ValueText(double value) { return FormatNumber(value, kFreeDecimals, true); }

// False without a current database as well as for one IsNotDwg reports.
bool WorkingDrawingIsDwg() {
  AcDbDatabase* db = CurDwg();
  return db && !IsNotDwg(db);
}

// `doc` is the current document while `work` runs (in the application context); the previous one is
// current again afterwards.
template <class Work>
void InDocument(AcApDocument* doc, Work work) {
  AcApDocManager* manager = acDocManagerPtr();
  AcApDocument* previous = manager ? manager->curDocument() : nullptr;
  // No switch is needed or possible here, so work runs at once in the current document.
  if (!manager || !doc || doc == previous) {
    work();
    return;
  }
  // Documents are switched in the application context, where no command of the old document
  // holds on to it.
  struct Call {
    AcApDocManager* manager;
    AcApDocument* doc;
    AcApDocument* previous;
    Work* work;
  } call{manager, doc, previous, &work};
  // The lambda captures nothing, so it converts to the plain callback; Call carries the manager,
  // both documents and work through the data pointer.
  manager->executeInApplicationContext(
      [](void* data) {
        Call& c = *static_cast<Call*>(data);
        c.manager->setCurDocument(c.doc, AcAp::kNone, true);
        (*c.work)();
        // The earlier document is made current again only if there was one.
        if (c.previous) c.manager->setCurDocument(c.previous, AcAp::kNone, true);
      },
      &call);
}

// The open documents other than the current one, in the document manager's order.
std::vector<AcApDocument*> OtherDocuments() {
  std::vector<AcApDocument*> docs;
  AcApDocManager* manager = acDocManagerPtr();
  if (!manager) return docs;
  AcApDocumentIterator* it = manager->newAcApDocumentIterator();
  // A null iterator skips the loop; the iterator is deleted either way.
  for (; it && !it->done(); it->step())
    if (it->document() != manager->curDocument()) docs.push_back(it->document());
  delete it;
  return docs;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDlgHDbase, CDialog)
ON_BN_CLICKED(IDC_HD_OK, OnButOk)
ON_BN_CLICKED(IDC_HD_ROW2, OnRow2Clicked)
ON_BN_CLICKED(IDC_HD_PICK1, OnPick1)
ON_BN_CLICKED(IDC_HD_PICK2, OnPick2)
ON_EN_CHANGE(IDC_HD_VALUE1, OnValueChanged)
ON_EN_CHANGE(IDC_HD_VALUE2, OnValueChanged)
ON_EN_CHANGE(IDC_HD_PREFIX1, OnTextChanged)
ON_EN_CHANGE(IDC_HD_SUFFIX1, OnTextChanged)
ON_EN_CHANGE(IDC_HD_PREFIX2, OnTextChanged)
ON_EN_CHANGE(IDC_HD_SUFFIX2, OnTextChanged)
ON_BN_CLICKED(IDC_HD_FIXED, OnFixedClicked)
ON_CBN_SELCHANGE(IDC_HD_SYMBOL, OnSymbolChanged)
END_MESSAGE_MAP()

CDlgHDbase::CDlgHDbase(int plan, QBdimHeight* editing, CWnd* parent)
    : CDialog(IDD, parent), m_bPlan(plan), m_pEdit(editing) {
  // A new mark starts from the value 0 in both rows.
  if (!editing) m_strHeight1 = m_strHeight2 = L"0";
}

void CDlgHDbase::SetTexts(const wchar_t* prefix1, const wchar_t* suffix1, const wchar_t* prefix2,
                          const wchar_t* suffix2) {
  m_strPrefix1 = prefix1;
  m_strSuffix1 = suffix1;
  m_strPrefix2 = prefix2;
  m_strSuffix2 = suffix2;
  // True when any of the four texts is non-empty; OnInitDialog keeps them only for a new plan
  // mark.
  m_bTextsGiven = !(m_strPrefix1.IsEmpty() && m_strSuffix1.IsEmpty() && m_strPrefix2.IsEmpty() && m_strSuffix2.IsEmpty());
}

BOOL CDlgHDbase::OnInitDialog() {
  CDialog::OnInitDialog();
  GuardedHandler(L"CDlgHDbase::OnInitDialog", [&] {
    m_tips.Create(this);
    // Both pick buttons get the tip before the branch, so an edited mark has it as well.
    for (int id : {IDC_HD_PICK1, IDC_HD_PICK2}) m_tips.AddTool(GetDlgItem(id), IDS_PICK_TIP);
    // Editing takes its own path through InitForEditing; the code below serves only a new mark,
    // for which m_pEdit is null and the symbol box is hidden.
    if (m_pEdit) {
      InitForEditing();
      m_bStarted = true;
      return;
    }
    // The symbol type is chosen here only for a mark that exists.
    GetDlgItem(IDC_HD_SYMBOL)->ShowWindow(m_pEdit ? SW_SHOW : SW_HIDE);
    const bool saved = WorkingDrawingIsDwg();
    // A plan mark has no fixed box but link and pick controls, enabled only while the working
    // drawing is a DWG; a base mark has no link controls.
    if (m_bPlan) {
      GetDlgItem(IDC_HD_FIXED)->ShowWindow(SW_HIDE);
      ShowLinkControls(saved);
    } else {
      for (int id : {IDC_HD_LINK1, IDC_HD_LINK2, IDC_HD_PICK1, IDC_HD_PICK2}) GetDlgItem(id)->ShowWindow(SW_HIDE);
    }
    // The fixed box starts from the HdNoModify value in the general info, which OnButOk writes
    // back.
    CheckDlgButton(IDC_HD_FIXED, ReadGeneralInfoInt(L"HdNoModify") != 0 ? BST_CHECKED : BST_UNCHECKED);

    CString explanation = GetResString(m_bPlan ? IDS_EXPLAIN_PLAN : IDS_EXPLAIN_BASE);
    // The palette's texts and row states replace the given texts unless a plan mark brings texts
    // of its own: a base mark always shows the palette's.
    if (!m_bTextsGiven || !m_bPlan) {
      if (dlgMyApp) {
        m_strPrefix1 = dlgMyApp->GetPrefixField(1);
        m_strSuffix1 = dlgMyApp->GetSuffixField(1);
        m_strPrefix2 = dlgMyApp->GetPrefixField(2);
        m_strSuffix2 = dlgMyApp->GetSuffixField(2);
        // Value 1 is always offered; value 2 as the palette shows it.
        if (dlgMyApp->GetValueRowState(1) == 0) dlgMyApp->SetValueRowStates(1, -1);
        m_bValue2 = dlgMyApp->GetValueRowState(2) != 0;
      }
    }
    // Row 2 off: its texts and value are cleared, so the boxes of that row show nothing.
    if (!m_bValue2) m_strPrefix2 = m_strHeight2 = m_strSuffix2 = L"";
    // Links need a drawing file: say so beside the explanation while there is none.
    if (m_bPlan && !saved) {
      CString note = GetResString(IDS_LINK_NEEDS_SAVED_DWG);
      // The note is joined to the explanation on one line, so its line breaks become spaces.
      note.Replace(L"\n", L" ");
      explanation += L";  " + note;
    }
    SetDlgItemText(IDC_HD_EXPLAIN, explanation);

    SetDlgItemText(IDC_HD_PREFIX1, m_strPrefix1);
    SetDlgItemText(IDC_HD_VALUE1, m_strHeight1);
    SetDlgItemText(IDC_HD_SUFFIX1, m_strSuffix1);
    SetDlgItemText(IDC_HD_PREFIX2, m_strPrefix2);
    SetDlgItemText(IDC_HD_VALUE2, m_strHeight2);
    SetDlgItemText(IDC_HD_SUFFIX2, m_strSuffix2);
    CheckDlgButton(IDC_HD_ROW2, m_bValue2 ? BST_CHECKED : BST_UNCHECKED);
    EnableRow2();
    // Set only after the boxes are filled: Edited ignores the change notifications their filling
    // sends, so OK and the edited flags react only to the user.
    m_bStarted = true;
  });
  return TRUE;
}

void CDlgHDbase::InitForEditing() {
  const QBdimHeight* mark = m_pEdit;
  const bool member = mark->IsSectionMark();
  // A second height of almost 0 (below 0.0001) shows the first height instead: heights 12.5 and 0
  // show 12.5 in both rows.
  const double height2 = mark->GetHeight(2);
  m_strHeight1 = ValueText(mark->GetHeight(1));
  m_strHeight2 = ValueText(std::fabs(height2) < 0.0001 ? mark->GetHeight(1) : height2);
  m_strPrefix1 = mark->GetText(TX_PREFIX1);
  m_strSuffix1 = mark->GetText(TX_SUFFIX1);
  m_strPrefix2 = mark->GetText(TX_PREFIX2);
  m_strSuffix2 = mark->GetText(TX_SUFFIX2);
  m_bValue2 = mark->IsValue2Shown();
  // Manual value texts: always a plan mark's, a member's while "Manuelle Maßänderungen" holds.
  const bool manual = m_bPlan || (member && mark->GetInt(IND_I_HUserText) != 0);
  if (manual && !mark->GetText(TX_VALUE1).IsEmpty()) m_strHeight1 = mark->GetText(TX_VALUE1);
  if (manual && !mark->GetText(TX_VALUE2).IsEmpty()) m_strHeight2 = mark->GetText(TX_VALUE2);
  // Row 2 off empties its boxes after the texts were read from the mark.
  if (!m_bValue2) m_strPrefix2 = m_strHeight2 = m_strSuffix2 = L"";

  UINT explanation = IDS_EXPLAIN_EDIT_BASE;
  if (m_bPlan) {
    explanation = IDS_EXPLAIN_PLAN;
    GetDlgItem(IDC_HD_FIXED)->ShowWindow(SW_HIDE);
    ShowLinkControls(WorkingDrawingIsDwg());
    // For each row the stored handle, when set, is the link box's tip; a row is linked only with
    // its auto-value flag set and a handle, and then its section mark's id is resolved from the
    // handle in the mark's database and the box checked.
    for (int k = 1; k <= 2; ++k) {
      const CString link = mark->GetString(k == 1 ? IND_S_HK_Auto_Handle1 : IND_S_HK_Auto_Handle2);
      const bool linked = mark->GetInt(k == 1 ? IND_I_HAutoValue1 : IND_I_HAutoValue2) != 0 && !link.IsEmpty();
      if (!link.IsEmpty()) m_tips.AddTool(GetDlgItem(k == 1 ? IDC_HD_LINK1 : IDC_HD_LINK2), link);
      if (!linked) continue;
      (k == 1 ? m_idAuto1 : m_idAuto2) = Handle2ObjectId(mark->database(), link);
      CheckDlgButton(k == 1 ? IDC_HD_LINK1 : IDC_HD_LINK2, BST_CHECKED);
    }
  } else {
    for (int id : {IDC_HD_LINK1, IDC_HD_LINK2, IDC_HD_PICK1, IDC_HD_PICK2}) GetDlgItem(id)->ShowWindow(SW_HIDE);
    if (member) {
      explanation = IDS_EXPLAIN_EDIT_MEMBER;
      SetDlgItemText(IDC_HD_FIXED, GetResString(IDS_MANUAL_CHANGES));
    }
    // A member's box shows its manual-changes flag, any other mark's the no-modify flag.
    CheckDlgButton(IDC_HD_FIXED,
                   mark->GetInt(member ? IND_I_HUserText : IND_I_HDimNoModify) != 0 ? BST_CHECKED : BST_UNCHECKED);
  }
  SetDlgItemText(IDC_HD_EXPLAIN, GetResString(explanation));
  FillSymbolTypes();
  SetDlgItemText(IDC_HD_PREFIX1, m_strPrefix1);
  SetDlgItemText(IDC_HD_VALUE1, m_strHeight1);
  SetDlgItemText(IDC_HD_SUFFIX1, m_strSuffix1);
  SetDlgItemText(IDC_HD_PREFIX2, m_strPrefix2);
  SetDlgItemText(IDC_HD_VALUE2, m_strHeight2);
  SetDlgItemText(IDC_HD_SUFFIX2, m_strSuffix2);
  CheckDlgButton(IDC_HD_ROW2, m_bValue2 ? BST_CHECKED : BST_UNCHECKED);
  EnableRow2();
  // Nothing to apply until something is changed.
  GetDlgItem(IDC_HD_OK)->EnableWindow(FALSE);
}

// Shows the box with the table of the mark's kind; the mark's current type is selected, and a type
// missing from the table leaves no selection.
void CDlgHDbase::FillSymbolTypes() {
  CComboBox* box = static_cast<CComboBox*>(GetDlgItem(IDC_HD_SYMBOL));
  box->ShowWindow(SW_SHOW);
  box->ResetContent();
  const int current = m_pEdit->GetInt(IND_I_LastType);
  for (const SymbolTypeName& entry : m_bPlan ? kPlanTypes : kSectionTypes) {
    const int index = box->AddString(GetResString(entry.name));
    box->SetItemData(index, static_cast<DWORD_PTR>(entry.type));
    if (entry.type == current) box->SetCurSel(index);
  }
}

// Only an edited section mark whose fixed box is clear takes its values from its base.
bool CDlgHDbase::ValuesFollowBase() const {
  return m_pEdit && m_pEdit->IsSectionMark() && IsDlgButtonChecked(IDC_HD_FIXED) != BST_CHECKED;
}

void CDlgHDbase::Edited(bool& flag) {
  // Before the dialog has started, filled-in values are no edits.
  if (!m_bStarted) return;
  flag = true;
  GetDlgItem(IDC_HD_OK)->EnableWindow(TRUE);
}

void CDlgHDbase::OnValueChanged() {
  GuardedHandler(L"CDlgHDbase::OnValueChanged", [&] { Edited(m_bValuesEdited); });
}

void CDlgHDbase::OnTextChanged() {
  GuardedHandler(L"CDlgHDbase::OnTextChanged", [&] { Edited(m_bTextsEdited); });
}

void CDlgHDbase::OnFixedClicked() {
  GuardedHandler(L"CDlgHDbase::OnFixedClicked", [&] {
    if (!m_bStarted || !m_pEdit) return;
    GetDlgItem(IDC_HD_OK)->EnableWindow(TRUE);
    if (!m_pEdit->IsSectionMark()) return;
    // Cleared: the values computed from the base come back.
    if (ValuesFollowBase()) {
      // Notifications are ignored while the computed values are written back, so they count as no
      // edit; the started state is restored after.
      const bool started = m_bStarted;
      m_bStarted = false;
      SetDlgItemText(IDC_HD_VALUE1, ValueText(m_pEdit->GetHeight(1)));
      if (IsDlgButtonChecked(IDC_HD_ROW2) == BST_CHECKED) SetDlgItemText(IDC_HD_VALUE2, ValueText(m_pEdit->GetHeight(2)));
      m_bStarted = started;
    }
    EnableRow2();
  });
}

void CDlgHDbase::OnSymbolChanged() {
  GuardedHandler(L"CDlgHDbase::OnSymbolChanged", [&] {
    CComboBox* box = static_cast<CComboBox*>(GetDlgItem(IDC_HD_SYMBOL));
    const int index = box->GetCurSel();
    // No selection gives type 0.
    m_iSymbolType = index >= 0 ? static_cast<int>(box->GetItemData(index)) : 0;
    if (m_bStarted) GetDlgItem(IDC_HD_OK)->EnableWindow(TRUE);
  });
}

// All four controls are shown; they are enabled only when linkable.
void CDlgHDbase::ShowLinkControls(bool linkable) {
  for (int id : {IDC_HD_LINK1, IDC_HD_LINK2, IDC_HD_PICK1, IDC_HD_PICK2}) {
    GetDlgItem(id)->ShowWindow(SW_SHOW);
    GetDlgItem(id)->EnableWindow(linkable);
  }
}

void CDlgHDbase::EnableRow2() {
  const BOOL on = IsDlgButtonChecked(IDC_HD_ROW2) == BST_CHECKED;
  for (int id : {IDC_HD_PREFIX2, IDC_HD_VALUE2, IDC_HD_SUFFIX2}) GetDlgItem(id)->EnableWindow(on);
  // The row-2 link and pick follow the row box only where links are possible; elsewhere they stay
  // as set before.
  if (m_bPlan && WorkingDrawingIsDwg()) {
    GetDlgItem(IDC_HD_LINK2)->EnableWindow(on);
    GetDlgItem(IDC_HD_PICK2)->EnableWindow(on);
  }
  // A new mark stops here. For an edited one the linked rows come last, so their boxes end
  // disabled whatever was enabled above.
  if (!m_pEdit) return;
  // A member's values come from its base; a linked row's from its section mark.
  const bool follow = ValuesFollowBase();
  GetDlgItem(IDC_HD_VALUE1)->EnableWindow(!follow);
  GetDlgItem(IDC_HD_VALUE2)->EnableWindow(on && !follow);
  if (!m_bPlan) return;
  for (int k = 1; k <= 2; ++k) {
    // A row counts as linked with its box checked and a valid section-mark id.
    if (IsDlgButtonChecked(k == 1 ? IDC_HD_LINK1 : IDC_HD_LINK2) != BST_CHECKED || !GetAutoId(k).isValid()) continue;
    for (int id : {k == 1 ? IDC_HD_PREFIX1 : IDC_HD_PREFIX2, k == 1 ? IDC_HD_VALUE1 : IDC_HD_VALUE2,
                   k == 1 ? IDC_HD_SUFFIX1 : IDC_HD_SUFFIX2})
      GetDlgItem(id)->EnableWindow(FALSE);
  }
}

void CDlgHDbase::OnRow2Clicked() {
  GuardedHandler(L"CDlgHDbase::OnRow2Clicked", [&] {
    EnableRow2();
    // Switching row 2 counts as a change of texts.
    Edited(m_bTextsEdited);
  });
}

void CDlgHDbase::ReadControls() {
  GetDlgItemText(IDC_HD_PREFIX1, m_strPrefix1);
  GetDlgItemText(IDC_HD_VALUE1, m_strHeight1);
  GetDlgItemText(IDC_HD_SUFFIX1, m_strSuffix1);
  GetDlgItemText(IDC_HD_PREFIX2, m_strPrefix2);
  GetDlgItemText(IDC_HD_VALUE2, m_strHeight2);
  GetDlgItemText(IDC_HD_SUFFIX2, m_strSuffix2);
  m_bValue2 = IsDlgButtonChecked(IDC_HD_ROW2) == BST_CHECKED;
  m_bFixed = IsDlgButtonChecked(IDC_HD_FIXED) == BST_CHECKED;
  // Row 2 off reads as empty, whatever its boxes still hold.
  if (!m_bValue2) m_strPrefix2 = m_strHeight2 = m_strSuffix2 = L"";
}

void CDlgHDbase::OnButOk() {
  GuardedHandler(L"CDlgHDbase::OnButOk", [&] {
    ReadControls();
    // A row takes its value from a section mark only with its link box checked and an id picked or
    // resolved; row 2 also needs row 2 on.
    m_bAutoValue1 = IsDlgButtonChecked(IDC_HD_LINK1) == BST_CHECKED && m_idAuto1.isValid();
    m_bAutoValue2 = m_bValue2 && IsDlgButtonChecked(IDC_HD_LINK2) == BST_CHECKED && m_idAuto2.isValid();
    const bool fixedShown = GetDlgItem(IDC_HD_FIXED)->IsWindowVisible() != FALSE;
    // For a section member the box is "Manuelle Maßänderungen", no setting of new bases.
    const bool member = m_pEdit && m_pEdit->IsSectionMark();
    // Written only when the box is shown and is not a member's manual-changes box: a plan mark
    // never writes it, and its m_bFixed is forced false.
    if (fixedShown && !member) WriteGeneralInfoInt(L"HdNoModify", m_bFixed ? 1 : 0);
    if (!fixedShown) m_bFixed = false;
    // The palette takes the four texts as the dialog left them.
    if (dlgMyApp) dlgMyApp->SetValueTexts(m_strPrefix1, m_strSuffix1, m_strPrefix2, m_strSuffix2);
    EndDialog(IDOK);
  });
}

void CDlgHDbase::OnPick1() {
  GuardedHandler(L"CDlgHDbase::OnPick1", [&] { RunPick(1); });
}

void CDlgHDbase::OnPick2() {
  GuardedHandler(L"CDlgHDbase::OnPick2", [&] { RunPick(2); });
}

void CDlgHDbase::RunPick(int k) {
  // A picked mark is meant to be linked: its row's link box is checked with it.
  if (GetAutoValue(k)) CheckDlgButton(k == 2 ? IDC_HD_LINK2 : IDC_HD_LINK1, BST_CHECKED);
}

bool CDlgHDbase::GetAutoValue(int k) {
  CMenu menu;
  {
    // The override lasts only for loading the menu.
    CTemporaryResourceOverride useModuleResources;
    if (!menu.LoadMenu(IDM_DRAWINGS)) return false;
  }
  CMenu* popup = menu.GetSubMenu(0);
  if (!popup) return false;
  // The current drawing can only be a source when it is a DWG; its item stays but is greyed.
  if (!WorkingDrawingIsDwg()) popup->EnableMenuItem(ID_CURRENT_DWG, MF_BYCOMMAND | MF_GRAYED);
  const std::vector<AcApDocument*> others = OtherDocuments();
  for (size_t i = 0; i < others.size(); ++i)
    popup->AppendMenu(MF_STRING, ID_FIRST_OTHER_DWG + i, others[i]->fileName());
  // The menu opens at the cursor.
  POINT at = {0, 0};
  GetCursorPos(&at);
  // TPM_RETURNCMD makes the call return the chosen command, 0 when the menu is dismissed;
  // TPM_NONOTIFY sends no command message to the dialog.
  const UINT chosen = popup->TrackPopupMenu(TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN, at.x, at.y, this);
  if (chosen == 0) return false;
  AcApDocManager* manager = acDocManagerPtr();
  AcApDocument* doc = nullptr;
  // Example: with two other drawings, 32898 picks the second; a command outside the appended range
  // finds no document.
  if (chosen == ID_CURRENT_DWG) doc = manager ? manager->curDocument() : nullptr;
  else if (chosen >= ID_FIRST_OTHER_DWG && chosen - ID_FIRST_OTHER_DWG < others.size()) doc = others[chosen - ID_FIRST_OTHER_DWG];
  if (!doc) return false;

  // The dialog and a visible palette are hidden so the user can pick in the drawing; both come
  // back after, even when nothing was picked.
  ShowWindow(SW_HIDE);
  const bool paletteShown = dlgMyApp && dlgMyApp->IsWindowVisible();
  if (paletteShown) dlgMyApp->ShowWindow(SW_HIDE);
  CString value;
  InDocument(doc, [&] {
    // Only a section mark can be picked here (plan flag 0), and not the mark being edited.
    QBdimHeight* mark = GetHDimEnt(0, m_pEdit);
    if (!mark) return;
    (k == 2 ? m_idAuto2 : m_idAuto1) = mark->objectId();
    // The formatter may repair the options it reads, so it works on copies.
    CStringArray strings;
    CUIntArray ints;
    CArray<double, double> doubles;
    strings.Copy(mark->arrayString);
    ints.Copy(mark->arrayInt);
    doubles.Copy(mark->arrayDouble);
    // The row's value is formatted as a height with the picked mark's own options, and its prefix
    // and suffix fill the row.
    value = FormatMeasure(MEASURE_HEIGHT, mark->GetHeight(k), strings, ints, doubles);
    SetDlgItemText(k == 2 ? IDC_HD_VALUE2 : IDC_HD_VALUE1, value);
    SetDlgItemText(k == 2 ? IDC_HD_PREFIX2 : IDC_HD_PREFIX1, mark->GetText(k == 2 ? TX_PREFIX2 : TX_PREFIX1));
    SetDlgItemText(k == 2 ? IDC_HD_SUFFIX2 : IDC_HD_SUFFIX1, mark->GetText(k == 2 ? TX_SUFFIX2 : TX_SUFFIX1));
    // GetHDimEnt returns the mark open for read; it is closed here, inside the picked document.
    mark->close();
  });
  if (paletteShown && dlgMyApp) dlgMyApp->ShowWindow(SW_SHOW);
  ShowWindow(SW_SHOW);
  // True only when a mark gave a formatted value.
  return !value.IsEmpty();
}

CString CDlgHDbase::GetValueText(int k) const {
  // Row 2 gives empty strings while it is off.
  if (k == 2) return m_bValue2 ? m_strHeight2 : CString();
  return m_strHeight1;
}

double CDlgHDbase::GetValue(int k) const { return ParseNumber(GetValueText(k)); }

CString CDlgHDbase::GetPrefix(int k) const {
  if (k == 2) return m_bValue2 ? m_strPrefix2 : CString();
  return m_strPrefix1;
}

CString CDlgHDbase::GetSuffix(int k) const {
  if (k == 2) return m_bValue2 ? m_strSuffix2 : CString();
  return m_strSuffix1;
}

// Asks until a pick ends it: null for a cancel, an id or open that fails, or an object that is no
// height mark or of the other kind (plan or section); a matching mark is returned open for read
// and the caller closes it.
QBdimHeight* GetHDimEnt(int plan, const QBdimHeight* editing) {
  for (;;) {
    ads_name name = {0, 0};
    ads_point at = {0, 0, 0};
    ads_matrix xform;
    resbuf* references = nullptr;
    // acedNEntSelP returns the innermost entity under the pick; the list of containing references
    // is not used and is freed at once.
    const int result = acedNEntSelP(L"", name, at, 0, xform, &references);
    if (references) acutRelRb(references);
    if (result != RTNORM) return nullptr;
    AcDbObjectId id;
    if (acdbGetObjectId(id, name) != Acad::eOk) return nullptr;
    // The mark being edited cannot give its own values: the user picks again.
    if (editing && id == editing->objectId()) continue;
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return nullptr;
    QBdimHeight* mark = QBdimHeight::cast(entity);
    // Both flags are compared as true or false, so any non-zero plan value matches any plan mark.
    if (mark && (mark->m_bPlan != 0) == (plan != 0)) return mark;
    // Closed again before returning, as the caller gets nothing to close.
    entity->close();
    return nullptr;
  }
}
