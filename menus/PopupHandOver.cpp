// The hand-over from a chain's menu item to the posted command "QTRV_ZenkoraPopUp", and the frame
// in which that command runs the item: the menu is shown outside any command, where the drawing
// must not change, so the work waits for the command, where the document can be locked.
#include "menus/PopupHandOver.h"

#include "acadobjects/DocLocks.h"
#include "acadobjects/EntityServices.h"
#include "acadobjects/Messages.h"
#include "frame/ModuleHandles.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbHostApplicationServices.h"
#include "host/db/AcDbObjectId.h"
#include "host/db/AcDbOpenObject.h"
#include "host/ed/CommandLine.h"
#include "host/mfc/Exceptions.h"
#include "menus/AddMeasuredPoints.h"
#include "proxy/QBdim.h"
#include "settings/DebugLog.h"
#include "settings/GlobDimOptions.h"

namespace {

const UINT IDS_LOCKED_LAYER = 32903;
const int kBusyMenuOperation = 8;

AcDbDatabase* WorkingDatabase() {
  AcDbHostApplicationServices* services = acdbHostApplicationServices();
  return services ? services->workingDatabase() : nullptr;
}

// A graphics change on the chain, so the display lets go of the menu's selection highlight.
void RecordChainGraphics(AcDbObjectId id) {
  QBdim* chain = nullptr;
  if (id.isNull() || acdbOpenObject(chain, id, AcDb::kForRead) != Acad::eOk) return;
  CDocLockScope lock(WorkingDatabase(), L"OnPopupCommand");
  if (chain->upgradeOpen() == Acad::eOk) chain->recordGraphicsModified();
  chain->close();
}

// What the menu command holds while an item runs, given back in the frame's order however the
// item ends: the chain closed (when the item left it open), the document unlocked, the busy
// state back to idle.
class MenuOperationFrame {
 public:
  MenuOperationFrame() = default;
  ~MenuOperationFrame() {
    if (m_pChain) m_pChain->close();
    if (m_pLockedDb) UnlockDB(m_pLockedDb);
    if (m_bBusy && pGlobDimOptions) pGlobDimOptions->iBusyState = 0;
  }
  MenuOperationFrame(const MenuOperationFrame&) = delete;
  MenuOperationFrame& operator=(const MenuOperationFrame&) = delete;

  void Start(AcDbDatabase* db) {
    m_bBusy = true;
    if (pGlobDimOptions) pGlobDimOptions->iBusyState = kBusyMenuOperation;
    UnlockAll();
    if (LockDb(db)) m_pLockedDb = db;
  }

  QBdim* m_pChain = nullptr;

 private:
  AcDbDatabase* m_pLockedDb = nullptr;
  bool m_bBusy = false;
};

// The operation of a chain menu item; the chain is open for read.
void RunChainItem(int item, QBdim*& chain) {
  switch (item) {
    case IDM_ADD_MEASURED_POINTS:
      AddMeasuredPoints(chain);
      return;
    default:
      ShowMessageFormat(L"Unknown menu ID %d ", item);
      return;
  }
}

void RunStoredItem() {
  const AcDbObjectId id = GetPopupObject();
  AcDbDatabase* db = WorkingDatabase();
  if (id.isNull() || !db) return;
  MenuOperationFrame frame;
  const Acad::ErrorStatus es = acdbOpenObject(frame.m_pChain, id, AcDb::kForRead);
  SetPopupObject(AcDbObjectId::kNull);
  if (es != Acad::eOk) {
    frame.m_pChain = nullptr;
    TraceMsgF(L"\n QTRV_OnPopupKorvex: the chain cannot be opened, es=%d ", static_cast<int>(es));
    return;
  }
  if (IsOnLockedLayer(frame.m_pChain, false)) {
    ShowMessageId(IDS_LOCKED_LAYER);
    return;
  }
  frame.Start(db);
  RunChainItem(GetPopupItem(), frame.m_pChain);
}

}  // namespace

void OnPopupCommand(int item, AcDbObjectId* id) {
  try {
    SetPopupItem(item);
    SetPopupObject(id ? *id : AcDbObjectId::kNull);
    if (id) RecordChainGraphics(*id);
    acedPostCommand(L"QTRV_ZenkoraPopUp ");
  } catch (CException* e) {
    e->Delete();
    TraceMsg(L"\n*** ERROR ON OnPopupCommand ");
  } catch (...) {
    TraceMsg(L"\n*** ERROR ON OnPopupCommand ");
  }
}

void QTRV_OnPopupKorvex() {
  try {
    RunStoredItem();
  } catch (CException* e) {
    e->Delete();
    acutPrintf(L"\n ERROR ON PopupKorvex");
  } catch (...) {
    acutPrintf(L"\n ERROR ON PopupKorvex");
  }
}
