// The option sheet in the real host program: values typed into its pages reach the option file
// and nothing else in it changes; refused values, a read-only file, the mode box and the tab
// remembered from the last time.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"
#include "tests/support/ZhostRun.h"

namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The lines of an INI file, each prefixed by its section ("[MainOptions] TickSize=4").
std::vector<std::string> SectionLines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::istringstream in(bytes);
  std::string line, section;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line[0] == '[') section = line;
    else if (!line.empty()) lines.push_back(section + " " + line);
  }
  return lines;
}

// The lines of `a` that `b` lacks, sorted.
std::vector<std::string> Missing(const std::string& a, const std::string& b) {
  std::vector<std::string> x = SectionLines(a), y = SectionLines(b), out;
  std::sort(x.begin(), x.end());
  std::sort(y.begin(), y.end());
  std::set_difference(x.begin(), x.end(), y.begin(), y.end(), std::back_inserter(out));
  return out;
}

std::string Join(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

class OptionSheet : public ::testing::Test {
 protected:
  void SetUp() override {
    // A first run makes the main INI file, which is also the option file in use.
    ASSERT_EQ(zktest::RunAddOnScript(dir_.path(), {"QUIT"}).exitCode, 0);
    before_ = zktest::ReadFileBytes(Ini());
    ASSERT_FALSE(before_.empty());
  }
  std::string Ini() const { return zktest::AddOnIniPath(dir_.path()); }
  zktest::ZhostResult Run(std::vector<std::string> lines) {
    lines.insert(lines.begin(), "QTRV_Doption");
    lines.push_back("QUIT");
    zktest::ZhostResult run = zktest::RunAddOnScript(dir_.path(), lines);
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_FALSE(Contains(run.out, "exception")) << run.out;
    return run;
  }
  // Replaces the value of `key` in the main INI file before the run.
  void SetIniValue(const std::string& key, const std::string& value) {
    std::string bytes = zktest::ReadFileBytes(Ini());
    const size_t at = bytes.find("\n" + key + "=");
    ASSERT_NE(at, std::string::npos) << key;
    const size_t end = bytes.find('\r', at + 1);
    bytes.replace(at + 1, end - at - 1, key + "=" + value);
    zktest::WriteFileBytes(Ini(), bytes);
    before_ = bytes;
  }

  zktest::TempDir dir_;
  std::string before_;
};

// Save writes what the pages hold (options the file lacked are added with their values); no
// other line of the file changes but the sheet's own place (tab and list section).
TEST_F(OptionSheet, SaveChangesOnlyTheEditedValues) {
  Run({"%dialog 155 tab 0", "%dialog 155 set 1024 0.5", "%dialog 155 set 1031 12", "%dialog 155 tab 1",
       "%dialog 155 select 1164 mm", "%dialog 155 check 1143 1", "%dialog 155 tab 2", "%dialog 155 click 1225",
       "%dialog 155 set 1000 250", "%dialog 155 click 1"});
  const std::string after = zktest::ReadFileBytes(Ini());
  EXPECT_EQ(Join(Missing(before_, after)),
            "[General Info] DefaultSection=Decimal\n[General Info] OptionsActivePage=0\n[MainOptions] TickSize=4\n");
  const std::vector<std::string> added = Missing(after, before_);
  for (const char* line : {"[MainOptions] TickSize=0.5", "[MainOptions] DimLineDist=12", "[General Info] AltMeasure=mm",
                           "[MainOptions] TrimZero=1", "[Scale2Layer] Item_9=1:250=DIM_1_250=7",
                           "[General Info] OptionsActivePage=2", "[General Info] DefaultSection=ExtLineLength"})
    EXPECT_NE(std::find(added.begin(), added.end(), line), added.end()) << line << "\n" << Join(added);
}

// Typed values the option ranges refuse, and a scale "1:0", are reported; the edit goes back to
// the value in force and the file keeps it.
TEST_F(OptionSheet, RefusedValuesAreReportedAndTheOldOnesStay) {
  const auto run = Run({"%dialog 155 tab 0", "%dialog 155 set 1024 1e308", "%dialog 155 set 1025 abc",
                        "%dialog 155 set 1027 -1e7", "%dialog 155 tab 2", "%dialog 155 click 1225",
                        "%dialog 155 set 1000 1:0", "%dialog 155 print", "%dialog 155 click 1"});
  for (const char* message : {"\"1e308\" ist kein gültiger Wert für \"TickSize\"",
                              "\"abc\" ist kein gültiger Wert für \"ExtendBeyondDimLine\"",
                              "\"-1e7\" ist kein gültiger Wert für \"OffsetFromOrigin\"",
                              "\"1:0\" ist kein gültiger Maßstab für \"Scale\""})
    EXPECT_TRUE(Contains(run.out, message)) << message << "\n" << run.out;
  EXPECT_TRUE(Contains(run.out, "row 9: \"<neu>\" | \"\" | \"7\" selected")) << run.out;
  const std::string after = zktest::ReadFileBytes(Ini());
  for (const char* kept : {"TickSize=4\r", "ExtendBeyondDimLine=2\r", "OffsetFromOrigin=5\r"})
    EXPECT_TRUE(Contains(after, kept)) << kept << "\n" << after;
  EXPECT_FALSE(Contains(after, "1:0=")) << after;
  EXPECT_FALSE(Contains(after, "<neu>")) << after;
  EXPECT_EQ(Join(Missing(before_, after)),
            "[General Info] DefaultSection=Decimal\n[General Info] OptionsActivePage=0\n");
}

TEST_F(OptionSheet, AReadOnlyOptionFileIsReportedAndNothingIsStored) {
  ASSERT_EQ(::chmod(Ini().c_str(), 0444), 0);
  const auto run = Run({"%dialog 155 tab 0", "%dialog 155 set 1024 0.5", "%dialog 155 click 1"});
  EXPECT_TRUE(Contains(run.out, "ist schreibgeschützt...")) << run.out;
  EXPECT_EQ(zktest::ReadFileBytes(Ini()), before_);
}

// The tab the user left last time comes back, unless it is beyond "Konvert".
TEST_F(OptionSheet, TheStoredTabIsActivatedBelowFive) {
  const struct {
    const char* stored;
    const char* shown;
  } cases[] = {{"2", "sel=2"}, {"5", "sel=5"}, {"9", "sel=5"}, {"0", "sel=0"}};
  for (const auto& c : cases) {
    SetIniValue("OptionsActivePage", c.stored);
    const auto run = Run({"%dialog 155 print", "%dialog 155 click 2"});
    EXPECT_TRUE(Contains(run.out, std::string("12320 tab \"\" ") + c.shown)) << c.stored << "\n" << run.out;
    // The mode box is off for the pages that do not depend on the mode.
    const bool modeOff = std::string(c.shown) == "sel=5";
    EXPECT_TRUE(Contains(run.out, modeOff ? "1107 droplist \"Lineare Bemaßungen\" sel=0 items=3 visible disabled"
                                          : "1107 droplist \"Lineare Bemaßungen\" sel=0 items=3 visible enabled"))
        << run.out;
  }
}

// Changing the mode box keeps the changes made for the previous mode without a question, even
// when the sheet is then cancelled; the pages show the new mode's controls and labels.
TEST_F(OptionSheet, TheModeBoxKeepsThePreviousModesChanges) {
  const auto run = Run({"%dialog 155 tab 0", "%dialog 155 set 1024 0.7", "%dialog 155 select 1107 Höhenkoten",
                        "%dialog 155 print", "%dialog 155 select 1107 Text", "%dialog 155 print",
                        "%dialog 155 tab 1", "%dialog 155 print", "%dialog 155 click 2"});
  EXPECT_FALSE(Contains(run.out, "[message]")) << run.out;
  const std::string after = zktest::ReadFileBytes(Ini());
  EXPECT_TRUE(Contains(after, "TickSize=0.7\r")) << after;
  EXPECT_EQ(Join(Missing(before_, after)), "[General Info] DefaultSection=Decimal\n[MainOptions] TickSize=4\n");
  for (const char* line : {"1108 static \"Größe des Schnitt-HK-Symbols\" visible", "1145 checkbox \"Bezugsebene als Gerade darstellen\" check=0 auto visible",
                           // In text mode only "Layer "0" verbieten" is left on the Geometrie page.
                           "1024 edit \"0\" hidden", "1144 checkbox \"Layer \\\"0\\\" verbieten\" check=0 auto visible",
                           "1000 edit \"80\" hidden", "1033 edit \"\" hidden"})
    EXPECT_TRUE(Contains(run.out, line)) << line << "\n" << run.out;
}

// A delimiter holding a number sign is stored empty, in all three option sets.
TEST_F(OptionSheet, ADelimiterWithANumberSignIsStoredEmptyForEveryMode) {
  const struct {
    const char* typed;
    const char* stored;
  } cases[] = {{" ; ", "Delimiter=;\r"}, {"#", "Delimiter=\r"}, {"a^b", "Delimiter=\r"}};
  for (const auto& c : cases) {
    Run({"%dialog 155 tab 1", std::string("%dialog 155 set 1033 ") + c.typed, "%dialog 155 click 1"});
    const std::string after = zktest::ReadFileBytes(Ini());
    for (const char* section : {"[MainOptions]", "[DH_MainOptions]", "[TXT_MainOptions]"}) {
      const size_t at = after.find(section);
      ASSERT_NE(at, std::string::npos) << section;
      const std::string body = after.substr(at, after.find("\n[", at + 1) - at);
      EXPECT_TRUE(Contains(body, c.stored)) << c.typed << " " << section << "\n" << body;
    }
  }
}

// The texts of the entities a DXF export holds (group 1 in the ENTITIES section), in order.
std::vector<std::string> DxfTexts(const std::string& dxf) {
  std::vector<std::string> texts;
  std::istringstream in(dxf.substr(std::min(dxf.find("ENTITIES"), dxf.size())));
  std::string line, previous;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (previous == "  1") texts.push_back(line);
    previous = line;
  }
  return texts;
}

// Options changed in the sheet are what a new process reads: a chain made right after the sheet
// and the same chain made in a new zhost read the same.
TEST_F(OptionSheet, ChangedOptionsReadBackInANewProcessGiveTheSameChainTexts) {
  const std::vector<std::string> chain = {"QTRV_Hdim", "0,0", "412.5,0", "0,-150", "1000,0", ""};
  auto texts = [&](const std::vector<std::string>& before, const char* name) {
    std::vector<std::string> lines = before;
    lines.insert(lines.end(), chain.begin(), chain.end());
    lines.push_back("QUIT");
    const std::string dxf = dir_.file(name);
    const auto run = zktest::RunAddOnScript(dir_.path(), lines, {"--dxf", dxf});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    return DxfTexts(zktest::ReadFileBytes(dxf));
  };
  const std::vector<std::string> plain = texts({}, "plain.dxf");
  ASSERT_FALSE(plain.empty());
  const std::vector<std::string> inSheet =
      texts({"QTRV_Doption", "%dialog 155 tab 1", "%dialog 155 check 1143 1", "%dialog 155 check 1133 1",
             "%dialog 155 click 1"},
            "sheet.dxf");
  const std::vector<std::string> readBack = texts({}, "again.dxf");
  EXPECT_NE(inSheet, plain);
  EXPECT_EQ(readBack, inSheet);
}

// A click on a column head sorts the rows by it (numbers by value), a second click the other way;
// a dragged column width comes back in the next session.
TEST_F(OptionSheet, ListsSortByAColumnAndKeepTheirColumnWidths) {
  const auto run = Run({"%dialog 155 tab 3", "%dialog 155 click 1200 Farbe", "%dialog 155 print",
                        "%dialog 155 click 1200 Farbe", "%dialog 155 print", "%dialog 155 width 1200 0 150",
                        "%dialog 155 click 2"});
  const size_t second = run.out.find("%dialog 155 click 1200 Farbe", run.out.find("%dialog 155 click 1200 Farbe") + 1);
  ASSERT_NE(second, std::string::npos) << run.out;
  const std::string first = run.out.substr(0, second), then = run.out.substr(second);
  EXPECT_TRUE(Contains(first, "row 0: \"18\" | \"1\"")) << first;
  EXPECT_TRUE(Contains(first, "row 6: \"TrueType\" | \"7\"")) << first;
  EXPECT_TRUE(Contains(then, "row 0: \"TrueType\" | \"7\"")) << then;
  EXPECT_TRUE(Contains(then, "row 1: \"100\" | \"6\"")) << then;
  const auto next = Run({"%dialog 155 tab 3", "%dialog 155 print", "%dialog 155 click 2"});
  EXPECT_TRUE(Contains(next.out, "cols=[\"Texthöhe\":150,")) << next.out;
}

// "Farbe..." gives the selected row the colour chosen in the colour dialog; a cancelled dialog
// or one answered ByLayer leaves the row as it was.
TEST_F(OptionSheet, TheColourDialogColoursTheSelectedRow) {
  const struct {
    const char* answer;
    const char* stored;
  } cases[] = {{"5", "Item_2=25=5\r"}, {"cancel", "Item_2=25=2\r"}, {"256", "Item_2=25=2\r"}};
  for (const auto& c : cases) {
    zktest::WriteFileBytes(Ini(), before_);
    const auto run = Run({"%dialog 155 tab 3", "%dialog 155 select 1200 25", std::string("%color ") + c.answer,
                          "%dialog 155 click 1476", "%dialog 155 tab 1", "%dialog 155 check 1143 1",
                          "%dialog 155 click 1"});
    const std::string after = zktest::ReadFileBytes(Ini());
    const size_t at = after.find("[TextHeight2Color]");
    ASSERT_NE(at, std::string::npos) << after;
    EXPECT_TRUE(Contains(after.substr(at, after.find("\n[", at) - at), c.stored)) << c.answer << "\n" << run.out;
  }
}

TEST_F(OptionSheet, LockedOptionsGreyThePalettesMenuItem) {
  std::string bytes = before_;
  bytes.insert(bytes.find("[General Info]\r\n") + 16, "LockOptions=1\r\n");
  zktest::WriteFileBytes(Ini(), bytes);
  const auto run = zktest::RunAddOnScript(dir_.path(), {"QTRV_Zenkora", "%dialog 129 menu 32788", "QUIT"});
  EXPECT_TRUE(Contains(run.out, "32788 Globale Einstellungen... is grey; nothing done")) << run.out;
}

}  // namespace
