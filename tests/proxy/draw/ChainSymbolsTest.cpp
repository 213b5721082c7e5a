// The symbols at the dimension-line points: every type's shape and size, the tick's rotation with
// the chain, the arrow heads' directions, and nothing at all with a symbol size of 0.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "tests/proxy/draw/ChainDrawFixture.h"

namespace {

using zhost::Primitive;
using ChainSymbols = ChainDrawFixture;
using ChainPtr = std::unique_ptr<QBdim>;

// The symbol size in drawing units that the fixture's tick size of 4 is expected to give.
const double kS = 0.4;

// What stands at dimension-line point k besides the dimension-line piece.
std::vector<Primitive> SymbolAt(const std::vector<Primitive>& prims, int k) {
  std::vector<Primitive> found = WithMarker(prims, 3 * k + 3);
  if (k >= 1 && !found.empty()) found.erase(found.begin());
  return found;
}

double Length(const Primitive& p) { return p.points[0].distanceTo(p.points[1]); }
// The angle of a line in degrees, in [0, 180).
double LineDegrees(const Primitive& p) {
  // Folds the direction so that a line and its reverse give the same angle. For example, the
  // vector (-1,-1) gives -135°, which becomes 45°. Values within 1e-6 of 180 fold to about 0.
  const AcGeVector3d v = p.points[1] - p.points[0];
  double deg = std::atan2(v.y, v.x) * 180.0 / 3.14159265358979;
  while (deg < 0) deg += 180.0;
  while (deg >= 180.0 - 1e-6) deg -= 180.0;
  return deg;
}

// SetSymbolType is called with index -1, and the test then checks point 1, so -1 is expected to
// reach that point. Each row gives the expected count, kind and fill for one symbol type.
TEST_F(ChainSymbols, EveryTypeHasItsShape) {
  ChainPtr chain(HorizontalChain({0, 10, 25}));
  struct Case {
    int type;
    size_t count;
    Primitive::Kind kind;
    bool filled;
  };
  const Case cases[] = {{0, 0, Primitive::kPolyline, false}, {1, 1, Primitive::kPolyline, false},
                        {2, 1, Primitive::kCircle, true},    {3, 1, Primitive::kCircle, false},
                        {5, 2, Primitive::kPolyline, false}, {7, 1, Primitive::kPolyline, false}};
  for (const Case& c : cases) {
    chain->SetSymbolType(-1, c.type);
    const std::vector<Primitive> symbol = SymbolAt(Draw(chain.get()), 1);
    ASSERT_EQ(symbol.size(), c.count) << "type " << c.type;
    for (const Primitive& p : symbol) {
      EXPECT_EQ(p.kind, c.kind) << "type " << c.type;
      EXPECT_EQ(p.filled(), c.filled) << "type " << c.type;
      if (p.kind == Primitive::kCircle) {
        // Circle symbols have radius kS/4 = 0.1 and are centred on the dimension-line point
        // (10,5).
        EXPECT_NEAR(p.radius, kS / 4, 1e-9);
        EXPECT_TRUE(p.center.isEqualTo({10, 5, 0}));
      }
    }
    if (c.type == 1 || c.type == 7) {
      // A line of length √2·kS at 45° spans kS in both x and y, so about 0.566.
      EXPECT_NEAR(Length(symbol[0]), std::sqrt(2.0) * kS, 1e-9) << "type " << c.type;
      EXPECT_NEAR(LineDegrees(symbol[0]), 45.0, 1e-6) << "type " << c.type;
    }
    if (c.type == 5) {
      // Type 5 draws two lines, each kS long, crossing at 45° and 135°.
      EXPECT_NEAR(Length(symbol[0]), kS, 1e-9);
      EXPECT_NEAR(LineDegrees(symbol[0]), 45.0, 1e-6);
      EXPECT_NEAR(LineDegrees(symbol[1]), 135.0, 1e-6);
    }
  }
}

TEST_F(ChainSymbols, TickTurnsWithTheChain) {
  // An aligned chain at 30°: the tick stands at 30° + 45°.
  const double a = 30.0 * 3.14159265358979 / 180.0;
  // The second point lies 20 along the 30° direction. The line point lies 3 units off along the
  // normal (-sin a, cos a).
  const AcGePoint3d p2(20 * std::cos(a), 20 * std::sin(a), 0);
  const AcGePoint3d line(-3 * std::sin(a), 3 * std::cos(a), 0);
  // This chain is built directly, not through HorizontalChain, so its texts are never formatted;
  // only the symbol is checked.
  ChainPtr chain(new QBdim({0, 0, 0}, p2, line, DIMTYPE_ALIGNED, nullptr, AcDbObjectId(), 0, &AcGeMatrix3d::kIdentity));
  const std::vector<Primitive> tick = SymbolAt(Draw(chain.get()), 1);
  ASSERT_EQ(tick.size(), 1u);
  // The expected angle is 30° + 45° = 75°. The tolerance is looser because the direction comes
  // through sin and cos of a truncated π.
  EXPECT_NEAR(LineDegrees(tick[0]), 75.0, 1e-4);
  EXPECT_NEAR(Length(tick[0]), std::sqrt(2.0) * kS, 1e-9);
}

TEST_F(ChainSymbols, ArrowHeadsPointOutwardAtTheEndsAndBothWaysInside) {
  // This is set before the chain is created, so the chain copies the value 4, which the test
  // checks as arrow heads.
  SetChainInt(IND_I_LastType, 4);
  ChainPtr chain(HorizontalChain({0, 10, 25}));
  const std::vector<Primitive> prims = Draw(chain.get());
  const double xs[3] = {0, 10, 25};
  // Each end has one head and the inner point has two.
  const size_t counts[3] = {1, 2, 1};
  for (int k = 0; k < 3; ++k) {
    const std::vector<Primitive> heads = SymbolAt(prims, k);
    ASSERT_EQ(heads.size(), counts[k]) << "point " << k;
    for (const Primitive& head : heads) {
      ASSERT_EQ(head.kind, Primitive::kPolygon);
      EXPECT_TRUE(head.filled());
      ASSERT_EQ(head.points.size(), 3u);
      // The tip is at the dimension-line point. The base, from points[1] to points[2], is 2kS/5 =
      // 0.16 wide.
      EXPECT_TRUE(head.points[0].isEqualTo({xs[k], 5, 0}));
      EXPECT_NEAR(head.points[1].distanceTo(head.points[2]), 2 * kS / 5, 1e-9);
    }
    // The body lies toward the inside of the chain: the tip points outward.
    const double bodyX[3] = {kS, 10 + 10, 25 - kS};  // for k = 1 the sum of both heads' bodies
    // At the inner point the two bodies lie on opposite sides of x = 10, so their x values add up
    // to 20 whatever the head length. At the ends the body x is kS and 25 - kS.
    const double body = k == 1 ? heads[0].points[1].x + heads[1].points[1].x : heads[0].points[1].x;
    EXPECT_NEAR(body, bodyX[k], 1e-9) << "point " << k;
  }
}

TEST_F(ChainSymbols, SymbolSizeZeroDrawsNoSymbolsAndZeroCrosses) {
  // Set before the chain is built, so every point's symbol size is 0.
  SetChainDouble(IND_D_TickSize, 0.0);
  // With input points shown, marker 2 still yields one primitive per point. The test requires the
  // middle one to have zero length.
  SetGeneralInt(IND_OPT_B_ShowInputPoints, 1);
  ChainPtr chain(HorizontalChain({0, 10, 25}));
  const std::vector<Primitive> prims = Draw(chain.get());
  for (int k = 0; k < 3; ++k) EXPECT_TRUE(SymbolAt(prims, k).empty()) << "point " << k;
  const std::vector<Primitive> ext = WithMarker(prims, 2);
  ASSERT_EQ(ext.size(), 3u);
  EXPECT_NEAR(Length(ext[1]), 0.0, 1e-12);
}

TEST_F(ChainSymbols, SymbolOverridePerExtension) {
  ChainPtr chain(HorizontalChain({0, 10, 25}));
  // Only point 1 is overridden, to a filled circle. Points 0 and 2 keep the tick from the
  // fixture's type 1.
  chain->SetSymbolType(1, 2);
  const std::vector<Primitive> prims = Draw(chain.get());
  EXPECT_EQ(SymbolAt(prims, 0)[0].kind, Primitive::kPolyline);
  EXPECT_EQ(SymbolAt(prims, 1)[0].kind, Primitive::kCircle);
  EXPECT_EQ(SymbolAt(prims, 2)[0].kind, Primitive::kPolyline);
}

}  // namespace
