// Running object snaps take a chain's grips (a text point, which no other entity has, is found),
// and LIST shows a chain's points, texts and lengths.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/proxy/editing/ChainEditRun.h"

namespace {

using zktest::With;
using zktest::kStraightChain;
using ChainSnapListRun = zktest::ChainEditRun;

// The pick lies 0.2 right of and 0.1 below text point 1. With end snap on, the line should still
// start exactly at the text point, which LIST then reports.
TEST_F(ChainSnapListRun, APickNearAChainsTextPointSnapsToIt) {
  const zktest::SavedDrawing plain = RunAndRead(kStraightChain);
  ASSERT_EQ(plain.chains.size(), 1u);
  const AcGePoint3d text1 = plain.chains[0].text(1);
  const AcGePoint3d near = text1 + AcGeVector3d(0.2, -0.1, 0);
  const zktest::ZhostResult run =
      Run(With(kStraightChain, {"-OSNAP", "end", "LINE", zktest::PointText(near), "@0,20", "", "LIST", "L", ""}));
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  char expected[120];
  // The LIST output gives the start point with four decimals in a 10-wide field, so the expected
  // text is built the same way.
  std::snprintf(expected, sizeof expected, "from point, X=%10.4f  Y=%10.4f", text1.x, text1.y);
  EXPECT_NE(run.out.find(expected), std::string::npos) << expected << "\n" << run.out;
}

// Picking 15,5 hits the dimension line at y = 5. The segments 0 to 10 and 10 to 25 give the
// distances 10 and 15.
TEST_F(ChainSnapListRun, ListShowsPointsTextsAndLengths) {
  const zktest::ZhostResult run = Run(With(kStraightChain, {"LIST", "15,5", ""}));
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  for (const char* part : {"Typ: 0", "Anzahl von Hilfslinien: 3", "  E0=0.000000, 0.000000, 0.000000",
                           "  E1=10.000000, 0.000000, 0.000000", "  E2=25.000000, 0.000000, 0.000000",
                           "  D2=25.000000, 5.000000, 0.000000", "(Dist=10.000000000000000)",
                           "(Dist=15.000000000000000)", "Original-BKS: X(1.00,0.00,0.00)", "------------"}) {
    // Each part is searched for anywhere in the output; the order of the parts is not checked.
    EXPECT_NE(run.out.find(part), std::string::npos) << part << "\n" << run.out;
  }
}

}  // namespace
