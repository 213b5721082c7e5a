// The graphics of the host's own entities: the graphics layer installs the function that draws
// an entity whose class has no subWorldDraw of its own (AcDbEntity::subWorldDraw calls it), and
// the one that measures what an entity draws, so the database layer needs nothing of the graphics
// layer but its draw context type.
#pragma once

#include "host/ge/adesk.h"

class AcDbEntity;
class AcDbExtents;
class AcGiWorldDraw;

namespace zhost {

typedef Adesk::Boolean (*HostEntityDrawFn)(AcDbEntity* ent, AcGiWorldDraw* mode);

void SetHostEntityDraw(HostEntityDrawFn fn);
// Null until the graphics layer is there: the entity then draws nothing.
HostEntityDrawFn HostEntityDraw();

// The extents of what an entity draws, for entities that have no extents of their own; installed
// by the graphics layer as well.
typedef bool (*GraphicsExtentsFn)(const AcDbEntity* ent, AcDbExtents& extents);

void SetGraphicsExtents(GraphicsExtentsFn fn);
// Null until the graphics layer is there.
GraphicsExtentsFn GraphicsExtentsOf();

}  // namespace zhost
