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

}  // namespace
