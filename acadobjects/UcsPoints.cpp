// Conversions of points between the world and the current UCS through acedTrans.
#include "acadobjects/UcsPoints.h"

#include "host/ed/UcsTransform.h"

namespace {

// Coordinate system codes of acedTrans.
const int kWorld = 0;
const int kUcs = 1;

AcGePoint3d Trans(const AcGePoint3d& p, int fromCode, int toCode) {
  resbuf from;
  from.restype = RTSHORT;
  from.resval.rint = static_cast<short>(fromCode);
  resbuf to;
  to.restype = RTSHORT;
  to.resval.rint = static_cast<short>(toCode);
  const ads_point in = {p.x, p.y, p.z};
  ads_point out = {p.x, p.y, p.z};
  if (acedTrans(in, &from, &to, 0, out) != RTNORM) return p;
  return AcGePoint3d(out[0], out[1], out[2]);
}

}  // namespace

AcGePoint3d UcsToWcs(const ads_point p) { return Trans(AcGePoint3d(p[0], p[1], p[2]), kUcs, kWorld); }

AcGePoint3d UcsToWcs(const AcGePoint3d& p) { return Trans(p, kUcs, kWorld); }

AcGePoint3d WcsToUcs(const AcGePoint3d& p) { return Trans(p, kWorld, kUcs); }
