// The fixture of the chain-menu run tests: zhost runs of scripts that dimension a plan and edit
// it by right clicks, and what the saved drawing then holds: each chain's points, texts, flags
// and switches, the other entities of model space (temporary marks left behind would show
// there), and every live object of the file filed out for comparing two drawings.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/support/ModuleTestEnvironment.h"
#include "tests/support/TempDir.h"
#include "tests/support/ZhostRun.h"

namespace zktest {

// One chain of a saved drawing; the per-extension vectors are indexed by extension (texts by
// segment, entry 0 unused).
struct SavedChain {
  std::vector<double> xs;       // measured points, x
  double dimLineY = 0.0;        // y of the dimension-line point of extension 0
  std::vector<std::wstring> user, prefix, suffix, appended;
  std::vector<unsigned> flags;  // extension flag words
  std::vector<int> symbols;     // symbol type of each extension
  int sum = 0, wipeOut = 0, altUnits = 0, extDirection = 0;
  std::wstring label;           // DimDescription
  std::wstring arcHandle;       // handle of the measured curve of an arc chain ("" when none)
  std::vector<double> doubles;  // the chain's double options
};

struct SavedDrawing {
  bool read = false;
  std::vector<SavedChain> chains;  // in model-space order
  int others = 0;                  // entities of model space that are no chains
};

SavedDrawing ReadSavedDrawing(const std::string& dwg);

// Every live (not erased) object of the drawing file, by handle, as the text of what it files
// out (ids as handles). Erased objects and the handle seed are left out: temporary marks and an
// undone append stay in the file as erased objects.
std::map<std::wstring, std::wstring> LiveObjects(const std::string& dwg);
// The handles whose live objects differ between two drawing files ("" when none do).
std::string LiveObjectDifferences(const std::string& a, const std::string& b);

// A straight chain measuring x = 0, 100, 150 and 250 on y = 0 with its dimension line at y = 20,
// made with the palette open. Segment texts (and the dimension-line pieces) are picked at 50,20,
// 125,20 and 200,20, the extension lines at x,19.5.
extern const std::vector<std::string> kPlanChain;

class ChainRunFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite();

  // Runs kPlanChain (unless withPlan is false) and then `lines`, saving `name`.dwg and .dxf in
  // the fixture's folder, with one application-data folder for every run of the test.
  ZhostResult Run(const std::string& name, const std::vector<std::string>& lines, bool withPlan = true);
  std::string Dwg(const std::string& name) const { return dir_.file(name + ".dwg"); }
  std::string Dxf(const std::string& name) const { return dir_.file(name + ".dxf"); }

  TempDir dir_;
  ModuleTestEnvironment env_{dir_, "chain-menu-run-test.arx"};
};

}  // namespace zktest
