// %document: the user brings an open drawing to the front, by title or by place; the commands
// that follow work in it.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/TempDir.h"
#include "tests/support/ZhostRun.h"

namespace {

TEST(DocumentDirective, BringsTheNamedDrawingToTheFront) {
  const struct {
    const char* directive;
    const char* found;  // what ERASE ALL finds in the drawing in front: the first has one line
    const char* said;
  } cases[] = {
      {"%document Drawing1.dwg", "1 found", "Current drawing: Drawing1.dwg."},
      {"%document drawing1.DWG", "1 found", "Current drawing: Drawing1.dwg."},
      {"%document #0", "1 found", "Current drawing: Drawing1.dwg."},
      {"%document #1", "0 found", "Current drawing: Drawing2.dwg."},
      {"%document Plan.dwg", "0 found", "%document: no open drawing \"Plan.dwg\"."},
  };
  for (const auto& c : cases) {
    zktest::TempDir dir;
    const std::string script = zktest::WriteScript(
        dir.file("switch.scr"), {"LINE", "0,0", "10,0", "", "NEW", c.directive, "ERASE", "ALL", ""});
    const zktest::ZhostResult run = zktest::RunZhost({"--no-modules", script});
    ASSERT_EQ(0, run.exitCode) << c.directive << "\n" << run.out << run.err;
    EXPECT_NE(std::string::npos, run.out.find(std::string(c.said) + "\n")) << c.directive << "\n" << run.out;
    EXPECT_NE(std::string::npos, run.out.find(std::string("ALL\n") + c.found + "\n")) << c.directive << "\n" << run.out;
  }
}

}  // namespace
