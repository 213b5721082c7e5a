// Folder searches with Windows' wildcards on top of POSIX directory reads.
#include "host/win/FileFind.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/win/Files.h"
#include "host/win/TextCase.h"
#include "host/win/TextConv.h"

namespace {

// Seconds between 1601-01-01 and 1970-01-01.
const long long kEpochGap = 11644473600LL;

// A search handle points to one of these: every matching entry is gathered up front, and next
// indexes the entry the following call returns.
struct Search {
  std::vector<WIN32_FIND_DATAW> entries;
  size_t next = 0;
};

FILETIME ToFileTime(time_t seconds) {
  // Shifts Unix seconds to the 1601 epoch, then scales to 100-nanosecond ticks split into two
  // 32-bit halves; second 0 becomes 116444736000000000 ticks.
  unsigned long long ticks = static_cast<unsigned long long>(seconds + kEpochGap) * 10000000ULL;
  FILETIME t;
  t.dwLowDateTime = static_cast<DWORD>(ticks & 0xFFFFFFFFu);
  t.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
  return t;
}

bool Describe(const std::string& folder, const std::wstring& name, WIN32_FIND_DATAW& data) {
  // Names of MAX_PATH characters or more are dropped so cFileName keeps room for its NUL; an entry
  // stat cannot read is dropped as well.
  if (name.size() >= MAX_PATH) return false;
  struct stat st;
  if (::stat((folder + zhost::ToUtf8(name)).c_str(), &st) != 0) return false;
  DWORD attributes = 0;
  if (S_ISDIR(st.st_mode)) attributes |= FILE_ATTRIBUTE_DIRECTORY;
  if (!(st.st_mode & S_IWUSR)) attributes |= FILE_ATTRIBUTE_READONLY;
  data.dwFileAttributes = attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
  data.ftCreationTime = data.ftLastAccessTime = data.ftLastWriteTime = ToFileTime(st.st_mtime);
  unsigned long long size = S_ISDIR(st.st_mode) ? 0 : static_cast<unsigned long long>(st.st_size);
  data.nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFFu);
  data.nFileSizeHigh = static_cast<DWORD>(size >> 32);
  name.copy(data.cFileName, name.size());
  data.cFileName[name.size()] = 0;
  return true;
}

bool Match(const std::wstring& p, size_t i, const std::wstring& n, size_t j) {
  while (i < p.size()) {
    if (p[i] == L'*') {
      while (i < p.size() && p[i] == L'*') ++i;
      if (i == p.size()) return true;
      // Tries every split, k up to n.size() inclusive, so a star may fit nothing: "a*c" against
      // "abbc" fails for k = 1 and 2 and succeeds at k = 3.
      for (size_t k = j; k <= n.size(); ++k)
        if (Match(p, i, n, k)) return true;
      return false;
    }
    if (j == n.size()) return false;
    if (p[i] != L'?' && zhost::FoldCase(p[i]) != zhost::FoldCase(n[j])) return false;
    ++i, ++j;
  }
  // The pattern is used up, so the match holds only if the name is too.
  return j == n.size();
}

bool Fill(WIN32_FIND_DATAW* data, Search& search) {
  if (search.next >= search.entries.size()) {
    SetLastError(ERROR_NO_MORE_FILES);
    return false;
  }
  if (data) *data = search.entries[search.next];
  ++search.next;
  return true;
}

}  // namespace

namespace zhost {

bool FileNameMatches(const std::wstring& pattern, const std::wstring& name) {
  // Checked before Match because Match would require a dot there, while Windows lets "*.*" fit
  // names without one.
  if (pattern == L"*.*") return true;
  return Match(pattern, 0, name, 0);
}

}  // namespace zhost

HANDLE FindFirstFileW(LPCWSTR pattern, WIN32_FIND_DATAW* data) {
  std::string path = pattern ? zhost::ToFsPath(pattern) : std::string();
  size_t slash = path.rfind('/');
  // A pattern with no slash searches the current folder; otherwise the folder keeps its trailing
  // slash so Describe can append a name.
  std::string folder = slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
  std::wstring name = zhost::FromUtf8(slash == std::string::npos ? path : path.substr(slash + 1));
  // A null pattern or one ending in a slash leaves no name to match.
  if (name.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  auto* search = new Search;
  bool root = folder == "/";
  while (dirent* entry = ::readdir(dir)) {
    std::wstring found = zhost::FromUtf8(entry->d_name);
    // Only at the root are the dot entries skipped.
    if (root && (found == L"." || found == L"..")) continue;
    WIN32_FIND_DATAW d;
    if (zhost::FileNameMatches(name, found) && Describe(folder, found, d)) search->entries.push_back(d);
  }
  ::closedir(dir);
  std::sort(search->entries.begin(), search->entries.end(), [](const WIN32_FIND_DATAW& a, const WIN32_FIND_DATAW& b) {
    return zhost::CompareNoCase(a.cFileName, b.cFileName) < 0;
  });
  // With no match the search is freed, and the error becomes ERROR_FILE_NOT_FOUND rather than the
  // ERROR_NO_MORE_FILES that Fill set.
  if (!Fill(data, *search)) {
    delete search;
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  return search;
}

BOOL FindNextFileW(HANDLE handle, WIN32_FIND_DATAW* data) {
  if (!handle || handle == INVALID_HANDLE_VALUE) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return Fill(data, *static_cast<Search*>(handle)) ? TRUE : FALSE;
}

BOOL FindClose(HANDLE handle) {
  if (!handle || handle == INVALID_HANDLE_VALUE) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Frees the entries; the handle must not be used afterwards.
  delete static_cast<Search*>(handle);
  return TRUE;
}
