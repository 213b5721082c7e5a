// The properties dialog: the selection it lists, the grid it builds (merging the rows of all
// objects), the changes written into every object, and its stored state.
#include "ui/DlgProperties.h"

#include <cmath>
#include <cwchar>

#include "acadobjects/AcadFormatting.h"
#include "acadobjects/DocLocks.h"
#include "acadobjects/DocumentServices.h"
#include "acadobjects/EntityServices.h"
#include "acadobjects/TextLists.h"
#include "acadobjects/XDataRecords.h"
#include "frame/MainPalette.h"
#include "frame/ModuleHandles.h"
#include "frame/ResourceOverride.h"
#include "frame/ResourceString.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbDimension.h"
#include "host/db/AcDbOpenObject.h"
#include "host/ed/CommandLine.h"
#include "host/ed/SelectionSet.h"
#include "host/mfc/Button.h"
#include "host/mfc/Images.h"
#include "host/mfc/ModuleState.h"
#include "host/win/Crt.h"
#include "host/rx/ads.h"
#include "proxy/EntityOptions.h"
#include "proxy/QBdim.h"
#include "proxy/QBdimHeight.h"
#include "settings/DebugLog.h"
#include "settings/GlobDimOptions.h"
#include "settings/IniFiles.h"
#include "settings/OptionNumbers.h"
#include "settings/WindowPosition.h"
#include "ui/DlgMain.h"
#include "ui/HandlerGuard.h"

namespace {

const UINT IDS_PICK_CHAINS = 7043;
const UINT IDS_PICK = 7065;
const UINT IDS_NO_SELECTION = 7066;
const UINT IDS_NOT_A_NUMBER = 33330;
const UINT IDS_HOST_OBJECT_LEFT_OUT = 33331;
// Captions for the summary, in the order of its counts: chains, marks, dimensions, texts.
const UINT kKindCaptions[] = {7067, 7068, 7069, 7070};
const UINT kDialogIcon = 410;
const UINT kShortIconOn = 32104;
const UINT kShortIconOff = 32103;
// Height in pixels of the band left above the grid; the summary line sits in it.
const int kTopBand = 30;
// Section of the settings file that holds the dialog's stored grid state and its short-mode flag.
const wchar_t* const kStatusSection = L"LastStatus";
// Shown in a merged row wherever the listed objects hold different values.
const wchar_t* const kVar = L"<var>";
// The categories whose expansion the stored state keeps, in its order.
const UINT kStoredCategories[] = {IDS_PROP_GENERAL, IDS_PROP_UNITS, IDS_PROP_TEXT, IDS_PROP_LINES};

// The DXF names a selection variant takes.
const wchar_t* VariantTypes(int variant) {
  // Each result is a comma-separated DXF type filter for the selection; variants 0 and 1, used by
  // the dialog itself, fall to the default and take all five types.
  switch (variant) {
    case 50: return L"QTRV_ZENKORA";
    case 51:
    case 3:
    case 4: return L"QTRV_DIM_HEIGHT";
    case 52: return L"QTRV_ZENKORA,QTRV_DIM_HEIGHT";
    case 2: return L"QTRV_ZENKORA,DIMENSION";
    case 5: return L"TEXT,MTEXT";
    default: return L"QTRV_ZENKORA,QTRV_DIM_HEIGHT,DIMENSION,TEXT,MTEXT";
  }
}

// Null yields null, as does any object that is not a chain.
QBdim* AsChain(AcDbObject* object) { return object && object->isKindOf(QBdim::desc()) ? static_cast<QBdim*>(object) : nullptr; }

QBdimHeight* AsMark(AcDbObject* object) {
  // A null class descriptor also yields null, so then no object is ever taken for a mark.
  return object && QBdimHeight::desc() && object->isKindOf(QBdimHeight::desc()) ? static_cast<QBdimHeight*>(object) : nullptr;
}

// The kind of a listed object: 1 chain, 2 section mark, -2 plan mark, 4 formatted dimension,
// 8 formatted text; 0 for anything else.
int KindOf(AcDbObject* object) {
  // Chains and marks are tested first; anything else must pass IsZenkoraObject and be a dimension,
  // text or mtext, or it gets 0.
  if (AsChain(object)) return PROP_KIND_CHAIN;
  if (QBdimHeight* mark = AsMark(object)) return mark->IsPlan() ? PROP_KIND_PLAN : PROP_KIND_HEIGHT;
  if (!IsZenkoraObject(object)) return 0;
  const int code = ObjectTypeCode(object);
  if (code == OBJECT_TYPE_TEXT || code == OBJECT_TYPE_MTEXT) return PROP_KIND_TEXT;
  return code == OBJECT_TYPE_DIMENSION ? PROP_KIND_DIM : 0;
}

// Plan marks (-2) share bit 2 with section marks in the mask; example: a chain and a plan mark
// give 1 | 2 = 3.
int KindBit(int kind) { return kind < 0 ? -kind : kind; }

// True when the chain's extensions do not all show the same symbol.
bool HasMixedSymbols(const QBdim& chain) {
  // A chain with one extension or none is never mixed.
  for (int i = 1; i < chain.GetExtensions(); ++i)
    if (chain.GetSymbolType(i) != chain.GetSymbolType(0)) return true;
  return false;
}

// True when the chain's extension lines (from their start to the dimension line) do not all
// have the same length.
bool HasMixedExtLengths(const QBdim& chain) {
  // Differences up to 1e-9 count as equal, so rounding alone does not make a chain mixed.
  const double first = chain.GetPointExt1(0).distanceTo(chain.GetPointDim(0));
  for (int i = 1; i < chain.GetExtensions(); ++i)
    if (std::fabs(chain.GetPointExt1(i).distanceTo(chain.GetPointDim(i)) - first) > 1e-9) return true;
  return false;
}

// A typed number: the whole text one finite number ("," as the decimal separator too).
bool IsTypedNumber(CString text) {
  // Example: " 1,5 " becomes "1.5" and passes; "1.5mm" fails because wcstod stops before the end;
  // "inf" parses but is not finite, so it fails too.
  text.Trim();
  text.Replace(L',', L'.');
  if (text.IsEmpty()) return false;
  wchar_t* end = nullptr;
  const double value = std::wcstod(text.GetString(), &end);
  return end && *end == 0 && std::isfinite(value);
}

// Checks a typed value against the option's range; a refused one is reported and the row
// keeps `kept`.
bool AcceptsTyped(const PropertyGridItem& item, const CString& text) {
  // Without the options object every text is accepted; only text height and scale are checked, and
  // every other option passes.
  if (!pGlobDimOptions) return true;
  const bool typedNumber = item.type == OT_DOUBLE && item.index == IND_D_TextHeight;
  const bool typedScale = item.type == OT_STRING && item.index == IND_S_Scale;
  if (!typedNumber && !typedScale) return true;
  // Text height must first be one plain number; the message names the typed text, the row label
  // and the value the row keeps.
  if (typedNumber && !IsTypedNumber(text)) {
    acutPrintf(LoadResString(IDS_NOT_A_NUMBER), text.GetString(), item.label.GetString(), item.value.GetString());
    return false;
  }
  // The range test comes second; a refusal is reported together with the row's current value.
  if (pGlobDimOptions->AcceptsOptionText(item.type, item.index, text)) return true;
  pGlobDimOptions->ReportRefusedOption(item.type, item.index, text, item.value);
  return false;
}

// The chain after a change of option (type, index).
void FollowChainChange(QBdim& chain, int type, int index, AcDbDatabase* db) {
  if ((type == OT_STRING && index == IND_S_Scale) || (type == OT_DOUBLE && index == IND_D_TextHeight)) {
    // With auto positioning on, a new scale or text height re-places the texts of a chain that is
    // not an arc; the size test keeps the index inside the option array.
    const bool autoPosition = pGlobDimOptions && pGlobDimOptions->arrayOptInt.GetSize() > IND_OPT_B_AutoPosition &&
                              pGlobDimOptions->arrayOptInt[IND_OPT_B_AutoPosition] != 0;
    if (autoPosition && !chain.IsDimArc()) chain.AdjustTextsAuto();
  }
  // Only one of these follow-ups runs; scale and text height reach the final branch, so their
  // texts are also refreshed after any auto adjustment.
  if (type == OT_STRING && index == IND_S_TextStyle) {
    // The style id follows the name now stored in the chain.
    chain.m_idTextStyle = TextStyleIdByName(db, chain.arrayString[IND_S_TextStyle]);
  } else if (type == OT_DOUBLE && index == IND_D_ExtLineLength) {
    // Each input point is set again to its current value once the extension line length has
    // changed.
    for (int i = 0; i < chain.GetExtensions(); ++i) chain.SetPointInput(i, chain.GetPointInput(i), 0);
  } else if (type == OT_INT && index == IND_I_DirectionExt) {
    chain.ApplyExtDirection(-1);
  } else if (type == OT_INT && index == IND_I_LastType) {
    chain.SetSymbolType(-1, static_cast<int>(chain.arrayInt[IND_I_LastType]));
  } else {
    for (int i = 1; i < chain.GetExtensions(); ++i) chain.RefreshDimText(i);
  }
}

void FollowMarkChange(QBdimHeight& mark, int type, int index, AcDbDatabase* db) {
  // Alignment, last type, text position and reduced size all place the mark's text, so its text
  // point is set up again; a style change looks up the id from the stored name.
  const bool placesText = (type == OT_INT || type == OT_BOOL) &&
                          (index == IND_I_TextAlign || index == IND_I_LastType || index == IND_I_TextPosition ||
                           index == IND_I_HIsReducedSize);
  if (placesText) mark.InitPointText(1);
  if (type == OT_STRING && index == IND_S_TextStyle) mark.m_idTextStyle = TextStyleIdByName(db, mark.GetString(IND_S_TextStyle));
}

}  // namespace

BEGIN_MESSAGE_MAP(CDlgProperties, CDialog)
ON_BN_CLICKED(IDC_PROP_SELECT, OnSelect)
ON_BN_CLICKED(IDC_PROP_SHORT, OnShortMode)
ON_NOTIFY(PGN_ITEMCHANGED, IDC_PROP_GRID, OnGridChanged)
ON_WM_SIZE()
END_MESSAGE_MAP()

CDlgProperties::CDlgProperties(CWnd* parent) : CDialog(IDD, parent) {}

// Read from the button, so short mode is whatever the button shows at that moment.
bool CDlgProperties::IsShortMode() const { return IsDlgButtonChecked(IDC_PROP_SHORT) == BST_CHECKED; }

BOOL CDlgProperties::OnInitDialog() {
  CDialog::OnInitDialog();
  GuardedHandler(L"CDlgProperties::OnInitDialog", [&] {
    SetIcon(LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCEW(kDialogIcon)), TRUE);
    RestoreWindowPosition(L"WinProperties", m_hWnd, false);
    CheckDlgButton(IDC_PROP_SHORT, ReadIniString(kStatusSection, L"DlgPropertiesMini") == L"1" ? BST_CHECKED : BST_UNCHECKED);
    CString state = ReadIniString(kStatusSection, L"DlgProperties");
    // Splits the stored "width,general,units,text,lines" into five fields, missing ones left
    // empty. Example: "120,1,0" gives 120, 1, 0 and two empty fields, which count as expanded
    // since only "0" collapses.
    for (int i = 0, start = 0; i < 5; ++i) {
      const int comma = state.Find(L',', start);
      m_stored[i] = start > state.GetLength() ? CString() : comma < 0 ? state.Mid(start) : state.Mid(start, comma - start);
      start = comma < 0 ? state.GetLength() + 1 : comma + 1;
    }
    // With no stored state at all, every category starts expanded.
    if (m_stored[1].IsEmpty())
      for (int i = 1; i < 5; ++i) m_stored[i] = L"1";
    RECT client{};
    GetClientRect(&client);
    const RECT below{0, kTopBand, client.right, client.bottom};
    // The grid takes the client area below the top band.
    m_grid.Create(L"ZenkoraPropertyGrid", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, below, this, IDC_PROP_GRID);
    const int width = _wtoi(m_stored[0]);
    // A stored width outside 11 to 299 is ignored and the grid keeps its own.
    if (width >= 11 && width <= 299) m_grid.SetNameColumnWidth(width);
    Layout(client.right, client.bottom);
    // A handed-over set cannot be replaced by a new selection.
    if (m_bHandedOver) GetDlgItem(IDC_PROP_SELECT)->EnableWindow(FALSE);
    // Sets the button icon and builds the grid for the first time.
    OnShortMode();
  });
  return TRUE;
}

void CDlgProperties::Layout(int cx, int cy) {
  // The grid height and summary width are clamped at zero for a client area smaller than the band.
  if (m_grid.m_hWnd) m_grid.MoveWindow(0, kTopBand, cx, cy > kTopBand ? cy - kTopBand : 0);
  if (CWnd* summary = GetDlgItem(IDC_PROP_SUMMARY)) summary->MoveWindow(50, 3, cx > 52 ? cx - 52 : 0, 22);
}

void CDlgProperties::OnSize(UINT type, int cx, int cy) {
  CDialog::OnSize(type, cx, cy);
  GuardedHandler(L"CDlgProperties::OnSize", [&] { Layout(cx, cy); });
}

void CDlgProperties::OnShortMode() {
  GuardedHandler(L"CDlgProperties::OnShortMode", [&] {
    // The click has already toggled the check state, so the icon and the rebuilt grid follow the
    // new mode.
    if (auto* button = static_cast<CButton*>(GetDlgItem(IDC_PROP_SHORT)))
      button->SetIcon(LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCEW(IsShortMode() ? kShortIconOn : kShortIconOff)));
    Initialize();
  });
}

void CDlgProperties::Add(int kind, const PropertyRowContext& context, const PropertyArrays& arrays) {
  // Each object bumps one count; section and plan marks both land in m_nHeights.
  switch (kind) {
    case PROP_KIND_CHAIN: ++m_nChains; break;
    case PROP_KIND_DIM: ++m_nDims; break;
    case PROP_KIND_TEXT: ++m_nTexts; break;
    default: ++m_nHeights;
  }
  m_kinds |= KindBit(kind);
  const bool shortMode = IsShortMode();
  auto category = [&](UINT id) {
    // Maps a category to its stored expansion flag, fields 1 to 4; any flag other than "0" expands
    // it.
    const int stored = id == IDS_PROP_GENERAL ? 1 : id == IDS_PROP_UNITS ? 2 : id == IDS_PROP_TEXT ? 3 : 4;
    return m_grid.AddCategory(GetResString(id), m_stored[stored] != L"0");
  };
  if (shortMode) {
    // Short mode puts every row under one category that is always expanded.
    m_grid.AddCategory(GetResString(IDS_PROP_EDITABLE), true);
  } else {
    for (UINT id : {IDS_PROP_GENERAL, IDS_PROP_UNITS, IDS_PROP_TEXT}) category(id);
    // Marks and texts get no lines category.
    if (!(kind == PROP_KIND_HEIGHT || kind == PROP_KIND_PLAN || kind == PROP_KIND_TEXT)) category(IDS_PROP_LINES);
  }
  // Rows of later objects merge by label within their category: a new label adds a row, an equal
  // value stays, a different one turns into "<var>". Example: chains with text heights 2.5 and 3.5
  // show "<var>".
  for (const PropertyRow& row : PropertyRowsOf(context, arrays)) {
    // Short mode lists only editable rows.
    if (shortMode && !row.item.editable) continue;
    const int c = shortMode ? m_grid.FindCategory(GetResString(IDS_PROP_EDITABLE)) : category(row.category);
    PropertyGridItem* present = m_grid.FindItem(c, row.item.label);
    if (!present) m_grid.AddItem(c, row.item);
    else if (present->value != row.item.value) present->value = kVar;
  }
}

void CDlgProperties::Initialize() {
  // Starts from an empty grid and zero counts each time, so OnSelect and the short-mode button can
  // call it again.
  m_grid.RemoveAll();
  m_kinds = m_nChains = m_nHeights = m_nDims = m_nTexts = 0;
  AcDbDatabase* db = CurDwg();
  PropertyRowContext context;
  if (db) TextStyleNames(db, context.textStyles);
  context.noEditableParams = pGlobDimOptions && pGlobDimOptions->bNoEditableParams;
  // The kinds first: LastType is editable only while one kind is listed.
  int kinds = 0;
  for (int i = 0; i < m_objects.length(); ++i) {
    AcDbObject* object = nullptr;
    // Objects that cannot be opened are skipped in both passes.
    if (acdbOpenObject(object, m_objects[i], AcDb::kForRead) != Acad::eOk) continue;
    kinds |= KindBit(KindOf(object));
    object->close();
  }
  // True for exactly one bit; a mix of section and plan marks still counts as one kind.
  context.oneKindListed = kinds == PROP_KIND_CHAIN || kinds == PROP_KIND_HEIGHT || kinds == PROP_KIND_DIM || kinds == PROP_KIND_TEXT;
  for (int i = 0; i < m_objects.length(); ++i) {
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, m_objects[i], AcDb::kForRead) != Acad::eOk) continue;
    context.kind = KindOf(object);
    // Reset for each object, since only chains can be mixed.
    context.mixedSymbols = context.mixedExtLengths = false;
    if (QBdim* chain = AsChain(object)) {
      context.mixedSymbols = HasMixedSymbols(*chain);
      context.mixedExtLengths = HasMixedExtLengths(*chain);
      Add(context.kind, context, {chain->arrayString, chain->arrayInt, chain->arrayDouble});
    } else if (QBdimHeight* mark = AsMark(object)) {
      Add(context.kind, context, {mark->arrayString, mark->arrayInt, mark->arrayDouble});
    } else if (context.kind != 0) {
      CStringArray strings;
      CUIntArray ints;
      CArray<double, double> doubles;
      GetXData(object, XDATA_APP_DATA, &strings, &ints, &doubles);
      Add(context.kind, context, {strings, ints, doubles});
    }
    object->close();
  }
  CString summary;
  const int counts[] = {m_nChains, m_nHeights, m_nDims, m_nTexts};
  int present = 0, total = 0;
  for (int k = 0; k < 4; ++k) {
    if (counts[k] == 0) continue;
    CString next;
    // Builds text such as " <chains>(3) <dimensions>(2)", with a leading space from the first %s,
    // in the order chains, marks, dimensions, texts.
    next.Format(L"%s %s(%d)", summary.GetString(), GetResString(kKindCaptions[k]).GetString(), counts[k]);
    summary = next;
    ++present;
    total += counts[k];
  }
  // With more than one kind the total follows; example: counts 3 and 2 add " => [5]".
  if (present > 1) {
    CString next;
    next.Format(L"%s => [%d]", summary.GetString(), total);
    summary = next;
  }
  // With no object of any kind listed, the no-selection text replaces the summary.
  if (present == 0) summary = GetResString(IDS_NO_SELECTION);
  SetDlgItemText(IDC_PROP_SUMMARY, summary);
}

bool CDlgProperties::ApplyChange(const PropertyGridItem& item, const CString& text) {
  AcDbDatabase* db = CurDwg();
  bool any = false;
  // The document stays locked for the whole loop over the objects.
  CDocLockScope lock(db);
  for (int i = 0; i < m_objects.length(); ++i) {
    AcDbObject* object = nullptr;
    // An object that cannot be written is skipped.
    if (acdbOpenObject(object, m_objects[i], AcDb::kForWrite) != Acad::eOk) continue;
    // Keeps the state before the change for UNDO.
    object->assertWriteEnabled();
    const int kind = KindOf(object);
    bool changed = false;
    if (QBdim* chain = AsChain(object)) {
      // LastType chosen on a chain whose symbols differ counts as a change even when the stored
      // value already matches, so every extension gets the chosen symbol.
      const bool mixed = item.type == OT_INT && item.index == IND_I_LastType && HasMixedSymbols(*chain);
      changed = ParamChanged(kind, item.type, item.index, text, {chain->arrayString, chain->arrayInt, chain->arrayDouble}) || mixed;
      if (changed) FollowChainChange(*chain, item.type, item.index, db);
    } else if (QBdimHeight* mark = AsMark(object)) {
      changed = ParamChanged(kind, item.type, item.index, text, {mark->arrayString, mark->arrayInt, mark->arrayDouble});
      if (changed) FollowMarkChange(*mark, item.type, item.index, db);
    } else if (kind != 0) {
      // Formatted host objects keep their options in their extended data.
      CStringArray strings;
      CUIntArray ints;
      CArray<double, double> doubles;
      GetXData(object, XDATA_APP_DATA, &strings, &ints, &doubles);
      // The changed copies are applied to the object and then written back to its extended data.
      changed = ParamChanged(kind, item.type, item.index, text, {strings, ints, doubles});
      if (changed) {
        // The object takes its changed set at once, as the commands that formatted it did.
        if (AcDbDimension* dim = AcDbDimension::cast(object)) SetDimStyleDD(db, dim, strings, ints, doubles, false);
        else if (AcDbEntity* entity = AcDbEntity::cast(object)) SetTextFormat(entity, strings, ints, doubles);
        SetXDataArrays(object, XDATA_APP_DATA, &strings, &ints, &doubles);
      }
    }
    if (changed) {
      // Marks the object for redrawing; DwgRefresh runs once after the loop and only when any
      // object changed.
      object->recordGraphicsModified();
      any = true;
    }
    object->close();
  }
  if (any) DwgRefresh();
  return any;
}

void CDlgProperties::OnGridChanged(NMHDR* header, LRESULT* result) {
  *result = 0;
  GuardedHandler(L"CDlgProperties::OnGridChanged", [&] {
    const auto* note = reinterpret_cast<NMPROPERTYGRID*>(header);
    // A value picked from the row's choices skips the typed checks.
    const bool listed = std::find(note->item->choices.begin(), note->item->choices.end(), note->text) != note->item->choices.end();
    // Setting the result to 1 refuses the change.
    if (!listed && !AcceptsTyped(*note->item, note->text)) {
      *result = 1;
      return;
    }
    const PropertyGridItem item = *note->item;
    // After the write, the host main window is disabled and this dialog enabled again, as while
    // modal.
    ApplyChange(item, note->text);
    ::EnableWindow(adsw_acadMainWnd(), FALSE);
    EnableWindow(TRUE);
  });
}

void CDlgProperties::OnSelect() {
  GuardedHandler(L"CDlgProperties::OnSelect", [&] {
    // The old set is dropped before picking; a cancelled pick leaves it empty and the summary
    // shows the no-selection text.
    m_objects.setLogicalLength(0);
    // Hidden while the user picks in the drawing.
    ShowWindow(SW_HIDE);
    // Variant 1 falls to the default filter of all five types.
    GetSelectedEntities(m_objects, 1);
    ShowWindow(SW_SHOW);
    ::EnableWindow(adsw_acadMainWnd(), FALSE);
    EnableWindow(TRUE);
    Initialize();
  });
}

void CDlgProperties::SaveState() {
  CString state;
  // Writes the same "width,general,units,text,lines" form that OnInitDialog reads.
  state.Format(L"%d", m_grid.GetNameColumnWidth());
  for (UINT id : kStoredCategories) {
    const int c = m_grid.FindCategory(GetResString(id));
    // A category absent from the grid, as in short mode or lines for marks and texts, is stored as
    // expanded.
    state += c >= 0 && !m_grid.IsExpanded(c) ? L",0" : L",1";
  }
  WriteIniString(kStatusSection, L"DlgProperties", state);
  WriteIniString(kStatusSection, L"DlgPropertiesMini", IsShortMode() ? L"1" : L"0");
  SaveWindowPosition(L"WinProperties", m_hWnd);
}

void CDlgProperties::OnOK() {
  // The state is saved on OK and Cancel alike.
  GuardedHandler(L"CDlgProperties::OnOK", [&] { SaveState(); });
  CDialog::OnOK();
}

void CDlgProperties::OnCancel() {
  GuardedHandler(L"CDlgProperties::OnCancel", [&] { SaveState(); });
  CDialog::OnCancel();
}

int GetSelectedEntities(AcDbObjectIdArray& ids, int variant) {
  // The chains-only and chain-or-dimension variants get an extra prompt before the general one.
  if (variant == 50 || variant == 2) acutPrintf(L"%s", LoadResString(IDS_PICK_CHAINS));
  acutPrintf(L"%s", LoadResString(IDS_PICK));
  resbuf* filter = acutBuildList(RTDXF0, VariantTypes(variant), 0);
  ads_name set = {0, 0};
  const int result = acedSSGet(nullptr, nullptr, nullptr, filter, set);
  // The filter is released right after the selection call, whatever its result.
  acutRelRb(filter);
  // A cancelled or empty pick returns 0 without touching ids.
  if (result != RTNORM) return 0;
  AcDbObjectIdArray picked;
  TakeSelectionIds(set, picked);
  acedSSFree(set);
  int added = 0;
  // The limit counts ids already in the array, so appending stops at kPropertiesObjectLimit in
  // all.
  for (int i = 0; i < picked.length() && ids.length() < kPropertiesObjectLimit; ++i) {
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, picked[i], AcDb::kForRead) != Acad::eOk) continue;
    const int kind = KindOf(object);
    object->close();
    // Unformatted dimensions and texts pass the type filter but have kind 0; each is reported and
    // left out.
    if (kind == 0) {
      acutPrintf(LoadResString(IDS_HOST_OBJECT_LEFT_OUT));
      continue;
    }
    ids.append(picked[i]);
    ++added;
  }
  return added;
}

bool OpenDlgProperties(const AcDbObjectIdArray* objects, int variant) {
  bool ok = false;
  CDlgMain* palette = dlgMyApp;
  const bool paletteShown = palette && palette->IsWindowVisible();
  try {
    CTemporaryResourceOverride useModuleResources;
    // Busy state is 1 while the dialog runs and is reset to 0 at the end, even after an exception.
    if (pGlobDimOptions) pGlobDimOptions->iBusyState = 1;
    // A visible palette is hidden for the dialog and shown again afterwards.
    if (paletteShown) palette->ShowWindow(SW_HIDE);
    CDlgProperties dialog;
    if (objects) {
      // Handed-over ids beyond the limit are dropped.
      for (int i = 0; i < objects->length() && i < kPropertiesObjectLimit; ++i) dialog.m_objects.append((*objects)[i]);
      dialog.m_bHandedOver = true;
      ok = dialog.DoModal() == IDOK;
    } else if (GetSelectedEntities(dialog.m_objects, variant) > 0) {
      // A cancelled or empty selection opens no dialog.
      ok = dialog.DoModal() == IDOK;
    }
  } catch (CException* e) {
    e->Delete();
    acutPrintf(L"\nEigenschaften: unexpected error");
  } catch (...) {
    acutPrintf(L"\nEigenschaften: unexpected error");
  }
  // Shown again only if the palette object is still the current one.
  if (paletteShown && dlgMyApp == palette) palette->ShowWindow(SW_SHOW);
  // The handlers disable the host main window; it is enabled here on every path.
  EnableWindow(adsw_acadMainWnd(), TRUE);
  if (pGlobDimOptions) pGlobDimOptions->iBusyState = 0;
  return ok;
}

// Variant 52 selects chains and marks, 50 chains only, 51 marks only.
void DimPropCommand() { OpenDlgProperties(nullptr, 52); }
void DimPropChainsCommand() { OpenDlgProperties(nullptr, 50); }
void DimPropHeightsCommand() { OpenDlgProperties(nullptr, 51); }
