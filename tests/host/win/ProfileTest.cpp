// The INI functions against real files: lookup rules, line-preserving writes, deletes, list
// forms with their truncation, files that are broken, huge, read-only, out of reach or no
// regular files, both encodings, and two processes writing one file at once.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <random>
#include <string>

#include "host/win/Files.h"
#include "host/win/Profile.h"
#include "host/win/TextConv.h"
#include "tests/support/TempDir.h"

using namespace std::string_literals;

namespace {

class Profile : public ::testing::Test {
 protected:
  std::wstring path(const char* name = "test.ini") const { return zhost::FromUtf8(dir.file(name)); }
  void write(const std::string& bytes, const char* name = "test.ini") const { zktest::WriteFileBytes(dir.file(name), bytes); }
  std::string read(const char* name = "test.ini") const { return zktest::ReadFileBytes(dir.file(name)); }
  // The buffer is pre-filled with '?', and only the count the call reports is kept. A wrong count
  // therefore shows up as cut text or stray '?' characters.
  std::wstring get(const wchar_t* section, const wchar_t* key, const wchar_t* def = L"<def>", DWORD size = 4096) const {
    std::wstring buffer(size, L'?');
    DWORD n = GetPrivateProfileStringW(section, key, def, buffer.data(), size, path().c_str());
    return buffer.substr(0, n);
  }
  zktest::TempDir dir;
};

// The file covers these cases: a comment line, a key before any section, padded names and values,
// quotes that match or not, a line with no '=', an empty value, a key written twice and a section
// written twice. It also has non-ASCII names that differ from the queries only in case.
TEST_F(Profile, LookupRules) {
  write(
      "; comment=not a key\r\n"
      "Before=outside any section\r\n"
      "[General Info]\r\n"
      "  Name = Value  \r\n"
      "Quoted=\"  spaced  \"\r\n"
      "Single='x'\r\n"
      "Half=\"open\r\n"
      "NoEquals line\r\n"
      "Empty=\r\n"
      "dup=first\r\n"
      "DUP=second\r\n"
      "[general info]\r\n"
      "Name=shadowed\r\n"
      "Other=only in the second\r\n"
      "[ \xC3\x9C" "mlaut ]\r\n"
      "Gr\xC3\xB6\xC3\x9F" "e=1\r\n");
  struct Case {
    const wchar_t* section;
    const wchar_t* key;
    const wchar_t* want;
  } cases[] = {
      {L"General Info", L"Name", L"Value"},
      {L"GENERAL INFO", L"nAmE", L"Value"},
      {L" General Info ", L" Name ", L"Value"},
      {L"General Info", L"Quoted", L"  spaced  "},
      {L"General Info", L"Single", L"x"},
      {L"General Info", L"Half", L"\"open"},
      {L"General Info", L"NoEquals line", L"<def>"},
      {L"General Info", L"Empty", L""},
      {L"General Info", L"dup", L"first"},
      {L"General Info", L"Other", L"<def>"},
      {L"General Info", L"; comment", L"<def>"},
      {L"General Info", L"Before", L"<def>"},
      {L"\u00FCMLAUT", L"GR\u00D6\u00DFE", L"1"},
      {L"Missing", L"Name", L"<def>"},
  };
  for (const auto& c : cases) EXPECT_EQ(get(c.section, c.key), c.want) << c.section << L"/" << c.key;
  EXPECT_EQ(get(L"Missing", L"Name", L"def  "), L"def");  // trailing blanks of the default go
  // A null default gives an empty string.
  EXPECT_EQ(get(L"Missing", L"Name", nullptr), L"");
}

// A missing file gives the default with ERROR_FILE_NOT_FOUND. The integer form returns its
// default, and the section list is two NULs with a count of 0. None of these reads creates the
// file.
TEST_F(Profile, MissingFileReadsAsEmpty) {
  EXPECT_EQ(get(L"A", L"k"), L"<def>");
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  EXPECT_EQ(GetPrivateProfileIntW(L"A", L"k", 17, path().c_str()), 17u);
  wchar_t list[8] = {L'?', L'?', L'?'};
  EXPECT_EQ(GetPrivateProfileSectionNamesW(list, 8, path().c_str()), 0u);
  EXPECT_EQ(list[0], 0);
  EXPECT_EQ(list[1], 0);
  EXPECT_FALSE(std::filesystem::exists(dir.file("test.ini")));
}

// One write scenario: the file's bytes before, the write to make, and the exact bytes expected
// after. An empty "before" means the file does not exist.
struct WriteCase {
  const char* what;
  std::string before;
  std::function<BOOL(LPCWSTR)> op;
  std::string after;
};

TEST_F(Profile, WritesKeepEveryOtherLineByteForByte) {
  // The cases show these rules. A replaced value keeps the key's own spelling and leading blanks
  // but loses its trailing comment. A new key goes after the section's last key line, ahead of
  // trailing comments and blank lines. New lines follow the file's line ending, and a new file
  // gets CRLF. Deletes reach every case-insensitive match. Bytes the parser cannot read, the BOM
  // and NULs stay as they were. Section writes replace comment lines too.
  WriteCase cases[] = {
      {"replace keeps the key's spelling and spacing", "; c\r\n[A]\r\n  Key = old ; x\r\nj=1\r\n\r\n[B]\r\nkey=2\r\n",
       [](LPCWSTR f) { return WritePrivateProfileStringW(L"a", L"KEY", L"new", f); },
       "; c\r\n[A]\r\n  Key = new\r\nj=1\r\n\r\n[B]\r\nkey=2\r\n"},
      {"new key after the section's last key line", "[A]\r\nk=1\r\n; trailing comment\r\n\r\n[B]\r\n",
       [](LPCWSTR f) { return WritePrivateProfileStringW(L"A", L"n", L"v", f); },
       "[A]\r\nk=1\r\nn=v\r\n; trailing comment\r\n\r\n[B]\r\n"},
      {"new key in a section without keys", "[A]\r\n[B]\r\nx=1",
       [](LPCWSTR f) { return WritePrivateProfileStringW(L"A", L"n", L"v", f); }, "[A]\r\nn=v\r\n[B]\r\nx=1"},
      {"new section at the end, LF file stays LF", "[A]\nx=1",
       [](LPCWSTR f) { return WritePrivateProfileStringW(L"C", L"k", L"v", f); }, "[A]\nx=1\n[C]\nk=v\n"},
      {"new file", "", [](LPCWSTR f) { return WritePrivateProfileStringW(L"S", L"k", L"v", f); }, "[S]\r\nk=v\r\n"},
      {"null value deletes every line of the key", "[A]\r\nk=1\r\nj=2\r\nK=3\r\n[B]\r\nk=4\r\n",
       [](LPCWSTR f) { return WritePrivateProfileStringW(L"A", L"k", nullptr, f); }, "[A]\r\nj=2\r\n[B]\r\nk=4\r\n"},
      {"null key deletes every section of the name", "x\r\n[A]\r\nk=1\r\n; c\r\n[B]\r\nj=2\r\n[a]\r\nm=3\r\n",
       [](LPCWSTR f) { return WritePrivateProfileStringW(L"A", nullptr, nullptr, f); }, "x\r\n[B]\r\nj=2\r\n"},
      {"BOM kept", "\xEF\xBB\xBF[A]\r\nk=1\r\n", [](LPCWSTR f) { return WritePrivateProfileStringW(L"A", L"k", L"2", f); },
       "\xEF\xBB\xBF[A]\r\nk=2\r\n"},
      {"garbage kept", "\x01\x02garbage\0\xff\r\n[A]\r\nk=1\r\n\xfe\xfe\r\n"s,
       [](LPCWSTR f) { return WritePrivateProfileStringW(L"A", L"k", L"2", f); },
       "\x01\x02garbage\0\xff\r\n[A]\r\nk=2\r\n\xfe\xfe\r\n"s},
      {"duplicate section: the first is written", "[A]\r\nk=1\r\n[a]\r\nk=2\r\n",
       [](LPCWSTR f) { return WritePrivateProfileStringW(L"a", L"k", L"3", f); }, "[A]\r\nk=3\r\n[a]\r\nk=2\r\n"},
      {"section write replaces the section's lines", "[A]\r\nk=1\r\n; c\r\n[B]\r\nj=2\r\n",
       [](LPCWSTR f) { return WritePrivateProfileSectionW(L"A", L"x=1\0y=2\0", f); }, "[A]\r\nx=1\r\ny=2\r\n[B]\r\nj=2\r\n"},
      {"section write of a new section", "[B]\r\nj=2",
       [](LPCWSTR f) { return WritePrivateProfileSectionW(L"A", L"x=1\0", f); }, "[B]\r\nj=2\r\n[A]\r\nx=1\r\n"},
      {"section write with null deletes", "[A]\r\nk=1\r\n[B]\r\nj=2\r\n",
       [](LPCWSTR f) { return WritePrivateProfileSectionW(L"A", nullptr, f); }, "[B]\r\nj=2\r\n"},
      {"UTF-8 text", "", [](LPCWSTR f) { return WritePrivateProfileStringW(L"Ma\u00DFe", L"Stra\u00DFe", L"\u20AC 5", f); },
       "[Ma\xC3\x9F" "e]\r\nStra\xC3\x9F" "e=\xE2\x82\xAC 5\r\n"},
  };
  for (const auto& c : cases) {
    // Each case starts from no file, so one case's result cannot leak into the next.
    std::filesystem::remove(dir.file("test.ini"));
    if (!c.before.empty()) write(c.before);
    EXPECT_TRUE(c.op(path().c_str())) << c.what;
    EXPECT_EQ(read(), c.after) << c.what;
  }
}

TEST_F(Profile, WrittenValuesReadBack) {
  // Non-ASCII names and values read back. A value written with its quotes reads back without them.
  ASSERT_TRUE(WritePrivateProfileStringW(L"Ma\u00DFe", L"Text", L"\u20AC 5", path().c_str()));
  ASSERT_TRUE(WritePrivateProfileStringW(L"Other", L"Quoted", L"\"a b\"", path().c_str()));
  EXPECT_EQ(get(L"MA\u00DFE", L"text"), L"\u20AC 5");
  EXPECT_EQ(get(L"Other", L"Quoted"), L"a b");
  // Deleting from a file that does not exist creates nothing.
  EXPECT_TRUE(WritePrivateProfileStringW(L"A", L"k", nullptr, path("none.ini").c_str()));
  EXPECT_FALSE(std::filesystem::exists(dir.file("none.ini")));
}

TEST_F(Profile, ListFormsAndTruncation) {
  // The file holds a second "[a]" that differs from "[A]" only in case, a key K1 repeated in
  // another case, a bare line and an empty [B].
  write("[A]\r\nk1=v\r\nk2=abcdef\r\nK1=dup\r\nbare line\r\n[B]\r\n[a]\r\nk3=x\r\n");
  wchar_t buf[64];
  // Takes n characters plus the final NUL that ends the list.
  auto list = [&](DWORD n) { return std::wstring(buf, n + 1); };  // up to the final NUL

  // "[a]" is not listed again: each name appears once, in its first spelling. The count leaves out
  // the final NUL, so "A\0B\0" gives 4.
  EXPECT_EQ(GetPrivateProfileSectionNamesW(buf, 64, path().c_str()), 4u);
  EXPECT_EQ(list(4), L"A\0B\0\0"s);
  EXPECT_EQ(GetPrivateProfileStringW(nullptr, nullptr, L"def", buf, 5, path().c_str()), 4u);  // just fits
  // When the list does not fit, it is cut to end in a double NUL, and the call returns nSize - 2.
  // Here only "A" survives.
  EXPECT_EQ(GetPrivateProfileStringW(nullptr, nullptr, L"def", buf, 4, path().c_str()), 2u);  // nSize - 2
  EXPECT_EQ(std::wstring(buf, 4), L"A\0\0\0"s);

  // The key list of "a" comes from the first [A] only. The repeated K1 and the bare line are left
  // out, and k3 from the later [a] is not included. "k1\0k2\0" gives 6.
  EXPECT_EQ(GetPrivateProfileStringW(L"a", nullptr, L"def", buf, 64, path().c_str()), 6u);
  EXPECT_EQ(list(6), L"k1\0k2\0\0"s);
  // A name that does not fit whole is dropped. The list ends in NULs, the count is nSize - 2 = 3,
  // and the last error is ERROR_MORE_DATA.
  EXPECT_EQ(GetPrivateProfileStringW(L"a", nullptr, L"def", buf, 5, path().c_str()), 3u);
  EXPECT_EQ(std::wstring(buf, 5), L"k1\0\0\0"s);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MORE_DATA));
  // A missing section gives an empty list and a count of 0; the default is not used.
  EXPECT_EQ(GetPrivateProfileStringW(L"Missing", nullptr, L"def", buf, 64, path().c_str()), 0u);
  EXPECT_EQ(std::wstring(buf, 2), L"\0\0"s);

  // A single value is cut to nSize - 1 characters plus its NUL. With nSize 7, all six characters
  // of "abcdef" fit.
  EXPECT_EQ(GetPrivateProfileStringW(L"A", L"k2", L"", buf, 4, path().c_str()), 3u);  // nSize - 1
  EXPECT_EQ(std::wstring(buf), L"abc");
  EXPECT_EQ(GetPrivateProfileStringW(L"A", L"k2", L"", buf, 7, path().c_str()), 6u);
  EXPECT_EQ(std::wstring(buf), L"abcdef");

  DWORD n = GetPrivateProfileSectionW(L"A", buf, 64, path().c_str());
  // The section form returns the raw lines, the repeated K1 and the bare line included.
  EXPECT_EQ(list(n), L"k1=v\0k2=abcdef\0K1=dup\0bare line\0\0"s);
  EXPECT_EQ(GetPrivateProfileSectionW(L"A", buf, 8, path().c_str()), 6u);
  // Here the entry that does not fit is cut in the middle ("k" of "k2=abcdef") instead of dropped.
  // The count is still nSize - 2 = 6.
  EXPECT_EQ(std::wstring(buf, 8), L"k1=v\0k\0\0"s);
}

TEST_F(Profile, IntegerValues) {
  // Rules shown by the table: an optional sign and leading digits are read, and reading stops at
  // the first non-digit ("12abc" gives 12). Text with no digits gives 0, while an empty value
  // gives the default. Blanks and quotes around the number are removed. Negative numbers come back
  // wrapped in the unsigned type.
  write("[N]\r\na=42\r\nb=-7\r\nc=+5\r\nd=12abc\r\ne=abc\r\nf=\r\ng=  9  \r\nh=\"3\"\r\n");
  struct Case {
    const wchar_t* key;
    UINT want;
  } cases[] = {{L"a", 42}, {L"b", static_cast<UINT>(-7)}, {L"c", 5}, {L"d", 12}, {L"e", 0},
               {L"f", 99}, {L"g", 9}, {L"h", 3}, {L"missing", 99}};
  for (const auto& c : cases) EXPECT_EQ(GetPrivateProfileIntW(L"N", c.key, 99, path().c_str()), c.want) << c.key;
}

TEST_F(Profile, BrokenAndHugeFilesReadSafely) {
  // A fixed seed makes the garbage the same on every run.
  std::mt19937 random(12345);
  std::string garbage;
  for (int i = 0; i < 65536; ++i) garbage += static_cast<char>(random() & 0xFF);
  std::string big(100000, 'x');
  // The garbage blocks of 64 KiB surround a section whose values contain NULs. One value is 100000
  // characters long, and a line of 100000 'y' has no '=' at all.
  std::string content = garbage + "\r\n[A]\r\nk=va\0lue\r\nj\0=1\r\nlong="s + big + "\r\n" + std::string(100000, 'y') +
                        "\r\n" + garbage;
  write(content);
  EXPECT_EQ(get(L"A", L"k"), L"va");      // a line counts up to its NUL
  EXPECT_EQ(get(L"A", L"j"), L"<def>");   // "j" alone before the NUL: no key
  EXPECT_EQ(get(L"A", L"long", L"", 200000), zhost::FromUtf8(big));
  // With a 512-character buffer the long value is cut to 511 characters and its NUL.
  EXPECT_EQ(get(L"A", L"long", L"", 512).size(), 511u);
  EXPECT_EQ(get(L"NoSuch", L"k"), L"<def>");
  wchar_t names[16];
  // The result is not checked; the call only has to return without harm on this file.
  GetPrivateProfileSectionNamesW(names, 16, path().c_str());  // any garbage "[...]" lines may list

  // Adding a section leaves every earlier byte alone, NULs and garbage included: the old content
  // stays an exact prefix.
  ASSERT_TRUE(WritePrivateProfileStringW(L"New", L"k", L"v", path().c_str()));
  std::string after = read();
  ASSERT_GE(after.size(), content.size());
  EXPECT_EQ(after.substr(0, content.size()), content);
  EXPECT_EQ(get(L"New", L"k"), L"v");
}

TEST_F(Profile, ReadOnlyFileIsRefusedAndUntouched) {
  std::string content = "[A]\r\nk=1\r\n";
  write(content);
  ::chmod(dir.file("test.ini").c_str(), 0444);
  // The last error is cleared first, so the check proves that the failed write set it.
  SetLastError(0);
  EXPECT_FALSE(WritePrivateProfileStringW(L"A", L"k", L"2", path().c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  // The delete form and the section write are refused as well. The file keeps its bytes, and
  // reading it still works.
  EXPECT_FALSE(WritePrivateProfileStringW(L"A", nullptr, nullptr, path().c_str()));
  EXPECT_FALSE(WritePrivateProfileSectionW(L"A", L"x=1\0", path().c_str()));
  EXPECT_EQ(read(), content);
  EXPECT_EQ(get(L"A", L"k"), L"1");
}

TEST_F(Profile, MissingFolderIsNotCreated) {
  std::wstring file = zhost::FromUtf8(dir.file("no/such/folder.ini"));
  // The write fails with ERROR_PATH_NOT_FOUND and creates none of the missing folders.
  EXPECT_FALSE(WritePrivateProfileStringW(L"A", L"k", L"v", file.c_str()));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
  EXPECT_FALSE(std::filesystem::exists(dir.file("no")));
}

TEST_F(Profile, ReplacesSafelyKeepingPermissions) {
  write("[A]\r\nk=1\r\n");
  ::chmod(dir.file("test.ini").c_str(), 0640);
  // The five rewrites must keep mode 0640 and leave exactly one file in the folder.
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(WritePrivateProfileStringW(L"A", L"k", std::to_wstring(i).c_str(), path().c_str()));
  struct stat st;
  ASSERT_EQ(::stat(dir.file("test.ini").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 1);  // no temporary file left behind
}

TEST_F(Profile, BackslashPathsAndSymbolicLinks) {
  std::wstring windowsStyle = dir.wpath() + L"\\sub.ini";
  // A backslash path reaches the same file as a '/' path.
  ASSERT_TRUE(WritePrivateProfileStringW(L"A", L"k", L"v", windowsStyle.c_str()));
  EXPECT_EQ(read("sub.ini"), "[A]\r\nk=v\r\n");
  std::filesystem::create_symlink(dir.file("sub.ini"), dir.file("link.ini"));
  // Writing through a symlink changes the file it points to, and the link stays a link.
  ASSERT_TRUE(WritePrivateProfileStringW(L"A", L"k", L"w", path("link.ini").c_str()));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link.ini")));
  EXPECT_EQ(read("sub.ini"), "[A]\r\nk=w\r\n");
}

TEST_F(Profile, NamesAndValuesThatWouldBreakTheFileAreRefused) {
  std::string content = "[A]\r\nk=1\r\n";
  write(content);
  struct Case {
    const wchar_t* section;
    const wchar_t* key;
    const wchar_t* value;
  } cases[] = {{L"A", L"k", L"1\r\n[Evil]\r\nx=1"}, {L"A", L"a=b", L"v"}, {L"A]x", L"k", L"v"},
               {L"A", L"[B]", L"v"}, {L"A", L";c", L"v"}, {L"A", L"  ", L"v"}, {L"A\nB", L"k", L"v"}};
  for (const auto& c : cases) {
    SetLastError(0);
    EXPECT_FALSE(WritePrivateProfileStringW(c.section, c.key, c.value, path().c_str())) << c.key;
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  }
  // A section write with an entry that looks like a section header is refused too. Nothing reaches
  // the file.
  EXPECT_FALSE(WritePrivateProfileSectionW(L"A", L"x=1\0[B]\0", path().c_str()));
  EXPECT_EQ(read(), content);
}

// UTF-16LE of ASCII/Latin text with the byte-order mark, as Windows writes a Unicode INI file.
std::string Utf16File(const std::wstring& text) {
  // Each character gives its low two bytes, low byte first, after the "\xFF\xFE" byte-order mark.
  std::string out = "\xFF\xFE";
  for (wchar_t c : text) {
    out += static_cast<char>(c & 0xFF);
    out += static_cast<char>((c >> 8) & 0xFF);
  }
  return out;
}

// In each encoding, reads decode non-ASCII names and values. Writes keep the encoding, the BOM
// when present, and the file's line ending.
TEST_F(Profile, BothEncodingsAreReadAndKeptWhenWritten) {
  struct Case {
    const char* name;
    std::string before;
    std::string after;  // after writing [A] k=new and [New] n=1
  } cases[] = {
      {"UTF-16LE", Utf16File(L"; c\r\n[A]\r\nk=\u00E4lt\r\n[Gr\u00FC\u00DFe]\r\nx=1\r\n"),
       Utf16File(L"; c\r\n[A]\r\nk=new\r\n[Gr\u00FC\u00DFe]\r\nx=1\r\n[New]\r\nn=1\r\n")},
      {"UTF-8 with BOM", "\xEF\xBB\xBF; c\r\n[A]\r\nk=\xC3\xA4lt\r\n[Gr\xC3\xBC\xC3\x9F" "e]\r\nx=1\r\n",
       "\xEF\xBB\xBF; c\r\n[A]\r\nk=new\r\n[Gr\xC3\xBC\xC3\x9F" "e]\r\nx=1\r\n[New]\r\nn=1\r\n"},
      {"UTF-8", "; c\n[A]\nk=\xC3\xA4lt\n[Gr\xC3\xBC\xC3\x9F" "e]\nx=1\n",
       "; c\n[A]\nk=new\n[Gr\xC3\xBC\xC3\x9F" "e]\nx=1\n[New]\nn=1\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    write(c.before);
    EXPECT_EQ(get(L"A", L"k"), L"\u00E4lt");
    EXPECT_EQ(GetPrivateProfileIntW(L"Gr\u00FC\u00DFe", L"x", 7, path().c_str()), 1u);
    ASSERT_TRUE(WritePrivateProfileStringW(L"A", L"k", L"new", path().c_str()));
    ASSERT_TRUE(WritePrivateProfileStringW(L"New", L"n", L"1", path().c_str()));
    EXPECT_EQ(read(), c.after);
  }
}

// A target that is no regular file is neither read (a FIFO would block) nor replaced.
TEST_F(Profile, FoldersFifosAndDevicesAreRefusedAndStayWhatTheyAre) {
  struct Case {
    const char* kind;
    std::function<bool(const std::string&)> make;
    mode_t type;
  } cases[] = {
      {"folder", [](const std::string& p) { return ::mkdir(p.c_str(), 0755) == 0; }, S_IFDIR},
      {"FIFO", [](const std::string& p) { return ::mkfifo(p.c_str(), 0644) == 0; }, S_IFIFO},
      {"device", [](const std::string& p) { return ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; }, S_IFCHR},
  };
  // Counts the targets that were actually made, for the entry count at the end.
  long made = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    const std::string file = dir.file(c.kind);
    if (!c.make(file)) continue;  // a device can only be made where mknod is permitted
    ++made;
    const std::wstring wfile = zhost::FromUtf8(file);
    wchar_t buffer[16];
    // The read gives the 3-character default instead of blocking or failing.
    EXPECT_EQ(GetPrivateProfileStringW(L"A", L"k", L"def", buffer, 16, wfile.c_str()), 3u);
    SetLastError(0);
    // The write is refused with ERROR_ACCESS_DENIED, and lstat shows the entry still has its old
    // type.
    EXPECT_FALSE(WritePrivateProfileStringW(L"A", L"k", L"v", wfile.c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    struct stat st;
    ASSERT_EQ(::lstat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & S_IFMT, c.type);
  }
  // Only the entries made by the test may remain, so no temporary file is left behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), made)
      << "no temporary file is left";
}

// Two processes write different keys into one file at the same time, each key with its own
// read-modify-write: no entry of either is lost, in either encoding.
TEST_F(Profile, TwoProcessesWritingOneFileLoseNothing) {
  // Each child writes 150 keys, alternating between [Even] and [Odd].
  const int kKeys = 150;
  // One round starts from an ASCII file, the other from a UTF-16LE file with its BOM.
  for (const std::string& start : {"; shared\r\n"s, Utf16File(L"; shared\r\n")}) {
    write(start);
    const std::wstring file = path();
    pid_t children[2];
    for (int p = 0; p < 2; ++p) {
      children[p] = ::fork();
      ASSERT_GE(children[p], 0);
      if (children[p] == 0) {
        bool ok = true;
        for (int i = 0; i < kKeys; ++i) {
          std::wstring key = L"P" + std::to_wstring(p) + L"_" + std::to_wstring(i);
          // The write comes before "&& ok", so it still runs after an earlier failure. The child
          // exits with 0 only if every write succeeded.
          ok = WritePrivateProfileStringW(i % 2 ? L"Odd" : L"Even", key.c_str(), key.c_str(), file.c_str()) && ok;
        }
        ::_exit(ok ? 0 : 1);
      }
    }
    for (pid_t child : children) {
      int status = 0;
      ASSERT_EQ(::waitpid(child, &status, 0), child);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // The file starts with the UTF-16 BOM after the run exactly when it did before.
    EXPECT_EQ(read().substr(0, 2) == "\xFF\xFE", start.substr(0, 2) == "\xFF\xFE") << "the encoding stays";
    int missing = 0;
    for (int p = 0; p < 2; ++p)
      for (int i = 0; i < kKeys; ++i) {
        std::wstring key = L"P" + std::to_wstring(p) + L"_" + std::to_wstring(i);
        // Each key's value is its own name, so a lost or overwritten entry counts as missing.
        if (get(i % 2 ? L"Odd" : L"Even", key.c_str()) != key) ++missing;
      }
    EXPECT_EQ(missing, 0);
  }
}

}  // namespace
