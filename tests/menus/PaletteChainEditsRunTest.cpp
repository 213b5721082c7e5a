// The palette's "Maßpunkt(e) entfernen" and "Maßlinien neu verteilen" in zhost runs, chosen from
// the palette's menu and picked in the drawing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/menus/ChainRunFixture.h"

namespace {

class PaletteChainEdits : public zktest::ChainRunFixture {};

TEST_F(PaletteChainEdits, PickedExtensionLinesAreRemovedAndASecondPickKeepsOne) {
  // Extension 1 picked twice (kept), 2 and 3 picked: the later index follows the first removal.
  const zktest::ZhostResult run =
      Run("remove", {"%dialog 129 menu 32807", "100,19.5", "150,19.5", "100,19.5", "250,19.5", ""});
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  const zktest::SavedDrawing drawing = zktest::ReadSavedDrawing(Dwg("remove"));
  ASSERT_EQ(drawing.chains.size(), 1u);
  EXPECT_EQ(drawing.chains[0].xs, (std::vector<double>{0, 100})) << run.out;
  EXPECT_EQ(drawing.others, 0);
}

TEST_F(PaletteChainEdits, DimensionLinesFollowTheBaseChainOneDistanceApart) {
  const zktest::ZhostResult run =
      Run("spread", {"QTRV_Hdim", "0,-100", "100,-100", "50,40", "", "QTRV_Hdim", "0,-200", "100,-200", "50,47", "",
                     "%dialog 129 menu 32810", "50,20", "50,40", "50,47", ""});
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  const zktest::SavedDrawing drawing = zktest::ReadSavedDrawing(Dwg("spread"));
  ASSERT_EQ(drawing.chains.size(), 3u);
  const double base = drawing.chains[0].dimLineY, second = drawing.chains[1].dimLineY,
               third = drawing.chains[2].dimLineY;
  EXPECT_DOUBLE_EQ(base, 20.0);
  EXPECT_GT(second, base);
  EXPECT_NEAR(third - second, second - base, 1e-9) << run.out;
  EXPECT_NE(second, 40.0);
}

}  // namespace
