// Fixture of the chain geometry tests.
#include "tests/proxy/geometry/ChainGeomFixture.h"

#include <cstdio>
#include <cstdlib>

#include "host/db/AcDbBlockTable.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbEntity.h"
#include "host/db/AcDbHostApplicationServices.h"
#include "host/db/AcDbOpenObject.h"
#include "host/win/Console.h"
#include "host/win/TextConv.h"

void ChainGeomFixture::SetUp() {
  ChainTestFixture::SetUp();
  SetChainDouble(IND_D_ScaleVal, 0.01);
  SetChainDouble(IND_D_AcadUnits, 0.001);
}

QBdim* ChainGeomFixture::NewChain(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& dimLinePoint,
                                  int type, AcDbObjectId arcId, int arcSubent) {
  // Aligned chains get the world as their coordinate system, so that they do not ask for an
  // object that gives their direction.
  const AcGeMatrix3d* ucs = type == DIMTYPE_ALIGNED ? &AcGeMatrix3d::kIdentity : nullptr;
  return new QBdim(p1, p2, dimLinePoint, type, nullptr, arcId, arcSubent, ucs);
}

std::string ExtensionText(QBdim& chain, int k) {
  char text[256];
  const AcGePoint3d a = chain.GetPointInput(k), b = chain.GetPointExt1(k), c = chain.GetPointDim(k),
                    d = chain.GetPointExt2(k);
  snprintf(text, sizeof text, "ext %d: in(%.4f,%.4f) ext1(%.4f,%.4f) dim(%.4f,%.4f) text(%.4f,%.4f)", k, a.x, a.y,
           b.x, b.y, c.x, c.y, d.x, d.y);
  return text;
}
