// An arc chain follows the arc it measures: dragging the arc's grips drags the chain along and
// keeps its measured points on the arc; MOVE of the arc alone leaves the chain; erasing the arc
// and undoing the erase keeps the link; a chain whose arc is gone still stretches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/proxy/editing/ChainEditRun.h"

namespace {

using zktest::With;
using zktest::SavedChain;
using zktest::SavedDrawing;
using zktest::SavedOther;
using ArcChainLinkRun = zktest::ChainEditRun;

// An arc about 50,0 with radius 50 from 0,0 over 50,50 to 100,0; a chain measuring it between
// the points beside 20,30 and 80,30, its dimension arc through 50,80.
const std::vector<std::string> kArcChain = {"ARC", "0,0", "50,50", "100,0", "QTRV_dimArc", "50,50",
                                            "20,30", "80,30", "50,80", ""};

const SavedOther* ArcOf(const SavedDrawing& d) {
  for (const SavedOther& o : d.others)
    if (o.className == "AcDbArc") return &o;
  return nullptr;
}

bool Links(const SavedOther& arc, const SavedChain& chain) {
  return std::find(arc.reactors.begin(), arc.reactors.end(), chain.handle) != arc.reactors.end();
}

class ArcChainLink : public ArcChainLinkRun {
 protected:
  void SetUp() override {
    ArcChainLinkRun::SetUp();
    plain_ = RunAndRead(kArcChain);
    ASSERT_EQ(plain_.chains.size(), 1u);
    ASSERT_NE(ArcOf(plain_), nullptr);
    ASSERT_EQ(plain_.chains[0].extensions(), 2);
    ASSERT_TRUE(Links(*ArcOf(plain_), plain_.chains[0])) << "the chain is a reactor of its arc";
  }
  SavedDrawing plain_;
};

// The arc's centre grip moves the arc: the chain goes along, each measured point at its angle
// about the new centre. UNDO gives the chain back.
TEST_F(ArcChainLink, DraggingTheArcsGripDragsTheChain) {
  const SavedChain& before = plain_.chains[0];
  const std::vector<std::string> drag = {"%click 50,50", "%grip 50,0", "60,10"};
  const SavedDrawing after = RunAndRead(With(kArcChain, drag));
  ASSERT_EQ(after.chains.size(), 1u);
  const SavedOther* arc = ArcOf(after);
  ASSERT_NE(arc, nullptr);
  ASSERT_TRUE(arc->centre.isEqualTo(AcGePoint3d(60, 10, 0)));
  const SavedChain& chain = after.chains[0];
  ASSERT_EQ(chain.extensions(), 2);
  // Extension 0 measures the point at 45 degrees, extension 1 the one at 135 degrees.
  const double angles[] = {45, 135};
  for (int k = 0; k < 2; ++k) {
    const double a = angles[k] * std::acos(-1.0) / 180;
    const AcGePoint3d expected = arc->centre + AcGeVector3d(std::cos(a), std::sin(a), 0) * arc->radius;
    EXPECT_LT(chain.input(k).distanceTo(expected), 1e-6)
        << "measured point " << k << " at " << chain.input(k).x << "," << chain.input(k).y;
    EXPECT_LT(chain.dim(k).distanceTo(before.dim(k) + AcGeVector3d(10, 10, 0)), 1e-6) << "dimension arc " << k;
  }
  EXPECT_TRUE(Links(*arc, chain));

  const SavedDrawing back = RunAndRead(With(With(kArcChain, drag), {"UNDO", "1"}));
  ASSERT_EQ(back.chains.size(), 1u);
  EXPECT_LT(zktest::PointsApart(back.chains[0], before), 1e-9);
  EXPECT_EQ(back.chains[0].texts, before.texts);
}

TEST_F(ArcChainLink, MovingTheArcAloneLeavesTheChain) {
  const SavedDrawing after = RunAndRead(With(kArcChain, {"MOVE", "50,50", "", "0,0", "10,10"}));
  ASSERT_EQ(after.chains.size(), 1u);
  ASSERT_NE(ArcOf(after), nullptr);
  EXPECT_TRUE(ArcOf(after)->centre.isEqualTo(AcGePoint3d(60, 10, 0)));
  EXPECT_LT(zktest::PointsApart(after.chains[0], plain_.chains[0]), 1e-9);
  EXPECT_EQ(after.chains[0].texts, plain_.chains[0].texts);
}

// After ERASE and UNDO of the arc the link holds again: a later grip drag still drags the chain.
TEST_F(ArcChainLink, EraseAndUndoOfTheArcKeepsTheLink) {
  const std::vector<std::string> eraseUndo = {"ERASE", "50,50", "", "UNDO", "1"};
  const SavedDrawing restored = RunAndRead(With(kArcChain, eraseUndo));
  ASSERT_EQ(restored.chains.size(), 1u);
  ASSERT_NE(ArcOf(restored), nullptr);
  EXPECT_TRUE(Links(*ArcOf(restored), restored.chains[0]));

  const SavedDrawing dragged = RunAndRead(With(kArcChain, With(eraseUndo, {"%click 50,50", "%grip 50,0", "60,10"})));
  ASSERT_EQ(dragged.chains.size(), 1u);
  EXPECT_LT(dragged.chains[0].input(0).distanceTo(plain_.chains[0].input(0) + AcGeVector3d(10, 10, 0)), 1e-6);
}

// Bad input: the arc is erased, then a stretch window holds the grips of the chain's first
// extension. The chain stretches on the arc its measured points give, and nothing fails.
TEST_F(ArcChainLink, StretchOfAChainWhoseArcWasErased) {
  const SavedChain& before = plain_.chains[0];
  const zktest::ZhostResult run = Run(With(kArcChain, {"ERASE", "50,50", "", "STRETCH", "60,-10", "130,130", "0,0", "-10.35533906,7.94593113"}));
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_EQ(run.out.find("ERROR"), std::string::npos) << run.out;
  const SavedDrawing after = zktest::ReadSaved(dwg_);
  ASSERT_EQ(after.chains.size(), 1u);
  EXPECT_EQ(ArcOf(after), nullptr);
  ASSERT_EQ(after.chains[0].extensions(), 2);
  EXPECT_LT(after.chains[0].input(0).distanceTo(AcGePoint3d(75, 43.30127019, 0)), 1e-6)
      << "the stretched point moved along the arc to 60 degrees";
  EXPECT_LT(after.chains[0].input(1).distanceTo(before.input(1)), 1e-6) << "the other measured point stays";
}

}  // namespace
