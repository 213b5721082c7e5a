// The bounding points of drawn primitives and the extents of an entity from its graphics.
#include "host/gi/PrimitiveExtents.h"

#include <algorithm>
#include <cmath>

#include "host/db/AcDbEntity.h"
#include "host/db/AcDbExtents.h"
#include "host/db/EntityDrawHook.h"
#include "host/gi/Regenerate.h"

namespace zhost {

namespace {

const double kPi = 3.14159265358979323846;

// Its constructor registers GraphicsExtents as the extents hook when the static gInstaller is
// initialised.
struct Installer {
  Installer() { SetGraphicsExtents(GraphicsExtents); }
};
const Installer gInstaller;

}  // namespace

// With startVector and normal of unit length and perpendicular to each other, the second term
// traces the circle of radius p.radius, turning from startVector toward normal × startVector.
AcGePoint3d ArcPoint(const Primitive& p, double angle) {
  AcGeVector3d v = p.normal.crossProduct(p.startVector);
  return p.center + (p.startVector * std::cos(angle) + v * std::sin(angle)) * p.radius;
}

std::vector<AcGePoint3d> ArcSamples(const Primitive& p) {
  // One step per 5 degrees (π/36), with at least 8 steps. A full circle takes 72 steps and 73
  // points, and a 10-degree arc takes 8.
  int n = std::max(8, static_cast<int>(std::ceil(p.sweep / (kPi / 36))));
  std::vector<AcGePoint3d> pts;
  for (int i = 0; i <= n; ++i) pts.push_back(ArcPoint(p, p.sweep * i / n));
  return pts;
}

AcGeVector3d TextUp(const Primitive& p) { return p.normal.crossProduct(p.direction); }

std::vector<AcGePoint3d> ExtentPoints(const Primitive& p) {
  switch (p.kind) {
    case Primitive::kPolyline:
    case Primitive::kPolygon:
      return p.points;
    case Primitive::kCircle:
    case Primitive::kArc: {
      std::vector<AcGePoint3d> pts = ArcSamples(p);
      if (p.arcType == kAcGiArcSector) pts.push_back(p.center);
      return pts;
    }
    case Primitive::kText: {
      // The four corners of the measured box. The oblique slant is not included.
      const AcGeVector3d up = TextUp(p) * p.height;
      const AcGeVector3d along = p.direction * p.width;
      return {p.position, p.position + along, p.position + along + up, p.position + up};
    }
    case Primitive::kXline:
    case Primitive::kRay:
      break;
  }
  return {};
}

void PlanBox::add(const AcGePoint3d& p) {
  // Non-finite points are skipped so that they cannot spoil the box's bounds.
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
  x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
}

PlanBox RecordExtents(const RegenRecord& record, AcDbObjectId blockId) {
  PlanBox box, bases;
  for (const EntityGraphics& g : record.entities) {
    if (!blockId.isNull() && g.blockId != blockId) continue;
    for (const Primitive& p : g.primitives) {
      for (const AcGePoint3d& q : ExtentPoints(p)) box.add(q);
      if (p.kind == Primitive::kXline || p.kind == Primitive::kRay) bases.add(p.points[0]);
    }
  }
  // The base points are used only when nothing with a size was found.
  return box.valid() ? box : bases;
}

bool ClipLine(const AcGePoint3d& a, const AcGeVector3d& d, double tmin, const PlanBox& box, AcGePoint3d& from,
              AcGePoint3d& to) {
  double t0 = tmin, t1 = std::numeric_limits<double>::max();
  const double origin[2] = {a.x, a.y}, dir[2] = {d.x, d.y}, lo[2] = {box.x0, box.y0}, hi[2] = {box.x1, box.y1};
  // Intersects the parameter interval with each axis's slab. An axis the line runs parallel to
  // either keeps the whole interval or rejects the line.
  for (int k = 0; k < 2; ++k) {
    if (std::fabs(dir[k]) < 1e-12) {
      if (origin[k] < lo[k] || origin[k] > hi[k]) return false;
      continue;
    }
    double ta = (lo[k] - origin[k]) / dir[k], tb = (hi[k] - origin[k]) / dir[k];
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
  }
  // t1 still at its maximum means no axis bounded the line, as with a zero direction, so no finite
  // segment exists.
  if (t0 > t1 || t1 == std::numeric_limits<double>::max()) return false;
  from = a + d * t0;
  to = a + d * t1;
  return true;
}

bool GraphicsExtents(const AcDbEntity* ent, AcDbExtents& extents) {
  if (!ent) return false;
  RegenRecord record;
  // Drawing does not change the entity; the draw entry takes it as the display does.
  const EntityGraphics& graphics = DrawEntity(const_cast<AcDbEntity*>(ent), record);
  AcDbExtents box;
  bool any = false;
  for (const Primitive& p : graphics.primitives) {
    for (const AcGePoint3d& q : ExtentPoints(p)) {
      // Points with any non-finite coordinate are skipped.
      if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z)) continue;
      box.addPoint(q);
      any = true;
    }
  }
  if (!any) return false;
  extents = box;
  return true;
}

}  // namespace zhost
