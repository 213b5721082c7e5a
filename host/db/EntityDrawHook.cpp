// The installed drawing and graphics-extents functions.
#include "host/db/EntityDrawHook.h"

namespace zhost {

namespace {
HostEntityDrawFn gDraw = nullptr;
GraphicsExtentsFn gExtents = nullptr;
}  // namespace

void SetHostEntityDraw(HostEntityDrawFn fn) { gDraw = fn; }
HostEntityDrawFn HostEntityDraw() { return gDraw; }

void SetGraphicsExtents(GraphicsExtentsFn fn) { gExtents = fn; }
GraphicsExtentsFn GraphicsExtentsOf() { return gExtents; }

}  // namespace zhost
