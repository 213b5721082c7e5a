// Folder searches: Windows' wildcards without regard to case, the order of the entries, the
// errors of a search that finds nothing, and CFileFind's way of stepping through them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "host/mfc/CFileFind.h"
#include "host/win/FileFind.h"
#include "host/win/TextConv.h"
#include "tests/support/TempDir.h"

namespace {

// Fixture: each test gets a fresh TempDir holding five files at its top and "inner.ini" in "sub";
// the "*.*" listing below expects "sub" to show up as a folder entry, and every file holds the
// five bytes "12345".
class FileFind : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"b.ini", "A.INI", "c.ini.bak", "noext", "x.txt", "sub/inner.ini"})
      zktest::WriteFileBytes(dir.file(name), "12345");
    // Only x.txt loses its write bits, so the CFileFind test can check that the "ro" flag appears
    // for this one entry alone.
    chmod(dir.file("x.txt").c_str(), 0444);
  }
  std::wstring w(const std::string& name) const { return zhost::FromUtf8(dir.file(name)); }
  // Collects every name that FindFirstFileW and FindNextFileW give for a pattern, in the order
  // they give them. It returns an empty vector when the first call fails. It also checks that the
  // loop ended on ERROR_NO_MORE_FILES and that the handle closes.
  std::vector<std::wstring> Names(const std::wstring& pattern) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW data;
    HANDLE search = FindFirstFileW(pattern.c_str(), &data);
    if (search == INVALID_HANDLE_VALUE) return names;
    do names.push_back(data.cFileName);
    while (FindNextFileW(search, &data));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
    EXPECT_TRUE(FindClose(search));
    return names;
  }
  zktest::TempDir dir;
};

// Matching ignores case ("?.INI" finds b.ini), and "*.ini*" also reaches c.ini.bak. The expected
// lists are in ascending code order, so "A.INI" comes before "b.ini". Only "*.*" lists "." and
// "..".
TEST_F(FileFind, PatternsMatchAsOnWindows) {
  struct Row {
    const char* pattern;
    std::vector<std::wstring> found;
  } rows[] = {
      {"*.ini", {L"A.INI", L"b.ini"}},
      {"?.INI", {L"A.INI", L"b.ini"}},
      {"*.ini*", {L"A.INI", L"b.ini", L"c.ini.bak"}},
      {"*.*", {L".", L"..", L"A.INI", L"b.ini", L"c.ini.bak", L"noext", L"sub", L"x.txt"}},
      {"noext", {L"noext"}},
      {"NOEXT", {L"noext"}},
      {"sub\\*.ini", {L"inner.ini"}},
      {"*.dwg", {}},
  };
  for (const Row& row : rows) EXPECT_EQ(Names(w(row.pattern)), row.found) << row.pattern;

  WIN32_FIND_DATAW data;
  EXPECT_EQ(FindFirstFileW(w("*.dwg").c_str(), &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(FindFirstFileW(w("gone/*.ini").c_str(), &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  EXPECT_FALSE(FindClose(INVALID_HANDLE_VALUE));
}

TEST_F(FileFind, CFileFindStepsToEachEntryAndSaysWhenItReachedTheLast) {
  CFileFind finder;
  ASSERT_TRUE(finder.FindFile(w("*.*").c_str()));
  std::vector<std::wstring> seen;
  BOOL more = TRUE;
  // The body runs once more after FindNextFile returns FALSE, so the last entry (x.txt) is still
  // recorded.
  while (more) {
    more = finder.FindNextFile();  // FALSE for the last entry, whose data is still there
    if (finder.IsDots()) continue;
    // The title drops only the last extension, so "c.ini.bak" gives "c.ini". The folder "sub"
    // reports a length of 0.
    std::wstring line = finder.GetFileName().str() + L" " + finder.GetFileTitle().str() + L" " + std::to_wstring(finder.GetLength());
    if (finder.IsDirectory()) line += L" dir";
    if (finder.IsReadOnly()) line += L" ro";
    seen.push_back(line);
  }
  EXPECT_EQ(seen, (std::vector<std::wstring>{L"A.INI A 5", L"b.ini b 5", L"c.ini.bak c.ini 5", L"noext noext 5", L"sub sub 0 dir",
                                             L"x.txt x 5 ro"}));
  // Once the loop has ended, the finder still describes x.txt, the last entry.
  EXPECT_EQ(finder.GetFilePath(), w("x.txt"));
  // A failed FindFile leaves no entry behind: stepping fails and the name is empty.
  EXPECT_FALSE(finder.FindFile(w("*.dwg").c_str()));
  EXPECT_FALSE(finder.FindNextFile());
  EXPECT_EQ(finder.GetFileName(), L"");
}

}  // namespace
