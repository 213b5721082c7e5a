// Dimensions drawn by their dimension variables: a table of variables and what the explode gives,
// the checks of values against the table, the drawing's current variables, and a zhost run with
// SETVAR and DIMLINEAR read back through its DXF export.
#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

#include "host/db/AcDbAnnotativeObjectPE.h"
#include "host/db/AcDbBlockTable.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbDimStyleTable.h"
#include "host/db/AcDbLine.h"
#include "host/db/AcDbMText.h"
#include "host/db/AcDbPolyline.h"
#include "host/db/AcDbRotatedDimension.h"
#include "host/db/AcDbSolid.h"
#include "host/db/AcDbText.h"
#include "tests/host/dbannot/AnnotTestSupport.h"
#include "tests/support/EzdxfReader.h"
#include "tests/support/TempDir.h"
#include "tests/support/ZhostRun.h"

namespace {

using zhost::DimVarValue;

// A horizontal dimension of 30 from (0,0) to (30,0), its line at y = 10.
struct Drawn {
  // Counts of the exploded parts by kind. `lines` always equals lineList.size(), and lineList
  // keeps the explode's order, which the cases index into.
  int lines = 0, solids = 0, polylines = 0;
  // Filled from the last text part of the explode; when an MText part exists, its values win.
  std::wstring text;
  double textHeight = 0, textAngle = 0;
  AcGePoint3d textAt;
  struct Line {
    AcGePoint3d from, to;
    int color;
  };
  std::vector<Line> lineList;
  // Stays -1 when the explode yields no text part.
  int textColor = -1;
};

// `vars` is applied in order to a fresh dimension, and `check` gets what Draw collects; `name`
// labels failures through SCOPED_TRACE.
struct VarCase {
  const char* name;
  std::vector<std::pair<const wchar_t*, DimVarValue>> vars;
  std::function<void(const Drawn&)> check;
};

const std::vector<VarCase> kCases = {
    {"defaults: two extension lines, the line, two closed arrows, the value above",
     {},
     [](const Drawn& d) {
       // With the defaults the explode gives three lines (two extension lines and the dimension
       // line) and two solids (the arrowheads), and the text sits at 10 + 0.625 + 1.25 = 11.875.
       EXPECT_EQ(d.lines, 3);
       EXPECT_EQ(d.solids, 2);
       EXPECT_EQ(d.text, L"30.00");
       EXPECT_NEAR(d.textAt.y, 10 + 0.625 + 1.25, 1e-9);
     }},
    {"DIMSE1 leaves out the first extension line",
     {{L"DIMSE1", DimVarValue::Int(1)}},
     [](const Drawn& d) {
       EXPECT_EQ(d.lines, 2);
       // With the first extension line left out, lineList[0] is the second one, at x = 30.
       EXPECT_NEAR(d.lineList[0].from.x, 30, 1e-9);
     }},
    {"DIMSE1 and DIMSE2 leave out both", {{L"DIMSE1", DimVarValue::Int(1)}, {L"DIMSE2", DimVarValue::Int(1)}},
     [](const Drawn& d) { EXPECT_EQ(d.lines, 1); }},
    {"DIMTSZ draws ticks, DIMDLE runs the line on past the extension lines",
     {{L"DIMTSZ", DimVarValue::Real(1)}, {L"DIMDLE", DimVarValue::Real(2)}},
     [](const Drawn& d) {
       EXPECT_EQ(d.solids, 0);
       // Five lines are the two extension lines, the dimension line and a tick at each end.
       // lineList[2] is the dimension line, which DIMDLE 2 carries from -2 to 32.
       EXPECT_EQ(d.lines, 5);
       EXPECT_NEAR(d.lineList[2].from.x, -2, 1e-9);
       EXPECT_NEAR(d.lineList[2].to.x, 32, 1e-9);
     }},
    {"DIMBLK _OBLIQUE is a tick of DIMASZ", {{L"DIMBLK", DimVarValue::String(L"_OBLIQUE")}},
     [](const Drawn& d) {
       EXPECT_EQ(d.solids, 0);
       EXPECT_EQ(d.lines, 5);
       // lineList[3] is the first tick: with DIMASZ at 2.5 it measures 2.5·√2 ≈ 3.536.
       EXPECT_NEAR(d.lineList[3].from.distanceTo(d.lineList[3].to), 2.5 * std::sqrt(2.0), 1e-9);
     }},
    {"DIMBLK _DOT is a filled disc", {{L"DIMBLK", DimVarValue::String(L"_dot")}},
     [](const Drawn& d) {
       EXPECT_EQ(d.solids, 0);
       EXPECT_EQ(d.polylines, 2);
     }},
    {"DIMSAH takes DIMBLK1 and DIMBLK2",
     {{L"DIMSAH", DimVarValue::Int(1)}, {L"DIMBLK1", DimVarValue::String(L"_NONE")}, {L"DIMBLK2", DimVarValue::String(L"")}},
     [](const Drawn& d) { EXPECT_EQ(d.solids, 1); }},
    {"DIMZIN 8 drops trailing zeros", {{L"DIMZIN", DimVarValue::Int(8)}, {L"DIMDEC", DimVarValue::Int(3)}},
     [](const Drawn& d) { EXPECT_EQ(d.text, L"30"); }},
    {"DIMDSEP and DIMDEC", {{L"DIMDSEP", DimVarValue::Int(L',')}, {L"DIMDEC", DimVarValue::Int(1)}},
     [](const Drawn& d) { EXPECT_EQ(d.text, L"30,0"); }},
    {"DIMRND rounds, DIMLFAC scales, DIMPOST frames",
     {{L"DIMRND", DimVarValue::Real(4)}, {L"DIMLFAC", DimVarValue::Real(0.1)}, {L"DIMPOST", DimVarValue::String(L"<> cm")}},
     [](const Drawn& d) { EXPECT_EQ(d.text, L"4.00 cm"); }},
    {"DIMTXT 250 times DIMSCALE", {{L"DIMTXT", DimVarValue::Real(2.5)}, {L"DIMSCALE", DimVarValue::Real(100)}},
     [](const Drawn& d) { EXPECT_DOUBLE_EQ(d.textHeight, 250); }},
    {"DIMTAD 0 centres the text on the line and breaks it", {{L"DIMTAD", DimVarValue::Int(0)}},
     [](const Drawn& d) {
       // The text is centred on the line at y = 10. The dimension line is broken around it into
       // two pieces, which makes four lines.
       EXPECT_NEAR(d.textAt.y, 10, 1e-9);
       EXPECT_EQ(d.lines, 4);
     }},
    {"DIMTAD 4 puts the text below", {{L"DIMTAD", DimVarValue::Int(4)}},
     [](const Drawn& d) { EXPECT_NEAR(d.textAt.y, 10 - 0.625 - 1.25, 1e-9); }},
    {"DIMJUST 1 moves the text towards the first extension line", {{L"DIMJUST", DimVarValue::Int(1)}},
     [](const Drawn& d) { EXPECT_LT(d.textAt.x, 15); }},
    {"DIMCLRE, DIMCLRD, DIMCLRT colour their parts",
     {{L"DIMCLRE", DimVarValue::Int(3)}, {L"DIMCLRD", DimVarValue::Int(5)}, {L"DIMCLRT", DimVarValue::Int(1)}},
     [](const Drawn& d) {
       // lineList[0] is the first extension line and lineList[2] the dimension line. The colours
       // are the ACI numbers set above.
       EXPECT_EQ(d.lineList[0].color, 3);
       EXPECT_EQ(d.lineList[2].color, 5);
       EXPECT_EQ(d.textColor, 1);
     }},
    {"DIMTOL stacks the deviations at DIMTFAC",
     {{L"DIMTOL", DimVarValue::Int(1)}, {L"DIMTP", DimVarValue::Real(0.1)}, {L"DIMTM", DimVarValue::Real(0.2)},
      {L"DIMTFAC", DimVarValue::Real(0.5)}},
     [](const Drawn& d) { EXPECT_EQ(d.text, L"30.00{\\H0.500x;\\S+0.10^-0.20;}"); }},
};

// Draw explodes the dimension, expects eOk and sorts the parts by kind. Text values are taken from
// AcDbText and then from AcDbMText, so an MText overrides. textAngle is only read from AcDbText.
Drawn Draw(AcDbDimension& dim) {
  Drawn d;
  zktest::Exploded parts(&dim);
  EXPECT_EQ(parts.status, Acad::eOk);
  for (AcDbLine* line : parts.all<AcDbLine>()) d.lineList.push_back({line->startPoint(), line->endPoint(), line->colorIndex()});
  d.lines = static_cast<int>(d.lineList.size());
  d.solids = static_cast<int>(parts.all<AcDbSolid>().size());
  d.polylines = static_cast<int>(parts.all<AcDbPolyline>().size());
  for (AcDbText* t : parts.all<AcDbText>()) {
    d.text = t->textStringConst();
    d.textHeight = t->height();
    d.textAngle = t->rotation();
    d.textAt = t->alignmentPoint();
    d.textColor = t->colorIndex();
  }
  for (AcDbMText* t : parts.all<AcDbMText>()) {
    d.text = t->contentsConst();
    d.textHeight = t->textHeight();
    d.textAt = t->location();
    d.textColor = t->colorIndex();
  }
  return d;
}

// Each case gets a new dimension, so no variable carries over into the next case. A refused
// setDimVar ends the whole test through ASSERT.
TEST(DimensionVariables, EachVariableChangesWhatIsDrawn) {
  for (const VarCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // Rotation 0, measured from (0,0) to (30,0), with the dimension line through y = 10.
    AcDbRotatedDimension dim(0, AcGePoint3d(0, 0, 0), AcGePoint3d(30, 0, 0), AcGePoint3d(0, 10, 0));
    for (const auto& v : c.vars) ASSERT_EQ(dim.setDimVar(v.first, v.second), Acad::eOk);
    c.check(Draw(dim));
  }
}

TEST(DimensionVariables, ZeroLengthAndUserTextAndVerticalTextByDimtih) {
  // Both measured points are at (5,0), so the length is 0.
  AcDbRotatedDimension zero(0, AcGePoint3d(5, 0, 0), AcGePoint3d(5, 0, 0), AcGePoint3d(0, 10, 0));
  Drawn z = Draw(zero);
  EXPECT_EQ(z.lines, 2);  // the two extension lines, one upon the other, and no dimension line
  for (const Drawn::Line& line : z.lineList) EXPECT_NEAR(line.to.x, 5, 1e-9);
  EXPECT_EQ(z.solids, 0);
  EXPECT_EQ(z.text, L"0.00");

  // Rotation π/2 with the points 30 apart along y. The text follows the line unless DIMTIH is set.
  AcDbRotatedDimension vertical(M_PI / 2, AcGePoint3d(0, 0, 0), AcGePoint3d(0, 30, 0), AcGePoint3d(10, 0, 0));
  // "<>" is replaced by the measured value, giving "ca. 30.00".
  vertical.setDimensionText(L"ca. <>");
  Drawn along = Draw(vertical);
  EXPECT_EQ(along.text, L"ca. 30.00");
  EXPECT_NEAR(along.textAngle, M_PI / 2, 1e-9);
  // The return value is not checked here; the redrawn angle of 0 shows the setting took effect.
  vertical.setDimVar(L"DIMTIH", DimVarValue::Int(1));
  EXPECT_NEAR(Draw(vertical).textAngle, 0.0, 1e-9);
}

TEST(DimensionVariables, AnnotativeDimensionIsSizedByTheAnnotationScale) {
  AcDbDatabase db(true, true);
  // At the annotation scale 1:100 an annotative text of 2.5 becomes 250.
  db.extraHeaderVariables()[L"CANNOSCALE"] = L"1:100";
  // Allocated with new because the model space takes the dimension over on append. It stays open
  // and is closed at the end of the test.
  AcDbRotatedDimension* dim = new AcDbRotatedDimension(0, AcGePoint3d(0, 0, 0), AcGePoint3d(30, 0, 0), AcGePoint3d(0, 10, 0));
  AcDbObjectId id;
  AcDbBlockTableRecord* model = nullptr;
  ASSERT_EQ(acdbOpenObject(model, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(model->appendAcDbEntity(id, dim), Acad::eOk);
  model->close();
  // Before the dimension is annotative, DIMSCALE 7 gives a text height of 2.5 × 7 = 17.5.
  dim->setDimVar(L"DIMSCALE", DimVarValue::Real(7));
  EXPECT_DOUBLE_EQ(Draw(*dim).textHeight, 2.5 * 7);
  ASSERT_EQ(acdbHostAnnotativePE()->setAnnotative(dim, true), Acad::eOk);
  EXPECT_DOUBLE_EQ(Draw(*dim).textHeight, 250);  // DIMSCALE no longer counts
  dim->close();
}

TEST(DimensionVariables, ValuesOfTheWrongKindOrOutOfRangeAreRefused) {
  struct Bad {
    const wchar_t* name;
    DimVarValue value;
    Acad::ErrorStatus expected;
  };
  const Bad kBad[] = {
      {L"DIMTAD", DimVarValue::Int(5), Acad::eInvalidInput},
      {L"DIMTAD", DimVarValue::String(L"1"), Acad::eWrongDataType},
      {L"DIMTXT", DimVarValue::Real(0), Acad::eInvalidInput},
      {L"DIMASZ", DimVarValue::Real(-1), Acad::eInvalidInput},
      {L"DIMCLRD", DimVarValue::Int(257), Acad::eInvalidInput},
      {L"DIMDEC", DimVarValue::Real(2.5), Acad::eWrongDataType},
      {L"DIMPOST", DimVarValue::Real(1), Acad::eWrongDataType},
      {L"DIMTXSTY", DimVarValue::String(L"Standard"), Acad::eWrongDataType},
  };
  // Each bad value is tried on a dimension, a dimstyle record and a database, and all three must
  // refuse it with the same status.
  AcDbRotatedDimension dim;
  AcDbDimStyleTableRecord style;
  AcDbDatabase db(true, true);
  for (const Bad& b : kBad) {
    // Widens nothing: each wchar_t of the name is narrowed to a char for the trace label.
    SCOPED_TRACE(std::string(b.name, b.name + wcslen(b.name)));
    EXPECT_EQ(dim.setDimVar(b.name, b.value), b.expected);
    EXPECT_EQ(style.setDimVar(b.name, b.value), b.expected);
    EXPECT_EQ(db.setDimVar(b.name, b.value), b.expected);
  }
  // None of the refusals left an override behind.
  EXPECT_TRUE(dim.dimVarOverrides().empty());
  // An integer where a real is wanted is taken, with the table's group code.
  ASSERT_EQ(dim.setDimVar(L"dimtxt", DimVarValue::Int(3)), Acad::eOk);
  DimVarValue v;
  ASSERT_EQ(dim.getDimVar(L"DIMTXT", v), Acad::eOk);
  // The stored value is real 3 carrying group code 140.
  EXPECT_EQ(v, DimVarValue::Real(3, 140));
}

TEST(DimensionVariables, CurrentVariablesStyleDataAndOverrides) {
  AcDbDatabase db(true, true);
  // A new database reports DIMTAD as integer 1 with group code 77.
  EXPECT_EQ(db.dimVar(L"DIMTAD"), DimVarValue::Int(1, 77));
  AcDbDimStyleTableRecord* current = nullptr;
  ASSERT_EQ(db.getDimstyleData(current), Acad::eOk);
  EXPECT_EQ(current->dimVar(L"DIMASZ")->d, 2.5);
  current->setDimVar(L"DIMASZ", DimVarValue::Real(4));
  ASSERT_EQ(db.setDimstyleData(current), Acad::eOk);
  EXPECT_EQ(db.dimVar(L"DIMASZ").d, 4);
  // A dimension of "Standard" given the current variables overrides only what differs.
  AcDbRotatedDimension dim;
  // The dimension uses the database's current style. Only DIMASZ differs from the data given, so
  // it is the only override.
  dim.setDimensionStyle(db.dimstyle());
  ASSERT_EQ(dim.setDimstyleData(current), Acad::eOk);
  delete current;
  ASSERT_EQ(dim.dimVarOverrides().size(), 1u);
  EXPECT_EQ(dim.dimVarOverrides().begin()->first, L"DIMASZ");
  AcDbDimStyleTableRecord* effective = nullptr;
  // The effective data joins the override (DIMASZ 4) with the style's own values (DIMEXE 1.25).
  ASSERT_EQ(dim.getDimstyleData(effective), Acad::eOk);
  EXPECT_EQ(effective->dimVar(L"DIMASZ")->d, 4);
  EXPECT_EQ(effective->dimVar(L"DIMEXE")->d, 1.25);
  delete effective;
}

TEST(DimensionVariablesZhost, SetvarDrawsAndExportsByTheVariables) {
  zktest::TempDir dir;
  // Both DIMTAD answers are refused and leave 1 in place: 7 is out of range and "x" is not an
  // integer. Then come oblique ticks, green extension lines and three dimensions.
  std::string script = zktest::WriteScript(
      dir.file("dims.scr"), {"SETVAR", "DIMTAD", "7", "SETVAR", "DIMTAD", "x", "SETVAR", "DIMBLK", "_OBLIQUE",
                             "SETVAR", "DIMCLRE", "3", "DIMLINEAR", "0,0", "1000,0", "500,-300", "CIRCLE", "0,2000", "500",
                             "DIMRADIUS", "500,2000", "800,2000", "DIMANGULAR", "0,0", "1000,0", "0,1000", "700,700"});
  std::string out = dir.file("out.dxf"), dwg = dir.file("out.dwg");
  std::string svg = dir.file("out.svg");
  // Runs the script without modules, exporting DXF and SVG and saving a DWG.
  zktest::ZhostResult run = zktest::RunZhost({"--no-modules", "--dxf", out, "--save", dwg, "--svg", svg, script});
  EXPECT_EQ(0, run.exitCode) << run.err;
  EXPECT_NE(std::string::npos, run.out.find("The value 7 is not valid for DIMTAD; it keeps 1. DIMTAD takes an integer from 0 to 4."))
      << run.out;
  EXPECT_NE(std::string::npos, run.out.find("DIMTAD needs an integer value; it keeps 1.")) << run.out;
  // The linear dimension measures 1000. The radius dimension measures 500 on the circle at
  // (0,2000). The angle between the two lines is 90.
  EXPECT_NE(std::string::npos, run.out.find("Dimension text = 1000")) << run.out;
  EXPECT_NE(std::string::npos, run.out.find("Dimension text = 500")) << run.out;
  EXPECT_NE(std::string::npos, run.out.find("Dimension text = 90")) << run.out;
  // The picture: green extension lines (two of the linear, two of the angular dimension), ticks
  // and no filled arrowheads.
  const std::string picture = zktest::ReadFileBytes(svg);
  // Counts every green stroke, searching again from one past each hit.
  size_t green = 0;
  for (size_t at = picture.find("stroke=\"#00ff00\""); at != std::string::npos; at = picture.find("stroke=\"#00ff00\"", at + 1))
    ++green;
  // Four in all: the linear dimension's two extension lines and the angular dimension's two. The
  // radius dimension adds none.
  EXPECT_EQ(green, 4u) << picture;
  // No `<polygon` means no filled arrowheads were drawn.
  EXPECT_EQ(std::string::npos, picture.find("<polygon")) << picture;
  // The drawing keeps its current variables.
  std::string check = zktest::WriteScript(dir.file("check.scr"), {"SETVAR", "DIMCLRE", "", "SETVAR", "DIMBLK", ""});
  zktest::ZhostResult reopened = zktest::RunZhost({"--no-modules", "--open", dwg, check});
  EXPECT_EQ(0, reopened.exitCode) << reopened.err;
  EXPECT_NE(std::string::npos, reopened.out.find("Enter new value for DIMCLRE <3>")) << reopened.out;
  EXPECT_NE(std::string::npos, reopened.out.find("Enter new value for DIMBLK <\"_OBLIQUE\">")) << reopened.out;
  // Without ezdxf the rest is skipped; the checks above have already run.
  if (zktest::EzdxfPython().empty()) GTEST_SKIP() << "python3-ezdxf is not importable";
  zktest::EzdxfReport r = zktest::ReadWithEzdxf(out);
  EXPECT_TRUE(r.has(R"({"audit_errors": []})")) << r.output << r.errors;
  EXPECT_TRUE(r.has(R"({"counts": {"CIRCLE": 1, "DIMENSION": 3}, "layout": "Model"})")) << r.output;
  // The oblique arrowheads are ticks (lines) in the dimension's block; the extension lines green.
  EXPECT_NE("", r.find({R"("block": "*D1")", R"("LINE": 5)"})) << r.output;
  EXPECT_NE("", r.find({R"("entity": "LINE")", R"("in": "*D1")", R"("color": 3)"})) << r.output;
  // The overrides travel as DSTYLE extended data, the arrowhead as the handle of its block.
  zktest::EzdxfReport styles = zktest::RunEzdxfScript(
      "import sys, ezdxf\n"
      "doc = ezdxf.readfile(sys.argv[1])\n"
      "d = doc.modelspace().query('DIMENSION')[0]\n"
      "o = d.override()\n"
      "print(o.get('dimblk'), o.get('dimclre'), doc.dimstyles.get('Standard').dxf.dimasz)\n",
      {out});
  EXPECT_TRUE(styles.ok) << styles.errors;
  // The overrides come back as OBLIQUE and 3, while Standard's DIMASZ stays at 2.5.
  EXPECT_NE(std::string::npos, styles.output.find("OBLIQUE 3 2.5")) << styles.output << styles.errors;
}

}  // namespace
