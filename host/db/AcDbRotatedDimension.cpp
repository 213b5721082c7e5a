// Rotated (horizontal, vertical, any angle) linear dimensions.
#include "host/db/AcDbRotatedDimension.h"

#include <cmath>

#include "host/db/AnnotSupport.h"
#include "host/rx/AcRxClass.h"

namespace {
// Factory handed to the class registration, so a drawing file can create an empty dimension by
// name before its fields are read in.
AcRxObject* Make() { return new AcDbRotatedDimension; }
}  // namespace

// Registers the class as a child of AcDbDimension under the DXF name "DIMENSION", with Make as its
// factory.
ZHOST_RX_HOST_DXF_MEMBERS(AcDbRotatedDimension, AcDbDimension, Make, L"DIMENSION")

AcGePoint3d AcDbRotatedDimension::xLine1Point() const {
  assertReadEnabled();
  return xLine1_;
}

Acad::ErrorStatus AcDbRotatedDimension::setXLine1Point(const AcGePoint3d& value) {
  assertWriteEnabled();
  xLine1_ = value;
  // Each point setter recomputes the default text position, so the text follows the changed
  // geometry.
  updateDefaultTextPosition();
  return Acad::eOk;
}

AcGePoint3d AcDbRotatedDimension::xLine2Point() const {
  assertReadEnabled();
  return xLine2_;
}

Acad::ErrorStatus AcDbRotatedDimension::setXLine2Point(const AcGePoint3d& value) {
  assertWriteEnabled();
  xLine2_ = value;
  updateDefaultTextPosition();
  return Acad::eOk;
}

AcGePoint3d AcDbRotatedDimension::dimLinePoint() const {
  assertReadEnabled();
  return dimLine_;
}

Acad::ErrorStatus AcDbRotatedDimension::setDimLinePoint(const AcGePoint3d& value) {
  assertWriteEnabled();
  dimLine_ = value;
  updateDefaultTextPosition();
  return Acad::eOk;
}

AcDbRotatedDimension::AcDbRotatedDimension() = default;

AcDbRotatedDimension::AcDbRotatedDimension(double rotation, const AcGePoint3d& xLine1Point,
                                           const AcGePoint3d& xLine2Point, const AcGePoint3d& dimLinePoint,
                                           const ACHAR* dimText, AcDbObjectId dimStyle)
    : xLine1_(xLine1Point), xLine2_(xLine2Point), dimLine_(dimLinePoint), rotation_(zhost::NormalizeAngle(rotation)) {
  // A null text pointer or a null style id keeps the inherited value. The default text position is
  // computed last, once every field is in place.
  if (dimText) setDimensionText(dimText);
  if (!dimStyle.isNull()) setDimensionStyle(dimStyle);
  updateDefaultTextPosition();
}

AcDbRotatedDimension::~AcDbRotatedDimension() = default;

double AcDbRotatedDimension::rotation() const {
  assertReadEnabled();
  return rotation_;
}

Acad::ErrorStatus AcDbRotatedDimension::setRotation(double angle) {
  // A non-finite angle is refused before the write check, so the call returns eInvalidInput and
  // changes nothing.
  if (!std::isfinite(angle)) return Acad::eInvalidInput;
  assertWriteEnabled();
  rotation_ = zhost::NormalizeAngle(angle);
  updateDefaultTextPosition();
  return Acad::eOk;
}

double AcDbRotatedDimension::oblique() const {
  assertReadEnabled();
  return oblique_;
}

Acad::ErrorStatus AcDbRotatedDimension::setOblique(double angle) {
  if (!std::isfinite(angle)) return Acad::eInvalidInput;
  assertWriteEnabled();
  // The oblique angle is stored as given, without normalization.
  oblique_ = angle;
  return Acad::eOk;
}

double AcDbRotatedDimension::subMeasurement() const {
  // The distance between the extension points, projected onto the dimension direction. With
  // direction (1,0,0), points (0,0,0) and (3,4,0) measure 3. fabs makes the order of the two
  // points irrelevant.
  return std::fabs((xLine2_ - xLine1_).dotProduct(zhost::PlaneDirection(planeNormal(), rotation_)));
}

Acad::ErrorStatus AcDbRotatedDimension::subGraphics(zhost::DimGraphics& graphics, const zhost::DimSizes& sizes) const {
  linearGraphics(xLine1_, xLine2_, dimLine_, zhost::PlaneDirection(planeNormal(), rotation_), graphics, sizes);
  return Acad::eOk;
}

AcGePoint3d AcDbRotatedDimension::subDefaultTextPosition() const {
  return linearTextPosition(xLine1_, xLine2_, dimLine_, zhost::PlaneDirection(planeNormal(), rotation_));
}

void AcDbRotatedDimension::subTransformPoints(const AcGeMatrix3d& xform, const AcGeVector3d& newNormal) {
  // The direction is carried through the transformation instead of the angle, because the angle is
  // relative to plane axes that change with the normal. It is then measured again in the frame of
  // newNormal.
  AcGeVector3d dir = zhost::PlaneDirection(planeNormal(), rotation_);
  dir.transformBy(xform);
  xLine1_.transformBy(xform);
  xLine2_.transformBy(xform);
  dimLine_.transformBy(xform);
  // If the transformation collapses the direction to zero length, the old rotation is kept.
  if (!dir.isZeroLength()) rotation_ = zhost::PlaneAngle(newNormal, dir);
}

void AcDbRotatedDimension::subListGeometry() const {
  zhost::ListText(L"type:", L"rotated");
  zhost::ListPoint(L"extension line 1:", xLine1_);
  zhost::ListPoint(L"extension line 2:", xLine2_);
  zhost::ListPoint(L"dimension line:", dimLine_);
  zhost::ListAngle(L"rotation:", rotation_);
}

Acad::ErrorStatus AcDbRotatedDimension::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  Acad::ErrorStatus es = AcDbDimension::dwgOutFields(filer);
  if (es != Acad::eOk) return es;
  // After the base class fields come version 1 and then each field that forEachField visits.
  // dwgInFields reads them back in the same order.
  return zhost::FileOutVersioned(filer, 1, [this](auto&& file) { forEachField(*this, file); });
}

Acad::ErrorStatus AcDbRotatedDimension::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  Acad::ErrorStatus es = AcDbDimension::dwgInFields(filer);
  if (es != Acad::eOk) return es;
  // Any stored version other than 1 makes the read fail with eDwgObjectImproperlyRead.
  es = zhost::FileInVersioned(filer, 1, [this](auto&& file) { forEachField(*this, file); });
  return es;
}
