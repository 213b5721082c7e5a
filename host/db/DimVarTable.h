// The dimension variables: one row each with its name, DXF group code (the DIMSTYLE table and the
// "DSTYLE" overrides of a dimension's extended data use the same codes), kind, the host's metric
// default (the values of "Standard") and the values it accepts.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "host/db/AcDbObjectId.h"
#include "host/rx/AcadErrorStatus.h"
#include "host/rx/adesk.h"

namespace zhost {

// A variable's value as a style record, a dimension's override or the drawing keeps it.
struct DimVarValue {
  enum Kind { kInt = 0, kReal = 1, kString = 2, kId = 3 };
  Kind kind = kInt;
  int groupCode = 0;  // the variable's DXF group code (0 when unknown)
  Adesk::Int32 i = 0;
  double d = 0.0;
  std::wstring s;
  AcDbObjectId id;

  static DimVarValue Int(Adesk::Int32 v, int code = 0);
  static DimVarValue Real(double v, int code = 0);
  static DimVarValue String(const std::wstring& v, int code = 0);
  static DimVarValue Id(AcDbObjectId v, int code = 0);
  bool operator==(const DimVarValue& o) const;
  bool operator!=(const DimVarValue& o) const { return !(*this == o); }
};

// Variables by upper-case name.
typedef std::map<std::wstring, DimVarValue> DimVarMap;

struct DimVarInfo {
  const wchar_t* name;
  int code;
  char kind;  // 'R' real, 'I' integer, 'S' text, 'H' a record (arrowheads: a block name or record)
  double value;         // the default of a number
  const wchar_t* text;  // the default of a text or arrowhead block ("" closed filled)
  double min, max;      // the range of a number
  char role;            // 0, or 'A' arrowhead block, 'T' text style, 'L' linetype, 'C' one character,
                        // 'P' a number that must be greater than min
  bool drawn;           // whether the host's dimensions draw by it
};
// Every variable in DXF code order; names appear once.
const std::vector<DimVarInfo>& DimVarTable();
// The variable of a group code (the release-14 text codes 5, 6, 7 of DIMBLK, DIMBLK1, DIMBLK2
// included), null for a code that names none.
const DimVarInfo* FindDxfDimVar(int code);
// The variable of a name (any case), null for none.
const DimVarInfo* FindDimVar(const std::wstring& name);

// The default of a variable as a value (an empty record id for DIMTXSTY and the linetypes: the
// drawing's "Standard" and "ByBlock" stand for them).
DimVarValue DefaultDimVar(const DimVarInfo& info);

// Makes value fit its variable: the group code from the table, an integer where a real is wanted.
// eWrongDataType for a value of the wrong kind, eInvalidInput for a number out of range (why
// tells which values the variable takes). A name the table does not have passes unchanged.
Acad::ErrorStatus CheckDimVar(const std::wstring& name, DimVarValue& value, std::wstring* why = nullptr);
// The values a variable takes, for messages ("an integer from 0 to 4").
std::wstring DimVarRangeText(const DimVarInfo& info);

}  // namespace zhost
