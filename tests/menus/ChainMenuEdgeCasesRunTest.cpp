// The chain menu's edge cases in zhost runs: removing points down to two extensions and the
// keyword switches between adding and removing, cutting at the first, the last and an inner
// segment, joining (to itself, to an arc chain, perpendicular, alongside), several values at
// once, the label's stored position, the switches that flip what shows, the segment preview and
// the items whose work is elsewhere.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/menus/ChainRunFixture.h"

namespace {

using zktest::CountOf;
using zktest::SavedDrawing;

// The right click defaults to 50,20, on the plan chain's first segment. The item's menu command
// follows it, and then the lines that answer its prompts.
std::vector<std::string> Item(int item, std::vector<std::string> then, const char* at = "50,20") {
  std::vector<std::string> lines = {std::string("%rclick ") + at, "%menu " + std::to_string(item)};
  lines.insert(lines.end(), then.begin(), then.end());
  return lines;
}

// The parts are run in the given order as one script, for example a second chain drawn before the
// item that joins it.
std::vector<std::string> Join(std::vector<std::vector<std::string>> parts) {
  std::vector<std::string> lines;
  for (const auto& part : parts) lines.insert(lines.end(), part.begin(), part.end());
  return lines;
}

// A second straight chain (300 to 400, dimension line at y = 30), a vertical one and an arc chain
// whose dimension arc passes through 350,80.
const std::vector<std::string> kSecondChain = {"QTRV_Hdim", "300,0", "400,0", "350,30", ""};
// This chain is vertical from 300,0 to 300,100, with its dimension line at x = 320. Joining it to
// the horizontal plan chain must be refused as perpendicular.
const std::vector<std::string> kVerticalChain = {"QTRV_Vdim", "300,0", "300,100", "320,50", ""};
const std::vector<std::string> kArcChain = {"ARC", "300,0", "350,50", "400,0", "QTRV_dimArc", "350,50",
                                            "320,30", "380,30", "350,80", ""};

// Each chain's measured x values are rounded to three decimals so that the arc chain's points
// compare exactly. For example, 385.35533… becomes 385.355.
std::vector<std::vector<double>> MeasuredXs(const SavedDrawing& drawing) {
  std::vector<std::vector<double>> xs;
  for (const auto& chain : drawing.chains) {
    xs.emplace_back();
    for (double x : chain.xs) xs.back().push_back(std::round(x * 1000.0) / 1000.0);
  }
  return xs;
}

class ChainMenuEdgeCases : public zktest::ChainRunFixture {};

TEST_F(ChainMenuEdgeCases, PointsAreRemovedAndAddedAndTheChainIsCutAndJoined) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    std::vector<std::vector<double>> xs;  // each chain's measured points afterwards
    const char* said;                      // a line the transcript shows ("" for none)
  };
  // The plan chain measures x = 0, 100, 150 and 250. Picks at 100,19.5 and 150,19.5 hit the
  // extension lines at 100 and 150. Segment 1 runs from 0 to 100 and the inner segment from 100 to
  // 150, so cutting there leaves {0,100} and {150,250}.
  const std::vector<Case> cases = {
      // The removal ends by itself with two extensions left: the third pick is the next command.
      {"removed down to two", Item(32797, {"100,19.5", "150,19.5", "LIST", "", ""}), {{0, 250}}, ""},
      {"a removal, then a keyword switches to adding", Item(32797, {"100,19.5", "Hinzuf\xC3\xBCgen", "300,0", ""}),
       {{0, 150, 250, 300}}, ""},
      {"an added point, then \"e\" switches to removing", Item(32798, {"300,0", "e", "100,19.5", "*cancel*"}),
       {{0, 150, 250, 300}}, ""},
      {"cut at segment 1", Item(32794, {"50,20"}), {{100, 150, 250}}, ""},
      {"cut at the last segment", Item(32794, {"200,20"}), {{0, 100, 150}}, ""},
      {"cut at an inner segment", Item(32794, {"125,20"}), {{0, 100}, {150, 250}}, ""},
      {"a cut ignores an extension line", Item(32794, {"100,19.5", "125,20"}), {{0, 100}, {150, 250}}, ""},
      {"joined", Join({kSecondChain, Item(32795, {"350,30"})}), {{0, 100, 150, 250, 300, 400}}, ""},
      {"joined to itself", Item(32795, {"125,20"}), {{0, 100, 150, 250}}, ""},
      {"joined to an arc chain", Join({kArcChain, Item(32795, {"350,80"})}), {{0, 100, 150, 250}, {385.355, 314.645}}, ""},
      {"joined to a perpendicular chain", Join({kVerticalChain, Item(32795, {"320,50"})}),
       {{0, 100, 150, 250}, {300, 300}},
       "Die zweite Ma\xC3\x9F" "kette ist senkrecht zu der ersten. Verbinden ist nicht m\xC3\xB6glich..."},
      {"segments previewed", Item(32812, {"50,20", "125,20", ""}), {{0, 100, 150, 250}}, ""},
      {"text position dialog", Item(32806, {}), {{0, 100, 150, 250}}, "[dialog 142] \"Textposition\" opened"},
      {"properties dialog", Item(32887, {}), {{0, 100, 150, 250}}, "[dialog 102] \"Eigenschaften\" opened"},
  };
  for (size_t k = 0; k < cases.size(); ++k) {
    const Case& c = cases[k];
    SCOPED_TRACE(c.name);
    const std::string name = "edge" + std::to_string(k);
    const zktest::ZhostResult run = Run(name, c.lines);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const SavedDrawing drawing = zktest::ReadSavedDrawing(Dwg(name));
    ASSERT_TRUE(drawing.read);
    EXPECT_EQ(MeasuredXs(drawing), c.xs) << run.out;
    // The arcs are the only entities these scripts draw that are not chains. So the count of other
    // entities must equal the count of ARC commands in the transcript, and any surplus is a
    // leftover mark.
    EXPECT_EQ(drawing.others, static_cast<int>(CountOf(run.out, "Command: ARC")))
        << "only an arc is no chain: no mark may be left";
    // An empty expected line skips the transcript check.
    if (*c.said) {
      EXPECT_EQ(CountOf(run.out, c.said), 1u) << run.out;
    }
  }
}

TEST_F(ChainMenuEdgeCases, SeveralValuesOfferNoCommonValueAndAnEmptyOneBringsTheMeasuredTextsBack) {
  // Each change picks segments 1 and 2 and ends the picking with Enter. It prints the dialog, sets
  // the value and confirms with OK.
  const auto change = [](const char* value) {
    return Item(32802, {"50,20", "125,20", "", "%dialog 138 print", std::string("%dialog 138 set 1034 ") + value,
                        "%dialog 138 click 1"});
  };
  // The value 7 and then an empty value are set in one run. The saved drawing therefore shows what
  // the empty value does to the segments set before.
  const zktest::ZhostResult run = Run("values", Join({change("7"), change("")}));
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  // Both dialogs opened with an empty value and the count of picked values.
  EXPECT_EQ(CountOf(run.out, "  1034 edit \"\" "), 2u) << run.out;
  EXPECT_EQ(CountOf(run.out, "Ma\xC3\x9F" "zahlen: 2"), 2u) << run.out;
  // A separate run that stops after the value 7 gives the drawing to compare with the reset one.
  const zktest::ZhostResult first = Run("values-first", change("7"));
  ASSERT_EQ(first.exitCode, 0);
  const SavedDrawing set = zktest::ReadSavedDrawing(Dwg("values-first"));
  const SavedDrawing reset = zktest::ReadSavedDrawing(Dwg("values"));
  ASSERT_EQ(set.chains.size(), 1u);
  ASSERT_EQ(reset.chains.size(), 1u);
  // There is one entry per extension. Segments 1 and 2 are stored at indexes 1 and 2, and indexes
  // 0 and 3 keep their measured text.
  EXPECT_EQ(set.chains[0].user, (std::vector<std::wstring>{L"", L"7", L"7", L""}));
  EXPECT_EQ(reset.chains[0].user, (std::vector<std::wstring>{L"", L"", L"", L""}));
}

// The first label has only the right-hand box checked; after it is removed, the new label's dialog
// must open with that choice.
TEST_F(ChainMenuEdgeCases, TheLabelDialogOffersTheLastPositionForANewLabel) {
  const auto label = [](std::vector<std::string> boxes) {
    std::vector<std::string> then = {"%dialog 138 print", "%dialog 138 set 1034 Nord"};
    then.insert(then.end(), boxes.begin(), boxes.end());
    then.push_back("%dialog 138 click 1");
    return Item(32881, then);
  };
  // Only "Rechts" the first time; the label is removed, and a new label starts from "Rechts".
  const zktest::ZhostResult run = Run(
      "label", Join({label({"%dialog 138 check 1040 0", "%dialog 138 check 1041 1"}), Item(32885, {}), label({})}));
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  // The first printed dialog shows the left box checked; the second shows it unchecked, with the
  // right box checked.
  EXPECT_EQ(CountOf(run.out, "  1040 checkbox \"Links\" check=1"), 1u) << run.out;
  EXPECT_EQ(CountOf(run.out, "  1041 checkbox \"Rechts\" check=1"), 1u) << run.out;
  EXPECT_EQ(CountOf(run.out, "  1040 checkbox \"Links\" check=0"), 1u) << run.out;
  const SavedDrawing drawing = zktest::ReadSavedDrawing(Dwg("label"));
  ASSERT_EQ(drawing.chains.size(), 1u);
  // The stored label starts with a digit for the sides: "2" here with only the right box, and "3"
  // in the items test with both boxes.
  EXPECT_EQ(drawing.chains[0].label, L"2Nord");
}

TEST_F(ChainMenuEdgeCases, TextBackgroundAndAlternateUnitsFlipWhatTheMenuShows) {
  for (const char* item : {"32886", "32893"}) {
    SCOPED_TRACE(item);
    const std::string menu = std::string("%menu ") + item;
    const zktest::ZhostResult run =
        Run(std::string("flip") + item, {"%rclick 50,20", menu, "%rclick 50,20", menu, "%rclick 50,20", "%menu 32887"});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    // A menu line in the transcript starts with two spaces and the item number, and it ends with "
    // [x]" when the item is checked.
    const std::string checked = std::string("  ") + item + " ", mark = " [x]\n";
    // Off, on, off again on the three menus.
    size_t at = 0;
    std::vector<bool> shown;
    while ((at = run.out.find(checked, at)) != std::string::npos) {
      const size_t end = run.out.find('\n', at);
      // The five characters from end - 4 through the newline are compared with " [x]\n", so only a
      // checked item matches.
      shown.push_back(run.out.compare(end - 4, 5, mark) == 0);
      // The search continues after this line, so each printed menu adds exactly one entry.
      at = end;
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false})) << run.out;
  }
}

// The arc chain is right-clicked on its dimension arc, and the arc drawn below it is picked at its
// midpoint 350,-50.
TEST_F(ChainMenuEdgeCases, AnArcChainIsLinkedToAnotherArc) {
  const zktest::ZhostResult run =
      Run("arclink", Join({kArcChain, {"ARC", "300,-100", "350,-50", "400,-100"}, Item(32844, {"350,-50"}, "350,80")}));
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  const SavedDrawing drawing = zktest::ReadSavedDrawing(Dwg("arclink"));
  ASSERT_EQ(drawing.chains.size(), 2u);
  const std::wstring first = drawing.chains[1].arcHandle;
  // The same drawing without the link gives the handle of the arc that the chain measured at
  // first.
  const zktest::ZhostResult before = Run("arclink-before", Join({kArcChain, {"ARC", "300,-100", "350,-50", "400,-100"}}));
  ASSERT_EQ(before.exitCode, 0);
  const SavedDrawing unlinked = zktest::ReadSavedDrawing(Dwg("arclink-before"));
  ASSERT_EQ(unlinked.chains.size(), 2u);
  EXPECT_FALSE(first.empty());
  EXPECT_NE(first, unlinked.chains[1].arcHandle) << run.out;
}

}  // namespace

namespace {

// Each case must record the whole operation as a single undo group, so that one U brings back the
// drawing saved just before it.
TEST_F(ChainMenuEdgeCases, CuttingJoiningRemovingAndAddingAreEachOneUndoStep) {
  struct Case {
    const char* name;
    std::vector<std::string> setup, operation;
  };
  const std::vector<Case> cases = {
      {"cut at an inner segment", {}, Item(32794, {"125,20"})},
      {"cut at segment 1", {}, Item(32794, {"50,20"})},
      {"joined", kSecondChain, Item(32795, {"350,30"})},
      {"properties taken", kVerticalChain, Item(32799, {"320,50"})},
      {"two points removed", {}, Item(32797, {"100,19.5", "150,19.5"})},
      {"points added", {}, Item(32798, {"300,0", "350,0", ""})},
      {"removing, then adding", {}, Item(32797, {"100,19.5", "Hinzuf\xC3\xBCgen", "300,0", ""})},
      {"an arc linked", Join({kArcChain, {"ARC", "300,-100", "350,-50", "400,-100"}}), Item(32844, {"350,-50"}, "350,80")},
  };
  for (size_t k = 0; k < cases.size(); ++k) {
    const Case& c = cases[k];
    SCOPED_TRACE(c.name);
    const std::string name = "undo" + std::to_string(k), before = dir_.file(name + "-before.dwg");
    // The drawing is saved as the "before" file after the setup and before the operation. The run
    // then ends with a single U, and its saved result must equal that file.
    const zktest::ZhostResult run = Run(name, Join({c.setup, {"SAVEAS", before}, c.operation, {"U"}}));
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(CountOf(run.out, "UNDO: GROUP"), 1u) << run.out;
    EXPECT_EQ(zktest::LiveObjectDifferences(before, Dwg(name)), "") << run.out;
  }
}

}  // namespace

namespace {

// A multiline text is taken as the appended text, and its formatting codes must not reach the
// chain.
TEST_F(ChainMenuEdgeCases, TheAppendedTextIsTakenFromAMultilineTextWhichGoesWhenAsked) {
  struct Case {
    const char* name;
    const char* erase;  // the state of "ausgewählt text löschen" at OK
    int textsLeft;
  };
  for (const Case& c : {Case{"erased", "1", 0}, Case{"kept", "0", 1}}) {
    SCOPED_TRACE(c.name);
    const std::string name = std::string("taken-") + c.name;
    const zktest::ZhostResult run =
        Run(name, Join({{"MTEXT", "0,-50", "40,-60", "{\\fArial|b0;Fenster 2}", ""},
                        Item(32813, {"50,20", "", "%dialog 5040 click 1169", "1,-52",
                                     std::string("%dialog 5040 check 1078 ") + c.erase, "%dialog 5040 click 1"})}));
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const SavedDrawing drawing = zktest::ReadSavedDrawing(Dwg(name));
    ASSERT_EQ(drawing.chains.size(), 1u);
    EXPECT_EQ(drawing.chains[0].appended[1], L"Fenster 2") << run.out;
    // The multiline text is the only entity besides the chain, so 0 means it was erased and 1
    // means it was kept.
    EXPECT_EQ(drawing.others, c.textsLeft);
  }
}

}  // namespace

namespace {

TEST_F(ChainMenuEdgeCases, TheChainsFormatBecomesThePalettesDefaultAndIsSaved) {
  // The palette's text height changed after the chain was made; the chain's own comes back.
  const zktest::ZhostResult run =
      Run("format", Join({{"%dialog 129 set 1018 5"}, Item(32800, {}), {"%dialog 129 print"}}));
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_EQ(CountOf(run.out, "  1018 combo \"50\""), 1u) << run.out;
  const std::string ini = zktest::ReadFileBytes(zktest::AddOnIniPath(dir_.path()));
  // Both line endings are counted, so a height of 5 left in the settings file fails the test
  // whichever ending was written.
  EXPECT_EQ(CountOf(ini, "\nTextHeight=5\r\n") + CountOf(ini, "\nTextHeight=5\n"), 0u) << ini;
  EXPECT_GE(CountOf(ini, "\nTextHeight=50"), 1u) << ini;
}

}  // namespace
