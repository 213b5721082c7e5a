// The two-point chain creation and its jig driven by script answers: the prompts, refused and
// cancelled input, the clean-up of duplicate points, the extension cap, stacking on a chain that
// the click hits and the position keyword.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/db/AcDbOpenObject.h"
#include "proxy/QBdim.h"
#include "proxy/QBdimJig.h"
#include "settings/GlobDimOptions.h"
#include "tests/proxy/creation/CreationFixture.h"

namespace {

using ChainJig = CreationFixture;

// Only x is kept, in chain order, which is all that horizontal chains need to be compared.
std::vector<double> Xs(const ChainFacts& facts) {
  std::vector<double> xs;
  for (const AcGePoint3d& p : facts.measured) xs.push_back(p.x);
  return xs;
}

// ScaledSize of a chain option, as the chain computes it.
double ScaledOption(AcDbObjectId chainId, double value) {
  // Returns 0 when the chain cannot be opened. Callers assert a positive size, so a failed open
  // fails the test instead of silently giving a zero offset.
  QBdim* chain = nullptr;
  if (acdbOpenObject(chain, chainId, AcDb::kForRead) != Acad::eOk) return 0.0;
  const double size = chain->ScaledSize(value);
  chain->close();
  return size;
}

TEST_F(ChainJig, PromptsInOrderAndAnEqualSecondPointIsAskedAgain) {
  // The repeated 0,0 re-asks the second point, so 32793 appears twice. 5,5 then sets the dimension
  // line at y=5, 20,0 is the third point, and Enter ends the input.
  const std::wstring out = Run(L"CHAIN0", {L"0,0", L"0,0", L"10,0", L"5,5", L"20,0", L""});
  EXPECT_TRUE(InOrder(out, {Prompt(32792), Prompt(32793), Prompt(32794), Prompt(32793), Prompt(32795),
                            L"3. Maßpunkt: ", L"4. Maßpunkt: "}))
      << out;
  const std::vector<AcDbObjectId> chains = Chains();
  ASSERT_EQ(chains.size(), 1u);
  const ChainFacts facts = Facts(chains[0]);
  EXPECT_EQ(Xs(facts), (std::vector<double>{0, 10, 20}));
  for (const AcGePoint3d& p : facts.dimLine) EXPECT_NEAR(p.y, 5.0, 1e-9);
}

TEST_F(ChainJig, NoDimensionLineMakesNothing) {
  // Each run ends before a dimension line exists, and SCOPED_TRACE shows its last answer.
  const std::vector<std::vector<std::wstring>> answers = {
      {L"0,0", L"10,0", L"*cancel*"},  // Escape while the line is placed
      {L"0,0", L"10,0", L""},          // Enter
      {L"0,0", L"*cancel*"},           // Escape at the second point
  };
  for (const std::vector<std::wstring>& lines : answers) {
    SCOPED_TRACE(lines.back());
    Run(L"CHAIN0", lines);
    EXPECT_TRUE(Chains().empty());
  }
}

TEST_F(ChainJig, EnterOrEscapeWhileDraggingKeepsTheFixedPoints) {
  for (const std::wstring end : {L"", L"*cancel*"}) {
    SCOPED_TRACE(end);
    // The %move lines only drag the jig to 30 and 40. Enter or Escape then drops the dragged
    // point, so the chain keeps 0, 10 and 25.
    Run(L"CHAIN0", {L"0,0", L"10,0", L"5,5", L"25,0", L"%move 30,0", L"%move 40,0", end});
    const std::vector<AcDbObjectId> chains = Chains();
    ASSERT_EQ(chains.size(), 1u);
    EXPECT_EQ(Xs(Facts(chains[0])), (std::vector<double>{0, 10, 25}));
    Erase(chains[0]);
  }
}

TEST_F(ChainJig, RepeatedPointsAndZeroLengthSegmentsAreRemovedAtTheEnd) {
  // 10,0 repeats the second point, 20,0 is given twice in a row, 20,7 lies on the same
  // extension line as 20,0 (a segment without length).
  Run(L"CHAIN0", {L"0,0", L"10,0", L"5,5", L"10,0", L"20,0", L"20,0", L"20,7", L""});
  const std::vector<AcDbObjectId> chains = Chains();
  ASSERT_EQ(chains.size(), 1u);
  EXPECT_EQ(Xs(Facts(chains[0])), (std::vector<double>{0, 10, 20}));
}

TEST_F(ChainJig, VerticalChainMeasuresAlongY) {
  // The dimension line is placed at x=-5. The points are offset in x by 3 and 1, but only their y
  // values count: the first and last line points differ by 25-0.
  Run(L"CHAIN1", {L"0,0", L"3,10", L"-5,5", L"1,25", L""});
  const std::vector<AcDbObjectId> chains = Chains();
  ASSERT_EQ(chains.size(), 1u);
  const ChainFacts facts = Facts(chains[0]);
  ASSERT_EQ(facts.extensions, 3);
  EXPECT_NEAR(facts.dimLine[2].y - facts.dimLine[0].y, 25.0, 1e-9);
  for (const AcGePoint3d& p : facts.dimLine) EXPECT_NEAR(p.x, -5.0, 1e-9);
}

TEST_F(ChainJig, TheHundredthExtensionEndsTheInput) {
  // Answers 0,0 and 1,0, then the position 0,5, then x = 2 up to kMaxJigExtensions+4. This gives
  // more points than the cap allows. Extension k (counting from 1) has x = k-1, so the last kept
  // point is x = cap-1. The prompt texts assume a cap of 100.
  std::vector<std::wstring> lines = {L"0,0", L"1,0", L"0,5"};
  for (int x = 2; x < kMaxJigExtensions + 5; ++x) lines.push_back(std::to_wstring(x) + L",0");
  const std::wstring out = Run(L"CHAIN0", lines);
  const std::vector<AcDbObjectId> chains = Chains();
  ASSERT_EQ(chains.size(), 1u);
  const ChainFacts facts = Facts(chains[0]);
  EXPECT_EQ(facts.extensions, kMaxJigExtensions);
  EXPECT_NEAR(facts.measured.back().x, kMaxJigExtensions - 1, 1e-9);
  EXPECT_NE(out.find(L"100. Maßpunkt: "), std::wstring::npos);
  EXPECT_EQ(out.find(L"101. Maßpunkt: "), std::wstring::npos);
  // The end is said on the command line.
  EXPECT_NE(out.find(L"100. Maßpunkt: 99,0\nDie Maßkette hat die höchstmögliche Anzahl von 100 Maßpunkten, die "
                     L"Eingabe ist beendet."),
            std::wstring::npos)
      << out;
}

TEST_F(ChainJig, AClickOnAChainStacksTheNewLineOnTheChosenSide) {
  Run(L"CHAIN0", {L"0,0", L"10,0", L"5,5", L""});
  ASSERT_EQ(Chains().size(), 1u);
  const AcDbObjectId base = Chains()[0];
  // The base chain's dimension line is at y=5. step is the global stacking distance in that
  // chain's scale, and it is the shift the stacked line should get.
  const double step = ScaledOption(base, pGlobDimOptions->dimSet.arrayDouble[IND_D_DimLinesDistance]);
  ASSERT_GT(step, 0.0);

  struct Case {
    const wchar_t* side;
    double expectedY;
  };
  // Side points off the chain's first extension: only their side of the line counts.
  const Case cases[] = {{L"30,20", 5 + step}, {L"-7,-20", 5 - step}};
  // The position 5,5 hits the base chain's line and so raises side prompt 32829. Each stacked
  // chain is erased afterwards, so the base stays alone and Chains().back() is the new chain in
  // the next round.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side);
    const std::wstring out = Run(L"CHAIN0", {L"0,30", L"10,30", L"5,5", c.side, L""});
    EXPECT_TRUE(InOrder(out, {Prompt(32795), Prompt(32829)})) << out;
    const AcDbObjectId stacked = Chains().back();
    ASSERT_NE(stacked, base);
    for (const AcGePoint3d& p : Facts(stacked).dimLine) EXPECT_NEAR(p.y, c.expectedY, 1e-9);
    Erase(stacked);
  }
}

TEST_F(ChainJig, AClickBesideChainsPlacesTheLineThereWithoutAskingForASide) {
  Run(L"CHAIN0", {L"0,0", L"10,0", L"5,5", L""});
  // 5,40 is off the base line at y=5, so the click only places the line at y=40 and no side is
  // asked.
  const std::wstring out = Run(L"CHAIN0", {L"0,30", L"10,30", L"5,40", L""});
  EXPECT_EQ(out.find(Prompt(32829)), std::wstring::npos) << out;
  const ChainFacts facts = Facts(Chains().back());
  for (const AcGePoint3d& p : facts.dimLine) EXPECT_NEAR(p.y, 40.0, 1e-9);
}

TEST_F(ChainJig, PositionKeywordPutsTheLineAtItsDistanceOnTheSideOfTheSecondPoint) {
  SetChainOption(IND_D_DimLineDist, 10.0);
  // After the two points, "L" takes the keyword path. 5,0 and 5,-30 are its points, and the second
  // lies below the measured points at y=0. The line therefore goes to y = -distance, the scaled
  // option value of 10.
  const std::wstring out = Run(L"CHAIN0", {L"0,0", L"10,0", L"L", L"5,0", L"5,-30", L""});
  EXPECT_TRUE(InOrder(out, {Prompt(32945), Prompt(32943), Prompt(32944)})) << out;
  const std::vector<AcDbObjectId> chains = Chains();
  ASSERT_EQ(chains.size(), 1u);
  const double distance = ScaledOption(chains[0], 10.0);
  ASSERT_GT(distance, 0.0);
  const ChainFacts facts = Facts(chains[0]);
  EXPECT_EQ(facts.extensions, 2);
  for (const AcGePoint3d& p : facts.dimLine) EXPECT_NEAR(p.y, -distance, 1e-9);
}

TEST_F(ChainJig, PositionKeywordWithoutItsPointsMakesNothing) {
  SetChainOption(IND_D_DimLineDist, 10.0);
  // The full keyword is given here instead of "L". Escape at its second point leaves no chain.
  Run(L"CHAIN0", {L"0,0", L"10,0", L"Lagepunkt", L"5,0", L"*cancel*"});
  EXPECT_TRUE(Chains().empty());
}

}  // namespace
