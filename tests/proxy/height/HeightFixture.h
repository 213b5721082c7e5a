// Fixture of the height-mark tests: the add-on's environment with the height option set at 1:100
// in millimetre drawing units (x mm on paper are 100·x drawing units), a real drawing as the
// working database, both entity classes registered; marks built the way the creation builds
// them (without the palette), opened and drawn through the graphics layer's recorder.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "host/db/AcDbObjectId.h"
#include "host/ge/AcGePoint3d.h"
#include "host/gi/Primitive.h"
#include "proxy/QBdimHeight.h"
#include "tests/support/ChainTestFixture.h"

class HeightFixture : public zktest::ChainTestFixture {
 protected:
  HeightFixture() : ChainTestFixture("height-test.arx") {}
  static void SetUpTestSuite();
  void SetUp() override;

  // The global height set, which new marks copy and whose sizes drawing reads.
  void SetHeightDouble(int k, double value);
  void SetHeightInt(int k, int value);
  void SetHeightString(int k, const wchar_t* value);

  // A new mark (not in the drawing) of the global height set: plan non-zero for a plan mark,
  // kind HDIM_KIND_BASE for a group base; the symbol point placed, the texts placed.
  QBdimHeight* NewMark(int plan, int kind, const AcGePoint3d& input, const AcGePoint3d& dim);
  // A section group: a base at baseY with values h1, h2 and members at the given heights (x 0).
  AcDbObjectId AppendBase(double baseY, double h1, double h2);
  AcDbObjectId AppendMember(AcDbObjectId base, double y);

  // What the mark draws for the display.
  std::vector<zhost::Primitive> Draw(QBdimHeight* mark);
};

// The mark `id` opened (the caller closes it); fails the test when it does not open.
QBdimHeight* OpenMark(AcDbObjectId id, AcDb::OpenMode mode);
// Value k of the mark `id`.
double HeightOf(AcDbObjectId id, int k);
