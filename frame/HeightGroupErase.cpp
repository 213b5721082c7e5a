// The database reactor's group rules for erased height marks.
#include "frame/HeightGroupErase.h"

#include "acadobjects/Messages.h"
#include "frame/AppReactors.h"
#include "frame/ResourceString.h"
#include "host/db/AcDbOpenObject.h"
#include "proxy/QBdimHeight.h"
#include "proxy/QBdimHeightServices.h"

namespace {

const UINT IDS_BASE_ERASED_WITH_MARKS = 32908;
const UINT IDS_GROUP_EMPTY_BASE_ERASED = 32946;

bool EraseMark(AcDbObjectId id) {
  QBdimHeight* mark = nullptr;
  if (acdbOpenObject(mark, id, AcDb::kForWrite) != Acad::eOk || !mark) return false;
  const bool erased = mark->erase() == Acad::eOk;
  mark->close();
  return erased;
}

// The base's group: the base and its members that are not erased.
AcDbObjectIdArray GroupOf(AcDbObjectId baseId) {
  AcDbObjectIdArray group;
  if (QBdimHeight* base = ObjectId2QBdimHeight(baseId)) {
    base->GetArrayDims(group);
    base->close();
  }
  return group;
}

void EraseMembersOf(const QBdimHeight* base) {
  // The base is erased, so its members are found through its id, not by opening it.
  AcDbObjectIdArray members;
  const_cast<QBdimHeight*>(base)->GetArrayDims(members);
  int count = 0;
  {
    CReactorPauseScope pause;  // the erasures made here are not watched again
    for (int k = 0; k < members.length(); ++k)
      if (members[k] != base->objectId() && EraseMark(members[k])) ++count;
  }
  if (count > 0) ShowMessageFormat(GetResString(IDS_BASE_ERASED_WITH_MARKS).GetString(), count);
}

void EraseBaseLeftAlone(const QBdimHeight* mark) {
  const AcDbObjectId baseId = mark->GetBaseId();
  const AcDbObjectIdArray group = GroupOf(baseId);
  if (group.isEmpty()) return;  // the base is gone already
  for (int k = 0; k < group.length(); ++k)
    if (group[k] != baseId && group[k] != mark->objectId()) return;
  CReactorPauseScope pause;  // the erasures made here are not watched again
  if (EraseMark(baseId)) ShowMessageId(IDS_GROUP_EMPTY_BASE_ERASED);
}

}  // namespace

void KeepHeightGroupAfterErase(const QBdimHeight* mark) {
  if (!mark || mark->IsPlan()) return;
  if (mark->IsBase()) {
    EraseMembersOf(mark);
    return;
  }
  if (!mark->GetBaseId().isNull()) EraseBaseLeftAlone(mark);
}
