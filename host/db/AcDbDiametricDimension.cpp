// Diameter dimensions.
#include "host/db/AcDbDiametricDimension.h"

#include <cmath>

#include "host/db/AnnotSupport.h"
#include "host/rx/AcRxClass.h"

namespace {
// Factory passed to the class registration below; it returns a default-constructed diameter
// dimension.
AcRxObject* Make() { return new AcDbDiametricDimension; }
}  // namespace

// Registers the class under AcDbDimension with the DXF name "DIMENSION", which it shares with the
// other dimension kinds.
ZHOST_RX_HOST_DXF_MEMBERS(AcDbDiametricDimension, AcDbDimension, Make, L"DIMENSION")

AcGePoint3d AcDbDiametricDimension::chordPoint() const {
  assertReadEnabled();
  return chord_;
}

Acad::ErrorStatus AcDbDiametricDimension::setChordPoint(const AcGePoint3d& value) {
  assertWriteEnabled();
  chord_ = value;
  // When the dimension uses its default text position, the text moves with the new chord point;
  // otherwise the stored position is kept.
  updateDefaultTextPosition();
  return Acad::eOk;
}

AcGePoint3d AcDbDiametricDimension::farChordPoint() const {
  assertReadEnabled();
  return farChord_;
}

Acad::ErrorStatus AcDbDiametricDimension::setFarChordPoint(const AcGePoint3d& value) {
  assertWriteEnabled();
  farChord_ = value;
  updateDefaultTextPosition();
  return Acad::eOk;
}

double AcDbDiametricDimension::leaderLength() const {
  assertReadEnabled();
  return leader_;
}

Acad::ErrorStatus AcDbDiametricDimension::setLeaderLength(double length) {
  // NaN, infinities and negative lengths are refused with eInvalidInput and the leader keeps its
  // old length; zero is accepted and draws no leader beyond the chord point.
  if (!std::isfinite(length) || length < 0) return Acad::eInvalidInput;
  assertWriteEnabled();
  leader_ = length;
  updateDefaultTextPosition();
  return Acad::eOk;
}

AcDbDiametricDimension::AcDbDiametricDimension() = default;

AcDbDiametricDimension::AcDbDiametricDimension(const AcGePoint3d& chordPoint, const AcGePoint3d& farChordPoint,
                                               double leaderLength, const ACHAR* dimText, AcDbObjectId dimStyle)
    : chord_(chordPoint), farChord_(farChordPoint), leader_(std::isfinite(leaderLength) && leaderLength > 0 ? leaderLength : 0.0) {
  if (dimText) setDimensionText(dimText);
  if (!dimStyle.isNull()) setDimensionStyle(dimStyle);
  // Called last so the default text position is worked out from the final points, text and style.
  updateDefaultTextPosition();
}

AcDbDiametricDimension::~AcDbDiametricDimension() = default;

// The diameter is the straight distance between the two chord points: (0,0,0) and (10,0,0) measure
// 10.
double AcDbDiametricDimension::subMeasurement() const { return chord_.distanceTo(farChord_); }

Acad::ErrorStatus AcDbDiametricDimension::subGraphics(zhost::DimGraphics& graphics, const zhost::DimSizes&) const {
  // The vector runs from the far chord point to the chord point; when the two points coincide it
  // has no direction and nothing can be drawn.
  AcGeVector3d across = chord_ - farChord_;
  if (across.isZeroLength()) return Acad::eDegenerateGeometry;
  across.normalize();
  // One line spans the chord and runs past the chord point by the leader length: far (0,0), chord
  // (10,0) and leader 3 give the line (0,0)-(13,0).
  graphics.lines.push_back({farChord_, chord_ + across * leader_});
  // Each arrow's tail points back into the chord, so both arrowheads face outward; the far end
  // uses the second arrowhead.
  graphics.arrows.push_back({chord_, -across});
  graphics.arrows.push_back({farChord_, across, 2});
  graphics.textDirection = across;
  return Acad::eOk;
}

AcGePoint3d AcDbDiametricDimension::subDefaultTextPosition() const {
  AcGeVector3d across = chord_ - farChord_;
  if (across.isZeroLength()) return chord_;
  // The text is centred on the chord's midpoint and shifted off the line according to DIMTAD (see
  // textAbove).
  return textAbove(farChord_ + across / 2, across.normal());
}

void AcDbDiametricDimension::subTransformPoints(const AcGeMatrix3d& xform, const AcGeVector3d&) {
  double before = chord_.distanceTo(farChord_);
  chord_.transformBy(xform);
  farChord_.transformBy(xform);
  // The leader scales by the same factor as the chord, so a chord growing from 10 to 20 turns a
  // leader of 3 into 6; a zero chord skips the ratio to avoid dividing by zero.
  if (before > 0) leader_ *= chord_.distanceTo(farChord_) / before;
}

void AcDbDiametricDimension::subListGeometry() const {
  zhost::ListText(L"type:", L"diameter");
  zhost::ListPoint(L"chord point:", chord_);
  zhost::ListPoint(L"far chord point:", farChord_);
  zhost::ListReal(L"leader length:", leader_);
}

Acad::ErrorStatus AcDbDiametricDimension::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  Acad::ErrorStatus es = AcDbDimension::dwgOutFields(filer);
  if (es != Acad::eOk) return es;
  // The fields follow the base fields inside a block marked version 1; forEachField visits them in
  // the same order that dwgInFields reads them back.
  return zhost::FileOutVersioned(filer, 1, [this](auto&& file) { forEachField(*this, file); });
}

Acad::ErrorStatus AcDbDiametricDimension::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  Acad::ErrorStatus es = AcDbDimension::dwgInFields(filer);
  if (es != Acad::eOk) return es;
  es = zhost::FileInVersioned(filer, 1, [this](auto&& file) { forEachField(*this, file); });
  return es;
}
