// Header variables of drawing files.
#include "host/db/DrawingFormatHeader.h"

#include <cmath>
#include <string_view>

#include "host/db/AcDbBlockTable.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbDictionary.h"
#include "host/db/AcDbDimStyleTable.h"
#include "host/db/AcDbLayerTable.h"
#include "host/db/AcDbLinetypeTable.h"
#include "host/db/AcDbRegAppTable.h"
#include "host/db/AcDbTextStyleTable.h"
#include "host/db/ObjectStub.h"
#include "host/rx/AcRxClass.h"

namespace zhost {

namespace {

// A header variable that names one of the database's root objects: the slot it fills and the class
// its object must be, which is checked only when the header is applied.
struct RootVariable {
  const wchar_t* name;
  AcDbDatabase::RootObject which;
  AcRxClass* (*cls)();
};

// Used in this order by CollectHeaderVariables (right after HANDSEED), RootHandles and
// ApplyHeaderVariables; RootHandles fails when a file lacks any of these rows.
const RootVariable kRoots[] = {
    {L"BLOCK_TABLE", AcDbDatabase::kBlock, &AcDbBlockTable::desc},
    {L"LAYER_TABLE", AcDbDatabase::kLayer, &AcDbLayerTable::desc},
    {L"TEXTSTYLE_TABLE", AcDbDatabase::kTextStyle, &AcDbTextStyleTable::desc},
    {L"DIMSTYLE_TABLE", AcDbDatabase::kDimStyle, &AcDbDimStyleTable::desc},
    {L"LINETYPE_TABLE", AcDbDatabase::kLinetype, &AcDbLinetypeTable::desc},
    {L"REGAPP_TABLE", AcDbDatabase::kRegApp, &AcDbRegAppTable::desc},
    {L"NAMED_OBJECTS", AcDbDatabase::kNamedObjects, &AcDbDictionary::desc},
};

// Any value without its own case, kNamedObjects among them, falls to the named objects dictionary.
AcDbObjectId RootId(AcDbDatabase* db, AcDbDatabase::RootObject which) {
  switch (which) {
    case AcDbDatabase::kBlock: return db->blockTableId();
    case AcDbDatabase::kLayer: return db->layerTableId();
    case AcDbDatabase::kTextStyle: return db->textStyleTableId();
    case AcDbDatabase::kDimStyle: return db->dimStyleTableId();
    case AcDbDatabase::kLinetype: return db->linetypeTableId();
    case AcDbDatabase::kRegApp: return db->regAppTableId();
    default: return db->namedObjectsDictionaryId();
  }
}

// Only the name and type are set; the value fields keep their FilerItem defaults for the caller to
// fill.
DrawingHeaderVariable Var(const wchar_t* name, FilerItemType type) {
  DrawingHeaderVariable v;
  v.name = name;
  v.value.type = type;
  return v;
}
DrawingHeaderVariable IdVar(const wchar_t* name, FilerItemType type, AcDbObjectId id) {
  DrawingHeaderVariable v = Var(name, type);
  v.value.handle = id.handle();
  return v;
}
DrawingHeaderVariable DoubleVar(const wchar_t* name, double d) {
  DrawingHeaderVariable v = Var(name, FilerItemType::kDouble);
  v.value.d[0] = d;
  return v;
}
// Filed as kInt16, the type ApplyValue expects back for INSUNITS and CELWEIGHT.
DrawingHeaderVariable IntVar(const wchar_t* name, int value) {
  DrawingHeaderVariable v = Var(name, FilerItemType::kInt16);
  v.value.i = value;
  return v;
}

// The colour as one number: the method in the top byte, the index or RGB value below.
uint32_t PackColor(const AcCmColor& c) {
  // Only RGB colours keep red, green and blue (in bits 16 to 23, 8 to 15 and 0 to 7), and only ACI
  // colours keep their index. Any other method packs to its method byte alone, e.g. ByLayer packs
  // to the method shifted left by 24 with zero below.
  uint32_t value = 0;
  if (c.isByColor()) value = (uint32_t(c.red()) << 16) | (uint32_t(c.green()) << 8) | c.blue();
  if (c.isByACI()) value = c.colorIndex();
  return (uint32_t(c.colorMethod()) << 24) | value;
}

// False for a method byte outside kByLayer to kNone, or for an ACI index outside 1 to 255 or
// refused by setColorIndex. For the methods that carry no value, the low 24 bits are ignored.
bool UnpackColor(uint32_t packed, AcCmColor& c) {
  const uint32_t method = packed >> 24, value = packed & 0xFFFFFF;
  if (method < AcCmEntityColor::kByLayer || method > AcCmEntityColor::kNone) return false;
  if (method == AcCmEntityColor::kByColor) {
    c.setRGB(uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value));
    return true;
  }
  if (method == AcCmEntityColor::kByACI) return value >= 1 && value <= 255 && c.setColorIndex(uint16_t(value)) == Acad::eOk;
  c.setColorMethod(static_cast<AcCmEntityColor::ColorMethod>(method));
  return true;
}

// Returns false so a caller can record the message and fail in one return statement.
bool Fail(std::wstring& error, const std::wstring& text) {
  error = text;
  return false;
}

bool Expect(const DrawingHeaderVariable& v, FilerItemType type, std::wstring& error) {
  if (v.value.type == type) return true;
  return Fail(error, L"the header variable " + v.name + L" has the type " + FilerItemTypeName(v.value.type) +
                         L" instead of " + FilerItemTypeName(type));
}

// RootHandles takes any of these four id kinds for a root, although CollectHeaderVariables writes
// roots as hard ownership ids.
bool IsIdType(FilerItemType t) {
  return t == FilerItemType::kHardOwnershipId || t == FilerItemType::kSoftOwnershipId ||
         t == FilerItemType::kHardPointerId || t == FilerItemType::kSoftPointerId;
}

// The existing object of a handle, null when there is none.
AcDbObjectId ExistingId(AcDbDatabase* db, const AcDbHandle& handle) {
  // A null handle, a failed lookup and an invalid id all give a null id, so callers test isNull
  // once.
  AcDbObjectId id;
  if (handle.isNull() || db->getAcDbObjectId(id, false, handle) != Acad::eOk || !id.isValid()) return AcDbObjectId();
  return id;
}

// Reached only for CLAYER, TEXTSTYLE, DIMSTYLE and CELTYPE, after the caller has skipped null
// handles. A setter's refusal is reported as an object of the wrong kind.
bool ApplyCurrent(AcDbDatabase* db, const DrawingHeaderVariable& v, std::wstring& error) {
  if (!Expect(v, FilerItemType::kHardPointerId, error)) return false;
  const AcDbObjectId id = ExistingId(db, v.value.handle);
  if (id.isNull()) return Fail(error, L"the header variable " + v.name + L" refers to a missing object");
  Acad::ErrorStatus es = Acad::eOk;
  if (v.name == L"CLAYER") es = db->setClayer(id);
  if (v.name == L"TEXTSTYLE") es = db->setTextstyle(id);
  if (v.name == L"DIMSTYLE") es = db->setDimstyle(id);
  if (v.name == L"CELTYPE") es = db->setCeltype(id);
  if (es != Acad::eOk) return Fail(error, L"the header variable " + v.name + L" refers to an object of the wrong kind");
  return true;
}

// A current dimension variable: its kind is the table's, its value one the table accepts.
bool ApplyDimVar(AcDbDatabase* db, const DrawingHeaderVariable& v, std::wstring& error) {
  // Integers must come as kInt32 (the type CollectHeaderVariables writes); kInt16 and any other
  // unlisted type fail. The value's group code is left at 0.
  DimVarValue value;
  switch (v.value.type) {
    case FilerItemType::kInt32: value = DimVarValue::Int(static_cast<Adesk::Int32>(v.value.i)); break;
    case FilerItemType::kDouble: value = DimVarValue::Real(v.value.d[0]); break;
    case FilerItemType::kString: value = DimVarValue::String(v.value.s); break;
    case FilerItemType::kHardPointerId: {
      // A null record id leaves the drawing's current value as it is, matching
      // CollectHeaderVariables, which writes no variable for a null id.
      if (v.value.handle.isNull()) return true;
      const AcDbObjectId id = ExistingId(db, v.value.handle);
      if (id.isNull()) return Fail(error, L"the header variable " + v.name + L" refers to a missing object");
      value = DimVarValue::Id(id);
      break;
    }
    default: return Fail(error, L"the header variable " + v.name + L" has the type " + FilerItemTypeName(v.value.type));
  }
  if (db->setDimVar(v.name, value) != Acad::eOk) return Fail(error, L"the header variable " + v.name + L" has a value the drawing refuses");
  return true;
}

// Names it does not know are kept only when they hold text, in extraHeaderVariables; other unknown
// variables, the root references among them, pass without effect.
bool ApplyValue(AcDbDatabase* db, const DrawingHeaderVariable& v, std::wstring& error) {
  const std::wstring& n = v.name;
  Acad::ErrorStatus es = Acad::eOk;
  if (n == L"TEXTSIZE" || n == L"LTSCALE" || n == L"CELTSCALE" || n == L"DIMSCALE") {
    if (!Expect(v, FilerItemType::kDouble, error)) return false;
    const double d = v.value.d[0];
    // NaN and infinities are refused before any setter sees them.
    if (!std::isfinite(d)) return Fail(error, L"the header variable " + n + L" is not a finite number");
    if (n == L"TEXTSIZE") es = db->setTextsize(d);
    if (n == L"LTSCALE") es = db->setLtscale(d);
    if (n == L"CELTSCALE") es = db->setCeltscale(d);
    if (n == L"DIMSCALE") es = db->setDimscale(d);
  } else if (n == L"TILEMODE") {
    if (!Expect(v, FilerItemType::kBoolean, error)) return false;
    es = db->setTilemode(v.value.i != 0);
  } else if (n == L"INSUNITS") {
    if (!Expect(v, FilerItemType::kInt16, error)) return false;
    // Range-checked before the cast, as CELWEIGHT is below.
    if (v.value.i < AcDb::kUnitsUndefined || v.value.i > AcDb::kUnitsMax)
      return Fail(error, L"the header variable INSUNITS is out of range");
    es = db->setInsunits(static_cast<AcDb::UnitsValue>(v.value.i));
  } else if (n == L"CELWEIGHT") {
    if (!Expect(v, FilerItemType::kInt16, error)) return false;
    // Checked before the cast: a value outside the enumeration may not even be formed.
    if (v.value.i < AcDb::kLnWtByLwDefault || v.value.i > AcDb::kLnWt211)
      return Fail(error, L"the header variable CELWEIGHT is out of range");
    es = db->setCelweight(static_cast<AcDb::LineWeight>(v.value.i));
  } else if (n == L"CECOLOR") {
    if (!Expect(v, FilerItemType::kUInt32, error)) return false;
    AcCmColor color;
    if (!UnpackColor(static_cast<uint32_t>(v.value.u), color)) return Fail(error, L"the header variable CECOLOR is damaged");
    es = db->setCecolor(color);
  } else if (v.value.type == FilerItemType::kString) {
    // A repeated name overwrites the earlier text, so the last one in the file wins.
    db->extraHeaderVariables()[n] = v.value.s;
  }
  if (es != Acad::eOk) return Fail(error, L"the header variable " + n + L" has a value the drawing refuses");
  return true;
}

}  // namespace

// Order: HANDSEED, the roots in kRoots order, the four current records, the fixed values, the
// dimension variables in the map's name order, then the kept text variables.
std::vector<DrawingHeaderVariable> CollectHeaderVariables(AcDbDatabase* db) {
  std::vector<DrawingHeaderVariable> vars;
  DrawingHeaderVariable seed = Var(L"HANDSEED", FilerItemType::kHandle);
  seed.value.handle = db->handseed();
  vars.push_back(seed);
  for (const RootVariable& r : kRoots) vars.push_back(IdVar(r.name, FilerItemType::kHardOwnershipId, RootId(db, r.which)));
  vars.push_back(IdVar(L"CLAYER", FilerItemType::kHardPointerId, db->clayer()));
  vars.push_back(IdVar(L"TEXTSTYLE", FilerItemType::kHardPointerId, db->textstyle()));
  vars.push_back(IdVar(L"DIMSTYLE", FilerItemType::kHardPointerId, db->dimstyle()));
  vars.push_back(IdVar(L"CELTYPE", FilerItemType::kHardPointerId, db->celtype()));
  DrawingHeaderVariable color = Var(L"CECOLOR", FilerItemType::kUInt32);
  color.value.u = PackColor(db->cecolor());
  vars.push_back(color);
  vars.push_back(DoubleVar(L"TEXTSIZE", db->textsize()));
  DrawingHeaderVariable tile = Var(L"TILEMODE", FilerItemType::kBoolean);
  tile.value.i = db->tilemode() ? 1 : 0;
  vars.push_back(tile);
  vars.push_back(IntVar(L"INSUNITS", db->insunits()));
  vars.push_back(DoubleVar(L"LTSCALE", db->ltscale()));
  vars.push_back(DoubleVar(L"CELTSCALE", db->celtscale()));
  vars.push_back(IntVar(L"CELWEIGHT", db->celweight()));
  vars.push_back(DoubleVar(L"DIMSCALE", db->dimscale()));
  for (const auto& entry : db->dimVars()) {
    const DimVarValue& d = entry.second;
    // A variable without its record (no linetype for the lines) stands for the default.
    if (entry.first == L"DIMSCALE" || (d.kind == DimVarValue::kId && d.id.isNull())) continue;
    // Starts as a kInt32 variable; the real, text and id kinds below replace the type, so an
    // integer stays kInt32.
    DrawingHeaderVariable v = Var(entry.first.c_str(), FilerItemType::kInt32);
    if (d.kind == DimVarValue::kInt) v.value.i = d.i;
    if (d.kind == DimVarValue::kReal) v = DoubleVar(entry.first.c_str(), d.d);
    if (d.kind == DimVarValue::kString) {
      v.value.type = FilerItemType::kString;
      v.value.s = d.s;
    }
    if (d.kind == DimVarValue::kId) v = IdVar(entry.first.c_str(), FilerItemType::kHardPointerId, d.id);
    vars.push_back(v);
  }
  // Last, so a text variable read back through ApplyValue cannot hide a fixed value written before
  // it.
  for (const auto& extra : db->extraHeaderVariables()) {
    DrawingHeaderVariable v = Var(extra.first.c_str(), FilerItemType::kString);
    v.value.s = extra.second;
    vars.push_back(v);
  }
  return vars;
}

// roots is indexed by RootObject and holds handle values, with 0 for not found. It checks names
// and id types only: whether the objects exist and have the right class is checked later by
// ApplyHeaderVariables.
bool RootHandles(const std::vector<DrawingHeaderVariable>& variables, std::vector<uint64_t>& roots, std::wstring& error) {
  roots.assign(AcDbDatabase::kRootCount, 0);
  // Names compared as views: lengths first, so most comparisons end there.
  for (const RootVariable& r : kRoots) {
    const std::wstring_view rootName(r.name);
    for (const DrawingHeaderVariable& v : variables) {
      if (std::wstring_view(v.name) != rootName) continue;
      if (!IsIdType(v.value.type)) return Fail(error, L"the header variable " + v.name + L" is no object reference");
      // A repeated root name replaces the earlier handle.
      roots[r.which] = v.value.handle.value();
    }
    // A root given with a null handle counts as missing, the same as one left out.
    if (roots[r.which] == 0) return Fail(error, std::wstring(L"the drawing file has no ") + r.name + L" in its header");
  }
  return true;
}

// Looks objects up by handle, so the file's objects must already be in db. A root name given twice
// is set twice, and the last one stays.
bool ApplyHeaderVariables(AcDbDatabase* db, const std::vector<DrawingHeaderVariable>& variables, std::wstring& error) {
  // Names compared as views: lengths first, so most comparisons end there.
  for (const RootVariable& r : kRoots) {
    const std::wstring_view rootName(r.name);
    for (const DrawingHeaderVariable& v : variables) {
      if (std::wstring_view(v.name) != rootName) continue;
      const AcDbObjectId id = ExistingId(db, v.value.handle);
      AcDbObject* obj = PeekObject(id);
      // A missing object and an object of another class give the same message, which names the
      // class wanted.
      if (!obj || !obj->isKindOf(r.cls()))
        return Fail(error, L"the header variable " + v.name + L" does not refer to an object of the class " + r.cls()->name());
      db->setRootObjectId(r.which, id);
    }
  }
  // Held and set after the loop, so a later HANDSEED replaces an earlier one, and the seed is
  // checked against the handles in use only after every other variable has been applied.
  const AcDbHandle* seed = nullptr;
  for (const DrawingHeaderVariable& v : variables) {
    const std::wstring_view name(v.name);
    if (name == L"HANDSEED") {
      if (!Expect(v, FilerItemType::kHandle, error)) return false;
      seed = &v.value.handle;
    } else if (name == L"CLAYER" || name == L"TEXTSTYLE" || name == L"DIMSTYLE" || name == L"CELTYPE") {
      // A null current record leaves the database's own current record in place.
      if (v.value.handle.isNull()) continue;
      if (!ApplyCurrent(db, v, error)) return false;
    } else if (name != L"DIMSCALE" && FindDimVar(v.name)) {
      if (!ApplyDimVar(db, v, error)) return false;
    } else if (!ApplyValue(db, v, error)) {
      return false;
    }
  }
  // The message reflects setHandseed refusing a seed at or below a handle already in use.
  if (seed && db->setHandseed(*seed) != Acad::eOk) return Fail(error, L"the handle seed is below a handle in use");
  return true;
}

}  // namespace zhost
