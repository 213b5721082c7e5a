// The hand-over from a menu item to the posted commands "QTRV_ZenkoraPopUp" (chains and formatted
// host objects) and "QTRV_ZenkoraPopUpH" (height marks), and the frame in which those commands
// run the item: the menu is shown outside any command, where the drawing must not change, so the
// work waits for the command, where the document can be locked.
#include "menus/PopupHandOver.h"

#include "acadobjects/AcadObjectMenu.h"
#include "acadobjects/DocLocks.h"
#include "acadobjects/EntityServices.h"
#include "acadobjects/Messages.h"
#include "frame/MainPalette.h"
#include "frame/ModuleHandles.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbHostApplicationServices.h"
#include "host/db/AcDbObjectId.h"
#include "host/db/AcDbOpenObject.h"
#include "host/ed/CommandLine.h"
#include "host/mfc/Exceptions.h"
#include "menus/ChainMenuItems.h"
#include "menus/ContextMenus.h"
#include "menus/HeightMarkOperations.h"
#include "proxy/QBdim.h"
#include "proxy/QBdimHeight.h"
#include "settings/DebugLog.h"
#include "settings/GlobDimOptions.h"

namespace {

const UINT IDS_LOCKED_LAYER = 32903;
const int kBusyMenuOperation = 8;
const int IDM_CURRENT_FORMAT_AS_DEFAULT = 32800;

AcDbDatabase* WorkingDatabase() {
  AcDbHostApplicationServices* services = acdbHostApplicationServices();
  return services ? services->workingDatabase() : nullptr;
}

// A graphics change on the object when it is a T, so the display lets go of the menu's selection
// highlight.
template <class T>
void RecordGraphics(AcDbObjectId id, const wchar_t* tag) {
  T* object = nullptr;
  if (id.isNull() || acdbOpenObject(object, id, AcDb::kForRead) != Acad::eOk) return;
  CDocLockScope lock(WorkingDatabase(), tag);
  if (object->upgradeOpen() == Acad::eOk) object->recordGraphicsModified();
  object->close();
}

// What a menu command holds while an item runs, given back in the frame's order however the
// item ends: the object closed (when the item left it open), the document unlocked, the busy
// state back to idle.
template <class T>
class MenuOperationFrame {
 public:
  MenuOperationFrame() = default;
  ~MenuOperationFrame() {
    if (m_pObject) m_pObject->close();
    if (m_pLockedDb) UnlockDB(m_pLockedDb);
    if (m_bBusy && pGlobDimOptions) pGlobDimOptions->iBusyState = 0;
  }
  MenuOperationFrame(const MenuOperationFrame&) = delete;
  MenuOperationFrame& operator=(const MenuOperationFrame&) = delete;

  // Opens the stored object for read and clears the stored id; false when it is no T.
  bool Open(AcDbObjectId id) {
    const Acad::ErrorStatus es = acdbOpenObject(m_pObject, id, AcDb::kForRead);
    SetPopupObject(AcDbObjectId::kNull);
    if (es == Acad::eOk) return true;
    m_pObject = nullptr;
    return false;
  }

  // False (after message 32903) for an object on a locked layer; otherwise busy and locked.
  bool Start(AcDbDatabase* db) {
    if (IsOnLockedLayer(m_pObject, false)) {
      ShowMessageId(IDS_LOCKED_LAYER);
      return false;
    }
    m_bBusy = true;
    if (pGlobDimOptions) pGlobDimOptions->iBusyState = kBusyMenuOperation;
    UnlockAll();
    if (LockDb(db)) m_pLockedDb = db;
    return true;
  }

  T* m_pObject = nullptr;

 private:
  AcDbDatabase* m_pLockedDb = nullptr;
  bool m_bBusy = false;
};

// The operation of a chain menu item; the chain is open for read.
void RunChainItem(int item, QBdim*& chain) {
  if (RunChainMenuItem(item, chain)) return;
  ShowMessageFormat(L"Unknown menu ID %d ", item);
}

void RunStoredItem() {
  const AcDbObjectId id = GetPopupObject();
  const int item = GetPopupItem();
  AcDbDatabase* db = WorkingDatabase();
  if (id.isNull() || !db) return;
  // "Akt.Format -> Vorgabe" comes before the frame, for chains and host objects alike.
  if (item == IDM_CURRENT_FORMAT_AS_DEFAULT) {
    SetPopupObject(AcDbObjectId::kNull);
    CurrentFormatAsDefault(id);
    return;
  }
  {
    MenuOperationFrame<QBdim> frame;
    if (frame.Open(id)) {
      if (frame.Start(db)) RunChainItem(item, frame.m_pObject);
      return;
    }
  }
  AcadObjectMenu(item, id);
}

void RunStoredHeightItem() {
  AcDbDatabase* db = WorkingDatabase();
  if (!db) return;
  MenuOperationFrame<QBdimHeight> frame;
  if (!frame.Open(GetPopupObject()) || !frame.Start(db)) return;
  RunHeightMarkItem(GetPopupItem(), frame.m_pObject);
}

// Stores the choice for the command that runs it.
void StoreChoice(int item, const AcDbObjectId* id) {
  SetPopupItem(item);
  SetPopupObject(id ? *id : AcDbObjectId::kNull);
}

}  // namespace

void OnPopupCommand(int item, AcDbObjectId* id) {
  try {
    StoreChoice(item, id);
    if (id) RecordGraphics<QBdim>(*id, L"OnPopupCommand");
    acedPostCommand(L"QTRV_ZenkoraPopUp ");
  } catch (CException* e) {
    e->Delete();
    TraceMsg(L"\n*** ERROR ON OnPopupCommand ");
  } catch (...) {
    TraceMsg(L"\n*** ERROR ON OnPopupCommand ");
  }
}

void OnPopupCommandH(int item, AcDbObjectId* id) {
  try {
    StoreChoice(item, id);
    if (id) RecordGraphics<QBdimHeight>(*id, L"OnPopupCommandH");
    // The two alignment items run at once, from the menu itself.
    if (item == IDM_HDIM_ALIGN_VERTICAL || item == IDM_HDIM_ALIGN_TO_LINE) {
      QTRV_OnPopupKorvexH();
      return;
    }
    acedPostCommand(L"QTRV_ZenkoraPopUpH ");
  } catch (CException* e) {
    e->Delete();
    TraceMsg(L"\n*** ERROR ON OnPopupCommandH ");
  } catch (...) {
    TraceMsg(L"\n*** ERROR ON OnPopupCommandH ");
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

void QTRV_OnPopupKorvexH() {
  try {
    RunStoredHeightItem();
  } catch (CException* e) {
    e->Delete();
    TraceMsg(L"\n ERROR ON PopupKorvexH");
    acutPrintf(L"\n ERROR ON PopupKorvexH");
  } catch (...) {
    TraceMsg(L"\n ERROR ON PopupKorvexH");
    acutPrintf(L"\n ERROR ON PopupKorvexH");
  }
}
