// Placeholders of the height mark's operations that are not written yet, so the tree links.
#include "proxy/QBdimHeight.h"
#include "proxy/QBdimHeightServices.h"

QBdimHeight::QBdimHeight(int plan, int kind, const AcGePoint3d& input, const AcGePoint3d&) : QBdimHeight() {
  m_bPlan = plan;
  m_iKind = kind;
  m_points[PT_INPUT] = input;
}
void QBdimHeight::Initialize(int) {}
int QBdimHeight::CopyFrom(const QBdimHeight*) { return 0; }
int QBdimHeight::CopyOptionsFrom(const QBdimHeight*) { return 0; }
void QBdimHeight::SetBaseId(AcDbObjectId id) { m_idBase = id; }
double QBdimHeight::GetHeight(int) const { return 0.0; }
void QBdimHeight::SetHeight(int, double) {}
CString QBdimHeight::GetText(int) const { return CString(); }
int QBdimHeight::SetText(int, const wchar_t*) { return 0; }
AcGePoint3d QBdimHeight::GetPoint(int) const { return AcGePoint3d(); }
int QBdimHeight::GetInt(int) const { return 0; }
void QBdimHeight::SetInt(int, int) {}
double QBdimHeight::GetDouble(int) const { return 0.0; }
CString QBdimHeight::GetString(int) const { return CString(); }
void QBdimHeight::SetString(int, const wchar_t*) {}
int QBdimHeight::GetSymbolType() const { return 0; }
bool QBdimHeight::IsTipUpType() const { return false; }
bool QBdimHeight::IsValue2Shown() const { return false; }
bool QBdimHeight::IsMCm() const { return false; }
CString QBdimHeight::OwnHandleText() const { return CString(); }
int QBdimHeight::ValueState(UINT, int) { return 0; }
UINT QBdimHeight::SetValueState(int, int, UINT word) { return word; }
double QBdimHeight::GetScaleValue() { return 0.01; }
double QBdimHeight::ScaledSize(double x) { return x; }
double QBdimHeight::TextPercentSize(int) { return 0.0; }
double QBdimHeight::TextHeightSize() { return 0.0; }
AcGeMatrix3d QBdimHeight::CoordSystem() const { return AcGeMatrix3d(); }
AcGePoint3d QBdimHeight::ToLocal(const AcGePoint3d& p) const { return p; }
AcGeVector3d QBdimHeight::ToLocal(const AcGeVector3d& v) const { return v; }
AcGeVector3d QBdimHeight::ToWorld(const AcGeVector3d& v) const { return v; }
AcGePoint3d QBdimHeight::ToWorld(const AcGePoint3d& p) const { return p; }
Acad::ErrorStatus QBdimHeight::subGetTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& pEnt) const {
  return AcDbEntity::subGetTransformedCopy(xform, pEnt);
}
void QBdimHeight::erased(const AcDbObject*, Adesk::Boolean) {}

Acad::ErrorStatus QBdimHeight::dwgOutFields(AcDbDwgFiler* filer) const { return AcDbEntity::dwgOutFields(filer); }
Acad::ErrorStatus QBdimHeight::dwgInFields(AcDbDwgFiler* filer) { return AcDbEntity::dwgInFields(filer); }
Acad::ErrorStatus QBdimHeight::dxfOutFields(AcDbDxfFiler* filer) const { return AcDbEntity::dxfOutFields(filer); }
Acad::ErrorStatus QBdimHeight::dxfInFields(AcDbDxfFiler* filer) { return AcDbEntity::dxfInFields(filer); }
Acad::ErrorStatus QBdimHeight::applyPartialUndo(AcDbDwgFiler*, AcRxClass*) { return Acad::eOk; }

double QBdimHeight::SetCurHeight() { return m_dHeight1; }
int QBdimHeight::DimMoved(const AcGeVector3d&) { return 0; }
int QBdimHeight::GetArrayDims(AcDbObjectIdArray&) { return 0; }
int QBdimHeight::ScaleOrLayerChanged() { return 0; }
int QBdimHeight::Regenerate(int) { return 0; }

int QBdimHeight::SetAutoValue(int, AcDbObjectId) { return 0; }
int QBdimHeight::ClearAutoValue(int) { return 0; }
int QBdimHeight::RefreshAutoValue(int) { return 0; }
int QBdimHeight::UpdateAutoValue(QBdimHeight*, int) { return 0; }
int QBdimHeight::VerifyAutoValue(const QBdimHeight*) { return 0; }
void QBdimHeight::modified(const AcDbObject*) {}
int QBdimHeight::IsUserTextChanged(int) { return 0; }

double QBdimHeight::ComposeValueText(int, CString&, CString&, CString&) { return 0.0; }
CString QBdimHeight::FormatHeightNumber(double) { return CString(); }
bool QBdimHeight::IsNumericUserText(const wchar_t*) { return false; }

double QBdimHeight::GetSymbolSize() { return 0.0; }
int QBdimHeight::SetCoordSystem(int) { return 0; }
int QBdimHeight::SetVectorDim() { return 0; }
int QBdimHeight::GetTextDirection(double& angle, int& flag) {
  angle = 0.0;
  flag = 0;
  return 1;
}
int QBdimHeight::PointProjection(AcGePoint3d&) { return 0; }
int QBdimHeight::SetPointInput(AcGePoint3d, int) { return 0; }
int QBdimHeight::SetPointDim(AcGePoint3d, int) { return 0; }
int QBdimHeight::SetPointExt1(AcGePoint3d, int) { return 0; }
int QBdimHeight::SetPointExt2(AcGePoint3d, int) { return 0; }
int QBdimHeight::GetVertices(AcGePoint3dArray&) const { return 0; }

int QBdimHeight::InitPointText(int) { return 0; }
int QBdimHeight::BuildValueText(int, HeightValueText&) { return 0; }
int QBdimHeight::PlaceSideBySide() { return 0; }

Adesk::Boolean QBdimHeight::subWorldDraw(AcGiWorldDraw*) { return true; }
void QBdimHeight::subViewportDraw(AcGiViewportDraw*) {}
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
AcDbEntity* QBdimHeight::subSubentPtr(const AcDbFullSubentPath&) const { return nullptr; }
void QBdimHeight::subList() const { AcDbEntity::subList(); }
Acad::ErrorStatus QBdimHeight::subTransformBy(const AcGeMatrix3d& xform) { return AcDbEntity::subTransformBy(xform); }

QBdimHeight* ObjectId2QBdimHeight(AcDbObjectId) { return nullptr; }
void RefreshHDimAutoValues(AcDbDatabase*) {}
