// The editor reactor's work on the drawing at the end of a host command: the refresh of what a
// transformation collected, the height marks after an external reference changed, and the
// formatting of what the wrapper commands made.
#include "frame/CommandFollowUp.h"

#include "acadobjects/AcadFormatting.h"
#include "acadobjects/DocLocks.h"
#include "acadobjects/EntityServices.h"
#include "acadobjects/XDataRecords.h"
#include "host/db/AcDbDimension.h"
#include "host/db/AcDbMText.h"
#include "host/db/AcDbOpenObject.h"
#include "host/db/AcDbText.h"
#include "proxy/QBdim.h"
#include "proxy/QBdimHeight.h"
#include "settings/DebugLog.h"

namespace {

// The entity of id opened for read, or null (a stale id, an erased object).
AcDbEntity* OpenForRead(AcDbObjectId id) {
  AcDbEntity* entity = nullptr;
  if (id.isNull() || !id.isValid() || acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return nullptr;
  return entity;
}

bool Writable(AcDbEntity* entity) { return entity->isWriteEnabled() || entity->upgradeOpen() == Acad::eOk; }

void RefreshChain(QBdim* chain, bool rotated) {
  if (!Writable(chain)) return;
  // The chain keeps its own coordinate system under a transformation; it takes the current UCS now.
  chain->SetCoordSystem(nullptr);
  chain->Refresh();
  if (rotated) chain->AdjustTexts(0);
}

// True for a section mark, whose handle is to be checked afterwards.
bool RefreshHeightMark(QBdimHeight* mark) {
  if (!Writable(mark)) return false;
  const bool section = !mark->IsPlan();
  if (section) mark->SetCoordSystem(1);
  mark->RefreshAutoValue(1);
  mark->SetCurHeight();
  mark->SetPointDim(mark->GetPoint(PT_DIM), 0);
  mark->recordGraphicsModified();
  return section;
}

// A copy keeps the handle of its original in its string option until it is told its own.
void StoreOwnHandle(AcDbObjectId id) {
  QBdimHeight* mark = nullptr;
  if (acdbOpenObject(mark, id, AcDb::kForWrite) != Acad::eOk || !mark) return;
  const CString own = mark->OwnHandleText();
  if (mark->GetString(IND_S_HDimOwnHandle) != own) mark->SetString(IND_S_HDimOwnHandle, own);
  mark->close();
}

}  // namespace

void RefreshTransformed(const AcDbObjectIdArray& ids, const CString& command) {
  const bool rotated = command.Find(L"ROTATE") >= 0;
  AcDbObjectIdArray sectionMarks;
  for (int k = 0; k < ids.length(); ++k) {
    AcDbEntity* entity = OpenForRead(ids[k]);
    if (!entity) continue;
    CDocLockScope lock(entity->database(), L"RefreshTransformed");
    if (QBdim* chain = QBdim::cast(entity))
      RefreshChain(chain, rotated);
    else if (QBdimHeight* mark = QBdimHeight::cast(entity))
      if (RefreshHeightMark(mark)) sectionMarks.append(ids[k]);
    entity->close();
  }
  for (int k = 0; k < sectionMarks.length(); ++k) StoreOwnHandle(sectionMarks[k]);
}

void RefreshModelSpaceHeightMarks(AcDbDatabase* db) {
  AcDbObjectIdArray marks;
  GetZenkoraObjects(marks, 3, db);
  for (int k = 0; k < marks.length(); ++k) {
    QBdimHeight* mark = nullptr;
    if (acdbOpenObject(mark, marks[k], AcDb::kForWrite) != Acad::eOk || !mark) continue;
    mark->SetCurHeight();
    mark->recordGraphicsModified();
    mark->close();
  }
}

void FormatCollected(const AcDbObjectIdArray& ids) {
  for (int k = 0; k < ids.length(); ++k) {
    AcDbEntity* entity = OpenForRead(ids[k]);
    if (!entity) continue;
    if (!IsZenkoraObject(entity)) SetZenkoraObject(entity, true);
    if (AcDbText::cast(entity) || AcDbMText::cast(entity))
      ActualizeZenkoraText(entity);
    else if (AcDbDimension* dim = AcDbDimension::cast(entity))
      SetZenkoraStyle(dim);
    else
      TraceMsg(L"zenkora reactor: a collected object is neither a text nor a dimension\n");
    entity->close();
  }
}
