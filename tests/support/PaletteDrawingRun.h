// A drawing prepared in the test process, run through zhost with the add-on's palette opened
// first, for tests that check what the run saved.
#pragma once

#include <string>
#include <vector>

#include "tests/support/ZhostRun.h"

class AcDbDatabase;

namespace zktest {

// Saves `db` as `in`, then runs zhost with the add-on on it ("QTRV_Zenkora", then `script`),
// saving the drawing as `out`; folder/appdata is the application-data folder and folder/run.scr
// the script, as for RunAddOnScript. The save, a clean exit and a transcript without an
// unexpected error are expected (gtest failures otherwise).
ZhostResult RunPaletteScriptOnDrawing(AcDbDatabase* db, const std::string& folder, const std::string& in,
                                      const std::string& out, const std::vector<std::string>& script);

}  // namespace zktest
