// Making height marks from user input: the group base placed by a construction line that follows
// the cursor, members with their symbol position (or aligned above the first member), plan marks
// with the base dialog, and the palette's value rows before, during and after.
#include "proxy/HeightMarkCreation.h"

#include <memory>

#include "acadobjects/DocLocks.h"
#include "acadobjects/DocumentServices.h"
#include "acadobjects/UcsPoints.h"
#include "frame/MainPalette.h"
#include "frame/ResourceOverride.h"
#include "frame/ResourceString.h"
#include "host/db/AcDbOpenObject.h"
#include "host/db/AcDbUcs.h"
#include "host/db/AcDbXline.h"
#include "host/ed/AcEdJig.h"
#include "host/ed/CommandLine.h"
#include "host/ed/UserInput.h"
#include "host/ge/AcGeMatrix3d.h"
#include "host/win/Window.h"
#include "proxy/QBdimHeight.h"
#include "settings/DebugLog.h"
#include "settings/GlobDimOptions.h"
#include "settings/LayerRules.h"
#include "ui/DlgHDbase.h"
#include "ui/DlgMain.h"

namespace {

const UINT IDS_PROMPT_SECTION_MARK = 32837;
const UINT IDS_PROMPT_GROUP_BASE = 32838;
const UINT IDS_PROMPT_PLAN_MARK = 32839;
const UINT IDS_PROMPT_SYMBOL = 32844;

// iBusyState while a context-menu operation runs: the palette keeps its mode then.
const int kBusyMenuOperation = 8;
// The base's own display word for its members (value 1 and value 2 shown).
const UINT kBaseMemberFlags = 3;

// The group base is placed by a construction line along the UCS x axis that follows the cursor,
// so the user sees the level being placed.
class BaseLevelJig : public AcEdJig {
 public:
  explicit BaseLevelJig(const AcGeVector3d& direction) : m_pXline(new AcDbXline) {
    m_pXline->setUnitDir(direction);
  }

  // RTNORM with the point (UCS), RTCAN for a cancelled drag, RTNONE for any other answer.
  int Drag(const wchar_t* prompt, ads_point ucsPoint) {
    setDispPrompt(L"%s", prompt);
    // 3D points, Enter accepted, no echo of a cancel, LASTPOINT kept.
    setUserInputControls(static_cast<UserInputControls>(kAccept3dCoordinates | kNullResponseAccepted |
                                                        kDontEchoCancelForCtrlC | kDontUpdateLastPoint));
    setSpecialCursorType(kCrosshair);
    const DragStatus status = drag();
    if (status == kCancel || status == kNoChange) return RTCAN;
    if (status != kNormal) return RTNONE;
    const AcGePoint3d p = WcsToUcs(m_point);
    ucsPoint[0] = p.x;
    ucsPoint[1] = p.y;
    ucsPoint[2] = p.z;
    return RTNORM;
  }

  DragStatus sampler() override {
    AcGePoint3d p;
    const DragStatus status = acquirePoint(p);
    if (status != kNormal) return status;
    if (m_bPlaced && p.isEqualTo(m_point)) return kNoChange;
    m_point = p;
    m_bPlaced = true;
    return kNormal;
  }

  Adesk::Boolean update() override {
    m_pXline->setBasePoint(m_point);
    return Adesk::kTrue;
  }

  AcDbEntity* entity() const override { return m_pXline.get(); }

 private:
  std::unique_ptr<AcDbXline> m_pXline;
  AcGePoint3d m_point;
  bool m_bPlaced = false;
};

AcGeVector3d UcsXAxis() {
  AcGeMatrix3d ucs;
  if (acdbUcsMatrix(ucs) != Acad::eOk) return AcGeVector3d::kXAxis;
  AcGePoint3d origin;
  AcGeVector3d x, y, z;
  ucs.getCoordSystem(origin, x, y, z);
  return x.isZeroLength() ? AcGeVector3d::kXAxis : x;
}

// What the base dialog gave for a new group base or plan mark.
struct BaseDialogResult {
  bool fixed = false;
  double values[2] = {0.0, 0.0};
  CString valueTexts[2];
  BOOL link[2] = {FALSE, FALSE};
  AcDbObjectId linkIds[2];
};

// The base dialog for a new mark; false when the user cancels it.
bool AskBaseValues(int plan, const CString& prefix1, const CString& suffix1, const CString& prefix2,
                   const CString& suffix2, int flags, BaseDialogResult& out) {
  CTemporaryResourceOverride useModuleResources;
  CDlgHDbase dialog(plan, nullptr, CWnd::FromHandle(adsw_acadMainWnd()));
  dialog.SetTexts(prefix1, suffix1, prefix2, suffix2);
  dialog.SetValue2Shown(QBdimHeight::ValueState(static_cast<UINT>(flags), 2) != 0);
  if (dialog.DoModal() != IDOK) return false;
  out.fixed = dialog.IsFixed();
  for (int k = 1; k <= 2; ++k) {
    out.values[k - 1] = dialog.GetValue(k);
    out.valueTexts[k - 1] = dialog.GetValueText(k);
    out.linkIds[k - 1] = dialog.GetAutoId(k);
  }
  out.link[0] = dialog.m_bAutoValue1;
  out.link[1] = dialog.m_bAutoValue2;
  return true;
}

// The display word that the palette's "W1" and "W2" give.
UINT PaletteValueFlags() {
  UINT flags = QBdimHeight::SetValueState(dlgMyApp->GetValueRowState(1), 1, 0);
  return QBdimHeight::SetValueState(dlgMyApp->GetValueRowState(2), 2, flags);
}

// Prefixes and suffixes of the palette's value rows into text slots 0 to 3 of a mark.
void TakePaletteTexts(QBdimHeight* mark) {
  mark->SetText(TX_PREFIX1, dlgMyApp->GetPrefixField(1));
  mark->SetText(TX_SUFFIX1, dlgMyApp->GetSuffixField(1));
  mark->SetText(TX_PREFIX2, dlgMyApp->GetPrefixField(2));
  mark->SetText(TX_SUFFIX2, dlgMyApp->GetSuffixField(2));
}

// The palette prepared for the picks: its height mode, its mode controls off, "W1" on, and the
// texts of an existing group (or "W2" off for a new one).
void PreparePalette(bool baseGiven, const CString& prefix1, const CString& suffix1, const CString& prefix2,
                    const CString& suffix2, int flags) {
  dlgMyApp->EnablePaletteControls(FALSE);
  int w1 = 1;
  int w2 = baseGiven ? -1 : 0;
  if (baseGiven) dlgMyApp->SetValueTexts(prefix1, suffix1, prefix2, suffix2);
  if (flags >= 0) {
    w1 = QBdimHeight::ValueState(static_cast<UINT>(flags), 1);
    w2 = QBdimHeight::ValueState(static_cast<UINT>(flags), 2);
  }
  dlgMyApp->SetValueRowStates(w1, w2);
  SetActiveWindow(adsw_acadMainWnd());
}

// A new mark appended to model space of the working database; its id, or null (the mark is then
// deleted).
AcDbObjectId AppendMark(QBdimHeight* mark) {
  AcDbObjectId id;
  if (AppendEntity(mark, nullptr, 0, &id) != Acad::eOk) {
    delete mark;
    return AcDbObjectId::kNull;
  }
  return id;
}

// A plan mark's links to the section marks the dialog picked, read once.
void LinkPlanMark(AcDbObjectId markId, const BaseDialogResult& dialog) {
  if (!dialog.link[0] && !dialog.link[1]) return;
  QBdimHeight* mark = nullptr;
  if (acdbOpenObject(mark, markId, AcDb::kForWrite) != Acad::eOk) return;
  for (int k = 1; k <= 2; ++k)
    if (dialog.link[k - 1]) mark->SetAutoValue(k, dialog.linkIds[k - 1]);
  mark->RefreshAutoValue(1);
  mark->close();
}

// The display states, group and texts of a new section mark or group base; returns false when
// it cannot be opened.
bool CompleteSectionMark(AcDbObjectId markId, bool isBase, AcDbObjectId base, UINT memberFlags) {
  QBdimHeight* mark = nullptr;
  if (acdbOpenObject(mark, markId, AcDb::kForWrite) != Acad::eOk) return false;
  mark->SetInt(IND_I_Format, static_cast<int>(PaletteValueFlags()));
  if (isBase) {
    mark->SetInt(IND_I_FormatCopy, static_cast<int>(kBaseMemberFlags));
    mark->SetBaseId(AcDbObjectId::kNull);
  } else {
    mark->SetInt(IND_I_FormatCopy, static_cast<int>(memberFlags));
    mark->SetBaseId(base);
    TakePaletteTexts(mark);
    mark->SetCurHeight();
  }
  dlgMyApp->SetValueTexts(mark->GetText(TX_PREFIX1), mark->GetText(TX_SUFFIX1), mark->GetText(TX_PREFIX2),
                          mark->GetText(TX_SUFFIX2));
  mark->close();
  return true;
}

// The end of every creation, also when the picks end by an exception: the command prompt again,
// the palette's controls enabled and "W1" clear, the add-on's document locks released, and a
// palette that the creation started closed again.
class CreationEpilogue {
 public:
  explicit CreationEpilogue(bool closePalette) : m_bClosePalette(closePalette) {}
  ~CreationEpilogue() {
    try {
      acedPostCommandPrompt();
      if (dlgMyApp) {
        dlgMyApp->EnablePaletteControls(TRUE);
        dlgMyApp->EnableScaleAndLayer(TRUE);
        dlgMyApp->SetValueRowStates(0, -1);
      }
      UnlockAll();
      if (m_bClosePalette) EndApp(true, false);
    } catch (...) {
      TraceMsg(L"\nMakeDimHeight: the palette could not be restored");
    }
  }
  CreationEpilogue(const CreationEpilogue&) = delete;
  CreationEpilogue& operator=(const CreationEpilogue&) = delete;

 private:
  bool m_bClosePalette;
};

}  // namespace

int MakeDimHeight(int plan, AcDbObjectId base, double value, CString prefix1, CString suffix1, double spare,
                  CString prefix2, CString suffix2, int flags) {
  (void)value;
  (void)spare;
  bool startedHere = false;
  if (!dlgMyApp && pGlobDimOptions) {
    StartApp(false);
    startedHere = dlgMyApp != nullptr;
  }
  if (!dlgMyApp || !pGlobDimOptions) return 0;
  // The layer rule is that of the height mode, so the palette shows that mode first.
  if (pGlobDimOptions->iBusyState != kBusyMenuOperation) dlgMyApp->AdjustMode(plan ? MODE_HEIGHT_PLAN : MODE_HEIGHT);
  if (!CheckForbidLayer0()) {
    if (startedHere) EndApp(true, false);
    return 0;
  }
  const bool baseGiven = !base.isNull();
  CreationEpilogue epilogue(startedHere);
  PreparePalette(baseGiven, prefix1, suffix1, prefix2, suffix2, flags);

  int made = 0;
  double alignX = 0.0;
  for (int n = baseGiven ? 1 : 0; dlgMyApp; ++n) {
    const bool isBase = !plan && n == 0;
    const bool member = !plan && n > 0;
    const UINT prompt = plan ? IDS_PROMPT_PLAN_MARK : isBase ? IDS_PROMPT_GROUP_BASE : IDS_PROMPT_SECTION_MARK;
    // Members take the scale and layer of their base.
    dlgMyApp->EnableScaleAndLayer(!member);

    // Every answer that is not a point ends the command; what was made stays.
    ads_point picked = {0, 0, 0};
    int rc = RTNONE;
    if (isBase) {
      BaseLevelJig jig(UcsXAxis());
      rc = jig.Drag(GetResString(prompt), picked);
    } else {
      rc = acedGetPoint(nullptr, GetResString(prompt), picked);
    }
    if (rc != RTNORM || !dlgMyApp) break;

    ads_point symbol = {picked[0], picked[1], picked[2]};
    if (member) {
      if (dlgMyApp->IsHDimAlignChecked() && n >= 2) {
        symbol[0] = alignX;
      } else if (acedGetPoint(picked, GetResString(IDS_PROMPT_SYMBOL), symbol) != RTNORM || !dlgMyApp) {
        break;
      }
      if (n == 1) alignX = symbol[0];
    }

    UINT memberFlags = 0;
    BaseDialogResult dialog;
    if (member) {
      memberFlags = PaletteValueFlags();
    } else {
      if (!AskBaseValues(plan, prefix1, suffix1, prefix2, suffix2, flags, dialog) || !dlgMyApp) break;
    }
    if (dlgMyApp->IsSpecialType()) dlgMyApp->AdjustType(1);

    const AcGePoint3d input = UcsToWcs(picked);
    const AcGePoint3d symbolPoint = member ? UcsToWcs(symbol) : input;
    AcDbDatabase* db = CurDwg();
    if (!db) break;
    EnsureLocked(db);
    QBdimHeight* mark = new QBdimHeight(plan, isBase ? HDIM_KIND_BASE : HDIM_KIND_MARK, input, symbolPoint);
    if (!member) {
      if (isBase) mark->SetInt(IND_I_HDimNoModify, dialog.fixed ? 1 : 0);
      TakePaletteTexts(mark);
      mark->SetText(TX_VALUE1, dialog.valueTexts[0]);
      mark->SetText(TX_VALUE2, dialog.valueTexts[1]);
      mark->SetHeight(1, dialog.values[0]);
      mark->SetHeight(2, dialog.values[1]);
    }
    const AcDbObjectId markId = AppendMark(mark);
    if (markId.isNull()) break;
    ++made;

    if (plan) {
      LinkPlanMark(markId, dialog);
      DwgRefresh();
      break;
    }
    CompleteSectionMark(markId, isBase, base, memberFlags);
    if (isBase) base = markId;
    DwgRefresh();
  }
  return made > 0 ? 1 : 0;
}
