// File dialogs without a screen: GetOpenFileNameW, GetSaveFileNameW and CFileDialog over them.
//
// A file dialog writes its title, folder, initial name, filters and default extension to the
// transcript and takes the script's answer: a queued or following "%file PATH" line, or
// "%file cancel". Every answer is checked as the dialog would check the typed name, and a
// refused one leaves the dialog waiting for the next; with no answer left it is cancelled:
//   - a relative path is taken in the current folder; "\" works as "/";
//   - a name without an extension gets the default extension;
//   - the path must lie in a place a script may choose from: the current folder, the
//     temporary folder, the application-data folder or the dialog's initial folder (each with
//     its subfolders, after following links), so a session driven from outside reaches no
//     other file;
//   - its folder must exist and it must not be a folder itself;
//   - an open dialog with OFN_FILEMUSTEXIST refuses a file that does not exist;
//   - a save dialog with OFN_OVERWRITEPROMPT asks before an existing file is replaced (a
//     message box answered by "%answer yes|no"; no keeps the dialog open), and with
//     OFN_NOREADONLYRETURN refuses a read-only file.
// Transcript:
//   [file open] "<title>" in "<folder>" name "<name>" filters "<text>" (<patterns>), ... ext "<ext>"
//   [file open] "<path>" refused: <reason>
//   [file open] -> "<path>"            or    [file open] cancelled
#pragma once

#include <string>

#include "host/mfc/CString.h"
#include "host/mfc/Dialog.h"
#include "host/win/WinTypes.h"

#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000
#define OFN_CREATEPROMPT 0x00002000
#define OFN_NOREADONLYRETURN 0x00008000
#define OFN_EXPLORER 0x00080000
#define OFN_ENABLESIZING 0x00800000

struct OPENFILENAMEW {
  DWORD lStructSize = sizeof(OPENFILENAMEW);
  HWND hwndOwner = nullptr;
  // Pairs of display text and patterns ("*.ini;*.txt"), each ending with a NUL, the list with
  // a second NUL.
  LPCWSTR lpstrFilter = nullptr;
  DWORD nFilterIndex = 0;
  // In: the initial name; out: the chosen path. nMaxFile characters with the NUL.
  LPWSTR lpstrFile = nullptr;
  DWORD nMaxFile = 0;
  LPCWSTR lpstrInitialDir = nullptr;
  LPCWSTR lpstrTitle = nullptr;
  DWORD Flags = 0;
  WORD nFileOffset = 0;     // out: where the name starts in lpstrFile
  WORD nFileExtension = 0;  // out: where the extension starts (0 for none)
  LPCWSTR lpstrDefExt = nullptr;
};
typedef OPENFILENAMEW OPENFILENAME;

// TRUE with the path in lpstrFile; FALSE when cancelled, or when the path does not fit the
// buffer (ERROR_INSUFFICIENT_BUFFER, with a transcript line).
BOOL GetOpenFileNameW(OPENFILENAMEW* ofn);
BOOL GetSaveFileNameW(OPENFILENAMEW* ofn);

class CFileDialog : public CObject {
 public:
  // `filter` in MFC's form: "Text|*.ini;*.txt|Other|*.*||" (pairs split by "|").
  explicit CFileDialog(BOOL openFileDialog, LPCWSTR defaultExt = nullptr, LPCWSTR fileName = nullptr,
                       DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCWSTR filter = nullptr,
                       CWnd* parent = nullptr, DWORD size = 0, BOOL vistaStyle = TRUE);
  CFileDialog(const CFileDialog&) = delete;
  CFileDialog& operator=(const CFileDialog&) = delete;

  // IDOK with the chosen path, IDCANCEL.
  virtual INT_PTR DoModal();
  CString GetPathName() const;
  CString GetFileName() const;
  CString GetFileExt() const;
  CString GetFileTitle() const;
  CString GetFolderPath() const;

  OPENFILENAMEW m_ofn;

 private:
  bool m_bOpen;
  std::wstring m_filter;  // NUL-separated, as m_ofn points to it
  std::wstring m_defExt;
  std::wstring m_file;    // the buffer m_ofn.lpstrFile points to
  std::wstring m_result;
};
