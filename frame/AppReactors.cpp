// The editor reactor (command starts and ends, drawings closing, the annotation scale) and the
// database reactor (objects appended, modified and erased) of the module, and the reactor pause
// flag. Between the start and the end of a command the objects it touches are collected; at its
// end they are refreshed or formatted, by the command's name.
#include "frame/AppReactors.h"

#include <algorithm>
#include <vector>

#include "acadobjects/AppendedObjectLayer.h"
#include "acadobjects/DocLocks.h"
#include "acadobjects/DocumentServices.h"
#include "acadobjects/EntityServices.h"
#include "frame/CommandFollowUp.h"
#include "frame/HeightGroupErase.h"
#include "frame/MainPalette.h"
#include "frame/ResourceOverride.h"
#include "host/ap/AcApDocManager.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbDatabaseReactor.h"
#include "host/db/AcDbDimension.h"
#include "host/db/AcDbMText.h"
#include "host/db/AcDbText.h"
#include "host/ed/CommandLine.h"
#include "host/ed/EditorReactor.h"
#include "host/ed/SysVars.h"
#include "host/mfc/CString.h"
#include "host/mfc/Exceptions.h"
#include "host/mfc/ModuleState.h"
#include "host/win/Window.h"
#include "proxy/QBdimHeight.h"
#include "settings/DebugLog.h"
#include "settings/GlobDimOptions.h"
#include "ui/DlgMain.h"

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

CString UpperName(const ACHAR* name) {
  CString upper(name ? name : L"");
  upper.MakeUpper();
  return upper;
}

bool Contains(const CString& name, const wchar_t* part) { return name.Find(part) >= 0; }

bool ContainsAny(const CString& name, std::initializer_list<const wchar_t*> parts) {
  return std::any_of(parts.begin(), parts.end(), [&](const wchar_t* part) { return Contains(name, part); });
}

bool IsHostText(const AcDbObject* object) { return AcDbText::cast(object) || AcDbMText::cast(object); }

// Explode and block commands write many objects of their own; the database reactor pauses.
bool IsPausingCommand(const CString& name) { return name == L"EXPLODE" || Contains(name, L"BLOCK"); }

// The general switches that show the measured points and the sum, set for the drawing's output.
int GeneralSwitch(int index) {
  if (!pGlobDimOptions || index >= pGlobDimOptions->arrayOptInt.GetSize()) return 0;
  return static_cast<int>(pGlobDimOptions->arrayOptInt[index]);
}

void SetGeneralSwitch(int index, int value) {
  if (pGlobDimOptions) pGlobDimOptions->arrayOptInt.SetAtGrow(index, static_cast<UINT>(value));
}

void HideDisplayAids() {
  SetGeneralSwitch(IND_OPT_B_ShowInputPoints, 0);
  SetGeneralSwitch(IND_OPT_B_ShowSumOfDim, 0);
}

// The measured points and the sum show again as the palette's check boxes say.
void DisplayAidsFromPalette() {
  if (!dlgMyApp) return;
  SetGeneralSwitch(IND_OPT_B_ShowInputPoints, dlgMyApp->IsDlgButtonChecked(IDC_CHK_INPUTPOINTS) ? 1 : 0);
  SetGeneralSwitch(IND_OPT_B_ShowSumOfDim, dlgMyApp->IsDlgButtonChecked(IDC_CHK_SUMOFDIM) ? 1 : 0);
}

bool SingleDrawingMode() {
  resbuf value{};
  return acedGetVar(L"SDI", &value) == RTNORM && value.restype == RTSHORT && value.resval.rint != 0;
}

void FocusHostWindow() {
  HWND main = adsw_acadMainWnd();
  SetFocus(main);
  SetActiveWindow(main);
}

class AsdkEditorReactor : public AcEditorReactor {
 public:
  AcDbObjectIdArray m_idArray;
  int m_iCollectKind = COLLECT_NOTHING;
  // Bookkeeping only: the drawings being opened and the databases being saved.
  std::vector<CString> m_opening;
  std::vector<const AcDbDatabase*> m_saving;

  void AddId(AcDbObjectId id) {
    if (!Has(id)) m_idArray.append(id);
  }
  bool Has(AcDbObjectId id) const { return m_idArray.contains(id); }
  void Clear() {
    m_idArray.setLogicalLength(0);
    m_iCollectKind = COLLECT_NOTHING;
  }

  void commandWillStart(const ACHAR* cmdStr) override {
    Guarded(L"commandWillStart", [&] { WillStart(UpperName(cmdStr)); });
  }

  void commandEnded(const ACHAR* cmdStr) override {
    Guarded(L"commandEnded", [&] { Ended(UpperName(cmdStr)); });
    m_opening.clear();
  }

  void commandCancelled(const ACHAR* cmdStr) override {
    Guarded(L"commandCancelled", [&] { Ended(UpperName(cmdStr)); });
    Clear();
    bReactorPaused = 0;
    m_opening.clear();
  }

  void commandFailed(const ACHAR* cmdStr) override {
    Clear();
    if (UpperName(cmdStr) == L"EXPLODE") bReactorPaused = 0;
    m_opening.clear();
  }

  void beginClose(AcDbDatabase*) override {
    Guarded(L"beginClose", [&] { BeginClose(); });
  }

  void sysVarChanged(const ACHAR* varName, Adesk::Boolean success) override {
    Guarded(L"sysVarChanged", [&] {
      if (!success || UpperName(varName) != L"CANNOSCALE") return;
      // Chains and height marks are drawn at the annotation scale.
      RegenerateAll(4);
      DwgRefresh();
    });
  }

  void unknownCommand(const ACHAR* cmdStr, AcDbVoidPtrArray*) override {
    TraceMsgF(L"zenkora reactor: unknown command %s\n", cmdStr ? cmdStr : L"");
  }

  void beginDwgOpen(const ACHAR* fileName) override {
    Guarded(L"beginDwgOpen", [&] {
      m_opening.push_back(CString(fileName ? fileName : L""));
      TraceMsgF(L"zenkora reactor: opening %s\n", fileName ? fileName : L"");
    });
  }

  void beginSave(AcDbDatabase* pDwg, const ACHAR* pIntendedName) override {
    Guarded(L"beginSave", [&] {
      m_saving.push_back(pDwg);
      TraceMsgF(L"zenkora reactor: saving to %s\n", pIntendedName ? pIntendedName : L"");
    });
  }

  void saveComplete(AcDbDatabase* pDwg, const ACHAR* pActualName) override {
    EndSave(pDwg);
    TraceMsgF(L"zenkora reactor: saved %s\n", pActualName ? pActualName : L"");
  }

  void abortSave(AcDbDatabase* pDwg) override {
    EndSave(pDwg);
    TraceMsg(L"zenkora reactor: save aborted\n");
  }

 private:
  void EndSave(const AcDbDatabase* db) { m_saving.erase(std::remove(m_saving.begin(), m_saving.end(), db), m_saving.end()); }

  void WillStart(const CString& name) {
    // Measured points and sums are screen aids: not plotted, not in the saved drawing's view.
    if (name == L"PLOT") HideDisplayAids();
    if (Contains(name, L"SAVE") && GeneralSwitch(IND_OPT_B_ShowInputPoints)) HideDisplayAids();
    if (IsPausingCommand(name)) bReactorPaused = 1;
    if (name == L"QTRV_DIMANGULAR" || name == L"QTRV_DIMRADIUS" || name == L"QTRV_DIMDIAMETER") {
      Clear();
      m_iCollectKind = COLLECT_DIMENSIONS;
    } else if (name == L"QTRV_ZENKORAMTEXT" || name == L"QTRV_ZENKORATEXT") {
      Clear();
      m_iCollectKind = COLLECT_TEXTS;
    }
  }

  void Ended(const CString& name) {
    if (dlgMyApp && ContainsAny(name, {L"LAYOUT", L"PSPACE", L"MSPACE", L"MODEL", L"TILEMODE", L"SETVAR"})) {
      CTemporaryResourceOverride useModuleResources;
      dlgMyApp->SelectScale();
    }
    if (Contains(name, L"XREF")) {
      RefreshModelSpaceHeightMarks(CurDwg());
      return;
    }
    if (Contains(name, L"LAYOUT")) return;
    if (Contains(name, L"SAVE") || name == L"PLOT") {
      DisplayAidsFromPalette();
      return;
    }
    if (IsPausingCommand(name)) {
      bReactorPaused = 0;
      Clear();
      return;
    }
    const bool moved = !m_idArray.isEmpty() && ContainsAny(name, {L"ROTATE", L"MOVE"});
    if (moved || ContainsAny(name, {L"PASTECLIP", L"COPY", L"DROPGEOM"})) {
      OnCollected([&](const AcDbObjectIdArray& ids) { RefreshTransformed(ids, name); });
      return;
    }
    // The wrapper's own end comes before the host command it queued has made anything.
    if (m_idArray.isEmpty()) return;
    if (m_iCollectKind != COLLECT_NOTHING) {
      OnCollected([&](const AcDbObjectIdArray& ids) { FormatCollected(ids); });
      return;
    }
    Clear();
  }

  // Runs work on the collected ids with the database reactor paused; afterwards the reactor
  // listens again and the ids are dropped, whatever work did.
  template <class Work>
  void OnCollected(Work&& work) {
    struct Done {
      AsdkEditorReactor* reactor;
      ~Done() {
        bReactorPaused = 0;
        reactor->Clear();
      }
    } done{this};
    const AcDbObjectIdArray ids = m_idArray;
    bReactorPaused = 1;
    work(ids);
  }

  void BeginClose() {
    SaveShowAppWindow();
    if (SingleDrawingMode()) return;
    if (acDocManager->documentCount() > 1) return;
    // The last drawing closes: the palette goes with it.
    FocusHostWindow();
    EndApp(true, true);
    AfxSetResourceHandle(acedGetAcadResourceInstance());
    FocusHostWindow();
  }
};

class AsdkDbReactor : public AcDbDatabaseReactor {
 public:
  // Every database the reactor was added to, so that Stop removes it from each.
  std::vector<const AcDbDatabase*> m_watched;

  void objectAppended(const AcDbDatabase* db, const AcDbObject* object) override;
  void objectModified(const AcDbDatabase* db, const AcDbObject* object) override;
  void objectErased(const AcDbDatabase* db, const AcDbObject* object, Adesk::Boolean erased) override;
  void goodbye(const AcDbDatabase* db) override {
    m_watched.erase(std::remove(m_watched.begin(), m_watched.end(), db), m_watched.end());
  }
};

AsdkEditorReactor* pEditorReactor = nullptr;
AsdkDbReactor* pDbReactor = nullptr;

// Host texts, multiline texts, dimensions and height marks, while the reactors are not paused and
// the object is not being undone.
bool IsWatched(const AcDbObject* object) {
  if (bReactorPaused || !object) return false;
  if (!object->isA()) {
    acutPrintf(L" DIM:!isA() ");
    return false;
  }
  if (!IsHostText(object) && !AcDbDimension::cast(object) && !QBdimHeight::cast(object)) return false;
  return !object->isUndoing() && object->isReadEnabled();
}

void AsdkDbReactor::objectAppended(const AcDbDatabase*, const AcDbObject* object) {
  Guarded(L"objectAppended", [&] {
    if (!IsWatched(object)) return;
    CReactorPauseScope pause;  // back to 0 however this ends
    if (QBdimHeight::cast(object)) {
      TraceMsg(L"zenkora reactor: height mark appended\n");
      return;
    }
    if (!pEditorReactor) return;
    const int kind = pEditorReactor->m_iCollectKind;
    const bool wanted = (kind == COLLECT_DIMENSIONS && AcDbDimension::cast(object)) ||
                        (kind == COLLECT_TEXTS && IsHostText(object));
    // The object record is written at the command's end: the object is still being appended.
    if (!wanted) return;
    pEditorReactor->AddId(object->objectId());
    // The appender holds the object open for write: it goes on its layer now, before it is drawn.
    if (object->isWriteEnabled()) PlaceAppendedObject(const_cast<AcDbEntity*>(AcDbEntity::cast(object)));
  });
}

void AsdkDbReactor::objectModified(const AcDbDatabase*, const AcDbObject* object) {
  Guarded(L"objectModified", [&] {
    if (!pEditorReactor || !IsWatched(object)) return;
    const AcDbDimension* dim = AcDbDimension::cast(object);
    const ACHAR* text = dim ? dim->dimensionTextConst() : nullptr;
    if (text && *text) pEditorReactor->AddId(object->objectId());
  });
}

void AsdkDbReactor::objectErased(const AcDbDatabase*, const AcDbObject* object, Adesk::Boolean erased) {
  // The erasure itself is never held up: whatever goes wrong here is only traced.
  Guarded(L"objectErased", [&] {
    if (!erased || !IsWatched(object)) return;
    if (const QBdimHeight* mark = QBdimHeight::cast(object)) KeepHeightGroupAfterErase(mark);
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
