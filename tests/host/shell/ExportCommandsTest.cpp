// DXFOUT and SVGOUT: the current drawing exported by a command (as the workbench's buttons do)
// is the same file that --dxf and --svg write at the end of the run.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/TempDir.h"
#include "tests/support/ZhostRun.h"

namespace {

TEST(ExportCommands, WriteWhatTheEndOfRunExportsWrite) {
  zktest::TempDir dir;
  // "plan" gets the extension of its kind; the SVG's name has one.
  const std::string script = zktest::WriteScript(
      dir.file("export.scr"),
      {"LINE", "0,0", "100,0", "100,50", "", "CIRCLE", "50,25", "10", "DXFOUT", dir.file("plan"), "SVGOUT",
       dir.file("view.svg")});
  const zktest::ZhostResult run = zktest::RunZhost(
      {"--no-modules", "--dxf", dir.file("end.dxf"), "--svg", dir.file("end.svg"), script});
  ASSERT_EQ(0, run.exitCode) << run.out << run.err;
  EXPECT_NE(std::string::npos, run.out.find("Rendered the current drawing as " + dir.file("view.svg") + ".")) << run.out;

  const std::string dxf = zktest::ReadFileBytes(dir.file("plan.dxf"));
  ASSERT_FALSE(dxf.empty()) << run.out;
  EXPECT_EQ(zktest::ReadFileBytes(dir.file("end.dxf")), dxf);
  const std::string svg = zktest::ReadFileBytes(dir.file("view.svg"));
  ASSERT_FALSE(svg.empty()) << run.out;
  EXPECT_EQ(zktest::ReadFileBytes(dir.file("end.svg")), svg);
}

}  // namespace
