// Deep clones moved into place.
#include "host/ed/ClonePlacement.h"

#include "host/db/AcDbBlockTable.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbExtents.h"
#include "host/db/DeepClone.h"
#include "host/db/AcDbOpenObject.h"
#include "host/ge/AcGeMatrix3d.h"
#include "host/rx/AcRxClass.h"
#include "host/rx/AcadErrorStatusText.h"

namespace zhost {

// Failing to open the record for read gives an empty list, the same as a block with no live
// entities.
std::vector<AcDbObjectId> LiveEntities(AcDbObjectId block) {
  std::vector<AcDbObjectId> ids;
  AcDbBlockTableRecord* rec = nullptr;
  if (acdbOpenObject(rec, block, AcDb::kForRead) != Acad::eOk) return ids;
  for (const AcDbObjectId& id : rec->entityIds())
    if (id.isValid() && !id.isErased()) ids.push_back(id);
  rec->close();
  return ids;
}

// Merges the geometric extents of each entity that opens and reports them, skipping the rest.
// Boxes (1,2,5)-(3,4,6) and (-1,5,0)-(0,7,0) give (-1,2,0), since z is always set to 0.
AcGePoint3d LowerLeftCorner(const std::vector<AcDbObjectId>& ids) {
  AcDbExtents all;
  bool any = false;
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk) continue;
    AcDbExtents box;
    if (entity->getGeomExtents(box) == Acad::eOk) {
      all.addExt(box);
      any = true;
    }
    entity->close();
  }
  if (!any) return AcGePoint3d::kOrigin;
  return AcGePoint3d(all.minPoint().x, all.minPoint().y, 0.0);
}

void EraseObjects(const std::vector<AcDbObjectId>& ids) {
  for (const AcDbObjectId& id : ids) {
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, id, AcDb::kForWrite) != Acad::eOk) continue;
    object->erase();
    object->close();
  }
}

namespace {

// Gives "?" when the id has no class, so the failure message still reads.
std::wstring ClassName(const AcDbObjectId& id) {
  AcRxClass* cls = id.objectClass();
  return cls ? cls->name() : L"?";
}

}  // namespace

bool CloneAndPlace(AcDbDatabase* sourceDb, const std::vector<AcDbObjectId>& ids, AcDbObjectId owner,
                   const AcGeMatrix3d& xform, std::vector<AcDbObjectId>& clones, std::wstring& failure) {
  clones.clear();
  AcDbObjectIdArray sources;
  for (const AcDbObjectId& id : ids) sources.append(id);
  AcDbIdMapping map;
  // A deep clone is used inside one database and a wblock clone across databases, with
  // AcDb::kDrcIgnore as the duplicate-record rule.
  Acad::ErrorStatus es = owner.database() == sourceDb
                             ? DeepCloneObjects(sourceDb, sources, owner, map)
                             : WblockCloneObjects(sourceDb, sources, owner, map, AcDb::kDrcIgnore);
  if (es != Acad::eOk) {
    failure = std::wstring(L"the objects could not be cloned (") + acadErrorStatusText(es) + L")";
    return false;
  }
  // Only the ids passed in are looked up, in their order. An id with no entry or a null clone is
  // skipped, so clones can be shorter than ids.
  for (const AcDbObjectId& id : ids) {
    AcDbIdPair pair(id, AcDbObjectId(), false);
    if (map.compute(pair) && !pair.value().isNull()) clones.push_back(pair.value());
  }
  for (const AcDbObjectId& id : clones) {
    AcDbEntity* clone = nullptr;
    es = acdbOpenAcDbEntity(clone, id, AcDb::kForWrite);
    if (es == Acad::eOk) {
      es = clone->transformBy(xform);
      clone->close();
    }
    // The first clone that will not open or transform ends the loop. Every clone found is erased,
    // so the caller never gets a partial placement.
    if (es != Acad::eOk) {
      failure = L"an object of class " + ClassName(id) + L" cannot take this transformation (" +
                acadErrorStatusText(es) + L")";
      EraseObjects(clones);
      clones.clear();
      return false;
    }
  }
  return true;
}

}  // namespace zhost
