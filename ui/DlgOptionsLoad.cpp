// The option-file dialog: the box of known option files, adding one through a file dialog,
// removing one with the Delete key, the option sheet of the selected file, and OK, which makes
// the selected file the one in use and redraws the drawing with it.
#include "ui/DlgOptionsLoad.h"

#include "acadobjects/DocumentServices.h"
#include "acadobjects/EntityServices.h"
#include "acadobjects/Messages.h"
#include "frame/MainPalette.h"
#include "frame/ResourceOverride.h"
#include "frame/ResourceString.h"
#include "host/mfc/FileDialog.h"
#include "host/win/KeyState.h"
#include "settings/GlobDimOptions.h"
#include "settings/IniFiles.h"
#include "ui/DlgMain.h"
#include "ui/DlgOption.h"
#include "ui/HandlerGuard.h"
#include "ui/OptionFiles.h"

namespace {

const UINT IDS_INI_FILTER = 32810;
const UINT IDS_CANNOT_REMOVE = 32833;
const UINT IDS_ASK_REMOVE = 32835;

// True only for a non-empty start that the text begins with, ignoring case; an empty start never
// matches, so an empty name of the file in use selects no entry.
bool StartsWithNoCase(const CString& text, const CString& start) {
  return !start.IsEmpty() && text.Left(start.GetLength()).CompareNoCase(start) == 0;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDlgOptionsLoad, CDialog)
ON_BN_CLICKED(IDC_OL_BROWSE, OnBrowse)
ON_BN_CLICKED(IDC_OL_PROPERTIES, OnProperties)
ON_CBN_SELCHANGE(IDC_OL_FILES, OnFileSelChange)
ON_WM_GETMINMAXINFO()
ON_WM_SIZE()
END_MESSAGE_MAP()

CDlgOptionsLoad::CDlgOptionsLoad(CWnd* parent) : CDialog(IDD, parent) {}

CComboBox* CDlgOptionsLoad::Box() const { return static_cast<CComboBox*>(GetDlgItem(IDC_OL_FILES)); }

BOOL CDlgOptionsLoad::OnInitDialog() {
  CDialog::OnInitDialog();
  GuardedHandler(L"CDlgOptionsLoad::OnInitDialog", [&] {
    RECT window;
    GetWindowRect(&window);
    // The window size at first showing becomes the smallest allowed size; until it is recorded
    // here, OnGetMinMaxInfo leaves the limits alone.
    m_minSize = {window.right - window.left, window.bottom - window.top};
    m_tip.Create(this);
    // The tip starts with empty text; UpdateTip later sets it to the selected path, so a path too
    // long for the box can still be read in full.
    m_tip.AddTool(Box(), L"");
    m_tip.Activate(TRUE);
    FillBox();
  });
  return TRUE;
}

// Rebuilds the box from the stored list and selects the first entry that begins with the name of
// the file in use; when no entry does, nothing stays selected.
void CDlgOptionsLoad::FillBox() {
  CComboBox* box = Box();
  box->ResetContent();
  CStringArray files;
  LoadOptionsFiles(files);
  for (INT_PTR i = 0; i < files.GetSize(); ++i) box->AddString(files[i]);
  const CString current = GetOptionFileName();
  for (int i = 0; i < box->GetCount(); ++i) {
    CString entry;
    box->GetLBText(i, entry);
    if (StartsWithNoCase(entry, current)) {
      box->SetCurSel(i);
      break;
    }
  }
  UpdateTip();
}

CString CDlgOptionsLoad::SelectedPath() const {
  CString path;
  const int sel = Box()->GetCurSel();
  if (sel >= 0) Box()->GetLBText(sel, path);
  return path;
}

void CDlgOptionsLoad::SelectOrAdd(const CString& path) {
  CComboBox* box = Box();
  for (int i = 0; i < box->GetCount(); ++i) {
    CString entry;
    box->GetLBText(i, entry);
    if (StartsWithNoCase(entry, path)) {
      box->SetCurSel(i);
      UpdateTip();
      return;
    }
  }
  // The index AddString returns is the one selected, so the new entry is chosen wherever the box
  // places it.
  box->SetCurSel(box->AddString(path));
  UpdateTip();
}

void CDlgOptionsLoad::UpdateTip() { m_tip.UpdateTipText(SelectedPath(), Box()); }

void CDlgOptionsLoad::OnFileSelChange() {
  GuardedHandler(L"CDlgOptionsLoad::OnFileSelChange", [&] { UpdateTip(); });
}

void CDlgOptionsLoad::OnBrowse() {
  GuardedHandler(L"CDlgOptionsLoad::OnBrowse", [&] {
    CFileDialog dialog(TRUE, L"INI", L"*.ini", OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, GetResString(IDS_INI_FILTER), this);
    if (dialog.DoModal() != IDOK) return;
    const CString path = dialog.GetPathName();
    // A file that is missing or is not an option file is dropped without being added or put in
    // use.
    if (!CheckFileExists(path) || !IsOptionFile(path)) return;
    SelectOrAdd(path);
    // The new file joins the known ones as the file in use.
    UseOptionFile(path);
  });
}

void CDlgOptionsLoad::OnProperties() {
  GuardedHandler(L"CDlgOptionsLoad::OnProperties", [&] {
    const CString selected = SelectedPath();
    // The selected file is put in use before the sheet opens, so the sheet shows and edits that
    // file and not the one used before.
    if (!selected.IsEmpty() && selected.CompareNoCase(GetOptionFileName()) != 0) UseOptionFile(selected);
    OpenOptionSheet(this);
    const CString current = GetOptionFileName();
    // After "Save as..." another file is in use.
    if (current.CompareNoCase(SelectedPath()) != 0) SelectOrAdd(current);
  });
}

BOOL CDlgOptionsLoad::PreTranslateMessage(MSG* msg) {
  // Delete while the box has focus removes the selected file; returning TRUE keeps the key from
  // reaching the box as well.
  if (msg->message == WM_KEYDOWN && msg->wParam == VK_DELETE && GetFocus() == Box()) {
    GuardedHandler(L"CDlgOptionsLoad::RemoveSelectedFile", [&] { RemoveSelectedFile(); });
    return TRUE;
  }
  return CDialog::PreTranslateMessage(msg);
}

void CDlgOptionsLoad::RemoveSelectedFile() {
  const CString path = SelectedPath();
  if (path.IsEmpty()) return;
  // The file GetIniFileName names is never removed; the attempt is only reported.
  if (path.CompareNoCase(GetIniFileName()) == 0) {
    ShowMessageFormat(GetResString(IDS_CANNOT_REMOVE), path.GetString());
    return;
  }
  if (!AskYesNoFormat(GetResString(IDS_ASK_REMOVE), path.GetString())) return;
  CStringArray files;
  LoadOptionsFiles(files);
  // Walks backwards so RemoveAt does not shift entries still to be checked; every case-insensitive
  // duplicate of the path goes.
  for (INT_PTR i = files.GetSize() - 1; i >= 0; --i)
    if (files[i].CompareNoCase(path) == 0) files.RemoveAt(i);
  SaveOptionsFiles(files);
  // The first remaining file is put in use; when none remain, the file in use stays as it was.
  if (files.GetSize() > 0) UseOptionFile(files[0]);
  FillBox();
}

void CDlgOptionsLoad::OnOK() {
  GuardedHandler(L"CDlgOptionsLoad::OnOK", [&] {
    const CString path = SelectedPath();
    // With nothing selected the file in use stays, but the drawing is regenerated and refreshed
    // and the palette reloaded either way.
    if (!path.IsEmpty()) UseOptionFile(path);
    RegenerateAll(0);
    DwgRefresh();
    if (dlgMyApp) dlgMyApp->ReloadData();
  });
  EndDialog(IDOK);
}

void CDlgOptionsLoad::OnGetMinMaxInfo(MINMAXINFO* info) {
  // WM_GETMINMAXINFO can arrive before OnInitDialog records the size; a zero width leaves the
  // default limits.
  if (m_minSize.cx <= 0) return;
  info->ptMinTrackSize.x = m_minSize.cx;
  // The greatest tracking height equals the smallest, so the dialog can only be made wider or
  // narrower.
  info->ptMinTrackSize.y = info->ptMaxTrackSize.y = m_minSize.cy;
}

void CDlgOptionsLoad::OnSize(UINT, int cx, int cy) {
  GuardedHandler(L"CDlgOptionsLoad::OnSize", [&] {
    CWnd* box = GetDlgItem(IDC_OL_FILES);
    // WM_SIZE can arrive before the dialog's controls exist.
    if (!box) return;
    auto place = [&](int id, int x, int y) {
      CWnd* control = GetDlgItem(id);
      RECT r;
      control->GetWindowRect(&r);
      control->MoveWindow(x, y, r.right - r.left, r.bottom - r.top);
    };
    RECT r;
    box->GetWindowRect(&r);
    // Example: a client area of 400 by 100 puts the box at x 10, y 35, 350 wide, and the browse
    // button at x 362 on the same row.
    box->MoveWindow(10, cy / 2 - 15, cx - 50, r.bottom - r.top);
    place(IDC_OL_BROWSE, cx - 38, cy / 2 - 15);
    const int buttons[] = {IDOK, IDC_OL_PROPERTIES, IDCANCEL};
    for (int i = 0; i < 3; ++i) {
      RECT b;
      GetDlgItem(buttons[i])->GetWindowRect(&b);
      const int width = b.right - b.left, height = b.bottom - b.top;
      // The three buttons are centred at a quarter, half and three quarters of the width, 12
      // pixels above the bottom; with cx 400 their centres lie at x 100, 200 and 300.
      place(buttons[i], cx * (i + 1) / 4 - width / 2, cy - 12 - height);
    }
  });
}

bool OpenDlgOptionsLoad(CWnd* parent) {
  // The override lives until the function returns and so covers the whole DoModal.
  CTemporaryResourceOverride useModuleResources;
  CDlgOptionsLoad dialog(parent);
  return dialog.DoModal() == IDOK;
}
