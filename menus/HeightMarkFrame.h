// The mark over a picked height mark: a wide closed polyline framing one of its value texts.
#pragma once

#include "host/db/AcDbObjectId.h"

class QBdimHeight;

// Frames value 1 (value 2 for kind 4 when only its manual text differs) of the mark, open for
// read. Kind 4 is the lasting manual-change mark (its layer, its extended data, undo recorded);
// the other kinds are temporary and stay out of the undo history. Null when nothing was made.
AcDbObjectId MakeHeightMarkFrame(QBdimHeight* mark, int kind);
