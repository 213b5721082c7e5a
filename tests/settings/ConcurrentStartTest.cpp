// Two zhost sessions starting at once on one fresh application-data folder: the main INI file
// they both fill ends with every entry that one session alone writes, with the same values (no
// entry lost, no option read back as 0 from a file the other session was still filling).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/win/Profile.h"
#include "host/win/TextConv.h"
#include "tests/support/TempDir.h"
#include "tests/support/ZhostRun.h"

namespace {

std::vector<std::wstring> List(const std::wstring& file, const wchar_t* section) {
  std::wstring buffer(1 << 16, L'\0');
  DWORD n = GetPrivateProfileStringW(section, nullptr, L"", buffer.data(), static_cast<DWORD>(buffer.size()), file.c_str());
  std::vector<std::wstring> names;
  for (size_t at = 0; at < n; at += names.back().size() + 1) names.push_back(buffer.c_str() + at);
  return names;
}

std::wstring Value(const std::wstring& file, const std::wstring& section, const std::wstring& key) {
  wchar_t buffer[1024];
  GetPrivateProfileStringW(section.c_str(), key.c_str(), L"<missing>", buffer, 1024, file.c_str());
  return buffer;
}

std::wstring MainIni(const zktest::TempDir& appData) { return appData.wpath() + L"/quillbar/zenkora/Zenkora.ini"; }

TEST(ConcurrentStart, TwoSessionsOnOneFreshFolderWriteEveryDefault) {
  zktest::TempDir alone;
  auto single = zktest::RunZhost({"--appdata", alone.path()}, "QUIT\n");
  ASSERT_EQ(single.exitCode, 0) << single.err;
  const std::wstring reference = MainIni(alone);
  ASSERT_EQ(Value(reference, L"MainOptions", L"ExtLineLength"), L"10");

  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    zktest::TempDir shared;
    const std::vector<std::string> args = {"--appdata", shared.path()};
    for (const auto& r : zktest::RunZhostTogether({args, args}, "QUIT\n")) EXPECT_EQ(r.exitCode, 0) << r.err;
    const std::wstring file = MainIni(shared);
    int differing = 0;
    for (const std::wstring& section : List(reference, nullptr)) {
      for (const std::wstring& key : List(reference, section.c_str())) {
        std::wstring want = Value(reference, section, key);
        // Paths name the session's own folder.
        if (want.compare(0, alone.wpath().size(), alone.wpath()) == 0) want = shared.wpath() + want.substr(alone.wpath().size());
        const std::wstring got = Value(file, section, key);
        if (got == want) continue;
        if (++differing <= 5) ADD_FAILURE() << zhost::ToUtf8(L"[" + section + L"] " + key + L"=" + got + L", alone: " + want);
      }
    }
    EXPECT_EQ(differing, 0);
  }
}

}  // namespace
