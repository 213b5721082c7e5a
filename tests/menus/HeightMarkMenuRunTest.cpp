// The items of the height-mark context menus run as a user runs them: a right click on a mark
// in the host program, the item chosen, the prompts and dialogs answered by the script. The
// saved drawing shows what changed: values, texts, options and group membership (m_idBase).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "host/db/AcDbEntity.h"
#include "host/rx/AcRxClass.h"
#include "host/win/TextConv.h"
#include "proxy/QBdimHeight.h"
#include "settings/GlobDimOptions.h"
#include "tests/proxy/heightcreation/HeightRunSupport.h"
#include "tests/support/SavedEntities.h"

namespace {

using zktest::Contains;
using zktest::SavedMark;
using zktest::SavedMarks;

// Two section groups and a plan mark. Group A: base 12 at 0,0 (value 0, prefix "B"), members 13
// and 14 at y 10 and 20 with their symbols at x -5 and the prefix "M" (the palette's, set after
// the base). Group B: base 15 at 100,5 (value 50), members 16 and 17 at y 15 and 25 with their
// symbols at x 105. Plan mark 18 at 50,50 (value 3). "Maßpunkte darstellen" is on, so the bases
// show and can be picked.
const std::vector<std::string> kGroups = {
    "QTRV_Zenkora", "%dialog 129 check 1017 1",
    "QTRV_HdimFront", "0,0", "%dialog 5042 set 1097 B", "%dialog 5042 click 1070",
    "%dialog 129 set 1099 M", "0,10", "-5,10", "0,20", "-5,20", "",
    "QTRV_HdimFront", "100,5", "%dialog 5042 set 1001 50", "%dialog 5042 click 1070",
    "100,15", "105,15", "100,25", "105,25", "",
    "QTRV_HdimPlan", "50,50", "%dialog 5042 set 1001 3", "%dialog 5042 click 1070",
};

// A mark as the tests compare it: group, values, symbol point, texts and the options the items
// change.
struct MarkState {
  // Handle of the group's base; "" when the mark has none, as for the plan mark.
  std::string base;
  double height1 = 0.0;
  double height2 = 0.0;
  // symbolX and symbolY are the PT_DIM point.
  double symbolX = 0.0;
  double symbolY = 0.0;
  // The texts in slot order, from TX_PREFIX1 to TX_VALUE2.
  std::vector<std::string> texts;
  int textAlign = 0;
  int lastType = 0;
  int format = 0;
  int noModify = 0;
  int userText = 0;
  int wipeOut = 0;
};

// The height marks of the drawing file by handle, and the number of its other entities.
struct SavedDrawing {
  // Keyed by handle string, so a std::map orders them "12", "13", … and two equal drawings
  // describe themselves alike.
  std::map<std::string, MarkState> marks;
  // A frame or temporary mark left in model space raises this count; the tests expect 0 or the
  // count of the drawing before.
  int others = 0;
};

SavedDrawing ReadDrawing(const std::string& dwg) {
  SavedDrawing drawing;
  zktest::ForEachSavedEntity(dwg, [&](AcDbEntity* entity) {
    // Every entity that is not a height mark is only counted.
    if (!entity->isKindOf(QBdimHeight::desc())) {
      ++drawing.others;
      return;
    }
    const QBdimHeight* mark = static_cast<const QBdimHeight*>(entity);
    MarkState m;
    m.base = zktest::HandleOf(mark->m_idBase);
    m.height1 = mark->m_dHeight1;
    m.height2 = mark->m_dHeight2;
    m.symbolX = mark->GetPoint(PT_DIM).x;
    m.symbolY = mark->GetPoint(PT_DIM).y;
    for (int slot = TX_PREFIX1; slot <= TX_VALUE2; ++slot) m.texts.push_back(zhost::ToUtf8(mark->GetText(slot).GetString()));
    m.textAlign = mark->GetInt(IND_I_TextAlign);
    m.lastType = mark->GetInt(IND_I_LastType);
    m.format = mark->GetInt(IND_I_Format);
    m.noModify = mark->GetInt(IND_I_HDimNoModify);
    m.userText = mark->GetInt(IND_I_HUserText);
    m.wipeOut = mark->GetInt(IND_I_WipeOutStatus);
    // The mark is stored under its own handle, which the tests use to name marks 12 to 18 of
    // kGroups.
    drawing.marks[zktest::HandleOf(mark->objectId())] = m;
  });
  return drawing;
}

// One line per mark, for messages and for comparing whole drawings.
std::string Describe(const SavedDrawing& drawing) {
  // Each mark becomes one line in handle order, followed by the count of other entities; the tests
  // compare these strings between drawings.
  std::ostringstream out;
  for (const auto& [handle, m] : drawing.marks) {
    out << handle << " base=" << m.base << " h=" << m.height1 << "/" << m.height2 << " at=" << m.symbolX << ","
        << m.symbolY << " align=" << m.textAlign << " type=" << m.lastType << " format=" << m.format
        << " fixed=" << m.noModify << " user=" << m.userText << " wipe=" << m.wipeOut << " texts=";
    for (const std::string& t : m.texts) out << "[" << t << "]";
    out << "\n";
  }
  out << "other entities: " << drawing.others << "\n";
  return out.str();
}

// Each run starts zhost on kGroups, so handles 12 to 18 are the marks described there.
class HeightMenuRun : public zktest::HeightRun {
 protected:
  // The groups, then `lines`; the drawing saved as dwg_.
  zktest::ZhostResult RunOnGroups(const std::vector<std::string>& lines) {
    // A drawing file left by the previous case would make SAVEAS ask.
    for (const std::string& file : {before_, after_, undone_}) std::filesystem::remove(file);
    // The groups come first, so the handles of their marks do not depend on the case's lines.
    std::vector<std::string> all = kGroups;
    all.insert(all.end(), lines.begin(), lines.end());
    return Run(all);
  }

  // The groups and `setup` saved as "before", then `lines`, saved as "after", then UNDO 1, saved
  // as "undone".
  zktest::ZhostResult RunAndUndo(const std::vector<std::string>& setup, const std::vector<std::string>& lines) {
    // Order of the script: setup, SAVEAS before, the item's lines, SAVEAS after, UNDO 1, SAVEAS
    // undone. The undone drawing is compared with before, so one UNDO step must take back
    // everything the item did.
    std::vector<std::string> all = setup;
    for (const std::string& line : {std::string("SAVEAS"), before_}) all.push_back(line);
    all.insert(all.end(), lines.begin(), lines.end());
    for (const std::string& line : {std::string("SAVEAS"), after_, std::string("UNDO"), std::string("1"),
                                    std::string("SAVEAS"), undone_})
      all.push_back(line);
    return RunOnGroups(all);
  }

  // These files are kept in the fixture's folder and removed at the start of every RunOnGroups.
  const std::string before_ = dir_.file("before.dwg");
  const std::string after_ = dir_.file("after.dwg");
  const std::string undone_ = dir_.file("undone.dwg");
};

// Every item that changes the drawing, each followed by UNDO: the item changed the drawing and
// UNDO gives back exactly the drawing before it, without a frame or any other entity left.
TEST_F(HeightMenuRun, UndoAfterEachItemRestoresTheDrawing) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
  };
  // Each case is the right click, the item and its answers; "#15" answers a selection by handle.
  const std::vector<Case> cases = {
      {"add by the chosen mark", {"%rclick -5,10", "%menu 32836", "0,30", "-5,30", ""}},
      {"add by the settings", {"%rclick -5,10", "%menu 32835", "0,30", "-5,30", ""}},
      {"add to the base", {"%rclick 0,0", "%menu 32818", "0,30", "-5,30", ""}},
      {"members of another group", {"%rclick -5,10", "%menu 32844", "105,15", "105,25", ""}},
      {"another group by its base", {"%rclick -5,10", "%menu 32844", "#15", ""}},
      {"align vertically", {"%rclick -5,10", "%menu 32822", "105,15", "105,25", ""}},
      {"align along a line", {"%rclick -5,10", "%menu 32824", "-20,0", "-30,100", "105,15", ""}},
      {"edit a member", {"%rclick -5,10", "%menu 32819", "%dialog 5042 set 1097 X", "%dialog 5042 click 1070"}},
      {"base values of the group",
       {"%rclick -5,10", "%menu 32845", "%dialog 5042 set 1001 100", "%dialog 5042 click 1070"}},
      {"fixed base", {"%rclick 0,0", "%menu 32825"}},
      {"text background", {"%rclick -5,10", "%menu 32886"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case is a run of its own, starting from a fresh kGroups drawing.
    const zktest::ZhostResult run = RunAndUndo({}, c.lines);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::string before = Describe(ReadDrawing(before_));
    // The after drawing must differ from before, so that an undone drawing equal to before cannot
    // pass just because the item did nothing.
    EXPECT_NE(Describe(ReadDrawing(after_)), before) << run.out;
    EXPECT_EQ(Describe(ReadDrawing(undone_)), before) << run.out;
  }
  // Properties taken from a mark whose symbol type was changed first.
  const zktest::ZhostResult run =
      RunAndUndo({"%rclick 105,15", "%menu 32819", "%dialog 5042 select 1099 Rohbaumaß - Spitze oben", "%dialog 5042 click 1070"},
                 {"%rclick -5,10", "%menu 32799", "105,15"});
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_NE(Describe(ReadDrawing(after_)), Describe(ReadDrawing(before_))) << run.out;
  EXPECT_EQ(Describe(ReadDrawing(undone_)), Describe(ReadDrawing(before_))) << run.out;
}

// What an item did, read from the saved drawing and the transcript.
struct ItemCase {
  const char* name;
  std::vector<std::string> lines;
  std::function<void(const SavedDrawing&, const std::string&)> check;
};

// The marks made by the run: those not among the handles of kGroups.
std::vector<MarkState> NewMarks(const SavedDrawing& drawing) {
  std::vector<MarkState> made;
  // kGroups holds handles 12 to 18, and made marks come after them: as strings, "19" and "1A" are
  // greater than "18", and a three-character handle such as "100" is caught by the length test.
  for (const auto& [handle, m] : drawing.marks)
    if (handle.size() > 2 || handle > "18") made.push_back(m);
  return made;
}

// Expected in the transcript when a group loses its last member.
const std::string kEmptyGroupMessage = "In der Gruppe befinden sich keine Symbole mehr.";

TEST_F(HeightMenuRun, ItemsChangeValuesTextsAndGroups) {
  const std::vector<ItemCase> cases = {
      {"on a member, added by the settings: the base's texts",
       {"%rclick -5,10", "%menu 32835", "0,30", "-5,30", ""},
       [](const SavedDrawing& d, const std::string&) {
         // Base 12 has value 0 at y 0, so the mark picked at y 30 gets 30; this item takes its
         // texts from the base ("B").
         const std::vector<MarkState> made = NewMarks(d);
         ASSERT_EQ(made.size(), 1u);
         EXPECT_EQ(made[0].base, "12");
         EXPECT_DOUBLE_EQ(made[0].height1, 30.0);
         EXPECT_EQ(made[0].texts[TX_PREFIX1], "B");
       }},
      {"added by the chosen mark: its texts",
       {"%rclick -5,10", "%menu 32836", "0,30", "-5,30", "0,-10", "-5,-10", ""},
       [](const SavedDrawing& d, const std::string&) {
         // Both new marks take the clicked mark's prefix "M", and with the base at 0,0 their value
         // equals their y: 30 and -10.
         const std::vector<MarkState> made = NewMarks(d);
         ASSERT_EQ(made.size(), 2u);
         for (const MarkState& m : made) {
           EXPECT_EQ(m.base, "12");
           EXPECT_EQ(m.texts[TX_PREFIX1], "M");
           EXPECT_DOUBLE_EQ(m.height1, m.symbolY);
         }
       }},
      {"added to the group on its base",
       {"%rclick 0,0", "%menu 32818", "0,30", "-5,30", ""},
       [](const SavedDrawing& d, const std::string&) {
         const std::vector<MarkState> made = NewMarks(d);
         ASSERT_EQ(made.size(), 1u);
         EXPECT_EQ(made[0].base, "12");
         EXPECT_EQ(made[0].texts[TX_PREFIX1], "B");
       }},
      {"all members of another group: their base goes with message 32946",
       {"%rclick -5,10", "%menu 32844", "105,15", "105,25", ""},
       [](const SavedDrawing& d, const std::string& out) {
         // Both members leave group B, so base 15 is erased and the message is shown; in group A,
         // with base 0 at y 0, their values become 15 and 25.
         EXPECT_EQ(d.marks.count("15"), 0u);
         EXPECT_EQ(d.marks.at("16").base, "12");
         EXPECT_EQ(d.marks.at("17").base, "12");
         EXPECT_DOUBLE_EQ(d.marks.at("16").height1, 15.0);
         EXPECT_DOUBLE_EQ(d.marks.at("17").height1, 25.0);
         EXPECT_TRUE(Contains(out, kEmptyGroupMessage));
       }},
      {"one member of another group: its base keeps the other",
       {"%rclick 0,0", "%menu 32844", "105,15", ""},
       [](const SavedDrawing& d, const std::string& out) {
         // Mark 17 stays in group B: base value 50 + (25 − 5) = 70, and the group still has a
         // member, so no message is shown.
         EXPECT_EQ(d.marks.at("16").base, "12");
         EXPECT_EQ(d.marks.at("17").base, "15");
         EXPECT_DOUBLE_EQ(d.marks.at("17").height1, 70.0);
         EXPECT_FALSE(Contains(out, kEmptyGroupMessage));
       }},
      {"another group by its base: the whole group, the base erased",
       {"%rclick -5,20", "%menu 32844", "#15", "#18", ""},
       [](const SavedDrawing& d, const std::string& out) {
         // Picking base 15 brings its whole group in and erases the base; plan mark 18, also
         // picked, keeps no base.
         EXPECT_EQ(d.marks.count("15"), 0u);
         EXPECT_EQ(d.marks.at("16").base, "12");
         EXPECT_DOUBLE_EQ(d.marks.at("17").height1, 25.0);
         EXPECT_EQ(d.marks.at("18").base, "");
         EXPECT_FALSE(Contains(out, kEmptyGroupMessage));
       }},
      {"aligned vertically: members only",
       {"%rclick -5,10", "%menu 32822", "105,15", "#15", "#18", ""},
       [](const SavedDrawing& d, const std::string&) {
         // Mark 16 moves to the clicked mark's symbol x of -5 and keeps y 15 and its group B value
         // of 50 + (15 − 5) = 60. Mark 17 was not picked; base 15 and plan mark 18 are skipped
         // although picked.
         EXPECT_DOUBLE_EQ(d.marks.at("16").symbolX, -5.0);
         EXPECT_DOUBLE_EQ(d.marks.at("16").symbolY, 15.0);
         EXPECT_DOUBLE_EQ(d.marks.at("16").height1, 60.0);
         EXPECT_DOUBLE_EQ(d.marks.at("17").symbolX, 105.0);
         EXPECT_DOUBLE_EQ(d.marks.at("15").symbolX, 100.0);
         EXPECT_DOUBLE_EQ(d.marks.at("18").symbolX, 50.0);
       }},
      {"aligned along a sloping line",
       {"%rclick -5,10", "%menu 32824", "-20,0", "-30,100", "105,15", "-5,20", ""},
       [](const SavedDrawing& d, const std::string&) {
         // The line from -20,0 to -30,100 gives x = -20 − 0.1·y: mark 16 at y 15 gets -21.5, and
         // mark 14 at y 20 gets -22 with its y unchanged.
         EXPECT_NEAR(d.marks.at("16").symbolX, -21.5, 1e-9);
         EXPECT_NEAR(d.marks.at("14").symbolX, -22.0, 1e-9);
         EXPECT_DOUBLE_EQ(d.marks.at("14").symbolY, 20.0);
       }},
      {"a line parallel to the levels leaves the symbols",
       {"%rclick -5,10", "%menu 32824", "-20,0", "20,0", "105,15", ""},
       [](const SavedDrawing& d, const std::string&) { EXPECT_DOUBLE_EQ(d.marks.at("16").symbolX, 105.0); }},
      {"base values changed on a member: every member follows",
       {"%rclick -5,10", "%menu 32845", "%dialog 5042 set 1001 100", "%dialog 5042 click 1070"},
       [](const SavedDrawing& d, const std::string&) {
         // The new base value of 100 moves members 13 and 14 to 100 + 10 and 100 + 20; group B
         // keeps its 60.
         EXPECT_DOUBLE_EQ(d.marks.at("12").height1, 100.0);
         EXPECT_DOUBLE_EQ(d.marks.at("13").height1, 110.0);
         EXPECT_DOUBLE_EQ(d.marks.at("14").height1, 120.0);
         EXPECT_DOUBLE_EQ(d.marks.at("16").height1, 60.0);
       }},
      {"base texts changed on the base: the values stay",
       {"%rclick 0,0", "%menu 32831", "%dialog 5042 set 1097 NN", "%dialog 5042 check 1115 1",
        "%dialog 5042 click 1070"},
       [](const SavedDrawing& d, const std::string&) {
         // Only texts and the fixed flag change; the base value 0 and member 13's value and prefix
         // stay.
         EXPECT_EQ(d.marks.at("12").texts[TX_PREFIX1], "NN");
         EXPECT_EQ(d.marks.at("12").noModify, 1);
         EXPECT_DOUBLE_EQ(d.marks.at("12").height1, 0.0);
         EXPECT_DOUBLE_EQ(d.marks.at("13").height1, 10.0);
         EXPECT_EQ(d.marks.at("13").texts[TX_PREFIX1], "M");
       }},
      {"a member edited without manual changes keeps its computed values",
       {"%rclick -5,10", "%menu 32819", "%dialog 5042 set 1097 X", "%dialog 5042 click 1070"},
       [](const SavedDrawing& d, const std::string&) {
         // With no manual value, the value text still shows the computed 10 and userText stays 0.
         const MarkState& m = d.marks.at("13");
         EXPECT_EQ(m.texts[TX_PREFIX1], "X");
         EXPECT_EQ(m.texts[TX_VALUE1], "10");
         EXPECT_EQ(m.userText, 0);
         EXPECT_DOUBLE_EQ(m.height1, 10.0);
       }},
      {"a member's manual value and symbol type",
       {"%rclick -5,10", "%menu 32819", "%dialog 5042 check 1115 1", "%dialog 5042 set 1001 12,5",
        "%dialog 5042 select 1099 Fertigmaß - Spitze oben", "%dialog 5042 click 1070"},
       [](const SavedDrawing& d, const std::string&) {
         // The manual value is kept as the text "12,5" with userText 1, while height1 stays at the
         // computed 10.
         const MarkState& m = d.marks.at("13");
         EXPECT_EQ(m.userText, 1);
         EXPECT_EQ(m.texts[TX_VALUE1], "12,5");
         EXPECT_EQ(m.lastType, 4);
         EXPECT_DOUBLE_EQ(m.height1, 10.0);
       }},
      {"a plan mark's values and second row",
       {"%rclick 50,50", "%menu 32819", "%dialog 5042 set 1001 4,25", "%dialog 5042 check 1104 1",
        "%dialog 5042 set 1002 5", "%dialog 5042 set 1098 R", "%dialog 5042 click 1070"},
       [](const SavedDrawing& d, const std::string&) {
         // The comma decimal "4,25" is read as 4.25; the second row brings height2 5, its prefix
         // "R" and format 3.
         const MarkState& m = d.marks.at("18");
         EXPECT_DOUBLE_EQ(m.height1, 4.25);
         EXPECT_DOUBLE_EQ(m.height2, 5.0);
         EXPECT_EQ(m.texts[TX_PREFIX2], "R");
         EXPECT_EQ(m.format, 3);
       }},
      {"fixed base switched on and off",
       {"%rclick 0,0", "%menu 32825", "%rclick 0,0", "%menu 32825", "%rclick 0,0", "%menu 32825"},
       [](const SavedDrawing& d, const std::string& out) {
         // Three toggles end in the on state, and a menu opened after the first toggle lists the
         // item checked.
         EXPECT_EQ(d.marks.at("12").noModify, 1);
         EXPECT_TRUE(Contains(out, "32825 Bezugsebene fixiert [x]")) << out;
       }},
      {"text background",
       {"%rclick -5,10", "%menu 32886"},
       [](const SavedDrawing& d, const std::string&) {
         // Only the clicked mark gets the background.
         EXPECT_EQ(d.marks.at("13").wipeOut, 1);
         EXPECT_EQ(d.marks.at("14").wipeOut, 0);
       }},
      {"properties taken from another section mark",
       {"%rclick 105,15", "%menu 32819", "%dialog 5042 select 1099 Rohbaumaß - Spitze oben", "%dialog 5042 click 1070",
        "%rclick -5,10", "%menu 32799", "105,15"},
       [](const SavedDrawing& d, const std::string&) {
         // The type comes from mark 16 (5), while mark 13 keeps its group and value.
         EXPECT_EQ(d.marks.at("13").lastType, 5);
         EXPECT_EQ(d.marks.at("13").base, "12");
         EXPECT_DOUBLE_EQ(d.marks.at("13").height1, 10.0);
       }},
      {"properties of a plan mark are not taken by a section mark",
       {"%rclick -5,10", "%menu 32799", "50,50"},
       [](const SavedDrawing& d, const std::string&) { EXPECT_EQ(d.marks.at("13").lastType, 1); }},
      {"the group selected",
       {"%rclick -5,10", "%menu 32820", "LIST"},
       [](const SavedDrawing&, const std::string& out) {
         // Only the output after the last "Command: LIST" is counted: group A's three marks, none
         // of group B.
         const std::string listed = out.substr(out.rfind("Command: LIST"));
         EXPECT_EQ(zktest::CountOf(listed, "Handle = "), 3u) << listed;
         EXPECT_FALSE(Contains(listed, "Handle = 15")) << listed;
       }},
      {"the base selected",
       {"%rclick -5,20", "%menu 32821", "LIST"},
       [](const SavedDrawing&, const std::string& out) {
         // Here only base 12 is selected.
         const std::string listed = out.substr(out.rfind("Command: LIST"));
         EXPECT_EQ(zktest::CountOf(listed, "Handle = "), 1u) << listed;
         EXPECT_TRUE(Contains(listed, "Handle = 12")) << listed;
       }},
      {"the mark's format as the palette's default",
       {"%rclick -5,10", "%menu 32819", "%dialog 5042 select 1099 Fertigmaß - Spitze oben", "%dialog 5042 click 1070",
        "%dialog 129 set 1099 Z", "%rclick -5,10", "%menu 32800", "%dialog 129 print"},
       [this](const SavedDrawing&, const std::string& out) {
         // The palette field set to "Z" shows the mark's "M" again, and the settings file holds
         // the mark's type 4.
         EXPECT_TRUE(Contains(out.substr(out.rfind("%dialog 129 print")), "1099 edit \"M\"")) << out;
         EXPECT_TRUE(Contains(zktest::ReadFileBytes(IniPath()), "LastType3=4"));
       }},
      {"the properties dialog opens over the mark",
       {"%rclick -5,10", "%menu 32887"},
       [](const SavedDrawing&, const std::string& out) {
         EXPECT_TRUE(Contains(out, "[dialog 102] \"Eigenschaften\" opened")) << out;
       }},
  };
  for (const ItemCase& c : cases) {
    SCOPED_TRACE(c.name);
    const zktest::ZhostResult run = RunOnGroups(c.lines);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const SavedDrawing drawing = ReadDrawing(dwg_);
    c.check(drawing, run.out);
    // No case may leave a frame or any other entity behind.
    EXPECT_EQ(drawing.others, 0) << run.out;
  }
}

// A point inside value 1's text of each mark of the drawing file, as "x,y" by handle.
std::map<std::string, std::string> TextPoints(const std::string& dwg) {
  // Bases are skipped, so kGroups yields five points: marks 13, 14, 16, 17 and 18.
  std::map<std::string, std::string> points;
  zktest::ForEachSavedEntity(dwg, [&](AcDbEntity* entity) {
    if (!entity->isKindOf(QBdimHeight::desc())) return;
    QBdimHeight* mark = static_cast<QBdimHeight*>(entity);
    if (mark->IsBase()) return;
    HeightValueText text;
    mark->BuildValueText(1, text);
    const AcGeVector3d along = text.ptEnd - text.ptBase;
    // The middle of the value text's baseline, moved half the text height along the left normal (z
    // × direction), so a click there lands inside the text.
    const AcGePoint3d at = text.ptBase + along * 0.5 + AcGeVector3d::kZAxis.crossProduct(along.normal()) * (text.height * 0.5);
    std::ostringstream out;
    // Ten digits, so the script's pick gives back the computed coordinates.
    out.precision(10);
    out << at.x << "," << at.y;
    points[zktest::HandleOf(mark->objectId())] = out.str();
  });
  return points;
}

// The text position dialog: the right-clicked mark is picked at once, two more are picked, a
// plan mark is ignored; one click gives all three the code; their frames go with the dialog,
// and UNDO takes the codes back.
TEST_F(HeightMenuRun, TextPositionsForThreeMarksAtOnce) {
  // The first run only saves the groups as dwg_; the text points are read from it.
  ASSERT_EQ(RunOnGroups({}).exitCode, 0);
  std::map<std::string, std::string> at = TextPoints(dwg_);
  ASSERT_EQ(at.size(), 5u);
  const std::string saved = dir_.file("positions.dwg");
  // The run opens dwg_ again: a right click on 13's text, picks of 14, plan mark 18 and 16, an
  // empty line ending the picks, then the dialog is printed, one position button clicked and
  // confirmed, saved, undone and saved again.
  const zktest::ZhostResult run = RunMore({"QTRV_Zenkora", "%rclick " + at["13"], "%menu 32823", at["14"], at["18"],
                                           at["16"], "", "%dialog 5043 print", "%dialog 5043 click 1047",
                                           "%dialog 5043 click 1070", "SAVEAS", saved, "UNDO", "1", "SAVEAS", undone_},
                                          {"--open", dwg_});
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  // The dialog counts three marks: the clicked one and the two section picks.
  EXPECT_TRUE(Contains(run.out, "1045 edit \"3\"")) << run.out;
  const SavedDrawing drawing = ReadDrawing(saved);
  for (const char* handle : {"13", "14", "16"}) EXPECT_EQ(drawing.marks.at(handle).textAlign, 12) << handle << run.out;
  // Mark 17 was not picked and plan mark 18 was ignored.
  for (const char* handle : {"17", "18"}) EXPECT_NE(drawing.marks.at(handle).textAlign, 12) << handle;
  EXPECT_EQ(drawing.others, 0) << run.out;
  // The undone drawing must equal the drawing that was opened.
  EXPECT_EQ(Describe(ReadDrawing(undone_)), Describe(ReadDrawing(dwg_))) << run.out;
}

// Picking a mark twice takes it out again: the position buttons stay disabled and nothing
// changes when the dialog closes.
TEST_F(HeightMenuRun, APickTwiceForgetsTheMark) {
  ASSERT_EQ(RunOnGroups({}).exitCode, 0);
  std::map<std::string, std::string> at = TextPoints(dwg_);
  const std::string saved = dir_.file("positions.dwg");
  const zktest::ZhostResult run =
      RunMore({"QTRV_Zenkora", "%rclick " + at["13"], "%menu 32823", at["13"], "", "%dialog 5043 print",
               "%dialog 5043 close", "SAVEAS", saved},
              {"--open", dwg_});
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_TRUE(Contains(run.out, "1045 edit \"0\"")) << run.out;
  EXPECT_TRUE(Contains(run.out, "1047 button \"12\" visible disabled")) << run.out;
  // Closing the dialog leaves the saved drawing equal to the opened one.
  EXPECT_EQ(Describe(ReadDrawing(saved)), Describe(ReadDrawing(dwg_)));
}

// Items that must change nothing: on a member whose base was erased, on marks of a locked
// layer, a fixed base moved, Cancel in the dialogs and ESC at the picks. The drawing stays as
// it was before the item, no frame is left, and the transcript says what happened.
TEST_F(HeightMenuRun, BadInputChangesNothingAndSaysWhy) {
  struct Case {
    const char* name;
    std::vector<std::string> setup;
    std::vector<std::string> lines;
    std::string said;
  };
  // With the reactors stopped the base goes alone, as from a drawing that lost it.
  const std::vector<std::string> baseErased = {"QTRV_DRStop", "ERASE", "#12", "", "QTRV_DRStart"};
  const std::vector<std::string> layerLocked = {"-LAYER", "LOck", "DIM_1_100", ""};
  const std::string missing = " !BasePoint!!!! ";
  const std::string locked = "Objekt auf gesperrtem Layer, Bearbeitung nicht möglich!";
  // The dialog cases expect this end code in the transcript.
  const std::string cancelled = "ended with 2 (IDCANCEL)";
  const std::vector<Case> cases = {
      {"added by the settings, base erased", baseErased, {"%rclick -5,10", "%menu 32835"}, missing},
      {"base values, base erased", baseErased, {"%rclick -5,10", "%menu 32845"}, missing},
      {"member edited, base erased", baseErased, {"%rclick -5,10", "%menu 32819"}, missing},
      {"other groups added, base erased", baseErased, {"%rclick -5,10", "%menu 32844"}, missing},
      {"base selected, base erased", baseErased, {"%rclick -5,10", "%menu 32821"}, missing},
      {"member edited, layer locked", layerLocked, {"%rclick -5,10", "%menu 32819"}, locked},
      {"other groups added, layer locked", layerLocked, {"%rclick -5,10", "%menu 32844"}, locked},
      {"aligned, layer locked", layerLocked, {"%rclick -5,10", "%menu 32822"}, locked},
      {"text positions, layer locked", layerLocked, {"%rclick -5,10", "%menu 32823"}, locked},
      {"fixed base, layer locked", layerLocked, {"%rclick 0,0", "%menu 32825"}, locked},
      {"fixed base moved (ignored without a message)", {"%rclick 0,0", "%menu 32825"},
       {"MOVE", "#12", "", "0,0", "0,10"}, ""},
      {"member edit cancelled", {},
       {"%rclick -5,10", "%menu 32819", "%dialog 5042 set 1097 X", "%dialog 5042 click 2"}, cancelled},
      {"base values cancelled", {},
       {"%rclick 0,0", "%menu 32831", "%dialog 5042 set 1001 9", "%dialog 5042 click 2"}, cancelled},
      {"plan mark added, dialog cancelled", {}, {"%rclick 50,50", "%menu 32836", "60,60", "%dialog 5042 click 2"},
       cancelled},
      {"text positions closed", {}, {"%rclick -5,10", "%menu 32823", "", "%dialog 5043 close"}, cancelled},
      {"ESC at the pattern mark", {}, {"%rclick -5,10", "%menu 32799", "*cancel*"}, "*Cancel*"},
      {"ESC in the selection of other groups", {}, {"%rclick -5,10", "%menu 32844", "105,15", "*cancel*"},
       "*Cancel*"},
      {"ESC in the selection to align", {}, {"%rclick -5,10", "%menu 32822", "105,15", "*cancel*"}, "*Cancel*"},
      {"ESC at the end of the line", {}, {"%rclick -5,10", "%menu 32824", "-20,0", "*cancel*"}, "*Cancel*"},
      {"ESC at the measured point", {}, {"%rclick -5,10", "%menu 32835", "*cancel*"}, "*Cancel*"},
      {"ESC at the symbol", {}, {"%rclick -5,10", "%menu 32836", "0,30", "*cancel*"}, "*Cancel*"},
      {"ESC at the text picks", {}, {"%rclick -5,10", "%menu 32823", "*cancel*", "%dialog 5043 click 1070"},
       "*Cancel*"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines = c.setup;
    // Before is saved after the setup, so the comparison checks only the item's lines, not the
    // setup's.
    for (const std::string& line : {std::string("SAVEAS"), before_}) lines.push_back(line);
    lines.insert(lines.end(), c.lines.begin(), c.lines.end());
    const zktest::ZhostResult run = RunOnGroups(lines);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(Describe(ReadDrawing(dwg_)), Describe(ReadDrawing(before_))) << run.out;
    // The message is searched from where the before path appears in the transcript, so output of
    // kGroups and the setup does not count; an empty said, as for the moved fixed base, is always
    // found.
    EXPECT_TRUE(Contains(run.out.substr(run.out.find(before_)), c.said)) << run.out;
  }
}

}  // namespace
