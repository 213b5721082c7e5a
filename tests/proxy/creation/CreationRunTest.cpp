// The creation commands in the real host program: a script makes chains with QTRV_Hdim and
// QTRV_Adim (stacked by a click, aligned to a drawn line), and the saved drawing holds them.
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

struct SavedChain {
  int extensions = 0;
  AcGePoint3d dim0;
  AcGeVector3d direction;
};

std::vector<SavedChain> SavedChains(const std::string& dwg) {
  std::vector<SavedChain> chains;
  std::wstring error;
  std::unique_ptr<AcDbDatabase> db(zhost::ReadDrawingFile(zhost::FromUtf8(dwg), error));
  if (!db) return chains;
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return chains;
  for (AcDbObjectId id : space->entityIds()) {
    QBdim* chain = nullptr;
    if (id.isErased() || acdbOpenObject(chain, id, AcDb::kForRead) != Acad::eOk) continue;
    chains.push_back({chain->GetExtensions(), chain->GetPointDim(0), chain->m_vectorDim});
    chain->close();
  }
  space->close();
  return chains;
}

TEST(CreationRun, ChainsMadeByTheCommandsAreSavedWithTheDrawing) {
  zktest::TempDir dir;
  zktest::ModuleTestEnvironment env(dir, "creation-run-test.arx");
  if (!QBdim::desc()) QBdim::rxInit();
  const std::string dwg = dir.file("plan.dwg");
  const std::vector<std::string> lines = {
      // A chain of three points, then one stacked above it by a click on its dimension line.
      "QTRV_Hdim", "0,0", "10,0", "5,5", "25,0", "",
      "QTRV_Hdim", "0,30", "10,30", "5,5", "5,50", "",
      // An aligned chain that takes its direction from a line.
      "LINE", "100,0", "110,10", "",
      "QTRV_Adim", "100,-20", "120,-20", "105,5", "100,-30", "",
  };
  const zktest::ZhostResult run =
      zktest::RunZhost({"--appdata", dir.file("appdata"), "--module", ZK_BIN_DIR "/Korvex.arx", "--save", dwg,
                        zktest::WriteScript(dir.file("run.scr"), lines)});
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("Zu versetzende Seite angeben: "), std::string::npos) << run.out;

  const std::vector<SavedChain> chains = SavedChains(dwg);
  ASSERT_EQ(chains.size(), 3u) << run.out;
  EXPECT_EQ(chains[0].extensions, 3);
  EXPECT_EQ(chains[1].extensions, 2);
  EXPECT_GT(chains[1].dim0.y, 5.0);  // stacked above the first
  EXPECT_LT(chains[1].dim0.y, 30.0);
  const AcGeVector3d diagonal = AcGeVector3d(1, 1, 0).normal();
  EXPECT_NEAR(chains[2].direction.normal().crossProduct(diagonal).length(), 0.0, 1e-6);
}

// A window selection finds a chain by what it draws: a window around only the chain erases it
// and leaves the line beside it.
TEST(CreationRun, WindowAroundAChainSelectsIt) {
  zktest::TempDir dir;
  zktest::ModuleTestEnvironment env(dir, "creation-window-test.arx");
  if (!QBdim::desc()) QBdim::rxInit();
  const std::string dwg = dir.file("plan.dwg");
  const std::vector<std::string> lines = {
      "QTRV_Hdim", "0,0", "10,0", "5,-5", "",
      "LINE", "0,50", "10,50", "",
      "ERASE", "W -20,-20 30,20", "",
  };
  const zktest::ZhostResult run =
      zktest::RunZhost({"--appdata", dir.file("appdata"), "--module", ZK_BIN_DIR "/Korvex.arx", "--save", dwg,
                        zktest::WriteScript(dir.file("run.scr"), lines)});
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("W -20,-20 30,20\n1 found"), std::string::npos) << run.out;
  EXPECT_TRUE(SavedChains(dwg).empty()) << run.out;
}

// ESC at any prompt of the creation commands ends the command: no chain is made (only the points
// fixed while dragging further points stay, as the input of that stage keeps them), and the next
// script line runs as a command instead of answering a prompt. Enter keeps its fallback.
TEST(CreationRun, EscapeAtEveryPromptEndsTheCommandWithoutAChain) {
  zktest::TempDir dir;
  zktest::ModuleTestEnvironment env(dir, "creation-cancel-test.arx");
  if (!QBdim::desc()) QBdim::rxInit();
  // A line that gives aligned chains their direction, a chain to stack on (dimension line at
  // y = 5), an arc and a circle for arc chains.
  const std::vector<std::string> drawing = {
      "LINE", "100,0", "110,10", "",
      "QTRV_Hdim", "0,0", "10,0", "5,5", "",
      "ARC", "0,100", "50,150", "100,100",
      "CIRCLE", "300,0", "20",
  };
  // Two lines for a fence to cross, and chains made by fence line.
  const std::vector<std::string> fences = {
      "LINE", "-10,200", "-10,300", "", "LINE", "30,200", "30,300", "",
      "QTRV_Zenkora", "%dialog 129 check 1012 1",
  };
  struct Row {
    const char* prompt;
    bool byFence;
    std::vector<std::string> lines;
    std::string shown;  // what the transcript shows at the prompt
    size_t chains;      // chains in the drawing afterwards (one was there before)
  };
  const std::vector<Row> rows = {
      {"first point", false, {"QTRV_Hdim", "*cancel*"}, "Erster Ma\xC3\x9Fpunkt: *Cancel*", 1},
      {"second point", false, {"QTRV_Hdim", "0,-20", "*cancel*"}, "Zweiter Ma\xC3\x9Fpunkt: *Cancel*", 1},
      {"dimension line", false, {"QTRV_Hdim", "0,-20", "10,-20", "*cancel*"}, "bestimmen: *Cancel*", 1},
      {"a further point", false, {"QTRV_Hdim", "0,-20", "10,-20", "5,-25", "20,-20", "*cancel*"},
       "4. Ma\xC3\x9Fpunkt: *Cancel*", 2},
      {"alignment object", false, {"QTRV_Adim", "0,-20", "20,-20", "*cancel*"}, "zeigen:*Cancel*", 1},
      {"alignment object, Enter", false, {"QTRV_Adim", "0,-20", "20,-20", "", "10,-30", ""}, "selection failed", 2},
      {"stacking side", false, {"QTRV_Hdim", "0,30", "10,30", "5,5", "*cancel*"}, "Seite angeben: *Cancel*", 1},
      {"stacking side, Enter", false, {"QTRV_Hdim", "0,30", "10,30", "5,5", "", ""}, "Seite angeben: \n", 2},
      {"arc object", false, {"QTRV_dimArc", "*cancel*"}, "Select objects: *Cancel*", 1},
      {"arc first point", false, {"QTRV_dimArc", "50,150", "*cancel*"}, "Enter:*Cancel*", 1},
      {"arc second point", false, {"QTRV_dimArc", "50,150", "20,130", "*cancel*"}, "Zweiter Ma\xC3\x9Fpunkt:*Cancel*", 1},
      {"arc chain position", false, {"QTRV_dimArc", "50,150", "20,130", "80,130", "*cancel*"}, "bestimmen: *Cancel*", 1},
      {"leader start", false, {"QTRV_dimArc", "320,0", "", "*cancel*"}, "F\xC3\xBChrungslinie:*Cancel*", 1},
      // The arc chain was made by its own command; ESC ends the adding of points to it.
      {"adding points", false, {"QTRV_dimArc", "50,150", "20,130", "80,130", "50,180", "*cancel*"},
       "Ma\xC3\x9Fpunkt>: *Cancel*", 2},
      {"fence point", true, {"QTRV_Hdim", "-20,250", "*cancel*"}, "Schnittlinie:*Cancel*", 1},
      {"fence chain position", true, {"QTRV_Hdim", "-20,250", "40,250", "", "*cancel*"}, "bestimmen: *Cancel*", 1},
      {"fence chain alignment object", true, {"QTRV_Adim", "-20,250", "40,250", "5,290", "*cancel*"},
       "zeigen:*Cancel*", 1},
      {"fence chain stacking side", true,
       {"QTRV_Hdim", "-20,250", "40,250", "", "5,280", "QTRV_Hdim", "-20,260", "40,260", "", "5,280", "*cancel*"},
       "Seite angeben: *Cancel*", 2},
      {"fence by the LISP function", true, {"(QTRV_ZenkoraMakeDimByLine)", "-20,250", "*cancel*"},
       "Schnittlinie:*Cancel*", 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.prompt);
    std::vector<std::string> lines = drawing;
    if (row.byFence) lines.insert(lines.end(), fences.begin(), fences.end());
    lines.insert(lines.end(), row.lines.begin(), row.lines.end());
    lines.push_back("(princ \"NEXT\")");
    // Each run starts from the options of a new user: the palette saves its check boxes.
    const std::string dwg = dir.file(std::string(row.prompt) + ".dwg");
    const std::string appdata = dir.file(std::string(row.prompt) + " appdata");
    const zktest::ZhostResult run =
        zktest::RunZhost({"--appdata", appdata, "--module", ZK_BIN_DIR "/Korvex.arx", "--save", dwg,
                          zktest::WriteScript(dir.file("run.scr"), lines)});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find(row.shown), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Command: (princ \"NEXT\")\nNEXT"), std::string::npos) << run.out;
    EXPECT_EQ(SavedChains(dwg).size(), row.chains) << run.out;
  }
}

}  // namespace
