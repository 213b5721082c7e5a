// What the height-mark tests through the host program share: the height marks of a saved drawing
// read back field by field, and a fixture that runs zhost scripts with the add-on in a fresh
// application-data folder and saves the drawing as dwg and dxf.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/db/AcDbObjectId.h"
#include "host/ge/AcGePoint3d.h"
#include "host/ge/AcGeVector3d.h"
#include "tests/support/ModuleTestEnvironment.h"
#include "tests/support/TempDir.h"
#include "tests/support/ZhostRun.h"

namespace zktest {

bool Contains(const std::string& text, const std::string& part);

// A height mark of a saved drawing.
struct SavedMark {
  std::string handle;
  std::string baseHandle;  // "" for a null base
  int plan = 0;
  int kind = 0;
  int formatCopy = 0;  // int 7
  int format = 0;      // int 5
  int noModify = 0;
  int autoValue1 = 0;
  std::string autoHandle1;
  double height1 = 0.0;
  double height2 = 0.0;
  AcGePoint3d input;
  AcGePoint3d symbol;
  AcGeVector3d xAxis;  // of the mark's own coordinate system
  std::vector<std::string> texts;     // slots 0 to 5
  std::vector<std::string> reactors;  // handles of the persistent reactors
};

std::string HandleOf(AcDbObjectId id);

// The height marks of model space of the drawing file in the order they were appended.
std::vector<SavedMark> SavedMarks(const std::string& dwg);

// Script lines: a section group (the base at 0,0, one member at 0,10 with its symbol at -5,10)
// saved as `section`; then a new drawing saved as `plan` with a plan mark at 50,50 whose value 1
// the base dialog links to that member. The plan drawing stays current and is not saved again.
std::vector<std::string> PlanMarkLinkedIntoAnotherFile(const std::string& section, const std::string& plan);

class HeightRun : public ::testing::Test {
 protected:
  void SetUp() override;

  std::string IniPath() const;

  // Runs the script in a fresh application-data folder and saves the drawing as dwg (and dxf).
  ZhostResult Run(const std::vector<std::string>& lines);

  // Another run with the same application data; `args` come before the script.
  ZhostResult RunMore(const std::vector<std::string>& lines, std::vector<std::string> args);

  TempDir dir_;
  std::unique_ptr<ModuleTestEnvironment> env_;
  std::string presetIni_;
  const std::string dwg_ = dir_.file("marks.dwg");
  const std::string dxf_ = dir_.file("marks.dxf");
};

}  // namespace zktest
