// The arc chain: the measured arc (from the picked curve or built from the measured points), the
// dimension arc, the curve parameters of the extensions, the arc end slots and the direction.
#include <cmath>
#include <cstdlib>
#include <memory>

#include "acadobjects/Angles.h"
#include "acadobjects/CurveHelpers.h"
#include "acadobjects/Messages.h"
#include "host/db/AcDbCircle.h"
#include "host/db/AcDbOpenObject.h"
#include "host/ed/CommandLine.h"
#include "host/ge/AcGeContext.h"
#include "host/mfc/Exceptions.h"
#include "proxy/QBdim.h"
#include "proxy/QBdimGeomOptions.h"
#include "settings/DebugLog.h"
#include "settings/GlobDimOptions.h"

using qbgeom::ChainInt;
using qbgeom::SetChainInt;

namespace {

using ArcPtr = std::unique_ptr<AcGeCircArc3d>;

// Builds the measured arc from the picked curve behind m_arcObjectId, or from the first and last
// measured points when there is no curve, and derives the dimension arc from it around the centre
// cached in m_arcPoints[3]. m_arcPoints holds seven points: slots 0 and 2 are the dimension-line
// ends and slots 4 and 6 the matching measured points. For circle input, the chain ints
// ArcDimMinPoint and ArcDimMaxPoint name the extensions that bound the arc. arrayParam keeps each
// extension's parameter on the measured arc. Moving a measured point projects it onto the measured
// arc, then onto the dimension circle, refreshes the ends, reorders the extensions, recomputes the
// rotation and re-places the texts.
AcGeTol TolOf(double value) {
  AcGeTol tol;
  tol.setEqualPoint(value);
  tol.setEqualVector(value);
  return tol;
}

void EnsureArcPoints(AcGePoint3dArray& points) {
  // Only grows the array; the code below indexes slots 0 to 6 without further checks.
  if (points.length() < 7) points.setLogicalLength(7);
}

// The angle of `point` about `centre` in the plane of `normal`, counted from the x axis, in [0, 2pi).
double AngleAbout(const AcGePoint3d& centre, const AcGeVector3d& normal, const AcGePoint3d& point) {
  // A unit circle with the x axis as reference and a range of 0 to 2pi makes paramOf return the
  // angle directly.
  const AcGeCircArc3d circle(centre, normal, AcGeVector3d::kXAxis, 1.0, 0.0, kTwoPi);
  return circle.paramOf(point);
}

// 2pi minus the angle from the direction c->p to the x axis about z: the angle of p about c.
double AngleOfPoint(const AcGePoint3d& c, const AcGePoint3d& p) {
  // Measured about the world z axis, not about the arc normal as AngleAbout does.
  return kTwoPi - (p - c).angleTo(AcGeVector3d::kXAxis, AcGeVector3d::kZAxis);
}

double ArcLength(const AcGePoint3d& c, const AcGeVector3d& normal, double radius, double from, double to) {
  AcGeCircArc3d arc;
  arc.set(c, normal, AcGeVector3d::kXAxis, radius, from, to);
  return arc.length();
}

// Chain rotation of a line direction, as the straight chains store it.
double RotationOf(AcGeVector3d& v) {
  // Keeps whichever of v and -v gives the smaller rotation and flips v in place. For v = (1,0,0),
  // v gives pi and its reverse gives 0, so v becomes (-1,0,0) and the rotation is 0. A result that
  // RoundDegrees0 puts at 180 or more is reduced by pi.
  double r = kPi - v.angleTo(AcGeVector3d::kXAxis, AcGeVector3d::kZAxis);
  const double reverse = kPi - (-v).angleTo(AcGeVector3d::kXAxis, AcGeVector3d::kZAxis);
  if (r > reverse) {
    v = -v;
    r = reverse;
  }
  SnapAngle(r);
  if (r < 0) r += kTwoPi;
  if (RoundDegrees0(r) >= 180) r -= kPi;
  SnapAngle(r);
  return r;
}

}  // namespace

bool QBdim::IsFullCircleInput() {
  if (!IsDimArc() || !ChainInt(*this, IND_I_ArcDimAsCircle)) return false;
  const int n = GetExtensions();
  if (n < 1 || n > 2) return false;
  // Two extensions count as a full circle only when their measured points coincide.
  return n == 1 || arrayPoints[0].isEqualTo(arrayPoints[4], AcGeContext::gTol);
}

AcDbEntity* QBdim::GetDbArcInput() {
  if (!m_arcObjectId.isValid()) {
    TraceMsg(L"GetDbArcInput !m_arcObjectId.isValid()");
    return nullptr;
  }
  AcDbEntity* entity = nullptr;
  // The entity is opened for read, and the caller must close it.
  if (acdbOpenObject(entity, m_arcObjectId, AcDb::kForRead) != Acad::eOk) return nullptr;
  return entity;
}

AcGeCircArc3d* QBdim::GetArcInput(int full) {
  // The flag is cleared on every call and set again only when the picked entity is a circle.
  SetChainInt(*this, IND_I_ArcDimInputArcIsCircle, 0);
  ArcPtr arc;
  try {
    const int n = GetExtensions();
    if (AcDbEntity* entity = GetDbArcInput()) {
      try {
        if (AcDbCircle::cast(entity)) SetChainInt(*this, IND_I_ArcDimInputArcIsCircle, 1);
        arc.reset(Curve2GeArc(entity, m_arcSubent));
        // When the curve gives no arc, ArcBetweenPoints is tried with the first and last measured
        // points.
        if (!arc && n > 0) arc.reset(ArcBetweenPoints(entity, GetPointInput(0), GetPointInput(n - 1)));
      } catch (...) {
        // Closes the entity before passing the error on, so it is not left open.
        entity->close();
        throw;
      }
      entity->close();
    }
    if (!arc && n >= 2) {
      // No curve: the arc the measured points suggest.
      const AcGePoint3d first = GetPointInput(0);
      const AcGePoint3d last = GetPointInput(n - 1);
      AcGeVector3d normal = GetNormal();
      if (normal.isZeroLength()) normal = AcGeVector3d::kZAxis;
      AcGePoint3d centre;
      // The centre is where the first and last extension lines (each from measured point to
      // dimension point) meet; when they do not meet, the midpoint of the two measured points is
      // used.
      if (!MyIntersect(AcGeLine3d(first, GetPointDim(0)), AcGeLine3d(last, GetPointDim(n - 1)), centre)) {
        centre = first + (last - first) * 0.5;
      }
      double radius = centre.distanceTo(first);
      // A zero radius is replaced by the first extension's length plus 0.0001, so the circle can
      // still be built.
      if (radius == 0.0) radius = first.distanceTo(GetPointDim(0)) + 0.0001;
      AcGeCircArc3d circle(centre, normal, radius);
      AcGe::ErrorCondition flag = AcGe::kOk;
      arc.reset(new AcGeCircArc3d(circle));
      if (n == 2) {
        // Reverses the circle when needed so the first point has the lower parameter, then uses
        // the point at the mean parameter as the middle of the three-point arc; if that arc fails,
        // the whole circle is used.
        if (circle.paramOf(last) < circle.paramOf(first)) circle.reverseParam();
        const double middle = (circle.paramOf(first) + circle.paramOf(last)) / 2;
        arc->set(first, circle.evalPoint(middle), last, flag);
        if (flag != AcGe::kOk) *arc = circle;
        if (arrayParam.GetSize() < 2) arrayParam.SetSize(2);
        arrayParam[0] = arc->paramOf(first);
        arrayParam[1] = arc->paramOf(last);
        RearrangeExtensions(-1);
      } else {
        // With three or more points, the second-to-last measured point is the middle of the
        // three-point arc.
        arc->set(first, GetPointInput(n - 2), last, flag);
        if (flag != AcGe::kOk) *arc = circle;
      }
    }
    if (!arc) return nullptr;
    if (ChainInt(*this, IND_I_ArcDimInputArcIsCircle)) {
      AcGeVector3d ref = arc->refVec();
      const int minPoint = ChainInt(*this, IND_I_ArcDimMinPoint);
      if (minPoint >= 0 && minPoint < n) {
        const AcGeVector3d toMin = GetPointInput(minPoint) - arc->center();
        if (!toMin.isZeroLength()) ref = toMin;
      }
      // Circle input becomes a full turn that starts towards the extension marked as minimum
      // point, as long as that vector is not zero.
      arc->set(arc->center(), arc->normal(), ref, arc->radius(), 0.0, kTwoPi);
    } else if (full) {
      // Widens both ends equally to a full turn: a 90 degree arc gets 135 degrees added on each
      // side.
      const double extend = (kTwoPi - std::fabs(arc->endAng() - arc->startAng())) / 2;
      arc->setAngles(arc->startAng() - extend, arc->endAng() + extend);
    }
    EnsureArcPoints(m_arcPoints);
    m_arcPoints[3] = arc->center();
    // The caller owns the returned arc; its centre is also cached in slot 3.
    return arc.release();
  } catch (CException* e) {
    e->Delete();
  } catch (...) {
  }
  acutPrintf(L"\nGetArcInput ERROR  ");
  return nullptr;
}

AcGeCircArc3d* QBdim::GetArcDim(int i, double extend) {
  const int n = GetExtensions();
  if (n < 1) return nullptr;
  if (m_arcPoints.length() < 7) {
    const int had = m_arcPoints.length();
    EnsureArcPoints(m_arcPoints);
    UpdateArcEnds(-1);
    TraceMsgF(L"\n!!!***GetArcDim(%d) m_arcPoints=%d ", i, had);
    // When the slots were missing, the ends are rebuilt and the call is forced to return the full
    // circle.
    i = -100;
  }
  const bool circleInput = ChainInt(*this, IND_I_ArcDimInputArcIsCircle) != 0;
  // The sense of the measured arc: the dimension arc turns the same way.
  AcGeVector3d normal = GetNormal();
  if (normal.isZeroLength()) normal = AcGeVector3d::kZAxis;
  if (ArcPtr input{GetArcInput(0)}) {
    // Turns the normal to agree with the measured arc, so both arcs run the same way.
    if (input->normal().dotProduct(normal) < 0) normal = -normal;
  }
  const AcGePoint3d centre = m_arcPoints[3];
  // A centre at the origin or on slot 0 is taken as unset, and the end slots are reseeded from the
  // first and last extensions.
  if (centre.distanceTo(AcGePoint3d::kOrigin) < 0.01 || centre.distanceTo(m_arcPoints[0]) < 0.001) {
    m_arcPoints[4] = GetPointInput(0);
    m_arcPoints[6] = GetPointInput(n - 1);
    m_arcPoints[0] = GetPointDim(0);
    m_arcPoints[2] = GetPointDim(n - 1);
    if (circleInput) {
      SetChainInt(*this, IND_I_ArcDimMinPoint, 0);
      SetChainInt(*this, IND_I_ArcDimMaxPoint, n - 1);
    }
  }
  // Parameters are rebuilt when the array is empty, or, for non-circle input, when their count
  // differs from the number of extensions.
  if (arrayParam.GetSize() == 0 || (!circleInput && arrayParam.GetSize() != n)) MakeParamArray();
  const double radius = centre.distanceTo(GetPointDim(0));
  if (ChainInt(*this, IND_I_ArcDimAsCircle) || i == -100) {
    // Radii under 0.001 are drawn as 0.05.
    return new AcGeCircArc3d(centre, normal, radius < 0.001 ? 0.05 : radius);
  }
  if (!circleInput) {
    m_arcPoints[0] = GetPointDim(0);
    m_arcPoints[2] = GetPointDim(n - 1);
  }
  const double from = AngleAbout(centre, normal, m_arcPoints[0]);
  double to = AngleAbout(centre, normal, m_arcPoints[2]);
  // Keeps the arc running forward from slot 0 to slot 2: 350 to 10 degrees becomes 350 to 370, a
  // 20 degree arc.
  if (to <= from) to += kTwoPi;
  auto* arc = new AcGeCircArc3d;
  arc->set(centre, normal, AcGeVector3d::kXAxis, radius, from, to);
  if (extend > 0.0001 && radius > 0.0) {
    // The turning sense of the arc is fixed, so its ends move outward on both sides.
    const double delta = extend / radius;
    arc->set(centre, normal, AcGeVector3d::kXAxis, radius, from - delta, to + delta);
  }
  return arc;
}

int QBdim::MakeParamArray() {
  if (!IsDimArc()) return 0;
  EnsureArcPoints(m_arcPoints);
  const int n = GetExtensions();
  // Without circle input the two chain ints act as flags, set to 1 below when a point is clamped
  // to the arc's start or end.
  if (!ChainInt(*this, IND_I_ArcDimInputArcIsCircle)) {
    SetChainInt(*this, IND_I_ArcDimMinPoint, 0);
    SetChainInt(*this, IND_I_ArcDimMaxPoint, 0);
  } else if (ChainInt(*this, IND_I_ArcDimMaxPoint) >= n && n > 0) {
    SetChainInt(*this, IND_I_ArcDimMaxPoint, n - 1);
    m_arcPoints[2] = GetPointDim(n - 1);
    m_arcPoints[6] = GetPointInput(n - 1);
  }
  arrayParam.SetSize(n);
  for (int k = 0; k < n; ++k) arrayParam[k] = 0.0;
  ArcPtr arc{GetArcInput(0)};
  if (!arc) return 0;
  if (arrayParam.GetSize() != n) arrayParam.SetSize(n);
  const double s = std::fmin(arc->startAng(), arc->endAng());
  const double e = std::fmax(arc->startAng(), arc->endAng());
  const bool circleInput = ChainInt(*this, IND_I_ArcDimInputArcIsCircle) != 0;
  for (int k = 0; k < n; ++k) {
    const AcGePoint3d p = GetPointInput(k);
    double tol = 0.001;
    double t = arc->paramOf(p);
    // Doubles the tolerance, starting from 0.001, up to 100 times until the point counts as on the
    // arc; if it never does, the paramOf value stays.
    for (int tries = 0; tries < 100; ++tries, tol *= 2) {
      double on = 0.0;
      if (arc->isOn(p, on, TolOf(tol))) {
        t = on;
        break;
      }
    }
    if (circleInput) {
      // On a full circle, a parameter at the end angle wraps to 0.
      if (std::fabs(t - e) < 1e-6) t = 0.0;
    } else if (t <= s) {
      t = s;
      SetChainInt(*this, IND_I_ArcDimMinPoint, 1);
    } else if (t >= e) {
      t = e;
      SetChainInt(*this, IND_I_ArcDimMaxPoint, 1);
    }
    arrayParam[k] = t;
  }
  return 1;
}

int QBdim::UpdateArcEnds(int i) {
  if (!IsDimArc()) return 0;
  EnsureArcPoints(m_arcPoints);
  const int n = GetExtensions();
  if (n < 1) return 0;
  const bool circleInput = ChainInt(*this, IND_I_ArcDimInputArcIsCircle) != 0;
  const bool asCircle = ChainInt(*this, IND_I_ArcDimAsCircle) != 0;
  // For circle input, an extension that is the minimum or maximum end only refreshes its own
  // slots. Any other extension becomes the new maximum, returning 1, when the arc from slot 4 to
  // slot 6 is not the longest of the three arcs and the three are not all equal.
  if (i >= 0 && i < n && circleInput && !asCircle) {
    if (i == ChainInt(*this, IND_I_ArcDimMinPoint)) {
      m_arcPoints[0] = GetPointDim(i);
      m_arcPoints[4] = GetPointInput(i);
      return 0;
    }
    if (i == ChainInt(*this, IND_I_ArcDimMaxPoint)) {
      m_arcPoints[2] = GetPointDim(i);
      m_arcPoints[6] = GetPointInput(i);
      return 0;
    }
    const AcGePoint3d c = m_arcPoints[3];
    const double r = c.distanceTo(m_arcPoints[4]);
    const AcGeVector3d normal = GetNormal();
    const double a4 = AngleOfPoint(c, m_arcPoints[4]);
    const double a6 = AngleOfPoint(c, m_arcPoints[6]);
    const double ai = AngleOfPoint(c, GetPointInput(i));
    const double L = ArcLength(c, normal, r, a4, a6);
    const double L1 = ArcLength(c, normal, r, ai, a6);
    const double L2 = ArcLength(c, normal, r, a4, ai);
    const bool longest = L >= L1 && L >= L2;
    const bool allEqual = std::fabs(L1 - L) <= 0.001 && std::fabs(L2 - L) <= 0.001;
    if (!longest && !allEqual) {
      SetChainInt(*this, IND_I_ArcDimMaxPoint, i);
      m_arcPoints[2] = GetPointDim(i);
      m_arcPoints[6] = GetPointInput(i);
      return 1;
    }
    return 0;
  }
  // Otherwise the centre is taken from the measured arc and the ends are reset to the first and
  // last extensions.
  if (ArcPtr arc{GetArcInput(0)}) m_arcPoints[3] = arc->center();
  SetChainInt(*this, IND_I_ArcDimMinPoint, 0);
  SetChainInt(*this, IND_I_ArcDimMaxPoint, n - 1);
  m_arcPoints[4] = GetPointInput(0);
  m_arcPoints[6] = GetPointInput(n - 1);
  m_arcPoints[0] = GetPointDim(0);
  m_arcPoints[2] = GetPointDim(n - 1);
  return 0;
}

double QBdim::UpdateArcDirection(int i) {
  if (!IsDimArc()) return m_dRotation;
  if (IsFullCircleInput()) {
    // A full circle takes its rotation from the chain's x axis, reduced by pi when RoundDegrees0
    // puts it above 180.
    const double a = m_xyzAxis[0].angleTo(AcGeVector3d::kXAxis, AcGeVector3d::kZAxis);
    double r = 0.0;
    if (a != 0.0) {
      r = kTwoPi - a;
      if (RoundDegrees0(r) > 180) r -= kPi;
    }
    m_dRotation = r;
    return r;
  }
  const int n = GetExtensions();
  if (n < 2) return m_dRotation;
  AcGeVector3d v;
  bool found = false;
  // Between two extensions, the chord between their dimension points gives the direction.
  if (i < n && i >= 1) {
    v = GetPointDim(i) - GetPointDim(i - 1);
    found = !v.isZeroLength();
  } else if (ArcPtr arc{GetArcDim(-1, 0)}) {
    const AcGePoint3d centre = arc->center();
    AcGePoint3d P;
    if (i >= n) {
      P = GetPointDim(n - 1);
    } else if (i == 0) {
      P = GetPointDim(0);
    } else {
      // A negative i names extension -i, and -1000 stands for extension 0. The point used is where
      // the ray from the centre to that extension's text meets the arc, or its dimension point
      // when the ray misses.
      int index = i == -1000 ? 0 : -i;
      if (index >= n) index = n - 1;
      const AcGePoint3d text = GetPointExt2(index);
      if (text.distanceTo(centre) < 0.001 || !MyIntersect(*arc, AcGeLine3d(centre, text), P, text)) {
        P = GetPointDim(index);
      }
    }
    // A point on the centre is nudged so the tangent is not zero.
    if (P.distanceTo(centre) < 0.001) P += AcGeVector3d::kXAxis * 0.002;
    // The tangent of the dimension circle at P, in the arc's own direction.
    v = arc->normal().crossProduct(P - centre);
    found = !v.isZeroLength();
  }
  if (!found) {
    TraceMsg(L"\n **** !tangent! ***");
    v = GetPointDim(1) - GetPointDim(0);
  }
  const double r = RotationOf(v);
  if (!v.isZeroLength()) m_vectorDim = v.normal();
  m_dRotation = r;
  return r;
}

int QBdim::SetPointInputArc(int iExt, AcGePoint3d& p, int mode) {
  const int n = GetExtensions();
  int index = iExt;
  try {
    TraceMsgF(L"\nSetPointInputArc %d/%d ", iExt, n);
    if (mode != 0) UpdateDirection();
    index = std::abs(iExt);
    if (index >= n || n < 2) {
      TraceMsgF(L"\n******* SetPointInput !!! %d / %d ", index, n);
      return -1;
    }
    const AcGePoint3d old = GetPointInput(index);
    ArcPtr arc{GetArcInput(0)};
    if (!arc) {
      TraceMsgF(L"\n !!!SPI !pArcInput ");
      return -1;
    }
    const AcGePoint3d centre = arc->center();
    // A point on the centre is moved out by one radius along x, so a ray from the centre exists.
    if (p.distanceTo(centre) < 0.01) p += AcGeVector3d::kXAxis * arc->radius();
    SetPointSlot(index, 0, p);
    AcGePoint3d onArc;
    if (MyIntersect(*arc, AcGeLine3d(centre, p), onArc, p) && arc->isOn(onArc, AcGeContext::gTol)) {
      p = onArc;
    } else {
      TraceMsg(L"\n******* SPIA=!MyIntrsct ");
      const AcGePoint3d s = arc->startPoint();
      const AcGePoint3d e = arc->endPoint();
      // When the ray misses the arc, the arc end nearer the old point is used.
      p = old.distanceTo(s) < old.distanceTo(e) ? s : e;
    }
    SetPointSlot(index, 0, p);
    if (arrayParam.GetSize() < n) arrayParam.SetSize(n);
    arrayParam[index] = arc->paramOf(p, TolOf(0.0001));
    arc.reset();

    // The ends are refreshed before the dimension circle is built, so the circle uses the current
    // centre and end slots.
    UpdateArcEnds(index);
    ArcPtr circle{GetArcDim(-100, 0)};
    if (!circle) return -1;
    AcGePoint3d dim;
    if (!MyIntersect(*circle, AcGeLine3d(circle->center(), p), dim, p)) {
      const AcGePoint3d s = circle->startPoint();
      const AcGePoint3d e = circle->endPoint();
      dim = p.distanceTo(s) <= p.distanceTo(e) ? s : e;
    }
    SetPointSlot(index, 2, dim);
    circle.reset();

    UpdateArcEnds(index);
    // With a nonzero mode the first extension point stays where it is; otherwise it moves to the
    // projected point.
    SetPointExt1(index, mode != 0 ? GetPointExt1(index) : p, 0);
    const int original = index;
    // Reordering may move the extension; the index returned is its new position.
    if (n > 2) index = RearrangeExtensions(index);
    UpdateArcDirection(-index);
    if (index != original) TraceMsgF(L"\n!!! iOriginalExt=%d teraz=%d ", original, index);
    // Texts are refreshed from segment 1, or from segment 0 when the chain is drawn as a full
    // circle.
    const int first = ChainInt(*this, IND_I_ArcDimAsCircle) ? 0 : 1;
    for (int k = first; k < n; ++k) {
      RefreshDimText(k);
      SetDimTextCode(k, 8);
      PlaceText(k);
    }
    return index;
  } catch (CException* e) {
    e->Delete();
  } catch (...) {
  }
  TraceMsg(L"\n!!! SPIA ANY ERROR !!!");
  ShowMessage(L"Any problem on SetPointInputA...");
  // On error the index is still returned, after a message.
  return index;
}

int QBdim::ChangePointMainDimArc(AcGePoint3d p, int keepLengths) {
  const int n = GetExtensions();
  if (n < 2) return 0;
  EnsureArcPoints(m_arcPoints);
  if (p.distanceTo(m_arcPoints[3]) < 0.01) p += AcGeVector3d::kXAxis * 0.05;
  const AcGePoint3d oldDim0 = GetPointDim(0);
  // The new dimension point of extension 0 sets the radius of the circle built next.
  SetPointSlot(0, 2, p);
  ArcPtr circle{GetArcDim(-100, 0)};
  if (circle) {
    // The dimension arc runs between the dimension-line points, so they are first put on the new
    // circle (nearest their measured points) before the arc that decides between two meeting
    // points is built from them.
    for (int pass = 0; pass < 2; ++pass) {
      ArcPtr arc{pass == 0 ? nullptr : GetArcDim(-10, 0)};
      for (int k = 0; k < n; ++k) {
        AcGePoint3d dim;
        if (MyIntersect(*circle, GetLineExt(k), dim, GetPointInput(k), arc.get())) {
          SetPointSlot(k, 2, dim);
        } else if (pass == 1) {
          TraceMsgF(L"\n ChangePointMainDimArc: no intersection at %d ", k);
        }
      }
    }
  }
  for (int k = 0; k < n; ++k) SetPointExt1(k, GetPointExt1(k), keepLengths);
  const AcGeVector3d moved = GetPointDim(0) - oldDim0;
  // Segment texts follow the displacement of the first dimension point.
  if (moved.length() > 0.0001) {
    for (int seg = 1; seg < n; ++seg) {
      AcGePoint3d t = GetPointExt2(seg) + moved;
      SetPointText(seg, t, 1);
    }
  }
  return 0;
}
