// Answering prompts from script lines in the test program: a fixture with one open drawing; the
// helper that feeds lines to the input functions called directly comes with ScriptedInput.h.
#pragma once

#include <gtest/gtest.h>

#include "host/ap/AcApDocManager.h"
#include "host/ed/CommandProcessor.h"
#include "host/win/Console.h"
#include "tests/support/ScriptedInput.h"

namespace zktest {

class DrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zhost::CommandProcessor::instance().reset();
    zhost::Console::instance().clearTranscript();
    acDocManagerPtr()->newDocument();
  }
  void TearDown() override { acDocManagerPtr()->shutdown(); }
};

}  // namespace zktest
