// Dimension styles and their generic variable store.
#include "host/db/AcDbDimStyleTable.h"

#include <cwctype>

#include "host/db/AcDbDwgFiler.h"
#include "host/rx/AcRxClass.h"

namespace {
AcRxObject* MakeDimStyleRecord() { return new AcDbDimStyleTableRecord; }
AcRxObject* MakeDimStyleTable() { return new AcDbDimStyleTable; }

// Variable names are stored upper-cased, so lookups do not depend on case.
std::wstring Upper(const std::wstring& name) {
  std::wstring out = name;
  for (wchar_t& c : out) c = static_cast<wchar_t>(std::towupper(c));
  return out;
}
}  // namespace

ZHOST_RX_HOST_MEMBERS(AcDbDimStyleTableRecord, AcDbSymbolTableRecord, MakeDimStyleRecord)
ZHOST_RX_HOST_MEMBERS(AcDbDimStyleTable, AcDbSymbolTable, MakeDimStyleTable)


AcDbDimStyleTable::AcDbDimStyleTable() = default;
AcDbDimStyleTable::~AcDbDimStyleTable() = default;
AcDbDimStyleTableRecord::AcDbDimStyleTableRecord() = default;
AcDbDimStyleTableRecord::~AcDbDimStyleTableRecord() = default;

const zhost::DimVarValue* AcDbDimStyleTableRecord::dimVar(const std::wstring& name) const {
  assertReadEnabled();
  // The name is upper-cased before the lookup, so "dimscale" finds a value stored as "DIMSCALE".
  auto it = vars_.find(Upper(name));
  return it == vars_.end() ? nullptr : &it->second;
}

Acad::ErrorStatus AcDbDimStyleTableRecord::setDimVar(const std::wstring& name, const zhost::DimVarValue& value) {
  if (name.empty()) return Acad::eInvalidInput;
  // CheckDimVar works on a copy, so the caller's value is never touched and only the checked
  // result is stored.
  zhost::DimVarValue checked = value;
  Acad::ErrorStatus es = zhost::CheckDimVar(name, checked);
  if (es != Acad::eOk) return es;
  assertWriteEnabled();
  // An existing entry under the same upper-cased name is replaced.
  vars_[Upper(name)] = checked;
  return Acad::eOk;
}

zhost::DimVarValue AcDbDimStyleTableRecord::dimVarOrDefault(const std::wstring& name) const {
  // Lookup order: the record's own value, then the table default for a known name, then a
  // default-constructed value for an unknown one.
  if (const zhost::DimVarValue* own = dimVar(name)) return *own;
  const zhost::DimVarInfo* info = zhost::FindDimVar(name);
  return info ? zhost::DefaultDimVar(*info) : zhost::DimVarValue();
}

Acad::ErrorStatus AcDbDimStyleTableRecord::removeDimVar(const std::wstring& name) {
  auto it = vars_.find(Upper(name));
  // A name that is not set returns eKeyNotFound and leaves the map unchanged.
  if (it == vars_.end()) return Acad::eKeyNotFound;
  assertWriteEnabled();
  vars_.erase(Upper(name));
  return Acad::eOk;
}

const zhost::DimVarMap& AcDbDimStyleTableRecord::dimVars() const {
  assertReadEnabled();
  return vars_;
}

// All or nothing: every entry is checked into a separate map, and the first refused entry returns
// at once with vars_ unchanged.
Acad::ErrorStatus AcDbDimStyleTableRecord::setDimVars(const zhost::DimVarMap& vars) {
  zhost::DimVarMap checked;
  for (const auto& entry : vars) {
    zhost::DimVarValue value = entry.second;
    Acad::ErrorStatus es = entry.first.empty() ? Acad::eInvalidInput : zhost::CheckDimVar(entry.first, value);
    if (es != Acad::eOk) return es;
    // Names that differ only in case fall into one key; the entry later in the map's order wins.
    checked[Upper(entry.first)] = value;
  }
  assertWriteEnabled();
  // The whole map is replaced, so variables absent from vars are no longer set on the record.
  vars_.swap(checked);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDimStyleTableRecord::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgOutFields(filer);
  if (es != Acad::eOk) return es;
  // The layout read back by dwgInFields: a count, then each entry in map order as name, group
  // code, kind and a value whose type depends on the kind.
  filer->writeInt32(static_cast<Adesk::Int32>(vars_.size()));
  for (const auto& entry : vars_) {
    const zhost::DimVarValue& v = entry.second;
    filer->writeString(entry.first);
    filer->writeInt16(static_cast<Adesk::Int16>(v.groupCode));
    filer->writeInt8(static_cast<Adesk::Int8>(v.kind));
    switch (v.kind) {
      case zhost::DimVarValue::kInt: filer->writeInt32(v.i); break;
      case zhost::DimVarValue::kReal: filer->writeDouble(v.d); break;
      case zhost::DimVarValue::kString: filer->writeString(v.s); break;
      case zhost::DimVarValue::kId: filer->writeHardPointerId(v.id); break;
    }
  }
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbDimStyleTableRecord::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgInFields(filer);
  if (es != Acad::eOk) return es;
  Adesk::Int32 count = 0;
  if (filer->readInt32(&count) != Acad::eOk) return filer->filerStatus();
  // A negative or implausibly large count marks the filer as damaged instead of driving a huge
  // loop.
  if (count < 0 || count > 100000) {
    filer->setFilerStatus(Acad::eDwgObjectImproperlyRead);
    return filer->filerStatus();
  }
  zhost::DimVarMap vars;
  for (Adesk::Int32 n = 0; n < count; ++n) {
    std::wstring name;
    Adesk::Int16 code = 0;
    Adesk::Int8 kind = 0;
    filer->readString(name);
    filer->readInt16(&code);
    filer->readInt8(&kind);
    zhost::DimVarValue v;
    v.groupCode = code;
    switch (kind) {
      case zhost::DimVarValue::kInt: v.kind = zhost::DimVarValue::kInt; filer->readInt32(&v.i); break;
      case zhost::DimVarValue::kReal: v.kind = zhost::DimVarValue::kReal; filer->readDouble(&v.d); break;
      case zhost::DimVarValue::kString: v.kind = zhost::DimVarValue::kString; filer->readString(v.s); break;
      case zhost::DimVarValue::kId: {
        v.kind = zhost::DimVarValue::kId;
        AcDbHardPointerId id;
        filer->readHardPointerId(&id);
        v.id = id;
        break;
      }
      // An unknown kind sets the filer status so that the check below returns it.
      default: filer->setFilerStatus(Acad::eDwgObjectImproperlyRead); break;
    }
    // Every read is checked per entry, so a short or damaged stream stops at the first failure.
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    vars[Upper(name)] = v;
  }
  // vars_ is replaced only after all entries are read; a failure part way through leaves the old
  // variables in place.
  vars_ = vars;
  return Acad::eOk;
}
