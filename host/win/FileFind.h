// Searching a folder for files whose names fit a pattern: FindFirstFileW, FindNextFileW and
// FindClose. The pattern is a folder and a name with the wildcards * and ?, matched without
// regard to case as Windows does ("*.*" also fits names without a dot); "." and ".." are found
// in a folder that is not the root. Entries come in name order (case-insensitive), so a search
// gives the same order on every machine. Names longer than MAX_PATH - 1 are left out.
#pragma once

#include "host/win/LastError.h"
#include "host/win/WinTypes.h"

#ifndef INVALID_HANDLE_VALUE
#define INVALID_HANDLE_VALUE ((HANDLE)(LONG_PTR)-1)
#endif

struct FILETIME {
  DWORD dwLowDateTime = 0;
  DWORD dwHighDateTime = 0;
};

struct WIN32_FIND_DATAW {
  DWORD dwFileAttributes = 0;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;  // 100-nanosecond steps since 1601-01-01
  DWORD nFileSizeHigh = 0;
  DWORD nFileSizeLow = 0;
  DWORD dwReserved0 = 0;
  DWORD dwReserved1 = 0;
  WCHAR cFileName[MAX_PATH] = {0};
  WCHAR cAlternateFileName[14] = {0};
};
typedef WIN32_FIND_DATAW* LPWIN32_FIND_DATAW;

// The first entry, and a handle for the rest (FindClose releases it); INVALID_HANDLE_VALUE with
// ERROR_FILE_NOT_FOUND when nothing fits, ERROR_PATH_NOT_FOUND when the folder is missing.
HANDLE FindFirstFileW(LPCWSTR pattern, WIN32_FIND_DATAW* data);
// The next entry; FALSE with ERROR_NO_MORE_FILES after the last.
BOOL FindNextFileW(HANDLE search, WIN32_FIND_DATAW* data);
BOOL FindClose(HANDLE search);

namespace zhost {

// Whether `name` fits the pattern's * and ? (case-insensitive; "*.*" as "*").
bool FileNameMatches(const std::wstring& pattern, const std::wstring& name);

}  // namespace zhost
