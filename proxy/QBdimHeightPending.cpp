// Placeholders of the height mark's operations that are not written yet, so the tree links.
#include "proxy/QBdimHeight.h"
#include "proxy/QBdimHeightServices.h"






// Draws nothing and reports success.
Adesk::Boolean QBdimHeight::subWorldDraw(AcGiWorldDraw*) { return true; }
void QBdimHeight::subViewportDraw(AcGiViewportDraw*) {}
// Each of these returns eOk or 0 without filling its outputs.
Acad::ErrorStatus QBdimHeight::DrawHeightMark(AcGiWorldDraw*, AcDbVoidPtrArray*) { return Acad::eOk; }
int QBdimHeight::GetTextColor() { return 0; }
Acad::ErrorStatus QBdimHeight::subExplode(AcDbVoidPtrArray&) const { return Acad::eOk; }

Acad::ErrorStatus QBdimHeight::subGetGripPoints(AcGePoint3dArray&, AcDbIntArray&, AcDbIntArray&) const {
  return Acad::eOk;
}
Acad::ErrorStatus QBdimHeight::subMoveGripPointsAt(const AcDbIntArray&, const AcGeVector3d&) { return Acad::eOk; }
Acad::ErrorStatus QBdimHeight::subMoveStretchPointsAt(const AcDbIntArray&, const AcGeVector3d&) { return Acad::eOk; }
Acad::ErrorStatus QBdimHeight::subGetOsnapPoints(AcDb::OsnapMode, Adesk::GsMarker, const AcGePoint3d&,
                                                 const AcGePoint3d&, const AcGeMatrix3d&, AcGePoint3dArray&,
                                                 AcDbIntArray&) const {
  return Acad::eOk;
}
Acad::ErrorStatus QBdimHeight::subGetGsMarkersAtSubentPath(const AcDbFullSubentPath&,
                                                           AcArray<Adesk::GsMarker>&) const {
  return Acad::eOk;
}
// Gives no subentity.
AcDbEntity* QBdimHeight::subSubentPtr(const AcDbFullSubentPath&) const { return nullptr; }
// Listing and transforming are left to AcDbEntity.
void QBdimHeight::subList() const { AcDbEntity::subList(); }
Acad::ErrorStatus QBdimHeight::subTransformBy(const AcGeMatrix3d& xform) { return AcDbEntity::subTransformBy(xform); }

