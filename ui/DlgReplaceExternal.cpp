// The find-and-replace dialog over drawings: its controls and remembered state, the file search,
// and the run over drawing files or open drawings with its counters and messages.
#include "ui/DlgReplaceExternal.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <system_error>

#include "acadobjects/DocumentServices.h"
#include "acadobjects/Messages.h"
#include "frame/ResourceOverride.h"
#include "frame/ResourceString.h"
#include "host/ap/AcApDocManager.h"
#include "host/ap/AcApDocument.h"
#include "host/db/AcDbDatabase.h"
#include "host/ed/CommandLine.h"
#include "host/mfc/CFileFind.h"
#include "host/mfc/ComboBox.h"
#include "host/mfc/Exceptions.h"
#include "host/mfc/FileDialog.h"
#include "host/mfc/WaitCursor.h"
#include "settings/IniFiles.h"
#include "ui/DrawingBytesFilter.h"
#include "ui/HandlerGuard.h"

namespace {

// The ini section that OnInitDialog reads and OnOK writes. Each key has to be spelled the same in
// both places, or a saved value is never read back.
const wchar_t kSection[] = L"DlgReplaceExternal";

// IDC_RE_FILES, IDC_RE_FOLDER and IDC_RE_OPEN form one choice of three. UpdateControls unchecks
// the two that are not chosen. Clicking any of them, or leaving the find edit, runs UpdateControls
// through the message map.
enum ReplaceExternalControlId {
  IDC_RE_FIND = 1144,
  IDC_RE_REPLACE = 1145,
  IDC_RE_KIND = 1147,
  IDC_RE_CASE = 1151,
  IDC_RE_SUBFOLDERS = 1152,
  IDC_RE_WHOLE_WORD = 1153,
  IDC_RE_PATH = 1173,
  IDC_RE_BROWSE = 1174,
  IDC_RE_FILES = 1175,
  IDC_RE_FOLDER = 1176,
  IDC_RE_OPEN = 1177,
  IDC_RE_PATH_LABEL = 1178,
};

// OnInitDialog loads the kind strings from ids 7104, 7105 and 7106 in that order. The selected
// index goes straight to ReplaceInDrawingObjects as the kind, so this order fixes what each index
// means.
const UINT IDS_KIND_FIRST = 7104;
const UINT IDS_NOTHING_FOUND = 7108;
const UINT IDS_SUMMARY = 7109;
const UINT IDS_ASK_FILES = 7110;
const UINT IDS_NO_FILE = 7111;
const UINT IDS_FOUND_IN_DRAWING = 7112;

// An empty path is neither a folder nor a mask. Example: "C:\dwg\" gives true, "C:\dwg" gives
// false.
bool EndsInSeparator(const CString& path) {
  const int n = path.GetLength();
  return n > 0 && (path[n - 1] == L'\\' || path[n - 1] == L'/');
}

// The separator a path uses: "/" when it has one and no "\", else "\".
const wchar_t* SeparatorOf(const CString& path) {
  // Examples: "C:/a/b" gives "/", "C:\a/b" gives "\", and "" gives "\".
  return path.Find(L'/') >= 0 && path.Find(L'\\') < 0 ? L"/" : L"\\";
}

// The path made absolute, as the editor names its documents.
CString FullPath(const CString& path) {
  // If absolute() fails, the path comes back as typed. Otherwise "." and ".." parts are removed,
  // so "C:\a\..\b.dwg" becomes "C:\b.dwg" before GetFromEditor compares it.
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(std::filesystem::path(path.GetString()), error);
  return error ? path : CString(full.lexically_normal().wstring().c_str());
}

// Cancels a run: " - CANCELLED " on the command line.
int Cancelled() {
  // Callers treat a negative result as the end of the whole run.
  acutPrintf(L" - CANCELLED ");
  return -1;
}

}  // namespace

// A click on any mode radio and the loss of focus of the find edit all go to UpdateControls, so
// the path, the enabled state and the OK button are recomputed.
BEGIN_MESSAGE_MAP(CDlgReplaceExternal, CDialog)
ON_BN_CLICKED(IDC_RE_BROWSE, OnButFile)
ON_BN_CLICKED(IDC_RE_FILES, UpdateControls)
ON_BN_CLICKED(IDC_RE_FOLDER, UpdateControls)
ON_BN_CLICKED(IDC_RE_OPEN, UpdateControls)
ON_EN_KILLFOCUS(IDC_RE_FIND, UpdateControls)
END_MESSAGE_MAP()

int GetOpenDrawings(CStringArray& names, bool includeCurrent) {
  AcApDocManager* manager = acDocManagerPtr();
  // Without a document manager nothing is appended.
  if (!manager) return 0;
  const AcApDocument* current = manager->curDocument();
  std::unique_ptr<AcApDocumentIterator> it(manager->newAcApDocumentIterator());
  int count = 0;
  for (; it && !it->done(); it->step()) {
    AcApDocument* doc = it->document();
    if (!includeCurrent && doc == current) continue;
    // Skipped documents are not counted. The count returned covers only the names this call
    // appended, not names already in the array.
    if (IsNotDwg(doc->database())) continue;
    names.Add(doc->fileName());
    ++count;
  }
  return count;
}

CDlgReplaceExternal::CDlgReplaceExternal(CWnd* parent) : CDialog(IDD, parent) {}

BOOL CDlgReplaceExternal::OnInitDialog() {
  // The base call comes first so that the controls exist before they are filled.
  CDialog::OnInitDialog();
  GuardedHandler(L"CDlgReplaceExternal::OnInitDialog", [&] {
    SetDlgItemText(IDC_RE_PATH, ReadIniString(kSection, L"editFile"));
    SetDlgItemText(IDC_RE_FIND, ReadIniString(kSection, L"editFind"));
    SetDlgItemText(IDC_RE_REPLACE, ReadIniString(kSection, L"editReplace"));
    // Any nonzero stored value checks the box. The same applies to the next two boxes.
    CheckDlgButton(IDC_RE_CASE, ReadIniInt(kSection, L"chbCaseSensitive") != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_RE_WHOLE_WORD, ReadIniInt(kSection, L"chbWholeWord") != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_RE_SUBFOLDERS, ReadIniInt(kSection, L"chbSubdirs") != 0 ? BST_CHECKED : BST_UNCHECKED);
    CComboBox* kinds = static_cast<CComboBox*>(GetDlgItem(IDC_RE_KIND));
    for (UINT id = IDS_KIND_FIRST; id < IDS_KIND_FIRST + 3; ++id) kinds->AddString(GetResString(id));
    const int kind = ReadIniInt(kSection, L"cbFind");
    kinds->SetCurSel(kind < 0 ? REPLACE_ALL : kind);
    const int mode = ReadIniInt(kSection, L"rbFind");
    // Stored mode 1 selects folder and 2 selects open drawings. Any other value selects files.
    // OnOK writes the same encoding.
    CheckDlgButton(mode == 1 ? IDC_RE_FOLDER : mode == 2 ? IDC_RE_OPEN : IDC_RE_FILES, BST_CHECKED);
    // This call adapts the loaded path to the mode and sets whether OK is enabled.
    UpdateControls();
  });
  return TRUE;
}

void CDlgReplaceExternal::UpdateControls() {
  GuardedHandler(L"CDlgReplaceExternal::UpdateControls", [&] {
    const bool folder = IsDlgButtonChecked(IDC_RE_FOLDER) == BST_CHECKED;
    const bool open = !folder && IsDlgButtonChecked(IDC_RE_OPEN) == BST_CHECKED;
    // If several radios are checked, folder wins over open and open wins over files. Example:
    // folder and files both checked leaves only folder checked.
    const int checked = folder ? IDC_RE_FOLDER : open ? IDC_RE_OPEN : IDC_RE_FILES;
    for (int id : {IDC_RE_FILES, IDC_RE_FOLDER, IDC_RE_OPEN})
      if (id != checked) CheckDlgButton(id, BST_UNCHECKED);
    SetDlgItemText(IDC_RE_PATH_LABEL, folder ? L"Folder" : L"File(s)");
    GetDlgItem(IDC_RE_SUBFOLDERS)->EnableWindow(folder);
    // The open-drawings mode reads no files, so the label, the path and browse are disabled there.
    for (int id : {IDC_RE_PATH_LABEL, IDC_RE_PATH, IDC_RE_BROWSE}) GetDlgItem(id)->EnableWindow(!open);
    CString path;
    GetDlgItemText(IDC_RE_PATH, path);
    if (!open && !path.IsEmpty()) {
      // In files mode a folder path becomes a mask: "C:\x\" becomes "C:\x\*.dwg". In folder mode a
      // file path is cut back to its folder by GetFolder.
      if (!folder && EndsInSeparator(path)) {
        path += L"*.dwg";
        SetDlgItemText(IDC_RE_PATH, path);
      } else if (folder && !EndsInSeparator(path)) {
        path = GetFolder(path);
        SetDlgItemText(IDC_RE_PATH, path);
      }
    }
    CString find;
    GetDlgItemText(IDC_RE_FIND, find);
    // OK needs a find text, and outside open mode also a path.
    GetDlgItem(IDOK)->EnableWindow(!find.IsEmpty() && (open || !path.IsEmpty()));
  });
}

void CDlgReplaceExternal::OnButFile() {
  GuardedHandler(L"CDlgReplaceExternal::OnButFile", [&] {
    CFileDialog dialog(TRUE, L"DWG", nullptr, OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST,
                       L"DWG|*.DWG||", this, 0, FALSE);
    if (dialog.DoModal() != IDOK) return;
    const CString path = dialog.GetPathName();
    // In folder mode only the folder of the chosen file is kept.
    SetDlgItemText(IDC_RE_PATH, IsDlgButtonChecked(IDC_RE_FOLDER) == BST_CHECKED ? GetFolder(path) : path);
  });
  // This runs outside the guard, so it also runs after a cancelled file dialog. It has its own
  // guard.
  UpdateControls();
}

// The rule is read from the controls on every call. The byte filter and each drawing's replacement
// therefore get the same rule for one run.
ReplaceRule CDlgReplaceExternal::CurrentRule() const {
  ReplaceRule rule;
  GetDlgItemText(IDC_RE_FIND, rule.find);
  GetDlgItemText(IDC_RE_REPLACE, rule.replacement);
  rule.caseSensitive = IsDlgButtonChecked(IDC_RE_CASE) == BST_CHECKED;
  rule.wholeWord = IsDlgButtonChecked(IDC_RE_WHOLE_WORD) == BST_CHECKED;
  return rule;
}

void CDlgReplaceExternal::OnOK() {
  bool done = false;
  GuardedHandler(L"CDlgReplaceExternal::OnOK", [&] {
    CString path;
    GetDlgItemText(IDC_RE_PATH, path);
    const ReplaceRule rule = CurrentRule();
    // With an empty find text nothing is saved and the dialog stays open.
    if (rule.find.IsEmpty()) return;
    CWaitCursor wait;
    const bool folder = IsDlgButtonChecked(IDC_RE_FOLDER) == BST_CHECKED;
    const bool open = IsDlgButtonChecked(IDC_RE_OPEN) == BST_CHECKED;
    // Settings are saved before the run, so they persist even when the run is cancelled or finds
    // nothing.
    WriteIniString(kSection, L"editFile", path);
    WriteIniString(kSection, L"editFind", rule.find);
    WriteIniString(kSection, L"editReplace", rule.replacement);
    WriteIniInt(kSection, L"chbCaseSensitive", rule.caseSensitive ? 1 : 0);
    WriteIniInt(kSection, L"chbSubdirs", IsDlgButtonChecked(IDC_RE_SUBFOLDERS) == BST_CHECKED ? 1 : 0);
    WriteIniInt(kSection, L"chbWholeWord", rule.wholeWord ? 1 : 0);
    WriteIniInt(kSection, L"cbFind", static_cast<CComboBox*>(GetDlgItem(IDC_RE_KIND))->GetCurSel());
    WriteIniInt(kSection, L"rbFind", folder ? 1 : open ? 2 : 0);
    // Counters start from zero on each run. ReportDrawing and ReplaceInDrawingObjects add to them.
    m_counts = ReplaceCounts();
    const bool success = open ? ProcessOpenDrawings() : ProcessDrawingFiles();
    // A cancel, a missing file or a refused question leaves the dialog open without a summary.
    if (!success) return;
    // Only a run that replaced something refreshes the drawings, shows the summary and closes the
    // dialog. Otherwise the user can adjust and try again.
    if (m_counts.texts > 0) {
      DwgRefresh();
      // The wait cursor is restored before the message box appears.
      wait.Restore();
      ShowMessageFormat(GetResString(IDS_SUMMARY), m_counts.texts, m_counts.objects, m_counts.drawings,
                        m_counts.scanned);
      done = true;
    } else {
      ShowMessageId(IDS_NOTHING_FOUND);
    }
  });
  // EndDialog is called after the guarded lambda has returned.
  if (done) EndDialog(IDOK);
}

int CDlgReplaceExternal::GetFiles(CStringArray& list) {
  // Subfolders count only in folder mode. In files mode the path is a file or a mask.
  const bool recursive =
      IsDlgButtonChecked(IDC_RE_FOLDER) == BST_CHECKED && IsDlgButtonChecked(IDC_RE_SUBFOLDERS) == BST_CHECKED;
  CString path;
  GetDlgItemText(IDC_RE_PATH, path);
  // The list is not cleared, so the count is the list's whole size.
  LoadFiles(path, L"dwg", list, recursive);
  return static_cast<int>(list.GetSize());
}

void CDlgReplaceExternal::LoadFiles(CString path, const CString& extension, CStringArray& list, bool recursive) {
  // Appended parts use the path's own separator style.
  const CString separator = SeparatorOf(path);
  if (recursive && !EndsInSeparator(path)) path += separator;
  // Examples: recursive "C:\x" becomes "C:\x\*.*". Non-recursive "C:\x\" becomes "C:\x\*.dwg". A
  // mask such as "C:\x\*.dwg" stays as it is.
  if (EndsInSeparator(path)) path += recursive ? CString(L"*.*") : L"*." + extension;
  // GetFileName gives a bare name, so the folder is put in front of it.
  const CString folder = GetFolder(path);
  CFileFind finder;
  for (BOOL more = finder.FindFile(path); more;) {
    // With CFileFind, FindNextFile must be called before each entry is read. It returns FALSE on
    // the last entry, which is still handled below.
    more = finder.FindNextFile();
    const CString full = folder + finder.GetFileName();
    if (finder.IsDirectory()) {
      // "." and ".." are skipped so the search does not loop into itself. A subfolder path arrives
      // without a trailing separator, and the recursive call adds one.
      if (recursive && !finder.IsDots()) LoadFiles(full, extension, list, recursive);
      continue;
    }
    // A recursive search uses "*.*", so the extension is checked here on the last three
    // characters, ignoring case ("A.DWG" is kept). This fits the "dwg" passed by GetFiles. Without
    // recursion the mask has already filtered, so every file is kept.
    if (!recursive || full.Right(3).CompareNoCase(extension) == 0) list.Add(full);
  }
}

bool CDlgReplaceExternal::ProcessDrawingFiles() {
  CStringArray files;
  if (GetFiles(files) == 0) {
    // No files shows a message and returns false, so the dialog stays open.
    ShowMessageId(IDS_NO_FILE);
    return false;
  }
  // The user confirms the file count. Answering No ends the run without changes.
  if (!AskYesNoFormat(GetResString(IDS_ASK_FILES), static_cast<int>(files.GetSize()))) return false;
  try {
    // One filter is built for the whole run, from the rule as it stands now.
    DrawingBytesFilter filter(CurrentRule());
    for (INT_PTR k = 0; k < files.GetSize(); ++k) {
      const CString& path = files[k];
      // A drawing already open in the editor is changed there instead of being read from disk.
      if (AcDbDatabase* open = GetFromEditor(FullPath(path))) {
        // An open drawing is changed in memory; saving it is the user's choice.
        if (ReplaceInDrawing(open) < 0) return false;
        continue;
      }
      // A file whose bytes cannot hold the search text is reported as scanned without reading it.
      if (!filter.FileMayHold(path)) {
        // The file counts as scanned with nothing found, and the user can still cancel.
        if (ReportDrawing(path, [] { return 0; }) < 0) return false;
        continue;
      }
      // The unique_ptr deletes the database at the end of each pass or on return.
      std::unique_ptr<AcDbDatabase> db(new AcDbDatabase(false, true));
      const Acad::ErrorStatus es = db->readDwgFile(path, AcDbDatabase::kForReadAndReadShare, false, nullptr);
      // An unreadable file is reported and skipped, and it is not counted as scanned.
      if (es != Acad::eOk) {
        acutPrintf(L"\n ERROR %d on loading %s ", static_cast<int>(es), path.GetString());
        continue;
      }
      const int replaced = ReplaceInDrawing(db.get());
      if (replaced < 0) return false;
      // Only files that changed are written back, to the same path.
      if (replaced > 0) SaveAs(db.get(), path);
    }
  } catch (CException* e) {
    e->Delete();
    ShowMessage(L"ANY ERROR ON external dwgs loading");
  } catch (...) {
    ShowMessage(L"ANY ERROR ON external dwgs loading");
  }
  return true;
}

bool CDlgReplaceExternal::ProcessOpenDrawings() {
  CStringArray names;
  GetOpenDrawings(names, true);
  for (INT_PTR k = 0; k < names.GetSize(); ++k)
    if (ReplaceInDrawing(GetFromEditor(names[k])) < 0) return false;
  return true;
}

int CDlgReplaceExternal::ReplaceInDrawing(AcDbDatabase* db) {
  if (!db) return 0;
  return ReportDrawing(DatabaseFileName(db), [&] {
    // The document is locked only inside the callback, after the cancel check. AskCancel lets the
    // replacement stop partway through a drawing.
    const int kind = static_cast<CComboBox*>(GetDlgItem(IDC_RE_KIND))->GetCurSel();
    CDocLockScope lock(db, L"CDlgReplaceExternal");
    return ReplaceInDrawingObjects(db, kind, CurrentRule(), m_counts, &AskCancel);
  });
}

int CDlgReplaceExternal::ReportDrawing(const CString& name, const std::function<int()>& replace) {
  // The scanned count rises before the cancel check, so a drawing cancelled here is counted too.
  // Example: the third drawing prints "3. name".
  ++m_counts.scanned;
  acutPrintf(L"\n %d. %s ", m_counts.scanned, name.GetString());
  if (AskCancel()) return Cancelled();
  const int replaced = replace();
  if (replaced < 0) return Cancelled();
  // `drawings` counts only drawings with at least one replacement.
  if (replaced > 0) ++m_counts.drawings;
  CString found;
  found.Format(GetResString(IDS_FOUND_IN_DRAWING), replaced);
  acutPrintf(L" => %s", found.GetString());
  return replaced;
}

void RunDimReplaceCommand() {
  // The override is held through the modal run so that dialog 32104 is loaded from the module's
  // resources.
  CTemporaryResourceOverride useModuleResources;
  CDlgReplaceExternal dialog;
  dialog.DoModal();
}
