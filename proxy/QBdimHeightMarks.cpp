// The temporary mark over a height mark's value text (a wide frame that shows a picked mark) and
// the lasting mark of a manual value text.
#include <algorithm>

#include "acadobjects/DocLocks.h"
#include "acadobjects/DocumentServices.h"
#include "acadobjects/EntityServices.h"
#include "acadobjects/UndoRecording.h"
#include "acadobjects/XDataRecords.h"
#include "host/db/AcDb2dPolyline.h"
#include "host/db/AcDbHostApplicationServices.h"
#include "proxy/QBdimHeight.h"
#include "settings/GlobDimOptions.h"

namespace {

// This kind makes the lasting mark; every other kind makes the temporary mark, with undo recording
// off.
const int kLastingMark = 4;

CString HeightMarkLayerName() {
  // The name is empty when options are missing or the layer slot lies past the array.
  if (!pGlobDimOptions) return CString();
  const CStringArray& strings = pGlobDimOptions->heightSet.arrayString;
  return IND_S_UTextMarkLayer < strings.GetSize() ? strings[IND_S_UTextMarkLayer] : CString();
}

}  // namespace

// Returns a null id for base marks, when there is no database, or when the text has zero length.
// The frame is a closed polyline of width w drawn w beyond both ends and below the text. Its top
// is raised for a raised part: height 2.5 and raised height 1.5 give max(2.5, 1.65 + 1.5) = 3.15.
AcDbObjectId& QBdimHeight::MakeMark(AcDbObjectId& out, int kind) {
  out = AcDbObjectId::kNull;
  AcDbDatabase* db = database() ? database() : acdbHostApplicationServices()->workingDatabase();
  if (!db || IsBase()) return out;
  CDocLockScope lock(db);
  UndoRecordingScope undoOff(kind != kLastingMark ? db : nullptr, false);
  // The lasting mark frames value 2 when only its manual text differs.
  const int k = (kind == kLastingMark && !IsUserTextChanged(1) && IsUserTextChanged(2)) ? 2 : 1;
  HeightValueText text;
  BuildValueText(k, text);
  const double w = ScaledSize(0.6);
  AcGeVector3d along = text.ptEnd - text.ptBase;
  if (along.isZeroLength()) return out;
  along.normalize();
  const AcGeVector3d up = AcGeVector3d::kZAxis.crossProduct(along);
  double top = text.height;
  if (!text.raised.IsEmpty()) top = std::max(top, 0.66 * text.height + text.raisedHeight);
  AcGePoint3dArray pts;
  pts.append(text.ptBase - along * w - up * w);
  pts.append(text.ptEnd + along * w - up * w);
  pts.append(text.ptEnd + along * w + up * (top + w));
  pts.append(text.ptBase - along * w + up * (top + w));

  AcDb2dPolyline* frame = new AcDb2dPolyline(AcDb::k2dSimplePoly, pts, 0.0, Adesk::kTrue, w, w);
  frame->setPropertiesFrom(this);
  CString layer;
  if (kind == kLastingMark) {
    layer = HeightMarkLayerName();
    // Without a configured layer, the lasting mark goes on the drawing's current layer; the XData
    // tags it as a mark.
    if (layer.IsEmpty()) frame->setLayer(db->clayer());
    SetXData(frame, XDATA_APP_UT_MARK, XDATA_DIM_MARK, 0);
  }
  // If appending fails, the frame is deleted and the returned id is null again.
  if (AppendEntity(frame, layer.IsEmpty() ? nullptr : static_cast<const wchar_t*>(layer), colorIndex(), &out) != Acad::eOk) {
    delete frame;
    out = AcDbObjectId::kNull;
  }
  DwgRefresh();
  return out;
}
