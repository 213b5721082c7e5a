// Points between the world and the current user coordinate system: prompts answer in the UCS,
// the drawing keeps world coordinates.
#pragma once

#include "host/ge/AcGePoint3d.h"
#include "host/rx/ads.h"

// `p` (current UCS) in world coordinates; unchanged when the conversion fails.
AcGePoint3d UcsToWcs(const ads_point p);
AcGePoint3d UcsToWcs(const AcGePoint3d& p);
// `p` (world) in the current UCS; unchanged when the conversion fails.
AcGePoint3d WcsToUcs(const AcGePoint3d& p);
