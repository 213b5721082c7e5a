// A prepared drawing run through zhost with the palette opened first.
#include "tests/support/PaletteDrawingRun.h"

#include <gtest/gtest.h>

#include "host/db/AcDbDatabase.h"
#include "host/db/DwgFile.h"
#include "host/win/TextConv.h"

namespace zktest {

ZhostResult RunPaletteScriptOnDrawing(AcDbDatabase* db, const std::string& folder, const std::string& in,
                                      const std::string& out, const std::vector<std::string>& script) {
  std::wstring error;
  // A failed save is recorded as a gtest failure, but the run still goes ahead.
  EXPECT_EQ(zhost::WriteDrawingFile(db, zhost::FromUtf8(in), error), Acad::eOk) << zhost::ToUtf8(error);
  // The palette command runs before the test's own lines, so the script can address the palette.
  std::vector<std::string> lines = {"QTRV_Zenkora"};
  lines.insert(lines.end(), script.begin(), script.end());
  // These options come before the application-data, module and script arguments that
  // RunAddOnScript appends.
  const ZhostResult run = RunAddOnScript(folder, lines, {"--open", in, "--save", out});
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_EQ(run.out.find("unexpected error"), std::string::npos) << run.out;
  return run;
}

}  // namespace zktest
