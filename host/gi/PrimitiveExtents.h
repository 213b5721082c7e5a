// The points that bound a drawn primitive (arcs sampled, texts by their box), and the extents of
// an entity measured from what it draws: entities without extents of their own (custom classes)
// are found by window selections and zoom through these.
#pragma once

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

// The extents of what the entity draws; false when it draws nothing with a size.
bool GraphicsExtents(const AcDbEntity* ent, AcDbExtents& extents);

}  // namespace zhost
