// The palette's control handlers that write options at once.
#include "acadobjects/AcadVars.h"
#include "acadobjects/EntityServices.h"
#include "frame/ResourceString.h"
#include "host/mfc/Menu.h"
#include "host/win/Crt.h"
#include "settings/GlobDimOptions.h"
#include "settings/OptionNumbers.h"
#include "settings/ScaleMaps.h"
#include "ui/DlgMain.h"

// Reads the box into `text` and returns true only when the options exist, the text is not the keep
// marker, AcceptsOptionText takes it and WriteOption reports success. Callers store the value in
// memory only on true, so a refused or unwritten text never reaches the options in memory.
bool CDlgMain::WriteThrough(int id, int type, int index, CString& text) {
  text = GetBoxText(id);
  // Without options, or with the keep marker in the box, nothing is written; `text` still holds
  // the box text for the caller.
  if (!pGlobDimOptions || CGlobDimOptions::IsKeepMarker(text)) return false;
  CGlobDimOptions& o = *pGlobDimOptions;
  if (!o.AcceptsOptionText(type, index, text)) {
    // The box goes back to the value in force, so nothing later takes the refused text.
    const CString kept = type == OT_DOUBLE ? OptionDoubleText(o.GetDouble(index))
                         : type == OT_STRING ? o.GetString(index)
                                             : OptionIntText(o.GetInt(index));
    // The refused text and the text of the value in force both go to the report, before the box is
    // reset.
    o.ReportRefusedOption(type, index, text, kept);
    SelectBoxString(id, kept);
    text = kept;
    return false;
  }
  // Whether this write succeeds decides whether the caller also stores the value in memory.
  return o.WriteOption(type, index, text);
}

// Used when a box has no list selection (GetCurSel below 0): the typed, trimmed text is passed to
// SelectBoxString so it becomes the box's value; empty text and the keep marker leave the box as
// it is.
void CDlgMain::AcceptEditedText(int id) {
  CString text;
  GetDlgItem(id)->GetWindowText(text);
  text.Trim();
  if (text.IsEmpty() || CGlobDimOptions::IsKeepMarker(text)) return;
  SelectBoxString(id, text);
}

void CDlgMain::OnTextHeightChanged() {
  if (!pGlobDimOptions) return;
  // The options take the palette's mode before the height is written.
  pGlobDimOptions->iCurrentMode = m_iCurrentMode;
  // A selection index below 0 means the box holds typed text rather than a list entry, so that
  // text is accepted first.
  if (Box(IDC_TEXTHEIGHT)->GetCurSel() < 0) AcceptEditedText(IDC_TEXTHEIGHT);
  CString text;
  if (WriteThrough(IDC_TEXTHEIGHT, OT_DOUBLE, IND_D_TextHeight, text))
    pGlobDimOptions->SetDouble(IND_D_TextHeight, OptionTextToDouble(text));
}

void CDlgMain::OnScaleSelChange() { ApplyScaleStep(); }

// A typed scale whose normalised form differs is replaced by that form; one already normal is
// accepted as typed. The step is applied in both cases.
void CDlgMain::OnScaleKillFocus() {
  CString text;
  GetDlgItem(IDC_SCALE)->GetWindowText(text);
  text.Trim();
  const CString scale = NormaliseScaleText(text);
  if (scale != text) SelectBoxString(IDC_SCALE, scale);
  else AcceptEditedText(IDC_SCALE);
  ApplyScaleStep();
}

// Writes the scale once for all modes: with iCurrentMode at MODE_ALL the text goes through
// WriteThrough, and unless m_bNoWrite is set it is also stored with its ScaleStr2Double value in
// each of the three mode sets. SetAtGrow extends a set whose arrays are shorter than the index.
void CDlgMain::ApplyScaleStep() {
  if (!pGlobDimOptions) return;
  CGlobDimOptions& o = *pGlobDimOptions;
  o.iCurrentMode = MODE_ALL;
  CString text;
  if (WriteThrough(IDC_SCALE, OT_STRING, IND_S_Scale, text) && !o.m_bNoWrite) {
    const double value = o.ScaleStr2Double(text);
    for (ModeOptionSet* set : {&o.dimSet, &o.heightSet, &o.textSet}) {
      set->arrayString.SetAtGrow(IND_S_Scale, text);
      set->arrayDouble.SetAtGrow(IND_D_ScaleVal, value);
    }
  }
  // The palette's mode comes back whether or not anything was written.
  o.iCurrentMode = m_iCurrentMode;
  // After every scale step the layer box loses its selection and is refilled.
  Box(IDC_LAYER)->SetCurSel(-1);
  RefillLayerBox();
}

void CDlgMain::OnExtLineChanged() {
  if (!pGlobDimOptions) return;
  CGlobDimOptions& o = *pGlobDimOptions;
  if (Box(IDC_EXTLINE)->GetCurSel() < 0) AcceptEditedText(IDC_EXTLINE);
  CString text = GetBoxText(IDC_EXTLINE);
  // The code is 2 or 0 when the text equals one of two resource strings, and 1 for any other text,
  // such as a typed length.
  const int code = text == GetResString(32895) ? 2 : text == GetResString(32896) ? 0 : 1;
  int newPosition = 1;
  // With the keep marker and the mode button disabled, the box shows the length in force instead;
  // with the button enabled the marker stays and the new position becomes 0.
  if (CGlobDimOptions::IsKeepMarker(text)) {
    if (!m_butMode.IsWindowEnabled()) {
      text = OptionDoubleText(o.GetDouble(IND_D_ExtLineLength));
      SelectBoxString(IDC_EXTLINE, text);
    } else {
      newPosition = 0;
    }
  }
  // The code and the new position are written before the "<" test below, so they change even when
  // no length is written.
  if (o.SetInt(IND_I_ExtLine, code)) o.WriteOptionInt(IND_I_ExtLine, code);
  if (!o.m_bNoWrite) {
    o.arrayOptInt.SetAtGrow(IND_OPT_B_ExtNewPosition, static_cast<UINT>(newPosition));
    o.WriteGeneralInt(IND_OPT_B_ExtNewPosition, newPosition);
  }
  // Text starting with "<" ends the handler here, and no length is written for it.
  if (text.Left(1) == L"<") return;
  CString written;
  if (WriteThrough(IDC_EXTLINE, OT_DOUBLE, IND_D_ExtLineLength, written))
    o.SetDouble(IND_D_ExtLineLength, OptionTextToDouble(written));
}

void CDlgMain::OnDimLinesDistChanged() {
  if (!pGlobDimOptions) return;
  if (Box(IDC_DIMLINESDIST)->GetCurSel() < 0) AcceptEditedText(IDC_DIMLINESDIST);
  CString text;
  if (WriteThrough(IDC_DIMLINESDIST, OT_DOUBLE, IND_D_DimLinesDistance, text))
    pGlobDimOptions->SetDouble(IND_D_DimLinesDistance, OptionTextToDouble(text));
}

// Unlike the scale, the units text is not checked by WriteThrough: its value from
// AcadUnitsText2Value goes straight into the three mode sets and is written once under MODE_ALL.
// The keep marker or m_bNoWrite stops both steps.
void CDlgMain::OnUnitsKillFocus() {
  if (!pGlobDimOptions) return;
  CGlobDimOptions& o = *pGlobDimOptions;
  const CString text = GetBoxText(IDC_UNITS);
  if (CGlobDimOptions::IsKeepMarker(text) || o.m_bNoWrite) return;
  const double value = AcadUnitsText2Value(text);
  o.iCurrentMode = MODE_ALL;
  for (ModeOptionSet* set : {&o.dimSet, &o.heightSet, &o.textSet}) set->arrayDouble.SetAtGrow(IND_D_AcadUnits, value);
  o.WriteOptionDouble(IND_D_AcadUnits, value);
  o.iCurrentMode = m_iCurrentMode;
}

// A selection change only updates the rounding controls; the measure text is written when the box
// loses focus.
void CDlgMain::OnMeasureSelChange() { UpdateRoundingVisibility(); }

void CDlgMain::OnMeasureKillFocus() {
  if (!pGlobDimOptions) return;
  CString text;
  if (WriteThrough(IDC_MEASURE, OT_STRING, IND_S_Measure, text)) pGlobDimOptions->SetString(IND_S_Measure, text);
}

void CDlgMain::OnDecimalsKillFocus() {
  if (!pGlobDimOptions) return;
  CString text;
  // The accepted text is stored as its _wtoi value.
  if (WriteThrough(IDC_DECIMALS, OT_INT, IND_I_Decimals, text)) pGlobDimOptions->SetInt(IND_I_Decimals, _wtoi(text));
}

// The drawing's data is reloaded each time the text-style list drops down.
void CDlgMain::OnTextStyleDropDown() { ReloadDwgData(); }

void CDlgMain::OnTextStyleKillFocus() {
  if (!pGlobDimOptions) return;
  CString text;
  if (WriteThrough(IDC_TEXTSTYLE, OT_STRING, IND_S_TextStyle, text)) pGlobDimOptions->SetString(IND_S_TextStyle, text);
}

void CDlgMain::OnRoundSelChange() {
  if (!pGlobDimOptions) return;
  const int value = RoundMMFromText(GetBoxText(IDC_ROUND));
  if (pGlobDimOptions->SetInt(IND_I_RoundMM, value)) pGlobDimOptions->WriteOptionInt(IND_I_RoundMM, value);
}

void CDlgMain::OnTextAlignSelChange() {
  if (!pGlobDimOptions) return;
  const int code = TextAlignFromComboPos(-1);
  // In MODE_HEIGHT_PLAN the alignment goes to its own option, so plan and other alignments are
  // kept apart.
  const int index = m_iCurrentMode == MODE_HEIGHT_PLAN ? IND_I_TextAlignPlan : IND_I_TextAlign;
  if (pGlobDimOptions->SetInt(index, code)) pGlobDimOptions->WriteOptionInt(index, code);
}

void CDlgMain::OnTextPosSelChange() {
  if (!pGlobDimOptions) return;
  // The list position itself is the stored value; no selection (-1) stores nothing.
  const int value = Box(IDC_TEXTPOS)->GetCurSel();
  if (value < 0) return;
  if (pGlobDimOptions->SetInt(IND_I_TextPosition, value)) pGlobDimOptions->WriteOptionInt(IND_I_TextPosition, value);
}

void CDlgMain::OnReducedSizeClicked() {
  if (!pGlobDimOptions) return;
  const int value = Button(IDC_REDUCEDSIZE)->GetCheck();
  if (pGlobDimOptions->SetInt(IND_I_HIsReducedSize, value)) pGlobDimOptions->WriteOptionInt(IND_I_HIsReducedSize, value);
}

void CDlgMain::OnW1Clicked() { RefreshValueRow1(); }

void CDlgMain::OnW2Clicked() { RefreshValueRow2(); }

// Stores a check box's state both in arrayOptInt and through WriteGeneralInt, then redraws for the
// switches that affect the drawing. m_bNoWrite or an id outside the switch stops the handler
// before anything is stored.
void CDlgMain::OnColourCheckClicked(UINT id) {
  if (!pGlobDimOptions || pGlobDimOptions->m_bNoWrite) return;
  int index = -1;
  switch (id) {
    case IDC_CHK_DIMBYLINE: index = IND_OPT_B_DimByLine; break;
    case IDC_CHK_INPUTPOINTS: index = IND_OPT_B_ShowInputPoints; break;
    case IDC_CHK_HDIMALIGN: index = IND_OPT_B_HDimAlign; break;
    case IDC_CHK_SUMOFDIM: index = IND_OPT_B_ShowSumOfDim; break;
    case IDC_CHK_IGNORETOL: index = IND_OPT_B_IgnoreUserTextTolerance; break;
    case IDC_CHK_CONTEXTMENU: index = IND_OPT_B_ZenkoraContextMenuAlways; break;
    case IDC_CHK_LEADERS: index = IND_OPT_B_LeadersShow; break;
    case IDC_CHK_WIPEOUT: index = IND_OPT_B_WipeOut; break;
    case IDC_CHK_ALTUNITS: index = IND_OPT_B_AltUnits; break;
    default: return;
  }
  const int state = Button(static_cast<int>(id))->GetCheck();
  // `changed` must be read before SetAtGrow overwrites the entry; an index past the array's end
  // counts as changed.
  const bool changed = index >= pGlobDimOptions->arrayOptInt.GetSize() ||
                       static_cast<int>(pGlobDimOptions->arrayOptInt[index]) != state;
  pGlobDimOptions->arrayOptInt.SetAtGrow(index, static_cast<UINT>(state));
  pGlobDimOptions->WriteGeneralInt(index, state);
  // The drawing follows the switch: the chains' and height marks' own status of it goes back to
  // the palette's, and they are drawn again.
  switch (id) {
    case IDC_CHK_IGNORETOL:
    case IDC_CHK_LEADERS: RegenerateAll(0); break;
    // This switch redraws only when its state really changed.
    case IDC_CHK_INPUTPOINTS:
      if (changed) RegenerateAll(0);
      break;
    case IDC_CHK_SUMOFDIM: RegenerateAll(1); break;
    case IDC_CHK_WIPEOUT:
      RegenerateAll(2);
      // Only turning the switch on also calls TextToFront.
      if (state) TextToFront();
      break;
    case IDC_CHK_ALTUNITS: RegenerateAll(3); break;
    default: break;
  }
}

// Folds or unfolds the lower part of the palette. A caption without ">>>", or with it at position
// 0, counts as unfolded: its last three characters become ">>>" and the window shrinks. Otherwise
// they become "<<<" and the window grows. For example, "Abc<<<" becomes "Abc>>>". With the
// alt-units check bottom at 420 and the toggle bottom at 300, a window 500 high becomes 380.
void CDlgMain::OnSettingsToggle() {
  CWnd* button = GetDlgItem(IDC_SETTINGS);
  CString caption;
  button->GetWindowText(caption);
  const bool hide = caption.Find(L">>>") <= 0;
  const CString stem = caption.GetLength() >= 3 ? caption.Left(caption.GetLength() - 3) : CString();
  button->SetWindowText(stem + (hide ? L">>>" : L"<<<"));
  RECT last;
  RECT toggle;
  GetDlgItem(IDC_CHK_ALTUNITS)->GetWindowRect(&last);
  button->GetWindowRect(&toggle);
  const int distance = last.bottom - toggle.bottom;
  RECT window;
  GetWindowRect(&window);
  const int height = window.bottom - window.top + (hide ? -distance : distance);
  MoveWindow(window.left, window.top, window.right - window.left, height);
}

void CDlgMain::OnTabSelChange(NMHDR*, LRESULT* result) {
  ShowTabControls();
  // The notification's result is set to 0 when a result pointer is given.
  if (result) *result = 0;
}
