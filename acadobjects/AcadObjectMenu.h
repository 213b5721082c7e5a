// The context-menu operations on a formatted host dimension or text.
#pragma once

#include "host/db/AcDbObjectId.h"

// Runs menu item `item` on the object `id`: refused on a locked layer (message box), ignored when
// the object is not formatted.
void AcadObjectMenu(int item, AcDbObjectId id);

// "Akt.Format -> Vorgabe": a formatted object's options become the current option set of its kind
// (texts: the text set, dimensions: the chain-dimension set). Its tick type, 0 when nothing was
// taken.
int SetGlobDimOptions(AcDbObjectId id);
