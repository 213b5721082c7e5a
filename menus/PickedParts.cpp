// The picked-part records, their marks and the list operations.
#include "menus/PickedParts.h"

#include "acadobjects/DocLocks.h"
#include "acadobjects/DocumentServices.h"
#include "acadobjects/UndoRecording.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbEntity.h"
#include "host/db/AcDbHostApplicationServices.h"
#include "host/db/AcDbOpenObject.h"
#include "proxy/QBdim.h"
#include "proxy/QBdimHeight.h"
#include "settings/DebugLog.h"

namespace {

// Null when the host gives no application services, so every caller must test the result before
// use.
AcDbDatabase* WorkingDatabase() {
  AcDbHostApplicationServices* services = acdbHostApplicationServices();
  return services ? services->workingDatabase() : nullptr;
}

DimTextObject* RecordAt(dimObList* list, INT_PTR i) { return static_cast<DimTextObject*>(list->GetAt(i)); }

// A linear scan that returns the index of the first record the predicate accepts. A null list is
// traced under the caller's name and gives -1, the same as no match.
int FindRecord(dimObList* list, const wchar_t* caller, bool (*match)(const DimTextObject*, AcDbObjectId, int),
               AcDbObjectId id, int part) {
  if (!list) {
    TraceMsgF(L"\n%s: no list ", caller);
    return -1;
  }
  for (INT_PTR i = 0; i < list->GetSize(); ++i)
    if (match(RecordAt(list, i), id, part)) return static_cast<int>(i);
  return -1;
}

bool SamePart(const DimTextObject* r, AcDbObjectId id, int part) { return r->m_idObject == id && r->m_iPart == part; }
// A null mark never matches, so a record whose mark could not be made cannot be found or removed
// by mark.
bool SameMark(const DimTextObject* r, AcDbObjectId mark, int) { return !mark.isNull() && r->m_idMark == mark; }

// The record leaves the array before it is deleted, and its destructor then erases its mark.
void DeleteAt(dimObList* list, int index) {
  DimTextObject* record = RecordAt(list, index);
  list->RemoveAt(index);
  delete record;
}

// The mark goes without a trace in the undo history.
void EraseMark(AcDbObjectId mark) {
  AcDbDatabase* db = WorkingDatabase();
  if (mark.isNull() || !db) return;
  CDocLockScope lock(db, L"EraseMark");
  UndoRecordingScope undoOff(db, false);
  AcDbEntity* entity = nullptr;
  if (acdbOpenObject(entity, mark, AcDb::kForWrite) == Acad::eOk) {
    entity->erase();
    entity->close();
  }
  DwgRefresh();
}

}  // namespace

// m_idMark is not in the initializer list; CreateMark sets it to null before it tries to make a
// mark.
DimTextObject::DimTextObject(AcDbObjectId object, int part, int kind)
    : m_iPart(part), m_iKind(kind), m_idObject(object) {
  CreateMark(this);
}

DimTextObject::~DimTextObject() {
  // Every exception is caught here so that a failed erase cannot escape the destructor.
  try {
    EraseMark(m_idMark);
  } catch (...) {
    TraceMsg(L"\n*** ERROR ON ~DimTextObject ");
  }
}

// A chain gets a mark for the part and the kind; a height mark uses only the kind. Any other
// entity, or an open that fails, leaves the mark null.
void CreateMark(DimTextObject* record) {
  if (!record) return;
  record->m_idMark = AcDbObjectId::kNull;
  AcDbEntity* entity = nullptr;
  const Acad::ErrorStatus es = acdbOpenObject(entity, record->m_idObject, AcDb::kForRead);
  if (es != Acad::eOk) {
    TraceMsgF(L"\n acdbOpenAcDbEntity - CreateMark  es=%d", static_cast<int>(es));
    return;
  }
  if (QBdim* chain = QBdim::cast(entity)) chain->MakeMark(record->m_idMark, record->m_iPart, record->m_iKind);
  else if (QBdimHeight* mark = QBdimHeight::cast(entity)) mark->MakeMark(record->m_idMark, record->m_iKind);
  entity->close();
}

int AddObjectDim(dimObList* list, AcDbObjectId id, int part, int kind) {
  // The search comes before the null-list check, so a null list is traced and then gives -1.
  // Adding (id, 2) twice leaves the list as it was, and both calls return 1.
  const int found = FindRecord(list, L"AddObjectDim", SamePart, id, part);
  if (!list) return -1;
  if (found >= 0) {
    DeleteAt(list, found);
    return 1;
  }
  list->Add(new DimTextObject(id, part, kind));
  return 1;
}

int FindObjectDim(dimObList* list, AcDbObjectId id, int part) {
  return FindRecord(list, L"FindObjectDim", SamePart, id, part);
}

int RemoveObjectDim(dimObList* list, AcDbObjectId id, int part) {
  const int found = FindRecord(list, L"RemoveObjectDim", SamePart, id, part);
  // A null list also gives 0 here, because FindRecord then returns -1.
  if (found < 0) return 0;
  DeleteAt(list, found);
  return 1;
}

int FindObjectDimMark(dimObList* list, AcDbObjectId markId) {
  return FindRecord(list, L"FindObjectDimMark", SameMark, markId, 0);
}

int RemoveObjectDimByMark(dimObList* list, AcDbObjectId markId) {
  const int found = FindRecord(list, L"RemoveObjectDimByMark", SameMark, markId, 0);
  // Unlike RemoveObjectDim, a null list is reported as -1 and a mark that is not in the list as 0.
  if (!list) return -1;
  if (found < 0) return 0;
  DeleteAt(list, found);
  return 1;
}

void EmptyObjectDims(dimObList* list) {
  if (!list) return;
  while (list->GetSize() > 0) DeleteAt(list, static_cast<int>(list->GetSize() - 1));
}
