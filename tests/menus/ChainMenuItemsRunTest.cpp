// The items of the chain menu driven as a user would: a right click on the plan's chain, the
// item, the picks and the dialog, in a zhost run; what the item did is read from the saved
// drawing and the DXF export, and UNDO right after the item gives back the drawing as it was.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "proxy/QBdim.h"
#include "tests/menus/ChainRunFixture.h"
#include "tests/support/EzdxfReader.h"

namespace {

using zktest::CountOf;
using zktest::SavedChain;
using zktest::SavedDrawing;

// Every right click is at 50,20, on the plan chain's first segment.
std::vector<std::string> Item(int item, std::vector<std::string> then) {
  std::vector<std::string> lines = {"%rclick 50,20", "%menu " + std::to_string(item)};
  lines.insert(lines.end(), then.begin(), then.end());
  return lines;
}

// The parts are joined in order, for example a value set before the item that resets it.
std::vector<std::string> Join(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> lines;
  for (const auto& part : parts) lines.insert(lines.end(), part.begin(), part.end());
  return lines;
}

// The value of segment 2 set to 99 through "Maßzahl ändern".
const std::vector<std::string> kSegment2Is99 = Item(32802, {"125,20", "", "%dialog 138 set 1034 99", "%dialog 138 click 1"});

// Each case holds the script lines, a check of the one saved chain and an optional text to find in
// the DXF export. It also says whether UNDO can take the lines back in one step.
struct ItemCase {
  const char* name;
  std::vector<std::string> lines;
  std::function<void(const SavedChain&)> check;
  const char* dxfText;  // a text the DXF export shows ("" for none)
  bool oneStep;         // the lines are one menu operation: UNDO after them restores the drawing
};

class ChainMenuItems : public zktest::ChainRunFixture {};

// Cases with oneStep false run two items, so a single UNDO cannot restore the base; only the saved
// chain is checked for them.
TEST_F(ChainMenuItems, EachItemChangesTheChainAndUndoTakesItBack) {
  const std::vector<ItemCase> cases = {
      {"value of one segment", kSegment2Is99, [](const SavedChain& c) { EXPECT_EQ(c.user[2], L"99"); }, "99.00", true},
      {"a second pick of a value unpicks it",
       Item(32802, {"50,20", "125,20", "50,20", "", "%dialog 138 set 1034 99", "%dialog 138 click 1"}),
       [](const SavedChain& c) {
         EXPECT_EQ(c.user[1], L"");
         EXPECT_EQ(c.user[2], L"99");
       },
       "", true},
      {"value reset", Join({kSegment2Is99, Item(32803, {"125,20", ""})}),
       [](const SavedChain& c) { EXPECT_EQ(c.user[2], L""); }, "", false},
      {"all values reset", Join({kSegment2Is99, Item(32801, {})}),
       [](const SavedChain& c) { EXPECT_EQ(c.user[2], L""); }, "", false},
      {"prefix and suffix",
       Item(32882, {"50,20", "", "%dialog 5049 set 1000 ca.", "%dialog 5049 set 1085 m", "%dialog 5049 click 1"}),
       [](const SavedChain& c) {
         EXPECT_EQ(c.prefix[1], L"ca.");
         EXPECT_EQ(c.suffix[1], L"m");
         EXPECT_EQ(c.prefix[2], L"");
       },
       "", true},
      {"prefix and suffix removed",
       Join({Item(32882, {"50,20", "", "%dialog 5049 set 1000 ca.", "%dialog 5049 click 1"}), Item(32884, {"50,20", ""})}),
       [](const SavedChain& c) { EXPECT_EQ(c.prefix[1], L""); }, "", false},
      {"label on both sides",
       Item(32881, {"%dialog 138 set 1034 Nord", "%dialog 138 check 1040 1", "%dialog 138 check 1041 1",
                    "%dialog 138 click 1"}),
       [](const SavedChain& c) { EXPECT_EQ(c.label, L"3Nord"); }, "Nord", true},
      {"label removed",
       Join({Item(32881, {"%dialog 138 set 1034 Nord", "%dialog 138 click 1"}), Item(32885, {})}),
       [](const SavedChain& c) { EXPECT_EQ(c.label, L""); }, "", false},
      {"sum shown", Item(32880, {}), [](const SavedChain& c) { EXPECT_EQ(c.sum, 1); }, "", true},
      {"sum shown and hidden again", Join({Item(32880, {}), Item(32880, {})}),
       [](const SavedChain& c) { EXPECT_EQ(c.sum, 2); }, "", false},
      {"text background flipped", Item(32886, {}), [](const SavedChain& c) { EXPECT_NE(c.wipeOut, 0); }, "", true},
      {"alternate units flipped", Item(32893, {}), [](const SavedChain& c) { EXPECT_NE(c.altUnits, 0); }, "", true},
      {"extension line hidden", Item(32853, {"100,19.5", ""}),
       [](const SavedChain& c) {
         EXPECT_TRUE(c.flags[1] & EXTFLAG_HIDDEN);
         EXPECT_FALSE(c.flags[2] & EXTFLAG_HIDDEN);
       },
       "", true},
      {"extension line shown again", Join({Item(32853, {"100,19.5", ""}), Item(32852, {"100,19.5", ""})}),
       [](const SavedChain& c) { EXPECT_FALSE(c.flags[1] & EXTFLAG_HIDDEN); }, "", false},
      {"leader drawn", Item(32854, {"125,20", ""}),
       [](const SavedChain& c) { EXPECT_TRUE(c.flags[2] & EXTFLAG_LEADER); }, "", true},
      {"leader removed", Join({Item(32854, {"125,20", ""}), Item(32855, {"125,20", ""})}),
       [](const SavedChain& c) { EXPECT_FALSE(c.flags[2] & EXTFLAG_LEADER); }, "", false},
      {"symbol circle", Item(32858, {"150,19.5", ""}),
       [](const SavedChain& c) {
         EXPECT_EQ(c.symbols[2], 3);
         EXPECT_NE(c.symbols[1], 3);
       },
       "", true},
      {"extension direction", Item(32883, {"50,-50"}),
       [](const SavedChain& c) { EXPECT_EQ(c.extDirection, 2); }, "", true},
      {"appended text on two segments",
       Item(32813, {"50,20", "125,20", "", "%dialog 5040 set 1143 Fenster", "%dialog 5040 click 1"}),
       [](const SavedChain& c) {
         EXPECT_EQ(c.appended[1], L"Fenster");
         EXPECT_EQ(c.appended[2], L"Fenster");
         EXPECT_EQ(c.appended[3], L"");
       },
       "Fenster", true},
      {"appended text removed",
       Join({Item(32813, {"50,20", "", "%dialog 5040 set 1143 Fenster", "%dialog 5040 click 1"}),
             Item(32814, {"50,20", ""})}),
       [](const SavedChain& c) { EXPECT_EQ(c.appended[1], L""); }, "", false},
      {"texts centred", Item(32792, {}), [](const SavedChain& c) { EXPECT_EQ(c.xs.size(), 4u); }, "", true},
      {"automatic text places", Item(32891, {}), [](const SavedChain& c) { EXPECT_EQ(c.xs.size(), 4u); }, "", true},
  };
  // The plan alone is the drawing that a single UNDO after a one-step item must give back.
  ASSERT_EQ(Run("base", {}).exitCode, 0);
  for (size_t k = 0; k < cases.size(); ++k) {
    const ItemCase& c = cases[k];
    SCOPED_TRACE(c.name);
    const std::string name = "item" + std::to_string(k), changed = dir_.file(name + "-changed.dwg");
    // An item that is one operation is taken back in the same run, after the changed drawing
    // was saved aside; the DXF export shows the drawing at the end of the run.
    const bool undoHere = c.oneStep && !*c.dxfText;
    std::vector<std::string> lines = c.lines;
    // The changed drawing is saved aside before the U, so the item's effect and the undo are both
    // checked from this one run.
    if (undoHere) lines.insert(lines.end(), {"SAVEAS", changed, "U"});
    const zktest::ZhostResult run = Run(name, lines);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    // The chain is read from the drawing before the undo when the undo ran here, and from the
    // run's own save otherwise.
    const SavedDrawing drawing = zktest::ReadSavedDrawing(undoHere ? changed : Dwg(name));
    ASSERT_EQ(drawing.chains.size(), 1u) << run.out;
    EXPECT_EQ(drawing.others, 0) << "a mark was left behind";
    c.check(drawing.chains[0]);
    // The DXF check is skipped when no Python with ezdxf is found.
    if (*c.dxfText && !zktest::EzdxfPython().empty()) {
      const zktest::EzdxfReport report = zktest::ReadWithEzdxf(Dxf(name));
      ASSERT_TRUE(report.ok) << report.errors;
      // The report is searched for one TEXT entity whose text is exactly the expected string; an
      // empty result means no match.
      EXPECT_NE(report.find({"\"entity\": \"TEXT\"", std::string("\"text\": \"") + c.dxfText + "\""}), "")
          << report.output;
    }
    if (!c.oneStep) continue;
    std::string undone = Dwg(name);
    // For a case checked in the DXF export, the run above had to end with the change in place, so
    // a second run repeats the lines and adds the U.
    if (!undoHere) {
      lines.push_back("U");
      ASSERT_EQ(Run(name + "-undo", lines).exitCode, 0);
      undone = Dwg(name + "-undo");
    }
    // Only a run that ended with U can show an undo group. In the second-run path, run is the
    // first run, which had none.
    EXPECT_EQ(CountOf(run.out, "UNDO: GROUP"), undoHere ? 1u : 0u);
    EXPECT_EQ(zktest::LiveObjectDifferences(Dwg("base"), undone), "") << "UNDO after the item";
  }
}

}  // namespace
