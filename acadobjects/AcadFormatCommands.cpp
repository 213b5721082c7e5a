// The batch commands over host dimensions and texts: one selection, each object opened, worked on
// and closed in turn, the count of those handled printed at the end.
#include "acadobjects/AcadFormatCommands.h"

#include "acadobjects/AcadFormatting.h"
#include "acadobjects/DocLocks.h"
#include "acadobjects/DocumentServices.h"
#include "acadobjects/EntityServices.h"
#include "acadobjects/XDataRecords.h"
#include "frame/AppReactors.h"
#include "frame/MainPalette.h"
#include "frame/ResourceString.h"
#include "host/db/AcDbDimension.h"
#include "host/db/AcDbOpenObject.h"
#include "host/ed/CommandLine.h"
#include "settings/DebugLog.h"

namespace {

const UINT IDS_SELECT_TO_UPDATE = 32804;
const UINT IDS_VALID_OBJECTS = 32881;

// What a batch does with one object open for read; true when it counts as handled.
typedef bool (*ObjectWork)(AcDbEntity* entity);

// Selects by type, works on each object that can be opened and is not on a locked layer, and
// prints the count. `pause` sets the reactor pause flag for the run.
int RunBatch(const wchar_t* pattern, const wchar_t* pattern2, ObjectWork work, bool pause, bool print) {
  AcDbObjectIdArray ids;
  SelectByType(ids, GetResString(IDS_SELECT_TO_UPDATE), pattern, pattern2);
  const int oldPause = bReactorPaused;
  if (pause) bReactorPaused = 1;
  int count = 0;
  {
    CDocLockScope lock(CurDwg());
    bool lockedLayerSaid = false;
    for (int k = 0; k < ids.length(); ++k) {
      AcDbEntity* entity = nullptr;
      if (acdbOpenObject(entity, ids[k], AcDb::kForRead) != Acad::eOk || !entity) continue;
      // Objects on locked layers stay as they are; the message comes once.
      if (IsOnLockedLayer(entity, !lockedLayerSaid)) {
        lockedLayerSaid = true;
        entity->close();
        continue;
      }
      if (work(entity)) ++count;
      entity->close();
    }
  }
  bReactorPaused = oldPause;
  if (print) acutPrintf(GetResString(IDS_VALID_OBJECTS), count);
  return count;
}

bool FormatDimension(AcDbEntity* entity) {
  AcDbDimension* dim = AcDbDimension::cast(entity);
  if (!dim || !SetZenkoraObject(dim, true)) return false;
  dim->setDimensionText(L"");
  SetZenkoraStyle(dim);
  return true;
}

bool FormatText(AcDbEntity* entity) {
  if (!SetZenkoraObject(entity, true)) return false;
  ActualizeZenkoraText(entity);
  return true;
}

bool UnmarkText(AcDbEntity* entity) {
  if (!IsZenkoraObject(entity)) return false;
  SetZenkoraObject(entity, false);
  return true;
}

bool UpdateFormattedText(AcDbEntity* entity) { return IsZenkoraObject(entity) && ActualizeZenkoraText(entity); }

// The formatting takes the palette's settings: it is made (hidden) when it does not exist.
bool EnsurePalette() {
  if (dlgMyApp) return true;
  if (StartApp(false)) return true;
  TraceMsg(L"zenkora formatting: the palette cannot be created\n");
  return false;
}

}  // namespace

void SetZenkoraDimsCommand() {
  if (!EnsurePalette()) return;
  RunBatch(L"*DIMENSION*", nullptr, &FormatDimension, false, true);
}

void SetZenkoraTextsCommand() {
  if (!EnsurePalette()) return;
  RunBatch(L"*TEXT", nullptr, &FormatText, false, true);
}

void UnsetZenkoraTextsCommand() { RunBatch(L"*TEXT", nullptr, &UnmarkText, true, true); }

int ActualizeZenkoraTexts() { return RunBatch(L"*TEXT", nullptr, &UpdateFormattedText, true, true); }
