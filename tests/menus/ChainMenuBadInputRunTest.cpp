// Bad input to the chain menu's operations in zhost runs: ESC at every pick and Cancel in every
// dialog leave the drawing as it was (every live object of the saved file unchanged) and no
// temporary mark behind, also after parts were picked and marked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/menus/ChainRunFixture.h"

namespace {

// The default point 50,20 lies on the first segment of the plan chain's dimension line, so the
// right click opens that chain's menu; the script lines in then answer the item's picks and
// dialogs.
std::vector<std::string> Item(int item, std::vector<std::string> then, const char* at = "50,20") {
  std::vector<std::string> lines = {std::string("%rclick ") + at, "%menu " + std::to_string(item)};
  lines.insert(lines.end(), then.begin(), then.end());
  return lines;
}

class ChainMenuBadInput : public zktest::ChainRunFixture {};

TEST_F(ChainMenuBadInput, EscapeAtAPickOrCancelInADialogChangesNothingAndLeavesNoMark) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"value: ESC at the pick", Item(32802, {"*cancel*"})},
      {"value: ESC after a pick", Item(32802, {"50,20", "125,20", "*cancel*"})},
      {"value: Cancel", Item(32802, {"50,20", "", "%dialog 138 set 1034 99", "%dialog 138 click 2"})},
      {"value reset: ESC after a pick", Item(32803, {"50,20", "*cancel*"})},
      {"prefix: Cancel", Item(32882, {"50,20", "", "%dialog 5049 set 1000 ca.", "%dialog 5049 click 2"})},
      {"prefix removed: ESC after a pick", Item(32884, {"50,20", "*cancel*"})},
      {"label: Cancel", Item(32881, {"%dialog 138 set 1034 Nord", "%dialog 138 click 2"})},
      {"appended text: Cancel", Item(32813, {"50,20", "", "%dialog 5040 set 1143 Fenster", "%dialog 5040 click 2"})},
      {"appended text: ESC after a pick", Item(32813, {"50,20", "*cancel*"})},
      {"appended text removed: ESC", Item(32814, {"*cancel*"})},
      {"extension lines: ESC after a pick", Item(32853, {"100,19.5", "*cancel*"})},
      {"leader: ESC after a pick", Item(32854, {"125,20", "*cancel*"})},
      {"symbol: ESC after a pick", Item(32858, {"150,19.5", "*cancel*"})},
      {"direction: ESC", Item(32883, {"*cancel*"})},
      {"removal: ESC", Item(32797, {"*cancel*"})},
      {"adding: ESC", Item(32798, {"*cancel*"})},
      {"cut: ESC", Item(32794, {"*cancel*"})},
      {"join: ESC", Item(32795, {"*cancel*"})},
      {"properties taken: ESC", Item(32799, {"*cancel*"})},
      {"preview: ESC after two picks", Item(32812, {"50,20", "125,20", "*cancel*"})},
      {"palette point removal: ESC after a pick", {"%dialog 129 menu 32807", "100,19.5", "*cancel*"}},
      {"palette dimension lines: ESC", {"%dialog 129 menu 32810", "*cancel*"}},
  };
  // The plan alone is saved as the reference that every cancelled case must match object for
  // object.
  ASSERT_EQ(Run("base", {}).exitCode, 0);
  for (size_t k = 0; k < cases.size(); ++k) {
    const Case& c = cases[k];
    SCOPED_TRACE(c.name);
    // Each case saves under its own name, so the base drawing and the other cases' drawings stay
    // untouched for the comparison.
    const std::string name = "bad" + std::to_string(k);
    const zktest::ZhostResult run = Run(name, c.lines);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    // An empty text means that no live object was added, removed or changed, compared by handle
    // and by the fields each object writes.
    EXPECT_EQ(zktest::LiveObjectDifferences(Dwg("base"), Dwg(name)), "") << run.out;
    const zktest::SavedDrawing drawing = zktest::ReadSavedDrawing(Dwg(name));
    EXPECT_EQ(drawing.chains.size(), 1u);
    // The plan holds only the chain, so any other entity in the saved file is something an
    // operation left behind.
    EXPECT_EQ(drawing.others, 0) << "a mark was left behind";
  }
}

TEST_F(ChainMenuBadInput, AnArcChainKeepsItsArcWhenThePickIsCancelledOrNoArc) {
  const std::vector<std::string> arcChain = {"ARC",    "300,0",  "350,50", "400,0", "QTRV_dimArc",
                                             "350,50", "320,30", "380,30", "350,80", ""};
  std::vector<std::string> cancelled = arcChain, line = arcChain;
  // The right click at 350,80 hits the arc chain's dimension arc, and ESC cancels the item's pick
  // of a new arc.
  for (const std::string& l : Item(32844, {"*cancel*"}, "350,80")) cancelled.push_back(l);
  for (const char* l : {"LINE", "300,-100", "400,-100", ""}) line.push_back(l);
  // The line is picked at its midpoint 350,-100 where an arc is asked for, and it must be refused.
  for (const std::string& l : Item(32844, {"350,-100"}, "350,80")) line.push_back(l);
  ASSERT_EQ(Run("arc-base", arcChain).exitCode, 0);
  ASSERT_EQ(Run("arc-cancelled", cancelled).exitCode, 0);
  EXPECT_EQ(zktest::LiveObjectDifferences(Dwg("arc-base"), Dwg("arc-cancelled")), "");
  ASSERT_EQ(Run("arc-line", line).exitCode, 0);
  const zktest::SavedDrawing base = zktest::ReadSavedDrawing(Dwg("arc-base"));
  const zktest::SavedDrawing picked = zktest::ReadSavedDrawing(Dwg("arc-line"));
  // The plan chain comes first and the arc chain second in the saved file, so index 1 is the arc
  // chain in both drawings.
  ASSERT_EQ(base.chains.size(), 2u);
  ASSERT_EQ(picked.chains.size(), 2u);
  EXPECT_EQ(picked.chains[1].arcHandle, base.chains[1].arcHandle) << "a line is no arc to measure";
}

}  // namespace
