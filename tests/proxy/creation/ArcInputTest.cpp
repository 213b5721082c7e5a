// The arc input: a chain along a picked arc, circle or arc segment of a polyline, with the
// measured points given, taken from the piece's ends, or the whole circle; and the refusals.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/db/AcDbArc.h"
#include "host/db/AcDbCircle.h"
#include "host/db/AcDbLine.h"
#include "host/db/AcDbOpenObject.h"
#include "host/db/AcDbPolyline.h"
#include "host/ge/AcGePoint2d.h"
#include "proxy/QBdim.h"
#include "tests/proxy/creation/CreationFixture.h"

namespace {

// This is π/2 radians, the arc's end angle. The arc therefore runs counterclockwise from (10,0) to
// (0,10).
const double kQuarter = 1.5707963267948966;

class ArcInput : public CreationFixture {
 protected:
  void SetUp() override {
    CreationFixture::SetUp();
    arc_ = Add(new AcDbArc(AcGePoint3d(0, 0, 0), 10.0, 0.0, kQuarter));
    circle_ = Add(new AcDbCircle(AcGePoint3d(50, 0, 0), AcGeVector3d::kZAxis, 10.0));
    // A line from (100,0) to (110,0), then a half circle to (110,10) through (115,5).
    auto* pline = new AcDbPolyline;
    pline->addVertexAt(0, AcGePoint2d(100, 0));
    // A bulge of 1 on vertex 1 makes the segment to vertex 2 a half circle. Its centre is at
    // (110,5) and its radius is 5.
    pline->addVertexAt(1, AcGePoint2d(110, 0), 1.0);
    pline->addVertexAt(2, AcGePoint2d(110, 10));
    pline_ = Add(pline);
  }

  // Point order in a chain is not fixed, so this matches any point within 1e-6 instead of
  // comparing positions index by index.
  static bool Has(const std::vector<AcGePoint3d>& points, const AcGePoint3d& p) {
    for (const AcGePoint3d& q : points)
      if (q.distanceTo(p) < 1e-6) return true;
    return false;
  }

  AcDbObjectId arc_, circle_, pline_;
};

TEST_F(ArcInput, EnterMeasuresTheWholeArcAndTheChainFollowsIt) {
  // (7.0710678,7.0710678) lies on the arc at 45°. The empty answer takes the arc's own ends as
  // measured points, and 12,12 places the dimension line.
  const std::wstring out = Run(L"ARCCHAIN", {L"7.0710678,7.0710678", L"", L"12,12"});
  EXPECT_TRUE(InOrder(out, {Prompt(32827), Prompt(32891), Prompt(32795)})) << out;
  const std::vector<AcDbObjectId> chains = Chains();
  ASSERT_EQ(chains.size(), 1u);
  const ChainFacts facts = Facts(chains[0]);
  EXPECT_EQ(facts.dimType, DIMTYPE_ARC);
  ASSERT_EQ(facts.extensions, 2);
  EXPECT_TRUE(Has(facts.measured, {10, 0, 0}));
  EXPECT_TRUE(Has(facts.measured, {0, 10, 0}));
  EXPECT_EQ(facts.arcIsCircle, 0);

  // The chain must be in the arc's persistent reactors, which is how it is tied to the arc it
  // measures.
  AcDbArc* arc = nullptr;
  ASSERT_EQ(acdbOpenObject(arc, arc_, AcDb::kForRead), Acad::eOk);
  const AcDbObjectIdArray reactors = arc->persistentReactors();
  arc->close();
  EXPECT_TRUE(reactors.contains(chains[0]));
}

TEST_F(ArcInput, GivenPointsAreMovedOntoTheArc) {
  // Off-arc points are pushed out from the centre to radius 10. For example, (8,1) has length √65
  // ≈ 8.062, so it becomes about (9.923, 1.240).
  Run(L"ARCCHAIN", {L"7.0710678,7.0710678", L"8,1", L"2,4", L"12,12"});
  const std::vector<AcDbObjectId> chains = Chains();
  ASSERT_EQ(chains.size(), 1u);
  const ChainFacts facts = Facts(chains[0]);
  ASSERT_EQ(facts.extensions, 2);
  for (const AcGePoint3d& p : facts.measured) EXPECT_NEAR(p.distanceTo(AcGePoint3d::kOrigin), 10.0, 1e-6);
  EXPECT_TRUE(Has(facts.measured, AcGePoint3d(8, 1, 0) * (10.0 / std::sqrt(65.0))));
  EXPECT_TRUE(Has(facts.measured, AcGePoint3d(2, 4, 0) * (10.0 / std::sqrt(20.0))));
}

TEST_F(ArcInput, OnePointOnACircleMeasuresTheWholeCircle) {
  // The pick at (60,0) hits the circle, (50,10) is the only measured point, and Enter then makes
  // the whole circle the measured piece. Both circle flags are therefore 1.
  const std::wstring out = Run(L"ARCCHAIN", {L"60,0", L"50,10", L"", L"65,12"});
  EXPECT_TRUE(InOrder(out, {Prompt(32891), Prompt(32894), Prompt(32937)})) << out;
  const std::vector<AcDbObjectId> chains = Chains();
  ASSERT_EQ(chains.size(), 1u);
  const ChainFacts facts = Facts(chains[0]);
  EXPECT_EQ(facts.arcIsCircle, 1);
  EXPECT_EQ(facts.arcAsCircle, 1);
  EXPECT_TRUE(Has(facts.measured, {50, 10, 0}));
}

TEST_F(ArcInput, EnterTwiceOnACircleMakesNothing) {
  // Enter at the first measured point of a circle gives prompt 32936 and no chain, unlike an arc,
  // where Enter takes its ends.
  const std::wstring out = Run(L"ARCCHAIN", {L"60,0", L"", L""});
  EXPECT_TRUE(InOrder(out, {Prompt(32891), Prompt(32936)})) << out;
  EXPECT_TRUE(Chains().empty());
}

TEST_F(ArcInput, ArcSegmentOfAPolylineGivesItsEnds) {
  // (115,5) lies on the bulged segment, so that segment's ends (110,0) and (110,10) become the
  // measured points.
  Run(L"ARCCHAIN", {L"115,5", L"", L"120,5"});
  const std::vector<AcDbObjectId> chains = Chains();
  ASSERT_EQ(chains.size(), 1u);
  const ChainFacts facts = Facts(chains[0]);
  ASSERT_EQ(facts.extensions, 2);
  EXPECT_TRUE(Has(facts.measured, {110, 0, 0}));
  EXPECT_TRUE(Has(facts.measured, {110, 10, 0}));
}

TEST_F(ArcInput, ObjectsWithoutAnArcAreRefused) {
  Add(new AcDbLine(AcGePoint3d(0, 50, 0), AcGePoint3d(10, 50, 0)));
  // The polyline's line segment, a line, and Enter instead of a pick.
  for (const std::wstring pick : {L"105,0", L"5,50", L""}) {
    SCOPED_TRACE(pick);
    const std::wstring out = Run(L"ARCCHAIN", {pick});
    EXPECT_EQ(out.find(Prompt(32891)), std::wstring::npos) << out;
    EXPECT_TRUE(Chains().empty());
  }
}

TEST_F(ArcInput, EscapeAtTheFirstPointMakesNothing) {
  Run(L"ARCCHAIN", {L"7.0710678,7.0710678", L"*cancel*"});
  EXPECT_TRUE(Chains().empty());
}

}  // namespace
