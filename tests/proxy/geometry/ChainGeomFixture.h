// Fixture of the chain geometry tests: a fresh application-data folder, the option object loaded
// with its defaults (scale 1:100, millimetre units), the chain class registered, and a real
// drawing as the working database, into which curves and chains can be appended.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include <string>

#include "host/db/AcDbObjectId.h"
#include "host/ge/AcGePoint3d.h"
#include "proxy/QBdim.h"
#include "settings/GlobDimOptions.h"
#include "tests/support/ChainTestFixture.h"

class AcDbDatabase;
class AcDbEntity;

class ChainGeomFixture : public zktest::ChainTestFixture {
 protected:
  ChainGeomFixture() : ChainTestFixture("chaingeom-test.arx") {}
  void SetUp() override;

  // A new chain (not in the drawing) from the creation constructor, without a coordinate system.
  static QBdim* NewChain(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& dimLinePoint, int type,
                         AcDbObjectId arcId = AcDbObjectId(), int arcSubent = 0);
};

// The measured, extension-start, dimension-line and text points of extension k as a short text,
// for failure messages.
std::string ExtensionText(QBdim& chain, int k);
