// The geometry of a chain: its direction and coordinate conversions, the extension lines and their
// start points, the dimension line, the order of the extensions and the measured lengths.
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "acadobjects/AcadVars.h"
#include "acadobjects/Angles.h"
#include "acadobjects/CurveHelpers.h"
#include "acadobjects/Messages.h"
#include "host/ed/CommandLine.h"
#include "host/mfc/Exceptions.h"
#include "proxy/QBdim.h"
#include "proxy/QBdimGeomOptions.h"
#include "settings/DebugLog.h"
#include "settings/GlobDimOptions.h"

using qbgeom::ChainDouble;
using qbgeom::ChainInt;
using qbgeom::GlobalDouble;
using qbgeom::GlobalOptInt;

namespace {

// Dimension-line points closer than this are the same point.
constexpr double kSamePointTol = 0.0001;

// Compares the angle after RoundDegrees0 with 90 and 180 degrees, both excluded, so an angle that
// rounds to exactly 90 or 180 gives false.
bool StrictlyBetween90And180(double angle) {
  const double degrees = RoundDegrees0(angle);
  return degrees > 90 && degrees < 180;
}

// The angle of the line direction v as the chain stores it: pi minus the angle from v to the x
// axis about z, through SnapAngle into [0, 180) degrees.
double NormalisedRotation(double r) {
  SnapAngle(r);
  // A negative angle gets a full turn added, then anything that rounds to 180 degrees or more
  // loses half a turn; for example -30 degrees becomes 330 and then 150.
  if (r < 0) r += kTwoPi;
  if (RoundDegrees0(r) >= 180) r -= kPi;
  SnapAngle(r);
  return r;
}

// Keeps the list of segments free of repeats, so each text is placed only once however many rules
// name its segment.
void AddOnce(std::vector<int>& segments, int seg) {
  for (int s : segments) {
    if (s == seg) return;
  }
  segments.push_back(seg);
}

}  // namespace

// ---- coordinate conversions ----

AcGePoint3d QBdim::ToUcs(const AcGePoint3d& p) const {
  // Each coordinate is the dot product of the offset from the chain origin with one chain axis.
  // For example, with origin (1,0,0) and the world axes, the point (3,2,0) becomes (2,2,0).
  // ToWorld reverses this only while the three axes are unit length and mutually perpendicular.
  const AcGeVector3d v = p - m_xyzOrigin;
  return AcGePoint3d(v.dotProduct(m_xyzAxis[0]), v.dotProduct(m_xyzAxis[1]), v.dotProduct(m_xyzAxis[2]));
}

// A vector has no position, so the origin is left out and only the axis projections are taken.
AcGeVector3d QBdim::ToUcs(const AcGeVector3d& v) const {
  return AcGeVector3d(v.dotProduct(m_xyzAxis[0]), v.dotProduct(m_xyzAxis[1]), v.dotProduct(m_xyzAxis[2]));
}

// Converts the coordinates as a vector, then adds the chain origin, which undoes the point form of
// ToUcs.
AcGePoint3d QBdim::ToWorld(const AcGePoint3d& p) const { return m_xyzOrigin + ToWorld(p.asVector()); }

AcGeVector3d QBdim::ToWorld(const AcGeVector3d& v) const {
  return m_xyzAxis[0] * v.x + m_xyzAxis[1] * v.y + m_xyzAxis[2] * v.z;
}

// ---- direction ----

void QBdim::UpdateDirection() {
  // The direction runs from the first to the last dimension point, so a chain needs at least two
  // extensions; with fewer, the stored direction is left as it is.
  const int n = GetExtensions();
  if (n < 2) return;
  qbgeom::WriteScope scope(this);
  AcGeVector3d d = GetPointDim(n - 1) - GetPointDim(0);
  // The angles for d and for -d differ by half a turn, and the normalisation maps both to the same
  // rotation, so either order of the end points gives the same line.
  const double r1 = kPi - d.angleTo(AcGeVector3d::kXAxis, AcGeVector3d::kZAxis);
  const double r2 = kPi - (-d).angleTo(AcGeVector3d::kXAxis, AcGeVector3d::kZAxis);
  const double r = r1 > r2 ? r2 : r1;
  m_dRotation = NormalisedRotation(r);
  // The stored vector is rebuilt from the rotation as the unit x axis turned about the world z
  // axis, so it always has unit length.
  m_vectorDim = AcGeVector3d::kXAxis;
  m_vectorDim.rotateBy(m_dRotation, AcGeVector3d::kZAxis);
}

// Returns which side of the dimension line the measured point lies on, or p when it is given. The
// vector from that point to the dimension point is taken in chain coordinates and turned by
// -angle, so the dimension line runs along x.
int QBdim::GetExtSide(int iExt, double angle, const AcGePoint3d* p) {
  const AcGePoint3d from = p ? *p : GetPointInput(iExt);
  AcGeVector3d v = ToUcs(GetPointDim(iExt)) - ToUcs(from);
  v.rotateBy(-angle, AcGeVector3d::kZAxis);
  // With a tolerance of 0.001, a rotated vector of (0,5) gives 1 and (0,-5) gives -1. Otherwise,
  // when y is not near zero, (-2,3) gives 1 and (2,3) gives -1, and any vector that is nearly
  // along x, such as (2,0), gives 1.
  if (std::fabs(v.x) < 0.001) return v.y < 0.001 ? -1 : 1;
  if (std::fabs(v.y) > 0.001) return v.x < 0.001 ? 1 : -1;
  return 1;
}

// Returns -1 when the line angle lies strictly between 90 and 180 degrees and 1 otherwise. It also
// sets angle to the chain direction in [0, pi) in chain coordinates and side to GetExtSide for the
// clamped extension.
int QBdim::GetDirectionAngle(int iExt, double& angle, int& side) {
  if (IsDimArc()) UpdateArcDirection(iExt == 0 ? -1000 : iExt);
  const int n = GetExtensions();
  // A negative index is taken by its absolute value and then clamped to the last extension; on a
  // chain with no extensions it ends as 0.
  int index = std::abs(iExt);
  if (index > n - 1) index = n - 1;
  if (index < 0) index = 0;
  AcGeVector3d dir = AcGeVector3d::kXAxis;
  dir.rotateBy(m_dRotation, AcGeVector3d::kZAxis);
  dir = ToUcs(dir);
  // This is the same normalisation as NormalisedRotation, applied to the stored direction once it
  // has been turned into chain coordinates.
  double a = kPi - dir.angleTo(AcGeVector3d::kXAxis, AcGeVector3d::kZAxis);
  if (a < 0) a += kTwoPi;
  if (a >= kPi) a -= kPi;
  SnapAngle(a);
  angle = a;
  side = GetExtSide(index, a);
  return StrictlyBetween90And180(a) ? -1 : 1;
}

// ---- extension lines ----

AcGeVector3d QBdim::GetExtDirection() const {
  // The extension lines run perpendicular to the dimension line within the chain plane, which the
  // cross product with the chain z axis gives.
  AcGeVector3d e = m_vectorDim.crossProduct(m_xyzAxis[2]);
  // If the chain z axis is parallel to the dimension direction, the product is zero; the world z
  // axis is then used instead.
  if (e.isZeroLength() || !e.isPerpendicularTo(m_vectorDim)) {
    TraceMsgF(L"\n ExtDirection %.3f,%.3f,%.3f VEC=%.3f,%.3f,%.3f Z=%.3f,%.3f,%.3f ", e.x, e.y, e.z, m_vectorDim.x,
               m_vectorDim.y, m_vectorDim.z, m_xyzAxis[2].x, m_xyzAxis[2].y, m_xyzAxis[2].z);
    e = m_vectorDim.crossProduct(AcGeVector3d::kZAxis);
  }
  // This can still be the zero vector; DimPointOf checks for it, and any caller must do the same.
  return e.isZeroLength() ? e : e.normal();
}

// For a straight chain, the extension line is the line through the measured point along
// GetExtDirection. For an arc chain, it is the radial line from the arc centre through the
// measured point.
AcGeLine3d QBdim::GetLineExt(int iExt) {
  AcGePoint3d measured = GetPointInput(iExt);
  if (!IsDimArc()) return AcGeLine3d(measured, GetExtDirection());
  // The centre comes from arc point 3, with the input arc used only when that point is the origin
  // or coincides with the measured point; the arc GetArcInput returns is deleted here.
  AcGePoint3d centre = m_arcPoints.length() > 3 ? m_arcPoints[3] : AcGePoint3d::kOrigin;
  double radius = 1.0;
  if (centre.isEqualTo(AcGePoint3d::kOrigin) || measured.distanceTo(centre) < 0.001) {
    AcGeCircArc3d* arc = GetArcInput(0);
    if (arc) {
      if (centre.isEqualTo(AcGePoint3d::kOrigin)) centre = arc->center();
      radius = arc->radius();
      delete arc;
    }
  }
  // A measured point lying on the centre is pushed out by one radius along x so the radial line
  // still has a direction.
  if (measured.distanceTo(centre) < 0.001) measured += AcGeVector3d::kXAxis * radius;
  return AcGeLine3d(centre, measured);
}

// Slides p along the extension direction onto the dimension line through the first dimension
// point. p comes back unchanged when the chain is empty, a direction is zero or the lines do not
// meet.
AcGePoint3d QBdim::DimPointOf(const AcGePoint3d& p) {
  if (GetExtensions() < 1 || m_vectorDim.isZeroLength()) return p;
  const AcGeVector3d ext = GetExtDirection();
  if (ext.isZeroLength()) return p;
  const AcGeLine3d dimLine(GetPointDim(0), m_vectorDim);
  const AcGeLine3d through(p, ext);
  AcGePoint3d q;
  return MyIntersect(through, dimLine, q) ? q : p;
}

// Stores the start of an extension line in slot 1, keeping it at least gap from the dimension
// point and off short of the measured point. Returns 0 without storing anything on a bad index, on
// fewer than two extensions or without global options.
int QBdim::SetPointExt1(int iExt, AcGePoint3d p, int mode) {
  const int n = GetExtensions();
  if (iExt < 0 || iExt >= n || n < 2 || !pGlobDimOptions) {
    TraceMsgF(L"\n******* SetPointExt1 !!! %d / %d ", iExt, n);
    return 0;
  }
  double gap = ScaledSize(GlobalDouble(IND_D_ExtendBeyondDimLine));
  double off = ScaledSize(GlobalDouble(IND_D_OffsetFromOrigin));
  const AcGePoint3d dim = GetPointDim(iExt);
  const AcGePoint3d measured = GetPointInput(iExt);

  // Arc chains in mode 0 pick the start from the extension-line option. 0 starts at the dimension
  // point, 1 starts there with the fixed line length as gap, 2 starts at the measured point, and
  // any other value keeps p.
  if (IsDimArc()) {
    if (mode == 0) {
      switch (ChainInt(*this, IND_I_ExtLine)) {
        case 1:
          p = dim;
          gap = ScaledSize(ChainDouble(*this, IND_D_ExtLineLength));
          break;
        case 0:
          p = dim;
          break;
        case 2:
          p = measured;
          break;
        default:
          break;
      }
    }
    // The gap and the offset are never passed to SetBoundaryPoint as exactly zero.
    if (gap == 0.0) gap = 0.0001;
    if (off == 0.0) off = 0.0001;
    SetBoundaryPoint(p, measured, off, dim, gap);
    SetPointSlot(iExt, 1, p);
    return 1;
  }

  // D is the full length from the measured point to the dimension point; the bounds checked below
  // are measured against it.
  const double D = measured.distanceTo(dim);
  p = ProjectToPlane(p, dim, GetNormal());
  p = ProjectToPlane(p, dim, m_vectorDim);
  AcGeVector3d m = dim - p;
  double a = 0.0;
  int s = 1;
  int f = GetDirectionAngle(iExt, a, s);
  if (StrictlyBetween90And180(a)) f = -f;
  const AcGeLine3d extLine(dim, GetExtDirection());
  // Moves toward the dimension line from the side of the measured point.
  const AcGeVector3d towardLine = ToWorld(AcGeVector3d(-std::sin(a), std::cos(a), 0.0)) * (s * f);

  bool pending = false;
  double correction = 0.0;
  // Each pass slides p along the dimension direction onto the extension line, then checks it
  // against the bounds. A violation moves p and schedules a correction for the next pass. Pass 5
  // only slides and stops.
  for (int pass = 1; pass <= 5; ++pass) {
    if (pending) {
      p += towardLine * correction;
      pending = false;
    }
    AcGePoint3d onExt;
    if (!MyIntersect(AcGeLine3d(p, m_vectorDim), extLine, onExt)) {
      TraceMsgF(L" SetPoint E. ");
      return 0;
    }
    p = onExt;
    if (pass == 5) break;
    if (GetExtSide(iExt, a, &p) == s) {
      const double d = p.distanceTo(dim);
      // Too close to the dimension line snaps p to it and moves it back by gap. Beyond D - off
      // snaps it to the measured point and moves it off toward the line. With D=10 and off=1,
      // d=9.5 passes 9.01 and ends 9 from the dimension point.
      if (d < gap - 0.01) {
        p = dim;
        correction = -gap;
        pending = true;
      } else if (d > D - off + 0.01 && D > gap) {
        p = measured;
        correction = off;
        pending = true;
      }
      if (!pending) break;
    } else {
      // On the wrong side, a nonzero mode starts again from the dimension point. Mode 0 instead
      // reflects the first projected point through the dimension point, since m = dim - p gives p'
      // = 2*dim - p.
      if (mode != 0) {
        p = dim;
        correction = -gap;
        pending = true;
      } else {
        m = -m;
        p = dim - m;
      }
      if (pass == 4) break;
    }
  }
  SetPointSlot(iExt, 1, p);
  return 1;
}

// Acts only when the extension-line option is 1 (fixed length). A negative iExt redoes every
// extension; a single extension is redone only for direction 1 or 2. Returns 1 when start points
// were set.
int QBdim::ApplyExtDirection(int iExt) {
  if (ChainInt(*this, IND_I_ExtLine) != 1) return 0;
  const int direction = ChainInt(*this, IND_I_DirectionExt);
  if (iExt >= 0 && direction != 1 && direction != 2) return 0;
  const int n = GetExtensions();
  if (iExt >= n) return 0;
  const double length = ScaledSize(ChainDouble(*this, IND_D_ExtLineLength));
  const int first = iExt < 0 ? 0 : iExt;
  const int last = iExt < 0 ? n - 1 : iExt;
  // Direction 1 turns the dimension direction by +90 degrees about the normal and 2 by -90. Any
  // other value points from the dimension point toward the measured point. The start is set one
  // fixed length along that unit vector.
  for (int k = first; k <= last; ++k) {
    const AcGePoint3d dim = GetPointDim(k);
    AcGeVector3d offset = m_vectorDim;
    if (direction == 1) {
      offset.rotateBy(kHalfPi, GetNormal());
    } else if (direction == 2) {
      offset.rotateBy(-kHalfPi, GetNormal());
    } else {
      offset = GetPointInput(k) - dim;
    }
    if (!offset.isZeroLength()) offset = offset.normal();
    SetPointSlot(k, 1, dim + offset * length);
  }
  return 1;
}

// ---- adding, moving and removing extensions ----

int QBdim::AddPointInput(AcGePoint3d p, int keepDuplicates) {
  // Adds an extension at p and returns its index after sorting, or -1 when a straight chain
  // already has an extension at the same dimension point.
  const int before = GetExtensions();
  if (before >= 1) p = ProjectToPlane(p, GetPointDim(0), GetNormal());
  // With one extension, a duplicate is shifted by a millionth of the direction vector instead of
  // being rejected, so the first two extensions never coincide.
  if (!IsDimArc() && keepDuplicates == 0) {
    const AcGePoint3d q = DimPointOf(p);
    for (int k = 0; k < before; ++k) {
      if (GetPointDim(k).distanceTo(q) > kSamePointTol) continue;
      if (before >= 2) return -1;
      p += m_vectorDim / 1000000.0;
    }
  }
  // Each extension owns four consecutive slots in arrayPoints, and all four start at p.
  for (int slot = 0; slot < 4; ++slot) arrayPoints.append(p);
  const int n = GetExtensions();
  arrayText.SetAtGrow(n - 1, CString());
  if (n > 2) SetPointSlot(n - 1, 2, AcGePoint3d::kOrigin);
  // The new extension's flag word rides along while the chain is sorted, so the words of all
  // extensions stay with their extensions.
  arrayExtFlags.SetSize(n - 1);
  arrayExtFlags.Add(0);
  int k = n - 1;
  if (n > 2) {
    // Mode 0 sets the dimension and start points and re-sorts. A failed call keeps the new
    // extension at the end.
    k = SetPointInput(n - 1, p, 0);
    if (k < 0) k = n - 1;
    if (GlobalOptInt(IND_OPT_B_AutoPosition) && !IsDimArc()) {
      // Segment 0 is not placed, so the index is raised to at least 1.
      const int seg = k > 1 ? k : 1;
      SetDimTextCode(seg, -8);
      PlaceText(seg);
    }
  }
  arrayExtFlags.SetSize(GetExtensions());
  return k;
}

// Moves the measured point of an extension and rebuilds its dimension and start points. Returns
// the extension's index after sorting. Mode 1 keeps the start point, and mode 100 also shifts slot
// 3 and skips sorting.
int QBdim::SetPointInput(int iExt, AcGePoint3d p, int mode) {
  try {
    const int n = GetExtensions();
    if (n >= 1) p = ProjectToPlane(p, GetPointDim(0), GetNormal());
    if (iExt < 0 || iExt >= n || n < 2) return -1;
    if (IsDimArc()) {
      AcGePoint3d copy = p;
      return SetPointInputArc(iExt, copy, mode);
    }
    // These are the segments on each side of the extension whose texts will be placed again; in
    // mode 1 only those still at their default place are included.
    std::vector<int> remembered;
    for (int seg : {iExt, iExt + 1}) {
      if (seg >= 1 && seg < n && (mode == 0 || IsTextAtDefaultPlace(seg))) remembered.push_back(seg);
    }

    const AcGePoint3d oldDim = GetPointDim(iExt);
    SetPointSlot(iExt, 0, p);
    const int other = iExt == 0 ? 1 : 0;
    // The dimension line passes through the other extension's dimension point, moved into p's
    // plane, and the new dimension point is where it crosses this extension line.
    const AcGeLine3d dimLine(ProjectToPlane(GetPointDim(other), p, GetNormal()), m_vectorDim);
    AcGePoint3d dim;
    if (!MyIntersect(dimLine, GetLineExt(iExt), dim)) dim = dimLine.closestPointTo(p);
    SetPointSlot(iExt, 2, dim);

    // The start is slid along the dimension direction onto the extension line, then passed to
    // SetPointExt1, which applies the gap and the offset.
    AcGePoint3d start = p;
    if (mode == 1) {
      start = GetPointExt1(iExt);
    } else if (ChainInt(*this, IND_I_ExtLine) == 1) {
      double a = 0.0;
      int side = 1;
      GetDirectionAngle(iExt, a, side);
      const AcGeVector3d towardLine = ToWorld(AcGeVector3d(-std::sin(a), std::cos(a), 0.0)) * side;
      start = dim - towardLine * ScaledSize(ChainDouble(*this, IND_D_ExtLineLength));
    }
    AcGePoint3d onExt;
    if (MyIntersect(AcGeLine3d(start, m_vectorDim), GetLineExt(iExt), onExt)) {
      SetPointExt1(iExt, onExt, 0);
    } else {
      SetPointExt1(iExt, p, 0);
      TraceMsgF(L"\n Dl.Ext=%.2f VEC=%.2f ", p.distanceTo(dim), m_vectorDim.length());
      TraceMsgF(L" - SPI No INTERSECT!! ");
    }

    // Slot 3 follows the dimension point by the same shift.
    if (mode == 100) SetPointSlot(iExt, 3, GetPointExt2(iExt) + (dim - oldDim));

    int k = iExt;
    // Sorting may change the index, so every later step uses k, and the texts at the old index are
    // refreshed as well.
    if (n > 2 && mode != 100) k = RearrangeExtensions(iExt);
    if (mode != 0 && mode != 100 && GlobalOptInt(IND_OPT_B_AutoPosition) && !IsDimArc()) {
      if (k != iExt) {
        for (int seg : {k, k + 1}) {
          if (seg >= 1 && seg < n && IsTextAtDefaultPlace(seg)) AddOnce(remembered, seg);
        }
      }
      if (k > 1 && k < n - 1 && IsTextAtDefaultPlace(k - 1)) AddOnce(remembered, k - 1);
    }
    if (k != iExt) {
      TraceMsgF(L"\n!!! iOriginalExt=%d teraz=%d ", iExt, k);
      RefreshDimText(iExt);
      if (iExt + 1 < n) RefreshDimText(iExt + 1);
    }
    for (int seg : {k, k + 1}) {
      if (seg == k + 1 && mode == 0) continue;
      if (seg < 1 || seg >= n) continue;
      RefreshDimText(seg);
      if (k != iExt) AddOnce(remembered, seg);
    }
    // Mode 0 places only the texts of the segments next to the extension at its new index.
    if (mode == 0) {
      remembered.clear();
      for (int seg : {k, k + 1}) {
        if (seg >= 1 && seg < n) remembered.push_back(seg);
      }
    }
    for (int seg : remembered) PlaceText(seg);
    return k;
  } catch (CException* e) {
    e->Delete();
  } catch (...) {
  }
  TraceMsg(L"\n!!! SPI ANY ERROR !!!");
  ShowMessage(L"Any problem on SetPointInput...");
  return iExt;
}

// Moves the dimension line through p, moving every dimension point along its own extension line.
// Straight chains always return 0.
int QBdim::ChangePointMainDim(AcGePoint3d p, int keepLengths) {
  const int n = GetExtensions();
  if (n < 2) {
    TraceMsgF(L"\n******* ChangePointMainDim !!! n=%d ", n);
    return 0;
  }
  if (IsDimArc()) return ChangePointMainDimArc(p, keepLengths);
  p = ProjectToPlane(p, GetPointDim(0), GetNormal());
  const AcGePoint3d oldDim0 = GetPointDim(0);
  // Slot 3 of extension 0 holds the point the dimension line passes through.
  SetPointSlot(0, 3, p);
  const AcGeLine3d newLine(p, m_vectorDim);
  const bool fixedLines = ChainInt(*this, IND_I_ExtLine) == 1;
  const double lineLength = ScaledSize(ChainDouble(*this, IND_D_ExtLineLength));
  const double fixed = fixedLines ? lineLength : 0.0;

  for (int k = 0; k < n; ++k) {
    const AcGePoint3d oldDim = GetPointDim(k);
    const AcGePoint3d start = GetPointExt1(k);
    AcGePoint3d newDim = oldDim;
    if (!MyIntersect(newLine, GetLineExt(k), newDim)) {
      TraceMsgF(L"\n ChangePointMainDim: no intersection at %d ", k);
      newDim = oldDim;
    }
    const AcGeVector3d d = newDim - oldDim;
    const double L = start.distanceTo(oldDim);
    SetPointSlot(k, 2, newDim);
    if (keepLengths != 0) {
      // A start whose line length differs from the fixed length (0 unless lengths are fixed) stays
      // put, while one at that length moves with its dimension point. With a fixed length of 5, a
      // length of 5.003 moves by d.
      const AcGePoint3d q = std::fabs(L - fixed) > 0.01 ? start : start + d;
      SetPointExt1(k, q, keepLengths);
    } else if (fixedLines) {
      double a = 0.0;
      int side = 1;
      GetDirectionAngle(k, a, side);
      const AcGeVector3d towardLine = ToWorld(AcGeVector3d(-std::sin(a), std::cos(a), 0.0)) * side;
      const AcGePoint3d q = newDim - towardLine * lineLength;
      AcGePoint3d onExt;
      if (MyIntersect(AcGeLine3d(q, m_vectorDim), GetLineExt(k), onExt)) {
        SetPointExt1(k, onExt, 0);
      } else {
        TraceMsgF(L"\n ChangePointMainDim Ext=%.2f ", lineLength);
        TraceMsgF(L"\n ChangePointMainDim L=%.2f ", L);
      }
    }
  }

  // Each segment text is shifted by the move of the first dimension point.
  const AcGeVector3d moved = GetPointDim(0) - oldDim0;
  if (moved.length() > kSamePointTol) {
    for (int seg = 1; seg < n; ++seg) {
      AcGePoint3d t = GetPointExt2(seg) + moved;
      SetPointText(seg, t, 1);
    }
  }
  return 0;
}

// Sorts the extensions by position and returns the new index of iExt, or 0 when iExt is negative.
// Nothing is sorted during the STRETCH command.
int QBdim::RearrangeExtensions(int iExt) {
  if (GetActiveCommand(true) == L"STRETCH") return iExt;
  if (IsDimArc() && iExt >= 0) MakeParamArray();
  const int n = GetExtensions();

  // Arc chains sort by arc parameter. Straight chains sort by chain x, or by y when the direction
  // rounds to exactly 90 degrees; y is only used when an index is given.
  std::vector<double> keys(static_cast<size_t>(n > 0 ? n : 0), 0.0);
  bool useY = false;
  if (!IsDimArc() && iExt >= 0) {
    double a = 0.0;
    int side = 1;
    GetDirectionAngle(iExt, a, side);
    useY = RoundDegrees0(a) == 90;
  }
  for (int k = 0; k < n; ++k) {
    if (IsDimArc()) {
      keys[k] = k < arrayParam.GetSize() ? arrayParam[k] : 0.0;
    } else {
      const AcGePoint3d u = ToUcs(GetPointDim(k));
      keys[k] = useY ? u.y : u.x;
    }
  }
  if (arrayText.GetSize() != n) arrayText.SetSize(n);

  bool sorted = true;
  for (int k = 1; k < n && sorted; ++k) sorted = keys[k - 1] <= keys[k];
  if (sorted) return iExt < 0 ? 0 : iExt;

  // The appended texts are tied to the slot 3 points taken before sorting, and after the sort each
  // is matched back to the extension that now holds its point.
  for (INT_PTR r = 0; r < AppendTextList.GetSize(); ++r) {
    AppendingText* rec = AppendingTextAt(r);
    if (rec) rec->ptAnchor = GetPointExt2(rec->iExt);
  }

  int followed = iExt;
  // Exchange sort: the first descending pair is swapped and the scan goes on from the pair
  // before it (the pairs further left are still in order, so this is the scan from the left).
  int k = 1;
  while (k < n) {
    if (!(keys[k - 1] > keys[k])) {
      ++k;
      continue;
    }
    std::swap(keys[k - 1], keys[k]);
    for (int slot = 0; slot < 4; ++slot) {
      // Slot 3 of extension 0 holds the main dimension point, so it never moves, and text 0
      // likewise stays at index 0.
      if (slot == 3 && k == 1) continue;
      const AcGePoint3d left = arrayPoints[4 * (k - 1) + slot];
      arrayPoints[4 * (k - 1) + slot] = arrayPoints[4 * k + slot];
      arrayPoints[4 * k + slot] = left;
    }
    if (IsDimArc() && k < arrayParam.GetSize()) std::swap(arrayParam[k - 1], arrayParam[k]);
    if (k > 1 && k < arrayText.GetSize()) std::swap(arrayText[k - 1], arrayText[k]);
    if (k < arrayExtFlags.GetSize()) std::swap(arrayExtFlags[k - 1], arrayExtFlags[k]);
    // Tracks iExt through the swaps. For keys [3,1,2] with iExt 0, the first swap gives [1,3,2]
    // with index 1, and the second gives [1,2,3] with index 2.
    if (followed == k - 1) {
      followed = k;
    } else if (followed == k) {
      followed = k - 1;
    }
    k = k > 1 ? k - 1 : 1;
  }

  for (INT_PTR r = 0; r < AppendTextList.GetSize(); ++r) {
    AppendingText* rec = AppendingTextAt(r);
    if (!rec) continue;
    int found = -1;
    // Extension 0 is tried last, so a later extension with the same point takes the text.
    for (int e = 1; e < n && found < 0; ++e) {
      if (GetPointExt2(e).isEqualTo(rec->ptAnchor, AcGeContext::gTol)) found = e;
    }
    if (found < 0 && n > 0 && GetPointExt2(0).isEqualTo(rec->ptAnchor, AcGeContext::gTol)) found = 0;
    if (found >= 0) {
      rec->iExt = static_cast<short>(found);
    } else {
      TraceMsgF(L"\nDEBUG: AppPoint not found %d. AppText pos:%d ", static_cast<int>(rec->iExt), static_cast<int>(r));
    }
  }

  // For input arcs that are circles, the minimum and maximum point options and arc points 0, 2, 4
  // and 6 are reset from the first and last extensions.
  if (ChainInt(*this, IND_I_ArcDimInputArcIsCircle) && n > 0) {
    qbgeom::SetChainInt(*this, IND_I_ArcDimMinPoint, 0);
    qbgeom::SetChainInt(*this, IND_I_ArcDimMaxPoint, n - 1);
    if (m_arcPoints.length() < 7) m_arcPoints.setLogicalLength(7);
    m_arcPoints[0] = GetPointDim(0);
    m_arcPoints[4] = GetPointInput(0);
    m_arcPoints[2] = GetPointDim(n - 1);
    m_arcPoints[6] = GetPointInput(n - 1);
  }

  for (int seg = 1; seg < n; ++seg) RefreshDimText(seg);
  if (IsDimArc() && ChainInt(*this, IND_I_ArcDimAsCircle)) RefreshDimText(0);
  return iExt < 0 ? 0 : followed;
}

// Removes an extension and returns the new count. A chain with two or fewer extensions, or a bad
// index, is left unchanged and 0 is returned.
int QBdim::RemoveDimExt(int iExt) {
  const int n = GetExtensions();
  if (n <= 2) {
    TraceMsgF(L"\nRemoveDimExt: a chain keeps two extensions (%d) ", n);
    return 0;
  }
  if (iExt < 0 || iExt >= n) return 0;

  // The appended texts of the two segments beside the extension are cleared, and later records
  // move down one index.
  SetAppendingText(iExt, nullptr);
  SetAppendingText(iExt + 1, nullptr);
  for (INT_PTR r = 0; r < AppendTextList.GetSize(); ++r) {
    AppendingText* rec = AppendingTextAt(r);
    if (rec && rec->iExt > iExt) rec->iExt = static_cast<short>(rec->iExt - 1);
  }

  if (arrayText.GetSize() != n) arrayText.SetSize(n);
  // Text 0 is never removed, so removing extension 0 drops text 1.
  arrayText.RemoveAt(iExt == 0 ? 1 : iExt);
  arrayPoints.removeSubArray(4 * iExt, 4 * iExt + 3);
  if (iExt < arrayExtFlags.GetSize()) arrayExtFlags.RemoveAt(iExt);

  if (IsDimArc()) {
    MakeParamArray();
    SetPointSlot(0, 3, GetPointDim(0));
    qbgeom::SetGlobalOptInt(IND_OPT_B_ExtNewPosition, 0);
    Regenerate(1);
  }
  const int now = GetExtensions();
  // On a straight chain, the extension that moved into this index is set again in mode 1, so its
  // dimension and start points are rebuilt.
  if (iExt >= 1 && iExt < now) {
    if (!IsDimArc()) SetPointInput(iExt, GetPointInput(iExt), 1);
    PlaceText(iExt);
  }
  return now;
}

// ---- measured lengths ----

double QBdim::GetDistance(int i) {
  // Straight chains measure segment i between dimension points i-1 and i, so 0 and 1 both give the
  // first segment.
  if (i < 0) i = 0;
  if (!IsDimArc()) {
    const int j = i > 1 ? i : 1;
    return GetPointDim(j).distanceTo(GetPointDim(j - 1));
  }
  const int n = GetExtensions();
  if (n < 1 || i >= n) return 0.0;
  AcGeCircArc3d* arc = GetArcInput(0);
  if (!arc) return 0.0;
  // On an arc, segment 0 measures the whole chain from the first to the last measured point.
  const AcGePoint3d a = i == 0 ? GetPointInput(0) : GetPointInput(i - 1);
  const AcGePoint3d b = i == 0 ? GetPointInput(n - 1) : GetPointInput(i);
  AcGeTol tol;
  tol.setEqualPoint(1e-6);
  tol.setEqualVector(1e-6);
  double t1 = arc->paramOf(a, tol);
  double t2 = arc->paramOf(b, tol);
  // When both parameters come back 0, the arc is widened to a full circle and they are taken
  // again.
  if (t1 == 0.0 && t2 == 0.0) {
    arc->setAngles(0.0, kTwoPi);
    t1 = arc->paramOf(a, tol);
    t2 = arc->paramOf(b, tol);
  }
  double result = 0.0;
  // Full-circle input gives the circumference, for example 4*pi (about 12.566) for radius 2.
  if (IsFullCircleInput()) {
    result = kTwoPi * arc->radius();
  } else if (i != 0 && !(t2 > t1)) {
    result = arc->length(t1, t2);
  } else {
    result = arc->length(t2, t1);
  }
  delete arc;
  return result;
}
