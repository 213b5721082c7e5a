// The frame around a height mark's value text that marks the mark as picked.
#include "menus/HeightMarkFrame.h"

#include <algorithm>
#include <cmath>

#include "acadobjects/DocLocks.h"
#include "acadobjects/EntityServices.h"
#include "acadobjects/XDataRecords.h"
#include "host/db/AcDb2dPolyline.h"
#include "host/db/AcDbBlockTable.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbHostApplicationServices.h"
#include "host/db/AcDbOpenObject.h"
#include "proxy/QBdimHeight.h"
#include "settings/GlobDimOptions.h"

namespace {

// The kind that makes the lasting manual-change mark; any other kind is temporary.
const int kLastingMark = 4;

// Falls back to the host's working database when the mark is not in one yet; null when the host
// services are absent, which makes MakeHeightMarkFrame return null.
AcDbDatabase* WorkingDatabase() {
  AcDbHostApplicationServices* services = acdbHostApplicationServices();
  return services ? services->workingDatabase() : nullptr;
}

// The four corners of the box around the value's base text, raised part and suffix, `margin`
// wider on every side.
AcGePoint3dArray FrameCorners(QBdimHeight& mark, int k, double margin) {
  AcGePoint3dArray corners;
  HeightValueText text;
  mark.BuildValueText(k, text);
  // With all three texts empty the array stays empty, and the caller's length check turns that
  // into a null id.
  if (text.base.IsEmpty() && text.raised.IsEmpty() && text.suffix.IsEmpty()) return corners;
  double a = 0.0;
  int flag = 0;
  mark.GetTextDirection(a, flag);
  const AcGeVector3d along = mark.ToWorld(AcGeVector3d(std::cos(a), std::sin(a), 0.0)).normal();
  // The plane normal comes from the mark's first two axes; if they are parallel or zero, world Z
  // is used, so `up` always lies perpendicular to the text in a plane.
  AcGeVector3d normal = mark.m_xyzAxis[0].crossProduct(mark.m_xyzAxis[1]);
  if (normal.isZeroLength()) normal = AcGeVector3d::kZAxis;
  const AcGeVector3d up = normal.normal().crossProduct(along).normal();
  const AcGePoint3d& o = text.ptBase;
  // Clamped at zero, so an end point lying behind the base gives a zero-length box rather than a
  // reversed one.
  const double length = std::max((text.ptEnd - o).dotProduct(along), 0.0);
  double top = text.height;
  // The raised part can lift the top: text height 2.5 with the raised text 1.8 above the base and
  // 1.5 high gives top 3.3.
  if (!text.raised.IsEmpty()) top = std::max(top, (text.ptRaised - o).dotProduct(up) + text.raisedHeight);
  // Example: length 10, top 2.5, margin 0.6 gives a box 11.2 along by 3.7 up, starting 0.6 before
  // and below the base point; the corners run low, along, far, up.
  const AcGePoint3d low = o - along * margin - up * margin;
  const AcGeVector3d width = along * (length + 2 * margin);
  const AcGeVector3d height = up * (top + 2 * margin);
  corners.append(low);
  corners.append(low + width);
  corners.append(low + width + height);
  corners.append(low + height);
  return corners;
}

CString LastingMarkLayer() {
  if (!pGlobDimOptions) return CString();
  const CStringArray& strings = pGlobDimOptions->heightSet.arrayString;
  // The index is checked against the array, so a short option set yields an empty name and the
  // frame goes on the current layer.
  return IND_S_UTextMarkLayer < strings.GetSize() ? strings[IND_S_UTextMarkLayer] : CString();
}

AcDbObjectId AppendToModelSpace(AcDbDatabase* db, AcDbEntity* entity) {
  AcDbObjectId id;
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite) == Acad::eOk) {
    if (space->appendAcDbEntity(id, entity) != Acad::eOk) id = AcDbObjectId::kNull;
    space->close();
  }
  // The database owns the entity only after a successful append; otherwise it is deleted here,
  // including when model space could not be opened.
  if (id.isNull()) {
    delete entity;
  } else {
    entity->close();
  }
  return id;
}

}  // namespace

AcDbObjectId MakeHeightMarkFrame(QBdimHeight* mark, int kind) {
  AcDbDatabase* db = mark && mark->database() ? mark->database() : WorkingDatabase();
  if (!mark || !db) return AcDbObjectId::kNull;
  // Value 2 is framed only for the lasting kind when value 2 alone has a manual text; every other
  // case frames value 1.
  const int k = kind == kLastingMark && mark->IsUserTextChanged(2) && !mark->IsUserTextChanged(1) ? 2 : 1;
  // The same scaled size serves as the margin around the text and as the polyline's constant
  // width.
  const double w = mark->ScaledSize(0.6);
  const AcGePoint3dArray corners = FrameCorners(*mark, k, w);
  if (corners.length() < 2) return AcDbObjectId::kNull;
  CDocLockScope lock(db, L"MakeHeightMarkFrame");
  const bool temporary = kind != kLastingMark;
  // Undo is switched off only for temporary frames, and switched back on only if it was on before.
  const bool wasRecording = db->undoRecording();
  if (temporary) db->disableUndoRecording(Adesk::kTrue);
  AcDb2dPolyline* frame = new AcDb2dPolyline(AcDb::k2dSimplePoly, corners, 0.0, true, w, w);
  // Takes the mark's layer, color and the like first; a lasting frame then gets its own layer.
  frame->setPropertiesFrom(mark);
  if (!temporary) {
    const CString layer = LastingMarkLayer();
    if (layer.IsEmpty()) {
      frame->setLayer(db->clayer());
    } else {
      SetLayer(db, frame, layer, mark->colorIndex());
    }
    SetXData(frame, XDATA_APP_UT_MARK, XDATA_DIM_MARK, 0);
  }
  const AcDbObjectId id = AppendToModelSpace(db, frame);
  if (temporary && wasRecording) db->disableUndoRecording(Adesk::kFalse);
  return id;
}
