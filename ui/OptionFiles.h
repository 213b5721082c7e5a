// The list of known option files in the main INI file ("OptionsFiles"), and the checks an
// option file passes before it is used or written.
#pragma once

#include "host/mfc/CString.h"
#include "host/mfc/Collections.h"

// Reads "OptionsFiles" of the main INI file into `list`: the paths whose files exist, each once
// (ignoring case). When that dropped a path, the list is written back. Returns the count.
int LoadOptionsFiles(CStringArray& list);
// Writes `list` as "OptionsFiles" of the main INI file.
void SaveOptionsFiles(const CStringArray& list);
// True when section "MainOptions" of the file holds "Measure" or "Decimals"; otherwise the
// message "Ungültige Zenkora-INI-Datei!" is shown.
bool IsOptionFile(const wchar_t* path);
// True when the file does not exist or may be opened for writing.
bool IsFileWritable(const wchar_t* path);
// Makes `path` the option file in use ("CurOptionsFile") and loads every option from it.
void UseOptionFile(const wchar_t* path);
