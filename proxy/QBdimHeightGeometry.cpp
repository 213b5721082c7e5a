// The height mark's coordinate system and direction, its symbol size, and how the construction
// points follow each other: the measured point, the symbol point and the extension line.
#include <cmath>

#include "acadobjects/Angles.h"
#include "frame/ResourceString.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbHostApplicationServices.h"
#include "host/db/AcDbUcs.h"
#include "host/ed/CommandLine.h"
#include "host/ge/AcGeContext.h"
#include "host/ge/AcGeLine3d.h"
#include "host/mfc/Exceptions.h"
#include "proxy/QBdimGeomOptions.h"
#include "proxy/QBdimHeight.h"
#include "proxy/QBdimHeightMessages.h"
#include "settings/GlobDimOptions.h"

using qbgeom::GlobalHeightDouble;

namespace {

// The distance at which a symbol point counts as lying on the measured point.
const double kSameInputTol = 1e-5;

// The angle of `v` from the world x axis, counter-clockwise about the z axis, in [0, 2pi).
double AngleFromWorldX(const AcGeVector3d& v) {
  // angleTo measures from v to x, so it is subtracted from a full turn. For v along Y, angleTo
  // gives 3pi/2 and the result is pi/2.
  const double angle = v.angleTo(AcGeVector3d::kXAxis, AcGeVector3d::kZAxis);
  return angle != 0.0 ? kTwoPi - angle : 0.0;
}

// Moves the angle into [0, 2pi) by whole turns; for example, -pi/2 becomes 3pi/2.
double NormalizeAngle(double angle) {
  while (angle < 0.0) angle += kTwoPi;
  while (angle >= kTwoPi) angle -= kTwoPi;
  return angle;
}

}  // namespace

// Plan circles (types other than 3 and 4) use half the diameter option; other marks use the size
// option. A zero result falls back to 1.25 times the text height size. Reduced marks then scale by
// a percentage: size 4 with percent 0 (read as 60) gives 2.4. The result is stored in
// m_dSymbolSize as well as returned.
double QBdimHeight::GetSymbolSize() {
  double size = 0.0;
  const int type = GetSymbolType();
  if (m_bPlan && type != 3 && type != 4) {
    size = ScaledSize(GlobalHeightDouble(IND_D_HDimDiameter)) * 0.5;
  } else {
    size = ScaledSize(GlobalHeightDouble(IND_D_HDimSize));
  }
  if (size < 1e-8) size = TextHeightSize() * 1.25;
  if (GetInt(IND_I_HIsReducedSize) != 0) {
    double percent = GlobalHeightDouble(IND_D_HDimReducedSize);
    if (percent == 0.0) percent = 60.0;
    size *= percent / 100.0;
  }
  m_dSymbolSize = size;
  return size;
}

// Adopts the working database's UCS. With force 0, a database-resident mark that already has axes
// changes only if the UCS equals its own system; otherwise it returns 0 and keeps its system. It
// returns 1 after writing.
int QBdimHeight::SetCoordSystem(int force) {
  AcDbHostApplicationServices* services = acdbHostApplicationServices();
  AcGeMatrix3d ucs;
  acdbUcsMatrix(ucs, services ? services->workingDatabase() : nullptr);
  AcGePoint3d origin;
  AcGeVector3d axes[3];
  ucs.getCoordSystem(origin, axes[0], axes[1], axes[2]);
  if (force == 0 && database() && !m_xyzAxis[0].isZeroLength()) {
    // A mark in a drawing keeps the system it was made in; only its direction is refreshed.
    const bool same = origin.isEqualTo(m_xyzOrigin) && axes[0].isEqualTo(m_xyzAxis[0]) &&
                      axes[1].isEqualTo(m_xyzAxis[1]) && axes[2].isEqualTo(m_xyzAxis[2]);
    if (!same) return 0;
  }
  // The write scope gets this only when the mark is in a database.
  qbgeom::WriteScope write(database() ? this : nullptr);
  m_xyzOrigin = origin;
  for (int k = 0; k < 3; ++k) m_xyzAxis[k] = axes[k];
  m_dRotation = AngleFromWorldX(m_xyzAxis[0]);
  m_vectorDim = AcGeVector3d::kXAxis;
  // The direction is world x rotated by the rotation about world Z.
  m_vectorDim.rotateBy(m_dRotation, AcGeVector3d::kZAxis);
  return 1;
}

// Takes the direction from the x axis and folds the rotation into [0, pi). For example, an x axis
// along X gives pi, folded to 0; along Y, angleTo is 3pi/2, so pi - 3pi/2 plus 2pi is 3pi/2,
// folded to pi/2.
int QBdimHeight::SetVectorDim() {
  m_vectorDim = m_xyzAxis[0];
  double rotation = kPi - m_vectorDim.angleTo(AcGeVector3d::kXAxis, AcGeVector3d::kZAxis);
  if (rotation < 0.0) rotation += kTwoPi;
  if (rotation >= kPi) rotation -= kPi;
  m_dRotation = NormalizeAngle(rotation);
  return 1;
}

// Rebuilds the direction from m_dRotation, converts it to local axes and folds the angle into [0,
// pi) before snapping. The flag is +1 when the local direction has y at or above 0, else -1. The
// return is -1 only for angles strictly between 90 and 180 degrees.
int QBdimHeight::GetTextDirection(double& angle, int& flag) {
  AcGeVector3d direction = AcGeVector3d::kXAxis;
  direction.rotateBy(m_dRotation, AcGeVector3d::kZAxis);
  const AcGeVector3d local = ToLocal(direction);
  angle = kPi - local.angleTo(AcGeVector3d::kXAxis, AcGeVector3d::kZAxis);
  if (angle < 0.0) angle += kTwoPi;
  if (angle >= kPi) angle -= kPi;
  angle = NormalizeAngle(angle);
  SnapAngle(angle);
  flag = local.y >= 0.0 ? 1 : -1;
  const double degrees = RadToDeg(angle);
  return degrees > 90.0 && degrees < 180.0 ? -1 : 1;
}

// Moves p onto the level through the measured point by following the y axis. A point within 1e-6
// of the measured point, and any plan mark, stays unchanged. If the two lines do not meet, only
// p.y is set to the measured point's y. Returns 1 only when the lines meet.
int QBdimHeight::PointProjection(AcGePoint3d& p) {
  if (m_bPlan) return 0;
  try {
    const AcGePoint3d input = GetPoint(PT_INPUT);
    if (p.distanceTo(input) <= 1e-6) return 0;
    const AcGeLine3d across(p, m_xyzAxis[1]);
    const AcGeLine3d level(input, m_xyzAxis[0]);
    AcGePoint3d meet;
    if (across.intersectWith(level, meet)) {
      p = meet;
      return 1;
    }
    p.y = input.y;
  } catch (CException* e) {
    e->Delete();
    acutPrintf(L"%s", LoadResString(IDS_HDIM_PROJECTION_ERROR));
  }
  return 0;
}

int QBdimHeight::SetPointInput(AcGePoint3d p, int grip) {
  if (!pGlobDimOptions) return 0;
  // A grip move of a non-base shifts the symbol point by the same offset. SetPointDim in grip mode
  // carries the extension line and texts, and then members follow through DimMoved.
  if (grip && !IsBase()) {
    const AcGeVector3d d = p - m_points[PT_INPUT];
    const AcGePoint3d oldDim = m_points[PT_DIM];
    m_points[PT_INPUT] = p;
    SetPointDim(oldDim + d, 1);
    DimMoved(d);
    return 1;
  }
  m_points[PT_INPUT] = p;
  m_points[PT_DIM] = p;
  // The members of a base follow its new level.
  if (IsBase()) DimMoved(AcGeVector3d::kIdentity);
  return 1;
}

int QBdimHeight::SetPointDim(AcGePoint3d p, int grip) {
  if (!pGlobDimOptions) return 0;
  // The symbol point is first projected onto the level through the measured point.
  PointProjection(p);
  const AcGePoint3d old = m_points[PT_DIM];
  m_points[PT_DIM] = p;
  // In grip mode, the extension end and the texts shift by the move. The extension start shifts
  // only in mode 1 and is otherwise re-clamped where it is.
  if (grip) {
    const AcGeVector3d d = p - old;
    AcGePoint3d end = m_points[PT_EXT2] + d;
    PointProjection(end);
    SetPointExt2(end, 0);
    AcGePoint3d start = m_points[PT_EXT1];
    if (GetInt(IND_I_ExtLine) == 1) start += d;
    PointProjection(start);
    SetPointExt1(start, 0);
    m_points[PT_TEXT1] += d;
    m_points[PT_TEXT2] += d;
    return 1;
  }
  const int extLine = GetInt(IND_I_ExtLine);
  // Mode 0 leaves the extension points as they are.
  if (extLine == 0) return 1;
  const double length = ScaledSize(GetDouble(IND_D_ExtLineLength));
  if (!m_bPlan && p.distanceTo(m_points[PT_INPUT]) <= kSameInputTol) {
    // A base stays on its measured point, and 0 is returned.
    if (IsBase()) return 0;
    // A symbol on its own measured point would hide it: it moves aside along the level.
    const double aside = ScaledSize(GlobalHeightDouble(IND_D_OffsetFromOrigin)) + length;
    m_points[PT_DIM] = p + m_xyzAxis[0].normal() * aside;
  }
  const AcGePoint3d dim = m_points[PT_DIM];
  AcGePoint3d start = m_points[PT_INPUT];
  // In mode 1 the start lies the extension length from the symbol, toward the measured point;
  // other modes start at the measured point. For example, input (0,0), symbol (10,0) and length 3
  // give a start of (7,0).
  if (extLine == 1) {
    AcGeVector3d toInput = m_points[PT_INPUT] - dim;
    if (!toInput.isZeroLength()) toInput.normalize();
    start = dim + toInput * length;
  }
  // The extension end is set first; both setters read only the measured and symbol points.
  SetPointExt2(dim, 0);
  SetPointExt1(start, 0);
  return 1;
}

// Clamps the start onto the segment from the measured point to the symbol point. It keeps offset o
// from the measured point and extend e from the symbol. For example, with length 10, o 1 and e 2:
// a start at 9.5 moves to 8, and a start at 0.5 moves to 1.
int QBdimHeight::SetPointExt1(AcGePoint3d p, int grip) {
  (void)grip;
  if (!pGlobDimOptions) return 0;
  if (m_bPlan) {
    m_points[PT_EXT1] = p;
    return 1;
  }
  PointProjection(p);
  const AcGePoint3d input = m_points[PT_INPUT];
  const AcGePoint3d dim = m_points[PT_DIM];
  const double length = dim.distanceTo(input);
  const AcGeVector3d along = p - input;
  // A point on the measured point, or off the segment's direction, restarts at the measured point,
  // and then clamps to offset o.
  if (along.length() <= kSameInputTol || !along.isParallelTo(dim - input)) p = input;
  double e = ScaledSize(GlobalHeightDouble(IND_D_ExtendBeyondDimLine));
  double o = ScaledSize(GlobalHeightDouble(IND_D_OffsetFromOrigin));
  // A symbol on its measured point leaves no segment: the start is placed there and 0 is returned.
  if (length == 0.0) {
    m_points[PT_EXT1] = input;
    return 0;
  }
  // Gaps longer than the line itself share it in thirds.
  if (o + e > length) o = e = length / 3.0;
  if (p.distanceTo(dim) > length - o) {
    p = input + (dim - input) * (o / length);
  } else if (e > p.distanceTo(dim)) {
    p = dim + (input - dim) * (e / length);
  }
  m_points[PT_EXT1] = p;
  return 1;
}

// Keeps the end on the far side of the symbol from the measured point; any other position resets
// to the symbol point. Without grip, the end is placed exactly e beyond the symbol. With grip, it
// is only pushed out to at least e. For example, measured 0, symbol 10 and e 2: non-grip gives 12,
// grip at 11 gives 12, grip at 15 stays 15.
int QBdimHeight::SetPointExt2(AcGePoint3d p, int grip) {
  if (!pGlobDimOptions) return 0;
  if (m_bPlan) {
    m_points[PT_EXT2] = p;
    return 1;
  }
  PointProjection(p);
  const AcGePoint3d input = m_points[PT_INPUT];
  const AcGePoint3d dim = m_points[PT_DIM];
  const AcGeVector3d outward = dim - input;
  const double length = outward.length();
  // The end lies beyond the symbol, on the far side from the measured point.
  const AcGeVector3d beyond = p - dim;
  if (length != 0.0 && (beyond.isZeroLength() || beyond.dotProduct(outward) <= 0.0 || !beyond.isParallelTo(outward))) {
    p = dim;
  }
  const double e = ScaledSize(GlobalHeightDouble(IND_D_ExtendBeyondDimLine));
  if (length != 0.0) {
    if (grip) {
      if (e != 0.0 && e > p.distanceTo(dim)) p = dim + outward * (e / length);
    } else {
      p = dim + outward * (e / length);
    }
  }
  m_points[PT_EXT2] = p;
  return 1;
}

// The list order defines the grip indices. Plan: symbol, text 1, and text 2 when shown. Section
// base: measured point only. Section: measured point, symbol, text 1, text 2 when shown, and both
// extension ends when the line is on.
int QBdimHeight::GetVertices(AcGePoint3dArray& points) const {
  points.setLogicalLength(0);
  const bool value2 = IsValue2Shown();
  if (m_bPlan) {
    points.append(GetPoint(PT_DIM));
    points.append(GetPoint(PT_TEXT1));
    if (value2) points.append(GetPoint(PT_TEXT2));
    return points.length();
  }
  points.append(GetPoint(PT_INPUT));
  if (IsBase()) return points.length();
  points.append(GetPoint(PT_DIM));
  points.append(GetPoint(PT_TEXT1));
  if (value2) points.append(GetPoint(PT_TEXT2));
  if (GetInt(IND_I_ExtLine) != 0) {
    points.append(GetPoint(PT_EXT1));
    points.append(GetPoint(PT_EXT2));
  }
  return points.length();
}
