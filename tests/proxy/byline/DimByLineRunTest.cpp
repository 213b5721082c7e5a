// Dimension by line in the real host program, called through its LISP function on a drawing the
// script draws, with the palette open: the chain is saved with the drawing, the temporary fence
// is not, and the palette is back when the step ends.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/db/AcDbBlockTable.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbOpenObject.h"
#include "host/db/DwgFile.h"
#include "host/win/TextConv.h"
#include "proxy/QBdim.h"
#include "tests/proxy/byline/ByLineFixture.h"
#include "tests/support/ZhostRun.h"

namespace {

using FenceChainRun = ByLineFixture;

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(FenceChainRun, TheLispFunctionMakesTheChainAndSavesItWithTheDrawing) {
  const std::string dwg = dir_.file("plan.dwg");
  const std::string script = zktest::WriteScript(dir_.file("run.scr"), {
      "LINE", "0,0", "0,100", "",
      "LINE", "30,0", "30,100", "",
      "CIRCLE", "60,50", "10",
      "QTRV_Zenkora",
      "(QTRV_ZenkoraMakeDimByLine)", "-10,50", "100,50", "", "5,80",
      "%dialog 129 print",
  });
  const zktest::ZhostResult run = zktest::RunZhost(
      {"--appdata", dir_.file("appdata"), "--module", ZK_BIN_DIR "/Korvex.arx", "--save", dwg, script});
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  // The palette was hidden for the fence and is shown again; nothing cancelled the prompts.
  EXPECT_TRUE(Contains(run.out, "Schnittlinie:-10,50")) << run.out;
  EXPECT_TRUE(Contains(run.out, "bestimmen: 5,80")) << run.out;
  EXPECT_TRUE(Contains(run.out, "[dialog 129] \"zenkora\" visible")) << run.out;
  EXPECT_FALSE(Contains(run.out, "*Cancel*")) << run.out;

  std::wstring error;
  std::unique_ptr<AcDbDatabase> saved(zhost::ReadDrawingFile(zhost::FromUtf8(dwg), error));
  ASSERT_TRUE(saved) << zhost::ToUtf8(error);
  AcDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(acdbOpenObject(space, saved->modelSpaceId(), AcDb::kForRead), Acad::eOk);
  int chains = 0, others = 0;
  for (AcDbObjectId id : space->entityIds()) {
    if (id.isErased()) continue;
    QBdim* chain = nullptr;
    if (acdbOpenObject(chain, id, AcDb::kForRead) != Acad::eOk) {
      ++others;
      continue;
    }
    ++chains;
    ASSERT_EQ(chain->GetExtensions(), 4);
    const double xs[] = {0, 30, 50, 70};
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(chain->GetPointInput(k).x, xs[k], 1e-9) << k;
    chain->close();
  }
  space->close();
  EXPECT_EQ(chains, 1);
  // The two lines and the circle; the fence polyline was not saved.
  EXPECT_EQ(others, 3);
}

}  // namespace
