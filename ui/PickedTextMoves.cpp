// The picked texts of the text-position dialog placed, moved and put back, each chain opened in
// turn; a chain that cannot be opened is passed over and its mark stays as it is.
#include "ui/PickedTextMoves.h"

#include <utility>
#include <vector>

#include "acadobjects/DocumentServices.h"
#include "acadobjects/Messages.h"
#include "acadobjects/UndoRecording.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbHostApplicationServices.h"
#include "host/db/AcDbOpenObject.h"
#include "host/ge/AcGeMatrix3d.h"
#include "host/mfc/Exceptions.h"
#include "proxy/QBdim.h"
#include "settings/DebugLog.h"
#include "settings/GlobDimOptions.h"

namespace {

AcDbDatabase* WorkingDatabase() {
  AcDbHostApplicationServices* services = acdbHostApplicationServices();
  return services ? services->workingDatabase() : nullptr;
}

DimTextObject* RecordAt(dimObList& list, INT_PTR i) { return static_cast<DimTextObject*>(list.GetAt(i)); }

// The display catches up with the changes; a failure says so and the step goes on.
void FlushGraphics() {
  try {
    DwgRefresh();
  } catch (CException* e) {
    e->Delete();
    ShowMessage(L"Any ERROR ON flushGraphics");
  } catch (...) {
    ShowMessage(L"Any ERROR ON flushGraphics");
  }
}

// The chain of a record open for write, or null (traced) when it cannot be had.
QBdim* OpenChainForWrite(const DimTextObject* record) {
  QBdim* chain = nullptr;
  const Acad::ErrorStatus es = acdbOpenObject(chain, record->m_idObject, AcDb::kForWrite);
  if (es == Acad::eOk) return chain;
  TraceMsgF(L"\nMovePickedTexts: chain not opened es=%d", static_cast<int>(es));
  return nullptr;
}

void MoveMark(AcDbObjectId mark, const AcGeVector3d& by) {
  AcDbEntity* entity = nullptr;
  if (mark.isNull() || acdbOpenObject(entity, mark, AcDb::kForWrite) != Acad::eOk) return;
  entity->transformBy(AcGeMatrix3d::translation(by));
  entity->close();
}

// Gives text `part` its code, with the chain's layer released for the change; false when the
// chain could not be opened.
bool SetCode(const DimTextObject* record, int code) {
  AcDbEntity* entity = nullptr;
  const Acad::ErrorStatus es = acdbOpenObject(entity, record->m_idObject, AcDb::kForRead);
  if (es != Acad::eOk) {
    TraceMsgF(L"\nSetPickedTextsLocation: chain not opened es=%d", static_cast<int>(es));
    return false;
  }
  const int released = ReleaseLayer(entity);
  if (entity->upgradeOpen() == Acad::eOk) {
    if (QBdim* chain = QBdim::cast(entity)) {
      chain->SetDimTextCode(record->m_iPart, code);
      chain->recordGraphicsModified();
      chain->PlaceText(record->m_iPart);
    }
  }
  RestoreLayer(entity, released);
  entity->close();
  return true;
}

}  // namespace

int SetPickedTextsLocation(dimObList& list, int code) {
  AcDbDatabase* db = WorkingDatabase();
  if (!db) return 0;
  CDocLockScope lock(db, L"SetPickedTextsLocation");
  std::vector<std::pair<AcDbObjectId, int>> parts;
  for (INT_PTR i = 0; i < list.GetSize(); ++i) parts.emplace_back(RecordAt(list, i)->m_idObject, RecordAt(list, i)->m_iPart);
  int placed = 0;
  for (const auto& part : parts) {
    // The record goes from the front of the list and comes back at its end with a new mark
    // around the text's new place, so the list keeps its order.
    DimTextObject* record = RecordAt(list, 0);
    if (!SetCode(record, code)) {
      list.RemoveAt(0);
      list.Add(record);
      continue;
    }
    ++placed;
    RemoveObjectDim(&list, part.first, part.second);
    AddObjectDim(&list, part.first, part.second, 1);
  }
  FlushGraphics();
  return placed;
}

double TextStepDistance(int step) {
  if (!pGlobDimOptions) return 0.0;
  double scale = pGlobDimOptions->GetDouble(IND_D_ScaleVal);
  if (scale == 0.0) scale = 0.01;
  return pGlobDimOptions->GetDouble(IND_D_AcadUnits) * step / scale;
}

int MovePickedTexts(dimObList& list, double distance, const wchar_t* direction) {
  AcDbDatabase* db = WorkingDatabase();
  if (!db) return 0;
  CDocLockScope lock(db, L"MovePickedTexts");
  int moved = 0;
  for (INT_PTR i = 0; i < list.GetSize(); ++i) {
    const DimTextObject* record = RecordAt(list, i);
    AcGeVector3d by;
    {
      UndoRecordingScope undoOn(db, true);
      QBdim* chain = OpenChainForWrite(record);
      if (!chain) continue;
      const AcGePoint3d before = chain->GetPointExt2(record->m_iPart);
      if (direction) chain->MoveText(record->m_iPart, distance, direction);
      else chain->PlaceText(record->m_iPart);
      by = chain->GetPointExt2(record->m_iPart) - before;
      chain->recordGraphicsModified();
      chain->close();
      ++moved;
    }
    UndoRecordingScope undoOff(db, false);
    MoveMark(record->m_idMark, by);
  }
  FlushGraphics();
  return moved;
}
