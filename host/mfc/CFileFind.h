// CFileFind: a folder search over FindFirstFileW/FindNextFileW. As in MFC, FindFile starts the
// search and each FindNextFile moves to the next entry, returning FALSE when the entry it moved
// to is the last one (its data is still there to read).
#pragma once

#include <string>

#include "host/mfc/CObject.h"
#include "host/mfc/CString.h"
#include "host/win/FileFind.h"
#include "host/win/Files.h"

class CFileFind : public CObject {
 public:
  CFileFind() = default;
  ~CFileFind() override { Close(); }
  CFileFind(const CFileFind&) = delete;
  CFileFind& operator=(const CFileFind&) = delete;

  // `name` defaults to "*.*" in the current folder. FALSE when nothing fits.
  BOOL FindFile(LPCWSTR name = nullptr, DWORD = 0) {
    Close();
    std::wstring pattern = name && *name ? name : L"*.*";
    size_t slash = pattern.find_last_of(L"\\/");
    m_root = slash == std::wstring::npos ? std::wstring() : pattern.substr(0, slash);
    m_separator = slash == std::wstring::npos ? L'\\' : pattern[slash];
    m_search = FindFirstFileW(pattern.c_str(), &m_next);
    m_hasNext = m_search != INVALID_HANDLE_VALUE;
    if (!m_hasNext) m_search = nullptr;
    return m_hasNext ? TRUE : FALSE;
  }
  BOOL FindNextFile() {
    if (!m_hasNext) return FALSE;
    m_found = m_next;
    m_hasFound = true;
    m_hasNext = FindNextFileW(m_search, &m_next) != FALSE;
    return m_hasNext ? TRUE : FALSE;
  }
  void Close() {
    if (m_search) FindClose(m_search);
    m_search = nullptr;
    m_hasNext = m_hasFound = false;
  }

  CString GetFileName() const { return CString(m_hasFound ? m_found.cFileName : L""); }
  CString GetFilePath() const {
    if (m_root.empty()) return GetFileName();
    return CString(m_root + m_separator + GetFileName().str());
  }
  // The name without its extension.
  CString GetFileTitle() const {
    std::wstring name = GetFileName().str();
    size_t dot = name.rfind(L'.');
    return CString(dot == std::wstring::npos || dot == 0 ? name : name.substr(0, dot));
  }
  CString GetRoot() const { return CString(m_root); }
  unsigned long long GetLength() const {
    return m_hasFound ? (static_cast<unsigned long long>(m_found.nFileSizeHigh) << 32) | m_found.nFileSizeLow : 0;
  }
  BOOL MatchesMask(DWORD mask) const { return m_hasFound && (m_found.dwFileAttributes & mask) ? TRUE : FALSE; }
  BOOL IsDirectory() const { return MatchesMask(FILE_ATTRIBUTE_DIRECTORY); }
  BOOL IsReadOnly() const { return MatchesMask(FILE_ATTRIBUTE_READONLY); }
  BOOL IsDots() const {
    std::wstring name = GetFileName().str();
    return IsDirectory() && (name == L"." || name == L"..") ? TRUE : FALSE;
  }

 private:
  HANDLE m_search = nullptr;
  WIN32_FIND_DATAW m_found;
  WIN32_FIND_DATAW m_next;
  bool m_hasFound = false;
  bool m_hasNext = false;
  std::wstring m_root;
  wchar_t m_separator = L'\\';
};
