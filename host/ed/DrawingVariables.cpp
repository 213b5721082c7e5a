// System variables over the working database's header and symbol tables.
#include "host/ed/DrawingVariables.h"

#include <string>

#include "host/db/AcDbDatabase.h"
#include "host/db/AnnotSupport.h"
#include "host/db/AcDbHostApplicationServices.h"
#include "host/db/AcDbBlockTable.h"
#include "host/db/AcDbDimStyleTable.h"
#include "host/db/AcDbLayerTable.h"
#include "host/db/AcDbLinetypeTable.h"
#include "host/db/AcDbOpenObject.h"
#include "host/db/AcDbTextStyleTable.h"
#include "host/db/DimArrowheads.h"
#include "host/db/DimVarTable.h"
#include "host/ed/SysVars.h"
#include "host/ed/UserInput.h"

namespace zhost {

namespace {

// Each variable reads the working database at the moment of the get or set call, so it follows
// whichever drawing is working then.
AcDbDatabase* Working() { return acdbHostApplicationServices()->workingDatabase(); }

std::wstring RecordName(AcDbObjectId id) {
  AcDbSymbolTableRecord* record = nullptr;
  // A null id or a record that cannot be opened reads as an empty name.
  if (id.isNull() || acdbOpenObject(record, id, AcDb::kForRead) != Acad::eOk) return L"";
  std::wstring name;
  record->getName(name);
  record->close();
  return name;
}

// The table is closed on every path after the null check, so callers must not close it. A missing
// name gives RTERROR and leaves id untouched.
template <class Table>
int LookUp(Table* table, const std::wstring& name, AcDbObjectId& id) {
  if (!table) return RTERROR;
  Acad::ErrorStatus es = table->getAt(name.c_str(), id);
  table->close();
  return es == Acad::eOk ? RTNORM : RTERROR;
}

// An unknown layer name gives RTERROR and leaves the current layer as it was.
int SetCurrentLayer(const SysVarValue& v) {
  AcDbDatabase* db = Working();
  AcDbLayerTable* table = nullptr;
  if (!db || db->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return RTERROR;
  AcDbObjectId id;
  if (LookUp(table, v.s, id) != RTNORM) return RTERROR;
  return db->setClayer(id) == Acad::eOk ? RTNORM : RTERROR;
}

int SetCurrentTextStyle(const SysVarValue& v) {
  AcDbDatabase* db = Working();
  AcDbTextStyleTable* table = nullptr;
  if (!db || db->getTextStyleTable(table, AcDb::kForRead) != Acad::eOk) return RTERROR;
  AcDbObjectId id;
  if (LookUp(table, v.s, id) != RTNORM) return RTERROR;
  return db->setTextstyle(id) == Acad::eOk ? RTNORM : RTERROR;
}

// A dimension variable as a system variable: numbers as they are, DIMDSEP as its character,
// arrowhead blocks, DIMTXSTY and the linetypes by name.
short DimSysVarType(const DimVarInfo& info) {
  // Reals stay reals and integers stay shorts, except role 'C', whose integer is shown as a
  // one-character string. Everything else is text.
  if (info.kind == 'R') return RTREAL;
  if (info.kind == 'I' && info.role != 'C') return RTSHORT;
  return RTSTR;
}

SysVarValue DimVarAsSysVar(const DimVarInfo& info) {
  // With no working database the table's default value is shown.
  DimVarValue v = Working() ? Working()->dimVar(info.name) : DefaultDimVar(info);
  if (info.kind == 'R') return SysVarValue::Real(v.d);
  if (info.role == 'C') return SysVarValue::Text(std::wstring(1, static_cast<wchar_t>(v.i)));
  if (info.kind == 'I') return SysVarValue::Int(v.i);
  // Id-valued variables show the record's name, or an empty string when the record can't be
  // opened.
  if (v.kind == DimVarValue::kId) return SysVarValue::Text(RecordName(v.id));
  return SysVarValue::Text(v.s);
}

// get is a database member such as getBlockTable. A table that won't open or a name that isn't
// found gives a null id.
template <class Table>
AcDbObjectId FindIn(AcDbDatabase* db, Acad::ErrorStatus (AcDbDatabase::*get)(Table*&, AcDb::OpenMode),
                    const std::wstring& name) {
  Table* table = nullptr;
  AcDbObjectId id;
  if ((db->*get)(table, AcDb::kForRead) == Acad::eOk) LookUp(table, name, id);
  return id;
}

// Reverses DimVarAsSysVar's mapping and returns RTERROR without setting anything when the value
// doesn't fit its kind or role.
int SetDimVarFromSysVar(const DimVarInfo& info, const SysVarValue& v) {
  AcDbDatabase* db = Working();
  if (!db) return RTERROR;
  DimVarValue value;
  if (info.kind == 'R') {
    value = DimVarValue::Real(v.r);
  } else if (info.role == 'C') {
    // A character variable takes exactly one character; its code becomes the stored integer.
    if (v.s.size() != 1) return RTERROR;
    value = DimVarValue::Int(v.s[0]);
  } else if (info.kind == 'I') {
    value = DimVarValue::Int(static_cast<Adesk::Int32>(v.i));
  } else if (info.kind == 'S') {
    value = DimVarValue::String(v.s);
  } else if (info.role == 'A') {
    // "." stands for the closed filled arrow; any other name is a built-in arrowhead or a block.
    std::wstring name = v.s == L"." ? L"" : v.s;
    // Built-in arrowhead names are stored as their key; any other name must be an existing block.
    if (IsBuiltInArrowhead(name)) name = ArrowheadKey(name);
    else if (FindIn<AcDbBlockTable>(db, &AcDbDatabase::getBlockTable, name).isNull()) return RTERROR;
    value = DimVarValue::String(name);
  } else {
    // Role 'T' names a text style; the remaining roles are looked up as linetypes. An unknown name
    // changes nothing.
    AcDbObjectId id = info.role == 'T' ? FindIn<AcDbTextStyleTable>(db, &AcDbDatabase::getTextStyleTable, v.s)
                                       : FindIn<AcDbLinetypeTable>(db, &AcDbDatabase::getLinetypeTable, v.s);
    if (id.isNull()) return RTERROR;
    value = DimVarValue::Id(id);
  }
  return db->setDimVar(info.name, value) == Acad::eOk ? RTNORM : RTERROR;
}

// DIMSTYLE names the current style; setting it makes the style's variables current too.
int SetCurrentDimStyle(const SysVarValue& v) {
  AcDbDatabase* db = Working();
  if (!db) return RTERROR;
  AcDbObjectId id = FindIn<AcDbDimStyleTable>(db, &AcDbDatabase::getDimStyleTable, v.s);
  if (id.isNull() || db->setDimstyle(id) != Acad::eOk) return RTERROR;
  // The style's own variables are copied into the current dimension variables after the style is
  // made current.
  return db->setDimstyleData(id) == Acad::eOk ? RTNORM : RTERROR;
}

std::wstring AnnotationScale() {
  AcDbDatabase* db = Working();
  if (!db) return L"1:1";
  auto& extra = db->extraHeaderVariables();
  auto it = extra.find(L"CANNOSCALE");
  // A missing or empty CANNOSCALE entry, or no database, reads as "1:1".
  return it == extra.end() || it->second.empty() ? L"1:1" : it->second;
}

}  // namespace

void DefineDrawingVariables(SysVars& vars) {
  vars.defineComputed(
      L"CLAYER", RTSTR, [] { return SysVarValue::Text(Working() ? RecordName(Working()->clayer()) : L"0"); },
      SetCurrentLayer);
  vars.defineComputed(
      L"TEXTSTYLE", RTSTR,
      [] { return SysVarValue::Text(Working() ? RecordName(Working()->textstyle()) : L"Standard"); },
      SetCurrentTextStyle);
  vars.defineComputed(
      L"TEXTSIZE", RTREAL, [] { return SysVarValue::Real(Working() ? Working()->textsize() : 2.5); },
      [](const SysVarValue& v) {
        // !(v.r > 0) also refuses NaN as well as zero and negatives.
        if (!Working() || !(v.r > 0)) return RTERROR;
        return Working()->setTextsize(v.r) == Acad::eOk ? RTNORM : RTERROR;
      });
  // The drawing's unit (0 none, 1 inches, 4 millimetres, 5 centimetres, 6 metres ...): PLOT
  // scales through it.
  vars.defineComputed(
      L"INSUNITS", RTSHORT, [] { return SysVarValue::Int(Working() ? Working()->insunits() : AcDb::kUnitsMillimeters); },
      [](const SysVarValue& v) {
        // Values outside the enumeration's bounds are refused.
        if (!Working() || v.i < AcDb::kUnitsUndefined || v.i > AcDb::kUnitsMax) return RTERROR;
        return Working()->setInsunits(static_cast<AcDb::UnitsValue>(v.i)) == Acad::eOk ? RTNORM : RTERROR;
      },
      L"an integer from 0 to 20");
  // Bit 1: the drawing changed since it was last saved or read.
  vars.defineComputed(L"DBMOD", RTSHORT, [] { return SysVarValue::Int(Working() && Working()->dbmod() > 0 ? 1 : 0); });
  vars.defineComputed(
      L"CANNOSCALE", RTSTR, [] { return SysVarValue::Text(AnnotationScale()); },
      [](const SysVarValue& v) {
        double value = 0;
        // The name must parse as a scale. Only the name is stored, and CANNOSCALEVALUE derives the
        // number from it when read.
        if (!Working() || !ScaleNameValue(v.s, value)) return RTERROR;
        Working()->extraHeaderVariables()[L"CANNOSCALE"] = v.s;
        return RTNORM;
      });
  vars.defineComputed(
      L"DIMSTYLE", RTSTR, [] { return SysVarValue::Text(Working() ? RecordName(Working()->dimstyle()) : L"Standard"); },
      SetCurrentDimStyle, L"the name of a dimension style");
  // Each dimension variable gets a getter and setter bound to its own table row through the
  // captured pointer.
  for (const DimVarInfo& info : DimVarTable()) {
    const DimVarInfo* row = &info;
    vars.defineComputed(
        info.name, DimSysVarType(info), [row] { return DimVarAsSysVar(*row); },
        [row](const SysVarValue& v) { return SetDimVarFromSysVar(*row, v); }, DimVarRangeText(info));
  }
  vars.defineComputed(L"CANNOSCALEVALUE", RTREAL, [] {
    double value = 1.0;
    // Falls back to 1.0 when the stored name doesn't parse; no setter is given.
    if (!ScaleNameValue(AnnotationScale(), value)) value = 1.0;
    return SysVarValue::Real(value);
  });
}

}  // namespace zhost
