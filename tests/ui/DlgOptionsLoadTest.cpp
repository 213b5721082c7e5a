// The option-file dialog in the real host program: files chosen through the file dialog (an
// option file, a file of garbage, a missing file, a cancelled dialog), removed from the list
// with the Delete key, and the option sheet's "Save as..." making a new option file in use.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"
#include "tests/support/ZhostRun.h"

namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The value of `key` in the INI text ("" when missing).
std::string Value(const std::string& ini, const std::string& key) {
  const size_t at = ini.find("\n" + key + "=");
  if (at == std::string::npos) return "";
  const size_t start = at + key.size() + 2;
  return ini.substr(start, ini.find_first_of("\r\n", start) - start);
}

// A path as the dialog print shows it (backslashes doubled).
std::string Printed(std::string path) {
  for (size_t at = path.find('\\'); at != std::string::npos; at = path.find('\\', at + 2)) path.insert(at, "\\");
  return path;
}

class OptionFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // As installed: the parameter descriptions place the options in the option file in use.
    zktest::WriteFileBytes(dir_.file("appdata/quillbar/zenkora/DimParam.ini"),
                           zktest::ReadFileBytes(ZK_BIN_DIR "/DimParam.ini"));
    ASSERT_EQ(zktest::RunAddOnScript(dir_.path(), {"QUIT"}).exitCode, 0);
    mainPath_ = Value(zktest::ReadFileBytes(Ini()), "CurOptionsFile");
    ASSERT_FALSE(mainPath_.empty());
  }
  std::string Ini() const { return zktest::AddOnIniPath(dir_.path()); }
  // The palette's "Globale Einstellungen..." with the lines for the dialog, then Cancel.
  zktest::ZhostResult Run(const std::vector<std::string>& lines) {
    std::vector<std::string> script = {"QTRV_Zenkora", "%dialog 129 menu 32788"};
    script.insert(script.end(), lines.begin(), lines.end());
    script.push_back("QUIT");
    zktest::ZhostResult run = zktest::RunAddOnScript(dir_.path(), script);
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_FALSE(Contains(run.out, "exception")) << run.out;
    return run;
  }
  // A copy of the main INI file: an option file of its own.
  std::string OptionFile(const std::string& name) {
    const std::string path = dir_.file(name);
    zktest::WriteFileBytes(path, zktest::ReadFileBytes(Ini()));
    return path;
  }

  zktest::TempDir dir_;
  std::string mainPath_;
};

TEST_F(OptionFiles, OnlyAnExistingOptionFileIsTakenIntoUse) {
  zktest::WriteFileBytes(dir_.file("garbage.ini"), "\x01\x02[MainOptions\r\nTickSize==\r\n\xff\xfe");
  const std::string other = OptionFile("other.ini");
  const struct {
    std::string answer;
    const char* message;  // shown, or "" for none
    std::string inUse;    // "" for the main INI file
  } cases[] = {
      {dir_.file("garbage.ini"), "Ungültige Zenkora-INI-Datei!", ""},
      {dir_.file("missing.ini"), "", ""},
      {"cancel", "", ""},
      {other, "", other},
  };
  for (const auto& c : cases) {
    const auto run = Run({"%file " + c.answer, "%dialog 151 click 1081", "%dialog 151 print", "%dialog 151 click 2"});
    if (*c.message) EXPECT_TRUE(Contains(run.out, c.message)) << c.answer << "\n" << run.out;
    else EXPECT_FALSE(Contains(run.out, "[message]")) << c.answer << "\n" << run.out;
    const std::string ini = zktest::ReadFileBytes(Ini());
    const std::string inUse = c.inUse.empty() ? mainPath_ : c.inUse;
    EXPECT_EQ(Value(ini, "CurOptionsFile"), inUse) << c.answer;
    EXPECT_TRUE(Contains(run.out, "1078 droplist \"" + Printed(inUse) + "\"")) << c.answer << "\n" << run.out;
    EXPECT_FALSE(Contains(ini, "garbage")) << ini;
  }
}

TEST_F(OptionFiles, RemovingAFileMakesTheFirstRemainingOneTheFileInUse) {
  const std::string a = OptionFile("a.ini");
  const std::string b = OptionFile("b.ini");
  // Both join the list; b is in use.
  Run({"%file " + a, "%dialog 151 click 1081", "%file " + b, "%dialog 151 click 1081", "%dialog 151 click 2"});
  ASSERT_EQ(Value(zktest::ReadFileBytes(Ini()), "CurOptionsFile"), b);

  const auto run = Run({"%dialog 151 select 1078 " + mainPath_, "%dialog 151 key 1078 delete",
                        "%dialog 151 select 1078 " + a, "%answer yes", "%dialog 151 key 1078 delete",
                        "%dialog 151 print", "%dialog 151 click 2"});
  EXPECT_TRUE(Contains(run.out, "kann nicht entfernt werden.")) << run.out;
  EXPECT_TRUE(Contains(run.out, "aus der Liste wirklich entfernen?")) << run.out;
  const std::string ini = zktest::ReadFileBytes(Ini());
  EXPECT_EQ(Value(ini, "CurOptionsFile"), mainPath_) << ini;
  EXPECT_FALSE(Contains(ini, a)) << ini;
  EXPECT_TRUE(Contains(ini, b)) << ini;
  EXPECT_EQ(zktest::ReadFileBytes(a).empty(), false);  // the file itself stays
  EXPECT_TRUE(Contains(run.out, "items=2")) << run.out;
}

// An option file that went away leaves the list, and the main INI file is in use again; no other
// line of the main INI file changes.
TEST_F(OptionFiles, AMissingOptionFileLeavesTheListAndTheMainFileIsUsed) {
  const std::string gone = OptionFile("gone.ini");
  Run({"%file " + gone, "%dialog 151 click 1081", "%dialog 151 click 2"});
  const std::string before = zktest::ReadFileBytes(Ini());
  ASSERT_EQ(Value(before, "CurOptionsFile"), gone);
  ASSERT_EQ(std::remove(gone.c_str()), 0);

  const auto run = Run({"%dialog 151 print", "%dialog 151 click 2"});
  EXPECT_TRUE(Contains(run.out, "1078 droplist \"" + Printed(mainPath_) + "\" sel=0 items=1")) << run.out;
  const std::string after = zktest::ReadFileBytes(Ini());
  EXPECT_FALSE(Contains(after, "gone.ini\r\nItem_")) << after;
  std::string expected = before;
  const std::string listed = "Item_1=" + gone + "\r\n";
  ASSERT_NE(expected.find(listed), std::string::npos) << before;
  expected.replace(expected.find(listed), listed.size(), "Item_1=\r\n");
  EXPECT_EQ(after.substr(0, after.find("[OptionsFiles]")), expected.substr(0, expected.find("[OptionsFiles]")));
}

// "Save as..." copies the file in use, writes the sheet into the copy and makes it the file in
// use; the file it came from keeps its values.
TEST_F(OptionFiles, SaveAsMakesANewOptionFileInUse) {
  const std::string copy = dir_.file("copy.ini");
  const std::string mainBefore = zktest::ReadFileBytes(Ini());
  const auto run = Run({"%dialog 151 click 1079", "%dialog 155 tab 0", "%dialog 155 set 1024 0.25",
                        "%file " + copy, "%dialog 155 click 1006", "%dialog 151 print", "%dialog 151 click 1"});
  EXPECT_TRUE(Contains(run.out, "[dialog 155] ended with 500")) << run.out;
  EXPECT_TRUE(Contains(run.out, "1078 droplist \"" + copy + "\" sel=1 items=2")) << run.out;
  const std::string saved = zktest::ReadFileBytes(copy);
  EXPECT_EQ(Value(saved, "TickSize"), "0.25") << saved;
  const std::string ini = zktest::ReadFileBytes(Ini());
  EXPECT_EQ(Value(ini, "TickSize"), "4");
  EXPECT_EQ(Value(ini, "CurOptionsFile"), copy);
}

}  // namespace
