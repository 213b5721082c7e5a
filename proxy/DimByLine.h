// A chain dimension through every crossing of a fence line, picked by the user, with the curves of
// the drawing.
#pragma once

#include "host/rx/AcadErrorStatus.h"
#include "host/ge/AcGePoint3dArray.h"

class AcDbCurve;
class AcDbEntity;
class AcDbObjectId;

// Dimension by a fence line for chain type 0, 1 or 2 (type 2 takes exactly two fence points).
void MakeDimByLine(int type);

// Appends to points the crossings of the fence polyline with every curve the fence selects, in
// selection order.
void GetIntersectPoints(AcDbCurve* polyline, AcGePoint3dArray& points);

// Appends entity to the model space of the working database; id receives its id.
Acad::ErrorStatus addToDb(AcDbEntity* entity, AcDbObjectId& id);
