// Height marks made through the commands in the real host program: a section group with its base
// and members, plan marks with the base dialog and their links, the layer-0 rule, and ESC or
// Cancel at every step. Checked through the saved drawing, the transcript and the DXF export.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "proxy/QBdimHeight.h"
#include "tests/proxy/heightcreation/HeightRunSupport.h"
#include "tests/support/EzdxfReader.h"

namespace {

using zktest::Contains;
using zktest::CountOf;
using zktest::SavedMark;
using zktest::SavedMarks;

// The prompts of the commands, as the transcript shows them (UTF-8).
const char* const kBasePrompt = "Bezugsebene der Schnitt-HK-Gruppe:";
const char* const kMemberPrompt = "Schnitt-HK Ma\xC3\x9Fpunkt:";
const char* const kPlanPrompt = "Grundri\xC3\x9F-HK Ma\xC3\x9Fpunkt:";
const char* const kSymbolPrompt = "Position des HK-Symbols:.";
const char* const kDialogOpened = "[dialog 5042] \"H\xC3\xB6henkoten\" opened (modal)";

using HeightCreationRun = zktest::HeightRun;

// A group base with the value 3, a member 1.2 above it with its own symbol position, and a third
// pick whose symbol "HK ausrichten" puts straight above the second one's.
TEST_F(HeightCreationRun, SectionGroupWithAlignedMembers) {
  const zktest::ZhostResult run = Run({
      "QTRV_Zenkora", "%dialog 129 check 1029 1",
      "QTRV_HdimFront",
      "0,0", "%dialog 5042 set 1001 3", "%dialog 5042 click 1070",
      "10,1.2", "-5,1.2",
      "12,4.5",
      "",
  });
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_EQ(CountOf(run.out, kBasePrompt), 1u) << run.out;
  EXPECT_EQ(CountOf(run.out, kMemberPrompt), 3u) << run.out;  // the third answer is Enter
  EXPECT_EQ(CountOf(run.out, kSymbolPrompt), 1u) << run.out;  // the aligned member asks no symbol

  const std::vector<SavedMark> marks = SavedMarks(dwg_);
  ASSERT_EQ(marks.size(), 3u) << run.out;
  const SavedMark& base = marks[0];
  EXPECT_EQ(base.plan, 0);
  EXPECT_EQ(base.kind, 2);
  EXPECT_EQ(base.baseHandle, "");
  EXPECT_EQ(base.formatCopy, 3);
  EXPECT_DOUBLE_EQ(base.height1, 3.0);
  for (size_t i = 1; i < marks.size(); ++i) {
    EXPECT_EQ(marks[i].kind, 0) << i;
    EXPECT_EQ(marks[i].baseHandle, base.handle) << i;
    EXPECT_NEAR(marks[i].height1, 3.0 + marks[i].input.y, 1e-9) << i;
  }
  EXPECT_NEAR(marks[1].height1, 4.2, 1e-9);
  EXPECT_NEAR(marks[2].height1, 7.5, 1e-9);
  EXPECT_NEAR(marks[1].symbol.x, -5.0, 1e-9);
  EXPECT_NEAR(marks[2].symbol.x, marks[1].symbol.x, 1e-9);
  EXPECT_NEAR(marks[2].symbol.y, 4.5, 1e-9);

  if (zktest::EzdxfPython().empty()) GTEST_SKIP() << "python3-ezdxf is not importable (make setup installs it)";
  const zktest::EzdxfReport report = zktest::ReadWithEzdxf(dxf_);
  ASSERT_TRUE(report.ok) << report.errors;
  EXPECT_NE(report.find({"\"entity\": \"TEXT\"", "\"text\": \"+4.20\""}), "") << report.output;
  EXPECT_NE(report.find({"\"entity\": \"TEXT\"", "\"text\": \"+7.50\""}), "") << report.output;
}

// The base dialog's rows: row 2 switched off empties value 2's texts, and a plan mark whose link
// box is checked without a picked section mark is not linked.
TEST_F(HeightCreationRun, PlanMarkTakesTheDialogRows) {
  const std::string saved = dir_.file("plan.dwg");
  const zktest::ZhostResult run = Run({
      "SAVEAS", saved,
      "QTRV_HdimPlan", "5,5",
      "%dialog 5042 set 1097 OKFF", "%dialog 5042 set 1001 2.75", "%dialog 5042 set 1095 roh",
      "%dialog 5042 check 1104 1",
      "%dialog 5042 set 1098 P2", "%dialog 5042 set 1002 9", "%dialog 5042 set 1096 S2",
      "%dialog 5042 check 1104 0",
      "%dialog 5042 check 1116 1",
      "%dialog 5042 click 1070",
  });
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_TRUE(Contains(run.out, kPlanPrompt)) << run.out;
  const std::vector<SavedMark> marks = SavedMarks(dwg_);
  ASSERT_EQ(marks.size(), 1u) << run.out;
  const SavedMark& mark = marks[0];
  EXPECT_NE(mark.plan, 0);
  EXPECT_DOUBLE_EQ(mark.height1, 2.75);
  EXPECT_DOUBLE_EQ(mark.height2, 0.0);
  const std::vector<std::string> texts = {"OKFF", "roh", "", "", "2.75", ""};
  EXPECT_EQ(mark.texts, texts);
  EXPECT_EQ(mark.autoValue1, 0);
  EXPECT_EQ(mark.autoHandle1, "");
}

// The dialog's link controls need a saved drawing: before the save they are disabled and the
// explanation says why.
TEST_F(HeightCreationRun, UnsavedDrawingOffersNoLinks) {
  const zktest::ZhostResult run = Run({"QTRV_HdimPlan", "5,5", "%dialog 5042 print", "%dialog 5042 click 2"});
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_TRUE(Contains(run.out, "Werte und vorgabe Vor- und Nachtexte eingeben;  Die automatische")) << run.out;
  const size_t link = run.out.find("1116 checkbox");
  ASSERT_NE(link, std::string::npos);
  EXPECT_TRUE(Contains(run.out.substr(link, run.out.find('\n', link) - link), "disabled")) << run.out;
  EXPECT_TRUE(SavedMarks(dwg_).empty());
}

// A plan mark linked by picking a section mark of the same drawing takes its value and keeps the
// link; moving the section mark changes the plan mark's value.
TEST_F(HeightCreationRun, PlanMarkLinkedToASectionMark) {
  const std::string saved = dir_.file("linked.dwg");
  const zktest::ZhostResult run = Run({
      "QTRV_HdimFront", "0,0", "%dialog 5042 click 1070", "0,10", "-5,10", "",
      "SAVEAS", saved,
      "QTRV_HdimPlan", "50,50",
      "%dialog 5042 click 1152", "%menu 32896", "-5,10",
      "%dialog 5042 click 1070",
      "MOVE", "-5,10", "", "0,0", "0,1",
  });
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  const std::vector<SavedMark> marks = SavedMarks(dwg_);
  ASSERT_EQ(marks.size(), 3u) << run.out;
  const SavedMark& plan = marks[2];
  EXPECT_NE(plan.plan, 0);
  EXPECT_EQ(plan.autoValue1, 1) << run.out;
  EXPECT_EQ(plan.autoHandle1, marks[1].handle) << run.out;
  EXPECT_EQ(marks[1].reactors, std::vector<std::string>{plan.handle});
  EXPECT_NEAR(marks[1].height1, 11.0, 1e-9) << run.out;
  EXPECT_NEAR(plan.height1, 11.0, 1e-9) << "manual text " << plan.texts[TX_VALUE1];
}

// A plan mark linked to a section mark of another open drawing keeps the drawing and the handle
// as its link; after the section mark is moved there, the palette's link refresh reads the
// section drawing from its file and the plan mark shows the new value.
TEST_F(HeightCreationRun, LinkAcrossDrawingsFollowsTheRefresh) {
  const std::string section = dir_.file("section.dwg");
  const std::string planFile = dir_.file("plan.dwg");
  std::vector<std::string> lines = zktest::PlanMarkLinkedIntoAnotherFile(section, planFile);
  lines.push_back("SAVE");
  zktest::ZhostResult run = Run(lines);
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  std::vector<SavedMark> plan = SavedMarks(planFile);
  ASSERT_EQ(plan.size(), 1u) << run.out;
  const std::vector<SavedMark> sectionMarks = SavedMarks(section);
  ASSERT_EQ(sectionMarks.size(), 2u) << run.out;
  const std::string member = sectionMarks[1].handle;
  EXPECT_EQ(plan[0].autoValue1, 1) << run.out;
  EXPECT_NE(plan[0].autoHandle1.find(":" + member), std::string::npos) << plan[0].autoHandle1;
  EXPECT_NEAR(plan[0].height1, 10.0, 1e-9);

  run = RunMore({"MOVE", "-5,10", "", "0,0", "0,1", "SAVE"}, {"--open", section});
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  ASSERT_NEAR(SavedMarks(section).at(1).height1, 11.0, 1e-9) << run.out;
  EXPECT_NEAR(SavedMarks(planFile).at(0).height1, 10.0, 1e-9);  // not yet refreshed

  run = RunMore({"QTRV_Zenkora", "%dialog 129 menu 32897", "SAVE"}, {"--open", planFile});
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  plan = SavedMarks(planFile);
  ASSERT_EQ(plan.size(), 1u) << run.out;
  EXPECT_NEAR(plan[0].height1, 11.0, 1e-9) << run.out;
}

TEST_F(HeightCreationRun, LayerZeroForbiddenMakesNoMark) {
  presetIni_ =
      "[DH_MainOptions]\nForbidLayer0=1\nScale=1:100\n"
      "[DH_Scale2Layer]\nItem_0=<Unbekannt>=0=7\nItem_1=1:100=0=7\n";
  const zktest::ZhostResult run = Run({"QTRV_HdimFront", "0,0", "QTRV_HdimPlan", "0,0"});
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_EQ(CountOf(run.out, "Layer \"0\" ist verboten."), 2u) << run.out;
  EXPECT_FALSE(Contains(run.out, kBasePrompt)) << run.out;
  EXPECT_FALSE(Contains(run.out, kPlanPrompt)) << run.out;
  EXPECT_TRUE(SavedMarks(dwg_).empty());
}

// ESC at any prompt, or Cancel in the base dialog, ends the command: the marks made before stay,
// the pick in progress makes none, and no further prompt follows.
TEST_F(HeightCreationRun, EscapeOrCancelEndsTheCommand) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    size_t marks;
    const char* lastPrompt;  // the prompt the ESC or Cancel answered; it is asked once
  };
  const std::vector<Case> cases = {
      {"base prompt", {"QTRV_HdimFront", "*cancel*"}, 0, kBasePrompt},
      {"base dialog", {"QTRV_HdimFront", "0,0", "%dialog 5042 click 2"}, 0, kBasePrompt},
      {"member prompt", {"QTRV_HdimFront", "0,0", "%dialog 5042 click 1070", "*cancel*"}, 1, kMemberPrompt},
      {"symbol prompt",
       {"QTRV_HdimFront", "0,0", "%dialog 5042 click 1070", "1,1", "-1,1", "2,2", "*cancel*"},
       2,
       kSymbolPrompt},
      {"plan prompt", {"QTRV_HdimPlan", "*cancel*"}, 0, kPlanPrompt},
      {"plan dialog", {"QTRV_HdimPlan", "3,3", "%dialog 5042 click 2"}, 0, kPlanPrompt},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = c.lines;
    lines.push_back("LINE");  // the next command runs at once
    lines.push_back("*cancel*");
    const zktest::ZhostResult run = Run(lines);
    ASSERT_EQ(run.exitCode, 0) << c.name << "\n" << run.out << run.err;
    EXPECT_EQ(SavedMarks(dwg_).size(), c.marks) << c.name << "\n" << run.out;
    const size_t last = run.out.rfind(c.lastPrompt);
    ASSERT_NE(last, std::string::npos) << c.name << "\n" << run.out;
    const std::string after = run.out.substr(last + std::string(c.lastPrompt).size());
    for (const char* prompt : {kBasePrompt, kMemberPrompt, kPlanPrompt, kSymbolPrompt})
      EXPECT_FALSE(Contains(after, prompt)) << c.name << ": " << prompt << "\n" << run.out;
    EXPECT_TRUE(Contains(after, "Command: LINE")) << c.name << "\n" << run.out;
  }
}

// The palette around the command: height mode, "W1" set for the picks, the scale and layer boxes
// disabled while members are picked (they follow their base), and afterwards "W1" clear and the
// controls enabled again.
TEST_F(HeightCreationRun, PaletteDuringAndAfterTheCommand) {
  const zktest::ZhostResult run = Run({"QTRV_Zenkora", "QTRV_HdimFront", "0,0", "%dialog 5042 click 1070",
                                       "%dialog 129 print", "", "%dialog 129 print"});
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  const size_t during = run.out.find("[dialog 129]", run.out.find("[dialog 5042] ended"));
  ASSERT_NE(during, std::string::npos) << run.out;
  const size_t after = run.out.rfind("[dialog 129]");
  const std::string duringPrint = run.out.substr(during, after - during);
  const std::string afterPrint = run.out.substr(after);
  const auto line = [](const std::string& print, const std::string& start) {
    const size_t at = print.find(start);
    return at == std::string::npos ? std::string("<no " + start + ">") : print.substr(at, print.find('\n', at) - at);
  };
  EXPECT_TRUE(Contains(line(duringPrint, "1103 "), "check=1")) << duringPrint;
  EXPECT_TRUE(Contains(line(duringPrint, "1020 "), "disabled")) << duringPrint;
  EXPECT_TRUE(Contains(line(duringPrint, "1027 "), "disabled")) << duringPrint;
  EXPECT_TRUE(Contains(line(duringPrint, "1023 "), "disabled")) << duringPrint;
  EXPECT_TRUE(Contains(line(afterPrint, "1103 "), "check=0")) << afterPrint;
  EXPECT_TRUE(Contains(line(afterPrint, "1028 "), "items=3")) << afterPrint;
  for (const char* id : {"1020 ", "1027 ", "1023 ", "1094 "})
    EXPECT_TRUE(Contains(line(afterPrint, id), " enabled")) << id << afterPrint;
}

}  // namespace
