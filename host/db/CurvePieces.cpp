// Straight and circular curve pieces, their intersections and chain parameters.
#include "host/db/CurvePieces.h"

#include <algorithm>
#include <cmath>

#include "host/ge/AcGeLine3d.h"
#include "host/ge/AcGeMatrix3d.h"

namespace zhost {

// A line piece: isArc stays false and the segment runs from a to b.
CurvePiece CurvePiece::line(const AcGePoint3d& a, const AcGePoint3d& b) {
  CurvePiece piece;
  piece.seg.set(a, b);
  return piece;
}

CurvePiece CurvePiece::circArc(const AcGeCircArc3d& arc, bool reversed) {
  CurvePiece piece;
  piece.isArc = true;
  piece.arc = arc;
  piece.reversed = reversed;
  return piece;
}

AcGePoint3d CurvePiece::startPoint() const { return pointAt(0.0); }
AcGePoint3d CurvePiece::endPoint() const { return pointAt(1.0); }

double CurvePiece::length() const { return isArc ? arc.length() : seg.length(); }

AcGePoint3d CurvePiece::pointAt(double t) const {
  if (!isArc) return seg.evalPoint(t);
  // t in [0,1] maps linearly across the sweep. A reversed piece runs back from the end angle, so
  // start 0, end pi and t = 0.25 give angle 3pi/4.
  double sweep = arc.endAng() - arc.startAng();
  return arc.evalPoint(reversed ? arc.endAng() - t * sweep : arc.startAng() + t * sweep);
}

AcGeVector3d CurvePiece::derivAt(double t) const {
  // The derivative of a line is its whole chord, since t spans the segment from 0 to 1.
  if (!isArc) return seg.endPoint() - seg.startPoint();
  double sweep = arc.endAng() - arc.startAng();
  double a = reversed ? arc.endAng() - t * sweep : arc.startAng() + t * sweep;
  AcGeVector3d ref = arc.refVec(), perp = arc.normal().crossProduct(ref);
  // This is the derivative of center + r(ref cos a + perp sin a) with respect to a, times da/dt =
  // sweep. For a reversed piece da/dt = -sweep, so the result is negated.
  AcGeVector3d d = (perp * std::cos(a) - ref * std::sin(a)) * (arc.radius() * sweep);
  return reversed ? -d : d;
}

double CurvePiece::paramOf(const AcGePoint3d& p) const {
  if (!isArc) return seg.paramOf(p);
  double sweep = arc.endAng() - arc.startAng();
  // A sweep of zero or less returns 0 instead of dividing by it.
  if (sweep <= 0) return 0.0;
  double t = (arc.paramOf(p) - arc.startAng()) / sweep;
  return reversed ? 1.0 - t : t;
}

AcGePoint3d CurvePiece::closestPointTo(const AcGePoint3d& p) const {
  return isArc ? arc.closestPointTo(p) : seg.closestPointTo(p);
}

namespace {

// Only the points of this intersection, from `first` on, are compared: what the array held
// before belongs to the caller (who may collect the crossings of many curves in it) and stays
// as it is, and the comparison stays as short as one intersection's result.
void AddUnique(AcGePoint3dArray& points, int first, const AcGePoint3d& p) {
  for (int i = first; i < points.length(); ++i)
    if (points[i].isEqualTo(p)) return;
  points.append(p);
}

// Arcs extended to circles, single lines to infinite lines.
CurvePiece Extended(const CurvePiece& piece) {
  CurvePiece out = piece;
  if (piece.isArc) {
    out.arc.setAngles(0.0, 2 * M_PI);
  } else {
    // The unbounded flag makes IntersectPair use an infinite line through the segment.
    out.unbounded = true;
  }
  return out;
}

void IntersectPair(const CurvePiece& a, const CurvePiece& b, AcGePoint3dArray& points, int first) {
  // Both infinite lines are built every time but are used only for unbounded pieces.
  AcGeLine3d lineA(a.seg.startPoint(), a.seg.endPoint() - a.seg.startPoint());
  AcGeLine3d lineB(b.seg.startPoint(), b.seg.endPoint() - b.seg.startPoint());
  const AcGeLinearEnt3d& linA = a.unbounded ? static_cast<const AcGeLinearEnt3d&>(lineA) : a.seg;
  const AcGeLinearEnt3d& linB = b.unbounded ? static_cast<const AcGeLinearEnt3d&>(lineB) : b.seg;
  int count = 0;
  AcGePoint3d p1, p2;
  if (!a.isArc && !b.isArc) {
    // Zero-length segments give no intersection.
    if (a.seg.length() > 0 && b.seg.length() > 0 && linA.intersectWith(linB, p1)) AddUnique(points, first, p1);
    return;
  }
  bool hit = false;
  if (a.isArc && b.isArc) {
    hit = a.arc.intersectWith(b.arc, count, p1, p2);
  } else if (a.isArc) {
    hit = b.seg.length() > 0 && a.arc.intersectWith(linB, count, p1, p2);
  } else {
    hit = a.seg.length() > 0 && b.arc.intersectWith(linA, count, p1, p2);
  }
  // count tells how many of p1 and p2 hold valid points.
  if (!hit || count == 0) return;
  AddUnique(points, first, p1);
  if (count > 1) AddUnique(points, first, p2);
}

}  // namespace

void IntersectPieces(const std::vector<CurvePiece>& a, bool extendA, const std::vector<CurvePiece>& b, bool extendB,
                     AcGePoint3dArray& points) {
  std::vector<CurvePiece> ea = a, eb = b;
  // Extension applies only to a chain of one piece.
  if (extendA && ea.size() == 1) ea[0] = Extended(ea[0]);
  if (extendB && eb.size() == 1) eb[0] = Extended(eb[0]);
  // Points already in the array are left alone and are not compared against.
  const int first = points.length();
  for (const CurvePiece& pa : ea)
    for (const CurvePiece& pb : eb) IntersectPair(pa, pb, points, first);
}

namespace {

// The piece and local parameter of a chain parameter (clamped to the chain).
size_t PieceOf(const std::vector<CurvePiece>& pieces, double param, double& t) {
  double last = static_cast<double>(pieces.size());
  // The parameter is clamped into the chain. With 3 pieces, 1.25 gives piece 1 at t = 0.25, 3
  // gives piece 2 at t = 1, and -1 gives piece 0 at t = 0.
  param = std::max(0.0, std::min(param, last));
  size_t i = std::min(static_cast<size_t>(std::floor(param)), pieces.size() - 1);
  t = param - static_cast<double>(i);
  return i;
}

}  // namespace

AcGePoint3d ChainPointAt(const std::vector<CurvePiece>& pieces, double param) {
  double t = 0;
  size_t i = PieceOf(pieces, param, t);
  return pieces[i].pointAt(t);
}

AcGeVector3d ChainDerivAt(const std::vector<CurvePiece>& pieces, double param) {
  double t = 0;
  size_t i = PieceOf(pieces, param, t);
  return pieces[i].derivAt(t);
}

double ChainDistAt(const std::vector<CurvePiece>& pieces, double param) {
  double t = 0;
  size_t i = PieceOf(pieces, param, t);
  double dist = 0;
  for (size_t k = 0; k < i; ++k) dist += pieces[k].length();
  // t is scaled by the piece length, since lines and circular arcs both advance at constant speed
  // in t.
  return dist + t * pieces[i].length();
}

double ChainParamAtDist(const std::vector<CurvePiece>& pieces, double dist) {
  double walked = 0;
  for (size_t k = 0; k < pieces.size(); ++k) {
    double len = pieces[k].length();
    // The last piece takes any distance past the end, with t clamped to 1, and a zero-length piece
    // gives t = 0. With lengths {2, 3} and distance 3.5, the result is piece 1 at t = 0.5, so 1.5.
    if (dist <= walked + len || k + 1 == pieces.size()) {
      double t = len > 0 ? (dist - walked) / len : 0.0;
      return static_cast<double>(k) + std::max(0.0, std::min(1.0, t));
    }
    walked += len;
  }
  // Reached only for an empty chain.
  return 0.0;
}

double ChainClosest(const std::vector<CurvePiece>& pieces, const AcGePoint3d& p, AcGePoint3d& nearest) {
  double bestParam = 0, bestDist = -1;
  for (size_t k = 0; k < pieces.size(); ++k) {
    AcGePoint3d q = pieces[k].closestPointTo(p);
    double d = q.distanceTo(p);
    // Only a strictly nearer point replaces the best one, so on a tie the earlier piece wins.
    if (bestDist >= 0 && d >= bestDist) continue;
    bestDist = d;
    nearest = q;
    bestParam = static_cast<double>(k) + pieces[k].paramOf(q);
  }
  // For an empty chain the result is 0 and nearest is left unchanged.
  return bestParam;
}

double ChainLength(const std::vector<CurvePiece>& pieces) {
  double len = 0;
  for (const CurvePiece& piece : pieces) len += piece.length();
  return len;
}

CurvePiece BulgeSegment(const AcGePoint2d& a, const AcGePoint2d& b, double bulge, double elevation,
                        const AcGeVector3d& normal) {
  AcGeMatrix3d toWorld = AcGeMatrix3d::planeToWorld(normal);
  AcGePoint3d wa = AcGePoint3d(a.x, a.y, elevation), wb = AcGePoint3d(b.x, b.y, elevation);
  wa.transformBy(toWorld);
  wb.transformBy(toWorld);
  // A zero bulge or coincident endpoints give a straight line.
  if (bulge == 0.0 || a.isEqualTo(b)) return CurvePiece::line(wa, wb);
  AcGeVector2d chord = b - a;
  AcGeVector2d left(-chord.y, chord.x);
  // The center lies off the chord midpoint, along the left normal, by chord x (1 - b^2) / (4b).
  // For a = (0,0), b = (2,0) and bulge 1, the factor is 0, so the center is (1,0) with radius 1.
  AcGePoint2d c = a + chord * 0.5 + left * ((1.0 - bulge * bulge) / (4.0 * bulge));
  double radius = c.distanceTo(a);
  double angA = (a - c).angle(), angB = (b - c).angle();
  bool ccw = bulge > 0;
  // A negative bulge is stored counter-clockwise from b to a and flagged reversed, so pointAt
  // still runs from a to b.
  double start = ccw ? angA : angB, end = ccw ? angB : angA;
  while (end <= start) end += 2 * M_PI;
  AcGePoint3d wc(c.x, c.y, elevation);
  wc.transformBy(toWorld);
  AcGeVector3d ref = AcGeVector3d::kXAxis;
  ref.transformBy(toWorld);
  // The X axis is carried through the same matrix, so the angles are measured in the plane frame
  // of the 2D points.
  AcGeCircArc3d arc(wc, normal.normal(), ref, radius, start, end);
  return CurvePiece::circArc(arc, !ccw);
}

void AddArcExtents(const AcGeCircArc3d& arc, AcGePoint3dArray& points) {
  points.append(arc.startPoint());
  points.append(arc.endPoint());
  AcGeVector3d x = arc.refVec(), y = arc.normal().crossProduct(x);
  for (unsigned k = 0; k < 3; ++k) {
    // For each coordinate k, x[k]cos t + y[k]sin t has its extremes at atan2(y[k], x[k]) and half
    // a turn later.
    double t0 = std::atan2(y[k], x[k]);
    for (double t : {t0, t0 + M_PI}) {
      // Each angle is wrapped into [start, start + 2pi] before it is compared with the end angle.
      double a = t;
      while (a < arc.startAng()) a += 2 * M_PI;
      while (a > arc.startAng() + 2 * M_PI) a -= 2 * M_PI;
      if (a <= arc.endAng()) points.append(arc.evalPoint(a));
    }
  }
}

}  // namespace zhost
