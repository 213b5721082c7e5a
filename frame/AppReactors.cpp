// The editor reactor (command starts and ends) and the database reactor (objects appended) of the
// module, and the reactor pause flag. Between the start and the end of one of the wrapper
// commands of host dimensions and texts the new objects of that kind are collected; at the end
// of the command they are marked and formatted.
#include "frame/AppReactors.h"

#include <algorithm>
#include <vector>

#include "acadobjects/AcadFormatting.h"
#include "acadobjects/AppendedObjectLayer.h"
#include "acadobjects/DocLocks.h"
#include "acadobjects/DocumentServices.h"
#include "acadobjects/XDataRecords.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbDatabaseReactor.h"
#include "host/db/AcDbDimension.h"
#include "host/db/AcDbMText.h"
#include "host/db/AcDbOpenObject.h"
#include "host/db/AcDbText.h"
#include "host/ed/CommandLine.h"
#include "host/ed/EditorReactor.h"
#include "host/mfc/CString.h"
#include "host/mfc/Exceptions.h"
#include "settings/DebugLog.h"

int bReactorPaused = 0;

namespace {

const int COLLECT_NOTHING = 0;
const int COLLECT_DIMENSIONS = 2;
const int COLLECT_TEXTS = 5;

// Runs a notification's work; whatever it throws is traced, never passed to the host.
template <class Work>
void Guarded(const wchar_t* name, Work&& work) {
  try {
    work();
  } catch (CException* e) {
    e->Delete();
    TraceMsgF(L"zenkora reactor %s: exception\n", name);
  } catch (...) {
    TraceMsgF(L"zenkora reactor %s: exception\n", name);
  }
}

bool IsHostText(const AcDbObject* object) { return AcDbText::cast(object) || AcDbMText::cast(object); }

class AsdkEditorReactor : public AcEditorReactor {
 public:
  AcDbObjectIdArray m_idArray;
  int m_iCollectKind = COLLECT_NOTHING;

  void AddId(AcDbObjectId id) {
    if (!Has(id)) m_idArray.append(id);
  }
  bool Has(AcDbObjectId id) const {
    for (int k = 0; k < m_idArray.length(); ++k)
      if (m_idArray[k] == id) return true;
    return false;
  }
  void Clear() {
    m_idArray.setLogicalLength(0);
    m_iCollectKind = COLLECT_NOTHING;
  }

  void commandWillStart(const ACHAR* cmdStr) override {
    Guarded(L"commandWillStart", [&] {
      CString name(cmdStr);
      name.MakeUpper();
      if (name == L"EXPLODE" || name.Find(L"BLOCK") >= 0) bReactorPaused = 1;
      if (name == L"QTRV_DIMANGULAR" || name == L"QTRV_DIMRADIUS" || name == L"QTRV_DIMDIAMETER") {
        Clear();
        m_iCollectKind = COLLECT_DIMENSIONS;
      } else if (name == L"QTRV_ZENKORAMTEXT" || name == L"QTRV_ZENKORATEXT") {
        Clear();
        m_iCollectKind = COLLECT_TEXTS;
      }
    });
  }

  void commandEnded(const ACHAR* cmdStr) override {
    Guarded(L"commandEnded", [&] { Ended(cmdStr); });
  }

  void commandCancelled(const ACHAR* cmdStr) override {
    Guarded(L"commandCancelled", [&] {
      Ended(cmdStr);
      Clear();
      bReactorPaused = 0;
    });
  }

  void commandFailed(const ACHAR* cmdStr) override {
    Guarded(L"commandFailed", [&] {
      Clear();
      if (CString(cmdStr).CompareNoCase(L"EXPLODE") == 0) bReactorPaused = 0;
    });
  }

 private:
  void Ended(const ACHAR* cmdStr) {
    CString name(cmdStr);
    name.MakeUpper();
    if (name == L"EXPLODE" || name.Find(L"BLOCK") >= 0) {
      bReactorPaused = 0;
      Clear();
      return;
    }
    // The wrapper's own end comes before the host command it queued has made anything.
    if (m_idArray.isEmpty()) return;
    if (m_iCollectKind == COLLECT_NOTHING) {
      Clear();
      return;
    }
    bReactorPaused = 1;
    const AcDbObjectIdArray ids = m_idArray;
    for (int k = 0; k < ids.length(); ++k) FormatCollected(ids[k]);
    bReactorPaused = 0;
    Clear();
  }

  // Marks and formats one object the wrapper's command made.
  static void FormatCollected(AcDbObjectId id) {
    AcDbEntity* entity = nullptr;
    if (id.isNull() || acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk || !entity) return;
    if (!IsZenkoraObject(entity)) SetZenkoraObject(entity, true);
    if (IsHostText(entity))
      ActualizeZenkoraText(entity);
    else if (AcDbDimension* dim = AcDbDimension::cast(entity))
      SetZenkoraStyle(dim);
    else
      TraceMsg(L"zenkora reactor: a collected object is neither a text nor a dimension\n");
    entity->close();
  }
};

class AsdkDbReactor : public AcDbDatabaseReactor {
 public:
  std::vector<const AcDbDatabase*> m_watched;

  void objectAppended(const AcDbDatabase* db, const AcDbObject* object) override;
  void goodbye(const AcDbDatabase* db) override {
    m_watched.erase(std::remove(m_watched.begin(), m_watched.end(), db), m_watched.end());
  }
};

AsdkEditorReactor* pEditorReactor = nullptr;
AsdkDbReactor* pDbReactor = nullptr;

void AsdkDbReactor::objectAppended(const AcDbDatabase*, const AcDbObject* object) {
  Guarded(L"objectAppended", [&] {
    if (bReactorPaused || !object || object->isUndoing()) return;
    if (!object->isA()) {
      acutPrintf(L" DIM:!isA() ");
      return;
    }
    if (!pEditorReactor) return;
    const int kind = pEditorReactor->m_iCollectKind;
    const bool wanted = (kind == COLLECT_DIMENSIONS && AcDbDimension::cast(object)) ||
                        (kind == COLLECT_TEXTS && IsHostText(object));
    // Marking happens at the command's end: the object is still being appended here.
    if (!wanted) return;
    pEditorReactor->AddId(object->objectId());
    // The appender holds the object open for write: it goes on its layer now, before it is drawn.
    if (object->isWriteEnabled()) PlaceAppendedObject(const_cast<AcDbEntity*>(AcDbEntity::cast(object)));
  });
}

}  // namespace

void StartAppReactors() {
  if (!pEditorReactor && acedEditor) {
    pEditorReactor = new AsdkEditorReactor;
    acedEditor->addReactor(pEditorReactor);
  }
  bReactorPaused = 0;
  if (!pDbReactor) pDbReactor = new AsdkDbReactor;
}

void StopAppReactors() {
  if (pEditorReactor) {
    if (acedEditor) acedEditor->removeReactor(pEditorReactor);
    delete pEditorReactor;
    pEditorReactor = nullptr;
  }
  if (!pDbReactor) return;
  for (const AcDbDatabase* db : pDbReactor->m_watched) db->removeReactor(pDbReactor);
  delete pDbReactor;
  pDbReactor = nullptr;
}

void AttachDatabaseReactorToCurrentDrawing() {
  if (!pDbReactor) return;
  AcDbDatabase* db = CurDwg();
  if (!db) return;
  CDocLockScope lock(db);
  StartAppReactors();
  if (std::find(pDbReactor->m_watched.begin(), pDbReactor->m_watched.end(), db) != pDbReactor->m_watched.end()) return;
  db->addReactor(pDbReactor);
  pDbReactor->m_watched.push_back(db);
}

void AddCollectedId(AcDbObjectId id) {
  if (pEditorReactor) pEditorReactor->AddId(id);
}

bool IsCollectedId(AcDbObjectId id) { return pEditorReactor && pEditorReactor->Has(id); }
