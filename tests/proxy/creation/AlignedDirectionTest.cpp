// The direction of an aligned chain from a picked object: a line, a polyline's line segment, a
// line inside a rotated and scaled block reference, and no object at all.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/db/AcDbBlockReference.h"
#include "host/db/AcDbBlockTable.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbLine.h"
#include "host/db/AcDbPolyline.h"
#include "host/ed/DrawCommands.h"
#include "host/ge/AcGePoint2d.h"
#include "host/ge/AcGeScale3d.h"
#include "tests/proxy/creation/CreationFixture.h"
#include "tests/support/CurrentDocument.h"

namespace {

class AlignedDirection : public CreationFixture {
 protected:
  void SetUp() override {
    CreationFixture::SetUp();
    Add(new AcDbLine(AcGePoint3d(0, 100, 0), AcGePoint3d(10, 110, 0)));
    // Segments of slope 3, 0 and -1.
    auto* pline = new AcDbPolyline;
    pline->addVertexAt(0, AcGePoint2d(200, 0));
    pline->addVertexAt(1, AcGePoint2d(210, 30));
    pline->addVertexAt(2, AcGePoint2d(240, 30));
    pline->addVertexAt(3, AcGePoint2d(260, 10));
    Add(pline);
    // A horizontal line in a block inserted at (300,0) turned by 90 degrees and scaled by 2.
    const AcDbObjectId blockId = zktest::AddBlockDefinition(db, L"BAR");
    ASSERT_FALSE(blockId.isNull());
    zktest::DocumentWriteLock lock(db);
    ASSERT_EQ(zhost::AppendEntityTo(blockId, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0))), Acad::eOk);
    auto* ref = new AcDbBlockReference(AcGePoint3d(300, 0, 0), blockId);
    ref->setRotation(1.5707963267948966);
    ref->setScaleFactors(AcGeScale3d(2.0));
    Add(ref);
  }

  // The direction of the chain made with p1 (0,0), p2 (10,5) and `pick` at the object prompt.
  AcGeVector3d DirectionAfterPick(const std::wstring& pick, std::wstring* out = nullptr) {
    const std::wstring text = Run(L"CHAIN2", {L"0,0", L"10,5", pick, L"0,-20", L""});
    if (out) *out = text;
    const std::vector<AcDbObjectId> chains = Chains();
    EXPECT_EQ(chains.size(), 1u);
    if (chains.empty()) return AcGeVector3d();
    const ChainFacts facts = Facts(chains.back());
    // The measured points are the user's; only the direction comes from the object.
    EXPECT_EQ(facts.extensions, 2);
    if (facts.extensions == 2) {
      EXPECT_TRUE(facts.measured[0].isEqualTo({0, 0, 0}) || facts.measured[1].isEqualTo({0, 0, 0}));
      EXPECT_TRUE(facts.measured[0].isEqualTo({10, 5, 0}) || facts.measured[1].isEqualTo({10, 5, 0}));
    }
    Erase(chains.back());
    return facts.direction;
  }

  static bool Parallel(const AcGeVector3d& a, const AcGeVector3d& b) {
    return !a.isZeroLength() && a.normal().crossProduct(b.normal()).length() < 1e-6;
  }
};

TEST_F(AlignedDirection, PickedObjectGivesTheDirection) {
  struct Case {
    const wchar_t* pick;
    AcGeVector3d expected;
  };
  const Case cases[] = {
      {L"5,105", {1, 1, 0}},    // the line
      {L"205,15", {1, 3, 0}},   // the polyline's first segment
      {L"225,30", {1, 0, 0}},   // its second segment, although the first lies within the tolerance
      {L"300,10", {0, 1, 0}},   // the line in the turned block reference
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pick);
    std::wstring out;
    const AcGeVector3d direction = DirectionAfterPick(c.pick, &out);
    EXPECT_TRUE(InOrder(out, {Prompt(32793), Prompt(32827), Prompt(32795)})) << out;
    EXPECT_TRUE(Parallel(direction, c.expected)) << direction.x << "," << direction.y;
  }
}

TEST_F(AlignedDirection, WithoutAnObjectTheDirectionRunsFromTheFirstToTheSecondPoint) {
  std::wstring out;
  const AcGeVector3d direction = DirectionAfterPick(L"", &out);
  EXPECT_NE(out.find(L"selection failed"), std::wstring::npos) << out;
  EXPECT_TRUE(Parallel(direction, {2, 1, 0})) << direction.x << "," << direction.y;
}

}  // namespace
