// A drawing with chains, opened and saved by a host without the add-on, comes back byte for
// byte: the chains live on as proxies that keep every field and their class's version.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/TempDir.h"
#include "tests/support/ZhostRun.h"

namespace {

TEST(ChainProxyRoundTrip, SavedWithoutTheAddOnTheDrawingKeepsItsBytes) {
  zktest::TempDir dir;
  const std::string made = dir.file("made.dwg");
  const std::string again = dir.file("again.dwg");
  const std::string script = zktest::WriteScript(dir.file("run.scr"), {
                                                                          "QTRV_Hdim", "0,0", "10,0", "5,5", "25,0", "",
                                                                          "LINE", "100,0", "110,10", "",
                                                                          "QTRV_Adim", "100,-20", "120,-20", "105,5", "",
                                                                      });
  const auto make = zktest::RunZhost(
      {"--appdata", dir.file("appdata"), "--module", ZK_BIN_DIR "/Korvex.arx", "--quiet", "--save", made, script});
  ASSERT_EQ(make.exitCode, 0) << make.err;
  const auto copy = zktest::RunZhost({"--no-modules", "--quiet", "--open", made, "--save", again}, "LIST\nALL\n\n");
  ASSERT_EQ(copy.exitCode, 0) << copy.err;
  const std::string before = zktest::ReadFileBytes(made);
  const std::string after = zktest::ReadFileBytes(again);
  ASSERT_FALSE(before.empty());
  EXPECT_EQ(before.size(), after.size());
  EXPECT_TRUE(before == after) << "the drawing changed when saved without the add-on";
}

}  // namespace
