// The chain creation commands' palette rules for a palette that exists but is hidden, which a
// script cannot set up: the straight chain commands remove it, the arc chain command keeps it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/CommandTable.h"
#include "frame/MainPalette.h"
#include "host/ap/AcApDocManager.h"
#include "host/db/AcDbHostApplicationServices.h"
#include "host/ed/CommandProcessor.h"
#include "proxy/QBdim.h"
#include "proxy/QBdimHeight.h"
#include "tests/support/ModuleTestEnvironment.h"
#include "tests/support/TempDir.h"
#include "ui/DlgMain.h"

namespace {

class ChainCommands : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!QBdim::desc()) QBdim::rxInit();
    if (!QBdimHeight::desc()) QBdimHeight::rxInit();
  }

  void SetUp() override {
    zhost::CommandProcessor::instance().reset();
    doc_ = acDocManagerPtr()->newDocument();
    ASSERT_NE(doc_, nullptr);
    acDocManagerPtr()->setCurDocument(doc_);
    acdbHostApplicationServices()->setWorkingDatabase(doc_->database());
  }

  void TearDown() override {
    EndApp(true, false);
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    if (doc_) acDocManagerPtr()->closeDocument(doc_, nullptr);
  }

  // Runs the handler of the command registered as `globalName`, with `answers` as the user's input.
  static void Run(const std::wstring& globalName, const std::vector<std::wstring>& answers) {
    for (const AppCommandRow& row : AppCommandTable()) {
      if (globalName != row.globalName) continue;
      zhost::LinesSource source(answers);
      zhost::CommandProcessor& processor = zhost::CommandProcessor::instance();
      processor.setSource(&source);
      row.handler();
      processor.setSource(nullptr);
      processor.reset();
      return;
    }
    ADD_FAILURE() << "no command row";
  }

  static bool HiddenPalette() { return dlgMyApp && !dlgMyApp->IsWindowVisible(); }

  zktest::TempDir dir_;
  zktest::ModuleTestEnvironment env_{dir_, "chaincommands-test.arx"};
  AcApDocument* doc_ = nullptr;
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
