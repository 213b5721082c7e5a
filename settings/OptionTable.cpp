// The option set as data: keys, load and save steps, defaults.
#include "settings/OptionTable.h"

#include "settings/GlobDimOptions.h"

// Maps a mode to the one set bit that the step, default and list tables test against. Both height
// modes share SETS_HEIGHT, so they load, save and get defaults alike. The function never returns
// SETS_NONE, so a step or default marked SETS_ALL always applies, whatever the mode.
unsigned SetsOfMode(int mode) {
  if (mode == MODE_HEIGHT || mode == MODE_HEIGHT_PLAN) return SETS_HEIGHT;
  if (mode == MODE_TEXT) return SETS_TEXT;
  // Any mode not matched above lands here, including unknown values, so they read and write the
  // dim set's keys.
  return SETS_DIM;
}

// Counts the elements of a real array. The tables below size themselves from it, so adding a row
// updates the exported count. It must not be given a pointer, which would yield the pointer size
// divided by the element size.
#define ROWS(a) (sizeof(a) / sizeof((a)[0]))

// The ranges of the slots. Lengths are in drawing units and may be negative where the sign picks
// a side; sizes must be positive; percentages are of the text height; codes and switches are
// small numbers; the scale's range is that of its value (1:1000000 to 1000000:1).
constexpr OptionRange kAnyText = {0.0, 0.0};
// Codes and switches are only bounded loosely. A stored code of 2000000 lies outside and is
// refused, while any small code is accepted.
constexpr OptionRange kCode = {-1e6, 1e6};
// Accepts 0 to 16 decimal places. The same range is used for the alternate units' decimals in the
// general ints.
constexpr OptionRange kDecimals = {0.0, 16.0};
constexpr OptionRange kLength = {-1e6, 1e6};
// The lower bound of 1e-6 keeps sizes strictly positive, so a text height of 0 or -5 is refused.
// kSizeOrZero below admits 0 for sizes that may be switched off.
constexpr OptionRange kSize = {1e-6, 1e6};
constexpr OptionRange kSizeOrZero = {0.0, 1e6};
constexpr OptionRange kPercent = {-1e4, 1e4};
// Same span as kPercent but without negatives; ExpTextHeight uses it, and its default of 80 lies
// inside.
constexpr OptionRange kPercentOrZero = {0.0, 1e4};
// The default AcadUnits of 0.001 lies well inside this range, as does the 0.001 that
// LoadForm::NonZero puts in place of a stored 0.
constexpr OptionRange kUnits = {1e-9, 1e9};
// Checked against the number the scale text stands for, not the text itself. For example "1:100"
// stands for a value inside this range, and 1:1000000 reaches the lower bound.
constexpr OptionRange kScale = {1e-6, 1e6};

// Slots, their keys and the values they accept. Slots not listed (ints 7 and 24-26, doubles 10
// and 14-17, strings 8-12, general ints 12 and 13) have no key.
const OptionKeyRow kOptionKeys[] = {
    {OT_INT, IND_I_ExtLine, L"ExtLine", nullptr, nullptr, kCode},
    {OT_INT, IND_I_TextAlign, L"TextAlign", nullptr, nullptr, kCode},
    {OT_INT, IND_I_RoundMM, L"RoundMM", nullptr, nullptr, kCode},
    {OT_INT, IND_I_LastType, L"LastType", nullptr, nullptr, kCode},
    {OT_INT, IND_I_Decimals, L"Decimals", nullptr, nullptr, kDecimals},
    {OT_INT, IND_I_Format, L"Format", nullptr, nullptr, kCode},
    {OT_INT, IND_I_TextPosition, L"TextPosition", nullptr, nullptr, kCode},
    {OT_INT, IND_I_HDimNoModify, L"HDimNoModify", nullptr, nullptr, kCode},
    {OT_INT, IND_I_MCmFrom10, L"MCmFrom10", L"HIsReducedSize", nullptr, kCode},
    {OT_INT, IND_I_ArcDimMinPoint, L"ArcDimMinPoint", nullptr, nullptr, kCode},
    {OT_INT, IND_I_ArcDimMaxPoint, L"ArcDimMaxPoint", L"HDimTextUnderline", nullptr, kCode},
    {OT_INT, IND_I_ArcDimAsCircle, L"ArcDimAsCircle", L"HPlusMinusHide", nullptr, kCode},
    {OT_INT, IND_I_AppVersion, L"AppVersion", nullptr, nullptr, kCode},
    {OT_INT, IND_I_ArcDimCW, L"ArcDimCW", L"HUserText", nullptr, kCode},
    {OT_INT, IND_I_ArcDimInputArcIsCircle, L"ArcDimInputArcIsCircle", nullptr, nullptr, kCode},
    {OT_INT, IND_I_TrimZero, L"TrimZero", nullptr, nullptr, kCode},
    {OT_INT, IND_I_LayerWithoutScale, L"LayerWithoutScale", nullptr, nullptr, kCode},
    {OT_INT, IND_I_ForbidLayer0, L"ForbidLayer0", nullptr, nullptr, kCode},
    {OT_INT, IND_I_DirectionExt, L"DirectionExt", L"HAutoValue1", nullptr, kCode},
    {OT_INT, IND_I_SumStatus, L"SumStatus", L"HAutoValue2", nullptr, kCode},
    {OT_INT, IND_I_WipeOutStatus, L"WipeOutStatus", nullptr, nullptr, kCode},
    {OT_INT, IND_I_AltUnitsStatus, L"AltUnitsStatus", L"TextAlignPlan", nullptr, kCode},
    {OT_INT, IND_I_HPDimTextUnderline, L"HPDimTextUnderline", nullptr, nullptr, kCode},

    {OT_DOUBLE, IND_D_ScaleVal, L"ScaleVal", nullptr, nullptr, kScale},
    {OT_DOUBLE, IND_D_TextHeight, L"TextHeight", nullptr, nullptr, kSize},
    {OT_DOUBLE, IND_D_ExtLineLength, L"ExtLineLength", nullptr, nullptr, kLength},
    {OT_DOUBLE, IND_D_DimLinesDistance, L"DimLinesDistance", nullptr, nullptr, kLength},
    {OT_DOUBLE, IND_D_TickSize, L"TickSize", L"HDimSize", nullptr, kSizeOrZero},
    {OT_DOUBLE, IND_D_ExtendBeyondDimLine, L"ExtendBeyondDimLine", nullptr, nullptr, kLength},
    {OT_DOUBLE, IND_D_ExtendBeyondTick, L"ExtendBeyondTick", L"HDimDiameter", nullptr, kLength},
    {OT_DOUBLE, IND_D_TextOffset, L"TextOffset", nullptr, nullptr, kPercent},
    {OT_DOUBLE, IND_D_ExpTextHeight, L"ExpTextHeight", nullptr, nullptr, kPercentOrZero},
    {OT_DOUBLE, IND_D_AcadUnits, L"AcadUnits", nullptr, nullptr, kUnits},
    {OT_DOUBLE, IND_D_OffsetFromOrigin, L"OffsetFromOrigin", nullptr, nullptr, kLength},
    {OT_DOUBLE, IND_D_UserTextTolerance, L"UserTextTolerance", nullptr, nullptr, kSizeOrZero},
    {OT_DOUBLE, IND_D_DimLineDist, L"DimLineDist", L"HDimReducedSize", nullptr, kLength},

    {OT_STRING, IND_S_Scale, L"Scale", nullptr, nullptr, kScale},
    {OT_STRING, IND_S_TextStyle, L"TextStyle", nullptr, nullptr, kAnyText},
    {OT_STRING, IND_S_Measure, L"Measure", nullptr, nullptr, kAnyText},
    {OT_STRING, IND_S_IniFile, L"IniFile", nullptr, nullptr, kAnyText},
    {OT_STRING, IND_S_UTextMarkLayer, L"UTextMarkLayer", nullptr, nullptr, kAnyText},
    {OT_STRING, IND_S_Delimiter, L"Delimiter", nullptr, nullptr, kAnyText},
    {OT_STRING, IND_S_DimDescription, L"DimDescription", L"HK_Auto_Handle1", nullptr, kAnyText},
    {OT_STRING, IND_S_HK_Auto_Handle2, L"HK_Auto_Handle2", nullptr, nullptr, kAnyText},

    {OT_GEN_INT, IND_OPT_B_DimByLine, L"DimByLine", nullptr, nullptr, kCode},
    {OT_GEN_INT, IND_OPT_B_ExtNewPosition, L"ExtNewPosition", nullptr, nullptr, kCode},
    {OT_GEN_INT, IND_OPT_B_ShowInputPoints, L"ShowInputPoints", nullptr, nullptr, kCode},
    {OT_GEN_INT, IND_OPT_B_HDimAlign, L"HDimAlign", nullptr, nullptr, kCode},
    {OT_GEN_INT, IND_OPT_B_AcadDimAssociative, L"AcadDimAssociative", nullptr, nullptr, kCode},
    {OT_GEN_INT, IND_OPT_B_ShowBaseHDAsXline, L"ShowBaseHDAsXline", nullptr, nullptr, kCode},
    {OT_GEN_INT, IND_OPT_B_IgnoreUserTextTolerance, L"IgnoreUserTextTolerance", nullptr, nullptr, kCode},
    {OT_GEN_INT, IND_OPT_B_ShowSumOfDim, L"ShowSumOfDim", nullptr, nullptr, kCode},
    {OT_GEN_INT, IND_OPT_B_ZenkoraContextMenuAlways, L"ZenkoraContextMenuAlways", nullptr, nullptr, kCode},
    {OT_GEN_INT, IND_OPT_B_LeadersShow, L"LeadersShow", nullptr, nullptr, kCode},
    {OT_GEN_INT, IND_OPT_B_WipeOut, L"WipeOut", nullptr, nullptr, kCode},
    {OT_GEN_INT, IND_OPT_B_AutoPosition, L"AutoPosition", nullptr, nullptr, kCode},
    {OT_GEN_INT, IND_OPT_B_AltUnits, L"AltUnits", nullptr, nullptr, kCode},
    {OT_GEN_INT, IND_OPT_B_AltDecimals, L"AltDecimals", nullptr, nullptr, kDecimals},

    {OT_GEN_STRING, IND_OPT_S_ScalePaperSpace, L"ScalePaperSpace", nullptr, L"1:1", kAnyText},
    {OT_GEN_STRING, IND_OPT_S_AutoPosLocationOrder, L"AutoPosLocationOrder", nullptr, L"0,14,2,13,15,3", kAnyText},
    {OT_GEN_STRING, IND_OPT_S_AltMeasure, L"AltMeasure", nullptr, nullptr, kAnyText},
    {OT_GEN_STRING, IND_OPT_S_AltFormat, L"AltFormat", nullptr, nullptr, kAnyText},
    {OT_GEN_STRING, IND_OPT_S_AltFormatList, L"AltFormatList", nullptr, L"[#],[ # ],<#>,< # >,=> #", kAnyText},
};
// Rows are searched linearly, so the count is the only bound a caller needs when walking
// kOptionKeys.
const size_t kOptionKeyCount = ROWS(kOptionKeys);

// Returns a pointer into the static table, valid for the whole program run. The search is linear,
// and the first row whose type and index both match wins. A second row for the same slot would
// therefore never be found. Unlisted slots, such as strings 8 to 12, give null.
const OptionKeyRow* FindOptionKey(int type, int index) {
  // Bool and int slots share rows, so asking for a bool slot finds the int row of the same index
  // and its key and range.
  if (type == OT_BOOL) type = OT_INT;
  for (const OptionKeyRow& row : kOptionKeys) {
    if (row.type == type && row.index == index) return &row;
  }
  return nullptr;
}

// The steps over a mode set. Where the sets read or write in different orders, a slot has one
// row per order (e.g. "UserTextTolerance" of the height set is saved before and loaded after
// "HDimNoModify").
const OptionStepRow kOptionSteps[] = {
    {OT_STRING, IND_S_Scale, SETS_ALL, LoadForm::Read, SETS_ALL, SaveForm::Write},
    {OT_STRING, IND_S_TextStyle, SETS_ALL, LoadForm::Read, SETS_ALL, SaveForm::Write},
    {OT_STRING, IND_S_Measure, SETS_ALL, LoadForm::Read, SETS_ALL, SaveForm::Write},
    {OT_STRING, IND_S_Delimiter, SETS_ALL, LoadForm::Delimiter, SETS_ALL, SaveForm::DimValue},
    {OT_STRING, IND_S_IniFile, SETS_ALL, LoadForm::CurOptionsFile, SETS_NONE, SaveForm::None},
    {OT_DOUBLE, IND_D_ScaleVal, SETS_ALL, LoadForm::ScaleValue, SETS_NONE, SaveForm::None},
    {OT_DOUBLE, IND_D_TextHeight, SETS_ALL, LoadForm::Read, SETS_ALL, SaveForm::Write},
    {OT_DOUBLE, IND_D_ExtLineLength, SETS_ALL, LoadForm::Read, SETS_ALL, SaveForm::Write},
    {OT_DOUBLE, IND_D_DimLinesDistance, SETS_ALL, LoadForm::Read, SETS_ALL, SaveForm::Write},
    {OT_DOUBLE, IND_D_ExtendBeyondDimLine, SETS_ALL, LoadForm::Read, SETS_ALL, SaveForm::Write},
    {OT_DOUBLE, IND_D_TextOffset, SETS_ALL, LoadForm::Read, SETS_ALL, SaveForm::Write},
    {OT_DOUBLE, IND_D_ExpTextHeight, SETS_ALL, LoadForm::Read, SETS_ALL, SaveForm::Write},
    {OT_DOUBLE, IND_D_AcadUnits, SETS_ALL, LoadForm::NonZero, SETS_ALL, SaveForm::Write},
    {OT_DOUBLE, IND_D_OffsetFromOrigin, SETS_ALL, LoadForm::Read, SETS_ALL, SaveForm::Write},
    {OT_INT, IND_I_ExtLine, SETS_ALL, LoadForm::Read, SETS_ALL, SaveForm::Write},
    {OT_INT, IND_I_RoundMM, SETS_ALL, LoadForm::Read, SETS_ALL, SaveForm::Write},
    {OT_INT, IND_I_TextAlign, SETS_ALL, LoadForm::Read, SETS_ALL, SaveForm::Write},
    {OT_INT, IND_I_AltUnitsStatus, SETS_ALL, LoadForm::SevenOrNine, SETS_ALL, SaveForm::SevenOrNine},
    {OT_INT, IND_I_TextPosition, SETS_ALL, LoadForm::Read, SETS_ALL, SaveForm::Write},
    {OT_INT, IND_I_Decimals, SETS_ALL, LoadForm::Read, SETS_ALL, SaveForm::Write},
    {OT_INT, IND_I_TrimZero, SETS_ALL, LoadForm::Read, SETS_ALL, SaveForm::Write},
    {OT_INT, IND_I_Format, SETS_ALL, LoadForm::Read, SETS_ALL, SaveForm::Write},
    {OT_INT, IND_I_LayerWithoutScale, SETS_NONE, LoadForm::None, SETS_ALL, SaveForm::Write},
    {OT_INT, IND_I_MCmFrom10, SETS_DIM | SETS_TEXT, LoadForm::Bool, SETS_ALL, SaveForm::Write},
    {OT_INT, IND_I_ForbidLayer0, SETS_ALL, LoadForm::Bool, SETS_NONE, SaveForm::None},
    {OT_STRING, IND_S_UTextMarkLayer, SETS_DIM | SETS_HEIGHT, LoadForm::Read, SETS_DIM | SETS_HEIGHT, SaveForm::Write},
    {OT_INT, IND_I_FormatCopy, SETS_HEIGHT, LoadForm::CopyFormat, SETS_NONE, SaveForm::None},
    // Dim set only.
    {OT_DOUBLE, IND_D_DimLineDist, SETS_DIM, LoadForm::Read, SETS_DIM, SaveForm::Write},
    {OT_DOUBLE, IND_D_TickSize, SETS_DIM, LoadForm::Read, SETS_DIM, SaveForm::Write},
    {OT_DOUBLE, IND_D_ExtendBeyondTick, SETS_DIM, LoadForm::Read, SETS_DIM, SaveForm::Write},
    {OT_DOUBLE, IND_D_UserTextTolerance, SETS_DIM, LoadForm::Read, SETS_DIM, SaveForm::Write},
    // Height set only.
    {OT_DOUBLE, IND_D_UserTextTolerance, SETS_NONE, LoadForm::None, SETS_HEIGHT, SaveForm::Write},
    {OT_INT, IND_I_HDimNoModify, SETS_HEIGHT, LoadForm::Read, SETS_HEIGHT, SaveForm::Write},
    {OT_INT, IND_I_HIsReducedSize, SETS_HEIGHT, LoadForm::Read, SETS_HEIGHT, SaveForm::Write},
    {OT_INT, IND_I_HDimTextUnderline, SETS_HEIGHT, LoadForm::Read, SETS_HEIGHT, SaveForm::Write},
    {OT_INT, IND_I_HPDimTextUnderline, SETS_HEIGHT, LoadForm::Read, SETS_HEIGHT, SaveForm::Write},
    {OT_INT, IND_I_HPlusMinusHide, SETS_HEIGHT, LoadForm::Bool, SETS_NONE, SaveForm::None},
    {OT_DOUBLE, IND_D_UserTextTolerance, SETS_HEIGHT, LoadForm::Read, SETS_NONE, SaveForm::None},
    {OT_DOUBLE, IND_D_HDimSize, SETS_HEIGHT, LoadForm::Read, SETS_HEIGHT, SaveForm::Write},
    {OT_DOUBLE, IND_D_HDimDiameter, SETS_HEIGHT, LoadForm::Read, SETS_HEIGHT, SaveForm::Write},
    {OT_DOUBLE, IND_D_HDimReducedSize, SETS_HEIGHT, LoadForm::Read, SETS_HEIGHT, SaveForm::Write},
    {OT_INT, IND_I_HPlusMinusHide, SETS_NONE, LoadForm::None, SETS_HEIGHT, SaveForm::Write},
    // Every set, last.
    {OT_INT, IND_I_LastType, SETS_ALL, LoadForm::Read, SETS_ALL, SaveForm::Write},
};
// Steps are run in table order. A slot with different load and save positions has more rows, so
// this count is not the number of distinct slots.
const size_t kOptionStepCount = ROWS(kOptionSteps);

// Defaults of the MainOptions section, in the order they are written.
const OptionDefaultRow kOptionDefaults[] = {
    {OT_DOUBLE, IND_D_HDimSize, nullptr, L"5", SETS_HEIGHT},
    {OT_DOUBLE, IND_D_HDimDiameter, nullptr, L"10", SETS_HEIGHT},
    {OT_DOUBLE, IND_D_TickSize, nullptr, L"4", SETS_DIM},
    {OT_DOUBLE, IND_D_ExtendBeyondTick, nullptr, L"2", SETS_DIM},
    {OT_DOUBLE, IND_D_DimLinesDistance, nullptr, L"10", SETS_DIM},
    // Written here although the option itself is read from "General Info".
    {OT_GEN_INT, IND_OPT_B_DimByLine, nullptr, L"0", SETS_DIM},
    {OT_STRING, IND_S_TextStyle, nullptr, L"", SETS_ALL},
    {OT_INT, IND_I_RoundMM, nullptr, L"1", SETS_ALL},
    {OT_DOUBLE, IND_D_ExpTextHeight, nullptr, L"80", SETS_ALL},
    {OT_DOUBLE, IND_D_AcadUnits, nullptr, L"0.001", SETS_ALL},
    {OT_STRING, IND_S_Measure, nullptr, L"m/cm", SETS_ALL},
    {OT_INT, IND_I_Decimals, nullptr, L"4", SETS_ALL},
    {OT_STRING, IND_S_Scale, nullptr, L"1:100", SETS_ALL},
    {OT_DOUBLE, IND_D_TextHeight, nullptr, L"50", SETS_ALL},
    {OT_INT, IND_I_ExtLine, nullptr, L"1", SETS_DIM | SETS_HEIGHT},
    {OT_DOUBLE, IND_D_ExtLineLength, nullptr, L"10", SETS_DIM | SETS_HEIGHT},
    {OT_DOUBLE, IND_D_ExtendBeyondDimLine, nullptr, L"2", SETS_DIM | SETS_HEIGHT},
    {OT_DOUBLE, IND_D_OffsetFromOrigin, nullptr, L"5", SETS_DIM | SETS_HEIGHT},
    {OT_DOUBLE, IND_D_TextOffset, nullptr, L"50", SETS_DIM | SETS_HEIGHT},
    {OT_GEN_INT, IND_OPT_B_ExtNewPosition, nullptr, L"1", SETS_DIM | SETS_HEIGHT},
    // Written for the option sheet's sake; no routine reads them.
    {-1, 0, L"TextArrange", L"1", SETS_DIM | SETS_HEIGHT},
    {-1, 0, L"ClearUserText", L"1", SETS_DIM | SETS_HEIGHT},
    {-1, 0, L"TextVectorByUCS", L"1", SETS_DIM | SETS_HEIGHT},
};
// MakeDefaultIniValues writes the rows in this order. The three literal-key rows come last and are
// found by their literalKey, not by type and index.
const size_t kOptionDefaultCount = ROWS(kOptionDefaults);

// Lookup for one slot in one mode. It looks for the first row with the same type and index whose
// sets mask contains the mode's bit. For example, TickSize in the dim mode gives "4", but in a
// height mode it gives null because its row is marked SETS_DIM only. TextHeight gives "50" in
// every mode.
const wchar_t* OptionDefaultText(int type, int index, int mode) {
  // Bool is folded into int here as in FindOptionKey, so both lookups treat these slots alike.
  if (type == OT_BOOL) type = OT_INT;
  // Never zero, so SETS_ALL rows match every mode, including unknown ones treated as dim.
  const unsigned bit = SetsOfMode(mode);
  for (const OptionDefaultRow& row : kOptionDefaults) {
    // A slot listed more than once would answer with the first row whose mask includes the bit.
    // Later rows could then only serve the modes that earlier rows leave out.
    if (row.type == type && row.index == index && (row.sets & bit)) return row.value;
  }
  return nullptr;
}

// Seven items written in this order as Item_0 to Item_6 of the TextHeight2Color list section, into
// every mode's copy of that section.
static const wchar_t* const kDefaultHeightColors[] = {L"TrueType=7", L"18=1", L"25=2", L"35=3",
                                                      L"50=4",       L"70=5", L"100=6"};
// The first entry is the catch-all scale, whose key is a resource string (see
// MakeDefaultIniValues); it stands here with its layer and colour only.
static const wchar_t* const kDefaultScaleLayers[] = {
    L"=DIM_1_X=7",        L"1:2=DIM_1_2=7",     L"1:5=DIM_1_5=7",     L"1:50=DIM_1_50=7",
    L"1:100=DIM_1_100=7", L"1:200=DIM_1_200=7", L"1:500=DIM_1_500=7", L"1:1000=DIM_1_1000=7"};
// Seven items written only for the dim and height sets, as the ExtLineLength row of kDefaultLists
// states.
static const wchar_t* const kDefaultExtLineLengths[] = {L"4", L"5", L"6", L"7", L"8", L"9", L"10"};

// Each row gives a section name without the mode prefix, the modes that get it, and its items. The
// text set receives only the first two lists.
const DefaultListRow kDefaultLists[] = {
    {L"TextHeight2Color", SETS_ALL, kDefaultHeightColors, ROWS(kDefaultHeightColors)},
    {L"Scale2Layer", SETS_ALL, kDefaultScaleLayers, ROWS(kDefaultScaleLayers)},
    {L"ExtLineLength", SETS_DIM | SETS_HEIGHT, kDefaultExtLineLengths, ROWS(kDefaultExtLineLengths)},
};
// Bounds the loop that writes the default list sections.
const size_t kDefaultListCount = ROWS(kDefaultLists);

// Thirteen entries: every general int of kOptionKeys except AcadDimAssociative. They are in load
// order, which differs from the key table's order, so the key table cannot be walked instead.
const int kGeneralIntLoadOrder[] = {
    IND_OPT_B_ExtNewPosition,        IND_OPT_B_ShowBaseHDAsXline,     IND_OPT_B_DimByLine,
    IND_OPT_B_ShowInputPoints,       IND_OPT_B_HDimAlign,             IND_OPT_B_ShowSumOfDim,
    IND_OPT_B_IgnoreUserTextTolerance, IND_OPT_B_ZenkoraContextMenuAlways, IND_OPT_B_LeadersShow,
    IND_OPT_B_WipeOut,               IND_OPT_B_AutoPosition,          IND_OPT_B_AltUnits,
    IND_OPT_B_AltDecimals};
// Thirteen, one less than the general int rows of kOptionKeys.
const size_t kGeneralIntLoadCount = ROWS(kGeneralIntLoadOrder);

// One row each for the dim, height and text modes, and "Scale" is checked in all three. No row
// names MODE_HEIGHT_PLAN.
const PresenceKeys kPresenceKeys[] = {
    {MODE_DIM, {L"TickSize", L"TextHeight", L"Scale"}},
    {MODE_HEIGHT, {L"HDimSize", L"AcadUnits", L"Scale"}},
    {MODE_TEXT, {L"TextHeight", L"AcadUnits", L"Scale"}},
};
// Three rows, so callers looking up a mode walk at most three entries.
const size_t kPresenceKeyCount = ROWS(kPresenceKeys);
