// The automatic text-position dialog driven by dialog directives in process: the ranks it shows
// for a stored order, the clicks that change them, the mirrored layout, and the order text it
// returns (empty on cancel).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/shell/HostCommands.h"
#include "host/win/TextConv.h"
#include "settings/GlobDimOptions.h"
#include "settings/IniFiles.h"
#include "tests/support/ModuleTestEnvironment.h"
#include "tests/support/ScriptedInput.h"
#include "tests/support/TempDir.h"
#include "ui/DlgAutoPos.h"

namespace {

class DlgAutoPos : public ::testing::Test {
 protected:
  void SetUp() override { zhost::RegisterScriptDirectives(); }

  // Runs the dialog over the stored order with the directive lines (each prefixed with
  // "%dialog 5051 "); the result, and the transcript in *transcript.
  std::string Run(const wchar_t* stored, const std::vector<std::wstring>& actions, bool readOnly = false,
                  std::wstring* transcript = nullptr) {
    // The order as the options load it from the main INI file.
    WriteGeneralInfoString(L"AutoPosLocationOrder", stored);
    env_.options()->LoadOptions();
    std::vector<std::wstring> lines;
    for (const std::wstring& action : actions) lines.push_back(L"%dialog 5051 " + action);
    CString result, returned;
    const std::wstring said = zktest::WithAnswers(lines, [&] { returned = OpenDlgAutoPos(result, nullptr, readOnly); });
    EXPECT_EQ(result, returned);
    if (transcript) *transcript = said;
    return zhost::ToUtf8(result.GetString());
  }

  zktest::TempDir dir_;
  zktest::ModuleTestEnvironment env_{dir_, "autopos-test.arx"};
};

TEST_F(DlgAutoPos, TheOrderComesBackFromTheRanksOnThePlaces) {
  struct Case {
    const char* name;
    const wchar_t* stored;
    std::vector<std::wstring> actions;
    const char* result;
  };
  const std::vector<Case> cases = {
      {"the example: ranks 1 to 5 clicked anew",
       L"0,1,7",
       {L"click 1049", L"click 1050", L"click 1048", L"click 1047", L"click 1053", L"click 1051", L"click 1070"},
       "0,14,2,13,15,3"},
      {"codes 4, 5, 6 and 8 are written as 13, 14, 15 and 9",
       L"0,5,6,8,4",
       {L"click 1164", L"click 1164", L"click 1070"},
       "0,14,15,9,13"},
      {"a place with a rank keeps it, so no two places share one",
       L"0,14",
       {L"click 1049", L"click 1044", L"click 1044", L"click 1046", L"click 1070"},
       "0,1,7"},
      {"after Entfernen the ranks start at 1 again",
       L"0,14,2,13,15,3",
       {L"click 1049", L"click 1052", L"click 1070"},
       "0,9"},
      {"both flags are kept and written",
       L"3,2,14",
       {L"click 1164", L"click 1164", L"click 1070"},
       "3,2,14"},
      {"OK in the Rechts layout writes what the Links layout shows",
       L"1,14,2,13",
       {L"click 1164", L"click 1164", L"check 1163 1", L"click 1070"},
       "1,14,2,13"},
      {"Rechts and back to Links leave the ranks",
       L"1,14,2,13",
       {L"click 1164", L"click 1164", L"check 1163 1", L"check 1162 1", L"click 1070"},
       "1,14,2,13"},
      {"a place clicked in the Rechts layout is mirrored back",
       L"1,14",
       {L"check 1163 1", L"click 1050", L"click 1070"},
       "1,14,2"},
      {"Spiegelsymmetrisch cleared",
       L"1,14,2",
       {L"check 1161 0", L"click 1070"},
       "0,14,2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::wstring transcript;
    EXPECT_EQ(Run(c.stored, c.actions, false, &transcript), c.result) << zhost::ToUtf8(transcript);
  }
}

TEST_F(DlgAutoPos, NothingChangedCancelledOrReadOnlyGivesNoOrder) {
  struct Case {
    const char* name;
    std::vector<std::wstring> actions;
    bool readOnly;
  };
  const std::vector<Case> cases = {
      // OK stays disabled until something changes, so its click is refused.
      {"OK without a change", {L"click 1070"}, false},
      {"Abbrechen after a change", {L"click 1049", L"click 1044", L"click 2"}, false},
      {"the close box", {L"click 1044", L"close"}, false},
      {"read-only: the places cannot be clicked", {L"click 1044", L"click 1070"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::wstring transcript;
    EXPECT_EQ(Run(L"0,14,2,13,15,3", c.actions, c.readOnly, &transcript), "") << zhost::ToUtf8(transcript);
  }
}

TEST_F(DlgAutoPos, TheRechtsLayoutShowsTheRanksMirrored) {
  std::wstring transcript;
  Run(L"1,1,14", {L"check 1163 1", L"print", L"click 2"}, false, &transcript);
  const size_t print = transcript.rfind(L"[dialog 5051]");
  ASSERT_NE(print, std::wstring::npos) << zhost::ToUtf8(transcript);
  const std::wstring shown = transcript.substr(transcript.find(L"\"Autom. Maßtextposition\"", 0));
  // Upper left (rank 1) and middle right (rank 2) change sides.
  EXPECT_NE(shown.find(L"1047 button \"1\""), std::wstring::npos) << zhost::ToUtf8(transcript);
  EXPECT_NE(shown.find(L"1048 button \"2\""), std::wstring::npos) << zhost::ToUtf8(transcript);
  EXPECT_NE(shown.find(L"1044 button \"\""), std::wstring::npos) << zhost::ToUtf8(transcript);
}

}  // namespace
