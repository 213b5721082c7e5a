// A zhost run on a DXF file: --open reads it (what was skipped shows on the command line), LIST
// finds its entity by handle, SAVEAS refuses a .dxf name, SAVE writes "<name>.dwg" beside the
// DXF file (which stays as it was), and --dxf exports it again.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/db/AcDbDatabase.h"
#include "host/db/DwgFile.h"
#include "host/db/DxfReader.h"
#include "host/win/TextConv.h"
#include "tests/host/dxfread/DxfText.h"
#include "tests/host/dxfread/EntityCounts.h"
#include "tests/support/TempDir.h"
#include "tests/support/ZhostRun.h"

namespace {

TEST(ZhostOpensDxf, OpenListSaveAsDwgAndExport) {
  zktest::TempDir dir;
  const std::string dxf = dir.file("Plan.DXF");
  // The LINE (handle 2A, layer Walls) and the CIRCLE are entities the host keeps, while the HATCH
  // is the one it lacks; so the run should report one skipped object and export two entities.
  const std::string text = zktest::DxfFile({{0, "LINE"}, {5, "2A"}, {8, "Walls"}, {10, "0"}, {20, "0"}, {11, "4"},
                                            {21, "3"}, {0, "CIRCLE"}, {5, "2B"}, {10, "1"}, {20, "1"}, {40, "2"},
                                            {0, "HATCH"}, {8, "0"}});
  zktest::WriteFileBytes(dxf, text);
  // "#2A" picks the line by its handle and the empty line ends the selection. SAVEAS is given a
  // .dxf name it must refuse, and SAVE then writes the DWG.
  const std::string script = zktest::WriteScript(dir.file("run.scr"), {"LIST", "#2A", "", "SAVEAS", dir.file("other.dxf"), "SAVE"});
  const std::string exported = dir.file("again.dxf");
  // Options come first and the script path goes last.
  zktest::ZhostResult run = zktest::RunZhost({"--no-modules", "--open", dxf, "--dxf", exported, script});
  ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
  EXPECT_NE(run.out.find("Skipped 1 object the host does not have: HATCH 1."), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Walls"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("SAVE writes host drawings (.dwg)"), std::string::npos) << run.out;
  EXPECT_TRUE(zktest::ReadFileBytes(dir.file("other.dxf")).empty()) << "nothing may be written to other.dxf";
  // The saved name keeps the stem "Plan" but takes ".dwg", even though the input's extension was
  // ".DXF" in capitals.
  EXPECT_NE(run.out.find("it is saved as \"" + dir.file("Plan.dwg") + "\""), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("DXF export: 2 entities written"), std::string::npos) << run.out;
  // The DXF is compared byte for byte with the text written at the start, so neither opening nor
  // saving may touch it.
  EXPECT_EQ(zktest::ReadFileBytes(dxf), text);

  std::wstring error;
  std::unique_ptr<AcDbDatabase> dwg(zhost::ReadDrawingFile(zhost::FromUtf8(dir.file("Plan.dwg")), error));
  ASSERT_TRUE(dwg) << zhost::ToUtf8(error);
  // Both the saved DWG and the re-exported DXF must hold only the line and the circle; the HATCH
  // is gone from both.
  EXPECT_EQ(zktest::CountsText(zktest::CountEntities(dwg.get())), "CIRCLE=1 LINE=1");
  std::unique_ptr<AcDbDatabase> back(zhost::ReadDxfFile(zhost::FromUtf8(exported), error));
  ASSERT_TRUE(back) << zhost::ToUtf8(error);
  EXPECT_EQ(zktest::CountsText(zktest::CountEntities(back.get())), "CIRCLE=1 LINE=1");
}

TEST(ZhostOpensDxf, AFileWithoutItsEofOpensWhole) {
  zktest::TempDir dir;
  const std::string dxf = dir.file("cut.dxf");
  const std::string complete = zktest::DxfFile({{0, "LINE"}, {5, "2A"}, {8, "0"}, {10, "0"}, {20, "0"}, {11, "4"}, {21, "3"}});
  // The text is cut at its last "0\nEOF", which drops that marker and everything after it.
  zktest::WriteFileBytes(dxf, complete.substr(0, complete.rfind("0\nEOF")));
  zktest::ZhostResult run = zktest::RunZhost({"--no-modules", "--open", dxf, "--dxf", dir.file("again.dxf")});
  ASSERT_EQ(run.exitCode, 0) << run.err << run.out;
  EXPECT_NE(run.out.find("ends without its closing EOF"), std::string::npos) << run.out;
  // Only the one LINE was written, and it still comes through, so the cut file is read up to its
  // end.
  EXPECT_NE(run.out.find("DXF export: 1 entities written"), std::string::npos) << run.out;
}

TEST(ZhostOpensDxf, ABrokenDxfFileIsRefusedWithItsLine) {
  zktest::TempDir dir;
  const std::string dxf = dir.file("broken.dxf");
  // No entities are given, only a $LTSCALE whose group 40 value is not a number.
  zktest::WriteFileBytes(dxf, zktest::DxfFile({}, "AC1015", {{9, "$LTSCALE"}, {40, "abc"}}));
  // With --quiet the refusal is checked on run.err, and the line it names is counted in the text
  // that DxfFile produced.
  zktest::ZhostResult run = zktest::RunZhost({"--no-modules", "--quiet", "--open", dxf});
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.err.find("Line 12: group code 40 needs a number, found \"abc\"."), std::string::npos) << run.err;
}

}  // namespace
