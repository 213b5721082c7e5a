// The row table of the properties dialog: the options each kind of object shows, their display
// texts and choices, and the way a chosen or typed text goes back into the option arrays.
#include "ui/PropertyItems.h"

#include <initializer_list>
#include <utility>

#include "acadobjects/NumberFormat.h"
#include "frame/ResourceString.h"
#include "settings/GlobDimOptions.h"
#include "settings/OptionNumbers.h"
#include "settings/ScaleMaps.h"
#include "ui/DlgMain.h"

namespace {

// Kind flags of the table (one per kind, a plan mark apart from a section mark).
const unsigned C = 1, S = 2, P = 4, D = 8, T = 16;
// Every kind flag, so a row marked ALL is listed for chains, section marks, plan marks, host
// dimensions and texts alike.
const unsigned ALL = C | S | P | D | T;

// How a row shows its value and what it offers.
enum class Shown {
  Plain,          // the value as it is
  YesNo,          // "Ja"/"Nein"
  Symbol,         // LastType as a symbol name
  Scale,          // the scale keys of the mode's map, typing allowed
  Measure,        // the units of the values
  Units,          // AcadUnits as a unit caption
  TextStyle,      // the drawing's text styles
  TextHeight,     // the height keys of the mode's map, typing allowed
  Decimals,       // "0" to "6"
  RoundMM,        // "", "5   mm", "2.5 mm"
  Align,          // TextAlign as a position name
  Position,       // TextPosition as a name
  Description,    // DimDescription without its digit
  OnOff,          // "-", "Ein", "Aus"
  ExtLength,      // ExtLineLength with "<keine>" / "<maximal>"
  Direction       // "-", "Über", "Unter"
};

// How a row may be edited: No never, Yes always, OneKind only when the context lists one kind,
// NotHeight for every kind but section and plan marks; IsEditable lets noEditableParams override
// all of them.
enum class Editable { No, Yes, OneKind, NotHeight };

// One option as the dialog lists it: `type` picks the array that `index` reads (OT_STRING the
// strings, OT_DOUBLE the doubles, OT_INT and OT_BOOL the ints), and `kinds` is a mask of the kind
// flags that list it.
struct Row {
  UINT category;
  int type;
  int index;
  unsigned kinds;
  bool fromSet;  // the value of the global option set of the kind's mode
  Shown shown;
  Editable editable;
};

// PropertyRowsOf emits the rows in this order, filtered by the kind's flag, so rows of one
// category are not grouped together unless they stand together here.
const Row kRows[] = {
    {IDS_PROP_GENERAL, OT_INT, IND_I_AppVersion, ALL, false, Shown::Plain, Editable::No},
    {IDS_PROP_GENERAL, OT_STRING, IND_S_IniFile, ALL, false, Shown::Plain, Editable::No},
    {IDS_PROP_GENERAL, OT_INT, IND_I_LastType, C | S | P | D, false, Shown::Symbol, Editable::OneKind},
    {IDS_PROP_GENERAL, OT_STRING, IND_S_Delimiter, C | S | P | D, true, Shown::Plain, Editable::No},
    {IDS_PROP_UNITS, OT_STRING, IND_S_Scale, ALL, false, Shown::Scale, Editable::NotHeight},
    {IDS_PROP_UNITS, OT_STRING, IND_S_Measure, C | S | P | T, false, Shown::Measure, Editable::Yes},
    {IDS_PROP_UNITS, OT_DOUBLE, IND_D_AcadUnits, ALL, false, Shown::Units, Editable::Yes},
    {IDS_PROP_TEXT, OT_STRING, IND_S_TextStyle, ALL, false, Shown::TextStyle, Editable::Yes},
    {IDS_PROP_TEXT, OT_DOUBLE, IND_D_TextHeight, ALL, false, Shown::TextHeight, Editable::Yes},
    {IDS_PROP_TEXT, OT_DOUBLE, IND_D_ExpTextHeight, C | S | P | D, true, Shown::Plain, Editable::No},
    {IDS_PROP_TEXT, OT_INT, IND_I_Decimals, C | S | P | D, false, Shown::Decimals, Editable::Yes},
    {IDS_PROP_TEXT, OT_INT, IND_I_RoundMM, C | S | P, false, Shown::RoundMM, Editable::Yes},
    {IDS_PROP_TEXT, OT_BOOL, IND_I_TrimZero, C | S | P | D, false, Shown::YesNo, Editable::No},
    {IDS_PROP_GENERAL, OT_DOUBLE, IND_D_HDimSize, S, true, Shown::Plain, Editable::No},
    {IDS_PROP_GENERAL, OT_DOUBLE, IND_D_HDimDiameter, P, true, Shown::Plain, Editable::No},
    {IDS_PROP_GENERAL, OT_INT, IND_I_HAutoValue1, P, false, Shown::Plain, Editable::No},
    {IDS_PROP_GENERAL, OT_STRING, IND_S_HK_Auto_Handle1, P, false, Shown::Plain, Editable::No},
    {IDS_PROP_GENERAL, OT_INT, IND_I_HAutoValue2, P, false, Shown::Plain, Editable::No},
    {IDS_PROP_GENERAL, OT_STRING, IND_S_HK_Auto_Handle2, P, false, Shown::Plain, Editable::No},
    {IDS_PROP_TEXT, OT_BOOL, IND_I_HDimTextUnderline, S, false, Shown::YesNo, Editable::Yes},
    {IDS_PROP_TEXT, OT_BOOL, IND_I_HPDimTextUnderline, P, false, Shown::YesNo, Editable::Yes},
    {IDS_PROP_GENERAL, OT_BOOL, IND_I_HIsReducedSize, S | P, false, Shown::YesNo, Editable::Yes},
    {IDS_PROP_GENERAL, OT_DOUBLE, IND_D_HDimReducedSize, S | P, false, Shown::Plain, Editable::No},
    {IDS_PROP_TEXT, OT_BOOL, IND_I_HUserText, S | P, false, Shown::YesNo, Editable::No},
    {IDS_PROP_TEXT, OT_INT, IND_I_TextAlign, S | P, false, Shown::Align, Editable::Yes},
    {IDS_PROP_TEXT, OT_INT, IND_I_TextPosition, S | P, false, Shown::Position, Editable::Yes},
    {IDS_PROP_TEXT, OT_BOOL, IND_I_HPlusMinusHide, S | P, false, Shown::YesNo, Editable::Yes},
    {IDS_PROP_LINES, OT_DOUBLE, IND_D_TickSize, C, false, Shown::Plain, Editable::No},
    {IDS_PROP_GENERAL, OT_STRING, IND_S_DimDescription, C, false, Shown::Description, Editable::Yes},
    {IDS_PROP_GENERAL, OT_INT, IND_I_SumStatus, C, false, Shown::OnOff, Editable::Yes},
    {IDS_PROP_LINES, OT_DOUBLE, IND_D_ExtLineLength, C, false, Shown::ExtLength, Editable::No},
    {IDS_PROP_LINES, OT_INT, IND_I_DirectionExt, C, false, Shown::Direction, Editable::Yes},
    {IDS_PROP_TEXT, OT_BOOL, IND_I_MCmFrom10, C, false, Shown::YesNo, Editable::No},
    {IDS_PROP_LINES, OT_DOUBLE, IND_D_ExtendBeyondDimLine, C, false, Shown::Plain, Editable::No},
    {IDS_PROP_LINES, OT_DOUBLE, IND_D_ExtendBeyondTick, C, false, Shown::Plain, Editable::No},
    {IDS_PROP_LINES, OT_DOUBLE, IND_D_OffsetFromOrigin, C, false, Shown::Plain, Editable::No},
    {IDS_PROP_TEXT, OT_DOUBLE, IND_D_TextOffset, C | S | P | D, false, Shown::Plain, Editable::No},
    {IDS_PROP_TEXT, OT_DOUBLE, IND_D_UserTextTolerance, C | S | P | D, false, Shown::Plain, Editable::No},
    {IDS_PROP_TEXT, OT_INT, IND_I_WipeOutStatus, C | S | P, false, Shown::OnOff, Editable::Yes},
};

// Any kind not named here, PROP_KIND_TEXT included, gets the text flag T.
unsigned FlagOf(int kind) {
  switch (kind) {
    case PROP_KIND_CHAIN: return C;
    case PROP_KIND_HEIGHT: return S;
    case PROP_KIND_PLAN: return P;
    case PROP_KIND_DIM: return D;
    default: return T;
  }
}

// The option mode whose keys, maps and set an object of the kind uses.
int ModeOf(int kind) {
  // Chains, host dimensions and unknown kinds all fall to MODE_DIM; for host dimensions
  // PropertyRowsOf takes its fromSet values from the text mode's set instead.
  switch (kind) {
    case PROP_KIND_HEIGHT: return MODE_HEIGHT;
    case PROP_KIND_PLAN: return MODE_HEIGHT_PLAN;
    case PROP_KIND_TEXT: return MODE_TEXT;
    default: return MODE_DIM;
  }
}

bool IsHeightKind(int kind) { return kind == PROP_KIND_HEIGHT || kind == PROP_KIND_PLAN; }

// The resource strings of `ids`, in the order given.
std::vector<CString> Resources(std::initializer_list<UINT> ids) {
  std::vector<CString> texts;
  for (UINT id : ids) texts.push_back(GetResString(id));
  return texts;
}

// Symbol names by code: chains and host dimensions 0 to 5, section and plan marks their own.
std::vector<std::pair<int, UINT>> SymbolNames(int kind) {
  // The pairs are (code, resource id), so one resource can carry a different code per kind: 7088
  // is code 1 for a section mark but code 3 for a plan mark.
  if (kind == PROP_KIND_HEIGHT) return {{1, 7088}, {2, 7089}, {4, 7090}, {5, 7091}};
  if (kind == PROP_KIND_PLAN) return {{1, 7086}, {2, 7087}, {3, 7088}, {4, 7089}};
  return {{0, 7080}, {1, 7081}, {2, 7082}, {3, 7083}, {4, 7084}, {5, 7085}};
}

// The vector position of a name is its combo position, the value that ComboPosFromTextAlign gives
// and TextAlignFromComboPos takes.
std::vector<UINT> AlignNames(int kind) {
  if (kind == PROP_KIND_PLAN) return {32857, 32860};
  return {32867, 32865, 32866, 32950, 32949, 32864, 32862, 32863};
}

// The first name that matches wins; a text that matches no name gives 0, which is a listed code
// for chains but not for section marks (1, 2, 4, 5).
int CodeOfName(const std::vector<std::pair<int, UINT>>& names, const CString& text) {
  for (const auto& name : names)
    if (GetResString(name.second) == text) return name.first;
  return 0;
}

// 0 "-", 1 first, 2 second.
std::vector<std::pair<int, UINT>> ThreeWay(UINT first, UINT second) { return {{0, 7076}, {1, first}, {2, second}}; }

// A code with no name shows as an empty value.
CString NameOfCode(const std::vector<std::pair<int, UINT>>& names, int code) {
  for (const auto& name : names)
    if (name.first == code) return GetResString(name.second);
  return CString();
}

// The choices follow the order of the pairs, so the list order is the code order given.
std::vector<CString> NamesOf(const std::vector<std::pair<int, UINT>>& names) {
  std::vector<CString> texts;
  for (const auto& name : names) texts.push_back(GetResString(name.second));
  return texts;
}

// The keys come in the map's own iteration order, not sorted; with no options or no such map the
// list is empty.
std::vector<CString> MapKeys(int mode, const wchar_t* name) {
  std::vector<CString> keys;
  CMapStringToString* map = pGlobDimOptions ? pGlobDimOptions->GetMap(mode, name) : nullptr;
  if (!map) return keys;
  CString key, value;
  for (POSITION pos = map->GetStartPosition(); pos;) {
    map->GetNextAssoc(pos, key, value);
    keys.push_back(key);
  }
  return keys;
}

// An index beyond the array shows an empty value; OT_INT and OT_BOOL rows both read the ints.
CString RawText(const Row& row, const CStringArray& strings, const CUIntArray& ints, const CArray<double, double>& doubles) {
  if (row.type == OT_STRING) return row.index < strings.GetSize() ? strings[row.index] : CString();
  if (row.type == OT_DOUBLE) return row.index < doubles.GetSize() ? OptionDoubleText(doubles[row.index]) : CString();
  return row.index < ints.GetSize() ? OptionIntText(static_cast<int>(ints[row.index])) : CString();
}

// Entries beyond the array read as 0, so Show sees code 0 for rows the object's arrays are too
// short for.
int IntAt(const CUIntArray& ints, int index) { return index < ints.GetSize() ? static_cast<int>(ints[index]) : 0; }
double DoubleAt(const CArray<double, double>& doubles, int index) { return index < doubles.GetSize() ? doubles[index] : 0.0; }

// Label and description of the option's key in the mode ("<digit><label>;<description>").
void Describe(int type, int index, int mode, PropertyGridItem& item) {
  // Bool options are keyed as ints. For the text "2Länge;Abstand" the label is "Länge" and the
  // description "Abstand"; with no semicolon the label is everything after the digit and there is
  // no description; a missing key or a text shorter than two characters leaves the raw key as the
  // label.
  const CString key = pGlobDimOptions ? pGlobDimOptions->GetOptionKey(type == OT_BOOL ? OT_INT : type, index, mode) : CString();
  CString text;
  if (!pGlobDimOptions || !pGlobDimOptions->paramMap.Lookup(key, text) || text.GetLength() < 2) {
    item.label = key;
    return;
  }
  const int semicolon = text.Find(L';');
  item.label = semicolon < 0 ? text.Mid(1) : text.Mid(1, semicolon - 1);
  item.description = semicolon < 0 ? CString() : text.Mid(semicolon + 1);
}

void Show(const Row& row, const PropertyRowContext& context, const CStringArray& strings, const CUIntArray& ints,
          const CArray<double, double>& doubles, PropertyGridItem& item) {
  const int kind = context.kind;
  const int mode = ModeOf(kind);
  const int code = IntAt(ints, row.index);
  // The raw text is the default value; the cases below replace it where the row shows something
  // else.
  item.value = RawText(row, strings, ints, doubles);
  switch (row.shown) {
    case Shown::Plain: break;
    case Shown::YesNo:
      // Any nonzero code shows resource 100; ParamChangedInt maps 100 and 101 back to 1 and 0.
      item.value = GetResString(code ? 100 : 101);
      item.choices = Resources({100, 101});
      break;
    case Shown::Symbol:
      // Objects of differing symbol types show the "<var>" marker instead of a name.
      item.value = context.mixedSymbols ? CString(L"<var>") : NameOfCode(SymbolNames(kind), code);
      item.choices = NamesOf(SymbolNames(kind));
      break;
    case Shown::Scale:
      // Typing is allowed, so a scale need not be one of the map's keys.
      item.choices = MapKeys(mode, MAP_SCALE2LAYER);
      item.typing = true;
      break;
    case Shown::Measure:
      item.choices = {L"m/cm", L"m", L"cm", L"mm"};
      for (const CString& text : Resources({7046, 7045, 7051})) item.choices.push_back(text);
      break;
    case Shown::Units:
      item.value = AcadUnitsValue2Text(DoubleAt(doubles, row.index));
      item.choices = {L"1 m", L"1 cm", L"1 mm"};
      for (const CString& text : Resources({7050, 7049})) item.choices.push_back(text);
      break;
    case Shown::TextStyle:
      for (INT_PTR i = 0; i < context.textStyles.GetSize(); ++i) item.choices.push_back(context.textStyles[i]);
      break;
    case Shown::TextHeight:
      // "TrueType" names no height.
      for (const CString& key : MapKeys(mode, MAP_TEXTHEIGHT2COLOR))
        if (key.CompareNoCase(L"TrueType") != 0) item.choices.push_back(key);
      item.typing = true;
      break;
    case Shown::Decimals:
      for (int k = 0; k <= 6; ++k) item.choices.push_back(OptionIntText(k));
      break;
    case Shown::RoundMM:
      // The value goes through RoundMMText, and RoundMMFromText turns the choice back into a code.
      item.value = CDlgMain::RoundMMText(code);
      item.choices = {L"", L"5   mm", L"2.5 mm"};
      break;
    case Shown::Align: {
      const std::vector<UINT> names = AlignNames(kind);
      // A position outside the kind's name list shows an empty value.
      const int pos = CDlgMain::ComboPosFromTextAlign(mode, code);
      item.value = pos >= 0 && pos < static_cast<int>(names.size()) ? GetResString(names[pos]) : CString();
      for (UINT id : names) item.choices.push_back(GetResString(id));
      break;
    }
    case Shown::Position:
      // Code 1 shows resource 32849 and every other code 32848, matching the 1 or 0 that
      // ParamChangedInt writes back.
      item.value = GetResString(code == 1 ? 32849 : 32848);
      item.choices = Resources({32848, 32849});
      break;
    case Shown::Description:
      // The leading digit is hidden; ParamChangedString puts a digit back in front of what is
      // typed.
      item.value = item.value.Mid(1);
      item.typing = true;
      break;
    case Shown::OnOff:
      item.value = NameOfCode(ThreeWay(7075, 7077), code);
      item.choices = NamesOf(ThreeWay(7075, 7077));
      break;
    case Shown::ExtLength: {
      // With ExtLine 1 and no differing lengths the raw length stays as the value; the row offers
      // no choices and the table keeps it read-only.
      const int extLine = IntAt(ints, IND_I_ExtLine);
      if (extLine == 0) item.value = GetResString(32896);
      else if (extLine == 2) item.value = GetResString(32895);
      else if (context.mixedExtLengths) item.value = GetResString(32897);
      break;
    }
    case Shown::Direction:
      item.value = NameOfCode(ThreeWay(7078, 7079), code);
      item.choices = NamesOf(ThreeWay(7078, 7079));
      break;
  }
}

bool IsEditable(const Row& row, const PropertyRowContext& context) {
  // noEditableParams makes every row read-only, whatever the table says.
  if (context.noEditableParams) return false;
  switch (row.editable) {
    case Editable::Yes: return true;
    case Editable::OneKind: return context.oneKindListed;
    case Editable::NotHeight: return !IsHeightKind(context.kind);
    default: return false;
  }
}

// True only when the array entry was changed; an unchanged text or an index beyond the strings
// changes nothing.
bool ParamChangedString(int kind, int index, const CString& text, const PropertyArrays& a) {
  if (index >= a.strings.GetSize() || a.strings[index] == text) return false;
  // The scale of a section or plan mark is never taken from the dialog.
  if (index == IND_S_Scale && IsHeightKind(kind)) return false;
  if (kind == PROP_KIND_CHAIN && index == IND_S_DimDescription) {
    const CString old = a.strings[index];
    if (old.Mid(1) == text) return false;
    // The old digit is kept: old "3Text" and typed "Neu" give "3Neu"; an old value shorter than
    // two characters or starting with a non-digit or 0 gets digit 2.
    int digit = old.GetLength() < 2 ? 0 : old[0] - L'0';
    if (digit <= 0 || digit > 9) digit = 2;
    a.strings[index].Format(L"%d%s", digit, text.GetString());
    return true;
  }
  a.strings[index] = text;
  // A new scale text also updates ScaleVal, so the two entries stay in step.
  if (index == IND_S_Scale && pGlobDimOptions && IND_D_ScaleVal < a.doubles.GetSize())
    a.doubles[IND_D_ScaleVal] = pGlobDimOptions->ScaleStr2Double(text);
  return true;
}

bool ParamChangedDouble(int kind, int index, const CString& text, const PropertyArrays& a) {
  if (index >= a.doubles.GetSize()) return false;
  bool changed = false;
  double value = 0.0;
  // For a chain's extension length, the two named entries set ExtLine to 0 or 2 and leave the
  // length as it is; any other text sets ExtLine 1 and is parsed as the length.
  if (kind == PROP_KIND_CHAIN && index == IND_D_ExtLineLength) {
    const int extLine = text.CompareNoCase(GetResString(32896)) == 0 ? 0 : text.CompareNoCase(GetResString(32895)) == 0 ? 2 : 1;
    if (IND_I_ExtLine < a.ints.GetSize() && IntAt(a.ints, IND_I_ExtLine) != extLine) {
      a.ints[IND_I_ExtLine] = static_cast<UINT>(extLine);
      changed = true;
    }
    if (extLine != 1) return changed;
  }
  // AcadUnits is parsed from its caption, everything else as a number; the comparison is exact, so
  // a value that differs only in rounding still counts as changed.
  value = index == IND_D_AcadUnits ? AcadUnitsText2Value(text) : ParseNumber(text);
  if (a.doubles[index] == value) return changed;
  a.doubles[index] = value;
  return true;
}

bool ParamChangedInt(int kind, int index, const CString& text, const PropertyArrays& a) {
  if (index >= a.ints.GetSize()) return false;
  int value = 0;
  // The order of the branches matters: specific indices come first, then the yes/no names, then a
  // plain number, so on any other int row the text of resource 100 gives 1.
  if (index == IND_I_LastType && kind != PROP_KIND_TEXT) {
    value = CodeOfName(SymbolNames(kind), text);
  } else if (IsHeightKind(kind) && index == IND_I_TextPosition) {
    value = text == GetResString(32849) ? 1 : 0;
  } else if (IsHeightKind(kind) && index == IND_I_TextAlign) {
    const std::vector<UINT> names = AlignNames(kind);
    int pos = 0;
    // The last matching name wins; a text that matches none gives combo position 0.
    for (size_t i = 0; i < names.size(); ++i)
      if (GetResString(names[i]) == text) pos = static_cast<int>(i);
    value = CDlgMain::TextAlignFromComboPos(ModeOf(kind), pos);
  } else if (index == IND_I_RoundMM) {
    value = CDlgMain::RoundMMFromText(text);
  } else if (kind == PROP_KIND_CHAIN && index == IND_I_DirectionExt) {
    value = CodeOfName(ThreeWay(7078, 7079), text);
  } else if (!IsHeightKind(kind) && (index == IND_I_SumStatus || index == IND_I_WipeOutStatus)) {
    value = CodeOfName(ThreeWay(7075, 7077), text);
  } else if (IsHeightKind(kind) && index == IND_I_WipeOutStatus) {
    value = CodeOfName(ThreeWay(7075, 7077), text);
  } else if (text == GetResString(100)) {
    value = 1;
  } else if (text == GetResString(101)) {
    value = 0;
  } else {
    value = OptionTextToInt(text);
  }
  // An unchanged value leaves the array alone and returns false; an index past the ints was
  // already refused above.
  if (IntAt(a.ints, index) == value) return false;
  a.ints[index] = static_cast<UINT>(value);
  return true;
}

}  // namespace

// The rows the context's kind lists, each with its label, description, shown value, choices and
// editability; fromSet rows show the global set's value, all others the object's own arrays.
std::vector<PropertyRow> PropertyRowsOf(const PropertyRowContext& context, const PropertyArrays& own) {
  std::vector<PropertyRow> rows;
  const unsigned flag = FlagOf(context.kind);
  // Host dimensions read their fromSet values from the text mode's set, every other kind from its
  // own mode's set; without options there is no set and fromSet rows fall back to the object's
  // arrays.
  const ModeOptionSet* set = pGlobDimOptions ? &pGlobDimOptions->SetOfMode(context.kind == PROP_KIND_DIM ? MODE_TEXT : ModeOf(context.kind)) : nullptr;
  for (const Row& row : kRows) {
    if (!(row.kinds & flag)) continue;
    PropertyRow out{row.category, {}};
    out.item.type = row.type;
    out.item.index = row.index;
    // Labels are looked up in ModeOf's mode, which is MODE_DIM for host dimensions even though
    // their set is the text mode's.
    Describe(row.type, row.index, ModeOf(context.kind), out.item);
    if (row.fromSet && set) Show(row, context, set->arrayString, set->arrayInt, set->arrayDouble, out.item);
    else Show(row, context, own.strings, own.ints, own.doubles, out.item);
    out.item.editable = IsEditable(row, context);
    rows.push_back(out);
  }
  return rows;
}

// Takes a typed or chosen text back into the arrays; a negative index or an unknown type changes
// nothing, and bool rows share the int path.
bool ParamChanged(int kind, int type, int index, const CString& text, const PropertyArrays& arrays) {
  if (index < 0) return false;
  switch (type) {
    case OT_STRING: return ParamChangedString(kind, index, text, arrays);
    case OT_DOUBLE: return ParamChangedDouble(kind, index, text, arrays);
    case OT_INT:
    case OT_BOOL: return ParamChangedInt(kind, index, text, arrays);
    default: return false;
  }
}
