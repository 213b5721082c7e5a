// InitParameters: the one path by which a chain, a height mark or a formatted host dimension or
// text receives its option arrays, a full copy of its mode's set overlaid by what the palette
// shows (a box showing the keep marker keeps the object's own value). Host objects keep theirs in
// the "ZENKORA_DATA" extended data.
#include <algorithm>
#include <cmath>

#include "acadobjects/XDataRecords.h"
#include "frame/AppVersion.h"
#include "frame/ResourceString.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbDimension.h"
#include "host/db/AcDbHostApplicationServices.h"
#include "host/db/AcDbMText.h"
#include "host/db/AcDbText.h"
#include "host/db/AcDbTextStyleTable.h"
#include "host/win/Crt.h"
#include "proxy/QBdim.h"
#include "proxy/QBdimHeight.h"
#include "settings/GlobDimOptions.h"
#include "settings/LayerRules.h"
#include "settings/OptionNumbers.h"
#include "settings/ScaleMaps.h"
#include "ui/DlgMain.h"

namespace {

// The option arrays of a chain or a height mark, and its text-style id.
struct TargetArrays {
  CArray<double, double>& d;
  CStringArray& s;
  CUIntArray& i;
  AcDbObjectId& textStyle;
};

// The old values of a target: its own entries, the source's beyond its length.
struct OldValues {
  CArray<double, double> d;
  CStringArray s;
  CUIntArray i;
};

OldValues TakeOldValues(const TargetArrays& target, const ModeOptionSet& source) {
  OldValues old;
  old.d.Copy(source.arrayDouble);
  old.s.Copy(source.arrayString);
  old.i.Copy(source.arrayInt);
  for (INT_PTR k = 0; k < target.d.GetSize(); ++k) old.d.SetAtGrow(k, target.d[k]);
  for (INT_PTR k = 0; k < target.s.GetSize(); ++k) old.s.SetAtGrow(k, target.s[k]);
  for (INT_PTR k = 0; k < target.i.GetSize(); ++k) old.i.SetAtGrow(k, target.i[k]);
  return old;
}

// Whether a height mark takes its options from the palette in `mode`: every mark in mode 1,
// section marks and group bases in mode 3, plan marks in mode 4.
bool MarkFitsMode(const QBdimHeight& mark, int mode) {
  return mode == MODE_ALL || (mode == MODE_HEIGHT && !mark.IsPlan()) || (mode == MODE_HEIGHT_PLAN && mark.IsPlan());
}

bool Differs(double a, double b) { return std::fabs(a - b) > 1e-9; }

AcDbObjectId TextStyleId(AcDbDatabase* db, const CString& name) {
  if (!db || name.IsEmpty()) return AcDbObjectId::kNull;
  AcDbTextStyleTable* table = nullptr;
  if (db->getSymbolTable(table, AcDb::kForRead) != Acad::eOk || !table) return AcDbObjectId::kNull;
  AcDbObjectId id;
  if (table->getAt(name, id) != Acad::eOk) id = AcDbObjectId::kNull;
  table->close();
  return id;
}

}  // namespace

bool CDlgMain::InitParameters(AcDbEntity* object, int* pChange) {
  if (!object || !pGlobDimOptions || !m_hWnd) return false;
  QBdim* chain = object->isKindOf(QBdim::desc()) ? static_cast<QBdim*>(object) : nullptr;
  QBdimHeight* mark = QBdimHeight::desc() && object->isKindOf(QBdimHeight::desc()) ? static_cast<QBdimHeight*>(object) : nullptr;
  if (chain && m_iCurrentMode != MODE_ALL && m_iCurrentMode != MODE_DIM) return false;
  if (mark && !MarkFitsMode(*mark, m_iCurrentMode)) return false;
  const bool hostDim = AcDbDimension::cast(object) != nullptr;
  const bool hostText = AcDbText::cast(object) || AcDbMText::cast(object);
  if (hostDim && m_iCurrentMode != MODE_ALL && m_iCurrentMode != MODE_DIM) return false;
  if (hostText && m_iCurrentMode != MODE_ALL && m_iCurrentMode != MODE_TEXT) return false;
  if (!chain && !mark && !hostDim && !hostText) return false;
  int ignored = 0;
  int& change = pChange ? *pChange : ignored;
  CGlobDimOptions& o = *pGlobDimOptions;
  AcDbDatabase* db = object->database();
  if (!db && acdbHostApplicationServices()) db = acdbHostApplicationServices()->workingDatabase();

  // A host object's arrays: its record, read here and written back at the end.
  CArray<double, double> hostDoubles;
  CStringArray hostStrings;
  CUIntArray hostInts;
  AcDbObjectId hostTextStyle;
  if (hostDim || hostText) GetXData(object, XDATA_APP_DATA, &hostStrings, &hostInts, &hostDoubles);
  const TargetArrays target =
      chain  ? TargetArrays{chain->arrayDouble, chain->arrayString, chain->arrayInt, chain->m_idTextStyle}
      : mark ? TargetArrays{mark->arrayDouble, mark->arrayString, mark->arrayInt, mark->m_idTextStyle}
             : TargetArrays{hostDoubles, hostStrings, hostInts, hostTextStyle};
  const ModeOptionSet& source = (chain || hostDim) ? o.dimSet : hostText ? o.textSet : o.heightSet;
  const OldValues old = TakeOldValues(target, source);
  target.d.Copy(source.arrayDouble);
  target.s.Copy(source.arrayString);
  target.i.Copy(source.arrayInt);
  target.s.SetAtGrow(IND_S_IniFile, o.strCurOptionsFile);
  target.i.SetAtGrow(IND_I_AppVersion, static_cast<UINT>(GetAppVersionNumber()));

  if (chain || hostDim) {
    // The arc settings belong to the object, not to the palette.
    for (int k : {IND_I_ArcDimMinPoint, IND_I_ArcDimMaxPoint, IND_I_ArcDimAsCircle, IND_I_ArcDimCW,
                  IND_I_ArcDimInputArcIsCircle})
      target.i[k] = old.i[k];
    target.d[IND_D_DimLinesDistance] = (!BoxShowsKeepMarker(IDC_DIMLINESDIST) && m_iCurrentMode != MODE_ALL)
                                           ? OptionTextToDouble(GetBoxText(IDC_DIMLINESDIST))
                                           : old.d[IND_D_DimLinesDistance];
  }

  if (BoxShowsKeepMarker(IDC_TEXTHEIGHT)) {
    target.d[IND_D_TextHeight] = old.d[IND_D_TextHeight];
  } else {
    target.d[IND_D_TextHeight] = OptionTextToDouble(GetBoxText(IDC_TEXTHEIGHT));
    if (Differs(target.d[IND_D_TextHeight], old.d[IND_D_TextHeight])) change = 2;
  }

  if (!BoxShowsKeepMarker(IDC_SCALE)) {
    const CString scale = GetBoxText(IDC_SCALE);
    target.s[IND_S_Scale] = scale;
    target.d[IND_D_ScaleVal] = o.ScaleStr2Double(scale);
    if (Differs(target.d[IND_D_ScaleVal], old.d[IND_D_ScaleVal])) change = 2;
  } else {
    target.s[IND_S_Scale] = old.s[IND_S_Scale];
    target.d[IND_D_ScaleVal] = old.d[IND_D_ScaleVal];
  }

  if (!BoxShowsKeepMarker(IDC_EXTLINE) && m_iCurrentMode != MODE_ALL && m_iCurrentMode != MODE_TEXT) {
    o.arrayOptInt.SetAtGrow(IND_OPT_B_ExtNewPosition, 1);
    const CString text = GetBoxText(IDC_EXTLINE);
    if (text == GetResString(32896)) {
      target.i[IND_I_ExtLine] = 0;
    } else if (text == GetResString(32895)) {
      target.i[IND_I_ExtLine] = 2;
    } else {
      target.i[IND_I_ExtLine] = 1;
      target.d[IND_D_ExtLineLength] = OptionTextToDouble(text);
    }
  } else {
    target.d[IND_D_ExtLineLength] = old.d[IND_D_ExtLineLength];
    target.i[IND_I_ExtLine] = old.i[IND_I_ExtLine];
    o.arrayOptInt.SetAtGrow(IND_OPT_B_ExtNewPosition, 0);
  }

  target.i[IND_I_LastType] = (!IsSpecialType() && m_iCurrentMode != MODE_ALL) ? static_cast<UINT>(m_iCurrentType)
                                                                              : old.i[IND_I_LastType];

  target.s[IND_S_TextStyle] = BoxShowsKeepMarker(IDC_TEXTSTYLE) ? old.s[IND_S_TextStyle] : GetBoxText(IDC_TEXTSTYLE);
  target.textStyle = TextStyleId(db, target.s[IND_S_TextStyle]);

  target.i[IND_I_RoundMM] =
      BoxShowsKeepMarker(IDC_ROUND) ? old.i[IND_I_RoundMM] : static_cast<UINT>(RoundMMFromText(GetBoxText(IDC_ROUND)));
  target.d[IND_D_AcadUnits] =
      BoxShowsKeepMarker(IDC_UNITS) ? old.d[IND_D_AcadUnits] : AcadUnitsText2Value(GetBoxText(IDC_UNITS));
  target.s[IND_S_Measure] = BoxShowsKeepMarker(IDC_MEASURE) ? old.s[IND_S_Measure] : GetBoxText(IDC_MEASURE);
  target.i[IND_I_Decimals] =
      BoxShowsKeepMarker(IDC_DECIMALS) ? old.i[IND_I_Decimals] : static_cast<UINT>(_wtoi(GetBoxText(IDC_DECIMALS)));
  if (mark) TakeHeightMarkValues(*mark, old.i, old.d, source.arrayInt, change);
  if (hostDim || hostText) SetXDataArrays(object, XDATA_APP_DATA, &hostStrings, &hostInts, &hostDoubles);

  // The layer comes last: the layer rules may reach the document services, which take the
  // palette down when no drawing is left, so nothing of the palette is read after them.
  const CString layerText = GetBoxText(IDC_LAYER);
  const CString currentLayerEntry = GetResString(32832);
  const bool currentLayer = layerText.IsEmpty() || layerText == currentLayerEntry;
  if (currentLayer) {
    if (db) object->setLayer(db->clayer());
  } else if (!CGlobDimOptions::IsKeepMarker(layerText)) {
    const AcDbObjectId layer = GetLayerForObject(object, target.s);
    if (!layer.isNull() && layer != object->layerId()) object->setLayer(layer);
  }

  return true;
}

void CDlgMain::TakeHeightMarkValues(QBdimHeight& mark, const CUIntArray& oldInts, const CArray<double, double>& oldDoubles,
                                    const CUIntArray& sourceInts, int& change) {
  CUIntArray& n = mark.arrayInt;
  n[IND_I_HDimNoModify] = oldInts[IND_I_HDimNoModify];
  // Mode 1 shows no height-mark controls: the marks keep their own values there.
  const bool merged = m_iCurrentMode == MODE_ALL;
  // A new symbol type or symbol size moves the texts.
  const int sizeIndex = mark.IsPlan() ? IND_D_HDimDiameter : IND_D_HDimSize;
  if (n[IND_I_LastType] != oldInts[IND_I_LastType] || Differs(mark.arrayDouble[sizeIndex], oldDoubles[sizeIndex]))
    change = 2;
  // A group base always has the base symbol.
  if (mark.IsBase()) n[IND_I_LastType] = 7;

  n[IND_I_Format] = oldInts[IND_I_Format];
  if (n[IND_I_FormatCopy] == 0) n[IND_I_FormatCopy] = 1;
  if (n[IND_I_Format] == 0) n[IND_I_Format] = n[IND_I_FormatCopy];

  const int w1 = GetValueRowState(1);
  if (w1 != 0 && !merged) {
    TakeValueRow(mark, 1);
    TakeValueRow(mark, 2);
  }

  const int reduced = Button(IDC_REDUCEDSIZE)->GetCheck();
  if (reduced != BST_INDETERMINATE && !merged) {
    n[IND_I_HIsReducedSize] = reduced == BST_CHECKED ? 1 : 0;
    if (n[IND_I_HIsReducedSize] != oldInts[IND_I_HIsReducedSize]) change = 2;
  } else {
    n[IND_I_HIsReducedSize] = oldInts[IND_I_HIsReducedSize];
  }
  if (n[IND_I_Format] != oldInts[IND_I_Format]) change = 2;

  n[IND_I_TextPosition] = (!BoxShowsKeepMarker(IDC_TEXTPOS) && !merged)
                              ? static_cast<UINT>(std::max(Box(IDC_TEXTPOS)->GetCurSel(), 0))
                              : oldInts[IND_I_TextPosition];
  if (n[IND_I_TextPosition] != oldInts[IND_I_TextPosition]) change = 1;

  int align = static_cast<int>(sourceInts[mark.IsPlan() ? IND_I_TextAlignPlan : IND_I_TextAlign]);
  if (!BoxShowsKeepMarker(IDC_TEXTALIGN) && !merged) align = TextAlignFromComboPos(-1);
  n[IND_I_TextAlign] = static_cast<UINT>(align);
  if (n[IND_I_TextAlign] != oldInts[IND_I_TextAlign]) change = 1;
}

void CDlgMain::TakeValueRow(QBdimHeight& mark, int k) {
  const int prefixId = k == 2 ? IDC_PREFIX2 : IDC_PREFIX1;
  const int suffixId = k == 2 ? IDC_SUFFIX2 : IDC_SUFFIX1;
  CString prefix;
  CString suffix;
  GetDlgItemText(prefixId, prefix);
  GetDlgItemText(suffixId, suffix);
  const bool keepPrefix = CGlobDimOptions::IsKeepMarker(prefix);
  const bool keepSuffix = CGlobDimOptions::IsKeepMarker(suffix);
  const int state = GetValueRowState(k);
  // An indeterminate row whose texts differ between the selected marks leaves each mark's own.
  if (state == 2 && (keepPrefix || keepSuffix)) return;
  CUIntArray& n = mark.arrayInt;
  n[IND_I_Format] = QBdimHeight::SetValueState(state, k, n[IND_I_Format]);
  if (state == 0) return;
  if (!keepPrefix) mark.SetText(k == 2 ? TX_PREFIX2 : TX_PREFIX1, GetPrefixField(k));
  if (!keepSuffix) mark.SetText(k == 2 ? TX_SUFFIX2 : TX_SUFFIX1, GetSuffixField(k));
}
