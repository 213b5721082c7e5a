// The list of known option files and the checks of an option file.
#include "ui/OptionFiles.h"

#include <cstdio>

#include "acadobjects/DocumentServices.h"
#include "acadobjects/Messages.h"
#include "frame/ResourceString.h"
#include "host/win/Files.h"
#include "settings/GlobDimOptions.h"
#include "settings/IniFiles.h"
#include "settings/IniLists.h"

namespace {

const wchar_t kOptionsFiles[] = L"OptionsFiles";
const UINT IDS_NOT_AN_OPTION_FILE = 32836;

}  // namespace

int LoadOptionsFiles(CStringArray& list) {
  CStringArray stored;
  const CString mainIni = GetIniFileName();
  LoadSection(stored, kOptionsFiles, mainIni);
  list.RemoveAll();
  for (INT_PTR i = 0; i < stored.GetSize(); ++i) {
    // Paths whose files no longer exist are dropped.
    if (!FileExists(stored[i])) continue;
    bool known = false;
    // Duplicates are compared ignoring case, and the first spelling is kept.
    for (INT_PTR k = 0; k < list.GetSize() && !known; ++k) known = list[k].CompareNoCase(stored[i]) == 0;
    if (!known) list.Add(stored[i]);
  }
  // The section is rewritten only when something was dropped, which shows as the two counts
  // differing.
  if (list.GetSize() != stored.GetSize()) SaveOptionsFiles(list);
  return static_cast<int>(list.GetSize());
}

void SaveOptionsFiles(const CStringArray& list) {
  SaveSection(list, kOptionsFiles, GetIniFileName());
  FlushIni();
}

bool IsOptionFile(const wchar_t* path) {
  if (!ReadEntryFromDisk(path, L"MainOptions", L"Measure").IsEmpty() ||
      !ReadEntryFromDisk(path, L"MainOptions", L"Decimals").IsEmpty())
    return true;
  ShowMessage(GetResString(IDS_NOT_AN_OPTION_FILE));
  return false;
}

bool IsFileWritable(const wchar_t* path) {
  const DWORD attributes = GetFileAttributesW(path);
  // A path that does not exist counts as writable, since the file can still be created.
  if (attributes == INVALID_FILE_ATTRIBUTES) return true;
  if (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) return false;
  // Opening for update tests real write access without truncating the file.
  FILE* file = _wfopen(path, L"r+b");
  if (!file) return false;
  std::fclose(file);
  return true;
}

void UseOptionFile(const wchar_t* path) {
  WriteGeneralInfoString(L"CurOptionsFile", path);
  FlushIni();
  // The choice is recorded and flushed before the options are reloaded.
  if (pGlobDimOptions) pGlobDimOptions->LoadOptions();
}
