// A new height mark made with the creation constructor in the running module: it takes the
// height options (starting the palette when there is none), keeps the palette's mode, and has
// its points and texts in place.
#include <gtest/gtest.h>

#include <memory>

#include "frame/MainPalette.h"
#include "proxy/QBdimHeight.h"
#include "settings/GlobDimOptions.h"
#include "tests/support/LinkedModuleSession.h"
#include "tests/support/TempDir.h"
#include "ui/DlgMain.h"

namespace {

class HeightCreation : public ::testing::Test {
 protected:
  // Loads the module with a drawing open, as the palette needs one.
  bool Load() { return session_.openDocument() && session_.load(); }

  zktest::TempDir appData_;
  zktest::LinkedModuleSession session_{L"KorvexHeight", appData_.path()};
};

TEST_F(HeightCreation, NewSectionMarkStartsThePaletteAndTakesTheHeightOptions) {
  ASSERT_TRUE(Load());
  if (dlgMyApp) EndApp(true, false);
  ASSERT_EQ(dlgMyApp, nullptr);
  std::unique_ptr<QBdimHeight> mark(new QBdimHeight(0, HDIM_KIND_MARK, AcGePoint3d(0, 0, 0), AcGePoint3d(3000, 40, 0)));
  ASSERT_NE(dlgMyApp, nullptr);
  EXPECT_EQ(mark->arrayInt.GetSize(), pGlobDimOptions->heightSet.arrayInt.GetSize());
  EXPECT_EQ(mark->arrayDouble.GetSize(), pGlobDimOptions->heightSet.arrayDouble.GetSize());
  ASSERT_EQ(mark->m_points.length(), HDIM_POINT_COUNT);
  ASSERT_EQ(mark->m_texts.GetSize(), HDIM_TEXT_COUNT);
  EXPECT_EQ(mark->m_points[PT_INPUT], AcGePoint3d(0, 0, 0));
  // The symbol stands on the level of the measured point.
  EXPECT_EQ(mark->m_points[PT_DIM], AcGePoint3d(3000, 0, 0));
  EXPECT_EQ(mark->m_vecNormal, AcGeVector3d::kZAxis);
  EXPECT_EQ(mark->m_xyzAxis[0], AcGeVector3d::kXAxis);
  EXPECT_NE(mark->m_points[PT_TEXT1], mark->m_points[PT_DIM]);
  EXPECT_EQ(mark->m_dHeight1, 0.0);
}

// The creation gives a plan mark its picked point as both points.
TEST_F(HeightCreation, PaletteKeepsItsModeAndAPlanMarkHasAllPointsOnItsMeasuredPoint) {
  ASSERT_TRUE(Load());
  ASSERT_TRUE(StartApp(false));
  dlgMyApp->AdjustMode(MODE_TEXT);
  std::unique_ptr<QBdimHeight> plan(new QBdimHeight(1, HDIM_KIND_MARK, AcGePoint3d(50, 60, 0), AcGePoint3d(50, 60, 0)));
  EXPECT_EQ(dlgMyApp->m_iCurrentMode, MODE_TEXT);
  for (int k : {PT_INPUT, PT_DIM, PT_EXT1, PT_EXT2, PT_SPARE}) {
    EXPECT_EQ(plan->m_points[k], AcGePoint3d(50, 60, 0)) << k;
  }
}

}  // namespace
