// Option values out of their range, from an option file or typed into the palette, are refused
// with a message and the old value stays; values taken are written back exactly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TempDir.h"
#include "tests/support/ZhostRun.h"

namespace {

// Substring test used on both program output and file bytes.
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Each test gets a fresh temporary folder holding the add-on's INI file and the script run against
// it.
class OptionRanges : public ::testing::Test {
 protected:
  std::string IniPath() const { return zktest::AddOnIniPath(dir_.path()); }
  zktest::ZhostResult Run(const std::vector<std::string>& lines) { return zktest::RunAddOnScript(dir_.path(), lines); }

  zktest::TempDir dir_;
};

// Out-of-range values in the file are refused with a message naming the kept value: TextHeight
// keeps 50 and Scale keeps 1:100. Accepted extremes, such as UserTextTolerance 1e-308 and a
// seven-decimal ExtLineLength, are written back unchanged.
TEST_F(OptionRanges, FileValuesOutOfRangeAreRefusedAndTakenValuesComeBackExactly) {
  zktest::WriteFileBytes(IniPath(),
                         "[MainOptions]\r\n"
                         "TickSize=4\r\n"
                         "TextHeight=1e308\r\n"
                         "Scale=1:0\r\n"
                         "AcadUnits=1e-308\r\n"
                         "ExpTextHeight=-5\r\n"
                         "Decimals=99\r\n"
                         "UserTextTolerance=1e-308\r\n"
                         "ExtLineLength=0.1234567\r\n");
  const auto run = Run({"QTRV_Zenkora", "%dialog 129 print", "QUIT"});
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  // The add-on speaks German unless its English language module is chosen.
  for (const char* refused : {"\"1e308\" ist kein gültiger Wert für \"TextHeight\" (erlaubt: 0.000001 bis 1000000); "
                              "der Wert bleibt 50.",
                              "\"1:0\" ist kein gültiger Maßstab für \"Scale\"",
                              "\"1e-308\" ist kein gültiger Wert für \"AcadUnits\"",
                              "\"-5\" ist kein gültiger Wert für \"ExpTextHeight\"",
                              "\"99\" ist kein gültiger Wert für \"Decimals\""})
    EXPECT_TRUE(Contains(run.out, refused)) << refused << "\n" << run.out;
  // Control 1018 shows TextHeight and 1020 shows Scale, as the next test's messages tie them; both
  // show the kept values.
  EXPECT_TRUE(Contains(run.out, "1018 combo \"50\"")) << run.out;
  EXPECT_TRUE(Contains(run.out, "1020 combo \"1:100\"")) << run.out;
  // No refused value may turn into a NaN on display.
  EXPECT_FALSE(Contains(run.out, "nan")) << run.out;

  const std::string ini = zktest::ReadFileBytes(IniPath());
  EXPECT_TRUE(Contains(ini, "UserTextTolerance=1e-308")) << ini;
  EXPECT_TRUE(Contains(ini, "ExtLineLength=0.1234567")) << ini;
  // A refused value is not written back to the file.
  EXPECT_FALSE(Contains(ini, "TextHeight=1e308")) << ini;
}

// Of the typed values only 2.5 is taken; 1e308, -3, 1:0 and 1:abc are refused. The palette and the
// file therefore end with TextHeight 2.5 and Scale 1:100.
TEST_F(OptionRanges, PaletteRefusesTypedValuesOutOfRange) {
  const auto run = Run({
      "QTRV_Zenkora",
      "%dialog 129 set 1018 2.5",
      "%dialog 129 set 1018 1e308",
      "%dialog 129 set 1018 -3",
      "%dialog 129 set 1020 1:0",
      "%dialog 129 set 1020 1:abc",
      "%dialog 129 print",
      "QUIT",
  });
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_TRUE(Contains(run.out, "\"1e308\" ist kein gültiger Wert für \"TextHeight\"")) << run.out;
  EXPECT_TRUE(Contains(run.out, "\"-3\" ist kein gültiger Wert für \"TextHeight\"")) << run.out;
  EXPECT_TRUE(Contains(run.out, "ist kein gültiger Maßstab für \"Scale\"")) << run.out;
  EXPECT_TRUE(Contains(run.out, "1018 combo \"2.5\"")) << run.out;
  EXPECT_TRUE(Contains(run.out, "1020 combo \"1:100\"")) << run.out;
  const std::string ini = zktest::ReadFileBytes(IniPath());
  EXPECT_TRUE(Contains(ini, "TextHeight=2.5")) << ini;
  EXPECT_TRUE(Contains(ini, "Scale=1:100")) << ini;
  EXPECT_FALSE(Contains(ini, "1e308")) << ini;
  // Matching with the line end looks for 1:0 as a whole stored value.
  EXPECT_FALSE(Contains(ini, "1:0\r")) << ini;
}

}  // namespace
