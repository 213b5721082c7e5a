// Aligned linear dimensions.
#include "host/db/AcDbAlignedDimension.h"

#include <cmath>

#include "host/db/AnnotSupport.h"
#include "host/rx/AcRxClass.h"

namespace {
// Factory handed to the class registration below, which ties this class to the DXF name DIMENSION;
// it makes an empty dimension with default points.
AcRxObject* Make() { return new AcDbAlignedDimension; }
}  // namespace

ZHOST_RX_HOST_DXF_MEMBERS(AcDbAlignedDimension, AcDbDimension, Make, L"DIMENSION")

AcGePoint3d AcDbAlignedDimension::xLine1Point() const {
  assertReadEnabled();
  return xLine1_;
}

Acad::ErrorStatus AcDbAlignedDimension::setXLine1Point(const AcGePoint3d& value) {
  assertWriteEnabled();
  xLine1_ = value;
  // The default text position depends on all three points, so each point setter recomputes it.
  updateDefaultTextPosition();
  return Acad::eOk;
}

AcGePoint3d AcDbAlignedDimension::xLine2Point() const {
  assertReadEnabled();
  return xLine2_;
}

Acad::ErrorStatus AcDbAlignedDimension::setXLine2Point(const AcGePoint3d& value) {
  assertWriteEnabled();
  xLine2_ = value;
  updateDefaultTextPosition();
  return Acad::eOk;
}

AcGePoint3d AcDbAlignedDimension::dimLinePoint() const {
  assertReadEnabled();
  return dimLine_;
}

Acad::ErrorStatus AcDbAlignedDimension::setDimLinePoint(const AcGePoint3d& value) {
  assertWriteEnabled();
  dimLine_ = value;
  updateDefaultTextPosition();
  return Acad::eOk;
}

AcDbAlignedDimension::AcDbAlignedDimension() = default;

AcDbAlignedDimension::AcDbAlignedDimension(const AcGePoint3d& xLine1Point, const AcGePoint3d& xLine2Point,
                                           const AcGePoint3d& dimLinePoint, const ACHAR* dimText,
                                           AcDbObjectId dimStyle)
    : xLine1_(xLine1Point), xLine2_(xLine2Point), dimLine_(dimLinePoint) {
  // Text and style are applied only when given; null text or a null id keeps the defaults, and the
  // text position is computed last, once all three points are set.
  if (dimText) setDimensionText(dimText);
  if (!dimStyle.isNull()) setDimensionStyle(dimStyle);
  updateDefaultTextPosition();
}

AcDbAlignedDimension::~AcDbAlignedDimension() = default;

double AcDbAlignedDimension::oblique() const {
  assertReadEnabled();
  return oblique_;
}

Acad::ErrorStatus AcDbAlignedDimension::setOblique(double angle) {
  // A non-finite angle is rejected before the object is opened for write; the text position is not
  // recomputed because it does not depend on the oblique angle.
  if (!std::isfinite(angle)) return Acad::eInvalidInput;
  assertWriteEnabled();
  oblique_ = angle;
  return Acad::eOk;
}

// The measured direction: along the two origins (as seen in the dimension's plane).
static AcGeVector3d AlignedDirection(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGeVector3d& normal) {
  // The vector between the origins is projected into the dimension's plane: with normal (0,0,1),
  // p1 (0,0,0) and p2 (3,4,5) it gives (3,4,0), normalized to (0.6,0.8,0); origins that coincide
  // in the plane fall back to the plane direction at angle 0.
  AcGeVector3d dir = (p2 - p1).orthoProject(zhost::UnitNormal(normal));
  return dir.isZeroLength() ? zhost::PlaneDirection(normal, 0.0) : dir.normal();
}

double AcDbAlignedDimension::subMeasurement() const {
  // The same projection, unnormalized: for the points above the measurement is 5, since the height
  // difference of 5 is dropped.
  return (xLine2_ - xLine1_).orthoProject(zhost::UnitNormal(planeNormal())).length();
}

Acad::ErrorStatus AcDbAlignedDimension::subGraphics(zhost::DimGraphics& graphics, const zhost::DimSizes& sizes) const {
  // Graphics and default text position take the same direction, so the text stays on the drawn
  // dimension line.
  linearGraphics(xLine1_, xLine2_, dimLine_, AlignedDirection(xLine1_, xLine2_, planeNormal()), graphics, sizes);
  return Acad::eOk;
}

AcGePoint3d AcDbAlignedDimension::subDefaultTextPosition() const {
  return linearTextPosition(xLine1_, xLine2_, dimLine_, AlignedDirection(xLine1_, xLine2_, planeNormal()));
}

// The second argument is unused; only the three defining points move.
void AcDbAlignedDimension::subTransformPoints(const AcGeMatrix3d& xform, const AcGeVector3d&) {
  xLine1_.transformBy(xform);
  xLine2_.transformBy(xform);
  dimLine_.transformBy(xform);
}

void AcDbAlignedDimension::subListGeometry() const {
  zhost::ListText(L"type:", L"aligned");
  zhost::ListPoint(L"extension line 1:", xLine1_);
  zhost::ListPoint(L"extension line 2:", xLine2_);
  zhost::ListPoint(L"dimension line:", dimLine_);
}

Acad::ErrorStatus AcDbAlignedDimension::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  Acad::ErrorStatus es = AcDbDimension::dwgOutFields(filer);
  if (es != Acad::eOk) return es;
  // Base-class fields are written first, then a version 1 block; forEachField serves both writing
  // and reading, so dwgInFields reads the fields back in the same order.
  return zhost::FileOutVersioned(filer, 1, [this](auto&& file) { forEachField(*this, file); });
}

Acad::ErrorStatus AcDbAlignedDimension::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  Acad::ErrorStatus es = AcDbDimension::dwgInFields(filer);
  if (es != Acad::eOk) return es;
  es = zhost::FileInVersioned(filer, 1, [this](auto&& file) { forEachField(*this, file); });
  return es;
}
