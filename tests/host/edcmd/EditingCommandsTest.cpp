// The built-in drawing and editing commands driven by real zhost runs: drawing on several
// layers, editing, undo, saving and reading the file back, locked layers, read-only targets.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"
#include "tests/support/ZhostRun.h"

namespace {

using zktest::RunZhost;
using zktest::WriteScript;

// Plain substring test used for every transcript check; an empty part always matches, so a row of
// the escape table whose listed column is "" passes that check unconditionally.
bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// What the command that starts with the given echo printed, up to the next command prompt.
std::string Section(const std::string& out, const std::string& commandEcho, size_t from = 0) {
  // The echo must be followed by a newline, so "LIST" does not match a longer echo that starts
  // with the same letters; passing from skips earlier commands with the same echo, and an echo
  // that never appears yields "", which the callers assert against.
  size_t start = out.find("Command: " + commandEcho + "\n", from);
  if (start == std::string::npos) return "";
  // Searching from start + 9 steps past the nine characters of this section's own "Command: ", so
  // the next prompt is found instead; if none follows, the section runs to the end of the
  // transcript.
  size_t end = out.find("Command: ", start + 9);
  return out.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// A point as LIST shows it.
std::string XY(double x, double y) {
  // %10.4f pads each number to ten characters to match LIST's fixed columns: XY(200, 100) gives
  // "X=  200.0000  Y=  100.0000".
  char text[64];
  std::snprintf(text, sizeof text, "X=%10.4f  Y=%10.4f", x, y);
  return text;
}

// Counts non-overlapping matches: after each hit the search resumes past the whole part, so "aa"
// is found twice in "aaaa", not three times.
int Count(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

// Each call writes the lines as a script under dir and starts its own zhost run with modules off
// and an appdata folder inside the temp dir; two runs share only the files they leave in dir.
zktest::ZhostResult RunScript(const zktest::TempDir& dir, const std::string& name, const std::vector<std::string>& lines) {
  std::string script = WriteScript(dir.file(name), lines);
  return RunZhost({"--no-modules", "--appdata", dir.file("appdata"), script});
}

// The key story: draw on several layers, erase, move and undo, save; a new session opens the
// file and lists the same objects with the same handles and properties.
TEST(EditingCommands, DrawEditUndoSaveReopenListsTheSameObjects) {
  zktest::TempDir dir;
  std::string dwg = dir.file("plan.dwg");
  // -LAYER Make also makes Walls current, so the LINE and first CIRCLE land on Walls. ERASE picks
  // 100,25, the middle of the 100,0 to 100,50 segment. MOVE shifts the circle picked at 210,0 by
  // 0,100.
  auto first = RunScript(dir, "draw.scr", {
      "-LAYER", "Make", "Walls", "Color", "1", "", "New", "Doors,Notes", "",
      "LINE", "0,0", "100,0", "100,50", "",
      "CIRCLE", "200,0", "10",
      "-LAYER", "Set", "Doors", "",
      "ARC", "0,100", "50,150", "100,100",
      "PLINE", "0,200", "100,200", "A", "100,300", "L", "0,300", "",
      "ERASE", "100,25", "",
      "MOVE", "210,0", "", "0,0", "0,100",
      "-LAYER", "Set", "Notes", "",
      "TEXT", "0,-20", "5", "0", "Ground floor",
      "DIMLINEAR", "0,0", "100,0", "50,-10",
      "DIMALIGNED", "0,0", "100,100", "0,20",
      "CIRCLE", "500,500", "5",
      "UNDO", "1",
      "LIST", "ALL", "",
      "SAVEAS", dwg,
  });
  ASSERT_EQ(first.exitCode, 0) << first.err << first.out;
  // Only the LIST section is compared across sessions, because the command echoes and prompts
  // differ between the two runs.
  std::string before = Section(first.out, "LIST");
  ASSERT_FALSE(before.empty()) << first.out;
  // Erased line and undone circle are gone; the moved circle is at its new place.
  EXPECT_EQ(Count(before, "Handle"), 7) << before;
  EXPECT_TRUE(Has(before, "Walls")) << before;
  EXPECT_TRUE(Has(before, "Doors")) << before;
  EXPECT_TRUE(Has(before, "Notes")) << before;
  // The circle was centred at 200,0; a base point of 0,0 and a second point of 0,100 put it at
  // 200,100.
  EXPECT_TRUE(Has(before, "center point, " + XY(200, 100))) << before;
  // "500.0000" appears only if the circle at 500,500 survived the UNDO.
  EXPECT_FALSE(Has(before, "500.0000")) << before;
  EXPECT_TRUE(Has(first.out, "Dimension text = 100")) << first.out;
  // DIMALIGNED measures along the slope: the distance from 0,0 to 100,100 is 100·√2 = 141.4214.
  EXPECT_TRUE(Has(first.out, "Dimension text = 141.4214")) << first.out;
  EXPECT_TRUE(Has(first.out, "Saved \"" + dwg + "\"")) << first.out;

  // The second run uses the same dir, so it reads the file the first run saved.
  auto second = RunScript(dir, "reopen.scr", {"OPEN", dwg, "LIST", "ALL", ""});
  ASSERT_EQ(second.exitCode, 0) << second.err << second.out;
  std::string after = Section(second.out, "LIST");
  // Whole-section equality means handles, layers and geometry all survive the save and reopen
  // unchanged.
  EXPECT_EQ(after, before);
}

TEST(EditingCommands, LineUndoAndCloseAndOneUndoGroupPerCommand) {
  zktest::TempDir dir;
  // The first LINE draws 0,0 to 10,0, then 10,0 to 20,20, which U takes back. It continues to
  // 10,10, and C closes back to 0,0: three segments. The second LINE adds two segments that UNDO 1
  // removes together.
  auto r = RunScript(dir, "line.scr", {
      "LINE", "0,0", "10,0", "20,20", "U", "10,10", "C",
      "LIST", "ALL", "",
      "LINE", "0,0", "0,-10", "5,-10", "",
      "UNDO", "1",
      "LIST", "ALL", "",
  });
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::string list = Section(r.out, "LIST");
  // The first LIST holds three segments: 0,0 to 10,0, 10,0 to 10,10 and the closing 10,10 to 0,0.
  EXPECT_EQ(Count(list, "Handle"), 3) << list;
  EXPECT_FALSE(Has(list, XY(20, 20))) << "the undone segment is gone: " << list;
  EXPECT_TRUE(Has(list, XY(10, 10))) << list;
  // Undo takes back the whole second LINE command, both of its segments.
  std::string afterUndo = Section(r.out, "LIST", r.out.find("Command: UNDO"));
  EXPECT_EQ(Count(afterUndo, "Handle"), 3) << afterUndo;
}

TEST(EditingCommands, RotateCopyMirrorAndExplodeChangeTheGeometry) {
  zktest::TempDir dir;
  // ROTATE turns the line picked at 5,0 about 0,0 by 90°, giving 0,0 to 0,10. COPY places copies
  // at x = 10 and x = 20. The first MIRROR keeps its source and adds a line at x = 90, the
  // reflection of x = 10 across x = 50. The second MIRROR reflects the x = 20 copy across y = 50
  // and erases the source.
  auto r = RunScript(dir, "edits.scr", {
      "LINE", "0,0", "10,0", "",
      "ROTATE", "5,0", "", "0,0", "90",
      "COPY", "0,5", "", "0,0", "10,0", "20,0", "",
      "MIRROR", "10,5", "", "50,0", "50,10", "N",
      "MIRROR", "20,5", "", "0,50", "10,50", "Y",
      "PLINE", "0,100", "10,100", "10,110", "",
      "EXPLODE", "5,100", "",
      "LIST", "ALL", "",
  });
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::string list = Section(r.out, "LIST");
  // Six lines: the rotated one, two copies (one of them mirrored away from its source), the x = 90
  // mirror image and the two exploded polyline segments.
  EXPECT_EQ(Count(list, "LINE       Layer"), 6) << "the polyline became two lines: " << list;
  EXPECT_EQ(Count(list, "LWPOLYLINE"), 0) << list;
  // Reflecting 20,10 across y = 50 gives 20,90, and the second exploded segment ends at 10,110.
  const std::pair<double, double> ends[] = {{0, 10}, {10, 10}, {20, 90}, {90, 10}, {10, 110}};
  for (const auto& p : ends) EXPECT_TRUE(Has(list, "to point, " + XY(p.first, p.second))) << p.first << "," << p.second;
  EXPECT_FALSE(Has(list, "to point, " + XY(20, 10))) << "MIRROR Yes erased the source: " << list;
}

TEST(EditingCommands, LockedLayerRefusesEdits) {
  zktest::TempDir dir;
  // Make Fixed makes Fixed current for the first line. The next Make switches to Free before Fixed
  // is locked, so the second line is on Free. MOVE ALL selects both lines, and each later command
  // picks only the locked line at 50,0.
  auto r = RunScript(dir, "locked.scr", {
      "-LAYER", "Make", "Fixed", "",
      "LINE", "0,0", "100,0", "",
      "-LAYER", "Make", "Free", "LOck", "Fixed", "",
      "LINE", "0,50", "100,50", "",
      "MOVE", "ALL", "", "0,0", "0,10",
      "ROTATE", "50,0", "", "0,0", "90",
      "ERASE", "50,0", "",
      "COPY", "50,0", "", "0,0", "0,200", "",
      "MIRROR", "50,0", "", "0,0", "0,10", "Y",
      "EXPLODE", "50,0", "",
      "LIST", "ALL", "",
  });
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // One refusal each from MOVE, ROTATE, ERASE, COPY, MIRROR and EXPLODE makes six.
  EXPECT_EQ(Count(r.out, "1 object is on a locked layer and was not changed."), 6) << r.out;
  std::string list = Section(r.out, "LIST");
  EXPECT_EQ(Count(list, "Handle"), 2) << list;
  // The locked line's end stays at 100,0 while the free line moves from y = 50 to y = 60.
  EXPECT_TRUE(Has(list, XY(100, 0))) << "the locked line did not move: " << list;
  EXPECT_TRUE(Has(list, XY(100, 60))) << "the free line moved: " << list;

  // A fresh session where Fixed is locked and then unlocked before drawing, so ERASE removes the
  // line and LIST finds nothing.
  auto unlocked = RunScript(dir, "unlocked.scr", {
      "-LAYER", "Make", "Fixed", "LOck", "Fixed", "Unlock", "Fixed", "",
      "LINE", "0,0", "100,0", "",
      "ERASE", "50,0", "",
      "LIST", "ALL", "",
  });
  ASSERT_EQ(unlocked.exitCode, 0) << unlocked.err;
  EXPECT_FALSE(Has(unlocked.out, "locked layer")) << unlocked.out;
  EXPECT_EQ(Count(Section(unlocked.out, "LIST"), "Handle"), 0) << unlocked.out;
}

TEST(EditingCommands, SaveAsRefusesAReadOnlyFileAndLeavesItAlone) {
  zktest::TempDir dir;
  std::string target = dir.file("locked.dwg");
  zktest::WriteFileBytes(target, "not to be touched");
  // Mode 0444 makes the target read-only for everyone before SAVEAS tries it.
  ASSERT_EQ(::chmod(target.c_str(), 0444), 0);
  // The final "" answers SAVE's file name prompt with Enter.
  auto r = RunScript(dir, "saveas.scr", {"LINE", "0,0", "1,1", "", "SAVEAS", target, "SAVE", ""});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(Has(r.out, "Cannot save to \"" + target + "\": the file is read-only.")) << r.out;
  // The refused SAVEAS must not write the target file at all.
  EXPECT_EQ(zktest::ReadFileBytes(target), "not to be touched");
  // The drawing did not take the refused name: SAVE still asks for one.
  EXPECT_TRUE(Has(Section(r.out, "SAVE"), "Enter file name: ")) << r.out;
  EXPECT_TRUE(Has(r.out, "No file name given; the drawing was not saved.")) << r.out;
}

TEST(EditingCommands, SaveAsksForANameThenSavesToItsFile) {
  zktest::TempDir dir;
  // The name has no extension; the "Saved" messages show ".dwg" appended to it.
  std::string dwg = dir.file("first");
  std::string other = dir.file("other.dwg");
  zktest::WriteFileBytes(other, "someone else's");
  // D 20 gives the first circle a diameter of 20. The second SAVE takes no name, because the
  // drawing already has one from the first SAVE. The "" after SAVEAS answers the replace question
  // with Enter.
  auto r = RunScript(dir, "save.scr", {
      "CIRCLE", "0,0", "D", "20",
      "SAVE", dwg,
      "CIRCLE", "50,0", "5",
      "SAVE",
      "SAVEAS", other, "",
  });
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(Has(r.out, "Saved \"" + dwg + ".dwg\"")) << r.out;
  // Both the named SAVE and the bare SAVE write to the same first.dwg.
  EXPECT_EQ(Count(r.out, "Saved \"" + dwg + ".dwg\""), 2) << r.out;
  EXPECT_TRUE(Has(r.out, "already exists. Replace it?")) << r.out;
  EXPECT_EQ(zktest::ReadFileBytes(other), "someone else's") << "Enter keeps the other file";

  auto reopened = RunScript(dir, "list.scr", {"OPEN", dwg + ".dwg", "LIST", "ALL", ""});
  ASSERT_EQ(reopened.exitCode, 0) << reopened.err;
  std::string list = Section(reopened.out, "LIST");
  // The reopened file holds both circles, since the second SAVE wrote the later one too.
  EXPECT_EQ(Count(list, "Handle"), 2) << list;
  EXPECT_TRUE(Has(list, "radius    10.0000")) << "radius from the diameter: " << list;

  // A script file is not a drawing, so OPEN reports that it cannot open it; the exit code is not
  // checked here.
  auto bad = RunScript(dir, "bad.scr", {"OPEN", dir.file("save.scr")});
  EXPECT_TRUE(Has(bad.out, "Cannot open \"" + dir.file("save.scr") + "\"")) << bad.out;
}

TEST(EditingCommands, DimLinearIsHorizontalOrVerticalByTheLocation) {
  zktest::TempDir dir;
  // From 0,0 to 100,50, a location of 50,80 lies above the span and gives the horizontal length
  // 100. A location of 130,20 lies to its right and gives the vertical length 50. V forces
  // vertical (50). The aligned dimension spans a 30-40-50 right triangle, so it reads 50.
  auto r = RunScript(dir, "dims.scr", {
      "DIMLINEAR", "0,0", "100,50", "50,80",
      "DIMLINEAR", "0,0", "100,50", "130,20",
      "DIMLINEAR", "0,0", "100,50", "V", "-20,0",
      "DIMALIGNED", "0,0", "30,40", "0,10",
  });
  ASSERT_EQ(r.exitCode, 0) << r.err;
  std::vector<std::string> texts;
  // The text starts 17 characters after the match, the length of "Dimension text = ", and runs to
  // the end of its line.
  for (size_t at = r.out.find("Dimension text = "); at != std::string::npos; at = r.out.find("Dimension text = ", at + 1))
    texts.push_back(r.out.substr(at + 17, r.out.find('\n', at) - at - 17));
  EXPECT_EQ(texts, (std::vector<std::string>{"100", "50", "50", "50"})) << r.out;
}

TEST(EditingCommands, ArcsCirclesPolylinesAndTextsTakeTheCurrentProperties) {
  zktest::TempDir dir;
  // The three-point ARC through 10,0, 0,10 and -10,0 has centre 0,0 and radius 10. ARC C takes
  // centre 0,0, start 0,5 and end toward -5,0, giving radius 5. The collinear points 0,0, 1,1 and
  // 2,2 draw nothing. TEXT answers "" to height and rotation, so the defaults apply.
  auto r = RunScript(dir, "shapes.scr", {
      "-LAYER", "Make", "Red", "Color", "red", "", "",
      "SETVAR", "TEXTSIZE", "7.5",
      "ARC", "10,0", "0,10", "-10,0",
      "ARC", "C", "0,0", "0,5", "-5,0",
      "ARC", "0,0", "1,1", "2,2",
      "PLINE", "0,0", "W", "1", "2", "10,0", "A", "10,10", "C",
      "TEXT", "0,0", "", "", "default height",
      "MTEXT", "0,0", "40,-20", "first line", "second line", "",
      "LIST", "ALL", "",
  });
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(Has(r.out, "The three points lie on one line; no arc drawn.")) << r.out;
  std::string list = Section(r.out, "LIST");
  // The collinear ARC adds nothing, so five objects remain: two arcs, the polyline, TEXT and
  // MTEXT.
  EXPECT_EQ(Count(list, "Handle"), 5) << list;
  EXPECT_EQ(Count(list, "Layer: \"Red\""), 5) << "every new object is on the current layer: " << list;
  EXPECT_TRUE(Has(list, "height 7.5000")) << "TEXT takes TEXTSIZE on Enter: " << list;
  EXPECT_TRUE(Has(list, "first line\\Psecond line")) << list;
  // Three points counter-clockwise from 0 to 180 degrees; center, start and end from 90 to 180.
  EXPECT_TRUE(Has(list, "radius    10.0000\n                 start angle     0.0000\n                   end angle   180.0000"))
      << list;
  EXPECT_TRUE(Has(list, "radius     5.0000\n                 start angle    90.0000\n                   end angle   180.0000"))
      << list;
  // The polyline: widths 1 to 2, then 2; a tangent arc; the closing arc keeps the tangent.
  EXPECT_TRUE(Has(list, "starting width     1.0000\n                ending width     2.0000")) << list;
  // The tangent arc from 10,0 to 10,10 turns through 180°, so its bulge is tan(180°/4) = 1.
  EXPECT_TRUE(Has(list, "bulge     1.0000")) << list;
  // At 10,10 the tangent points along −x and the chord to 0,0 points at 225°. The closing arc
  // therefore sweeps 2·45° = 90°, and its bulge is tan(22.5°) = 0.4142.
  EXPECT_TRUE(Has(list, "bulge     0.4142")) << list;
  EXPECT_TRUE(Has(list, "Closed")) << list;
}

TEST(EditingCommands, LayerOptions) {
  zktest::TempDir dir;
  // Freeze A* freezes both A layers and Color 3 B? reaches B1. Setting A1 current fails because A1
  // is frozen. Make B1 makes B1 current, so freezing B1 is refused. LO locks A2, O is rejected,
  // and ? prints the table checked below.
  auto r = RunScript(dir, "layers.scr", {
      "-LAYER", "New", "A1,A2,B1,bad<name", "Freeze", "A*", "OFF", "B1", "Color", "3", "B?", "Set", "A1",
      "Set", "nosuch", "Make", "B1", "Freeze", "B1", "LO", "A2", "O", "?", "", "",
  });
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(Has(r.out, "\"bad<name\" is not a valid layer name.")) << r.out;
  EXPECT_TRUE(Has(r.out, "Layer \"A1\" is frozen and cannot be made current.")) << r.out;
  EXPECT_TRUE(Has(r.out, "Cannot find layer \"nosuch\".")) << r.out;
  EXPECT_TRUE(Has(r.out, "Cannot freeze layer \"B1\": it is the current layer.")) << r.out;
  EXPECT_TRUE(Has(r.out, "\"O\" is not an option of -LAYER.")) << r.out;
  EXPECT_TRUE(Has(r.out, "Current layer: \"B1\"")) << r.out;
  // Returns the table row that begins with the layer name and a space, without its newline, or ""
  // when no row matches, which makes the Has checks fail.
  auto row = [&](const std::string& name) {
    size_t at = r.out.find("\n" + name + " ");
    return at == std::string::npos ? std::string() : r.out.substr(at + 1, r.out.find('\n', at + 1) - at - 1);
  };
  EXPECT_TRUE(Has(row("A1"), "On Frozen Unlocked")) << r.out;
  EXPECT_TRUE(Has(row("A2"), "On Frozen Locked")) << r.out;
  // B1 was only turned off; the refused Freeze leaves it thawed.
  EXPECT_TRUE(Has(row("B1"), "Off Thawed Unlocked")) << r.out;
  EXPECT_TRUE(Has(row("B1"), "    3  Continuous")) << r.out;
}

TEST(EditingCommands, SetVarChecksNameAndValue) {
  zktest::TempDir dir;
  // The lowercase name is accepted. The AutoLISP line prints the stored value. The non-number
  // leaves 4.25 in place, and the last SETVAR shows that value as its default when answered with
  // Enter.
  auto r = RunScript(dir, "setvar.scr", {
      "SETVAR", "textsize", "4.25", "(getvar \"TEXTSIZE\")",
      "SETVAR", "TEXTSIZE", "big",
      "SETVAR", "NOSUCHVAR",
      "SETVAR", "DWGNAME", "x.dwg",
      "SETVAR", "TEXTSIZE", "",
  });
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(Has(r.out, "\n4.25\n")) << r.out;
  EXPECT_TRUE(Has(r.out, "TEXTSIZE needs a number; it keeps 4.2500.")) << r.out;
  EXPECT_TRUE(Has(r.out, "Unknown variable name \"NOSUCHVAR\".")) << r.out;
  EXPECT_TRUE(Has(r.out, "DWGNAME is read-only")) << r.out;
  EXPECT_TRUE(Has(r.out, "Enter new value for TEXTSIZE <4.2500>: ")) << r.out;
}

// ESC at any prompt of a built-in command ends it: the next line runs as a command, and the
// drawing keeps only what was finished before the ESC (LINE and PLINE their segments, COPY its
// copies). Each row starts from one line from 0,0 to 10,0.
TEST(EditingCommands, EscapeAtEveryPromptEndsTheCommand) {
  // Every row runs in a fresh session that first draws one line from 0,0 to 10,0, which edit rows
  // select with 5,0; objects counts that line.
  zktest::TempDir dir;
  struct Row {
    std::vector<std::string> lines;
    std::string shown;   // the prompt the ESC answered
    int objects;         // objects in the drawing afterwards
    std::string listed;  // what LIST shows of them ("" for nothing checked)
  };
  const std::vector<Row> rows = {
      {{"LINE", "*cancel*"}, "Specify first point: *Cancel*", 1, ""},
      {{"LINE", "0,20", "10,20", "20,20", "*cancel*"}, "[Close/Undo]: *Cancel*", 3, ""},
      {{"ARC", "0,20", "*cancel*"}, "Specify second point of arc: *Cancel*", 1, ""},
      {{"ARC", "C", "*cancel*"}, "Specify center point of arc: *Cancel*", 1, ""},
      {{"CIRCLE", "50,50", "*cancel*"}, "Specify radius of circle or [Diameter]: *Cancel*", 1, ""},
      {{"CIRCLE", "50,50", "D", "*cancel*"}, "Specify diameter of circle: *Cancel*", 1, ""},
      {{"PLINE", "0,20", "10,20", "*cancel*"}, "[Arc/Close/Undo/Width]: *Cancel*", 2, "LWPOLYLINE"},
      {{"PLINE", "0,20", "10,20", "W", "*cancel*"}, "Specify starting width <0.0000>: *Cancel*", 2, "LWPOLYLINE"},
      {{"TEXT", "0,20", "*cancel*"}, "Specify height <2.5000>: *Cancel*", 1, ""},
      {{"TEXT", "0,20", "3", "*cancel*"}, "Specify rotation angle of text <0>: *Cancel*", 1, ""},
      {{"TEXT", "0,20", "3", "0", "*cancel*"}, "Enter text: *Cancel*", 1, ""},
      {{"MTEXT", "0,20", "*cancel*"}, "Specify opposite corner: *Cancel*", 1, ""},
      {{"MTEXT", "0,20", "30,10", "first", "*cancel*"}, "MText: *Cancel*", 1, ""},
      {{"DIMLINEAR", "0,0", "10,0", "*cancel*"}, "[Horizontal/Vertical/Rotated]: *Cancel*", 1, ""},
      {{"DIMLINEAR", "0,0", "10,0", "R", "*cancel*"}, "Specify angle of dimension line <0>: *Cancel*", 1, ""},
      {{"DIMALIGNED", "0,0", "10,0", "*cancel*"}, "Specify dimension line location: *Cancel*", 1, ""},
      {{"ERASE", "5,0", "*cancel*"}, "Select objects: *Cancel*", 1, ""},
      {{"MOVE", "5,0", "", "0,0", "*cancel*"}, "<use first point as displacement>: *Cancel*", 1, XY(10, 0)},
      {{"COPY", "5,0", "", "0,0", "0,10", "*cancel*"}, "[Exit] <Exit>: *Cancel*", 2, XY(10, 10)},
      {{"ROTATE", "5,0", "", "0,0", "*cancel*"}, "Specify rotation angle <0>: *Cancel*", 1, XY(10, 0)},
      {{"MIRROR", "5,0", "", "0,5", "10,5", "*cancel*"}, "Erase source objects? [Yes/No] <No>: *Cancel*", 1, ""},
      {{"UCS", "*cancel*"}, "[Origin/Z/3point/Previous/World] <World>: *Cancel*", 1, ""},
      {{"-LAYER", "*cancel*"}, "[?/Make/Set/New/ON/OFF/Color/Freeze/Thaw/LOck/Unlock]: *Cancel*", 1, ""},
      {{"SETVAR", "TEXTSIZE", "*cancel*"}, "Enter new value for TEXTSIZE <2.5000>: *Cancel*", 1, ""},
      {{"SAVEAS", "*cancel*"}, "Enter file name: *Cancel*", 1, ""},
      {{"OPEN", "*cancel*"}, "Enter name of drawing to open: *Cancel*", 1, ""},
      {{"UNDO", "*cancel*"}, "Enter the number of operations to undo <1>: *Cancel*", 1, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.lines.front() + " " + row.shown);
    std::vector<std::string> lines = {"LINE", "0,0", "10,0", ""};
    lines.insert(lines.end(), row.lines.begin(), row.lines.end());
    // The princ line must echo as a command and print NEXT, showing that the ESC ended the command
    // and the line was not taken as input to it.
    lines.insert(lines.end(), {"(princ \"NEXT\")", "LIST", "ALL", ""});
    auto r = RunScript(dir, "cancel.scr", lines);
    ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
    EXPECT_TRUE(Has(r.out, row.shown)) << r.out;
    EXPECT_TRUE(Has(r.out, "Command: (princ \"NEXT\")\nNEXT")) << r.out;
    const std::string listed = Section(r.out, "LIST");
    // For example, LINE with two finished segments leaves 3 objects, and COPY with one copy placed
    // at 0,10 leaves 2.
    EXPECT_EQ(Count(listed, "Handle"), row.objects) << listed;
    EXPECT_TRUE(Has(listed, row.listed)) << listed;
  }
}

// A text line longer than TEXT and MTEXT take (4095 characters) is refused with a message that
// names the limit, and the prompt asks again; the longest line it takes is drawn as typed.
TEST(EditingCommands, TextLongerThanItsLimitIsRefusedAndAskedAgain) {
  zktest::TempDir dir;
  // 4095 characters is the largest length accepted and 4096 the smallest refused.
  const std::string longest(4095, 'x');
  const std::string tooLong(4096, 'y');
  const std::string refused = "The text is longer than the 4095 characters this prompt takes; it is refused.";
  // After each refusal the prompt asks again, so longest becomes the TEXT string and "short"
  // becomes the MTEXT line; "" ends MTEXT.
  auto r = RunScript(dir, "text.scr", {"TEXT", "0,0", "3", "0", tooLong, longest,
                                       "MTEXT", "0,20", "30,10", tooLong, "short", "",
                                       "LIST", "ALL", ""});
  // Output is cut to 2000 characters, since the transcript carries multi-kilobyte lines.
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out.substr(0, 2000);
  EXPECT_EQ(Count(r.out, refused), 2) << r.out.substr(0, 2000);
  const std::string listed = Section(r.out, "LIST");
  EXPECT_EQ(Count(listed, "Handle"), 2) << listed.substr(0, 2000);
  EXPECT_TRUE(Has(listed, longest));
  // Any fragment of the refused 'y' line in the listing would mean it reached the drawing.
  EXPECT_FALSE(Has(listed, "yyy"));
  EXPECT_TRUE(Has(listed, "short"));
}

// Points out of range are refused at the prompt with a message, so neither the drawing nor its
// DXF and SVG exports ever hold an infinite or undefined number.
TEST(EditingCommands, PointsOutOfRangeNeverReachTheDrawingOrItsExports) {
  zktest::TempDir dir;
  // Four point answers are refused and asked again. The remaining LINE points make one segment.
  // The circle keeps centre 0,0 and takes 7 as its radius once the polar point is refused.
  std::string script = WriteScript(dir.file("far.scr"), {"LINE", "1e308,0", "@1e308,0", "5e99,0", "@5e99,0", "1,1", "",
                                                          "CIRCLE", "0,0", "@-1e300<45", "7", "LIST", "ALL", ""});
  // --dxf and --svg make the run write both exports, which are then scanned for non-finite
  // numbers.
  auto r = RunZhost({"--no-modules", "--appdata", dir.file("appdata"), "--dxf", dir.file("far.dxf"), "--svg",
                     dir.file("far.svg"), script});
  ASSERT_EQ(r.exitCode, 0) << r.err << r.out;
  EXPECT_EQ(Count(r.out, "The point is out of range."), 4) << r.out;
  const std::string listed = Section(r.out, "LIST");
  EXPECT_EQ(Count(listed, "Handle"), 2) << listed;
  EXPECT_TRUE(Has(listed, "radius     7.0000")) << listed;
  for (const std::string& file : {dir.file("far.dxf"), dir.file("far.svg")}) {
    std::string text = zktest::ReadFileBytes(file);
    // Requiring non-empty files keeps the inf and nan checks from passing on a missing export.
    ASSERT_FALSE(text.empty()) << file;
    // Lowercasing catches any spelling such as INF or NaN; the cast to unsigned char keeps tolower
    // defined for bytes above 127.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_FALSE(Has(text, "inf")) << file;
    EXPECT_FALSE(Has(text, "nan")) << file;
  }
}

}  // namespace
