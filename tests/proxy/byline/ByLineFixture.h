// Fixture of the dimension-by-line tests: the add-on's running state with its palette, a real
// drawing in a document of the host's document manager, helpers that draw curves into it, run a
// step with scripted answers and read back the chains it made.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/db/AcDbObjectId.h"
#include "host/ge/AcGePoint3d.h"
#include "tests/support/CurrentDocument.h"
#include "tests/support/ModuleTestEnvironment.h"
#include "tests/support/TempDir.h"

class AcDbDatabase;
class AcDbEntity;

// What a chain in the drawing holds, read back for the checks.
struct ChainSnapshot {
  int dimType = -1;
  std::vector<AcGePoint3d> inputs;  // measured points in chain order
  AcGePoint3d dim0;                 // dimension-line point of extension 0
  double stackDistance = 0;         // the global DimLinesDistance in this chain's drawing units
};

class ByLineFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  AcDbDatabase* Db() const;
  // Appends the new entity to model space (closed); its id.
  AcDbObjectId Add(AcDbEntity* entity);
  AcDbObjectId AddLine(double x1, double y1, double x2, double y2);
  AcDbObjectId AddCircle(double x, double y, double r);

  // MakeDimByLine(type) with the answers; the transcript of that run only.
  std::wstring DimByLine(int type, const std::vector<std::wstring>& answers);

  // The chains in model space, in drawing order.
  std::vector<ChainSnapshot> Chains() const;
  // Entities of model space that are not erased.
  int LiveEntities() const;
  static int Count(const std::wstring& text, const std::wstring& part);

  zktest::TempDir dir_;
  zktest::ModuleTestEnvironment env_{dir_, "byline-test.arx"};
  zktest::CurrentDocument doc_;
};

// "x,y" of a point for the answers.
std::wstring PointText(double x, double y);
