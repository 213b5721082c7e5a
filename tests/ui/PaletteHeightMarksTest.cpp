// The palette and height marks in the real host program: "Aktualisieren" in the section mode
// applies the palette to section marks only, and selected marks show their merged values.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/win/TextConv.h"
#include "proxy/QBdimHeight.h"
#include "settings/GlobDimOptions.h"
#include "tests/support/ModuleTestEnvironment.h"
#include "tests/support/SavedEntities.h"
#include "tests/support/TempDir.h"
#include "tests/support/ZhostRun.h"

namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The print line of control `id` in the last print of dialog 129.
std::string LastPrintLine(const std::string& out, const std::string& id) {
  // Searches backwards so only the last print of dialog 129 counts; in it, each control's line
  // starts with a newline, two spaces, the id and a space.
  const size_t print = out.rfind("[dialog 129] \"zenkora\"");
  if (print == std::string::npos) return "<no print>";
  const size_t at = out.find("\n  " + id + " ", print);
  if (at == std::string::npos) return "<no " + id + ">";
  // Skips the newline and the two-space indent, so "\n  1018 text" yields "1018 text"; on the last
  // line, with no newline after it, the length wraps and substr takes the rest of the output.
  return out.substr(at + 3, out.find('\n', at + 1) - at - 3);
}

// One saved height mark: plan holds m_bPlan, textHeight holds IND_D_TextHeight and prefix1 holds
// TX_PREFIX1 as UTF-8.
struct MarkOptions {
  int plan = 0;
  double textHeight = 0.0;
  std::string prefix1;
};

// Collects the saved QBdimHeight entities of the drawing; entities that do not cast are skipped.
std::vector<MarkOptions> SavedMarkOptions(const std::string& dwg) {
  std::vector<MarkOptions> marks;
  zktest::ForEachSavedEntity(dwg, [&](AcDbEntity* entity) {
    if (const QBdimHeight* mark = QBdimHeight::cast(entity))
      marks.push_back({mark->m_bPlan, mark->GetDouble(IND_D_TextHeight), zhost::ToUtf8(mark->GetText(TX_PREFIX1).GetString())});
  });
  return marks;
}

class PaletteHeightMarks : public ::testing::Test {
 protected:
  void SetUp() override {
    env_ = std::make_unique<zktest::ModuleTestEnvironment>(dir_, "palette-height-test.arx");
    // Registers the QBdimHeight class only when it has no descriptor yet, so later tests reuse the
    // first registration.
    if (!QBdimHeight::desc()) QBdimHeight::rxInit();
  }

  // The fixed script builds three section marks and one plan mark, and the test's lines run after
  // them; the drawing is saved to dwg_.
  zktest::ZhostResult Run(std::vector<std::string> lines) {
    // A section group of a base and two members with different prefixes, and a plan mark.
    std::vector<std::string> script = {
        "QTRV_Zenkora",
        "QTRV_HdimFront", "0,0", "%dialog 5042 click 1070",
        "%dialog 129 set 1099 OK",
        "0,3", "-5,3",
        "%dialog 129 set 1099 UK",
        "0,6", "-5,6", "",
        "QTRV_HdimPlan", "40,40", "%dialog 5042 click 1070",
    };
    script.insert(script.end(), lines.begin(), lines.end());
    return zktest::RunZhost({"--appdata", dir_.file("appdata"), "--module", ZK_BIN_DIR "/Korvex.arx", "--save", dwg_,
                             zktest::WriteScript(dir_.file("run.scr"), script)});
  }

  zktest::TempDir dir_;
  std::unique_ptr<zktest::ModuleTestEnvironment> env_;
  // Initialised after dir_ because members are built in declaration order, and dir_ comes first.
  const std::string dwg_ = dir_.file("marks.dwg");
};

TEST_F(PaletteHeightMarks, UpdateInSectionModeReachesSectionMarksOnly) {
  const zktest::ZhostResult run = Run({
      "%dialog 129 click 1094", "%menu 3",
      "%dialog 129 set 1018 35",
      "%dialog 129 click 1023", "ALL", "",
  });
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  const std::vector<MarkOptions> marks = SavedMarkOptions(dwg_);
  ASSERT_EQ(marks.size(), 4u) << run.out;
  for (const MarkOptions& mark : marks) {
    // The window selection takes every mark, but only the three section marks take the height 35
    // from control 1018; the plan mark keeps its own.
    if (mark.plan) EXPECT_NE(mark.textHeight, 35.0) << run.out;
    else EXPECT_EQ(mark.textHeight, 35.0) << run.out;
  }
}

TEST_F(PaletteHeightMarks, SelectedSectionMarksShowTheirMergedValues) {
  const zktest::ZhostResult run = Run({
      "QTRV_SelectZenkoraObjects", "C -10,-1 10,7", "",
      "%dialog 129 print",
  });
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_TRUE(Contains(LastPrintLine(run.out, "1028"), "items=3")) << run.out;   // the section mode
  // The two members' prefixes differ, so the merged field shows "<var>" rather than either value.
  EXPECT_TRUE(Contains(LastPrintLine(run.out, "1099"), "\"<var>\"")) << run.out;  // OK and UK
  EXPECT_TRUE(Contains(LastPrintLine(run.out, "1018"), "\"50\"")) << run.out;     // the same height
  EXPECT_TRUE(Contains(LastPrintLine(run.out, "1103"), "check=1")) << run.out;
}

}  // namespace
