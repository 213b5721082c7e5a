// Files and folders: attributes, folder creation and removal, copy and move rules, the temp
// and application-data folders, whole-file reads.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/win/Files.h"
#include "host/win/TextConv.h"
#include "tests/support/TempDir.h"

namespace {

// w turns a name inside the test's temp folder into the wide path that the Windows-style calls
// take.
class Files : public ::testing::Test {
 protected:
  std::wstring w(const char* name) const { return zhost::FromUtf8(dir.file(name)); }
  zktest::TempDir dir;
};

TEST_F(Files, AttributesAndFolders) {
  // A missing file and a missing parent folder give different last errors.
  EXPECT_EQ(GetFileAttributesW(w("none").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(GetFileAttributesW(w("no/deeper").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));

  // A second create of the same folder fails with ERROR_ALREADY_EXISTS. A create under a missing
  // parent fails with ERROR_PATH_NOT_FOUND instead of making the parents.
  EXPECT_TRUE(CreateDirectoryW(w("sub").c_str(), nullptr));
  EXPECT_FALSE(CreateDirectoryW(w("sub").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_FALSE(CreateDirectoryW(w("a/b").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  // A backslash separator is accepted. A plain folder reports exactly FILE_ATTRIBUTE_DIRECTORY,
  // with no other bit set.
  EXPECT_EQ(GetFileAttributesW((dir.wpath() + L"\\sub").c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));

  zktest::WriteFileBytes(dir.file("sub/f.txt"), "x");
  // A writable regular file reports FILE_ATTRIBUTE_NORMAL alone. The folder that holds it cannot
  // be removed (ERROR_DIR_NOT_EMPTY).
  EXPECT_EQ(GetFileAttributesW(w("sub/f.txt").c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_NORMAL));
  EXPECT_FALSE(RemoveDirectoryW(w("sub").c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIR_NOT_EMPTY));

  ::chmod(dir.file("sub/f.txt").c_str(), 0444);
  // Mode 0444 reads as FILE_ATTRIBUTE_READONLY, and deleting such a file is refused with
  // ERROR_ACCESS_DENIED.
  EXPECT_EQ(GetFileAttributesW(w("sub/f.txt").c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
  EXPECT_FALSE(DeleteFileW(w("sub/f.txt").c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  // _waccess mode 2 asks for write access, which is denied. Mode 0 only asks whether the file
  // exists.
  EXPECT_NE(_waccess(w("sub/f.txt").c_str(), 2), 0);
  EXPECT_EQ(_waccess(w("sub/f.txt").c_str(), 0), 0);
  ::chmod(dir.file("sub/f.txt").c_str(), 0644);
  // Once the write bit is back, the delete succeeds, and the now empty folder can be removed.
  EXPECT_TRUE(DeleteFileW(w("sub/f.txt").c_str()));
  EXPECT_FALSE(PathFileExistsW(w("sub/f.txt").c_str()));
  EXPECT_TRUE(RemoveDirectoryW(w("sub").c_str()));
}

TEST_F(Files, CopyAndMove) {
  zktest::WriteFileBytes(dir.file("a.txt"), "alpha");
  zktest::WriteFileBytes(dir.file("b.txt"), "beta");
  ::chmod(dir.file("a.txt").c_str(), 0600);
  // With bFailIfExists TRUE an existing target is refused with ERROR_FILE_EXISTS and keeps its
  // bytes. With FALSE it is overwritten.
  EXPECT_FALSE(CopyFileW(w("a.txt").c_str(), w("b.txt").c_str(), TRUE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
  EXPECT_EQ(zktest::ReadFileBytes(dir.file("b.txt")), "beta");
  EXPECT_TRUE(CopyFileW(w("a.txt").c_str(), w("b.txt").c_str(), FALSE));
  EXPECT_EQ(zktest::ReadFileBytes(dir.file("b.txt")), "alpha");
  struct stat st;
  ::stat(dir.file("b.txt").c_str(), &st);
  // The copy carries the source's permission bits (0600) onto the target it replaced.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_FALSE(CopyFileW(w("none").c_str(), w("c.txt").c_str(), FALSE));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

  // Without MOVEFILE_REPLACE_EXISTING the move fails with ERROR_ALREADY_EXISTS, not with
  // CopyFileW's ERROR_FILE_EXISTS. With the flag, the source is gone afterwards.
  EXPECT_FALSE(MoveFileExW(w("a.txt").c_str(), w("b.txt").c_str(), 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
  EXPECT_TRUE(MoveFileExW(w("a.txt").c_str(), w("b.txt").c_str(), MOVEFILE_REPLACE_EXISTING));
  EXPECT_FALSE(PathFileExistsW(w("a.txt").c_str()));
  // _wrename to a free name succeeds.
  EXPECT_EQ(_wrename(w("b.txt").c_str(), w("c.txt").c_str()), 0);
  zktest::WriteFileBytes(dir.file("d.txt"), "d");
  EXPECT_NE(_wrename(w("c.txt").c_str(), w("d.txt").c_str()), 0);  // an existing target is refused

  // In "ccs=UTF-8" text mode the ASCII text lands as its four bytes alone: no byte-order mark and
  // no other bytes are added.
  FILE* f = _wfopen(w("e.txt").c_str(), L"wt, ccs=UTF-8");
  ASSERT_NE(f, nullptr);
  std::fputs("text", f);
  std::fclose(f);
  EXPECT_EQ(zktest::ReadFileBytes(dir.file("e.txt")), "text");
  EXPECT_EQ(_wremove(w("e.txt").c_str()), 0);
}

// Both whole-file reads give the file's bytes exactly, also into a buffer that held a longer
// file before; folders and missing files are refused.
TEST_F(Files, WholeFileReadsGiveTheFileAsItIs) {
  zhost::FileBytes buffer;
  // 300001 comes first, so every later read goes into a string and buffer that held a longer file.
  // The other sizes cover an empty file, a single byte and both sides of 65536.
  for (size_t size : {size_t(300001), size_t(0), size_t(1), size_t(65536), size_t(65537)}) {
    std::string bytes(size, '\0');
    // Each byte is derived from its index, so a chunk that is lost, doubled or misplaced changes
    // the content.
    for (size_t k = 0; k < size; ++k) bytes[k] = static_cast<char>(k * 7 + k / 251);
    zktest::WriteFileBytes(dir.file("f.bin"), bytes);
    // The string starts non-empty, to show that the read replaces its contents instead of
    // appending to them.
    std::string asString = "left over";
    DWORD error = 0;
    ASSERT_TRUE(zhost::ReadWholeFile(dir.file("f.bin"), asString, &error)) << size;
    EXPECT_EQ(bytes, asString) << size;
    ASSERT_TRUE(zhost::ReadWholeFile(dir.file("f.bin"), buffer, &error)) << size;
    EXPECT_EQ(bytes, std::string(buffer.data(), buffer.size())) << size;
  }
  DWORD error = 0;
  // A folder is refused with ERROR_ACCESS_DENIED stored through the error pointer.
  EXPECT_FALSE(zhost::ReadWholeFile(dir.path(), buffer, &error));
  EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), error);
  // A missing file also fails; the code it stores is not checked here.
  EXPECT_FALSE(zhost::ReadWholeFile(dir.file("none"), buffer, &error));
}

// A buffer that grows keeps its first bytes (a file that grows while it is read).
TEST_F(Files, FileBytesKeepTheirBytesAsTheyGrow) {
  zhost::FileBytes bytes;
  // The sizes grow past 65536, shrink to 2 and grow again. Each time the first two bytes must
  // still be "ab".
  bytes.resize(3);
  bytes.data()[0] = 'a', bytes.data()[1] = 'b', bytes.data()[2] = 'c';
  for (size_t size : {size_t(4), size_t(70000), size_t(2), size_t(200000)}) {
    bytes.resize(size);
    ASSERT_EQ(size, bytes.size());
    EXPECT_EQ(std::string("ab"), std::string(bytes.data(), 2)) << size;
  }
}

TEST_F(Files, TempAndAppDataFolders) {
  wchar_t buffer[MAX_PATH];
  // The returned length leaves out the terminating NUL, and the path ends with '/'.
  DWORD n = GetTempPathW(MAX_PATH, buffer);
  ASSERT_GT(n, 0u);
  EXPECT_EQ(buffer[n - 1], L'/');
  // A buffer of 2 is too small, so the call returns the size needed, which counts the NUL: n + 1.
  EXPECT_EQ(GetTempPathW(2, buffer), n + 1);  // too small: the size needed

  std::wstring appData = dir.wpath() + L"/roaming/AppData";
  // The trailing slash of the set folder is dropped: AppDataFolder returns the path without it.
  zhost::SetAppDataFolder(appData + L"/");
  EXPECT_EQ(zhost::AppDataFolder(), appData);
  // Without CSIDL_FLAG_CREATE a folder that does not exist yet fails. With the flag the folder is
  // created and its path returned.
  EXPECT_NE(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, 0, buffer), S_OK);  // not there yet
  EXPECT_EQ(SHGetFolderPathW(nullptr, CSIDL_APPDATA | CSIDL_FLAG_CREATE, nullptr, 0, buffer), S_OK);
  EXPECT_EQ(std::wstring(buffer), appData);
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("roaming/AppData")));
  // The local application-data folder is the "Local" subfolder of the set folder.
  EXPECT_EQ(SHGetFolderPathW(nullptr, CSIDL_LOCAL_APPDATA | CSIDL_FLAG_CREATE, nullptr, 0, buffer), S_OK);
  EXPECT_EQ(std::wstring(buffer), appData + L"/Local");

  // A folder longer than MAX_PATH gives E_FAIL and leaves an empty string in the buffer.
  zhost::SetAppDataFolder(dir.wpath() + L"/" + std::wstring(MAX_PATH, L'x'));
  EXPECT_EQ(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, 0, buffer), E_FAIL);  // would not fit
  EXPECT_EQ(buffer[0], 0);
  // The folder setting outlives this test, so it is set once more before the test ends.
  zhost::SetAppDataFolder(L"");
}

}  // namespace
