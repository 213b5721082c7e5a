// The chain creation commands' palette rules for a palette that exists but is hidden, which a
// script cannot set up: the straight chain commands remove it, the arc chain command keeps it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/CommandTable.h"
#include "frame/MainPalette.h"
#include "proxy/QBdim.h"
#include "proxy/QBdimHeight.h"
#include "tests/support/CurrentDocument.h"
#include "tests/support/ModuleTestEnvironment.h"
#include "tests/support/ScriptedInput.h"
#include "tests/support/TempDir.h"
#include "ui/DlgMain.h"

namespace {

class ChainCommands : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!QBdim::desc()) QBdim::rxInit();
    if (!QBdimHeight::desc()) QBdimHeight::rxInit();
  }

  void SetUp() override { ASSERT_TRUE(doc_.open()); }

  void TearDown() override {
    EndApp(true, false);
    doc_.close();
  }

  // Runs the handler of the command registered as `globalName`, with `answers` as the user's input.
  static void Run(const std::wstring& globalName, const std::vector<std::wstring>& answers) {
    for (const AppCommandRow& row : AppCommandTable()) {
      if (globalName != row.globalName) continue;
      zktest::WithAnswers(answers, row.handler);
      return;
    }
    ADD_FAILURE() << "no command row";
  }

  static bool HiddenPalette() { return dlgMyApp && !dlgMyApp->IsWindowVisible(); }

  zktest::TempDir dir_;
  zktest::ModuleTestEnvironment env_{dir_, "chaincommands-test.arx"};
  zktest::CurrentDocument doc_;
};

TEST_F(ChainCommands, AStraightChainCreationRemovesAHiddenPalette) {
  for (const wchar_t* command : {L"QTRV_Hdim", L"QTRV_vdim", L"QTRV_Adim"}) {
    ASSERT_TRUE(StartApp(false));
    ASSERT_TRUE(HiddenPalette());
    Run(command, {L"*cancel*"});
    EXPECT_EQ(dlgMyApp, nullptr);
  }
}

TEST_F(ChainCommands, TheArcChainCommandKeepsAHiddenPaletteThatExistedInModeTwo) {
  ASSERT_TRUE(StartApp(false));
  dlgMyApp->AdjustMode(3);
  Run(L"QTRV_dimArc", {L"*cancel*"});
  ASSERT_TRUE(HiddenPalette());
  EXPECT_EQ(dlgMyApp->m_iCurrentMode, 2);
}

TEST_F(ChainCommands, WithoutTheOptionObjectTheArcChainCommandStopsAndLeavesNoPalette) {
  env_.dropOptions();
  Run(L"QTRV_dimArc", {L"*cancel*"});
  EXPECT_EQ(dlgMyApp, nullptr);
}

}  // namespace
