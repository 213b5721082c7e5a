// INI file reads and writes on top of IniDocument, in either encoding, safe against other processes.
#include "host/win/Profile.h"

#include <string>
#include <vector>

#include "host/win/Files.h"
#include "host/win/IniDocument.h"
#include "host/win/IniEncoding.h"
#include "host/win/TextConv.h"

namespace {

// The document of `file`; false when the file cannot be read (error set, document empty).
bool LoadDocument(LPCWSTR file, zhost::IniDocument& doc, DWORD& error) {
  // Preset so that a null or empty name reports a missing file.
  error = ERROR_FILE_NOT_FOUND;
  if (!file || !*file) return false;
  std::string bytes;
  if (!zhost::ReadWholeFile(zhost::ToFsPath(file), bytes, &error)) return false;
  // The encoding comes from the bytes, so a UTF-16LE file with its BOM and an 8-bit file both
  // reach IniDocument as UTF-8 text.
  doc = zhost::IniDocument(zhost::IniTextOfFile(bytes, zhost::IniEncodingOf(bytes)));
  error = ERROR_SUCCESS;
  return true;
}

// Needs size >= 1. The text fits when size leaves room for its NUL; otherwise it is cut: "hello"
// with size 4 gives "hel", returns 3 and sets ERROR_MORE_DATA.
DWORD CopyText(const std::wstring& text, LPWSTR buffer, DWORD size) {
  if (text.size() < size) {
    std::wmemcpy(buffer, text.c_str(), text.size() + 1);
    return static_cast<DWORD>(text.size());
  }
  std::wmemcpy(buffer, text.c_str(), size - 1);
  buffer[size - 1] = 0;
  SetLastError(ERROR_MORE_DATA);
  return size - 1;
}

// "a\0b\0\0"; when it does not fit, the last string is cut and followed by two NULs.
DWORD CopyList(const std::vector<std::wstring>& items, LPWSTR buffer, DWORD size) {
  std::wstring all;
  for (const auto& item : items) {
    all += item;
    all += L'\0';
  }
  // For {"a", "b"}, all is "a\0b\0": 4 characters plus the final NUL need size 5.
  if (all.size() + 1 <= size) {
    std::wmemcpy(buffer, all.data(), all.size());
    buffer[all.size()] = 0;
    // An empty list still ends in two NULs when there is room, so the caller sees an empty
    // double-NUL list.
    if (all.empty() && size >= 2) buffer[1] = 0;
    return static_cast<DWORD>(all.size());
  }
  // With size 1 there is room for only one NUL.
  if (size < 2) {
    buffer[0] = 0;
    SetLastError(ERROR_MORE_DATA);
    return 0;
  }
  // Cut to size - 2 characters, then two NULs: "a\0b\0" with size 4 keeps "a\0", ends "a\0\0\0"
  // and returns 2.
  std::wmemcpy(buffer, all.data(), size - 2);
  buffer[size - 2] = 0;
  buffer[size - 1] = 0;
  SetLastError(ERROR_MORE_DATA);
  return size - 2;
}

// A null default counts as empty; trailing spaces and tabs are dropped, so "x  " gives "x".
std::wstring DefaultText(LPCWSTR defaultValue) {
  std::wstring d = defaultValue ? defaultValue : L"";
  while (!d.empty() && (d.back() == L' ' || d.back() == L'\t')) d.pop_back();
  return d;
}

bool HasLineBreak(const std::wstring& s) { return s.find_first_of(L"\r\n") != std::wstring::npos; }

std::wstring TrimmedName(const std::wstring& s) {
  size_t b = s.find_first_not_of(L" \t");
  if (b == std::wstring::npos) return std::wstring();
  // Both ends are trimmed of spaces and tabs: " k \t" gives "k"; all blanks give "".
  return s.substr(b, s.find_last_not_of(L" \t") - b + 1);
}

bool ValidSection(LPCWSTR section) {
  std::wstring s = section;
  // A ']' would end the section header early and a line break would split it over two lines.
  return !HasLineBreak(s) && s.find(L']') == std::wstring::npos;
}

bool ValidKey(LPCWSTR key) {
  std::wstring k = TrimmedName(key);
  // Checked after trimming, so a name of blanks is refused as empty; '=' would end the key early,
  // and a leading '[' or ';' would make the line look like a section header or a comment.
  return !k.empty() && !HasLineBreak(k) && k.find(L'=') == std::wstring::npos && k[0] != L'[' && k[0] != L';';
}

// One edit as a read-modify-write under the folder's lock, so that edits of other processes in
// between are neither lost nor overwritten; the file keeps its encoding.
template <typename Edit>
BOOL EditFile(LPCWSTR file, bool removesOnly, Edit edit) {
  if (!file || !*file) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  auto update = [&](const std::string* current, std::string& bytes) {
    // Removing from a missing file writes nothing, so no file is created.
    if (!current && removesOnly) return false;
    // A new file starts 8-bit; an existing file keeps the encoding it was read in.
    zhost::IniEncoding encoding = current ? zhost::IniEncodingOf(*current) : zhost::IniEncoding::EightBit;
    std::string before = current ? zhost::IniTextOfFile(*current, encoding) : std::string();
    zhost::IniDocument doc(before);
    edit(doc);
    std::string after = doc.bytes();
    // An edit that changes nothing leaves an existing file unwritten.
    if (current && after == before) return false;
    bytes = zhost::IniFileOfText(after, encoding);
    return true;
  };
  DWORD error = 0;
  if (zhost::UpdateFileLocked(zhost::ToFsPath(file), update, &error)) return TRUE;
  // When the folder itself is missing there is nothing to remove, so the removal counts as done.
  if (removesOnly && error == ERROR_PATH_NOT_FOUND) return TRUE;
  SetLastError(error);
  return FALSE;
}

}  // namespace

DWORD GetPrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR defaultValue, LPWSTR buffer,
                               DWORD size, LPCWSTR file) {
  // Without a buffer nothing can be returned, not even a NUL.
  if (!buffer || size == 0) return 0;
  zhost::IniDocument doc("");
  DWORD error = 0;
  bool loaded = LoadDocument(file, doc, error);
  // Set even on success, so callers see ERROR_SUCCESS or the load failure; a cut copy then
  // replaces it with ERROR_MORE_DATA.
  SetLastError(error);
  // A null section lists the section names, a null key the section's key names; an unreadable file
  // gives an empty list.
  if (!section) return CopyList(doc.sectionNames(), buffer, size);
  if (!key) return CopyList(doc.keyNames(section), buffer, size);
  std::wstring value;
  // The default is also used when the file could not be read.
  if (!loaded || !doc.findValue(section, key, value)) value = DefaultText(defaultValue);
  return CopyText(value, buffer, size);
}

UINT GetPrivateProfileIntW(LPCWSTR section, LPCWSTR key, int defaultValue, LPCWSTR file) {
  zhost::IniDocument doc("");
  DWORD error = 0;
  std::wstring value;
  // The default is used only for a missing or empty value; a value without leading digits, such as
  // "abc", gives 0.
  if (!section || !key || !LoadDocument(file, doc, error) || !doc.findValue(section, key, value) || value.empty())
    return static_cast<UINT>(defaultValue);
  size_t i = 0;
  bool negative = false;
  if (value[i] == L'-' || value[i] == L'+') negative = value[i++] == L'-';
  UINT result = 0;
  for (; i < value.size() && value[i] >= L'0' && value[i] <= L'9'; ++i)
    result = result * 10u + static_cast<UINT>(value[i] - L'0');
  // Only leading digits count: "42px" gives 42, and "-5" gives 0u - 5, which reads as -5 when
  // converted to int.
  return negative ? 0u - result : result;
}

DWORD GetPrivateProfileSectionW(LPCWSTR section, LPWSTR buffer, DWORD size, LPCWSTR file) {
  if (!buffer || size == 0) return 0;
  zhost::IniDocument doc("");
  DWORD error = 0;
  LoadDocument(file, doc, error);
  SetLastError(error);
  // A null section gives the empty list, two NULs.
  return CopyList(section ? doc.sectionEntries(section) : std::vector<std::wstring>(), buffer, size);
}

DWORD GetPrivateProfileSectionNamesW(LPWSTR buffer, DWORD size, LPCWSTR file) {
  return GetPrivateProfileStringW(nullptr, nullptr, nullptr, buffer, size, file);
}

BOOL WritePrivateProfileStringW(LPCWSTR section, LPCWSTR key, LPCWSTR value, LPCWSTR file) {
  if (!section && !key && !value) return TRUE;  // "flush the cache": nothing is cached
  // Every argument is checked before the file is touched, so a refused call leaves it unchanged.
  if (!section || !ValidSection(section) || (key && !ValidKey(key)) || (value && HasLineBreak(value))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // A null key removes the section and a null value the key; both are removals, so a missing file
  // stays missing.
  if (!key) return EditFile(file, true, [&](zhost::IniDocument& d) { d.deleteSection(section); });
  if (!value) return EditFile(file, true, [&](zhost::IniDocument& d) { d.deleteKey(section, key); });
  return EditFile(file, false, [&](zhost::IniDocument& d) { d.setValue(section, key, value); });
}

BOOL WritePrivateProfileSectionW(LPCWSTR section, LPCWSTR entries, LPCWSTR file) {
  if (!section || !ValidSection(section)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!entries) return EditFile(file, true, [&](zhost::IniDocument& d) { d.deleteSection(section); });
  std::vector<std::wstring> lines;
  // entries is a run of NUL-terminated strings ended by an empty one: "a=1\0b=2\0\0" gives two
  // lines, each kept untrimmed.
  for (const wchar_t* p = entries; *p; p += std::wcslen(p) + 1) {
    std::wstring entry = p;
    std::wstring trimmed = TrimmedName(entry);
    // One bad entry refuses the whole call before EditFile runs, so the file is untouched.
    if (HasLineBreak(entry) || (!trimmed.empty() && trimmed[0] == L'[')) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    lines.push_back(entry);
  }
  return EditFile(file, false, [&](zhost::IniDocument& d) { d.replaceSection(section, lines); });
}

BOOL zhost::WritePrivateProfileEntries(LPCWSTR file, const std::vector<ProfileEntry>& entries) {
  for (const ProfileEntry& e : entries) {
    // Every entry is checked before the single locked edit, so one bad entry writes nothing and
    // the good ones land in one rewrite.
    if (!ValidSection(e.section.c_str()) || !ValidKey(e.key.c_str()) || HasLineBreak(e.value)) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
  }
  return EditFile(file, false, [&](zhost::IniDocument& d) {
    for (const ProfileEntry& e : entries) d.setValue(e.section, e.key, e.value);
  });
}
