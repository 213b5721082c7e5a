// The items of the menus of formatted host objects: text placement, tick symbol, extension lines
// and leader of a dimension, each one override on the dimension.
#include "acadobjects/AcadObjectMenu.h"

#include "acadobjects/AcadFormatting.h"
#include "acadobjects/DocLocks.h"
#include "acadobjects/EntityServices.h"
#include "acadobjects/Messages.h"
#include "acadobjects/NumberFormat.h"
#include "acadobjects/XDataRecords.h"
#include "host/db/AcDbDimension.h"
#include "host/db/AcDbMText.h"
#include "host/db/AcDbOpenObject.h"
#include "host/db/AcDbText.h"
#include "frame/ResourceString.h"
#include "settings/GlobDimOptions.h"
#include "ui/DlgInput.h"
#include "ui/DlgProperties.h"

namespace {

// Items 32852 and 32853 each have two rows in kVarItems, one for DIMSE1 and one for DIMSE2, so one
// item sets both extension-line suppressions at once.
const UINT IDS_LOCKED_LAYER = 32903;
const int IDM_PROPERTIES = 32887;
const int IDM_CHANGE_VALUE = 32802;
const UINT IDS_CHANGE_VALUE_TITLE = 32800;
const UINT IDS_CHANGE_VALUE_PROMPT = 32801;

// Items that set dimension variables to fixed values.
struct VarItem {
  int item;
  const wchar_t* name;
  int value;
};
const VarItem kVarItems[] = {
    {32871, L"DIMJUST", 0}, {32872, L"DIMJUST", 1}, {32873, L"DIMJUST", 2}, {32874, L"DIMJUST", 3},
    {32875, L"DIMJUST", 4}, {32876, L"DIMTAD", 0},  {32877, L"DIMTAD", 1},  {32878, L"DIMTAD", 2},
    {32879, L"DIMTAD", 3},  {32852, L"DIMSE1", 0},  {32852, L"DIMSE2", 0},  {32853, L"DIMSE1", 1},
    {32853, L"DIMSE2", 1},  {32854, L"DIMTMOVE", 1}, {32855, L"DIMTMOVE", 2},
};

// Items that exchange the tick symbol, with its type.
struct SymbolItem {
  int item;
  int type;
};
const SymbolItem kSymbolItems[] = {{32857, 1}, {32856, 2}, {32858, 3}, {32859, 4}, {32860, 5}, {32861, 0}};

// Reads the dimension's own option set from its XDATA_APP_DATA and turns the tick size (0 when the
// set has no such real) into a drawing length at the set's scale. The two sizes and one block are
// written to all four block variables, so both ends and the leader get the same symbol.
void SetSymbol(AcDbDimension* dim, int type) {
  CStringArray strings;
  CUIntArray ints;
  CArray<double, double> reals;
  GetXData(dim, XDATA_APP_DATA, &strings, &ints, &reals);
  const CString scale = strings.GetSize() > IND_S_Scale ? strings[IND_S_Scale] : CString();
  const double size = ToDrawingLength(reals.GetSize() > IND_D_TickSize ? reals[IND_D_TickSize] : 0.0, reals, scale);
  const ArrowheadChoice arrow = ArrowheadForType(type, size);
  dim->setDimVar(L"DIMASZ", zhost::DimVarValue::Real(arrow.dimasz));
  dim->setDimVar(L"DIMTSZ", zhost::DimVarValue::Real(arrow.dimtsz));
  for (const wchar_t* name : {L"DIMBLK", L"DIMBLK1", L"DIMBLK2", L"DIMLDRBLK"})
    dim->setDimVar(name, zhost::DimVarValue::String(static_cast<const wchar_t*>(arrow.block)));
}

// "Maßzahl ändern...": the dimension text edited in the input dialog, its measurement shown.
void ChangeValue(AcDbDimension* dim) {
  // The prompt has the current measurement after it in brackets, formatted with kFreeDecimals, so
  // the user sees the measured value next to the text being edited.
  CString info;
  info.Format(L"%s (%s)", static_cast<const wchar_t*>(GetResString(IDS_CHANGE_VALUE_PROMPT)),
              static_cast<const wchar_t*>(FormatNumber(dim->measurement(), kFreeDecimals)));
  CDlgInput dialog(GetResString(IDS_CHANGE_VALUE_TITLE), dim->dimensionTextConst(), info);
  // The dimension text is replaced only when RunInputDialog returns true; otherwise it stays as it
  // was.
  if (RunInputDialog(dialog)) dim->setDimensionText(dialog.m_strValue);
}

// The item on a dimension open for write; false for an item this menu does not have.
bool RunDimensionItem(int item, AcDbDimension* dim) {
  // Both tables are searched to their end instead of returning at the first match, since one item
  // can have several rows that must all be applied.
  bool known = false;
  for (const VarItem& row : kVarItems) {
    if (row.item != item) continue;
    dim->setDimVar(row.name, zhost::DimVarValue::Int(row.value));
    known = true;
  }
  for (const SymbolItem& row : kSymbolItems) {
    if (row.item != item) continue;
    SetSymbol(dim, row.type);
    known = true;
  }
  if (item == IDM_CHANGE_VALUE) {
    ChangeValue(dim);
    known = true;
  }
  return known;
}

}  // namespace

void AcadObjectMenu(int item, AcDbObjectId id) {
  AcDbEntity* entity = nullptr;
  if (id.isNull() || acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk || !entity) return;
  if (IsOnLockedLayer(entity, false)) {
    entity->close();
    ShowMessageId(IDS_LOCKED_LAYER);
    return;
  }
  if (!IsZenkoraObject(entity)) {
    entity->close();
    return;
  }
  if (item == IDM_PROPERTIES) {
    // The dialog opens the object itself, for each change.
    OpenDlgPropertiesOf(entity);
    return;
  }
  // The document lock is taken before upgrading to write. As a local, it is released only after
  // the close below.
  CDocLockScope lock(entity->database());
  if (entity->upgradeOpen() != Acad::eOk) {
    entity->close();
    return;
  }
  // Texts have no items here: any item on a text is only reported as unknown, yet the entity is
  // still marked modified and closed below.
  if (AcDbText::cast(entity) || AcDbMText::cast(entity)) {
    ShowMessageFormat(L"TEXT: Unknown menu ID %d ", item);
  } else if (AcDbDimension* dim = AcDbDimension::cast(entity)) {
    if (!RunDimensionItem(item, dim)) ShowMessageFormat(L"Acad dim: Unknown menu ID %d ", item);
  }
  entity->recordGraphicsModified(true);
  entity->close();
}

int SetGlobDimOptions(AcDbObjectId id) {
  AcDbEntity* entity = nullptr;
  if (!pGlobDimOptions || id.isNull() || acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk || !entity) return 0;
  if (!IsZenkoraObject(entity)) {
    entity->close();
    return 0;
  }
  // The object's arrays are read while it is open for read, and it is closed before the shared
  // option set is touched.
  CStringArray strings;
  CUIntArray ints;
  CArray<double, double> reals;
  GetXData(entity, XDATA_APP_DATA, &strings, &ints, &reals);
  const bool text = AcDbText::cast(entity) || AcDbMText::cast(entity);
  entity->close();
  ModeOptionSet& set = text ? pGlobDimOptions->textSet : pGlobDimOptions->dimSet;
  // SetAtGrow copies index by index, so entries past the object's arrays keep the set's current
  // values, and the set grows when the object has more. The return is ints[IND_I_LastType] only
  // when more than three ints were read; with fewer, the values are still copied but 0 is
  // returned.
  for (INT_PTR k = 0; k < ints.GetSize(); ++k) set.arrayInt.SetAtGrow(k, ints[k]);
  for (INT_PTR k = 0; k < reals.GetSize(); ++k) set.arrayDouble.SetAtGrow(k, reals[k]);
  for (INT_PTR k = 0; k < strings.GetSize(); ++k) set.arrayString.SetAtGrow(k, strings[k]);
  return ints.GetSize() > 3 ? static_cast<int>(ints[IND_I_LastType]) : 0;
}
