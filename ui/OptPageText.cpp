// The "Text" page of the option sheet: text distances and sizes, manual texts, the delimiter,
// suppressed signs and zeros, the automatic text position and the alternative units.
#include "frame/ResourceString.h"
#include "host/mfc/ComboBox.h"
#include "settings/GlobDimOptions.h"
#include "settings/OptionNumbers.h"
#include "ui/DlgAutoPos.h"
#include "ui/DlgOption.h"
#include "ui/HandlerGuard.h"
#include "ui/OptPages.h"

namespace {

// Control ids of the page's dialog template; OnCommand and the handlers below know controls only
// by these numbers.
enum {
  IDC_EXP_HEIGHT = 1000,
  IDC_TEXT_OFFSET = 1028,
  IDC_TOLERANCE = 1030,
  IDC_MARK_LAYER = 1032,
  IDC_DELIMITER = 1033,
  IDC_MCM_OR_SIGN = 1133,
  IDC_UNDERLINE_SECTION = 1134,
  IDC_UNDERLINE_PLAN = 1138,
  IDC_TRIM_ZERO = 1143,
  IDC_AUTO_POSITION = 1160,
  IDC_AUTO_ORDER = 1156,
  IDC_ALT_MEASURE = 1164,
  IDC_ALT_FORMAT = 1165,
  IDC_ALT_DECIMALS = 1166,
  IDC_UNDERLINE_LABEL = 1172,
  // Labels and groups, shown with their controls.
  IDC_EXP_GROUP = 1180,
  IDC_EXP_LABEL = 1181,
  IDC_OFFSET_LABEL = 1182,
  IDC_MANUAL_GROUP = 1183,
  IDC_TOLERANCE_LABEL = 1184,
  IDC_MARK_LAYER_LABEL = 1185,
  IDC_DELIMITER_LABEL = 1186,
  IDC_ALT_GROUP = 1187,
  IDC_ALT_MEASURE_LABEL = 1188,
  IDC_ALT_FORMAT_LABEL = 1189,
  IDC_ALT_DECIMALS_LABEL = 1190,
};

// The display units of the palette without "m/cm": plain texts and string resources.
const wchar_t* const kMetricUnits[] = {L"m", L"cm", L"mm"};
// String resource ids whose texts follow the metric units in the alternative-unit box; they are
// loaded when the page opens.
const UINT kImperialUnits[] = {7046, 7045, 7051};
// The decimals box offers 0 through this value, seven entries in all.
const int kMaxAltDecimals = 6;

// A delimiter may not hold the characters that mark fields in a chain text.
CString CleanDelimiter(CString text) {
  text.Trim();
  // Trimming comes first, so blanks around the delimiter are dropped, and any field character
  // empties the whole delimiter: " ; " gives ";" but "a#b" gives an empty string.
  return text.FindOneOf(L"#@^") >= 0 ? CString() : text;
}

CComboBox* BoxOf(CWnd* page, int id) { return static_cast<CComboBox*>(page->GetDlgItem(id)); }

// FindStringExact returns CB_ERR (-1) when no entry matches, and SetCurSel(-1) clears the
// selection, so a stored value the box lacks leaves the box blank.
void SelectExact(CComboBox* box, const CString& text) {
  const int index = box->FindStringExact(-1, text);
  box->SetCurSel(index);
}

CString BoxText(CWnd* page, int id) {
  CString text;
  page->GetDlgItem(id)->GetWindowText(text);
  return text;
}

}  // namespace

BEGIN_MESSAGE_MAP(COptPage6, COptPage)
ON_BN_CLICKED(IDC_AUTO_ORDER, OnAutoPosOrder)
END_MESSAGE_MAP()

BOOL COptPage6::OnInitDialog() {
  // The boxes are filled before the base class runs Load, because Load selects entries by their
  // exact text and needs them to be present.
  GuardedHandler(L"COptPage6::OnInitDialog", [&] {
    CComboBox* units = BoxOf(this, IDC_ALT_MEASURE);
    for (const wchar_t* unit : kMetricUnits) units->AddString(unit);
    for (UINT unit : kImperialUnits) units->AddString(GetResString(unit));
    CComboBox* decimals = BoxOf(this, IDC_ALT_DECIMALS);
    for (int i = 0; i <= kMaxAltDecimals; ++i) decimals->AddString(OptionIntText(i));
    // Without an option object the unit and decimal boxes are still filled, but the format box
    // stays empty.
    if (!pGlobDimOptions) return;
    CStringArray formats;
    const CString list = pGlobDimOptions->arrayOptString[IND_OPT_S_AltFormatList];
    int start = 0;
    bool hasEmpty = false;
    // Tokenize moves start past each token and sets it to -1 once none is left, so the test runs
    // before each Add; for "a,b" it yields "a", then "b", then stops.
    for (CString format = list.Tokenize(L",", start); start >= 0; format = list.Tokenize(L",", start)) formats.Add(format);
    for (INT_PTR i = 0; i < formats.GetSize(); ++i) hasEmpty = hasEmpty || formats[i].IsEmpty();
    CComboBox* format = BoxOf(this, IDC_ALT_FORMAT);
    // The format box gets an empty entry first unless a listed format is already empty, so the
    // user can always choose no format.
    if (!hasEmpty) format->AddString(L"");
    for (INT_PTR i = 0; i < formats.GetSize(); ++i) format->AddString(formats[i]);
  });
  return COptPage::OnInitDialog();
}

void COptPage6::Load() {
  // Dereferenced without a check: COptPage::OnInitDialog calls Load only when pGlobDimOptions
  // exists, and with iCurrentMode set to the sheet's mode.
  CGlobDimOptions& o = *pGlobDimOptions;
  const int mode = m_owner.Mode();
  const unsigned both = SHOWN_DIM | SHOWN_HEIGHT;
  // Every control here is marked for dimension or height modes and none for text, so in text mode
  // the whole list is hidden; the underline boxes appear only for height marks, the automatic
  // position and alternative units only for dimensions.
  ShowForMode({{IDC_EXP_HEIGHT, both},          {IDC_EXP_GROUP, both},          {IDC_EXP_LABEL, both},
               {IDC_TEXT_OFFSET, both},         {IDC_OFFSET_LABEL, both},       {IDC_TOLERANCE, both},
               {IDC_MANUAL_GROUP, both},        {IDC_TOLERANCE_LABEL, both},    {IDC_MARK_LAYER, both},
               {IDC_MARK_LAYER_LABEL, both},    {IDC_DELIMITER, both},          {IDC_DELIMITER_LABEL, both},
               {IDC_MCM_OR_SIGN, both},         {IDC_TRIM_ZERO, both},          {IDC_UNDERLINE_LABEL, SHOWN_HEIGHT},
               {IDC_UNDERLINE_SECTION, SHOWN_HEIGHT}, {IDC_UNDERLINE_PLAN, SHOWN_HEIGHT},
               {IDC_AUTO_POSITION, SHOWN_DIM},  {IDC_AUTO_ORDER, SHOWN_DIM},    {IDC_ALT_GROUP, SHOWN_DIM},
               {IDC_ALT_MEASURE, SHOWN_DIM},    {IDC_ALT_MEASURE_LABEL, SHOWN_DIM}, {IDC_ALT_FORMAT, SHOWN_DIM},
               {IDC_ALT_FORMAT_LABEL, SHOWN_DIM}, {IDC_ALT_DECIMALS, SHOWN_DIM}, {IDC_ALT_DECIMALS_LABEL, SHOWN_DIM}},
              mode);
  const bool dim = mode == MODE_DIM;
  SetText(IDC_EXP_HEIGHT, OptionDoubleText(o.GetDouble(IND_D_ExpTextHeight)));
  SetText(IDC_TEXT_OFFSET, OptionDoubleText(o.GetDouble(IND_D_TextOffset)));
  SetText(IDC_TOLERANCE, OptionDoubleText(o.GetDouble(IND_D_UserTextTolerance)));
  SetText(IDC_MARK_LAYER, o.GetString(IND_S_UTextMarkLayer));
  SetText(IDC_DELIMITER, o.dimSet.arrayString[IND_S_Delimiter]);
  // One check box serves two options: in dimension mode it shows IND_I_MCmFrom10, in every other
  // mode IND_I_HPlusMinusHide, and its caption is swapped to match.
  SetText(IDC_MCM_OR_SIGN, GetResString(dim ? 32939 : 32941));
  SetCheck(IDC_MCM_OR_SIGN, o.GetInt(dim ? IND_I_MCmFrom10 : IND_I_HPlusMinusHide) != 0);
  SetCheck(IDC_TRIM_ZERO, o.GetInt(IND_I_TrimZero) != 0);
  SetCheck(IDC_UNDERLINE_SECTION, o.GetInt(IND_I_HDimTextUnderline) != 0);
  SetCheck(IDC_UNDERLINE_PLAN, o.GetInt(IND_I_HPDimTextUnderline) != 0);
  SetCheck(IDC_AUTO_POSITION, o.arrayOptInt[IND_OPT_B_AutoPosition] != 0);
  SelectExact(BoxOf(this, IDC_ALT_MEASURE), o.arrayOptString[IND_OPT_S_AltMeasure]);
  // The stored count is matched against the texts added in OnInitDialog, so a value above
  // kMaxAltDecimals selects nothing.
  SelectExact(BoxOf(this, IDC_ALT_DECIMALS), OptionIntText(static_cast<int>(o.arrayOptInt[IND_OPT_B_AltDecimals])));
  SelectExact(BoxOf(this, IDC_ALT_FORMAT), o.arrayOptString[IND_OPT_S_AltFormat]);
}

void COptPage6::OnAutoPosOrder() {
  GuardedHandler(L"COptPage6::OnAutoPosOrder", [&] {
    if (!pGlobDimOptions) return;
    CGlobDimOptions& o = *pGlobDimOptions;
    // The dialog shows the order this page holds from an earlier use.
    const CString stored = o.arrayOptString[IND_OPT_S_AutoPosLocationOrder];
    // A pending order from an earlier run of the dialog is put into the options and parsed, so the
    // dialog opens with it instead of the stored order.
    if (!m_strAutoPosOrder.IsEmpty()) {
      o.arrayOptString[IND_OPT_S_AutoPosLocationOrder] = m_strAutoPosOrder;
      o.ParseAutoPosLocationOrder();
    }
    CString result;
    OpenDlgAutoPos(result, GetSheet(), false);
    // The stored order is put back and parsed again whatever the dialog returned, so the options
    // themselves change only when Apply runs.
    o.arrayOptString[IND_OPT_S_AutoPosLocationOrder] = stored;
    o.ParseAutoPosLocationOrder();
    // An empty result leaves the pending order and the sheet's modified state as they were.
    if (result.IsEmpty()) return;
    m_strAutoPosOrder = result;
    Changed();
  });
}

void COptPage6::Apply(CGlobDimOptions& o) {
  const int mode = o.iCurrentMode;
  // For either height mode the loop runs twice, plan mode first, and the scope points each Store
  // call at that mode's options before restoring iCurrentMode.
  for (int m : ModesWritten(mode)) {
    OptionModeScope scope(m);
    StoreDouble(IDC_TEXT_OFFSET, IND_D_TextOffset, o);
    StoreDouble(IDC_EXP_HEIGHT, IND_D_ExpTextHeight, o);
    // Text mode stores only the offset and the explanation height; the tests on `mode` check the
    // sheet's mode, not the mode being written.
    if (mode == MODE_TEXT) continue;
    StoreDouble(IDC_TOLERANCE, IND_D_UserTextTolerance, o);
    StoreString(IND_S_UTextMarkLayer, Text(IDC_MARK_LAYER), o);
    StoreInt(IND_I_TrimZero, Checked(IDC_TRIM_ZERO) ? 1 : 0, o);
    // The shared check box goes to IND_I_MCmFrom10 for dimensions and to IND_I_HPlusMinusHide
    // otherwise, matching the caption Load gave it.
    if (mode == MODE_DIM) {
      StoreInt(IND_I_MCmFrom10, Checked(IDC_MCM_OR_SIGN) ? 1 : 0, o);
    } else {
      StoreInt(IND_I_HPlusMinusHide, Checked(IDC_MCM_OR_SIGN) ? 1 : 0, o);
      StoreInt(IND_I_HDimTextUnderline, Checked(IDC_UNDERLINE_SECTION) ? 1 : 0, o);
      StoreInt(IND_I_HPDimTextUnderline, Checked(IDC_UNDERLINE_PLAN) ? 1 : 0, o);
    }
  }
  // The automatic position and alternative units live in the general options, outside the mode
  // sets, and are stored only from dimension mode, where their controls are shown.
  if (mode == MODE_DIM) {
    // Each general value is set in memory and written to the file in one step.
    auto storeInt = [&](int index, int value) {
      o.arrayOptInt[index] = static_cast<UINT>(value);
      o.WriteGeneralInt(index, value);
    };
    auto storeString = [&](int index, const CString& text) {
      o.arrayOptString[index] = text;
      o.WriteGeneralString(index, text);
    };
    storeInt(IND_OPT_B_AutoPosition, Checked(IDC_AUTO_POSITION) ? 1 : 0);
    storeInt(IND_OPT_B_AltDecimals, OptionTextToInt(BoxText(this, IDC_ALT_DECIMALS)));
    storeString(IND_OPT_S_AltMeasure, BoxText(this, IDC_ALT_MEASURE));
    storeString(IND_OPT_S_AltFormat, BoxText(this, IDC_ALT_FORMAT));
  }
  // One delimiter for every mode.
  const CString delimiter = CleanDelimiter(Text(IDC_DELIMITER));
  // The edit shows the cleaned delimiter, so a refused one appears empty after applying.
  SetText(IDC_DELIMITER, delimiter);
  // The same delimiter goes into all three mode sets, whatever mode the sheet is in.
  for (ModeOptionSet* set : {&o.dimSet, &o.heightSet, &o.textSet}) set->arrayString[IND_S_Delimiter] = delimiter;
  {
    // Written under MODE_ALL so the file holds one delimiter for every mode.
    OptionModeScope scope(MODE_ALL);
    o.WriteOptionString(IND_S_Delimiter, delimiter);
  }
  // The pending order is committed only when the dialog returned one; it is parsed before being
  // written so the parsed form matches the string.
  if (!m_strAutoPosOrder.IsEmpty()) {
    o.arrayOptString[IND_OPT_S_AutoPosLocationOrder] = m_strAutoPosOrder;
    o.ParseAutoPosLocationOrder();
    o.WriteGeneralString(IND_OPT_S_AutoPosLocationOrder, m_strAutoPosOrder);
  }
}
