// Running object snaps: OSMODE names the snap modes, and a point the user picks is replaced by
// the snap point of the objects near it. -OSNAP sets the modes from the command line.
#pragma once

#include "host/ge/AcGePoint3d.h"

namespace zhost {

// The snap point (world) of the running snap modes nearest to the picked world point, among the
// objects of the current space within the aperture (APERTURE, in drawing units like PICKBOX) of
// it; false, leaving `snapped` alone, when OSMODE has no mode on or nothing is there to snap to.
bool SnapPickedPoint(const AcGePoint3d& picked, AcGePoint3d& snapped);

void RegisterObjectSnapCommands();

}  // namespace zhost
