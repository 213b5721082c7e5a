// The menu hand-over in the real host program: the arc chain command, and a right click on a chain
// with the chain's menu, hand the chain to "Maßpunkt(e) hinzufügen" through the posted menu
// command, the script adds points to it, and the saved drawing holds the chain with them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/db/AcDbBlockTable.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbOpenObject.h"
#include "host/db/DwgFile.h"
#include "host/win/TextConv.h"
#include "proxy/QBdim.h"
#include "tests/support/ModuleTestEnvironment.h"
#include "tests/support/TempDir.h"
#include "tests/support/ZhostRun.h"

namespace {

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

// The extensions of the one chain in the drawing file; -1 when there is not exactly one.
int ChainExtensions(const std::string& dwg) {
  std::wstring error;
  std::unique_ptr<AcDbDatabase> db(zhost::ReadDrawingFile(zhost::FromUtf8(dwg), error));
  if (!db) return -1;
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return -1;
  int chains = 0, extensions = -1;
  // The typed open only succeeds for a QBdim, so the arc drawn before the chain is skipped and
  // only chains are counted. The extension count kept is the last chain's.
  for (AcDbObjectId id : space->entityIds()) {
    QBdim* chain = nullptr;
    if (id.isErased() || acdbOpenObject(chain, id, AcDb::kForRead) != Acad::eOk) continue;
    ++chains;
    extensions = chain->GetExtensions();
    chain->close();
  }
  space->close();
  // With two chains the loop still holds the second one's count, but the result is -1, so a chain
  // that was split or copied by mistake fails the test.
  return chains == 1 ? extensions : -1;
}

TEST(AddPointsRun, TheArcChainHandsItsChainToTheAddingOfPoints) {
  zktest::TempDir dir;
  zktest::ModuleTestEnvironment env(dir, "addpoints-run-test.arx");
  // The class is registered once so that the typed open in ChainExtensions can produce QBdim
  // objects; the desc() check keeps a second registration from happening.
  if (!QBdim::desc()) QBdim::rxInit();
  struct Case {
    const char* name;
    std::vector<std::string> added;
    int extensions;
    bool removing;
  };
  // The arc chain's own picks give it 2 extensions, so two added points give 2 + 2 = 4 and one
  // added point before the keyword gives 3.
  const std::vector<Case> cases = {
      {"two points and Enter", {"30,40", "70,40", ""}, 4, false},
      {"a point and the remove keyword", {"30,40", "Entfernen"}, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dwg = dir.file(std::string(c.name) + ".dwg");
    // The arc chain's picks end with no blank line. The lines that follow therefore answer the
    // prompt that comes after the hand-over, not the command line.
    std::vector<std::string> lines = {"ARC", "0,0", "50,50", "100,0",
                                      "QTRV_dimArc", "50,50", "20,30", "80,30", "50,80"};
    lines.insert(lines.end(), c.added.begin(), c.added.end());
    // The keyword leaves the removal prompt waiting, and ESC ends it, so nothing that follows in
    // the script is taken as a pick to remove.
    if (c.removing) lines.push_back("*cancel*");
    const zktest::ZhostResult run =
        zktest::RunZhost({"--appdata", dir.file("appdata"), "--module", ZK_BIN_DIR "/Korvex.arx", "--save", dwg,
                          zktest::WriteScript(dir.file("run.scr"), lines)});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(Count(run.out, "Command: QTRV_ZenkoraPopUp"), 1u) << run.out;
    // The adding prompt shows once for each added line. In the first case it shows 3 times: two
    // points, then the Enter that ends it. In the second case it shows 2 times, and the keyword
    // answers the second one.
    EXPECT_EQ(Count(run.out, "Entfernen/<Ma\xC3\x9F" "punkt>: "), c.added.size()) << run.out;
    // The keyword switches to removing points, whose prompt then waits for an extension line.
    EXPECT_EQ(Count(run.out, "Hinzuf\xC3\xBCgen/<Objekte zum Entfernen w\xC3\xA4hlen>:"), c.removing ? 1u : 0u)
        << run.out;
    EXPECT_EQ(ChainExtensions(dwg), c.extensions) << run.out;
  }
}

TEST(AddPointsRun, ARightClickOnAChainOffersItsMenuWhenThePaletteIsOpenOrTheMenuIsAlwaysWanted) {
  struct Case {
    const char* name;
    std::vector<std::string> before;  // a first run with the same application data
    std::vector<std::string> start;
    bool offered;
  };
  const std::vector<Case> cases = {
      {"palette open", {}, {"QTRV_Zenkora"}, true},
      {"palette closed", {}, {}, false},
      {"palette closed, menu always wanted",
       {"QTRV_Zenkora", "%dialog 129 check 1044 1", "%dialog 129 close"},
       {},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own directory, so the application data written by one case, such as the
    // setting from the first run, cannot reach another case.
    zktest::TempDir dir;
    zktest::ModuleTestEnvironment env(dir, "rclick-run-test.arx");
    if (!QBdim::desc()) QBdim::rxInit();
    const std::string module = ZK_BIN_DIR "/Korvex.arx";
    // The preparing run changes only the application data; its result is not checked, and its
    // drawing is not saved.
    if (!c.before.empty())
      zktest::RunZhost({"--appdata", dir.file("appdata"), "--module", module,
                        zktest::WriteScript(dir.file("before.scr"), c.before)});
    std::vector<std::string> lines = c.start;
    // This makes a chain from 0,0 to 100,0 with its dimension line at y = 20 and right-clicks on
    // that line. If the menu is offered, item 32798 adds 150,0, which makes 3 extensions. If it is
    // not, the chain keeps its 2.
    for (const char* line : {"QTRV_Hdim", "0,0", "100,0", "50,20", "", "%rclick 50,20", "%menu 32798", "150,0", ""})
      lines.push_back(line);
    const std::string dwg = dir.file("out.dwg");
    const zktest::ZhostResult run = zktest::RunZhost(
        {"--appdata", dir.file("appdata"), "--module", module, "--save", dwg, zktest::WriteScript(dir.file("run.scr"), lines)});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(Count(run.out, "  32798 Ma\xC3\x9F" "punkt(e) hinzuf\xC3\xBCgen\n"), c.offered ? 1u : 0u) << run.out;
    // Without the chain's menu, the right click shows the host's own menu, whose first item
    // repeats the last command.
    EXPECT_EQ(Count(run.out, "  1 Repeat QTRV_HDIM\n"), c.offered ? 0u : 1u) << run.out;
    EXPECT_EQ(ChainExtensions(dwg), c.offered ? 3 : 2) << run.out;
  }
}

}  // namespace
