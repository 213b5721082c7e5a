// Height marks under COPY in a turned UCS, MIRROR and grip editing of a fixed base: a copied
// section mark takes the UCS current at the copy, a mirrored member takes the height of its new
// place, and a fixed group base stays where it is when its grip is dragged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/proxy/heightcreation/HeightRunSupport.h"

namespace {

using HeightEditCommandsRun = zktest::HeightRun;

// A section group: the base at 0,0 with the value 3, one member at 10,1.2 with its symbol at
// -5,1.2.
const std::vector<std::string> kGroup = {
    "QTRV_HdimFront", "0,0", "%dialog 5042 set 1001 3", "%dialog 5042 click 1070", "10,1.2", "-5,1.2", "",
};

std::vector<std::string> With(std::vector<std::string> lines, const std::vector<std::string>& more) {
  lines.insert(lines.end(), more.begin(), more.end());
  return lines;
}

// The member is the last object made; in the UCS turned by 90 degrees the displacement 0,20 is
// -20,0 in the world. The copy measures its level in that UCS.
TEST_F(HeightEditCommandsRun, ACopyInATurnedUcsTakesThatUcs) {
  const zktest::ZhostResult run = Run(With(kGroup, {"UCS", "Z", "90", "COPY", "L", "", "0,0", "0,20", ""}));
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  const std::vector<zktest::SavedMark> marks = zktest::SavedMarks(dwg_);
  ASSERT_EQ(marks.size(), 3u) << run.out;
  EXPECT_TRUE(marks[1].xAxis.isEqualTo(AcGeVector3d::kXAxis)) << "the original keeps its system";
  const zktest::SavedMark& copy = marks[2];
  EXPECT_NEAR(copy.input.x, -10.0, 1e-9);
  EXPECT_NEAR(copy.input.y, 1.2, 1e-9);
  // Levels now count along the turned y axis (world -x): 10 above the base's 3.
  EXPECT_NEAR(copy.height1, 13.0, 1e-9);
  EXPECT_TRUE(copy.xAxis.isEqualTo(AcGeVector3d::kYAxis)) << copy.xAxis.x << "," << copy.xAxis.y;
}

// Mirrored at the line y = 5 the member stands at y = 8.8 and shows its new height.
TEST_F(HeightEditCommandsRun, AMirroredMemberTakesItsNewHeight) {
  const zktest::ZhostResult run = Run(With(kGroup, {"MIRROR", "-5,1.2", "", "0,5", "10,5", "Y"}));
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  const std::vector<zktest::SavedMark> marks = zktest::SavedMarks(dwg_);
  ASSERT_EQ(marks.size(), 2u) << run.out;
  EXPECT_NEAR(marks[1].input.y, 8.8, 1e-9);
  EXPECT_NEAR(marks[1].symbol.y, 8.8, 1e-9);
  EXPECT_NEAR(marks[1].height1, 3.0 + 8.8, 1e-9);
  EXPECT_NEAR(marks[0].input.y, 0.0, 1e-9) << "the base stays";
}

// A fixed base ignores a drag of its grip; the group is unchanged. The measured points are shown,
// so that the base can be picked.
TEST_F(HeightEditCommandsRun, AFixedBaseIgnoresItsGrip) {
  const std::vector<std::string> fixed =
      With({"QTRV_Zenkora", "%dialog 129 check 1017 1"}, With(kGroup, {"%rclick 0,0", "%menu 32825"}));
  const zktest::ZhostResult plain = Run(fixed);
  ASSERT_EQ(plain.exitCode, 0) << plain.out << plain.err;
  const std::vector<zktest::SavedMark> before = zktest::SavedMarks(dwg_);
  ASSERT_EQ(before.size(), 2u);
  ASSERT_EQ(before[0].noModify, 1) << plain.out;

  const zktest::ZhostResult run = Run(With(fixed, {"%click 0,0", "%grip 0,0", "0,4"}));
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  const std::vector<zktest::SavedMark> after = zktest::SavedMarks(dwg_);
  ASSERT_EQ(after.size(), 2u);
  for (size_t i = 0; i < after.size(); ++i) {
    EXPECT_TRUE(after[i].input.isEqualTo(before[i].input)) << i;
    EXPECT_TRUE(after[i].symbol.isEqualTo(before[i].symbol)) << i;
    EXPECT_EQ(after[i].height1, before[i].height1) << i;
  }
}

}  // namespace
