// A chain dimension along a fence line (placeholder bodies).
#include "proxy/DimByLine.h"

#include "host/db/AcDbObjectId.h"

void MakeDimByLine(int) {}
void GetIntersectPoints(AcDbCurve*, AcGePoint3dArray&) {}
Acad::ErrorStatus addToDb(AcDbEntity*, AcDbObjectId&) { return Acad::eNotImplementedYet; }
