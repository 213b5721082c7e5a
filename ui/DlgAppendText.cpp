// The appended-text dialog: start, "Text wählen..." (a text or multiline text of the drawing)
// and OK, which may erase the picked text.
#include "ui/DlgAppendText.h"

#include "acadobjects/DocumentServices.h"
#include "acadobjects/EntityServices.h"
#include "acadobjects/NumberFormat.h"
#include "frame/MainPalette.h"
#include "frame/ResourceOverride.h"
#include "host/db/AcDbMText.h"
#include "host/db/AcDbOpenObject.h"
#include "host/db/AcDbText.h"
#include "host/ed/CommandLine.h"
#include "host/ed/EntitySelect.h"
#include "host/mfc/Exceptions.h"
#include "host/win/Window.h"
#include "settings/DebugLog.h"
#include "ui/DlgMain.h"
#include "ui/HandlerGuard.h"

namespace {

// Control ids of dialog 5040; the erase box is shown only after a pick that gave a usable text.
enum AppendTextControlId {
  IDC_AT_INFO = 1051,
  IDC_AT_TEXT = 1143,
  IDC_AT_PICK = 1169,
  IDC_AT_OWN_GRIP = 1077,
  IDC_AT_ERASE_PICKED = 1078
};

// The text of a picked text or multiline text; "" for any other object.
CString DrawingTextOf(AcDbObjectId id) {
  AcDbEntity* entity = nullptr;
  // A failed open gives the empty text, as does any object that is neither text type, so the
  // caller treats both as no usable pick.
  if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return CString();
  CString text;
  if (AcDbText* single = AcDbText::cast(entity)) {
    text = single->textStringConst();
  } else if (AcDbMText* multi = AcDbMText::cast(entity)) {
    text = multi->contentsConst();
  }
  entity->close();
  return text;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDlgAppendText, CDialog)
ON_BN_CLICKED(IDC_AT_PICK, OnPickText)
END_MESSAGE_MAP()

CString AppendedTextFromDrawingText(const wchar_t* text) {
  // Worked example: {\fArial;Text} has 14 characters; the braces go, leaving \fArial;Text, whose
  // first ";" is at index 7, so Text remains. {abc} becomes abc, a null pointer gives an empty
  // string, and a text without both braces comes back unchanged.
  CString result(text ? text : L"");
  const int n = result.GetLength();
  if (n >= 2 && result[0] == L'{' && result[n - 1] == L'}') {
    result = result.Mid(1, n - 2);
    const int semicolon = result.Find(L';');
    if (semicolon >= 0) result = result.Mid(semicolon + 1);
  }
  return result;
}

// The record is copied, so the caller's record changes only when RunAppendTextDialog copies it
// back after OK.
CDlgAppendText::CDlgAppendText(QBdim* chain, const AppendingText& record, CWnd* parent)
    : CDialog(IDD, parent), m_pChain(chain) {
  record.CopyTo(&m_record);
}

// Returns FALSE because the focus is set to the text box here; the own-grip box is checked for
// position 0.
BOOL CDlgAppendText::OnInitDialog() {
  CDialog::OnInitDialog();
  GuardedHandler(L"CDlgAppendText::OnInitDialog", [&] {
    GetDlgItem(IDC_AT_ERASE_PICKED)->ShowWindow(SW_HIDE);
    SetDlgItemText(IDC_AT_TEXT, m_record.strText);
    CheckDlgButton(IDC_AT_OWN_GRIP, m_record.iPosition == 0 ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemText(IDC_AT_INFO, m_record.strWork);
    GotoDlgCtrl(GetDlgItem(IDC_AT_TEXT));
  });
  return FALSE;
}

void CDlgAppendText::OnPickText() {
  GuardedHandler(L"CDlgAppendText::OnPickText", [&] {
    CString prompt;
    GetDlgItemText(IDC_AT_PICK, prompt);
    // The dialog and the palette are hidden while the user picks in the drawing, and shown again
    // whatever the pick gave.
    ShowWindow(SW_HIDE);
    HideDlgMain();
    ads_name picked = {0, 0};
    ads_point at = {0, 0, 0};
    CString text;
    // Reset before the pick, so a cancelled pick or one without text leaves no earlier text to
    // erase.
    m_idPickedText = AcDbObjectId::kNull;
    AcDbObjectId id;
    if (acedEntSel((L"\n" + prompt + L" ").GetString(), picked, at) == RTNORM && acdbGetObjectId(id, picked) == Acad::eOk) {
      text = AppendedTextFromDrawingText(DrawingTextOf(id));
      if (!text.IsEmpty()) m_idPickedText = id;
    }
    ShowDlgMain();
    ShowWindow(SW_SHOW);
    const bool usable = !m_idPickedText.isNull();
    if (usable) SetDlgItemText(IDC_AT_TEXT, text);
    CheckDlgButton(IDC_AT_ERASE_PICKED, usable ? BST_CHECKED : BST_UNCHECKED);
    GetDlgItem(IDC_AT_ERASE_PICKED)->ShowWindow(usable ? SW_SHOW : SW_HIDE);
  });
}

void CDlgAppendText::OnOK() {
  GuardedHandler(L"CDlgAppendText::OnOK", [&] {
    // The picked text is erased only while the erase box is checked and a pick gave usable text.
    if (IsDlgButtonChecked(IDC_AT_ERASE_PICKED) == BST_CHECKED && !m_idPickedText.isNull())
      EraseObject(CurDwg(), m_idPickedText);
    GetDlgItemText(IDC_AT_TEXT, m_record.strText);
    m_record.dValue = ParseNumber(m_record.strText);
    // Position 0 means the own grip, as in OnInitDialog.
    m_record.iPosition = IsDlgButtonChecked(IDC_AT_OWN_GRIP) == BST_CHECKED ? 0 : 1;
    EndDialog(IDOK);
  });
}

bool RunAppendTextDialog(QBdim* chain, AppendingText& record, CDlgMain* palette) {
  const bool paletteShown = palette && palette->IsWindowVisible();
  if (paletteShown) palette->ShowWindow(SW_HIDE);
  bool ok = false;
  {
    // The override lasts only as long as this block, which also ends the dialog before the main
    // window is enabled again.
    CTemporaryResourceOverride useModuleResources;
    CDlgAppendText dialog(chain, record, CWnd::FromHandle(adsw_acadMainWnd()));
    ok = dialog.DoModal() == IDOK;
    if (ok) dialog.m_record.CopyTo(&record);
  }
  EnableWindow(adsw_acadMainWnd(), TRUE);
  // The palette is shown again only when it was visible before and is still the current palette.
  if (paletteShown && palette == dlgMyApp) palette->ShowWindow(SW_SHOW);
  return ok;
}
