// Geometry, drawing and editing of height marks: the extension line and the symbol point, grip
// lists and grip moves, what a mark draws and explodes into, and a drawing with a section group
// edited in zhost.
#include <memory>
#include <string>
#include <vector>

#include "acadobjects/EntityServices.h"
#include "host/db/AcDbCircle.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbOpenObject.h"
#include "host/db/AcDbXline.h"
#include "host/win/TextConv.h"
#include "settings/GlobDimOptions.h"
#include "tests/proxy/height/HeightFixture.h"
#include "tests/support/TempDir.h"
#include "tests/support/ZhostRun.h"

namespace {

using zhost::Primitive;

// Helpers that sort a mark's recorded primitives by the marker each was drawn with, so one test
// can check the value texts and the symbol apart.
class HeightGeometryTest : public HeightFixture {
 protected:
  // Keeps the texts in drawing order, since tests compare the whole vector, e.g. {"+1.20", "!!!"}
  // for a member whose base is gone.
  static std::vector<std::wstring> TextsWithMarker(const std::vector<Primitive>& prims, long marker) {
    std::vector<std::wstring> texts;
    for (const Primitive& p : prims) {
      if (p.kind == Primitive::kText && p.marker == marker) texts.push_back(p.text);
    }
    return texts;
  }
  // Kind and marker must both match, so a text under another marker is not counted.
  static int CountKind(const std::vector<Primitive>& prims, Primitive::Kind kind, long marker) {
    int n = 0;
    for (const Primitive& p : prims) n += p.kind == kind && p.marker == marker ? 1 : 0;
    return n;
  }
};

// An exploded set that deletes its entities.
struct Exploded {
  // Entities that explode() appends; the caller owns them.
  AcDbVoidPtrArray items;
  // Deleting here frees them even when an ASSERT returns early from the test.
  ~Exploded() {
    for (int k = 0; k < items.length(); ++k) delete static_cast<AcDbEntity*>(items[k]);
  }
};

TEST_F(HeightGeometryTest, FixedExtensionLineEndsAtTheSymbolPlusTheExtensionBeyond) {
  // ExtLineLength 10 mm at 1:100 in millimetre units: 1000 units; beyond the symbol 2 mm.
  std::unique_ptr<QBdimHeight> mark(NewMark(0, HDIM_KIND_MARK, AcGePoint3d(0, 0, 0), AcGePoint3d(3000, 40, 0)));
  EXPECT_EQ(mark->m_points[PT_DIM], AcGePoint3d(3000, 0, 0));  // on the level of the measured point
  // 3000 − 1000 = 2000 for the start and 3000 + 200 = 3200 for the end.
  EXPECT_EQ(mark->m_points[PT_EXT1], AcGePoint3d(2000, 0, 0));
  EXPECT_EQ(mark->m_points[PT_EXT2], AcGePoint3d(3200, 0, 0));

  // Down to the measured point: the offset stays free.
  mark->SetInt(IND_I_ExtLine, 2);
  // The start is recomputed when the symbol is placed again: the measured point at 0 plus the 1 mm
  // offset of 100 units gives 100.
  mark->SetPointDim(AcGePoint3d(3000, 0, 0), 0);
  EXPECT_EQ(mark->m_points[PT_EXT1], AcGePoint3d(100, 0, 0));
}

TEST_F(HeightGeometryTest, ScaleChangeRePlacesTheExtensionLineOfAnAnnotativeMark) {
  // An annotative mark sizes its extension line by CANNOSCALE: 10 mm are 1000 units at 1:100
  // and 500 at 1:50 once the drawing is redrawn for the new scale.
  SetHeightString(IND_S_Scale, L"BMaß");
  db->extraHeaderVariables()[L"CANNOSCALE"] = L"1:100";
  const AcDbObjectId id = Append(NewMark(0, HDIM_KIND_MARK, AcGePoint3d(0, 0, 0), AcGePoint3d(3000, 40, 0)));
  // Opens the mark afresh on each call so it reads what the regeneration stored, and closes it
  // before returning; a failed open yields the origin after OpenMark has already failed the test.
  auto ext1 = [&] {
    QBdimHeight* mark = OpenMark(id, AcDb::kForRead);
    const AcGePoint3d p = mark ? mark->m_points[PT_EXT1] : AcGePoint3d();
    if (mark) mark->close();
    return p;
  };
  EXPECT_EQ(ext1(), AcGePoint3d(2000, 0, 0));
  db->extraHeaderVariables()[L"CANNOSCALE"] = L"1:50";
  RegenerateAll(1);  // a palette switch leaves the places alone
  EXPECT_EQ(ext1(), AcGePoint3d(2000, 0, 0));
  // Only this regeneration re-places: at 1:50 the 10 mm line is 500 units, so the start moves to
  // 3000 − 500 = 2500.
  RegenerateAll(4);
  EXPECT_EQ(ext1(), AcGePoint3d(2500, 0, 0));
}

TEST_F(HeightGeometryTest, SymbolOnItsMeasuredPointMovesAsideButABaseStays) {
  // A plain mark whose symbol is given on its measured point gets it pushed along the level, to
  // 500 + 100 + 1000 = 1600.
  std::unique_ptr<QBdimHeight> mark(NewMark(0, HDIM_KIND_MARK, AcGePoint3d(500, 500, 0), AcGePoint3d(500, 500, 0)));
  // Offset 1 mm plus line length 10 mm along the level.
  EXPECT_EQ(mark->m_points[PT_DIM], AcGePoint3d(1600, 500, 0));
  std::unique_ptr<QBdimHeight> base(NewMark(0, HDIM_KIND_BASE, AcGePoint3d(500, 500, 0), AcGePoint3d(500, 500, 0)));
  EXPECT_EQ(base->m_points[PT_DIM], AcGePoint3d(500, 500, 0));
  // Placing a base's symbol returns 0 and leaves it on the measured point.
  EXPECT_EQ(base->SetPointDim(AcGePoint3d(500, 500, 0), 0), 0);
}

TEST_F(HeightGeometryTest, OffsetAndExtensionLongerThanTheLineShareItInThirds) {
  SetHeightInt(IND_I_ExtLine, 2);
  // Offset 100 + extension 200 exceed the 150 between measured point and symbol.
  std::unique_ptr<QBdimHeight> mark(NewMark(0, HDIM_KIND_MARK, AcGePoint3d(0, 0, 0), AcGePoint3d(150, 0, 0)));
  // The 150 units are split in three, 50 each, so the start sits one third past the measured
  // point.
  EXPECT_EQ(mark->m_points[PT_EXT1], AcGePoint3d(50, 0, 0));
  // A start dragged onto the symbol keeps a third away from it.
  mark->SetPointExt1(AcGePoint3d(140, 0, 0), 1);
  // 150 − 50 = 100.
  EXPECT_EQ(mark->m_points[PT_EXT1], AcGePoint3d(100, 0, 0));
  // A start off the line falls back to the measured point and then keeps the offset.
  mark->SetPointExt1(AcGePoint3d(70, 30, 5), 1);
  // y 30 and z 5 leave the line; from the measured point 0 the third of 50 is added again.
  EXPECT_EQ(mark->m_points[PT_EXT1], AcGePoint3d(50, 0, 0));
}

// The format word decides how many value texts get a grip: 0x3 adds one before the extension-line
// pair, moving it from index 3 to 4 and the count from 5 to 6.
TEST_F(HeightGeometryTest, GripListFollowsTheShownValuesAndGripsMoveTheirPoints) {
  struct Case {
    int format;
    int extLineGrip;
    int count;
  } cases[] = {{0x1, 3, 5}, {0x3, 4, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    // The global set persists across iterations; each new mark copies the current format.
    SetHeightInt(IND_I_Format, c.format);
    std::unique_ptr<QBdimHeight> mark(NewMark(0, HDIM_KIND_MARK, AcGePoint3d(0, 0, 0), AcGePoint3d(3000, 0, 0)));
    AcGePoint3dArray grips;
    AcDbIntArray modes, ids;
    ASSERT_EQ(mark->getGripPoints(grips, modes, ids), Acad::eOk);
    ASSERT_EQ(grips.length(), c.count);
    EXPECT_EQ(grips[0], mark->m_points[PT_INPUT]);
    EXPECT_EQ(grips[1], mark->m_points[PT_DIM]);
    EXPECT_EQ(grips[2], mark->m_points[PT_TEXT1]);
    EXPECT_EQ(grips[c.extLineGrip], mark->m_points[PT_EXT1]);
    EXPECT_EQ(grips[c.extLineGrip + 1], mark->m_points[PT_EXT2]);

    AcDbIntArray index;
    index.append(c.extLineGrip);
    ASSERT_EQ(mark->moveGripPointsAt(index, AcGeVector3d(-500, 0, 0)), Acad::eOk);
    // Moving the start grip by −500 takes it from 2000 to 1500 and leaves the symbol at 3000.
    EXPECT_EQ(mark->m_points[PT_EXT1], AcGePoint3d(1500, 0, 0));

    // The symbol grip takes the extension line and the texts along.
    const AcGePoint3d text1 = mark->m_points[PT_TEXT1];
    // Index 1 is the symbol grip in both formats.
    index[0] = 1;
    ASSERT_EQ(mark->moveGripPointsAt(index, AcGeVector3d(1000, 0, 0)), Acad::eOk);
    EXPECT_EQ(mark->m_points[PT_DIM], AcGePoint3d(4000, 0, 0));
    // The start moves with the symbol: 1500 + 1000 = 2500.
    EXPECT_EQ(mark->m_points[PT_EXT1], AcGePoint3d(2500, 0, 0));
    EXPECT_EQ(mark->m_points[PT_TEXT1], text1 + AcGeVector3d(1000, 0, 0));
  }
}

// A base lists one grip, its measured point; with HDimNoModify set a move of it is ignored, once
// cleared point and symbol move together by 100.
TEST_F(HeightGeometryTest, FixedBaseIgnoresItsGrips) {
  std::unique_ptr<QBdimHeight> base(NewMark(0, HDIM_KIND_BASE, AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 0)));
  AcGePoint3dArray grips;
  AcDbIntArray modes, ids;
  base->getGripPoints(grips, modes, ids);
  ASSERT_EQ(grips.length(), 1);
  AcDbIntArray index;
  index.append(0);
  base->SetInt(IND_I_HDimNoModify, 1);
  base->moveGripPointsAt(index, AcGeVector3d(0, 100, 0));
  EXPECT_EQ(base->m_points[PT_INPUT], AcGePoint3d(0, 0, 0));
  base->SetInt(IND_I_HDimNoModify, 0);
  base->moveGripPointsAt(index, AcGeVector3d(0, 100, 0));
  EXPECT_EQ(base->m_points[PT_INPUT], AcGePoint3d(0, 100, 0));
  EXPECT_EQ(base->m_points[PT_DIM], AcGePoint3d(0, 100, 0));
}

TEST_F(HeightGeometryTest, SectionMarkDrawsItsTriangleLineAndValueText) {
  // A base at level 0 with value 0 and a member 1200 units above it: the member shows 1200 as
  // "+1.20".
  const AcDbObjectId base = AppendBase(0.0, 0.0, 0.0);
  const AcDbObjectId member = AppendMember(base, 1200.0);
  QBdimHeight* mark = OpenMark(member, AcDb::kForRead);
  const std::vector<Primitive> prims = Draw(mark);
  const AcGePoint3d tip = mark->m_points[PT_DIM];
  mark->close();
  EXPECT_EQ(TextsWithMarker(prims, HDIM_MARKER_TEXT), std::vector<std::wstring>{L"+1.20"});
  bool triangle = false;
  for (const Primitive& p : prims) {
    if (p.marker != HDIM_MARKER_SYMBOL || p.points.size() < 3) continue;
    // A triangle whose first point is the tip and whose other two points lie above it, so it
    // points down onto the level.
    triangle = triangle || (p.points[0] == tip && p.points[1].y > tip.y && p.points[2].y > tip.y);
  }
  EXPECT_TRUE(triangle);
  // The symbol draws no text; the value text comes under its own marker.
  EXPECT_EQ(CountKind(prims, Primitive::kText, HDIM_MARKER_SYMBOL), 0);

  // Without its base the member's suffix warns.
  {
    QBdimHeight* baseMark = OpenMark(base, AcDb::kForWrite);
    baseMark->erase();
    baseMark->close();
  }
  mark = OpenMark(member, AcDb::kForRead);
  const std::vector<std::wstring> texts = TextsWithMarker(Draw(mark), HDIM_MARKER_TEXT);
  mark->close();
  EXPECT_EQ(texts, (std::vector<std::wstring>{L"+1.20", L"!!!"}));
}

TEST_F(HeightGeometryTest, PlanSymbolIsACircleWithACrossAndQuartersByType) {
  // Type 1 draws the plain circle, type 2 also fills two quarters; the 6 mm diameter gives a
  // radius of 3 mm, 300 units.
  for (int type : {1, 2}) {
    SCOPED_TRACE(type);
    SetHeightInt(IND_I_LastType, type);
    SetHeightDouble(IND_D_HDimDiameter, 6.0);
    std::unique_ptr<QBdimHeight> plan(NewMark(1, HDIM_KIND_MARK, AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 0)));
    plan->m_dHeight1 = 2.5;
    const std::vector<Primitive> prims = Draw(plan.get());
    int circles = 0, sectors = 0;
    for (const Primitive& p : prims) {
      if (p.marker != HDIM_MARKER_SYMBOL) continue;
      // A circle of another radius is not counted.
      if (p.kind == Primitive::kCircle) circles += p.radius == 300.0 ? 1 : 0;
      // Any filled primitive under the symbol marker counts as a quarter, whatever its kind.
      if (p.fill == kAcGiFillAlways) ++sectors;
    }
    EXPECT_EQ(circles, 1);
    EXPECT_EQ(sectors, type == 1 ? 0 : 2);
    // A plan value has no plus sign: 2.5 shows as "2.50".
    EXPECT_EQ(TextsWithMarker(prims, HDIM_MARKER_TEXT), std::vector<std::wstring>{L"2.50"});
  }
}

TEST_F(HeightGeometryTest, ExplodedBaseIsItsCircleOrConstructionLineWhileMeasuredPointsShow) {
  struct Case {
    int showInput;
    int asXline;
    int circles;
    int xlines;
  } cases[] = {{0, 0, 0, 0}, {1, 0, 1, 0}, {1, 1, 0, 1}};
  // Without shown measured points the base explodes into nothing; shown, into one circle, or into
  // one construction line with ShowBaseHDAsXline set.
  for (const Case& c : cases) {
    // Trace labels 0, 10 and 11 tell the cases apart.
    SCOPED_TRACE(c.showInput * 10 + c.asXline);
    SetGeneralInt(IND_OPT_B_ShowInputPoints, c.showInput);
    SetGeneralInt(IND_OPT_B_ShowBaseHDAsXline, c.asXline);
    std::unique_ptr<QBdimHeight> base(NewMark(0, HDIM_KIND_BASE, AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 0)));
    base->m_dHeight1 = 3000.0;
    Exploded set;
    ASSERT_EQ(base->explode(set.items), Acad::eOk);
    int circles = 0, xlines = 0;
    for (int k = 0; k < set.items.length(); ++k) {
      AcRxObject* item = static_cast<AcDbEntity*>(set.items[k]);
      circles += AcDbCircle::cast(item) ? 1 : 0;
      xlines += AcDbXline::cast(item) ? 1 : 0;
    }
    // The total must equal circles plus lines, so no other entity appears.
    EXPECT_EQ(set.items.length(), c.circles + c.xlines);
    EXPECT_EQ(circles, c.circles);
    EXPECT_EQ(xlines, c.xlines);
  }
}

TEST_F(HeightGeometryTest, MovingTheBaseInZhostChangesTheMembersTexts) {
  // The run below moves the base 300 down, so the member ends 1200 + 300 = 1500 above it.
  const AcDbObjectId base = AppendBase(0.0, 0.0, 0.0);
  const AcDbObjectId member = AppendMember(base, 1200.0);
  const auto handleOf = [](AcDbObjectId id) {
    QBdimHeight* mark = OpenMark(id, AcDb::kForRead);
    const std::string handle = zhost::ToUtf8(mark->OwnHandleText().GetString());
    mark->close();
    return handle;
  };
  const std::string baseHandle = handleOf(base), memberHandle = handleOf(member);
  const std::string appdata = SaveForZhost("section.dwg");
  const std::string dxf = dir.file("section.dxf"), saved = dir.file("moved.dwg");
  // MOVE picks the base by its handle after '#', an empty line ends the selection, then base point
  // 0,0 and second point 0,-300; LIST prints the member.
  const std::string script = "MOVE\n#" + baseHandle + "\n\n0,0\n0,-300\nLIST\n#" + memberHandle + "\n\n";
  const zktest::ZhostResult run = zktest::RunZhost(
      {"--appdata", appdata, "--open", dir.file("section.dwg"), "--dxf", dxf, "--save", saved, "-"}, script);
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  // LIST shows value 1 as 1500, and the exported DXF holds the new text while the old "+1.20" is
  // gone.
  EXPECT_NE(run.out.find(" 1: 1500.000000"), std::string::npos) << run.out;
  const std::string exported = zktest::ReadFileBytes(dxf);
  EXPECT_NE(exported.find("\n+1.50\n"), std::string::npos);
  EXPECT_EQ(exported.find("\n+1.20\n"), std::string::npos);
}

}  // namespace
