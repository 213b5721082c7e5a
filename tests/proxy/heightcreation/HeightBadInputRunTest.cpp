// Height marks in the host program whose references lead nowhere: a plan mark linked into a
// drawing file that is missing or damaged when the palette refreshes the links, and section
// marks whose group base was erased. Nothing may crash, the marks show their markers and keep
// their values, and the rest of the drawing is saved as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "host/db/AcDbEntity.h"
#include "host/rx/AcRxClass.h"
#include "host/win/TextConv.h"
#include "proxy/QBdimHeight.h"
#include "tests/proxy/heightcreation/HeightRunSupport.h"
#include "tests/support/EzdxfReader.h"
#include "tests/support/SavedEntities.h"

namespace {

namespace fs = std::filesystem;

using zktest::SavedMark;
using zktest::SavedMarks;

// The DXF names of the entities of model space of the drawing file, in order.
std::vector<std::string> EntityKinds(const std::string& dwg) {
  std::vector<std::string> kinds;
  zktest::ForEachSavedEntity(dwg,
                             [&](AcDbEntity* entity) { kinds.push_back(zhost::ToUtf8(entity->isA()->dxfName())); });
  return kinds;
}

using HeightBadInputRun = zktest::HeightRun;

// A plan mark linked to a section mark of another drawing file, beside a line and a plan mark of
// its own value. When the section file is gone or damaged, the palette's link refresh cannot
// read it: the linked value keeps its number and its text is marked with "#"; everything else of
// the drawing is saved unchanged.
TEST_F(HeightBadInputRun, LinkIntoAMissingOrDamagedDrawingFileIsMarked) {
  const std::string section = dir_.file("section.dwg");
  const std::string planFile = dir_.file("plan.dwg");
  std::vector<std::string> lines = zktest::PlanMarkLinkedIntoAnotherFile(section, planFile);
  for (const char* line : {"LINE", "0,0", "100,0", "", "QTRV_HdimPlan", "80,50", "%dialog 5042 set 1001 2.75",
                           "%dialog 5042 click 1070", "SAVE"})
    lines.push_back(line);
  zktest::ZhostResult run = Run(lines);
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  const std::vector<SavedMark> before = SavedMarks(planFile);
  ASSERT_EQ(before.size(), 2u) << run.out;
  ASSERT_EQ(before[0].autoValue1, 1) << run.out;
  ASSERT_NEAR(before[0].height1, 10.0, 1e-9);
  const std::vector<std::string> kinds = EntityKinds(planFile);
  const std::string planBytes = zktest::ReadFileBytes(planFile);
  const std::string sectionBytes = zktest::ReadFileBytes(section);

  struct Case {
    const char* name;
    bool remove;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"missing", true, ""},
      {"garbage", false, std::string(4096, '\xA5')},
      {"empty", false, ""},
      {"cut in half", false, sectionBytes.substr(0, sectionBytes.size() / 2)},
  };
  for (const Case& c : cases) {
    zktest::WriteFileBytes(planFile, planBytes);
    if (c.remove) {
      fs::remove(section);
    } else {
      zktest::WriteFileBytes(section, c.bytes);
    }
    run = RunMore({"QTRV_Zenkora", "%dialog 129 menu 32897", "SAVE"}, {"--open", planFile, "--dxf", dxf_});
    ASSERT_EQ(run.exitCode, 0) << c.name << "\n" << run.out << run.err;
    const std::vector<SavedMark> after = SavedMarks(planFile);
    ASSERT_EQ(after.size(), 2u) << c.name << "\n" << run.out;
    EXPECT_NEAR(after[0].height1, 10.0, 1e-9) << c.name;
    EXPECT_EQ(after[0].autoValue1, 1) << c.name;
    EXPECT_EQ(after[0].autoHandle1, before[0].autoHandle1) << c.name;
    EXPECT_EQ(after[0].texts[TX_VALUE1], before[0].texts[TX_VALUE1] + "#") << c.name;
    EXPECT_EQ(after[1].texts, before[1].texts) << c.name;
    EXPECT_NEAR(after[1].height1, 2.75, 1e-9) << c.name;
    EXPECT_EQ(EntityKinds(planFile), kinds) << c.name;
  }
}

// Section marks whose group base is erased keep their values and show "!!!" as the suffix of
// each value, on the screen (SVG), in the DXF export and after the drawing is saved and opened
// again.
TEST_F(HeightBadInputRun, MembersOfAnErasedBaseShowTheMarker) {
  zktest::ZhostResult run = Run({
      "QTRV_HdimFront", "0,0", "%dialog 5042 set 1001 3", "%dialog 5042 click 1070",
      "10,1.2", "-5,1.2", "12,4.5", "-5,4.5", "",
  });
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  std::vector<SavedMark> marks = SavedMarks(dwg_);
  ASSERT_EQ(marks.size(), 3u) << run.out;
  const std::string baseHandle = marks[0].handle;

  const std::string svg = dir_.file("marks.svg");
  // With the reactors stopped the base goes alone (they would erase its members with it).
  run = RunMore({"QTRV_DRStop", "ERASE", "#" + baseHandle, "", "SAVE"}, {"--open", dwg_, "--svg", svg, "--dxf", dxf_});
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  marks = SavedMarks(dwg_);
  ASSERT_EQ(marks.size(), 2u) << run.out;
  EXPECT_NEAR(marks[0].height1, 4.2, 1e-9);
  EXPECT_NEAR(marks[1].height1, 7.5, 1e-9);
  const std::string picture = zktest::ReadFileBytes(svg);
  EXPECT_EQ(zktest::CountOf(picture, "!!!"), 2u) << picture;

  // Opened again, the members still find no base; a moved member keeps its value, as there is no
  // base to measure it from.
  run = RunMore({"MOVE", "-5,1.2", "", "0,0", "0,1", "SAVE"}, {"--open", dwg_, "--svg", svg, "--dxf", dxf_});
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  marks = SavedMarks(dwg_);
  ASSERT_EQ(marks.size(), 2u) << run.out;
  EXPECT_NEAR(marks[0].symbol.y, 2.2, 1e-9) << run.out;
  EXPECT_NEAR(marks[0].height1, 4.2, 1e-9);
  EXPECT_NEAR(marks[1].height1, 7.5, 1e-9);
  EXPECT_EQ(zktest::CountOf(zktest::ReadFileBytes(svg), "!!!"), 2u);

  if (zktest::EzdxfPython().empty()) GTEST_SKIP() << "python3-ezdxf is not importable (make setup installs it)";
  const zktest::EzdxfReport report = zktest::ReadWithEzdxf(dxf_);
  ASSERT_TRUE(report.ok) << report.errors;
  EXPECT_NE(report.find({"\"entity\": \"TEXT\"", "\"text\": \"+4.20\""}), "") << report.output;
  EXPECT_NE(report.find({"\"entity\": \"TEXT\"", "\"text\": \"!!!\""}), "") << report.output;
}

}  // namespace
