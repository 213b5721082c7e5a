// A straight chain under the host's grip editing and STRETCH: each grip does its own thing (a
// text grip moves one text, a dimension-line grip the whole line, a measured-point grip one
// measured point), a stretch window moves all or some measured points, and UNDO gives back the
// drawing as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/proxy/editing/ChainEditRun.h"

namespace {

using zktest::With;
using zktest::kStraightChain;
using zktest::PointText;
using zktest::SavedChain;
using ChainGripRun = zktest::ChainEditRun;

class GripRun : public ChainGripRun {
 protected:
  SavedChain Before() {
    const zktest::SavedDrawing saved = RunAndRead(kStraightChain);
    EXPECT_EQ(saved.chains.size(), 1u);
    return saved.chains.empty() ? SavedChain{} : saved.chains[0];
  }
  // The chain after the edit; then checks that UNDO of the edit's command restores `before`.
  SavedChain EditAndUndo(const std::vector<std::string>& edit, const SavedChain& before) {
    const zktest::SavedDrawing after = RunAndRead(With(kStraightChain, edit));
    EXPECT_EQ(after.chains.size(), 1u);
    const zktest::SavedDrawing back = RunAndRead(With(With(kStraightChain, edit), {"UNDO", "1"}));
    EXPECT_EQ(back.chains.size(), 1u);
    if (!back.chains.empty()) {
      EXPECT_LT(zktest::PointsApart(back.chains[0], before), 1e-9) << "UNDO gives the points back";
      EXPECT_EQ(back.chains[0].texts, before.texts) << "UNDO gives the texts back";
    }
    return after.chains.empty() ? SavedChain{} : after.chains[0];
  }
};

// The text grip of segment 2 moves that text only; a later re-layout (a rotation by 0, which
// re-places the texts that stand at their place) leaves it where it was dragged.
TEST_F(GripRun, TextGripMovesOnlyThatTextAndTheTextKeepsItsPlace) {
  const SavedChain before = Before();
  ASSERT_EQ(before.extensions(), 3);
  const AcGePoint3d text2 = before.text(2);
  const AcGePoint3d target = text2 + AcGeVector3d(2, 6, 0);
  const std::vector<std::string> drag = {"%click 15,5", "%grip " + PointText(text2), PointText(target)};
  const SavedChain after = EditAndUndo(drag, before);
  ASSERT_EQ(after.extensions(), 3);
  EXPECT_LT(after.text(2).distanceTo(target), 1e-9);
  EXPECT_LT(after.text(1).distanceTo(before.text(1)), 1e-9) << "segment 1's text stays";
  for (int k = 0; k < 3; ++k) {
    EXPECT_LT(after.input(k).distanceTo(before.input(k)), 1e-9) << k;
    EXPECT_LT(after.dim(k).distanceTo(before.dim(k)), 1e-9) << k;
  }
  EXPECT_EQ(after.texts, before.texts);

  const zktest::SavedDrawing relaid = RunAndRead(With(kStraightChain, With(drag, {"ROTATE", "15,5", "", "0,0", "0"})));
  ASSERT_EQ(relaid.chains.size(), 1u);
  EXPECT_LT(relaid.chains[0].text(2).distanceTo(target), 1e-6) << "the dragged text keeps its place";
}

// The dimension-line grip of extension 1 moves the whole line through the new point; the texts
// go with it; the measured points stay.
TEST_F(GripRun, DimensionLineGripMovesTheWholeLine) {
  const SavedChain before = Before();
  ASSERT_EQ(before.extensions(), 3);
  const AcGePoint3d dim1 = before.dim(1);
  const SavedChain after = EditAndUndo({"%click 15,5", "%grip " + PointText(dim1), PointText(dim1 + AcGeVector3d(0, 3, 0))}, before);
  ASSERT_EQ(after.extensions(), 3);
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(after.dim(k).y, before.dim(k).y + 3, 1e-9) << k;
    EXPECT_NEAR(after.dim(k).x, before.dim(k).x, 1e-9) << k;
    EXPECT_LT(after.input(k).distanceTo(before.input(k)), 1e-9) << k;
  }
  for (int k = 1; k < 3; ++k) EXPECT_NEAR(after.text(k).y, before.text(k).y + 3, 1e-9) << k;
}

// The measured-point grip of extension 1 moves that measured point; both neighbouring
// measurements change.
TEST_F(GripRun, MeasuredPointGripMovesThatPoint) {
  const SavedChain before = Before();
  ASSERT_EQ(before.extensions(), 3);
  const SavedChain after = EditAndUndo({"%click 15,5", "%grip 10,0", "13,0"}, before);
  ASSERT_EQ(after.extensions(), 3);
  EXPECT_LT(after.input(1).distanceTo(AcGePoint3d(13, 0, 0)), 1e-9);
  EXPECT_NEAR(after.dim(1).x, 13, 1e-9);
  EXPECT_NEAR(after.dim(1).y, before.dim(1).y, 1e-9);
  EXPECT_NE(after.texts[1], before.texts[1]);
  EXPECT_NE(after.texts[2], before.texts[2]);
}

// A grip point far from every grip of the selected chain is refused by the host; the chain stays.
TEST_F(GripRun, GripFarFromEveryGripChangesNothing) {
  const SavedChain before = Before();
  const zktest::ZhostResult run = Run(With(kStraightChain, {"%click 15,5", "%grip 500,500", "510,510"}));
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  const zktest::SavedDrawing after = zktest::ReadSaved(dwg_);
  ASSERT_EQ(after.chains.size(), 1u);
  EXPECT_LT(zktest::PointsApart(after.chains[0], before), 1e-9);
  EXPECT_NE(run.out.find("No grip of the selected objects lies at 500,500"), std::string::npos) << run.out;
}

// STRETCH: a window over every grip moves the chain as a whole; a window over the last
// measured point only moves that one (with its text).
TEST_F(GripRun, StretchMovesAllOrSomeMeasuredPoints) {
  const SavedChain before = Before();
  ASSERT_EQ(before.extensions(), 3);
  const SavedChain whole = EditAndUndo({"STRETCH", "-5,-5", "30,20", "0,0", "4,1"}, before);
  ASSERT_EQ(whole.extensions(), 3);
  EXPECT_LT(zktest::PointsApart([&] {
    SavedChain moved = before;
    for (AcGePoint3d& p : moved.points) p += AcGeVector3d(4, 1, 0);
    return moved;
  }(), whole), 1e-9) << "every point moves by the displacement";
  EXPECT_EQ(whole.texts, before.texts);

  // The crossing window holds the last measured point and its extension-line start, not the
  // dimension line.
  const SavedChain some = EditAndUndo({"STRETCH", "24,-1", "26,4", "0,0", "5,0"}, before);
  ASSERT_EQ(some.extensions(), 3);
  EXPECT_LT(some.input(2).distanceTo(AcGePoint3d(30, 0, 0)), 1e-9);
  EXPECT_NEAR(some.dim(2).x, 30, 1e-9);
  EXPECT_NEAR(some.text(2).x, 20, 1e-9) << "the text stays in the middle of its segment";
  EXPECT_LT(some.input(1).distanceTo(before.input(1)), 1e-9);
  EXPECT_LT(some.input(0).distanceTo(before.input(0)), 1e-9);
  EXPECT_NE(some.texts[2], before.texts[2]) << "segment 2 now measures 20";
}

}  // namespace
