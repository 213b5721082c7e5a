// Moving a segment text by hand: a step towards a compass direction follows the text's own
// reading direction ("E") and its upward direction ("N") for chains in every direction, also
// where the text is turned to read from the left.
#include <memory>
#include <string>
#include <vector>

#include "host/win/TextConv.h"
#include "proxy/QBdim.h"
#include "tests/proxy/textplace/TextPlaceFixture.h"

namespace {

using TextMove = TextPlaceFixture;

TEST_F(TextMove, AStepFollowsTheTextsReadingAndUpwardDirections) {
  struct Case {
    const char* name;
    int type;
    AcGePoint3d p1, p2, dimPoint;
    AcGeVector3d reads;  // the text's reading direction
  };
  const std::vector<Case> cases = {
      {"horizontal", DIMTYPE_HORIZONTAL, {0, 0, 0}, {10, 0, 0}, {0, 5, 0}, {1, 0, 0}},
      {"vertical", DIMTYPE_VERTICAL, {0, 0, 0}, {0, 10, 0}, {5, 0, 0}, {0, 1, 0}},
      {"aligned at 30 degrees", DIMTYPE_ALIGNED, {0, 0, 0}, {8.66025403784, 5, 0}, {-2.5, 4.33012701892, 0},
       {0.86602540378, 0.5, 0}},
      {"aligned at 135 degrees (text turned)", DIMTYPE_ALIGNED, {0, 0, 0}, {-7, 7, 0}, {3, 3, 0},
       {0.70710678118, -0.70710678118, 0}},
  };
  const double d = 0.5;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<QBdim> chain(new QBdim(c.p1, c.p2, c.dimPoint, c.type, nullptr, AcDbObjectId(), 0, nullptr));
    chain->RefreshDimText(1);
    chain->PlaceText(1);
    double a = 0.0;
    int side = 0;
    chain->GetDirectionAngle(1, a, side);
    const AcGeVector3d along = chain->TextDirection(a).normal();
    const AcGeVector3d up = chain->GetNormal().crossProduct(along).normal();
    ASSERT_LT((along - c.reads).length(), 1e-6) << along.x << "," << along.y;
    const struct {
      const wchar_t* direction;
      AcGeVector3d expected;
    } steps[] = {
        {L"E", along * d}, {L"W", -along * d}, {L"N", up * d}, {L"S", -up * d},
        {L"NE", (along + up) * d}, {L"SW", -(along + up) * d}, {L"NW", (up - along) * d}, {L"SE", (along - up) * d},
    };
    for (const auto& step : steps) {
      const AcGePoint3d before = chain->GetPointExt2(1);
      EXPECT_EQ(chain->MoveText(1, d, step.direction), 1);
      const AcGeVector3d moved = chain->GetPointExt2(1) - before;
      EXPECT_LT((moved - step.expected).length(), 1e-6)
          << "direction " << zhost::ToUtf8(step.direction) << ": " << moved.x << "," << moved.y;
    }
    // Anything else moves nothing.
    const AcGePoint3d before = chain->GetPointExt2(1);
    EXPECT_EQ(chain->MoveText(1, d, L"X"), 0);
    EXPECT_EQ(chain->MoveText(1, 0.0, L"N"), 0);
    EXPECT_EQ(chain->MoveText(5, d, L"N"), 0);
    EXPECT_TRUE(chain->GetPointExt2(1).isEqualTo(before));
  }
}

}  // namespace
