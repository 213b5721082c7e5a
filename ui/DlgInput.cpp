// The input dialog (138) and the two-text dialog (5049) of the chain menu.
#include "ui/DlgInput.h"

#include "frame/ResourceOverride.h"
#include "host/mfc/Exceptions.h"
#include "settings/DebugLog.h"
#include "ui/HandlerGuard.h"

namespace {

// Control ids of dialogs 138 and 5049.
enum InputControlId { IDC_IN_INFO = 1033, IDC_IN_VALUE = 1034, IDC_IN_CHECK1 = 1040, IDC_IN_CHECK2 = 1041 };
enum TwoTextsControlId {
  IDC_TT_INFO = 1035,
  IDC_TT_LABEL1 = 1099,
  IDC_TT_LABEL2 = 1154,
  IDC_TT_VALUE1 = 1000,
  IDC_TT_VALUE2 = 1085
};

void ShowCheck(CDialog& dialog, int id, const CString& label, BOOL checked) {
  CWnd* box = dialog.GetDlgItem(id);
  // A control missing from the template is skipped, so neither the label nor the check state is
  // set.
  if (!box) return;
  // The label and check state are still written to a hidden box, so OnOK reads back the state
  // given to the constructor.
  box->ShowWindow(label.IsEmpty() ? SW_HIDE : SW_SHOW);
  dialog.SetDlgItemText(id, label);
  dialog.CheckDlgButton(id, checked ? BST_CHECKED : BST_UNCHECKED);
}

bool RunModal(CDialog& dialog) {
  // The override is held until DoModal returns, so the dialog template is loaded from this
  // module's resources.
  CTemporaryResourceOverride useModuleResources;
  return dialog.DoModal() == IDOK;
}

}  // namespace

CDlgInput::CDlgInput(const wchar_t* caption, const wchar_t* value, const wchar_t* info, const wchar_t* check1,
                     BOOL checked1, const wchar_t* check2, BOOL checked2, CWnd* parent)
    : CDialog(IDD, parent),
      m_strValue(value),
      m_bCheck1(checked1),
      m_bCheck2(checked2),
      m_strCaption(caption),
      m_strInfo(info),
      m_strCheck1(check1),
      m_strCheck2(check2) {}

BOOL CDlgInput::OnInitDialog() {
  CDialog::OnInitDialog();
  GuardedHandler(L"CDlgInput::OnInitDialog", [&] {
    SetWindowText(m_strCaption);
    SetDlgItemText(IDC_IN_INFO, m_strInfo);
    SetDlgItemText(IDC_IN_VALUE, m_strValue);
    ShowCheck(*this, IDC_IN_CHECK1, m_strCheck1, m_bCheck1);
    ShowCheck(*this, IDC_IN_CHECK2, m_strCheck2, m_bCheck2);
    // Because the focus is set here, OnInitDialog returns FALSE so that the dialog manager does
    // not move it again.
    GotoDlgCtrl(GetDlgItem(IDC_IN_VALUE));
  });
  // The value field has the focus.
  return FALSE;
}

// EndDialog is inside the guarded block, so the dialog closes only after the reads before it have
// completed.
void CDlgInput::OnOK() {
  GuardedHandler(L"CDlgInput::OnOK", [&] {
    m_bCheck1 = IsDlgButtonChecked(IDC_IN_CHECK1) == BST_CHECKED;
    m_bCheck2 = IsDlgButtonChecked(IDC_IN_CHECK2) == BST_CHECKED;
    GetDlgItemText(IDC_IN_VALUE, m_strValue);
    // Only trailing whitespace is removed; for example "  12 " becomes "  12".
    m_strValue.TrimRight();
    EndDialog(IDOK);
  });
}

CDlgTwoTexts::CDlgTwoTexts(const wchar_t* caption, const wchar_t* label1, const wchar_t* value1,
                           const wchar_t* label2, const wchar_t* value2, CWnd* parent)
    : CDialog(IDD, parent),
      m_strValue1(value1),
      m_strValue2(value2),
      m_strCaption(caption),
      m_strLabel1(label1),
      m_strLabel2(label2) {}

BOOL CDlgTwoTexts::OnInitDialog() {
  CDialog::OnInitDialog();
  GuardedHandler(L"CDlgTwoTexts::OnInitDialog", [&] {
    SetWindowText(m_strCaption);
    // m_strInfo is not a constructor argument, so the caller sets it before running the dialog; if
    // it does not, the info text stays empty.
    SetDlgItemText(IDC_TT_INFO, m_strInfo);
    SetDlgItemText(IDC_TT_LABEL1, m_strLabel1);
    SetDlgItemText(IDC_TT_LABEL2, m_strLabel2);
    SetDlgItemText(IDC_TT_VALUE1, m_strValue1);
    SetDlgItemText(IDC_TT_VALUE2, m_strValue2);
    GotoDlgCtrl(GetDlgItem(IDC_TT_VALUE1));
  });
  return FALSE;
}

void CDlgTwoTexts::OnOK() {
  GuardedHandler(L"CDlgTwoTexts::OnOK", [&] {
    // Unlike the input dialog, both values are kept exactly as typed, with no trimming.
    GetDlgItemText(IDC_TT_VALUE1, m_strValue1);
    GetDlgItemText(IDC_TT_VALUE2, m_strValue2);
    EndDialog(IDOK);
  });
}

// Both functions share RunModal and give true only on IDOK.
bool RunInputDialog(CDlgInput& dialog) { return RunModal(dialog); }
bool RunTwoTextsDialog(CDlgTwoTexts& dialog) { return RunModal(dialog); }
