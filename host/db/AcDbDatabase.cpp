// Drawing databases: slots and handles, the default drawing, header variables, reactors.
#include "host/db/AcDbDatabase.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "host/db/AcDbBlockTable.h"
#include "host/db/AcDbDatabaseReactor.h"
#include "host/db/AcDbDictionary.h"
#include "host/db/AcDbDimStyleTable.h"
#include "host/db/AcDbHostApplicationServices.h"
#include "host/db/AcDbLayerTable.h"
#include "host/db/AcDbLinetypeTable.h"
#include "host/db/AcDbOpenObject.h"
#include "host/db/AcDbRegAppTable.h"
#include "host/db/AcDbTextStyleTable.h"
#include "host/db/DbDiagnostics.h"
#include "host/db/ObjectAccess.h"
#include "host/db/SymbolLookup.h"
#include "host/db/UndoRecorder.h"
#include "host/rx/AcRxClass.h"

// No factory is registered, so databases are made only through their constructor.
ZHOST_RX_HOST_MEMBERS(AcDbDatabase, AcRxObject, nullptr)

namespace {

// Holds the address of every database that has been constructed and not yet destroyed; isAlive
// looks pointers up here. The function-local static is created on first use.
std::set<const AcDbDatabase*>& LiveDatabases() {
  static std::set<const AcDbDatabase*> live;
  return live;
}

// Adds a record to an open table and closes it; the id.
template <class Table, class Record>
AcDbObjectId AddRecord(Table* table, Record* rec, const wchar_t* name) {
  rec->setName(name);
  AcDbObjectId id;
  if (table->add(id, rec) != Acad::eOk) {
    delete rec;
    return id;
  }
  rec->close();
  return id;
}

}  // namespace

// The database is registered as live before the defaults are built.
AcDbDatabase::AcDbDatabase(bool buildDefaultDrawing, bool noDocument)
    : noDocument_(noDocument), undo_(new zhost::UndoRecorder(this)) {
  LiveDatabases().insert(this);
  if (buildDefaultDrawing) buildDefaults();
}

// deleting_ is set first. The reactors are copied so that a goodbye call that removes its own
// reactor does not disturb the loop.
AcDbDatabase::~AcDbDatabase() {
  deleting_ = true;
  std::vector<AcDbDatabaseReactor*> reactors = reactors_;
  for (AcDbDatabaseReactor* r : reactors) zhost::Guarded(L"A database reactor", [&] { r->goodbye(this); });
  reactors_.clear();
  acdbHostApplicationServices()->forgetDatabase(this);
  // Objects first (newest first), then the undo record that refers to their slots.
  std::vector<AcDbObject*> objects;
  // Objects are collected in handle order and reversed so the newest are handled first. Every
  // object is detached before any is deleted.
  stubs_.forEachInHandleOrder([&objects](zhost::ObjectStub* stub) {
    if (stub->object) objects.push_back(stub->object);
  });
  std::reverse(objects.begin(), objects.end());
  for (AcDbObject* obj : objects) zhost::ObjectAccess::detachForDelete(obj);
  for (AcDbObject* obj : objects) delete obj;
  undo_.reset();
  // The database leaves the live set last, so isAlive stays true throughout teardown.
  LiveDatabases().erase(this);
}

// A null pointer is never alive.
bool AcDbDatabase::isAlive(const AcDbDatabase* db) { return db && LiveDatabases().count(db) > 0; }

// Undo recording is off while the defaults are built, so the new drawing starts with nothing to
// undo. The root objects are added and closed first and their ids stored, so the get...Table calls
// below can open them. Linetypes are built before layers because layer "0" takes the Continuous
// linetype. The text style is built before the dimension style because DIMTXSTY refers to it.
// dbmod_ is reset at the end so a fresh drawing is not counted as changed.
void AcDbDatabase::buildDefaults() {
  undo_->setDisabled(true);
  auto root = [this](RootObject which, AcDbObject* obj) {
    AcDbObjectId id;
    addAcDbObject(id, obj);
    obj->close();
    tables_[which] = id;
  };
  root(kBlock, new AcDbBlockTable);
  root(kLayer, new AcDbLayerTable);
  root(kTextStyle, new AcDbTextStyleTable);
  root(kLinetype, new AcDbLinetypeTable);
  root(kRegApp, new AcDbRegAppTable);
  root(kDimStyle, new AcDbDimStyleTable);
  root(kNamedObjects, new AcDbDictionary);

  AcDbLinetypeTable* linetypes = nullptr;
  if (getLinetypeTable(linetypes, AcDb::kForWrite) == Acad::eOk) {
    AddRecord(linetypes, new AcDbLinetypeTableRecord, L"ByBlock");
    AddRecord(linetypes, new AcDbLinetypeTableRecord, L"ByLayer");
    AcDbLinetypeTableRecord* continuous = new AcDbLinetypeTableRecord;
    continuous->setComments(L"Solid line");
    AddRecord(linetypes, continuous, L"Continuous");
    linetypes->close();
  }
  AcDbLayerTable* layers = nullptr;
  if (getLayerTable(layers, AcDb::kForWrite) == Acad::eOk) {
    AcDbLayerTableRecord* zero = new AcDbLayerTableRecord;
    zero->setLinetypeObjectId(continuousLinetype());
    clayer_ = AddRecord(layers, zero, L"0");
    layers->close();
  }
  AcDbBlockTable* blocks = nullptr;
  if (getBlockTable(blocks, AcDb::kForWrite) == Acad::eOk) {
    AddRecord(blocks, new AcDbBlockTableRecord, ACDB_MODEL_SPACE);
    AddRecord(blocks, new AcDbBlockTableRecord, ACDB_PAPER_SPACE);
    blocks->close();
  }
  AcDbTextStyleTable* styles = nullptr;
  if (getTextStyleTable(styles, AcDb::kForWrite) == Acad::eOk) {
    textstyle_ = AddRecord(styles, new AcDbTextStyleTableRecord, L"Standard");
    styles->close();
  }
  AcDbDimStyleTable* dimstyles = nullptr;
  if (getDimStyleTable(dimstyles, AcDb::kForWrite) == Acad::eOk) {
    // Every dimension variable first takes its table default, and the "Standard" record is given
    // the same map.
    for (const zhost::DimVarInfo& info : zhost::DimVarTable()) dimVars_[info.name] = zhost::DefaultDimVar(info);
    dimVars_[L"DIMTXSTY"] = zhost::DimVarValue::Id(textstyle_, 340);
    AcDbDimStyleTableRecord* standard = new AcDbDimStyleTableRecord;
    standard->setDimVars(dimVars_);
    dimstyle_ = AddRecord(dimstyles, standard, L"Standard");
    dimstyles->close();
  }
  AcDbRegAppTable* apps = nullptr;
  if (getRegAppTable(apps, AcDb::kForWrite) == Acad::eOk) {
    AddRecord(apps, new AcDbRegAppTableRecord, L"ACAD");
    apps->close();
  }
  // CELTYPE can be set only here, after the ByLayer linetype exists.
  celtype_ = byLayerLinetype();
  cecolor_.setByLayer();
  dbmod_ = 0;
  undo_->setDisabled(false);
}

// Returns null for a handle with no slot.
zhost::ObjectStub* AcDbDatabase::stubOf(const AcDbHandle& handle) const {
  return stubs_.find(handle.value());
}

// Keeps the seed above every slot. With seed 10, a new slot at 15 moves the seed to 16, while a
// slot at 5 leaves it at 10.
zhost::ObjectStub* AcDbDatabase::newStub(const AcDbHandle& handle) {
  zhost::ObjectStub* stub = stubs_.add(this, handle.value());
  if (handle >= handseed_) handseed_ = AcDbHandle(handle.value() + 1);
  return stub;
}

Acad::ErrorStatus AcDbDatabase::addObject(AcDbObject* obj, zhost::ObjectStub* stub) {
  zhost::ObjectAccess::attach(obj, stub);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::addAcDbObject(AcDbObject* pObj) {
  AcDbObjectId id;
  return addAcDbObject(id, pObj);
}

// The search starts at the seed and passes over any taken slot, including an empty slot made by a
// forward reference. With seed 20 and slots 20 and 21 taken, the object gets 22 and the seed
// becomes 23. The append is recorded for undo and notified, which addObjectWithHandle does not do.
Acad::ErrorStatus AcDbDatabase::addAcDbObject(AcDbObjectId& objId, AcDbObject* pObj) {
  objId.setNull();
  if (!pObj) return Acad::eNullObjectPointer;
  if (!pObj->objectId().isNull()) return Acad::eAlreadyInDb;
  if (Acad::ErrorStatus es = acdbHostApplicationServices()->writeAccess(this); es != Acad::eOk) return es;
  AcDbHandle handle = handseed_;
  while (stubs_.find(handle.value())) handle.increment();
  zhost::ObjectStub* stub = newStub(handle);
  addObject(pObj, stub);
  objId = AcDbObjectId(stub);
  undo_->recordAppend(pObj);
  zhost::ObjectAccess::notifyAppended(pObj);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::addObjectWithHandle(AcDbObject* pObj, const AcDbHandle& handle, AcDbObjectId& objId) {
  objId.setNull();
  if (!pObj) return Acad::eNullObjectPointer;
  if (!pObj->objectId().isNull()) return Acad::eAlreadyInDb;
  if (handle.isNull()) return Acad::eInvalidInput;
  // An existing empty slot, made earlier by getAcDbObjectId for a forward reference, is filled in
  // place, so ids handed out before now reach this object.
  zhost::ObjectStub* stub = stubOf(handle);
  if (stub && stub->object) return Acad::eHandleInUse;
  if (!stub) stub = newStub(handle);
  addObject(pObj, stub);
  objId = AcDbObjectId(stub);
  return Acad::eOk;
}

// The last parameter is not used.
Acad::ErrorStatus AcDbDatabase::getAcDbObjectId(AcDbObjectId& retId, bool createIfNotFound, const AcDbHandle& objHandle,
                                                Adesk::UInt32) {
  retId.setNull();
  if (objHandle.isNull()) return Acad::eInvalidInput;
  zhost::ObjectStub* stub = stubOf(objHandle);
  if (!stub && createIfNotFound) stub = newStub(objHandle);
  if (!stub) return Acad::eUnknownHandle;
  retId = AcDbObjectId(stub);
  return Acad::eOk;
}

// With the highest used handle at 0x40, a seed of 0x40 is refused and 0x41 is accepted. An empty
// database accepts any non-null seed.
Acad::ErrorStatus AcDbDatabase::setHandseed(const AcDbHandle& handle) {
  if (handle.isNull()) return Acad::eInvalidInput;
  if (!stubs_.empty() && handle.value() <= stubs_.maxHandle()) return Acad::eInvalidInput;
  handseed_ = handle;
  return Acad::eOk;
}

void AcDbDatabase::getAllObjectIds(AcDbObjectIdArray& ids) const {
  ids.removeAll();
  // Empty slots made by forward references are skipped.
  stubs_.forEachInHandleOrder([&ids](zhost::ObjectStub* stub) {
    if (stub->object) ids.append(AcDbObjectId(stub));
  });
}

int AcDbDatabase::numObjects(bool includeErased) const {
  int n = 0;
  // Empty slots are never counted; erased objects are counted only with includeErased.
  stubs_.forEachInHandleOrder([&n, includeErased](zhost::ObjectStub* stub) {
    const AcDbObject* obj = stub->object;
    if (obj && (includeErased || !obj->isErased())) ++n;
  });
  return n;
}

// A root never set, as in a database built without defaults before setRootObjectId, reports
// eNullObjectId without trying to open anything.
template <class T>
Acad::ErrorStatus AcDbDatabase::openRoot(RootObject which, T*& pObj, AcDb::OpenMode mode) {
  pObj = nullptr;
  if (tables_[which].isNull()) return Acad::eNullObjectId;
  return acdbOpenObject(pObj, tables_[which], mode);
}

Acad::ErrorStatus AcDbDatabase::getBlockTable(AcDbBlockTable*& pTable, AcDb::OpenMode mode) { return openRoot(kBlock, pTable, mode); }
Acad::ErrorStatus AcDbDatabase::getLayerTable(AcDbLayerTable*& pTable, AcDb::OpenMode mode) { return openRoot(kLayer, pTable, mode); }
Acad::ErrorStatus AcDbDatabase::getTextStyleTable(AcDbTextStyleTable*& pTable, AcDb::OpenMode mode) {
  return openRoot(kTextStyle, pTable, mode);
}
Acad::ErrorStatus AcDbDatabase::getDimStyleTable(AcDbDimStyleTable*& pTable, AcDb::OpenMode mode) {
  return openRoot(kDimStyle, pTable, mode);
}
Acad::ErrorStatus AcDbDatabase::getLinetypeTable(AcDbLinetypeTable*& pTable, AcDb::OpenMode mode) {
  return openRoot(kLinetype, pTable, mode);
}
Acad::ErrorStatus AcDbDatabase::getRegAppTable(AcDbRegAppTable*& pTable, AcDb::OpenMode mode) { return openRoot(kRegApp, pTable, mode); }
Acad::ErrorStatus AcDbDatabase::getNamedObjectsDictionary(AcDbDictionary*& pDict, AcDb::OpenMode mode) {
  return openRoot(kNamedObjects, pDict, mode);
}

AcDbObjectId AcDbDatabase::modelSpaceId() const { return zhost::FindRecord(tables_[kBlock], ACDB_MODEL_SPACE); }
AcDbObjectId AcDbDatabase::paperSpaceId() const { return zhost::FindRecord(tables_[kBlock], ACDB_PAPER_SPACE); }
// TILEMODE on means the current space is model space; off means paper space.
AcDbObjectId AcDbDatabase::currentSpaceId() const { return tilemode_ ? modelSpaceId() : paperSpaceId(); }
AcDbObjectId AcDbDatabase::byLayerLinetype() const { return zhost::FindRecord(tables_[kLinetype], L"ByLayer"); }
AcDbObjectId AcDbDatabase::byBlockLinetype() const { return zhost::FindRecord(tables_[kLinetype], L"ByBlock"); }
AcDbObjectId AcDbDatabase::continuousLinetype() const { return zhost::FindRecord(tables_[kLinetype], L"Continuous"); }
AcDbObjectId AcDbDatabase::layerZero() const { return zhost::FindRecord(tables_[kLayer], L"0"); }

// The checks run in order: null id, other database, no object, wrong class, erased. So an erased
// record of the wrong class reports eWrongObjectType.
Acad::ErrorStatus AcDbDatabase::checkRecord(AcDbObjectId id, AcRxClass* cls) const {
  if (id.isNull()) return Acad::eNullObjectId;
  if (id.database() != this) return Acad::eWrongDatabase;
  AcDbObject* obj = zhost::PeekObject(id);
  if (!obj) return Acad::eUnknownHandle;
  if (!obj->isKindOf(cls)) return Acad::eWrongObjectType;
  if (obj->isErased()) return Acad::eWasErased;
  return Acad::eOk;
}

void AcDbDatabase::headerWillChange(const ACHAR* name) {
  // Reactors are told before the value changes.
  zhost::ObjectAccess::forEachDbReactor(this, [this, name](AcDbDatabaseReactor* r) { r->headerSysVarWillChange(this, name); });
}

void AcDbDatabase::headerChanged(const ACHAR* name) {
  // Every header change counts toward DBMOD before the reactors hear of it.
  ++dbmod_;
  zhost::ObjectAccess::forEachDbReactor(this, [this, name](AcDbDatabaseReactor* r) { r->headerSysVarChanged(this, name, true); });
}

// A value that fails checkRecord changes nothing and notifies no reactor. The will-change and
// changed notices surround the assignment.
#define ZHOST_ID_HEADER(SETTER, MEMBER, CLASS, NAME)          \
  Acad::ErrorStatus AcDbDatabase::SETTER(AcDbObjectId objId) { \
    Acad::ErrorStatus es = checkRecord(objId, CLASS::desc());  \
    if (es != Acad::eOk) return es;                            \
    headerWillChange(NAME);                                    \
    MEMBER = objId;                                            \
    headerChanged(NAME);                                       \
    return Acad::eOk;                                          \
  }
ZHOST_ID_HEADER(setClayer, clayer_, AcDbLayerTableRecord, L"CLAYER")
ZHOST_ID_HEADER(setTextstyle, textstyle_, AcDbTextStyleTableRecord, L"TEXTSTYLE")
ZHOST_ID_HEADER(setDimstyle, dimstyle_, AcDbDimStyleTableRecord, L"DIMSTYLE")
ZHOST_ID_HEADER(setCeltype, celtype_, AcDbLinetypeTableRecord, L"CELTYPE")
#undef ZHOST_ID_HEADER

#define ZHOST_POSITIVE_HEADER(SETTER, MEMBER, NAME)                         \
  Acad::ErrorStatus AcDbDatabase::SETTER(double value) {                   \
    if (!(value > 0) || !std::isfinite(value)) return Acad::eInvalidInput; \
    headerWillChange(NAME);                                                \
    MEMBER = value;                                                        \
    headerChanged(NAME);                                                   \
    return Acad::eOk;                                                      \
  }
ZHOST_POSITIVE_HEADER(setTextsize, textsize_, L"TEXTSIZE")
ZHOST_POSITIVE_HEADER(setLtscale, ltscale_, L"LTSCALE")
ZHOST_POSITIVE_HEADER(setCeltscale, celtscale_, L"CELTSCALE")
#undef ZHOST_POSITIVE_HEADER

double AcDbDatabase::dimscale() const {
  // A missing or non-real value reads as 1.0.
  zhost::DimVarValue v = dimVar(L"DIMSCALE");
  return v.kind == zhost::DimVarValue::kReal ? v.d : 1.0;
}

Acad::ErrorStatus AcDbDatabase::setDimscale(double scale) {
  // !(scale > 0) also rejects NaN, and isfinite rejects infinity; the positive header setters
  // above use the same test.
  if (!(scale > 0) || !std::isfinite(scale)) return Acad::eInvalidInput;
  return setDimVar(L"DIMSCALE", zhost::DimVarValue::Real(scale));
}

zhost::DimVarValue AcDbDatabase::dimVar(const std::wstring& name) const {
  // An unknown name gives a default-constructed value. A known variable not in dimVars_ gives its
  // table default. The map is keyed by the table's spelling of the name, not the caller's.
  const zhost::DimVarInfo* info = zhost::FindDimVar(name);
  if (!info) return zhost::DimVarValue();
  auto it = dimVars_.find(info->name);
  return it != dimVars_.end() ? it->second : zhost::DefaultDimVar(*info);
}

Acad::ErrorStatus AcDbDatabase::setDimVar(const std::wstring& name, const zhost::DimVarValue& value) {
  const zhost::DimVarInfo* info = zhost::FindDimVar(name);
  // Unknown names and rejected values leave dimVars_ untouched and notify no reactor.
  if (!info) return Acad::eKeyNotFound;
  zhost::DimVarValue checked = value;
  Acad::ErrorStatus es = zhost::CheckDimVar(name, checked);
  if (es != Acad::eOk) return es;
  headerWillChange(info->name);
  dimVars_[info->name] = checked;
  headerChanged(info->name);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::getDimstyleData(AcDbDimStyleTableRecord*& pRec) const {
  // Every variable in the table is resolved through dimVar, so the record gets defaults where the
  // database holds none. pRec is set even when setDimVars fails, and the caller then still deletes
  // it.
  zhost::DimVarMap all;
  for (const zhost::DimVarInfo& info : zhost::DimVarTable()) all[info.name] = dimVar(info.name);
  pRec = new AcDbDimStyleTableRecord;
  return pRec->setDimVars(all);
}

Acad::ErrorStatus AcDbDatabase::setDimstyleData(AcDbDimStyleTableRecord* pRec) {
  if (!pRec) return Acad::eNullPtr;
  // Variables are applied one at a time and the loop stops at the first rejected one, leaving the
  // earlier ones already changed.
  for (const zhost::DimVarInfo& info : zhost::DimVarTable()) {
    Acad::ErrorStatus es = setDimVar(info.name, pRec->dimVarOrDefault(info.name));
    if (es != Acad::eOk) return es;
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::setDimstyleData(AcDbObjectId objId) {
  // The record must be a live dimension style of this database. It is opened for read and closed
  // whether or not applying its variables succeeds.
  Acad::ErrorStatus es = checkRecord(objId, AcDbDimStyleTableRecord::desc());
  if (es != Acad::eOk) return es;
  AcDbDimStyleTableRecord* rec = nullptr;
  es = acdbOpenObject(rec, objId, AcDb::kForRead);
  if (es != Acad::eOk) return es;
  es = setDimstyleData(rec);
  rec->close();
  return es;
}

Acad::ErrorStatus AcDbDatabase::setCecolor(const AcCmColor& color) {
  // Any colour is accepted without a check.
  headerWillChange(L"CECOLOR");
  cecolor_ = color;
  headerChanged(L"CECOLOR");
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::setTilemode(bool mode) {
  headerWillChange(L"TILEMODE");
  tilemode_ = mode;
  headerChanged(L"TILEMODE");
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::setInsunits(AcDb::UnitsValue units) {
  // Values outside kUnitsUndefined..kUnitsMax are refused before any reactor is told.
  if (units < AcDb::kUnitsUndefined || units > AcDb::kUnitsMax) return Acad::eInvalidInput;
  headerWillChange(L"INSUNITS");
  insunits_ = units;
  headerChanged(L"INSUNITS");
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDatabase::setCelweight(AcDb::LineWeight weight) {
  // Values outside kLnWtByLwDefault..kLnWt211 are refused.
  if (weight < AcDb::kLnWtByLwDefault || weight > AcDb::kLnWt211) return Acad::eInvalidInput;
  headerWillChange(L"CELWEIGHT");
  celweight_ = weight;
  headerChanged(L"CELWEIGHT");
  return Acad::eOk;
}

void AcDbDatabase::addReactor(AcDbDatabaseReactor* pReactor) const {
  // Null and duplicate reactors are ignored. reactors_ is mutable, so reactors can be added
  // through a const database.
  if (!pReactor || std::find(reactors_.begin(), reactors_.end(), pReactor) != reactors_.end()) return;
  reactors_.push_back(pReactor);
}

// Only the first matching entry is removed; a reactor not present reports eKeyNotFound.
Acad::ErrorStatus AcDbDatabase::removeReactor(AcDbDatabaseReactor* pReactor) const {
  auto it = std::find(reactors_.begin(), reactors_.end(), pReactor);
  if (it == reactors_.end()) return Acad::eKeyNotFound;
  reactors_.erase(it);
  return Acad::eOk;
}

void AcDbDatabase::disableUndoRecording(Adesk::Boolean disable) { undo_->setDisabled(disable); }

bool AcDbDatabase::undoRecording() const { return !undo_->disabled(); }
