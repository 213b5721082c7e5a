// The appended-text replacement dialog: the chains and texts it offers, the optional selection
// and the run over the candidates.
#include "ui/DlgReplace.h"

#include "acadobjects/DocumentServices.h"
#include "acadobjects/Messages.h"
#include "frame/ResourceString.h"
#include "host/mfc/ComboBox.h"
#include "settings/IniFiles.h"
#include "ui/DlgMain.h"
#include "ui/HandlerGuard.h"
#include "ui/ReplaceTexts.h"

namespace {

const wchar_t kSection[] = L"DlgReplace";
const UINT IDS_SELECT_CHAINS = 7043;
const UINT IDS_REPLACED = 7099;

}  // namespace

// The exact search ignores case, as a combo box's exact search does, so "Abc" is not added next to
// "abc"; a null box is ignored.
void AddComboTextOnce(CComboBox* box, const CString& text) {
  if (box && box->FindStringExact(-1, text) == CB_ERR) box->AddString(text);
}

// Empty history entries are skipped.
void FillReplaceHistory(CComboBox* box, const wchar_t* section) {
  CStringArray entries;
  ReadReplaceHistory(section, entries);
  for (INT_PTR k = 0; k < entries.GetSize(); ++k)
    if (!entries[k].IsEmpty()) AddComboTextOnce(box, entries[k]);
}

CDlgReplace::CDlgReplace(CWnd* parent) : CDialog(IDD, parent) {}

BOOL CDlgReplace::OnInitDialog() {
  CDialog::OnInitDialog();
  GuardedHandler(L"CDlgReplace::OnInitDialog", [&] {
    // Restores the scope radio and the case check from the last run.
    const bool selection = ReadIniInt(kSection, L"rbSelect") != 0;
    CheckDlgButton(selection ? IDC_RP_SELECTION : IDC_RP_WHOLE_DRAWING, BST_CHECKED);
    CheckDlgButton(IDC_RP_CASE, ReadIniInt(kSection, L"chbCaseSensitive") != 0 ? BST_CHECKED : BST_UNCHECKED);
    CStringArray texts;
    // Candidates come from the whole drawing; their appended texts fill the find box.
    CollectAppendedTexts(CurDwg(), m_candidates, texts);
    CComboBox* find = static_cast<CComboBox*>(GetDlgItem(IDC_RP_FIND_COMBO));
    for (INT_PTR k = 0; k < texts.GetSize(); ++k) AddComboTextOnce(find, texts[k]);
    FillReplaceHistory(static_cast<CComboBox*>(GetDlgItem(IDC_RP_REPLACE_COMBO)), kSection);
    // OK stays disabled when the drawing has no candidates.
    GetDlgItem(IDOK)->EnableWindow(m_candidates.length() > 0);
  });
  return TRUE;
}

void CDlgReplace::OnOK() {
  bool done = false;
  GuardedHandler(L"CDlgReplace::OnOK", [&] {
    const bool caseSensitive = IsDlgButtonChecked(IDC_RP_CASE) == BST_CHECKED;
    CString find, replacement;
    GetDlgItemText(IDC_RP_FIND_COMBO, find);
    GetDlgItemText(IDC_RP_REPLACE_COMBO, replacement);
    // An empty search text leaves the dialog open.
    if (find.IsEmpty()) return;
    const bool selection = IsDlgButtonChecked(IDC_RP_SELECTION) == BST_CHECKED;
    // Settings and history are saved before any selection, so a cancelled pick keeps them.
    WriteIniInt(kSection, L"rbSelect", selection ? 1 : 0);
    WriteIniInt(kSection, L"chbCaseSensitive", caseSensitive ? 1 : 0);
    AddToReplaceHistory(kSection, replacement);
    if (selection) {
      // Hidden and disabled while the user picks; an empty pick leaves the dialog open with its
      // old candidates.
      ShowWindow(SW_HIDE);
      EnableWindow(FALSE);
      AcDbObjectIdArray picked;
      SelectByType(picked, GetResString(IDS_SELECT_CHAINS), L"QTRV_ZENKORA", L"*DIMENSION");
      EnableWindow(TRUE);
      ShowWindow(SW_SHOW);
      if (picked.length() == 0) return;
      // A pick replaces the drawing-wide candidates.
      m_candidates = picked;
    }
    AcDbDatabase* db = CurDwg();
    int count = 0;
    {
      // The lock covers only the replacement itself.
      CDocLockScope lock(db, L"CDlgReplace");
      count = ReplaceAppendedTexts(m_candidates, find, replacement, caseSensitive);
    }
    // A count of 0 shows no message.
    if (count > 0) ShowMessageFormat(GetResString(IDS_REPLACED), count);
    DwgRefresh();
    done = true;
  });
  // Only a completed run closes the dialog.
  if (done) EndDialog(IDOK);
}

bool OpenDlgReplace(CDlgMain* palette) { return RunReplaceDialog<CDlgReplace>(palette, L"CDlgReplace"); }
