// The palette and selected objects: reading the values of picked chains and height marks into the
// boxes (merged, so that differing values show the keep marker) and "Aktualisieren", which
// applies the palette to picked objects and leaves every value the boxes keep to each object.
#include <cmath>

#include "acadobjects/AcadFormatCommands.h"
#include "acadobjects/AcadFormatting.h"
#include "acadobjects/DocumentServices.h"
#include "acadobjects/EntityServices.h"
#include "frame/MainPalette.h"
#include "frame/ResourceString.h"
#include "host/db/AcDbDimension.h"
#include "host/db/AcDbOpenObject.h"
#include "host/ed/CommandLine.h"
#include "host/ed/SelectionSet.h"
#include "host/mfc/Button.h"
#include "host/rx/ads.h"
#include "proxy/QBdim.h"
#include "proxy/QBdimHeight.h"
#include "settings/GlobDimOptions.h"
#include "settings/LayerRules.h"
#include "settings/OptionNumbers.h"
#include "settings/ScaleMaps.h"
#include "ui/DlgMain.h"
#include "ui/PaletteHiddenForPick.h"

namespace {

const int kKindMixed = 1;
const int kKindChain = 2;
const int kKindSectionMark = 3;
const int kKindPlanMark = 4;
const wchar_t* const kVar = L"<var>";
// The type that height marks of different symbol types give while they are read.
const int kMixedMarkTypes = -10;
// The types the select button offers: AutoCAD dimensions, chains, height marks and texts.
const wchar_t* const kSelectableTypes = L"DIMENSION,QTRV_ZENKORA,QTRV_DIM_HEIGHT,TEXT,MTEXT";

// Asks for objects of the DXF names `pattern` after the pick prompt. RTNORM with the ids
// appended, RTCAN when the user cancelled, RTERROR when nothing was picked.
int PickObjects(const wchar_t* pattern, AcDbObjectIdArray& ids) {
  acutPrintf(L"%s", LoadResString(32804));
  resbuf* filter = acutBuildList(RTDXF0, pattern, 0);
  ads_name set = {0, 0};
  const int result = acedSSGet(nullptr, nullptr, nullptr, filter, set);
  acutRelRb(filter);
  if (result != RTNORM) return result;
  TakeSelectionIds(set, ids);
  return RTNORM;
}

QBdim* AsChain(AcDbObject* object) {
  return object && object->isKindOf(QBdim::desc()) ? static_cast<QBdim*>(object) : nullptr;
}

QBdimHeight* AsHeightMark(AcDbObject* object) {
  return object && QBdimHeight::desc() && object->isKindOf(QBdimHeight::desc()) ? static_cast<QBdimHeight*>(object)
                                                                                : nullptr;
}

// The selection kind of an object: 2 chains, 3 section marks and group bases, 4 plan marks; 0
// for objects the palette does not show.
int SelectionKind(AcDbObject* object) {
  if (AsChain(object)) return kKindChain;
  if (const QBdimHeight* mark = AsHeightMark(object)) return mark->IsPlan() ? kKindPlanMark : kKindSectionMark;
  return 0;
}

// "Aktualisieren" applies the palette to a height mark of its own kind only (mode 1: every mark).
bool MarkTakesPalette(const QBdimHeight& mark, int mode) {
  return mode == MODE_ALL || (mode == MODE_HEIGHT && !mark.IsPlan()) || (mode == MODE_HEIGHT_PLAN && mark.IsPlan());
}

double DoubleAt(const CArray<double, double>& a, int k, double fallback) {
  return k < a.GetSize() ? a[k] : fallback;
}
int IntAt(const CUIntArray& a, int k, int fallback) { return k < a.GetSize() ? static_cast<int>(a[k]) : fallback; }
CString StringAt(const CStringArray& a, int k) { return k < a.GetSize() ? a[k] : CString(); }

// The length of a height mark's extension line on paper: from its symbol point to the start of
// its extension line, or its option's length when both are at one place.
double MarkExtensionLength(const QBdimHeight& mark) {
  const double distance = mark.GetPoint(PT_DIM).distanceTo(mark.GetPoint(PT_EXT1));
  if (distance == 0.0) return DoubleAt(mark.arrayDouble, IND_D_ExtLineLength, 0.0);
  const double units = DoubleAt(mark.arrayDouble, IND_D_AcadUnits, 0.0);
  if (units == 0.0) return DoubleAt(mark.arrayDouble, IND_D_ExtLineLength, 0.0);
  return distance / units * DoubleAt(mark.arrayDouble, IND_D_ScaleVal, 0.0);
}

}  // namespace

void CDlgMain::MergeBoxString(int id, const wchar_t* text, bool merge) {
  if (!merge) {
    SelectBoxString(id, text);
    return;
  }
  const CString shown = GetBoxText(id);
  if (CGlobDimOptions::IsKeepMarker(shown) || shown == text) return;
  SelectBoxString(id, kVar);
}

void CDlgMain::OnButSelectObjects() {
  AcDbDatabase* db = CurDwg();
  if (!db || !pGlobDimOptions) return;
  HideDlgMain();
  AcDbObjectIdArray picked;
  if (PickObjects(kSelectableTypes, picked) == RTCAN) {
    ShowDlgMain();
    return;
  }
  if (!dlgMyApp) return;
  if (CWnd* update = GetDlgItem(IDC_BUT_UPDATE)) update->SetFocus();
  AcDbObjectIdArray ids;
  int kind = 0;
  {
    CDocLockScope lock(db);
    for (int i = 0; i < picked.length(); ++i) {
      AcDbObject* object = nullptr;
      if (acdbOpenObject(object, picked[i], AcDb::kForRead) != Acad::eOk) continue;
      // Texts and host dimensions are not shown by this palette; they stay unselected.
      const int objectKind = SelectionKind(object);
      object->close();
      if (!objectKind) continue;
      kind = kind == 0 || kind == objectKind ? objectKind : kKindMixed;
      ids.append(picked[i]);
    }
  }
  ShowDlgMain();
  if (!dlgMyApp) return;
  if (ids.isEmpty()) {
    AdjustMode(m_iCurrentMode);
    if (m_iCurrentMode == MODE_ALL || m_iCurrentMode == MODE_HEIGHT) {
      if (CWnd* scale = GetDlgItem(IDC_SCALE)) scale->EnableWindow(FALSE);
    }
    return;
  }
  SelectObjects(ids, kind);
}

void CDlgMain::SelectObjects(const AcDbObjectIdArray& ids, int kind) {
  if (!pGlobDimOptions) return;
  if (ids.isEmpty() || kind < 0) {
    AdjustMode(m_iCurrentMode);
    return;
  }
  AdjustMode(kind);
  pGlobDimOptions->m_bNoWrite = true;
  Button(IDC_REDUCEDSIZE)->SetButtonStyle(BS_AUTO3STATE);
  int shown = 0;
  for (int i = 0; i < ids.length(); ++i) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, ids[i], AcDb::kForRead) != Acad::eOk || !entity) continue;
    ReadObjectIntoPalette(entity, shown++);
    entity->close();
  }
  AdjustType(-1);
  if (kind == MODE_HEIGHT || kind == MODE_HEIGHT_PLAN) {
    RefreshValueRow1();
    RefreshValueRow2();
  }
  m_butMode.SetImage(1100, m_iCurrentMode + 50);
  pGlobDimOptions->arrayOptInt.SetAtGrow(IND_OPT_B_ExtNewPosition, 1);
  AcDbObjectIdArray pickfirst = ids;
  SetPickfirst(pickfirst);
  DwgRefresh();
}

void CDlgMain::ReadObjectIntoPalette(AcDbEntity* object, int index) {
  QBdim* chain = AsChain(object);
  const QBdimHeight* mark = AsHeightMark(object);
  if (!chain && !mark) return;
  const bool merge = index > 0;
  const CArray<double, double>& d = chain ? chain->arrayDouble : mark->arrayDouble;
  const CStringArray& s = chain ? chain->arrayString : mark->arrayString;
  const CUIntArray& n = chain ? chain->arrayInt : mark->arrayInt;
  int type = IntAt(n, IND_I_LastType, 0);
  if (chain && chain->GetSymbolType(-1) < 0) type = 6;
  const double extLength = chain ? DoubleAt(d, IND_D_ExtLineLength, 0.0) : MarkExtensionLength(*mark);

  MergeBoxString(IDC_TEXTHEIGHT, OptionDoubleText(DoubleAt(d, IND_D_TextHeight, 0.0)), merge);
  MergeBoxString(IDC_SCALE, StringAt(s, IND_S_Scale), merge);
  MergeBoxString(IDC_LAYER, object->layer(), merge);
  MergeBoxString(IDC_DIMLINESDIST, OptionDoubleText(DoubleAt(d, IND_D_DimLinesDistance, 0.0)), merge);
  MergeBoxString(IDC_TEXTSTYLE, StringAt(s, IND_S_TextStyle), merge);

  int extLine = IntAt(n, IND_I_ExtLine, 1);
  if (m_iCurrentMode == MODE_DIM && extLine == 0) extLine = 2;
  if (extLine == 0) {
    MergeBoxString(IDC_EXTLINE, GetResString(32896), merge);
  } else if (extLine == 2) {
    MergeBoxString(IDC_EXTLINE, GetResString(32895), merge);
  } else if (extLength >= 0 && !merge) {
    SelectBoxString(IDC_EXTLINE, OptionDoubleText(extLength));
  } else if (extLength >= 0 && !BoxShowsKeepMarker(IDC_EXTLINE) &&
             std::fabs(extLength - OptionTextToDouble(GetBoxText(IDC_EXTLINE))) <= 0.01) {
    MergeBoxString(IDC_EXTLINE, OptionDoubleText(extLength), true);
  } else {
    SelectBoxString(IDC_EXTLINE, GetResString(32897));
  }

  if (!merge) {
    m_iCurrentType = type;
  } else if (m_iCurrentMode == MODE_ALL || m_iCurrentMode == MODE_TEXT) {
    m_iCurrentType = -1;
  } else if (type != m_iCurrentType) {
    m_iCurrentType = chain ? 6 : kMixedMarkTypes;
  }

  MergeBoxString(IDC_ROUND, RoundMMText(IntAt(n, IND_I_RoundMM, 0)), merge);
  MergeBoxString(IDC_UNITS, AcadUnitsValue2Text(DoubleAt(d, IND_D_AcadUnits, 1.0)), merge);
  MergeBoxString(IDC_MEASURE, StringAt(s, IND_S_Measure), merge);
  MergeBoxString(IDC_DECIMALS, OptionIntText(IntAt(n, IND_I_Decimals, 0)), merge);
  if (mark && m_iCurrentMode != MODE_ALL) ReadHeightMarkIntoPalette(*mark, merge);
}

void CDlgMain::ReadHeightMarkIntoPalette(const QBdimHeight& mark, bool merge) {
  // Marks of different symbol types show the special type of their mode.
  if (m_iCurrentType == kMixedMarkTypes) m_iCurrentType = mark.IsPlan() ? 5 : 7;
  const struct {
    int id;
    int slot;
  } texts[] = {{IDC_PREFIX1, TX_PREFIX1}, {IDC_SUFFIX1, TX_SUFFIX1}, {IDC_PREFIX2, TX_PREFIX2}, {IDC_SUFFIX2, TX_SUFFIX2}};
  for (const auto& t : texts) {
    const CString text = mark.GetText(t.slot);
    CString shown;
    GetDlgItemText(t.id, shown);
    if (!merge) SetDlgItemText(t.id, text);
    else if (!CGlobDimOptions::IsKeepMarker(shown) && shown != text) SetDlgItemText(t.id, kVar);
  }
  const CUIntArray& n = mark.arrayInt;
  MergeCheck(IDC_REDUCEDSIZE, IntAt(n, IND_I_HIsReducedSize, 0) != 0 ? BST_CHECKED : BST_UNCHECKED, merge);
  MergeListEntry(IDC_TEXTPOS, std::max(IntAt(n, IND_I_TextPosition, 0), 0), merge);
  MergeListEntry(IDC_TEXTALIGN, ComboPosFromTextAlign(IntAt(n, IND_I_TextAlign, 0)), merge);
  const UINT format = static_cast<UINT>(IntAt(n, IND_I_Format, 0));
  for (int k = 1; k <= 2; ++k) {
    const int state = QBdimHeight::ValueState(format, k);
    MergeCheck(k == 2 ? IDC_W2 : IDC_W1, state == 2 ? BST_INDETERMINATE : state == 1 ? BST_CHECKED : BST_UNCHECKED,
               merge);
  }
}

void CDlgMain::MergeCheck(int id, int check, bool merge) {
  CButton* button = Button(id);
  if (!merge) button->SetCheck(check);
  else if (button->GetCheck() != check) button->SetCheck(BST_INDETERMINATE);
}

void CDlgMain::MergeListEntry(int id, int entry, bool merge) {
  CComboBox* box = Box(id);
  if (!merge) {
    box->SetCurSel(entry);
    return;
  }
  if (BoxShowsKeepMarker(id) || box->GetCurSel() == entry) return;
  SelectBoxString(id, kVar);
}

void CDlgMain::OnButUpdate() {
  if (!pGlobDimOptions) return;
  CGlobDimOptions& o = *pGlobDimOptions;
  o.iCurrentMode = m_iCurrentMode;
  if (CommandIsActive()) return;
  if (!CheckForbidLayer0(GetBoxText(IDC_LAYER))) return;
  AcDbDatabase* db = CurDwg();
  // Texts: only those formatted already take the palette's text settings.
  if (m_iCurrentMode == MODE_TEXT) {
    HideDlgMain();
    ActualizeZenkoraTexts();
    if (o.m_bNoWrite) AdjustMode(m_iCurrentMode);
    ShowDlgMain();
    return;
  }
  if (!db) return;
  PaletteHiddenForPick hidden;
  AcDbObjectIdArray picked;
  const wchar_t* pattern = m_iCurrentMode == MODE_DIM ? L"DIMENSION,QTRV_ZENKORA"
                           : m_iCurrentMode == MODE_ALL ? kSelectableTypes
                                                        : L"QTRV_DIM_HEIGHT";
  if (PickObjects(pattern, picked) == RTCAN) return;
  if (!dlgMyApp) return;
  AcDbObjectIdArray handled;
  {
    CDocLockScope lock(db);
    if (BoxShowsKeepMarker(IDC_EXTLINE)) o.arrayOptInt.SetAtGrow(IND_OPT_B_ExtNewPosition, 0);
    const int mode = m_iCurrentMode;
    for (int i = 0; i < picked.length() && dlgMyApp; ++i) {
      AcDbObject* object = nullptr;
      if (acdbOpenObject(object, picked[i], AcDb::kForRead) != Acad::eOk) continue;
      // Regenerate takes the palette's values itself (InitParameters), so that it knows whether
      // the texts must follow a new text height or scale.
      QBdim* chain = AsChain(object);
      QBdimHeight* mark = AsHeightMark(object);
      if (chain && (mode == MODE_ALL || mode == MODE_DIM)) {
        if (chain->upgradeOpen() == Acad::eOk && chain->Regenerate(0) == 1) handled.append(picked[i]);
      } else if (mark && MarkTakesPalette(*mark, mode)) {
        if (mark->Regenerate(0) == 1) handled.append(picked[i]);
      } else if (AcDbDimension* dim = AcDbDimension::cast(object); dim && (mode == MODE_ALL || mode == MODE_DIM)) {
        if (SetZenkoraStyle(dim) == 1) handled.append(picked[i]);
      } else if (AcDbEntity* text = AcDbEntity::cast(object); text && mode == MODE_ALL) {
        if (ActualizeZenkoraText(text) == 1) handled.append(picked[i]);
      }
      object->close();
    }
    if (!handled.isEmpty()) MyDraworder(handled, false);
  }
  if (dlgMyApp && o.m_bNoWrite) AdjustMode(m_iCurrentMode);
}
