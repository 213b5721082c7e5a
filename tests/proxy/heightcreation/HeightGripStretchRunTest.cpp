// A height mark under the host's grip editing and STRETCH: a grip drag goes through the mark's
// own grip override and a stretch window round the whole member through its transformation, so
// the member's measured point moves with its symbol and takes the new height; UNDO gives the
// mark back as it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/proxy/heightcreation/HeightRunSupport.h"

namespace {

using HeightGripStretchRun = zktest::HeightRun;

// A section group: the base at 0,0 with the value 3, one member at 10,1.2 with its symbol at
// -5,1.2.
const std::vector<std::string> kGroup = {
    "QTRV_HdimFront", "0,0", "%dialog 5042 set 1001 3", "%dialog 5042 click 1070", "10,1.2", "-5,1.2", "",
};

TEST_F(HeightGripStretchRun, GripAndStretchMoveAMembersMeasuredPoint) {
  const struct {
    const char* name;
    std::vector<std::string> edit;
  } cases[] = {
      {"grip at the measured point", {"%click -5,1.2", "%grip 10,1.2", "10,2.2"}},
      {"stretch window over the whole member", {"STRETCH", "-6,0.7", "11,1.7", "0,0", "0,1"}},
  };
  const zktest::ZhostResult plain = Run(kGroup);
  ASSERT_EQ(plain.exitCode, 0) << plain.out << plain.err;
  const std::vector<zktest::SavedMark> before = zktest::SavedMarks(dwg_);
  ASSERT_EQ(before.size(), 2u) << plain.out;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines = kGroup;
    lines.insert(lines.end(), c.edit.begin(), c.edit.end());
    const zktest::ZhostResult edited = Run(lines);
    ASSERT_EQ(edited.exitCode, 0) << edited.out << edited.err;
    const std::vector<zktest::SavedMark> after = zktest::SavedMarks(dwg_);
    ASSERT_EQ(after.size(), 2u) << edited.out;
    const zktest::SavedMark& member = after[1];
    EXPECT_NEAR(member.input.y, 2.2, 1e-9) << edited.out;
    EXPECT_NEAR(member.symbol.y, 2.2, 1e-9) << "the symbol follows its measured point";
    EXPECT_NEAR(member.symbol.x, -5.0, 1e-9);
    EXPECT_NEAR(member.height1, 5.2, 1e-9) << "the new height";
    EXPECT_NEAR(after[0].input.y, 0.0, 1e-9) << "the base stays";

    lines.insert(lines.end(), {"UNDO", "1"});
    const zktest::ZhostResult undone = Run(lines);
    ASSERT_EQ(undone.exitCode, 0) << undone.out << undone.err;
    const std::vector<zktest::SavedMark> back = zktest::SavedMarks(dwg_);
    ASSERT_EQ(back.size(), 2u);
    for (size_t i = 0; i < back.size(); ++i) {
      EXPECT_TRUE(back[i].input.isEqualTo(before[i].input)) << i;
      EXPECT_TRUE(back[i].symbol.isEqualTo(before[i].symbol)) << i;
      EXPECT_EQ(back[i].height1, before[i].height1) << i;
      EXPECT_EQ(back[i].texts, before[i].texts) << i;
    }
  }
}

// Running snaps take a mark's own snap points: a pick near the member's symbol starts the line
// at the symbol point.
TEST_F(HeightGripStretchRun, APickSnapsToAMarksSnapPoint) {
  std::vector<std::string> lines = kGroup;
  lines.insert(lines.end(), {"-OSNAP", "nod", "LINE", "-4.6,1.1", "@0,20", "", "LIST", "L", ""});
  const zktest::ZhostResult run = Run(lines);
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_TRUE(zktest::Contains(run.out, "from point, X=   -5.0000  Y=    1.2000")) << run.out;
}

}  // namespace
