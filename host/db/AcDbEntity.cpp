// Entities: the common properties, their filing, and the public forms of the geometric protocol
// around the sub* hooks.
#include "host/db/AcDbEntity.h"

#include <cmath>
#include <cstdlib>
#include <cwctype>
#include <exception>

#include "host/db/AcDbBlockTable.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbDwgFiler.h"
#include "host/db/AcDbDxfFiler.h"
#include "host/db/AcDbHostApplicationServices.h"
#include "host/db/AcDbLayerTable.h"
#include "host/db/AcDbLinetypeTable.h"
#include "host/db/AcDbOpenObject.h"
#include "host/db/AssertionError.h"
#include "host/db/DbDiagnostics.h"
#include "host/db/DrawingItemReader.h"
#include "host/db/EntityDrawHook.h"
#include "host/db/ObjectAccess.h"
#include "host/db/ObjectStub.h"
#include "host/db/SymbolLookup.h"
#include "host/ed/CommandLine.h"
#include "host/mfc/Exceptions.h"
#include "host/rx/AcRxClass.h"
#include "host/win/TextCase.h"

// Keeps an entity's common properties (layer, linetype, colour, linetype scale, visibility,
// lineweight), files them, and wraps each public geometric call around its sub* virtual. Layer and
// linetype are held as record ids while the entity is bound to a database and as names otherwise.
// Names live in a lazily allocated Names block only once one differs from "0" or "ByLayer". Each
// public geometric call checks the open mode where needed and then runs its sub* hook through
// Hook, so a throw comes back as a status. resolveSymbols turns names or foreign ids into records
// of a given database, and the filers write an id plus a name that only counts when the id is
// null.
ZHOST_RX_HOST_MEMBERS(AcDbEntity, AcDbObject, nullptr)

namespace {

// Runs an entity hook, turning what it throws into a status.
template <class Fn>
Acad::ErrorStatus Hook(Fn fn) {
  // An MFC CException arrives as a heap pointer and is freed with Delete() before returning
  // eInvalidInput. An AssertionError hands back the status it carries, and any other throw becomes
  // eGeneralModelingFailure.
  try {
    return fn();
  } catch (CException* e) {
    e->Delete();
    return Acad::eInvalidInput;
  } catch (const zhost::AssertionError& e) {
    return e.status();
  } catch (...) {
    return Acad::eGeneralModelingFailure;
  }
}

// Reads the record without opening it. The result is empty when the object found is not a symbol
// table record.
std::wstring RecordName(AcDbObjectId id) {
  const AcDbSymbolTableRecord* rec = AcDbSymbolTableRecord::cast(zhost::PeekObject(id));
  return rec ? rec->nameString() : std::wstring();
}

// A record of the table by name, created (with default properties) when missing; null when it
// cannot be made.
AcDbObjectId FindOrMakeLayer(AcDbDatabase* db, const std::wstring& name) {
  AcDbObjectId id = zhost::FindRecord(db->layerTableId(), name);
  // An empty name is never created, so the caller gets the null id from the lookup.
  if (!id.isNull() || name.empty()) return id;
  AcDbLayerTable* table = nullptr;
  if (db->getLayerTable(table, AcDb::kForWrite) != Acad::eOk) return id;
  // The new record goes to the table only when naming and adding both succeed; otherwise it is
  // deleted here. Its linetype is set to the database's continuous linetype after it is added.
  AcDbLayerTableRecord* rec = new AcDbLayerTableRecord;
  if (rec->setName(name.c_str()) == Acad::eOk && table->add(id, rec) == Acad::eOk) {
    rec->setLinetypeObjectId(db->continuousLinetype());
    rec->close();
  } else {
    delete rec;
  }
  table->close();
  return id;
}

}  // namespace

// Allocated only when a name differs from its default or a text buffer is needed. layerText and
// linetypeText keep the strings returned by layer() and linetype() alive until the next call to
// the same accessor.
struct AcDbEntity::Names {
  std::wstring layer = L"0";
  std::wstring linetype = L"ByLayer";
  std::wstring layerText, linetypeText;
};

AcDbEntity::AcDbEntity() : visibility_(AcDb::kVisible), lineWeight_(AcDb::kLnWtByLayer) {}
AcDbEntity::~AcDbEntity() = default;

// Creates the block on first use through the const path. Once made it stays for the entity's
// lifetime, and setLayerName/setLinetypeName then write defaults into it instead of freeing it.
AcDbEntity::Names& AcDbEntity::names() const {
  if (!names_) names_.reset(new Names);
  return *names_;
}

// Without a Names block this returns a function-local static "0". The reference never dangles, but
// it points into names_ once that exists.
const std::wstring& AcDbEntity::layerName() const {
  static const std::wstring zero = L"0";
  return names_ ? names_->layer : zero;
}

const std::wstring& AcDbEntity::linetypeName() const {
  static const std::wstring byLayer = L"ByLayer";
  return names_ ? names_->linetype : byLayer;
}

// The name given; an empty one (the entity has an id instead) goes back to the default, which
// needs no storage. The default is compared in place: a file read sets both names of every
// entity, and a temporary "ByLayer" would be an allocation each time.
void AcDbEntity::setLayerName(const std::wstring& name) {
  const bool isDefault = name.empty() || name == L"0";
  if (names_) names_->layer = isDefault ? std::wstring(L"0") : name;
  else if (!isDefault) names().layer = name;
}

void AcDbEntity::setLinetypeName(const std::wstring& name) {
  const bool isDefault = name.empty() || name == L"ByLayer";
  if (names_) names_->linetype = isDefault ? std::wstring(L"ByLayer") : name;
  else if (!isDefault) names().linetype = name;
}

AcCmColor AcDbEntity::color() const {
  assertReadEnabled();
  return AcCmColor(color_);
}

const AcCmEntityColor& AcDbEntity::entityColor() const {
  assertReadEnabled();
  return color_;
}

Acad::ErrorStatus AcDbEntity::setColor(const AcCmColor& color, Adesk::Boolean doSubents) {
  return setColor(color.entityColor(), doSubents);
}

Acad::ErrorStatus AcDbEntity::setColor(const AcCmEntityColor& color, Adesk::Boolean) {
  assertWriteEnabled();
  color_ = color;
  recordGraphicsModified();
  return Acad::eOk;
}

Adesk::UInt16 AcDbEntity::colorIndex() const {
  assertReadEnabled();
  return static_cast<Adesk::UInt16>(color_.colorIndex());
}

Acad::ErrorStatus AcDbEntity::setColorIndex(Adesk::UInt16 color, Adesk::Boolean) {
  // The range check runs before the write check. For example, 257 returns eInvalidInput even on an
  // entity opened only for read, while 256 is stored.
  if (color > 256) return Acad::eInvalidInput;
  assertWriteEnabled();
  color_.setColorIndex(static_cast<Adesk::Int16>(color));
  recordGraphicsModified();
  return Acad::eOk;
}

// The pointer refers to layerText and is overwritten by the next layer() call on this entity. With
// an id set, the name comes from the record, so a non-symbol record yields "". This call allocates
// Names even when the layer is the default.
const ACHAR* AcDbEntity::layer() const {
  assertReadEnabled();
  Names& n = names();
  n.layerText = layerId_.isNull() ? layerName() : RecordName(layerId_);
  return n.layerText.c_str();
}

AcDbObjectId AcDbEntity::layerId() const { return layerId_; }

// In a database the name must match an existing layer record, else eKeyNotFound and nothing
// changes; the entity then keeps the id and drops any stored name. Outside a database the name is
// stored as given, the id is cleared, and no graphics change is recorded. The Boolean flags are
// ignored.
Acad::ErrorStatus AcDbEntity::setLayer(const ACHAR* newVal, Adesk::Boolean, bool) {
  if (!newVal || !*newVal) return Acad::eInvalidInput;
  if (AcDbDatabase* db = database()) {
    AcDbObjectId id = zhost::FindRecord(db->layerTableId(), newVal);
    if (id.isNull()) return Acad::eKeyNotFound;
    assertWriteEnabled();
    layerId_ = id;
    setLayerName(L"");
    recordGraphicsModified();
    return Acad::eOk;
  }
  assertWriteEnabled();
  setLayerName(newVal);
  layerId_.setNull();
  return Acad::eOk;
}

// The checks run in order: null id, then not a layer record, then a record from another database.
// The last check only applies while this entity is in a database.
Acad::ErrorStatus AcDbEntity::setLayer(AcDbObjectId newVal, Adesk::Boolean, bool) {
  if (newVal.isNull()) return Acad::eNullObjectId;
  if (!AcDbLayerTableRecord::cast(zhost::PeekObject(newVal))) return Acad::eWrongObjectType;
  if (database() && newVal.database() != database()) return Acad::eWrongDatabase;
  assertWriteEnabled();
  layerId_ = newVal;
  setLayerName(L"");
  recordGraphicsModified();
  return Acad::eOk;
}

const ACHAR* AcDbEntity::linetype() const {
  assertReadEnabled();
  Names& n = names();
  n.linetypeText = linetypeId_.isNull() ? linetypeName() : RecordName(linetypeId_);
  return n.linetypeText.c_str();
}

AcDbObjectId AcDbEntity::linetypeId() const { return linetypeId_; }

// Follows the same id-or-name rules as setLayer, against the linetype table.
Acad::ErrorStatus AcDbEntity::setLinetype(const ACHAR* newVal, Adesk::Boolean) {
  if (!newVal || !*newVal) return Acad::eInvalidInput;
  if (AcDbDatabase* db = database()) {
    AcDbObjectId id = zhost::FindRecord(db->linetypeTableId(), newVal);
    if (id.isNull()) return Acad::eKeyNotFound;
    assertWriteEnabled();
    linetypeId_ = id;
    setLinetypeName(L"");
    recordGraphicsModified();
    return Acad::eOk;
  }
  assertWriteEnabled();
  setLinetypeName(newVal);
  linetypeId_.setNull();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::setLinetype(AcDbObjectId newVal, Adesk::Boolean) {
  if (newVal.isNull()) return Acad::eNullObjectId;
  if (!AcDbLinetypeTableRecord::cast(zhost::PeekObject(newVal))) return Acad::eWrongObjectType;
  if (database() && newVal.database() != database()) return Acad::eWrongDatabase;
  assertWriteEnabled();
  linetypeId_ = newVal;
  setLinetypeName(L"");
  recordGraphicsModified();
  return Acad::eOk;
}

double AcDbEntity::linetypeScale() const {
  assertReadEnabled();
  return linetypeScale_;
}

Acad::ErrorStatus AcDbEntity::setLinetypeScale(double newVal, Adesk::Boolean) {
  // The negated comparison also refuses NaN, and isfinite refuses infinity. For example, 0 and -1
  // fail while 0.5 is stored.
  if (!(newVal > 0) || !std::isfinite(newVal)) return Acad::eInvalidInput;
  assertWriteEnabled();
  linetypeScale_ = newVal;
  recordGraphicsModified();
  return Acad::eOk;
}

AcDb::Visibility AcDbEntity::visibility() const {
  assertReadEnabled();
  return visibility_;
}

Acad::ErrorStatus AcDbEntity::setVisibility(AcDb::Visibility newVal, Adesk::Boolean) {
  if (newVal != AcDb::kVisible && newVal != AcDb::kInvisible) return Acad::eInvalidInput;
  assertWriteEnabled();
  visibility_ = newVal;
  recordGraphicsModified();
  return Acad::eOk;
}

AcDb::LineWeight AcDbEntity::lineWeight() const {
  assertReadEnabled();
  return lineWeight_;
}

Acad::ErrorStatus AcDbEntity::setLineWeight(AcDb::LineWeight newVal, Adesk::Boolean) {
  if (newVal < AcDb::kLnWtByLwDefault || newVal > AcDb::kLnWt211) return Acad::eInvalidInput;
  assertWriteEnabled();
  lineWeight_ = newVal;
  recordGraphicsModified();
  return Acad::eOk;
}

void AcDbEntity::setDatabaseDefaults(AcDbDatabase* pDb) {
  // The database is chosen as the explicit one, else the entity's own, else the working database.
  // With none of them, nothing changes.
  AcDbDatabase* db = pDb ? pDb : (database() ? database() : acdbHostApplicationServices()->workingDatabase());
  if (!db) return;
  assertWriteEnabled();
  if (!database()) setIntendedDatabase(db);
  // A null current layer or linetype leaves the entity's existing one. Visibility is not touched
  // by the defaults.
  if (!db->clayer().isNull()) {
    layerId_ = db->clayer();
    setLayerName(L"");
  }
  if (!db->celtype().isNull()) {
    linetypeId_ = db->celtype();
    setLinetypeName(L"");
  }
  color_ = db->cecolor().entityColor();
  linetypeScale_ = db->celtscale();
  lineWeight_ = db->celweight();
  // The subclass hook runs last, so it sees the common defaults already applied.
  subSetDatabaseDefaults(db);
}

void AcDbEntity::subSetDatabaseDefaults(AcDbDatabase*) {}

Acad::ErrorStatus AcDbEntity::setPropertiesFrom(const AcDbEntity* pEntity, Adesk::Boolean) {
  if (!pEntity) return Acad::eNullObjectPointer;
  pEntity->assertReadEnabled();
  assertWriteEnabled();
  // Ids are copied only when both entities share a database or this one has none. Otherwise the
  // source's name is looked up in this entity's tables, and it is kept as a plain name when it is
  // not found there.
  bool sameDb = database() == pEntity->database() || !database();
  if (sameDb && !pEntity->layerId_.isNull()) {
    layerId_ = pEntity->layerId_;
    setLayerName(L"");
  } else {
    std::wstring name = pEntity->layer();
    AcDbObjectId id = database() ? zhost::FindRecord(database()->layerTableId(), name) : AcDbObjectId();
    layerId_ = id;
    setLayerName(id.isNull() ? name : L"");
  }
  if (sameDb && !pEntity->linetypeId_.isNull()) {
    linetypeId_ = pEntity->linetypeId_;
    setLinetypeName(L"");
  } else {
    std::wstring name = pEntity->linetype();
    AcDbObjectId id = database() ? zhost::FindRecord(database()->linetypeTableId(), name) : AcDbObjectId();
    linetypeId_ = id;
    setLinetypeName(id.isNull() ? name : L"");
  }
  color_ = pEntity->color_;
  linetypeScale_ = pEntity->linetypeScale_;
  visibility_ = pEntity->visibility_;
  lineWeight_ = pEntity->lineWeight_;
  recordGraphicsModified();
  return Acad::eOk;
}

// Rebinds each symbol whose id is null or belongs to another database. A missing layer is created,
// for example "Walls" becomes a new layer with the continuous linetype, and layer zero is the
// fallback. A missing linetype is only looked up, so an unknown "Dashed" falls back to ByLayer.
void AcDbEntity::resolveSymbols(AcDbDatabase* db) {
  if (!db) return;
  if (layerId_.isNull() || layerId_.database() != db) {
    std::wstring name = layerId_.isNull() ? layerName() : RecordName(layerId_);
    AcDbObjectId id = FindOrMakeLayer(db, name.empty() ? L"0" : name);
    layerId_ = id.isNull() ? db->layerZero() : id;
    setLayerName(L"");
  }
  if (linetypeId_.isNull() || linetypeId_.database() != db) {
    std::wstring name = linetypeId_.isNull() ? linetypeName() : RecordName(linetypeId_);
    AcDbObjectId id = zhost::FindRecord(db->linetypeTableId(), name.empty() ? L"ByLayer" : name);
    linetypeId_ = id.isNull() ? db->byLayerLinetype() : id;
    setLinetypeName(L"");
  }
}

void AcDbEntity::recordGraphicsModified(Adesk::Boolean setModified) { AcDbObject::recordGraphicsModified(setModified); }

// The write check happens before the hook. A subclass that does not override subTransformBy gets
// eNotApplicable.
Acad::ErrorStatus AcDbEntity::transformBy(const AcGeMatrix3d& xform) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  return Hook([&] { return subTransformBy(xform); });
}

Acad::ErrorStatus AcDbEntity::getTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& pEnt) const {
  pEnt = nullptr;
  if (!isReadEnabled()) return Acad::eNotOpenForRead;
  return Hook([&] { return subGetTransformedCopy(xform, pEnt); });
}

Acad::ErrorStatus AcDbEntity::explode(AcDbVoidPtrArray& entitySet) const {
  if (!isReadEnabled()) return Acad::eNotOpenForRead;
  return Hook([&] { return subExplode(entitySet); });
}

namespace {

// "AcDbLine" -> "LINE": the name the common part of a listing shows.
std::wstring ListName(const AcRxClass* cls) {
  // Prefers the class's DXF name; otherwise it strips a leading "AcDb" from the class name. Either
  // result is upper-cased, so "AcDbLine" with no DXF name gives "LINE". A null class gives
  // "ENTITY".
  if (!cls) return L"ENTITY";
  std::wstring name = cls->dxfName();
  if (name.empty()) {
    name = cls->name();
    if (name.compare(0, 4, L"AcDb") == 0) name = name.substr(4);
  }
  for (wchar_t& c : name) c = static_cast<wchar_t>(std::towupper(c));
  return name;
}

}  // namespace

void AcDbEntity::list() const {
  // An entity not open for read lists nothing and reports nothing.
  if (!isReadEnabled()) return;
  zhost::Guarded(L"Listing an entity", [this] {
    std::wstring space = L"Model space";
    AcDbDatabase* db = database();
    // Paper space is matched first. Any owner other than model space then reads "Block", and an
    // entity with no database reads "Model space".
    if (db && ownerId() == db->paperSpaceId()) space = L"Paper space";
    else if (db && ownerId() != db->modelSpaceId()) space = L"Block";
    acutPrintf(L"\n                  %-10s Layer: \"%s\"", ListName(isA()).c_str(), layer());
    acutPrintf(L"\n                            Space: %s", space.c_str());
    // A ByLayer colour prints no colour line. A true colour prints its three components, and an
    // indexed colour prints its index.
    if (!color_.isByLayer()) {
      if (color_.isByBlock())
        acutPrintf(L"\n                            Color: BYBLOCK");
      else if (color_.isByColor())
        acutPrintf(L"\n                            Color: %d,%d,%d", color_.red(), color_.green(), color_.blue());
      else
        acutPrintf(L"\n                            Color: %d", color_.colorIndex());
    }
    std::wstring lt = linetype();
    if (!zhost::EqualsNoCase(lt, L"ByLayer")) acutPrintf(L"\n                         Linetype: \"%s\"", lt.c_str());
    if (linetypeScale_ != 1.0) acutPrintf(L"\n                 Linetype scale: %g", linetypeScale_);
    acutPrintf(L"\n                   Handle = %s", handle().text().c_str());
    // The subclass's own lines follow the handle, inside the same guarded block.
    subList();
    acutPrintf(L"\n");
  });
}

Acad::ErrorStatus AcDbEntity::getGeomExtents(AcDbExtents& extents) const {
  if (!isReadEnabled()) return Acad::eNotOpenForRead;
  return Hook([&] { return subGetGeomExtents(extents); });
}

Acad::ErrorStatus AcDbEntity::intersectWith(const AcDbEntity* pEnt, AcDb::Intersect intType, AcGePoint3dArray& points,
                                            Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const {
  if (!pEnt) return Acad::eNullObjectPointer;
  return Hook([&] { return subIntersectWith(pEnt, intType, points, thisGsMarker, otherGsMarker); });
}

Acad::ErrorStatus AcDbEntity::intersectWith(const AcDbEntity* pEnt, AcDb::Intersect intType, const AcGePlane& projPlane,
                                            AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                            Adesk::GsMarker otherGsMarker) const {
  if (!pEnt) return Acad::eNullObjectPointer;
  return Hook([&] { return subIntersectWith(pEnt, intType, projPlane, points, thisGsMarker, otherGsMarker); });
}

Acad::ErrorStatus AcDbEntity::getOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                             const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                             const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                             AcDbIntArray& geomIds) const {
  return Hook([&] {
    return subGetOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints, geomIds);
  });
}

Acad::ErrorStatus AcDbEntity::getOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                             const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                             const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                             AcDbIntArray& geomIds, const AcGeMatrix3d& insertionMat) const {
  return Hook([&] {
    return subGetOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints, geomIds,
                             insertionMat);
  });
}

Acad::ErrorStatus AcDbEntity::getGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                            AcDbIntArray& geomIds) const {
  return Hook([&] { return subGetGripPoints(gripPoints, osnapModes, geomIds); });
}

Acad::ErrorStatus AcDbEntity::moveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  return Hook([&] { return subMoveGripPointsAt(indices, offset); });
}

Acad::ErrorStatus AcDbEntity::getStretchPoints(AcGePoint3dArray& stretchPoints) const {
  return Hook([&] { return subGetStretchPoints(stretchPoints); });
}

Acad::ErrorStatus AcDbEntity::moveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  return Hook([&] { return subMoveStretchPointsAt(indices, offset); });
}

Acad::ErrorStatus AcDbEntity::getGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                       AcArray<Adesk::GsMarker>& gsMarkers) const {
  return Hook([&] { return subGetGsMarkersAtSubentPath(subPath, gsMarkers); });
}

// A throw from subSubentPtr yields null, and so does the base hook.
AcDbEntity* AcDbEntity::subentPtr(const AcDbFullSubentPath& id) const {
  AcDbEntity* result = nullptr;
  Hook([&] {
    result = subSubentPtr(id);
    return Acad::eOk;
  });
  return result;
}

// The base class has no subentities, so it returns zero paths and a null array.
Acad::ErrorStatus AcDbEntity::getSubentPathsAtGsMarker(AcDb::SubentType, Adesk::GsMarker, const AcGePoint3d&,
                                                       const AcGeMatrix3d&, int& numPaths,
                                                       AcDbFullSubentPath*& subentPaths, int, AcDbObjectId*) const {
  numPaths = 0;
  subentPaths = nullptr;
  return Acad::eNotApplicable;
}

Acad::ErrorStatus AcDbEntity::getPlane(AcGePlane&, AcDb::Planarity& planarity) const {
  planarity = AcDb::kNonPlanar;
  return Acad::eNotApplicable;
}

// If subWorldDraw throws, the drawing is reported as complete (true) rather than asking for
// viewport drawing.
Adesk::Boolean AcDbEntity::worldDraw(AcGiWorldDraw* mode) {
  Adesk::Boolean done = true;
  Acad::ErrorStatus es = Hook([&] {
    done = subWorldDraw(mode);
    return Acad::eOk;
  });
  return es == Acad::eOk ? done : true;
}

void AcDbEntity::viewportDraw(AcGiViewportDraw* mode) {
  Hook([&] {
    subViewportDraw(mode);
    return Acad::eOk;
  });
}

// A throw leaves the flags at 0.
Adesk::UInt32 AcDbEntity::viewportDrawLogicalFlags(AcGiViewportDraw* vd) {
  Adesk::UInt32 flags = 0;
  Hook([&] {
    flags = subViewportDrawLogicalFlags(vd);
    return Acad::eOk;
  });
  return flags;
}

Acad::ErrorStatus AcDbEntity::subTransformBy(const AcGeMatrix3d&) { return Acad::eNotApplicable; }

// Clones the entity and transforms the clone. On failure the clone is deleted and pEnt stays null;
// on success the caller owns the copy.
Acad::ErrorStatus AcDbEntity::subGetTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& pEnt) const {
  pEnt = nullptr;
  AcDbEntity* copy = AcDbEntity::cast(clone());
  if (!copy) return Acad::eNotApplicable;
  Acad::ErrorStatus es = copy->transformBy(xform);
  if (es != Acad::eOk) {
    delete copy;
    return es;
  }
  pEnt = copy;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::subExplode(AcDbVoidPtrArray&) const { return Acad::eNotApplicable; }

void AcDbEntity::subList() const {}

// The extents of what the entity draws, as the display measures them; the points it can be
// stretched by when the graphics layer is missing or the drawing itself asks for extents.
Acad::ErrorStatus AcDbEntity::subGetGeomExtents(AcDbExtents& extents) const {
  // The static flag is shared by every entity. It stops a measurer that asks for extents again
  // from recursing, so the inner call uses the stretch-point box instead. An entity without
  // stretch points gets eInvalidExtents.
  static bool measuring = false;
  if (zhost::GraphicsExtentsFn measure = zhost::GraphicsExtentsOf(); measure && !measuring) {
    measuring = true;
    AcDbExtents drawn;
    const bool found = measure(this, drawn);
    measuring = false;
    if (found) {
      extents = drawn;
      return Acad::eOk;
    }
  }
  AcGePoint3dArray points;
  if (subGetStretchPoints(points) != Acad::eOk || points.isEmpty()) return Acad::eInvalidExtents;
  AcDbExtents box;
  for (int i = 0; i < points.length(); ++i) box.addPoint(points[i]);
  extents = box;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::subIntersectWith(const AcDbEntity*, AcDb::Intersect, AcGePoint3dArray&, Adesk::GsMarker,
                                               Adesk::GsMarker) const {
  return Acad::eNotApplicable;
}

Acad::ErrorStatus AcDbEntity::subIntersectWith(const AcDbEntity*, AcDb::Intersect, const AcGePlane&, AcGePoint3dArray&,
                                               Adesk::GsMarker, Adesk::GsMarker) const {
  return Acad::eNotApplicable;
}

// The base class offers no snap points and still succeeds.
Acad::ErrorStatus AcDbEntity::subGetOsnapPoints(AcDb::OsnapMode, Adesk::GsMarker, const AcGePoint3d&, const AcGePoint3d&,
                                                const AcGeMatrix3d&, AcGePoint3dArray&, AcDbIntArray&) const {
  return Acad::eOk;
}

Acad::ErrorStatus AcDbEntity::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                                const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                                AcDbIntArray& geomIds, const AcGeMatrix3d&) const {
  // The insertion matrix is dropped, so subclasses only need the shorter form.
  return subGetOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints, geomIds);
}

// Grip points are the stretch points. osnapModes and geomIds are left as passed, and moving grips
// moves stretch points.
Acad::ErrorStatus AcDbEntity::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&, AcDbIntArray&) const {
  return subGetStretchPoints(gripPoints);
}

Acad::ErrorStatus AcDbEntity::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  return subMoveStretchPointsAt(indices, offset);
}

Acad::ErrorStatus AcDbEntity::subGetStretchPoints(AcGePoint3dArray&) const { return Acad::eNotApplicable; }

Acad::ErrorStatus AcDbEntity::subMoveStretchPointsAt(const AcDbIntArray&, const AcGeVector3d&) {
  return Acad::eNotApplicable;
}

Acad::ErrorStatus AcDbEntity::subGetGsMarkersAtSubentPath(const AcDbFullSubentPath&, AcArray<Adesk::GsMarker>&) const {
  return Acad::eNotApplicable;
}

AcDbEntity* AcDbEntity::subSubentPtr(const AcDbFullSubentPath&) const { return nullptr; }

// Without a registered host draw function the entity draws nothing and reports done.
Adesk::Boolean AcDbEntity::subWorldDraw(AcGiWorldDraw* mode) {
  zhost::HostEntityDrawFn draw = zhost::HostEntityDraw();
  return draw ? draw(this, mode) : true;
}
void AcDbEntity::subViewportDraw(AcGiViewportDraw*) {}
Adesk::UInt32 AcDbEntity::subViewportDrawLogicalFlags(AcGiViewportDraw*) { return 0; }

// The field order must match ReadEntityPart exactly: layer id, layer name, linetype id, linetype
// name, colour method, colour index, packed RGB, scale, visibility, lineweight. A name is written
// only when its id is null. RGB packs as R<<16 | G<<8 | B, so 255,128,0 becomes 0xFF8000.
Acad::ErrorStatus AcDbEntity::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
  if (es != Acad::eOk) return es;
  filer->writeHardPointerId(layerId_);
  filer->writeString(layerId_.isNull() ? layerName() : std::wstring());
  filer->writeHardPointerId(linetypeId_);
  filer->writeString(linetypeId_.isNull() ? linetypeName() : std::wstring());
  filer->writeUInt8(static_cast<Adesk::UInt8>(color_.colorMethod()));
  filer->writeInt16(color_.colorIndex());
  filer->writeUInt32((Adesk::UInt32(color_.red()) << 16) | (Adesk::UInt32(color_.green()) << 8) | color_.blue());
  filer->writeDouble(linetypeScale_);
  filer->writeInt16(static_cast<Adesk::Int16>(visibility_));
  filer->writeInt16(static_cast<Adesk::Int16>(lineWeight_));
  return filer->filerStatus();
}

namespace {

// The entity part of a record as filed. Read by a template, so that the drawing file's reader
// (a final class) reads it without a virtual call for each item.
struct FiledEntityPart {
  AcDbHardPointerId layer, linetype;
  std::wstring layerName, linetypeName;
  Adesk::UInt8 method = 0;
  Adesk::Int16 index = 0, visibility = 0, weight = 0;
  Adesk::UInt32 rgb = 0;
  double scale = 1.0;
};

// Reads in the order dwgOutFields writes and returns the filer's status after all ten reads.
template <class Filer>
Acad::ErrorStatus ReadEntityPart(Filer* filer, FiledEntityPart& part) {
  filer->readHardPointerId(&part.layer);
  filer->readString(part.layerName);
  filer->readHardPointerId(&part.linetype);
  filer->readString(part.linetypeName);
  filer->readUInt8(&part.method);
  filer->readInt16(&part.index);
  filer->readUInt32(&part.rgb);
  filer->readDouble(&part.scale);
  filer->readInt16(&part.visibility);
  filer->readInt16(&part.weight);
  return filer->filerStatus();
}

}  // namespace

// Casting to the drawing file's reader lets the template call its reads directly. Any other filer
// goes through the virtual AcDbDwgFiler calls.
Acad::ErrorStatus AcDbEntity::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
  if (es != Acad::eOk) return es;
  FiledEntityPart part;
  zhost::DrawingItemReader* file = zhost::DrawingItemReader::cast(filer);
  es = file ? ReadEntityPart(file, part) : ReadEntityPart(filer, part);
  if (es != Acad::eOk) return es;
  // A name only counts for an entity without the id (empty: the default).
  if (!part.layer.isNull()) part.layerName.clear();
  if (!part.linetype.isNull()) part.linetypeName.clear();
  layerId_ = part.layer;
  setLayerName(part.layerName);
  linetypeId_ = part.linetype;
  setLinetypeName(part.linetypeName);
  const Adesk::UInt8 method = part.method;
  const Adesk::UInt32 rgb = part.rgb;
  AcCmEntityColor color;
  // A true colour is rebuilt from the packed RGB, and index, ByLayer and ByBlock from the filed
  // index. Any other method is kept as the method alone.
  if (method == AcCmEntityColor::kByColor)
    color.setRGB(static_cast<Adesk::UInt8>(rgb >> 16), static_cast<Adesk::UInt8>(rgb >> 8), static_cast<Adesk::UInt8>(rgb));
  else if (method == AcCmEntityColor::kByACI || method == AcCmEntityColor::kByLayer || method == AcCmEntityColor::kByBlock)
    color.setColorIndex(part.index);
  else
    color.setColorMethod(static_cast<AcCmEntityColor::ColorMethod>(method));
  color_ = color;
  // Bad values are replaced rather than refused. A scale that is not positive or not finite
  // becomes 1.0, any visibility except kInvisible becomes visible, and an out-of-range weight
  // becomes ByLayer.
  linetypeScale_ = (part.scale > 0 && std::isfinite(part.scale)) ? part.scale : 1.0;
  visibility_ = part.visibility == AcDb::kInvisible ? AcDb::kInvisible : AcDb::kVisible;
  lineWeight_ = (part.weight >= AcDb::kLnWtByLwDefault && part.weight <= AcDb::kLnWt211)
                    ? static_cast<AcDb::LineWeight>(part.weight)
                    : AcDb::kLnWtByLayer;
  return Acad::eOk;
}

// Code 67 with 1 marks paper space. The layer is always written, while the linetype is skipped
// when it is ByLayer in any case.
Acad::ErrorStatus AcDbEntity::dxfOutFields(AcDbDxfFiler* filer) const {
  Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  filer->writeSubclassMarker(L"AcDbEntity");
  if (AcDbDatabase* db = database())
    if (ownerId() == db->paperSpaceId()) filer->writeInt16(static_cast<AcDb::DxfCode>(67), 1);
  filer->writeString(AcDb::kDxfLayerName, layer());
  std::wstring lt = linetype();
  if (!zhost::EqualsNoCase(lt, L"ByLayer")) filer->writeString(AcDb::kDxfLinetypeName, lt.c_str());
  // A true colour writes 7 as its index and adds the RGB code. A ByLayer colour writes neither.
  if (!color_.isByLayer()) filer->writeInt16(AcDb::kDxfColor, color_.isByColor() ? 7 : color_.colorIndex());
  if (color_.isByColor())
    filer->writeInt32(AcDb::kDxfColorRGB, static_cast<Adesk::Int32>((Adesk::UInt32(color_.red()) << 16) |
                                                                    (Adesk::UInt32(color_.green()) << 8) | color_.blue()));
  if (lineWeight_ != AcDb::kLnWtByLayer) filer->writeInt16(AcDb::kDxfLineWeight, static_cast<Adesk::Int16>(lineWeight_));
  if (linetypeScale_ != 1.0) filer->writeDouble(AcDb::kDxfLinetypeScale, linetypeScale_);
  if (visibility_ == AcDb::kInvisible) filer->writeInt16(AcDb::kDxfVisibility, 1);
  return filer->filerStatus();
}

// Items are applied through the public setters, whose statuses are ignored. An unknown layer name
// in a database, a colour index above 256 or a zero scale simply leave the old value. A file
// without the AcDbEntity subclass returns eOk untouched.
Acad::ErrorStatus AcDbEntity::dxfInFields(AcDbDxfFiler* filer) {
  Acad::ErrorStatus es = AcDbObject::dxfInFields(filer);
  if (es != Acad::eOk) return es;
  if (!filer->atSubclassData(L"AcDbEntity")) return Acad::eOk;
  resbuf rb;
  while (!filer->atEOF() && filer->readItem(&rb) == Acad::eOk) {
    int code = rb.restype;
    bool isString = zhostRbHoldsString(code);
    // The next subclass marker or a code 0 ends this part. The item is pushed back so the subclass
    // reader that follows sees it.
    if (code == AcDb::kDxfSubclass || code == 0) {
      if (isString) std::free(rb.resval.rstring);
      filer->pushBackItem();
      break;
    }
    if (code == AcDb::kDxfLayerName) setLayer(rb.resval.rstring);
    if (code == AcDb::kDxfLinetypeName) setLinetype(rb.resval.rstring);
    if (code == AcDb::kDxfColor) setColorIndex(static_cast<Adesk::UInt16>(rb.resval.rint));
    if (code == AcDb::kDxfLinetypeScale) setLinetypeScale(rb.resval.rreal);
    if (code == AcDb::kDxfVisibility) setVisibility(rb.resval.rint ? AcDb::kInvisible : AcDb::kVisible);
    if (code == AcDb::kDxfLineWeight) setLineWeight(static_cast<AcDb::LineWeight>(rb.resval.rint));
    // Each string item is freed once used, including ones whose code matched no property.
    if (isString) std::free(rb.resval.rstring);
  }
  return Acad::eOk;
}
