// File dialogs answered by the script: the checks of a chosen path and CFileDialog.
#include "host/mfc/FileDialog.h"

#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "host/mfc/MessageBox.h"
#include "host/mfc/ScriptActions.h"
#include "host/mfc/Transcript.h"
#include "host/win/Files.h"
#include "host/win/TextCase.h"
#include "host/win/TextConv.h"

namespace fs = std::filesystem;

namespace {

// Gives the prefix each transcript line of the dialog starts with, so open and save answers can be
// told apart.
std::wstring Label(bool open) { return open ? L"[file open]" : L"[file save]"; }

// The display texts and patterns of a NUL-separated filter list.
std::vector<std::pair<std::wstring, std::wstring>> Filters(LPCWSTR filter) {
  // Walks pairs of NUL-terminated strings until an empty one. For example, "Text\0*.txt\0\0" gives
  // one pair ("Text", "*.txt"). A display text with no pattern string after it gets empty
  // patterns, and p stays on the final NUL, which ends the loop.
  std::vector<std::pair<std::wstring, std::wstring>> pairs;
  for (const wchar_t* p = filter; p && *p;) {
    std::wstring text = p;
    p += text.size() + 1;
    std::wstring patterns = *p ? p : L"";
    if (*p) p += patterns.size() + 1;
    pairs.emplace_back(text, patterns);
  }
  return pairs;
}

// Both conversions pass through the UTF-8 forms the zhost helpers produce.
fs::path FromWide(const std::wstring& path) { return fs::path(zhost::ToFsPath(path)); }
std::wstring ToWide(const fs::path& path) { return zhost::FromUtf8(path.string()); }

// Absolute and normal, without a trailing separator.
fs::path Absolute(const fs::path& path) {
  // If fs::absolute fails, the path as given is normalized instead. A normalized "dir/" keeps an
  // empty filename, so parent_path trims it to "dir". A bare root has no relative path and is kept
  // as it is.
  std::error_code ec;
  fs::path absolute = fs::absolute(path, ec);
  fs::path normal = (ec ? path : absolute).lexically_normal();
  return !normal.has_filename() && normal.has_relative_path() ? normal.parent_path() : normal;
}

// The dialog's initial folder: lpstrInitialDir, else the folder of the initial name, else the
// current folder.
fs::path InitialFolder(const OPENFILENAMEW& ofn) {
  if (ofn.lpstrInitialDir && *ofn.lpstrInitialDir) return Absolute(FromWide(ofn.lpstrInitialDir));
  if (ofn.lpstrFile && *ofn.lpstrFile) {
    fs::path name = FromWide(ofn.lpstrFile);
    if (name.has_parent_path()) return Absolute(name.parent_path());
  }
  return Absolute(fs::path("."));
}

// weakly_canonical resolves links in the part of the path that exists. On any error the path comes
// back unchanged.
fs::path Real(const fs::path& path) {
  std::error_code ec;
  fs::path real = fs::weakly_canonical(path, ec);
  return ec ? path : real;
}

// Compares element by element, so every element of folder must equal the path's element at the
// same place. For example, "/tmp/x/f.txt" lies within "/tmp/x" but not within "/tmp/xy", since "x"
// differs from "xy".
bool Within(const fs::path& path, const fs::path& folder) {
  auto p = path.begin();
  for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
    if (f->empty()) continue;  // the empty last element of a folder with a trailing separator
    if (p == path.end() || *p != *f) return false;
  }
  return true;
}

// Whether the path (links followed) lies in one of the places a script may choose from.
bool InAllowedPlace(const fs::path& path, const OPENFILENAMEW& ofn) {
  // If GetTempPathW fails, temp stays empty and gives an empty place, which the loop below skips.
  wchar_t temp[MAX_PATH] = {0};
  GetTempPathW(MAX_PATH, temp);
  const fs::path places[] = {Absolute(fs::path(".")), FromWide(temp), FromWide(zhost::AppDataFolder()),
                             InitialFolder(ofn)};
  // The path and each place are both resolved, so a link that leads out of a place is judged by
  // its target.
  fs::path real = Real(path);
  for (const fs::path& place : places)
    if (!place.empty() && Within(real, Real(place))) return true;
  return false;
}

// Any error from fs::status counts as not existing. The status is still written for the caller.
bool Exists(const fs::path& path, fs::file_status& status) {
  std::error_code ec;
  status = fs::status(path, ec);
  return !ec && fs::exists(status);
}

// The reason the dialog refuses `path`, or empty when it takes it. A save dialog may ask
// before replacing a file.
std::wstring Refusal(bool open, const OPENFILENAMEW& ofn, const fs::path& path) {
  // The checks run in a fixed order: place first, then the folder, then what kind of entry the
  // path is. An open dialog stops once existence is settled. Only a save onto an existing file
  // reaches the read-only check and the replace prompt, whose default button is No.
  if (!InAllowedPlace(path, ofn))
    return L"it lies outside the current, temporary, application-data and dialog folders";
  fs::file_status status;
  if (!Exists(path.parent_path(), status) || !fs::is_directory(status)) return L"its folder does not exist";
  bool exists = Exists(path, status);
  if (exists && fs::is_directory(status)) return L"it is a folder";
  if (exists && !fs::is_regular_file(status)) return L"it is not a regular file";
  if (open && !exists && (ofn.Flags & OFN_FILEMUSTEXIST)) return L"the file does not exist";
  if (open || !exists) return std::wstring();
  if ((ofn.Flags & OFN_NOREADONLYRETURN) && zhost::IsReadOnlyFile(path.string())) return L"the file is read-only";
  if (!(ofn.Flags & OFN_OVERWRITEPROMPT)) return std::wstring();
  std::wstring question = ToWide(path.filename()) + L" already exists.\nDo you want to replace it?";
  if (MessageBoxW(ofn.hwndOwner, question.c_str(), L"Confirm Save As", MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES)
    return std::wstring();
  return L"the file is not to be replaced";
}

// The answer as a path: in the current folder when relative, with the default extension
// when the name has none and names no folder.
fs::path AnswerPath(const std::wstring& answer, const OPENFILENAMEW& ofn) {
  // An existing folder is returned without an extension, so Refusal then reports it as a folder.
  // With lpstrDefExt "txt", "report" becomes "report.txt", while "report.csv" is left unchanged.
  fs::path path = Absolute(FromWide(answer));
  fs::file_status status;
  if (Exists(path, status) && fs::is_directory(status)) return path;
  if (ofn.lpstrDefExt && *ofn.lpstrDefExt && !path.filename().has_extension() && !path.filename().empty())
    path += "." + zhost::ToUtf8(ofn.lpstrDefExt);
  return path;
}

void WriteOpening(bool open, const OPENFILENAMEW& ofn) {
  // A missing title is shown as "Open" or "Save As", depending on the dialog.
  std::wstring line = Label(open) + L" " + zhost::Quoted(ofn.lpstrTitle ? ofn.lpstrTitle : open ? L"Open" : L"Save As");
  line += L" in " + zhost::Quoted(ToWide(InitialFolder(ofn)));
  if (ofn.lpstrFile && *ofn.lpstrFile) line += L" name " + zhost::Quoted(ofn.lpstrFile);
  std::wstring filters;
  for (const auto& f : Filters(ofn.lpstrFilter))
    filters += (filters.empty() ? L"" : L", ") + zhost::Quoted(f.first) + L" (" + f.second + L")";
  if (!filters.empty()) line += L" filters " + filters;
  if (ofn.lpstrDefExt && *ofn.lpstrDefExt) line += L" ext " + zhost::Quoted(ofn.lpstrDefExt);
  zhost::TranscriptLine(line);
}

// A null ofn, a null buffer or a zero-length buffer fails before anything is written to the
// transcript.
BOOL Run(bool open, OPENFILENAMEW* ofn) {
  if (!ofn || !ofn->lpstrFile || ofn->nMaxFile == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  WriteOpening(open, *ofn);
  std::wstring answer;
  // Each script answer is tried in turn, and a refused one is followed by the next. An answer of
  // "cancel", or running out of answers, ends the dialog as cancelled.
  while (zhost::TakeScriptAnswer(L"file", answer)) {
    if (zhost::EqualsNoCase(answer, L"cancel")) break;
    fs::path path = AnswerPath(answer, *ofn);
    std::wstring shown = ToWide(path);
    std::wstring refusal = Refusal(open, *ofn, path);
    if (!refusal.empty()) {
      zhost::TranscriptLine(Label(open) + L" " + zhost::Quoted(shown) + L" refused: " + refusal + L".");
      continue;
    }
    // The path needs one more slot for its NUL. With nMaxFile 10, a 9-character path fits but a
    // 10-character one does not. Unlike the other refusals, this one ends the dialog with an
    // error.
    if (shown.size() + 1 > ofn->nMaxFile) {
      zhost::TranscriptLine(Label(open) + L" " + zhost::Quoted(shown) + L" refused: it is longer than the program takes.");
      SetLastError(ERROR_INSUFFICIENT_BUFFER);
      return FALSE;
    }
    shown.copy(ofn->lpstrFile, shown.size());
    ofn->lpstrFile[shown.size()] = 0;
    // Only '/' is searched. An extension counts only when its dot lies inside the name. For
    // "/tmp/a.b/c", nameStart is 9 and the dot is at 6, so nFileExtension is 0.
    size_t slash = shown.rfind(L'/');
    size_t nameStart = slash == std::wstring::npos ? 0 : slash + 1;
    size_t dot = shown.rfind(L'.');
    ofn->nFileOffset = static_cast<WORD>(nameStart);
    ofn->nFileExtension = static_cast<WORD>(dot != std::wstring::npos && dot > nameStart ? dot + 1 : 0);
    zhost::TranscriptLine(Label(open) + L" -> " + zhost::Quoted(shown));
    return TRUE;
  }
  zhost::TranscriptLine(Label(open) + L" cancelled");
  return FALSE;
}

}  // namespace

BOOL GetOpenFileNameW(OPENFILENAMEW* ofn) { return Run(true, ofn); }
BOOL GetSaveFileNameW(OPENFILENAMEW* ofn) { return Run(false, ofn); }

// A filter of "Text|*.txt|" becomes "Text\0*.txt\0", and the NUL added next ends the list.
CFileDialog::CFileDialog(BOOL openFileDialog, LPCWSTR defaultExt, LPCWSTR fileName, DWORD flags, LPCWSTR filter,
                         CWnd* parent, DWORD, BOOL)
    : m_bOpen(openFileDialog != FALSE), m_defExt(defaultExt ? defaultExt : L"") {
  // MFC's filter form uses "|" where the dialog wants NULs.
  for (const wchar_t* p = filter; p && *p; ++p) m_filter += *p == L'|' ? L'\0' : *p;
  m_filter += L'\0';
  m_file.assign(fileName ? fileName : L"");
  // The buffer holds at least 4 * MAX_PATH characters, or the initial name plus its NUL if that is
  // longer.
  m_file.resize(std::max<size_t>(m_file.size() + 1, 4 * MAX_PATH), L'\0');
  // m_ofn points into this object's own strings, so those strings must not be reassigned or
  // resized after construction.
  m_ofn.hwndOwner = parent ? parent->m_hWnd : nullptr;
  m_ofn.lpstrFilter = m_filter.c_str();
  m_ofn.lpstrFile = &m_file[0];
  m_ofn.nMaxFile = static_cast<DWORD>(m_file.size());
  m_ofn.lpstrDefExt = m_defExt.empty() ? nullptr : m_defExt.c_str();
  m_ofn.Flags = flags | OFN_EXPLORER | OFN_PATHMUSTEXIST;
}

// m_result copies the buffer up to its first NUL, or becomes empty when nothing was chosen.
INT_PTR CFileDialog::DoModal() {
  BOOL chosen = m_bOpen ? GetOpenFileNameW(&m_ofn) : GetSaveFileNameW(&m_ofn);
  m_result = chosen && m_ofn.lpstrFile ? m_ofn.lpstrFile : L"";
  return chosen ? IDOK : IDCANCEL;
}

CString CFileDialog::GetPathName() const { return CString(m_result); }

// Splits on either separator, so results with '/' and with '\\' both work.
CString CFileDialog::GetFileName() const {
  size_t slash = m_result.find_last_of(L"/\\");
  return CString(slash == std::wstring::npos ? m_result : m_result.substr(slash + 1));
}

// Takes the text after the name's last dot: "a.tar.gz" gives "gz", and a name with no dot gives
// "".
CString CFileDialog::GetFileExt() const {
  std::wstring name = GetFileName().str();
  size_t dot = name.rfind(L'.');
  return CString(dot == std::wstring::npos ? std::wstring() : name.substr(dot + 1));
}

// A name whose only dot is at its start, such as ".profile", is kept whole. "a.tar.gz" gives
// "a.tar".
CString CFileDialog::GetFileTitle() const {
  std::wstring name = GetFileName().str();
  size_t dot = name.rfind(L'.');
  return CString(dot == std::wstring::npos || dot == 0 ? name : name.substr(0, dot));
}

// For "C:\\x\\y.txt" this gives "C:\\x". A result with no separator gives "".
CString CFileDialog::GetFolderPath() const {
  size_t slash = m_result.find_last_of(L"/\\");
  return CString(slash == std::wstring::npos ? std::wstring() : m_result.substr(0, slash));
}
