// What the chain editing tests through the host program share: the chains and arcs of a saved
// drawing read back, and a fixture that runs zhost scripts with the add-on in a fresh
// application-data folder and saves the drawing.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/ge/AcGePoint3d.h"
#include "host/ge/AcGeVector3d.h"
#include "tests/support/ModuleTestEnvironment.h"
#include "tests/support/TempDir.h"
#include "tests/support/ZhostRun.h"

namespace zktest {

// A chain of a saved drawing.
struct SavedChain {
  std::string handle;
  std::string arcHandle;              // the measured curve's handle ("" when none)
  std::vector<AcGePoint3d> points;    // every point slot, 4 per extension
  std::vector<std::string> texts;     // the segment text records
  std::vector<AcGePoint3d> appended;  // ptPosition of every appended text
  AcGeVector3d direction;
  std::string layer;

  int extensions() const { return static_cast<int>(points.size() / 4); }
  const AcGePoint3d& input(int k) const { return points[4 * k]; }
  const AcGePoint3d& dim(int k) const { return points[4 * k + 2]; }
  const AcGePoint3d& text(int k) const { return points[4 * k + 3]; }
};

// A host entity of a saved drawing that is not a chain: its class name, the handles of its
// persistent reactors and, for an arc, its centre and radius.
struct SavedOther {
  std::string handle;
  std::string className;
  std::vector<std::string> reactors;
  AcGePoint3d centre;
  double radius = 0.0;
};

struct SavedDrawing {
  std::vector<SavedChain> chains;
  std::vector<SavedOther> others;
};

SavedDrawing ReadSaved(const std::string& dwg);

// The largest distance between corresponding points of two chains; infinity when their
// extension counts differ.
double PointsApart(const SavedChain& a, const SavedChain& b);

class ChainEditRun : public ::testing::Test {
 protected:
  void SetUp() override;

  // Runs the script in a fresh application-data folder and saves the drawing as dwg_.
  ZhostResult Run(const std::vector<std::string>& lines);
  // Runs the script and reads the saved drawing; a failing run fails the test.
  SavedDrawing RunAndRead(const std::vector<std::string>& lines);

  TempDir dir_;
  std::unique_ptr<ModuleTestEnvironment> env_;
  const std::string dwg_ = dir_.file("chains.dwg");
};

std::string PointText(const AcGePoint3d& p);

// Script lines: a straight chain with measured points 0,0 10,0 25,0 and its dimension line at
// y = 5.
extern const std::vector<std::string> kStraightChain;

// The lines followed by `more`.
std::vector<std::string> With(std::vector<std::string> lines, const std::vector<std::string>& more);

}  // namespace zktest
