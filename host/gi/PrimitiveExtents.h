// The points that bound a drawn primitive (arcs sampled, texts by their box), and the extents of
// an entity measured from what it draws: entities without extents of their own (custom classes)
// are found by window selections and zoom through these.
#pragma once

#include <limits>
#include <vector>

#include "host/ge/AcGePoint3d.h"
#include "host/ge/AcGeVector3d.h"
#include "host/gi/Primitive.h"

class AcDbEntity;
class AcDbExtents;

namespace zhost {

// The point at angle (from the start vector) on an arc or circle primitive.
AcGePoint3d ArcPoint(const Primitive& p, double angle);
// Points along an arc or circle primitive, at most 5 degrees apart.
std::vector<AcGePoint3d> ArcSamples(const Primitive& p);
// The up direction of a text primitive.
AcGeVector3d TextUp(const Primitive& p);
// The points that bound the primitive; none for construction lines and rays, which have no end.
std::vector<AcGePoint3d> ExtentPoints(const Primitive& p);

// A box in the plan (x and y), empty until a point is added.
struct PlanBox {
  double x0 = std::numeric_limits<double>::max(), y0 = std::numeric_limits<double>::max();
  double x1 = -std::numeric_limits<double>::max(), y1 = -std::numeric_limits<double>::max();
  bool valid() const { return x0 <= x1 && y0 <= y1; }
  void add(const AcGePoint3d& p);  // non-finite points are passed over
};

// The plan box of what the record's entities of one space draw (all entities when blockId is
// null); without anything that has a size, the base points of its construction lines.
PlanBox RecordExtents(const RegenRecord& record, AcDbObjectId blockId);

// The part of the line through a along d inside the box (t from tmin): false when it misses.
bool ClipLine(const AcGePoint3d& a, const AcGeVector3d& d, double tmin, const PlanBox& box, AcGePoint3d& from,
              AcGePoint3d& to);

// The extents of what the entity draws; false when it draws nothing with a size.
bool GraphicsExtents(const AcDbEntity* ent, AcDbExtents& extents);

}  // namespace zhost
