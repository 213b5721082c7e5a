// Grip editing (%grip), STRETCH, SCALE and running object snaps on the host's own lines,
// polylines and circles, driven by real zhost runs and checked on the saved drawing's listing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TempDir.h"
#include "tests/support/ZhostRun.h"

namespace {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The drawing every case starts from: a line, an open polyline and a circle.
const std::vector<std::string> kPlan = {
    "LINE", "0,0", "100,0", "",
    "PLINE", "0,50", "10,50", "10,60", "",
    "CIRCLE", "200,0", "10",
};

struct EditRun {
  std::string out;   // the transcript of the editing run
  std::string list;  // LIST ALL of the drawing it saved, read back in a new session
};

// Draws the plan, runs the script lines, saves; a second session opens the file and lists it.
EditRun EditPlan(const std::vector<std::string>& script) {
  zktest::TempDir dir;
  std::vector<std::string> lines = kPlan;
  lines.insert(lines.end(), script.begin(), script.end());
  const std::string dwg = dir.file("plan.dwg");
  auto edit = zktest::RunZhost({"--no-modules", "--appdata", dir.file("appdata"), "--save", dwg,
                                zktest::WriteScript(dir.file("edit.scr"), lines)});
  EXPECT_EQ(edit.exitCode, 0) << edit.err << edit.out;
  auto list = zktest::RunZhost({"--no-modules", "--appdata", dir.file("appdata"), "--open", dwg,
                                zktest::WriteScript(dir.file("list.scr"), {"LIST", "ALL", ""})});
  EXPECT_EQ(list.exitCode, 0) << list.err << list.out;
  return {edit.out, list.out.substr(list.out.find("Command: LIST"))};
}

const std::string& Untouched() {
  static const std::string list = EditPlan({}).list;
  return list;
}

struct EditCase {
  const char* name;
  std::vector<std::string> script;
  std::vector<std::string> expected;  // parts of the saved drawing's listing
  const char* undoSteps = "1";        // the commands the script runs
};

// Each edit changes the saved drawing as expected; the same edit followed by UNDO saves the
// drawing exactly as it was.
TEST(GripStretchScale, EditsChangeTheDrawingAndUndoGivesItBack) {
  const EditCase cases[] = {
      {"line end grip", {"%click 50,0", "%grip 100,0", "100,50"},
       {"to point, X=  100.0000  Y=   50.0000"}},
      {"line mid grip moves the line", {"%click 50,0", "%grip 51,1", "50,20"},
       {"from point, X=    0.0000  Y=   20.0000", "to point, X=  100.0000  Y=   20.0000"}},
      {"polyline vertex grip", {"%click 5,50", "%grip 10,50", "20,45"},
       {"at point X=   20.0000  Y=   45.0000", "at point X=   10.0000  Y=   60.0000"}},
      {"circle quadrant grip sets the radius", {"%click 210,0", "%grip 210,0", "225,0"},
       {"center point, X=  200.0000  Y=    0.0000", "radius    25.0000"}},
      {"circle centre grip moves it", {"%click 210,0", "%grip 200,0", "300,10"},
       {"center point, X=  300.0000  Y=   10.0000", "radius    10.0000"}},
      {"a grip shared by two selected objects moves both",
       {"%click 50,0", "%grip 0,0", "0,50", "%click 10,55", "%grip 0,50", "-10,40"},
       {"from point, X=  -10.0000  Y=   40.0000", "at point X=  -10.0000  Y=   40.0000"},
       "2"},
      {"stretch moves the points in the window", {"STRETCH", "95,-5", "105,5", "0,0", "10,5"},
       {"from point, X=    0.0000  Y=    0.0000", "to point, X=  110.0000  Y=    5.0000"}},
      {"stretch moves a polyline's vertex", {"STRETCH", "5,45", "15,55", "0,0", "10,5"},
       {"at point X=    0.0000  Y=   50.0000", "at point X=   20.0000  Y=   55.0000",
        "at point X=   10.0000  Y=   60.0000"}},
      {"stretch moves whole objects inside the window", {"STRETCH", "185,-15", "215,15", "D", "5,5"},
       {"center point, X=  205.0000  Y=    5.0000", "radius    10.0000", "to point, X=  100.0000  Y=    0.0000"}},
      {"scale by a factor", {"SCALE", "210,0", "", "200,0", "2"},
       {"center point, X=  200.0000  Y=    0.0000", "radius    20.0000"}},
      {"scale by reference", {"SCALE", "50,0", "", "0,0", "R", "100", "250"},
       {"to point, X=  250.0000  Y=    0.0000"}},
      {"scale factor as a distance to a point", {"SCALE", "5,50", "", "0,50", "0,53"},
       {"at point X=   30.0000  Y=   50.0000", "at point X=   30.0000  Y=   80.0000"}},
  };
  for (const EditCase& c : cases) {
    SCOPED_TRACE(c.name);
    EditRun edited = EditPlan(c.script);
    for (const std::string& part : c.expected) EXPECT_TRUE(Has(edited.list, part)) << part << "\n" << edited.list;
    EXPECT_NE(edited.list, Untouched());
    std::vector<std::string> undone = c.script;
    undone.insert(undone.end(), {"UNDO", c.undoSteps});
    EXPECT_EQ(EditPlan(undone).list, Untouched()) << "UNDO after " << c.name;
  }
}

// Wrong or cancelled input says why and leaves the drawing alone.
TEST(GripStretchScale, BadInputAndEscapeChangeNothing) {
  const struct {
    const char* name;
    std::vector<std::string> script;
    std::string message;
  } cases[] = {
      {"grip without a selection", {"%grip 100,0", "100,50"}, "No object is selected"},
      {"grip far from any grip", {"%click 50,0", "%grip 70,0", "100,50"}, "No grip of the selected objects lies at 70,0"},
      {"grip without a point", {"%click 50,0", "%grip here"}, "%grip expects a point"},
      {"escape at the stretch point", {"%click 50,0", "%grip 100,0", "*cancel*"}, "Specify stretch point: *Cancel*"},
      {"scale factor zero then negative then escape", {"SCALE", "210,0", "", "200,0", "0", "-2", "*cancel*"},
       "Value must be positive and nonzero."},
      {"scale reference of two equal points", {"SCALE", "210,0", "", "200,0", "R", "5,5", "5,5", "*cancel*"},
       "Value must be positive and nonzero."},
      {"escape at the scale base point", {"SCALE", "210,0", "", "*cancel*"}, "Specify base point: *Cancel*"},
      {"escape at the reference length", {"SCALE", "210,0", "", "200,0", "R", "*cancel*"},
       "Specify reference length <1.0000>: *Cancel*"},
      {"escape at the new length", {"SCALE", "210,0", "", "200,0", "R", "10", "*cancel*"},
       "Specify new length <1.0000>: *Cancel*"},
      {"escape at the first corner", {"STRETCH", "*cancel*"}, "Specify first corner: *Cancel*"},
      {"escape at the opposite corner", {"STRETCH", "95,-5", "*cancel*"}, "Specify opposite corner: *Cancel*"},
      {"escape at the stretch base point", {"STRETCH", "95,-5", "105,55", "*cancel*"},
       "<Displacement>: *Cancel*"},
      {"escape at the stretch second point", {"STRETCH", "95,-5", "105,55", "0,0", "*cancel*"},
       "displacement>: *Cancel*"},
      {"an empty stretch window", {"STRETCH", "500,500", "510,510"}, "No objects found in the window"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EditRun edited = EditPlan(c.script);
    EXPECT_TRUE(Has(edited.out, c.message)) << edited.out;
    EXPECT_EQ(edited.list, Untouched());
  }
}

// With running snaps on, a picked point goes to the nearest snap point of the objects under the
// aperture; a point typed relative to the last one is taken as typed.
TEST(ObjectSnap, PickedPointsSnapToTheRunningModes) {
  const struct {
    const char* name;
    std::vector<std::string> modes;  // how the modes are set
    std::string pick;
    std::string snapped;  // the new line's start as the listing shows it
  } cases[] = {
      {"end by OSMODE", {"SETVAR", "OSMODE", "1"}, "97,3", "X=  100.0000  Y=    0.0000"},
      {"mid by name", {"-OSNAP", "mid"}, "48,2", "X=   50.0000  Y=    0.0000"},
      {"centre", {"-OSNAP", "CENter"}, "209,1", "X=  200.0000  Y=    0.0000"},
      {"intersection", {"-OSNAP", "int"}, "5,48", "X=    5.0000  Y=   50.0000"},
      {"nearest of several modes", {"-OSNAP", "end,mid,cen"}, "53,1", "X=   50.0000  Y=    0.0000"},
      {"none", {"-OSNAP", "end,none"}, "97,3", "X=   97.0000  Y=    3.0000"},
      {"off bit keeps the modes but snaps nothing", {"SETVAR", "OSMODE", "16385"}, "97,3", "X=   97.0000  Y=    3.0000"},
      {"nothing in the aperture", {"-OSNAP", "end"}, "150,150", "X=  150.0000  Y=  150.0000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> script = {"LINE", "5,40", "5,70", ""};
    script.insert(script.end(), c.modes.begin(), c.modes.end());
    script.insert(script.end(), {"LINE", c.pick, "@0,-500", ""});
    EditRun edited = EditPlan(script);
    EXPECT_TRUE(Has(edited.list, "from point, " + c.snapped)) << edited.out << edited.list;
  }
}

TEST(ObjectSnap, UnknownModeNameIsRefusedAndAskedAgain) {
  EditRun edited = EditPlan({"-OSNAP", "endd,sideways", "cen", "LINE", "209,1", "@10,0", ""});
  EXPECT_TRUE(Has(edited.out, "Unknown object snap mode \"SIDEWAYS\".")) << edited.out;
  EXPECT_TRUE(Has(edited.list, "from point, X=  200.0000  Y=    0.0000")) << edited.list;
}

// Grip, stretch and snap points serve the stretch of a grip: the dragged end snaps too.
TEST(ObjectSnap, AGripDragSnaps) {
  EditRun edited = EditPlan({"-OSNAP", "cen", "%click 50,0", "%grip 100,0", "208,2"});
  EXPECT_TRUE(Has(edited.list, "to point, X=  200.0000  Y=    0.0000")) << edited.list;
}

}  // namespace
