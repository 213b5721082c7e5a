// The link-path replacement dialog: the marks and paths it offers, the choice of a drawing file
// as the replacement and the run over the candidates.
#include "ui/DlgReplacePath.h"

#include "acadobjects/DocumentServices.h"
#include "acadobjects/Messages.h"
#include "frame/ResourceString.h"
#include "host/mfc/ComboBox.h"
#include "host/mfc/FileDialog.h"
#include "ui/DlgMain.h"
#include "ui/DlgReplace.h"
#include "ui/HandlerGuard.h"
#include "ui/ReplaceTexts.h"

namespace {

// The history section for the replacement combo. FillReplaceHistory reads it, and OnOK adds to it
// through AddToReplaceHistory.
const wchar_t kSection[] = L"DlgReplacePath";
const UINT IDS_REPLACED = 7099;
const UINT IDS_DWG_FILTER = 7100;
const int IDC_RP_BROWSE = 1081;

}  // namespace

BEGIN_MESSAGE_MAP(CDlgReplacePath, CDialog)
ON_BN_CLICKED(IDC_RP_BROWSE, OnButFile)
END_MESSAGE_MAP()

CDlgReplacePath::CDlgReplacePath(CWnd* parent) : CDialog(IDD, parent) {}

BOOL CDlgReplacePath::OnInitDialog() {
  CDialog::OnInitDialog();
  GuardedHandler(L"CDlgReplacePath::OnInitDialog", [&] {
    CStringArray paths;
    // CollectLinkPaths fills m_candidates and the paths from the current drawing. A path shared by
    // several marks is listed once.
    CollectLinkPaths(CurDwg(), m_candidates, paths);
    CComboBox* find = static_cast<CComboBox*>(GetDlgItem(IDC_RP_FIND_COMBO));
    for (INT_PTR k = 0; k < paths.GetSize(); ++k) AddComboTextOnce(find, paths[k]);
    CString info;
    GetDlgItemText(IDC_RP_INFO, info);
    CString shown;
    // The candidate count is appended to the dialog's info text. Example: five marks add " -> 5x".
    shown.Format(L"%s -> %dx", info.GetString(), m_candidates.length());
    SetDlgItemText(IDC_RP_INFO, shown);
    FillReplaceHistory(static_cast<CComboBox*>(GetDlgItem(IDC_RP_REPLACE_COMBO)), kSection);
    // With no candidates there is nothing to replace, so OK stays disabled.
    GetDlgItem(IDOK)->EnableWindow(m_candidates.length() > 0);
  });
  return TRUE;
}

void CDlgReplacePath::OnButFile() {
  GuardedHandler(L"CDlgReplacePath::OnButFile", [&] {
    CFileDialog dialog(TRUE, L"DWG", L"*.dwg", OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, GetResString(IDS_DWG_FILTER));
    if (dialog.DoModal() != IDOK) return;
    const CString path = dialog.GetPathName();
    if (!CheckFileExists(path)) return;
    CComboBox* box = static_cast<CComboBox*>(GetDlgItem(IDC_RP_REPLACE_COMBO));
    for (int k = 0; k < box->GetCount(); ++k) {
      CString entry;
      box->GetLBText(k, entry);
      // An entry that begins with the chosen path, ignoring case, is selected instead of adding a
      // second copy.
      if (entry.Left(path.GetLength()).CompareNoCase(path) == 0) {
        box->SetCurSel(k);
        return;
      }
    }
    // AddString returns the new entry's index, which becomes the selection.
    box->SetCurSel(box->AddString(path));
  });
}

void CDlgReplacePath::OnOK() {
  bool done = false;
  GuardedHandler(L"CDlgReplacePath::OnOK", [&] {
    CString find, replacement;
    GetDlgItemText(IDC_RP_FIND_COMBO, find);
    GetDlgItemText(IDC_RP_REPLACE_COMBO, replacement);
    if (find.IsEmpty()) return;
    // The history is saved before replacing, even when nothing gets replaced.
    AddToReplaceHistory(kSection, replacement);
    int count = 0;
    {
      // The lock ends at the closing brace, before the message box and the refresh.
      CDocLockScope lock(CurDwg(), L"CDlgReplacePath");
      count = ReplaceLinkPaths(m_candidates, find, replacement);
    }
    // A count of 0 shows no message, but the dialog still closes with IDOK.
    if (count > 0) ShowMessageFormat(GetResString(IDS_REPLACED), count);
    DwgRefresh();
    done = true;
  });
  if (done) EndDialog(IDOK);
}

bool OpenDlgReplacePath(CDlgMain* palette) {
  return RunReplaceDialog<CDlgReplacePath>(palette, L"CDlgReplacePath");
}
