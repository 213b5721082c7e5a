// Dimension by a fence line on real drawings: the chain goes through every crossing of the fence
// with the drawing's curves, repeats dropped; too few crossings or a cancelled input leave the
// drawing as it was, without the temporary fence and with undo recording on again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/db/AcDbDatabase.h"
#include "host/ed/UcsTransform.h"
#include "proxy/QBdim.h"
#include "tests/proxy/byline/ByLineFixture.h"

namespace {

const wchar_t* const kFencePrompt = L"Schnittlinie:";
const wchar_t* const kPositionPrompt = L"Maßkette wählen oder die Position der Maßlinie bestimmen: ";
const wchar_t* const kNoCrossings = L"Schnittpunkte nicht gefunden...";

using FenceChain = ByLineFixture;

std::vector<double> Xs(const ChainSnapshot& chain) {
  std::vector<double> xs;
  for (const AcGePoint3d& p : chain.inputs) xs.push_back(p.x);
  return xs;
}

void ExpectNear(const std::vector<double>& actual, const std::vector<double>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-9) << "point " << i;
}

TEST_F(FenceChain, AFenceAcrossLinesAndACircleMakesAChainThroughEveryCrossing) {
  AddLine(70, 0, 70, 100);
  AddLine(0, 0, 0, 100);
  AddCircle(100, 50, 10);
  AddLine(30, 0, 30, 100);
  // A line the fence does not reach stays out.
  AddLine(200, 0, 200, 100);
  const int before = LiveEntities();

  const std::wstring out = DimByLine(DIMTYPE_HORIZONTAL, {L"-10,50", L"150,50", L"", L"5,80"});
  EXPECT_EQ(Count(out, kFencePrompt), 3) << out;
  EXPECT_EQ(Count(out, kPositionPrompt), 1) << out;

  const std::vector<ChainSnapshot> chains = Chains();
  ASSERT_EQ(chains.size(), 1u);
  EXPECT_EQ(chains[0].dimType, DIMTYPE_HORIZONTAL);
  ExpectNear(Xs(chains[0]), {0, 30, 70, 90, 110});
  EXPECT_NEAR(chains[0].dim0.y, 80, 1e-9);
  // Only the chain was added: the temporary fence is gone, and undo records again.
  EXPECT_EQ(LiveEntities(), before + 1);
  EXPECT_TRUE(Db()->undoRecording());
}

TEST_F(FenceChain, ABentFenceOfVerticalTypeCrossesEverySegment) {
  AddLine(0, 10, 100, 10);
  AddLine(0, 40, 100, 40);
  AddLine(0, 70, 100, 70);
  // Down from (20,0) to (20,50), then to (60,100): one crossing per line, on both segments.
  DimByLine(DIMTYPE_VERTICAL, {L"20,0", L"20,50", L"60,100", L"", L"150,0"});
  const std::vector<ChainSnapshot> chains = Chains();
  ASSERT_EQ(chains.size(), 1u);
  EXPECT_EQ(chains[0].dimType, DIMTYPE_VERTICAL);
  std::vector<double> ys;
  for (const AcGePoint3d& p : chains[0].inputs) ys.push_back(p.y);
  ExpectNear(ys, {10, 40, 70});
  EXPECT_NEAR(chains[0].inputs[2].x, 20 + 40 * 20.0 / 50, 1e-9);
}

TEST_F(FenceChain, TheAlignedTypeTakesExactlyTwoFencePoints) {
  AddLine(0, 20, 20, 0);
  AddLine(0, 60, 60, 0);
  // The third point answers the dimension-line prompt, not the fence prompt.
  const std::wstring out = DimByLine(DIMTYPE_ALIGNED, {L"0,0", L"50,50", L"0,40"});
  EXPECT_EQ(Count(out, kFencePrompt), 2) << out;
  const std::vector<ChainSnapshot> chains = Chains();
  ASSERT_EQ(chains.size(), 1u);
  EXPECT_EQ(chains[0].dimType, DIMTYPE_ALIGNED);
  ASSERT_EQ(chains[0].inputs.size(), 2u);
  EXPECT_TRUE(chains[0].inputs[0].isEqualTo(AcGePoint3d(10, 10, 0)) ||
              chains[0].inputs[1].isEqualTo(AcGePoint3d(10, 10, 0)));
  EXPECT_TRUE(chains[0].inputs[0].isEqualTo(AcGePoint3d(30, 30, 0)) ||
              chains[0].inputs[1].isEqualTo(AcGePoint3d(30, 30, 0)));
}

TEST_F(FenceChain, CrossingsThatRepeatAnEarlierOneAreDropped) {
  AddLine(0, 0, 0, 100);
  // Two lines crossing each other where the fence passes, and a line through the fence's bend.
  AddLine(20, 40, 40, 60);
  AddLine(20, 60, 40, 40);
  AddLine(80, 0, 80, 100);
  DimByLine(DIMTYPE_HORIZONTAL, {L"-10,50", L"80,50", L"120,60", L"", L"0,90"});
  const std::vector<ChainSnapshot> chains = Chains();
  ASSERT_EQ(chains.size(), 1u);
  ExpectNear(Xs(chains[0]), {0, 30, 80});
}

TEST_F(FenceChain, FewerThanTwoCrossingsShowTheMessageAndCreateNothing) {
  struct Case {
    const char* name;
    int lines;
  };
  for (const Case& c : {Case{"no crossing", 0}, Case{"one crossing", 1}}) {
    SCOPED_TRACE(c.name);
    for (int i = 0; i < c.lines; ++i) AddLine(10, 0, 10, 100);
    AddLine(500, 0, 500, 100);
    const int before = LiveEntities();
    const std::wstring out = DimByLine(DIMTYPE_HORIZONTAL, {L"0,50", L"100,50", L"", L"0,80"});
    EXPECT_EQ(Count(out, kNoCrossings), 1) << out;
    EXPECT_EQ(Count(out, kPositionPrompt), 0) << out;
    EXPECT_TRUE(Chains().empty());
    EXPECT_EQ(LiveEntities(), before);
    EXPECT_TRUE(Db()->undoRecording());
  }
}

TEST_F(FenceChain, EscapeAtTheFenceOrThePositionLeavesTheDrawingAsItWas) {
  AddLine(0, 0, 0, 100);
  AddLine(30, 0, 30, 100);
  const int before = LiveEntities();
  const std::vector<std::vector<std::wstring>> runs = {
      {L"*cancel*"},
      {L"-10,50", L"*cancel*"},
      {L"-10,50", L"50,50", L"", L"*cancel*"},
      // A single fence point and Enter is no fence either.
      {L"-10,50", L""},
  };
  for (const std::vector<std::wstring>& answers : runs) {
    SCOPED_TRACE(answers.size());
    DimByLine(DIMTYPE_HORIZONTAL, answers);
    EXPECT_TRUE(Chains().empty());
    EXPECT_EQ(LiveEntities(), before);
    EXPECT_TRUE(Db()->undoRecording());
  }
}

TEST_F(FenceChain, AnUndoRecordingSwitchedOffBeforeStaysOff) {
  AddLine(0, 0, 0, 100);
  AddLine(30, 0, 30, 100);
  Db()->disableUndoRecording(Adesk::kTrue);
  DimByLine(DIMTYPE_HORIZONTAL, {L"-10,50", L"50,50", L"", L"0,80"});
  EXPECT_EQ(Chains().size(), 1u);
  EXPECT_FALSE(Db()->undoRecording());
  Db()->disableUndoRecording(Adesk::kFalse);
}

TEST_F(FenceChain, FencePointsAreTypedInTheCurrentUcs) {
  AddLine(100, 0, 100, 100);
  AddLine(130, 0, 130, 100);
  zhost::Ucs moved;
  moved.origin = AcGePoint3d(100, 0, 0);
  ASSERT_TRUE(zhost::SetCurrentUcs(moved, Db()));
  DimByLine(DIMTYPE_HORIZONTAL, {L"-10,50", L"50,50", L"", L"0,80"});
  const std::vector<ChainSnapshot> chains = Chains();
  ASSERT_EQ(chains.size(), 1u);
  ExpectNear(Xs(chains[0]), {100, 130});
}

TEST_F(FenceChain, APositionClickedOnAChainStacksTheNewChainBesideIt) {
  struct Case {
    double x;  // where the lines and the first chain stand
    double sideY;
    double direction;
  };
  for (const Case& c : {Case{0, 300, 1.0}, Case{500, -300, -1.0}}) {
    SCOPED_TRACE(c.direction);
    AddLine(c.x, 0, c.x, 100);
    AddLine(c.x + 30, 0, c.x + 30, 100);
    DimByLine(DIMTYPE_HORIZONTAL, {PointText(c.x - 10, 50), PointText(c.x + 50, 50), L"", PointText(c.x + 5, 80)});
    // The position is a click on the first chain's dimension line; the side point says where the
    // new line goes.
    const std::wstring out = DimByLine(DIMTYPE_HORIZONTAL, {PointText(c.x - 10, 20), PointText(c.x + 50, 20), L"",
                                                            PointText(c.x + 15, 80), PointText(c.x + 15, c.sideY)});
    EXPECT_EQ(Count(out, L"Zu versetzende Seite angeben: "), 1) << out;
    const std::vector<ChainSnapshot> chains = Chains();
    ASSERT_GE(chains.size(), 2u);
    const ChainSnapshot& added = chains.back();
    ExpectNear(Xs(added), {c.x, c.x + 30});
    EXPECT_GT(added.stackDistance, 0);
    EXPECT_NEAR(added.dim0.y, 80 + c.direction * added.stackDistance, 1e-9);
  }
}

TEST_F(FenceChain, ATypeThatIsNoChainTypeIsRefused) {
  AddLine(0, 0, 0, 100);
  AddLine(30, 0, 30, 100);
  const std::wstring out = DimByLine(8, {L"-10,50", L"50,50", L"", L"0,80"});
  EXPECT_EQ(Count(out, kFencePrompt), 0) << out;
  EXPECT_TRUE(Chains().empty());
}

}  // namespace
