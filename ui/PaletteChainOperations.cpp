// The palette menu's operations on many chains: ApplyChainOperation over a user selection, and
// the manual-change marks (UTextMarkMake, UTextMarkClear) over model space.
#include "ui/ChainOperations.h"

#include "acadobjects/AcadVars.h"
#include "acadobjects/DocumentServices.h"
#include "acadobjects/EntityServices.h"
#include "acadobjects/XDataRecords.h"
#include "frame/MainPalette.h"
#include "frame/ProductTitle.h"
#include "frame/ResourceString.h"
#include "host/db/AcDbBlockTable.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbOpenObject.h"
#include "host/ed/CommandLine.h"
#include "host/ed/SelectionSet.h"
#include "host/mfc/MessageBox.h"
#include "host/mfc/WaitCursor.h"
#include "host/rx/ads.h"
#include "host/win/Window.h"
#include "proxy/QBdim.h"
#include "settings/GlobDimOptions.h"
#include "ui/DlgMain.h"
#include "ui/PaletteHiddenForPick.h"

namespace {

// The operation's own text of the message; the palette's menu shows the resource string 32927.
const wchar_t* const kCommandActive = L"Befehl %s is aktiv!\nBitte beenden Sie zuerst diesen Befehl.";

bool RefuseWhileCommandActive() {
  const CString command = GetActiveCommand(true);
  if (command.IsEmpty()) return false;
  CString text;
  text.Format(kCommandActive, static_cast<const wchar_t*>(command));
  MessageBoxW(adsw_acadMainWnd(), text, kProductTitle, MB_OK | MB_ICONINFORMATION);
  return true;
}

// The codes that change only what a chain shows (sum, leaders, automatic places): chains take
// them in every palette mode.
bool IsDisplayCode(int code) {
  return code == CHAINOP_AUTO_TEXTS || code == CHAINOP_SUM_HIDE || code == CHAINOP_SUM_SHOW ||
         code == CHAINOP_LEADERS_REMOVE || code == CHAINOP_LEADERS_DRAW;
}

bool PaletteTakesChains() {
  return !dlgMyApp || dlgMyApp->m_iCurrentMode == MODE_ALL || dlgMyApp->m_iCurrentMode == MODE_DIM;
}

void ApplyDisplayCode(QBdim& chain, int code) {
  const int n = chain.GetExtensions();
  switch (code) {
    case CHAINOP_SUM_HIDE: chain.arrayInt.SetAtGrow(IND_I_SumStatus, 2); break;
    case CHAINOP_SUM_SHOW: chain.arrayInt.SetAtGrow(IND_I_SumStatus, 1); break;
    case CHAINOP_AUTO_TEXTS: chain.AdjustTextsAuto(); break;
    case CHAINOP_LEADERS_REMOVE:
    case CHAINOP_LEADERS_DRAW:
      for (int k = 1; k < n; ++k) chain.SetLeader(k, code == CHAINOP_LEADERS_DRAW ? 1 : 0);
      break;
    default: break;
  }
  chain.recordGraphicsModified();
}

void ApplyLayoutCode(QBdim& chain, int code) {
  if (code >= -200 && code <= 89) {
    chain.Regenerate(code);
  } else if (code == CHAINOP_ALIGN_UCS) {
    chain.SetCoordSystem(nullptr);
    chain.DimRefresh(0);
    chain.AdjustTexts(0);
  } else if (code == CHAINOP_CENTRE_TEXTS) {
    chain.AdjustTexts('C');
  } else if (code >= 90) {
    chain.DimRefresh(code - 100);
  } else {
    const int n = chain.GetExtensions();
    for (int k = 1; k < n; ++k) chain.SetUserText(k, nullptr);
    chain.recordGraphicsModified();
  }
}

// Applies `code` to the chain `id` when it is one and the code is for it; true when handled.
bool ApplyToObject(AcDbObjectId id, int code) {
  AcDbEntity* entity = nullptr;
  if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk || !entity) return false;
  QBdim* chain = entity->isKindOf(QBdim::desc()) ? static_cast<QBdim*>(entity) : nullptr;
  const bool display = IsDisplayCode(code);
  bool handled = false;
  // Height marks (codes 100 and 101) are not part of this version of the add-on.
  if (chain && (display || PaletteTakesChains()) && chain->upgradeOpen() == Acad::eOk) {
    if (display) {
      ApplyDisplayCode(*chain, code);
    } else {
      ApplyLayoutCode(*chain, code);
    }
    handled = true;
  }
  entity->close();
  return handled;
}

// The objects the user selects (no filter): RTNORM with their ids, else RTCAN or RTERROR.
int SelectAnyObjects(AcDbObjectIdArray& picked) {
  ads_name set = {0, 0};
  const int result = acedSSGet(nullptr, nullptr, nullptr, nullptr, set);
  if (result != RTNORM) return result;
  TakeSelectionIds(set, picked);
  return RTNORM;
}

// The ids of model-space entities of `db` that carry the manual-change mark record.
AcDbObjectIdArray MarkIds(AcDbDatabase* db) {
  AcDbObjectIdArray ids;
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return ids;
  AcDbBlockTableRecordIterator* it = nullptr;
  space->newIterator(it);
  space->close();
  for (; it && !it->done(); it->step()) {
    AcDbEntity* entity = nullptr;
    if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk || !entity) continue;
    resbuf* record = entity->xData(XDATA_APP_UT_MARK);
    if (record) ids.append(entity->objectId());
    acutRelRb(record);
    entity->close();
  }
  delete it;
  return ids;
}

// One mark over each manual text of the chain `id`; the number made.
int MarkManualTexts(AcDbObjectId id) {
  QBdim* chain = nullptr;
  if (acdbOpenObject(chain, id, AcDb::kForRead) != Acad::eOk || !chain) return 0;
  int count = 0;
  const int n = chain->GetExtensions();
  for (int k = 1; k < n; ++k) {
    if (chain->GetUserText(k).IsEmpty()) continue;
    AcDbObjectId mark;
    chain->MakeMark(mark, k, 4);
    ++count;
  }
  chain->close();
  return count;
}

void PrintCount(UINT resource, int count) {
  CString text;
  text.Format(LoadResString(resource), count);
  acutPrintf(L"%s", static_cast<const wchar_t*>(text));
  acedPostCommandPrompt();
}

}  // namespace

int ApplyChainOperation(AcDbObjectIdArray& ids, const wchar_t* prompt, int code) {
  if (RefuseWhileCommandActive()) return 0;
  AcDbDatabase* db = CurDwg();
  if (!db) return 0;
  bool picked = false;
  {
    PaletteHiddenForPick hidden;
    if (prompt && *prompt) acutPrintf(L"%s", prompt);
    AcDbObjectIdArray objects;
    picked = SelectAnyObjects(objects) == RTNORM;
    if (picked) {
      CDocLockScope lock(db);
      for (int i = 0; i < objects.length(); ++i) {
        if (ApplyToObject(objects[i], code)) ids.append(objects[i]);
      }
    }
  }
  if (picked) DwgRefresh();
  SetFocus(adsw_acadMainWnd());
  return picked ? ids.length() : 0;
}

int UTextMarkClear() {
  CWaitCursor wait;
  int count = 0;
  AcDbDatabase* db = CurDwg();
  if (db) {
    CDocLockScope lock(db);
    const AcDbObjectIdArray marks = MarkIds(db);
    for (int i = 0; i < marks.length(); ++i) {
      if (EraseObject(db, marks[i]) == Acad::eOk) ++count;
    }
  }
  DwgRefresh();
  PrintCount(32904, count);
  return 1;
}

int UTextMarkMake() {
  UTextMarkClear();
  CWaitCursor wait;
  int count = 0;
  AcDbDatabase* db = CurDwg();
  if (db) {
    CDocLockScope lock(db);
    // The chains are collected first: a mark is appended to the model space being walked.
    AcDbObjectIdArray chains;
    GetZenkoraObjects(chains, 2, db);
    // Height marks with manual values are not part of this version of the add-on.
    for (int i = 0; i < chains.length(); ++i) count += MarkManualTexts(chains[i]);
  }
  DwgRefresh();
  PrintCount(32905, count);
  return 1;
}
