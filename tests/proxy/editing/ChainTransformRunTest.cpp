// A straight chain under MOVE, COPY, ROTATE, SCALE and MIRROR: moving and copying carry every
// point along unchanged; turning, scaling and mirroring re-take the direction and the
// measurements. UNDO of each gives the chain back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "host/ge/AcGeLine3d.h"
#include "host/ge/AcGeMatrix3d.h"
#include "tests/proxy/editing/ChainEditRun.h"

namespace {

using zktest::With;
using zktest::kStraightChain;
using zktest::SavedChain;
using ChainTransformRun = zktest::ChainEditRun;

std::vector<std::string> Sorted(std::vector<std::string> texts) {
  std::sort(texts.begin(), texts.end());
  return texts;
}

TEST_F(ChainTransformRun, EachCommandCarriesTheMeasuredPointsAndUndoRestores) {
  const zktest::SavedDrawing plain = RunAndRead(kStraightChain);
  ASSERT_EQ(plain.chains.size(), 1u);
  const SavedChain before = plain.chains[0];
  ASSERT_EQ(before.extensions(), 3);

  const double kQuarter = std::acos(-1.0) / 2;
  const struct {
    const char* name;
    std::vector<std::string> edit;
    AcGeMatrix3d xform;
    bool sameTexts;        // the measurements stay
    bool exactlyCarried;   // every point (not only the measured ones) is carried along
  } cases[] = {
      {"move", {"MOVE", "15,5", "", "0,0", "7,3"}, AcGeMatrix3d::translation({7, 3, 0}), true, true},
      {"rotate", {"ROTATE", "15,5", "", "0,0", "90"}, AcGeMatrix3d::rotation(kQuarter, AcGeVector3d::kZAxis, {0, 0, 0}),
       true, false},
      {"scale", {"SCALE", "15,5", "", "0,0", "2"}, AcGeMatrix3d::scaling(2, {0, 0, 0}), false, false},
      {"mirror", {"MIRROR", "15,5", "", "50,0", "50,10", "Y"},
       AcGeMatrix3d::mirroring(AcGeLine3d(AcGePoint3d(50, 0, 0), AcGeVector3d::kYAxis)), true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const zktest::SavedDrawing after = RunAndRead(With(kStraightChain, c.edit));
    ASSERT_EQ(after.chains.size(), 1u);
    const SavedChain& chain = after.chains[0];
    ASSERT_EQ(chain.extensions(), 3);
    // A mirrored chain may list its extensions the other way round.
    for (int k = 0; k < 3; ++k) {
      AcGePoint3d expected = before.input(k);
      expected.transformBy(c.xform);
      double nearest = 1e300;
      for (int j = 0; j < 3; ++j) nearest = std::min(nearest, chain.input(j).distanceTo(expected));
      EXPECT_LT(nearest, 1e-6) << "measured point " << k;
    }
    AcGeVector3d along = chain.dim(2) - chain.dim(0);
    AcGeVector3d expectedAlong = before.dim(2) - before.dim(0);
    expectedAlong.transformBy(c.xform);
    EXPECT_LT(along.normal().crossProduct(expectedAlong.normal()).length(), 1e-6) << "the dimension line turns along";
    EXPECT_LT(chain.direction.normal().crossProduct(along.normal()).length(), 1e-6) << "the direction is re-taken";
    if (c.exactlyCarried) {
      SavedChain carried = before;
      for (AcGePoint3d& p : carried.points) p.transformBy(c.xform);
      EXPECT_LT(zktest::PointsApart(carried, chain), 1e-9) << "nothing is re-laid";
    }
    if (c.sameTexts)
      EXPECT_EQ(Sorted(chain.texts), Sorted(before.texts));
    else
      EXPECT_NE(chain.texts[1], before.texts[1]) << "the measurement follows the new length";

    const zktest::SavedDrawing back = RunAndRead(With(With(kStraightChain, c.edit), {"UNDO", "1"}));
    ASSERT_EQ(back.chains.size(), 1u);
    EXPECT_LT(zktest::PointsApart(back.chains[0], before), 1e-9);
    EXPECT_EQ(back.chains[0].texts, before.texts);
  }
}

// COPY leaves the original and adds a copy carried by the displacement, with the same texts.
TEST_F(ChainTransformRun, CopyAddsACarriedChainAndLeavesTheOriginal) {
  const zktest::SavedDrawing plain = RunAndRead(kStraightChain);
  ASSERT_EQ(plain.chains.size(), 1u);
  const zktest::SavedDrawing after = RunAndRead(With(kStraightChain, {"COPY", "15,5", "", "0,0", "0,40", ""}));
  ASSERT_EQ(after.chains.size(), 2u);
  EXPECT_LT(zktest::PointsApart(after.chains[0], plain.chains[0]), 1e-9);
  SavedChain carried = plain.chains[0];
  for (AcGePoint3d& p : carried.points) p += AcGeVector3d(0, 40, 0);
  EXPECT_LT(zktest::PointsApart(after.chains[1], carried), 1e-9);
  EXPECT_EQ(after.chains[1].texts, plain.chains[0].texts);
}

}  // namespace
