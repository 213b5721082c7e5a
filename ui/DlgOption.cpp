// The option sheet: the hosted property sheet and its six pages, the mode box, "Save", "Save
// as..." and applying the pages to the option file in use.
#include "ui/DlgOption.h"

#include "acadobjects/Messages.h"
#include "frame/MainPalette.h"
#include "frame/ResourceOverride.h"
#include "frame/ResourceString.h"
#include "host/mfc/FileDialog.h"
#include "host/win/Files.h"
#include "settings/GlobDimOptions.h"
#include "settings/IniFiles.h"
#include "ui/DlgMain.h"
#include "ui/HandlerGuard.h"
#include "ui/OptionFiles.h"

namespace {

const UINT IDS_CAPTION = 32928;
const UINT IDS_INI_FILTER = 32810;
const UINT IDS_COPY_FAILED = 32830;
const UINT IDS_READ_ONLY = 32831;
// Parallel to kModes: box index i shows the name kModeNames[i] and stands for mode kModes[i].
const UINT kModeNames[] = {32868, 32869, 32880};
const int kModes[] = {MODE_DIM, MODE_HEIGHT, MODE_TEXT};
// Tabs 4 ("Konvert") and 5 ("Listen") do not depend on the mode.
const int kFirstModelessTab = 4;

int IndexOfMode(int mode) {
  // The plan height mode shares the height entry; any mode not listed maps to index 0.
  if (mode == MODE_HEIGHT || mode == MODE_HEIGHT_PLAN) return 1;
  return mode == MODE_TEXT ? 2 : 0;
}

// A long path as "<folder of its first 30 characters>...\<name>", unless that is no shorter.
CString ShortPath(const CString& path) {
  if (path.GetLength() <= 40) return path;
  const CString head = path.Left(30);
  const int headEnd = head.ReverseFind(L'\\') > head.ReverseFind(L'/') ? head.ReverseFind(L'\\') : head.ReverseFind(L'/');
  const int nameStart = path.ReverseFind(L'\\') > path.ReverseFind(L'/') ? path.ReverseFind(L'\\') : path.ReverseFind(L'/');
  CString shortened;
  shortened.Format(L"%s...\\%s", head.Left(headEnd + 1).GetString(), path.Mid(nameStart + 1).GetString());
  return shortened.GetLength() > path.GetLength() ? path : shortened;
}

}  // namespace

BOOL CMyPropertySheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  const BOOL handled = CPropertySheet::OnNotify(wParam, lParam, result);
  // The mode box is updated after every notification, tab changes included.
  if (m_pOwner) GuardedHandler(L"CMyPropertySheet::OnNotify", [&] { m_pOwner->UpdateModeBox(); });
  return handled;
}

BEGIN_MESSAGE_MAP(CDlgOption, CDialog)
ON_BN_CLICKED(IDC_OS_SAVE_AS, OnSaveAs)
ON_CBN_SELCHANGE(IDC_OS_MODE, OnModeChange)
END_MESSAGE_MAP()

CDlgOption::CDlgOption(CWnd* parent)
    : CDialog(IDD, parent), m_page4(*this), m_page6(*this), m_page3(*this), m_page2(*this), m_page5(*this), m_page1(*this) {}

// An index outside 0 to 2 gives the mode of index 0.
int CDlgOption::ModeOfIndex(int index) { return kModes[index >= 0 && index < 3 ? index : 0]; }

BOOL CDlgOption::OnInitDialog() {
  CDialog::OnInitDialog();
  GuardedHandler(L"CDlgOption::OnInitDialog", [&] {
    SetCaption();
    CComboBox* box = static_cast<CComboBox*>(GetDlgItem(IDC_OS_MODE));
    for (UINT name : kModeNames) box->AddString(GetResString(name));
    m_iMode = pGlobDimOptions ? IndexOfMode(pGlobDimOptions->iCurrentMode) : 0;
    box->SetCurSel(m_iMode);

    m_sheet.m_pOwner = this;
    COptPage* pages[] = {&m_page4, &m_page6, &m_page3, &m_page2, &m_page5, &m_page1};
    for (COptPage* page : pages) m_sheet.AddPage(page);
    m_sheet.Create(this, WS_CHILD | WS_VISIBLE | WS_TABSTOP, WS_EX_CONTROLPARENT);
    RECT frame;
    GetDlgItem(IDC_OS_FRAME)->GetWindowRect(&frame);
    ScreenToClient(&frame);
    // The sheet is placed at the frame's top-left less 7 in each direction and keeps its own size.
    m_sheet.SetWindowPos(nullptr, frame.left - 7, frame.top - 7, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // Every page is created (and loads) once; then the tab the user left last time.
    m_bLoading = true;
    // m_bLoading makes SetModified ignore the changes pages make while loading.
    for (int i = 0; i < m_sheet.GetPageCount(); ++i) m_sheet.SetActivePage(i);
    m_bLoading = false;
    const int stored = ReadGeneralInfoInt(L"OptionsActivePage");
    // A stored index from 0 to 4 is restored; any other value leaves the page the loop activated
    // last.
    if (stored >= 0 && stored < 5) m_sheet.SetActivePage(stored);
    m_bModified = false;
    // OK stays disabled until SetModified reports a change.
    GetDlgItem(IDOK)->EnableWindow(FALSE);
    UpdateModeBox();
  });
  return TRUE;
}

void CDlgOption::SetCaption() {
  CString caption;
  caption.Format(GetResString(IDS_CAPTION), ShortPath(GetOptionFileName()).GetString());
  SetWindowText(caption);
}

void CDlgOption::UpdateModeBox() {
  if (CWnd* box = GetDlgItem(IDC_OS_MODE)) box->EnableWindow(m_sheet.GetActiveIndex() < kFirstModelessTab);
}

void CDlgOption::SetModified() {
  if (m_bLoading) return;
  m_bModified = true;
  GetDlgItem(IDOK)->EnableWindow(TRUE);
}

void CDlgOption::LoadPages() {
  if (!pGlobDimOptions) return;
  OptionModeScope scope(Mode());
  m_bLoading = true;
  COptPage* pages[] = {&m_page1, &m_page2, &m_page3, &m_page4, &m_page6};
  // Pages whose window was never created are skipped.
  for (COptPage* page : pages)
    if (page->GetSafeHwnd()) page->Load();
  m_bLoading = false;
}

void CDlgOption::OnModeChange() {
  GuardedHandler(L"CDlgOption::OnModeChange", [&] {
    const int index = static_cast<CComboBox*>(GetDlgItem(IDC_OS_MODE))->GetCurSel();
    if (index < 0 || index == m_iMode) return;
    // The changes made for the previous mode are kept without a question.
    if (m_bModified) ApplyPages(m_iMode);
    m_iMode = index;
    LoadPages();
  });
}

bool CDlgOption::ApplyPages(int index) {
  if (!pGlobDimOptions) return false;
  if (index < 0) index = m_iMode;
  CGlobDimOptions& o = *pGlobDimOptions;
  const CString file = GetOptionFileName();
  // The writability check comes before any page applies, so a read-only file leaves the options in
  // memory unchanged.
  if (!IsFileWritable(file)) {
    ShowMessageFormat(GetResString(IDS_READ_ONLY), file.GetString());
    return false;
  }
  {
    OptionModeScope scope(ModeOfIndex(index));
    COptPage* pages[] = {&m_page4, &m_page6, &m_page3, &m_page2, &m_page1, &m_page5};
    for (COptPage* page : pages)
      if (page->GetSafeHwnd()) page->Apply(o);
  }
  // The palette reloads its data from the applied options.
  if (dlgMyApp) dlgMyApp->ReloadData();
  m_bModified = false;
  GetDlgItem(IDOK)->EnableWindow(FALSE);
  FlushIni();
  return true;
}

void CDlgOption::RememberPlace() {
  WriteGeneralInfoInt(L"OptionsActivePage", m_sheet.GetActiveIndex());
  WriteGeneralInfoInt(L"OptionsActiveMode", m_iMode);
}

void CDlgOption::OnOK() {
  GuardedHandler(L"CDlgOption::OnOK", [&] {
    RememberPlace();
    ApplyPages(-1);
  });
  // The dialog ends with IDOK even when ApplyPages fails.
  EndDialog(IDOK);
}

void CDlgOption::OnSaveAs() {
  GuardedHandler(L"CDlgOption::OnSaveAs", [&] {
    const CString current = pGlobDimOptions && !pGlobDimOptions->strCurOptionsFile.IsEmpty()
                                ? pGlobDimOptions->strCurOptionsFile
                                : GetIniFileName();
    // The open-style file dialog starts at the options file in use, or at the ini file when there
    // is none.
    CFileDialog dialog(TRUE, L"INI", current, OFN_HIDEREADONLY, GetResString(IDS_INI_FILTER), this);
    if (dialog.DoModal() != IDOK) return;
    const CString path = dialog.GetPathName();
    if (!ConfirmOverwrite(path)) return;
    if (!IsFileWritable(path)) {
      ShowMessageFormat(GetResString(IDS_READ_ONLY), path.GetString());
      return;
    }
    // The copy is skipped when the chosen path is the current file, compared without case.
    if (path.CompareNoCase(current) != 0) {
      // Pending ini writes are flushed first so the copy carries them.
      FlushIni();
      if (!CopyFileW(current, path, FALSE)) {
        ShowMessageFormat(GetResString(IDS_COPY_FAILED), current.GetString(), path.GetString());
        return;
      }
    }
    // The copy becomes the file in use; the pages are applied to it and the options are reloaded
    // before the dialog ends with IDSAVEDAS.
    if (pGlobDimOptions) pGlobDimOptions->strCurOptionsFile = path;
    WriteGeneralInfoString(L"CurOptionsFile", path);
    RememberPlace();
    ApplyPages(-1);
    if (pGlobDimOptions) pGlobDimOptions->LoadOptions();
    EndDialog(IDSAVEDAS);
  });
}

INT_PTR OpenOptionSheet(CWnd* parent) {
  // The resource override lasts through DoModal, so the dialog is built from the module's
  // resources.
  CTemporaryResourceOverride useModuleResources;
  CDlgOption dialog(parent);
  return dialog.DoModal();
}
