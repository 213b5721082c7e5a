// The operations behind the items of the height-mark context menus: marks added to a group,
// marks moved between groups, symbols aligned, a mark or its group's base values edited in the
// base dialog, and the smaller switches, selections and the format taken as the default.
#include "menus/HeightMarkOperations.h"

#include "acadobjects/AcadVars.h"
#include "acadobjects/DocLocks.h"
#include "acadobjects/DocumentServices.h"
#include "acadobjects/EntityServices.h"
#include "acadobjects/Messages.h"
#include "acadobjects/UcsPoints.h"
#include "frame/MainPalette.h"
#include "frame/ResourceOverride.h"
#include "frame/ResourceString.h"
#include "host/db/AcDbHostApplicationServices.h"
#include "host/db/AcDbOpenObject.h"
#include "host/db/AcDbUcs.h"
#include "host/ed/CommandLine.h"
#include "host/ed/EntitySelect.h"
#include "host/ed/SelectionSet.h"
#include "host/ed/UserInput.h"
#include "host/ge/AcGeLine3d.h"
#include "host/ge/AcGeMatrix3d.h"
#include "host/win/Window.h"
#include "menus/ContextMenus.h"
#include "proxy/HeightMarkCreation.h"
#include "proxy/QBdimHeight.h"
#include "proxy/QBdimHeightServices.h"
#include "settings/GlobDimOptions.h"
#include "ui/DlgHDbase.h"
#include "ui/DlgMain.h"
#include "ui/DlgProperties.h"
#include "ui/DlgTextPosition.h"
#include "ui/PaletteHiddenForPick.h"

namespace {

const int IDM_ADD_BY_MARK = 32836;
const int IDM_ADD_BY_SETTINGS = 32835;
const int IDM_ADD_TO_BASE = 32818;
const int IDM_ADD_FROM_GROUPS = 32844;
const int IDM_TEXT_POSITIONS = 32823;
const int IDM_EDIT_MARK = 32819;
const int IDM_EDIT_BASE = 32831;
const int IDM_EDIT_GROUP_BASE = 32845;
const int IDM_TAKE_PROPERTIES = 32799;
const int IDM_FORMAT_AS_DEFAULT = 32800;
const int IDM_SELECT_GROUP = 32820;
const int IDM_SELECT_BASE = 32821;
const int IDM_PROPERTIES = 32887;

const UINT IDS_SELECT_PATTERN_MARK = 32907;
const UINT IDS_SELECT_MARKS_OR_BASE = 32931;
const UINT IDS_GROUP_EMPTY_BASE_ERASED = 32946;
const UINT IDS_COMMAND_ACTIVE = 32927;
const UINT IDS_SELECT_MARKS = 32877;
const UINT IDS_ALIGN_START = 32878;
const UINT IDS_ALIGN_END = 32879;

const wchar_t* const kBaseMissing = L" !BasePoint!!!! ";
const wchar_t* const kHeightMarkType = L"QTRV_DIM_HEIGHT";
const int kBusyMenuOperation = 8;
// Selection kinds of the palette's SelectObjects.
const int kSelectSectionMarks = 3;
const int kSelectPlanMarks = 4;

void CloseMark(QBdimHeight*& mark) {
  if (mark) mark->close();
  mark = nullptr;
}

// A height mark opened for read that closes itself.
class MarkReader {
 public:
  explicit MarkReader(AcDbObjectId id) : m_pMark(ObjectId2QBdimHeight(id)) {}
  ~MarkReader() {
    if (m_pMark) m_pMark->close();
  }
  MarkReader(const MarkReader&) = delete;
  MarkReader& operator=(const MarkReader&) = delete;
  QBdimHeight* get() const { return m_pMark; }
  QBdimHeight* operator->() const { return m_pMark; }
  explicit operator bool() const { return m_pMark != nullptr; }

 private:
  QBdimHeight* m_pMark;
};

// The group base of a section mark, or the mark itself for a group base or a plan mark.
AcDbObjectId GroupOf(const QBdimHeight* mark) {
  return mark->IsSectionMark() ? mark->GetBaseId() : mark->objectId();
}

void AppendUnique(AcDbObjectIdArray& ids, AcDbObjectId id) {
  if (!ids.contains(id)) ids.append(id);
}

// ---- adding marks (32836, 32835, 32818) ----

// Prefixes and suffixes (slots 0 to 3) and the display word passed to the creation.
struct AddedMarkTexts {
  CString texts[4];
  int flags = 0;

  void TakeFrom(const QBdimHeight* mark) {
    for (int slot = TX_PREFIX1; slot <= TX_SUFFIX2; ++slot) texts[slot] = mark->GetText(slot);
    flags = mark->GetInt(IND_I_Format);
  }
};

// The palette shows the template's scale (through the height option set) and layer.
void TakeTemplateScale(const QBdimHeight* templ) {
  ModeOptionSet& set = pGlobDimOptions->heightSet;
  set.arrayString.SetAtGrow(IND_S_Scale, templ->GetString(IND_S_Scale));
  set.arrayDouble.SetAtGrow(IND_D_ScaleVal, templ->GetDouble(IND_D_ScaleVal));
  if (!dlgMyApp) return;
  dlgMyApp->SelectScale();
  dlgMyApp->SelectLayer(templ->layer());
}

void AddMarks(int item, QBdimHeight*& mark) {
  const int plan = mark->m_bPlan;
  const AcDbObjectId self = mark->objectId();
  const AcDbObjectId base = GroupOf(mark);
  const double height1 = mark->GetHeight(1);
  const double height2 = mark->GetHeight(2);
  AddedMarkTexts added;
  added.TakeFrom(mark);
  if (item != IDM_ADD_BY_MARK) {
    // The template: the group base for "nach aktuellen Einstellungen" on a member.
    const bool fromBase = item == IDM_ADD_BY_SETTINGS && mark->IsSectionMark();
    MarkReader baseMark(fromBase ? base : AcDbObjectId::kNull);
    const QBdimHeight* templ = fromBase ? baseMark.get() : mark;
    if (!templ) {
      acutPrintf(L"%s", kBaseMissing);
      return;
    }
    if (plan && dlgMyApp) {
      for (int k = 1; k <= 2; ++k) {
        added.texts[2 * (k - 1)] = dlgMyApp->GetPrefixField(k);
        added.texts[2 * (k - 1) + 1] = dlgMyApp->GetSuffixField(k);
      }
      added.flags = pGlobDimOptions->GetInt(IND_I_Format);
    } else {
      added.TakeFrom(templ);
      TakeTemplateScale(templ);
    }
  }
  if (dlgMyApp) dlgMyApp->ShowOptions();
  CloseMark(mark);
  pGlobDimOptions->iBusyState = 0;
  if (item == IDM_ADD_BY_MARK && dlgMyApp) {
    // The palette shows the clicked mark's settings, and keeps its mode through the creation.
    AcDbObjectIdArray ids;
    ids.append(self);
    dlgMyApp->SelectObjects(ids, plan ? kSelectPlanMarks : kSelectSectionMarks);
    pGlobDimOptions->iBusyState = kBusyMenuOperation;
  }
  MakeDimHeight(plan, base, height1, added.texts[0], added.texts[1], height2, added.texts[2], added.texts[3],
                added.flags);
  if (pGlobDimOptions->iBusyState != 0 && dlgMyApp) dlgMyApp->AdjustMode(plan ? MODE_HEIGHT_PLAN : MODE_HEIGHT);
  pGlobDimOptions->iBusyState = 0;
  acedPostCommand(L"\x1b\x1b");
}

// ---- moving marks of other groups into this one (32844) ----

// The marks the user selects, split into members and the groups of selected bases.
void CollectMovedMarks(AcDbObjectId target, AcDbObjectIdArray& members, AcDbObjectIdArray& bases) {
  // The click that opened the menu left an implied selection; it is used up before the user
  // selects, so the selection starts empty.
  acutPrintf(L"%s", LoadResString(IDS_SELECT_MARKS_OR_BASE));
  ads_name implied = {0, 0};
  if (acedSSGet(L"_I", nullptr, nullptr, nullptr, implied) == RTNORM) acedSSFree(implied);
  AcDbObjectIdArray selected;
  if (SelectByType(selected, L"", kHeightMarkType) == 0) return;
  for (int i = 0; i < selected.length(); ++i) {
    if (selected[i] == target) continue;
    MarkReader mark(selected[i]);
    if (!mark || mark->IsPlan()) continue;
    if (!mark->IsBase()) {
      AppendUnique(members, selected[i]);
      continue;
    }
    AppendUnique(bases, selected[i]);
    AcDbObjectIdArray group;
    mark->GetArrayDims(group);
    for (int g = 0; g < group.length(); ++g) AppendUnique(members, group[g]);
  }
}

// Erases a base (opened for write; a base on a locked layer stays).
void EraseBase(AcDbObjectId id) {
  AcDbEntity* entity = nullptr;
  if (acdbOpenObject(entity, id, AcDb::kForWrite) != Acad::eOk) return;
  entity->erase();
  entity->close();
}

void MoveFromOtherGroups(QBdimHeight*& mark) {
  const AcDbObjectId target = GroupOf(mark);
  const bool plan = mark->IsPlan();
  CloseMark(mark);
  if (plan) return;
  if (!MarkReader(target)) {
    acutPrintf(L"%s", kBaseMissing);
    return;
  }
  AcDbObjectIdArray members, bases, oldBases;
  CollectMovedMarks(target, members, bases);
  for (int i = 0; i < members.length(); ++i) {
    if (members[i] == target) continue;
    QBdimHeight* member = ObjectId2QBdimHeight(members[i]);
    if (!member) continue;
    // A mark that cannot be written (a locked layer) stays in its group.
    if (member->IsSectionMark() && member->upgradeOpen() == Acad::eOk) {
      member->assertWriteEnabled();
      AppendUnique(oldBases, member->GetBaseId());
      member->SetBaseId(target);
      member->recordGraphicsModified();
      member->SetCurHeight();
    }
    member->close();
  }
  for (int i = 0; i < bases.length(); ++i) EraseBase(bases[i]);
  // A group left with its base alone loses the base.
  for (int i = 0; i < oldBases.length(); ++i) {
    bool empty = false;
    {
      MarkReader old(oldBases[i]);
      if (!old) continue;
      AcDbObjectIdArray group;
      old->GetArrayDims(group);
      empty = group.isEmpty() || (group.length() == 1 && group[0] == oldBases[i]);
    }
    if (!empty) continue;
    ShowMessageId(IDS_GROUP_EMPTY_BASE_ERASED);
    EraseBase(oldBases[i]);
  }
  DwgRefresh();
}

// ---- editing a mark in the base dialog (32819, 32831, 32845) ----

// What the base dialog gave, written into the mark being edited (open for write); `own` is
// true when the mark carries its values itself (a plan mark or a group base).
void WriteDialogIntoMark(const CDlgHDbase& dialog, QBdimHeight* mark, bool own) {
  if (mark->IsPlan()) {
    mark->ClearAutoValue(1);
    mark->ClearAutoValue(2);
    if (dialog.m_bAutoValue1) mark->SetAutoValue(1, dialog.GetAutoId(1));
    if (dialog.m_bAutoValue2) mark->SetAutoValue(2, dialog.GetAutoId(2));
  } else {
    mark->SetInt(mark->IsBase() ? IND_I_HDimNoModify : IND_I_HUserText, dialog.IsFixed() ? 1 : 0);
    mark->SetText(TX_VALUE1, dialog.GetValueText(1));
    mark->SetText(TX_VALUE2, dialog.GetValueText(2));
  }
  if (dialog.GetSymbolType() > 0) mark->SetInt(IND_I_LastType, dialog.GetSymbolType());
  mark->SetText(TX_PREFIX1, dialog.GetPrefix(1));
  mark->SetText(TX_SUFFIX1, dialog.GetSuffix(1));
  if (dialog.IsValue2Enabled()) {
    mark->SetText(TX_PREFIX2, dialog.GetPrefix(2));
    mark->SetText(TX_SUFFIX2, dialog.GetSuffix(2));
    mark->SetInt(IND_I_Format, 3);
  } else {
    mark->SetInt(IND_I_Format, 1);
  }
  if (own && (dialog.IsValuesEdited() || dialog.IsTextsEdited())) {
    mark->SetText(TX_VALUE1, dialog.GetValueText(1));
    mark->SetText(TX_VALUE2, dialog.GetValueText(2));
    mark->SetHeight(1, dialog.GetValue(1));
    mark->SetHeight(2, dialog.GetValue(2));
  }
}

void EditMark(int item, QBdimHeight*& mark) {
  if (item == IDM_EDIT_GROUP_BASE && mark->IsSectionMark()) {
    const AcDbObjectId baseId = mark->GetBaseId();
    CloseMark(mark);
    mark = ObjectId2QBdimHeight(baseId);
    if (!mark) {
      acutPrintf(L"%s", kBaseMissing);
      return;
    }
  }
  const bool own = !mark->IsSectionMark();
  MarkReader base(own ? AcDbObjectId::kNull : mark->GetBaseId());
  if (!own && !base) {
    acutPrintf(L"%s", kBaseMissing);
    return;
  }
  const int oldType = mark->GetInt(IND_I_LastType);
  const int oldFormat = mark->GetInt(IND_I_Format);
  CDlgHDbase dialog(mark->m_bPlan, mark, CWnd::FromHandle(adsw_acadMainWnd()));
  {
    CTemporaryResourceOverride useModuleResources;
    if (dialog.DoModal() != IDOK) return;
  }

  CDocLockScope lock(mark->database(), L"EditMark");
  if (mark->upgradeOpen() != Acad::eOk) {
    IsOnLockedLayer(mark, true);
    return;
  }
  mark->assertWriteEnabled();
  WriteDialogIntoMark(dialog, mark, own);
  if (mark->IsPlan()) mark->RefreshAutoValue(1);
  if (mark->GetInt(IND_I_LastType) != oldType) {
    mark->InitPointText(1);
  } else if (mark->GetInt(IND_I_Format) != oldFormat ||
             (mark->IsValue2Shown() && mark->GetInt(IND_I_TextPosition) != 0)) {
    mark->InitPointText(0);
  }
  mark->recordGraphicsModified();
  mark->downgradeOpen();
  if (!own) {
    if (base->upgradeOpen() == Acad::eOk) base->recordGraphicsModified();
  } else if (dialog.IsValuesEdited() || dialog.IsTextsEdited()) {
    // The members of a group base take its new values.
    mark->DimMoved(AcGeVector3d(0.0, 0.0, 0.0));
  }
}

// ---- the smaller items ----

void TakeProperties(QBdimHeight*& mark) {
  ads_name picked = {0, 0};
  ads_point at = {0, 0, 0};
  if (acedEntSel(LoadResString(IDS_SELECT_PATTERN_MARK), picked, at) != RTNORM) return;
  AcDbObjectId otherId;
  if (acdbGetObjectId(otherId, picked) != Acad::eOk || otherId == mark->objectId()) return;
  MarkReader other(otherId);
  if (!other || mark->upgradeOpen() != Acad::eOk) return;
  mark->assertWriteEnabled();
  if (!mark->CopyOptionsFrom(other.get())) return;
  mark->InitPointText(1);
  mark->SetCurHeight();
  mark->SetPointDim(mark->GetPoint(PT_DIM), 0);
}

void FormatAsDefault(QBdimHeight*& mark) {
  ModeOptionSet& set = pGlobDimOptions->heightSet;
  for (int i : {0, 1, 2, 3, IND_D_AcadUnits}) set.arrayDouble.SetAtGrow(i, mark->GetDouble(i));
  for (INT_PTR i = 0; i < mark->arrayInt.GetSize(); ++i) set.arrayInt.SetAtGrow(i, mark->arrayInt[i]);
  for (INT_PTR i = 0; i < mark->arrayString.GetSize(); ++i) set.arrayString.SetAtGrow(i, mark->arrayString[i]);
  set.arrayString.SetAtGrow(IND_S_IniFile, pGlobDimOptions->strCurOptionsFile);
  if (!dlgMyApp) return;
  dlgMyApp->AdjustType(mark->GetInt(IND_I_LastType));
  dlgMyApp->ShowOptions();
  pGlobDimOptions->SaveOptions();
  const CString layer = mark->layer();
  if (!layer.IsEmpty()) dlgMyApp->SelectLayer(layer);
  dlgMyApp->SetValueTexts(mark->GetText(TX_PREFIX1), mark->GetText(TX_SUFFIX1), mark->GetText(TX_PREFIX2),
                          mark->GetText(TX_SUFFIX2));
}

void ToggleFixedBase(QBdimHeight* mark) {
  if (!mark->IsBase() || mark->upgradeOpen() != Acad::eOk) return;
  mark->assertWriteEnabled();
  mark->SetInt(IND_I_HDimNoModify, mark->GetInt(IND_I_HDimNoModify) == 0 ? 1 : 0);
  mark->recordGraphicsModified();
}

void ToggleTextBackground(QBdimHeight*& mark) {
  if (mark->upgradeOpen() != Acad::eOk) return;
  mark->assertWriteEnabled();
  mark->SetInt(IND_I_WipeOutStatus, mark->IsWipeOut() ? 2 : 1);
  mark->recordGraphicsModified();
  mark->downgradeOpen();
  AcDbObjectIdArray ids;
  ids.append(mark->objectId());
  CloseMark(mark);
  MyDraworder(ids, false);
}

void SelectGroup(QBdimHeight*& mark) {
  AcDbObjectIdArray group, ids;
  mark->GetArrayDims(group);
  CloseMark(mark);
  // A base that was erased is not selected with its members.
  for (int i = 0; i < group.length(); ++i)
    if (MarkReader(group[i])) ids.append(group[i]);
  if (dlgMyApp) dlgMyApp->SelectObjects(ids, kSelectSectionMarks);
  else SetPickfirst(ids);
}

void SelectBase(const QBdimHeight* mark) {
  const AcDbObjectId base = mark->GetBaseId();
  if (base.isNull()) return;
  if (!MarkReader(base)) {
    acutPrintf(L"%s", kBaseMissing);
    return;
  }
  AcDbObjectIdArray ids;
  ids.append(base);
  SetPickfirst(ids);
  // The menu disabled the scale and layer boxes for the member; the base has them.
  if (dlgMyApp) dlgMyApp->EnableScaleAndLayer(TRUE);
}

void OpenTextPositions(QBdimHeight*& mark) {
  const int plan = mark->m_bPlan;
  CloseMark(mark);
  OpenDlgTextPosition(plan, dlgMyApp);
}

// The alignment items: the menu's implied selection is dropped and the palette's mode kept.
void AlignMarks(int item, QBdimHeight*& mark) {
  const AcDbObjectId reference = mark->objectId();
  CloseMark(mark);
  // A command still running is cancelled (HDimFunc then refuses this once and says so). Nothing
  // is posted otherwise: posted input would answer the alignment's own prompts.
  if (!GetActiveCommand(true).IsEmpty()) acedPostCommand(L"\x1b\x1b");
  HDimFunc(reference, item);
}

// The alignment line (world): through the reference mark's symbol along the UCS y axis, or
// through two points the user gives. False when there is none.
bool AlignmentLine(AcDbObjectId reference, int item, const AcGeVector3d& ucsY, AcGeLine3d& line) {
  if (item == IDM_HDIM_ALIGN_TO_LINE) {
    ads_point start = {0, 0, 0};
    ads_point end = {0, 0, 0};
    if (acedGetPoint(nullptr, LoadResString(IDS_ALIGN_START), start) != RTNORM) return false;
    if (acedGetPoint(start, LoadResString(IDS_ALIGN_END), end) != RTNORM) return false;
    const AcGePoint3d p1 = UcsToWcs(start);
    const AcGePoint3d p2 = UcsToWcs(end);
    if (p1.isEqualTo(p2)) return false;
    line = AcGeLine3d(p1, p2);
    return true;
  }
  MarkReader mark(reference);
  if (!mark) return false;
  line = AcGeLine3d(mark->GetPoint(PT_DIM), ucsY);
  return true;
}

// Moves the symbol of one selected mark onto the line; true when it moved.
bool AlignOne(AcDbObjectId id, const AcGeLine3d& line, const AcGeVector3d& ucsX) {
  QBdimHeight* mark = ObjectId2QBdimHeight(id);
  if (!mark) return false;
  bool moved = false;
  if (mark->IsSectionMark() && mark->upgradeOpen() == Acad::eOk) {
    mark->assertWriteEnabled();
    AcGePoint3d at;
    // A level parallel to the line keeps its symbol where it is.
    if (AcGeLine3d(mark->GetPoint(PT_INPUT), ucsX).intersectWith(line, at)) {
      mark->SetCoordSystem(1);
      mark->SetPointDim(at, 1);
      moved = true;
    }
    mark->recordGraphicsModified();
    mark->downgradeOpen();
  }
  mark->close();
  return moved;
}

}  // namespace

int HDimFunc(AcDbObjectId reference, int item) {
  const CString command = GetActiveCommand(false);
  if (!command.IsEmpty()) {
    ShowMessageFormat(LoadResString(IDS_COMMAND_ACTIVE), static_cast<const wchar_t*>(command));
    return 0;
  }
  AcDbDatabase* db = CurDwg();
  if (!db) return 0;
  PaletteHiddenForPick paletteAway;
  AcGeMatrix3d ucs;
  acdbUcsMatrix(ucs, db);
  AcGePoint3d origin;
  AcGeVector3d ucsX, ucsY, ucsZ;
  ucs.getCoordSystem(origin, ucsX, ucsY, ucsZ);
  AcGeLine3d line;
  if (!AlignmentLine(reference, item, ucsY, line)) return 0;

  acutPrintf(L"%s", LoadResString(IDS_SELECT_MARKS));
  ads_name set = {0, 0};
  if (acedSSGet(nullptr, nullptr, nullptr, nullptr, set) != RTNORM) return 0;
  AcDbObjectIdArray ids;
  TakeSelectionIds(set, ids);
  CDocLockScope lock(db, L"HDimFunc");
  int count = 0;
  for (int i = 0; i < ids.length(); ++i)
    if (AlignOne(ids[i], line, ucsX)) ++count;
  DwgRefresh();
  return count;
}

void RunHeightMarkItem(int item, QBdimHeight*& mark) {
  if (!mark || !pGlobDimOptions) return;
  switch (item) {
    case IDM_ADD_BY_MARK:
    case IDM_ADD_BY_SETTINGS:
    case IDM_ADD_TO_BASE:
      AddMarks(item, mark);
      break;
    case IDM_ADD_FROM_GROUPS:
      MoveFromOtherGroups(mark);
      break;
    case IDM_HDIM_ALIGN_VERTICAL:
    case IDM_HDIM_ALIGN_TO_LINE:
      AlignMarks(item, mark);
      break;
    case IDM_TEXT_POSITIONS:
      OpenTextPositions(mark);
      break;
    case IDM_EDIT_MARK:
    case IDM_EDIT_BASE:
    case IDM_EDIT_GROUP_BASE:
      EditMark(item, mark);
      break;
    case IDM_BASE_FIXED:
      ToggleFixedBase(mark);
      break;
    case IDM_TEXT_BACKGROUND:
      ToggleTextBackground(mark);
      break;
    case IDM_TAKE_PROPERTIES:
      TakeProperties(mark);
      break;
    case IDM_FORMAT_AS_DEFAULT:
      FormatAsDefault(mark);
      break;
    case IDM_SELECT_GROUP:
      SelectGroup(mark);
      break;
    case IDM_SELECT_BASE:
      SelectBase(mark);
      break;
    case IDM_PROPERTIES:
      OpenDlgPropertiesOf(mark);
      break;
    default:
      break;
  }
}
