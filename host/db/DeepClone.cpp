// Deep clone within a drawing and into another one, and the insertion base INSBASE. An object is
// cloned by filing it out and into a new object of its class, with every id it files translated
// to the clone's world.
#include "host/db/DeepClone.h"

#include <cstdio>
#include <cwchar>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/db/AcDbBlockTable.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbOpenObject.h"
#include "host/db/AcDbRegAppTable.h"
#include "host/db/AnnotSupport.h"
#include "host/db/MemoryFiler.h"
#include "host/db/SymbolLookup.h"
#include "host/rx/AcRxClass.h"
#include "host/win/TextCase.h"

namespace {

using zhost::FilerItem;
using zhost::FilerItemType;
using zhost::MemoryFiler;

// Reads only the class from the id, without opening the object; an id with no class counts as no
// record.
bool IsRecord(AcDbObjectId id) {
  AcRxClass* cls = id.objectClass();
  return cls && cls->isDerivedFrom(AcDbSymbolTableRecord::desc());
}

// An anonymous block belongs to the object that refers to it (a dimension's picture): every
// clone gets its own copy.
bool IsAnonymousBlock(AcDbObjectId id) {
  // The class test comes first so that only block records are opened; a block record that fails to
  // open counts as not anonymous.
  AcRxClass* cls = id.objectClass();
  if (!cls || !cls->isDerivedFrom(AcDbBlockTableRecord::desc())) return false;
  AcDbBlockTableRecord* rec = nullptr;
  if (acdbOpenObject(rec, id, AcDb::kForRead) != Acad::eOk) return false;
  bool anonymous = rec->isAnonymous();
  rec->close();
  return anonymous;
}

// Records every drawing has under these names keep them in an external reference's copy.
bool KeepsItsName(const std::wstring& name) {
  // Compared without regard to case, so "defpoints" also keeps its name.
  for (const wchar_t* fixed : {L"0", L"Defpoints", L"ByBlock", L"ByLayer", L"Continuous"})
    if (zhost::EqualsNoCase(name, fixed)) return true;
  return false;
}

// One Cloner serves one run: waiting_ holds the ids still to clone, map_ (the caller's) the
// source-to-clone pairs, forwards_ the clones whose references need a second pass, and made_ the
// appended entities that a failure erases.
class Cloner {
 public:
  Cloner(AcDbDatabase* from, AcDbDatabase* to, AcDbIdMapping& map, AcDb::DuplicateRecordCloning drc)
      : from_(from), to_(to), map_(map), drc_(drc) {
    // The map learns both drawings before any pair is assigned to it.
    map_.setOrigDb(from);
    map_.setDestDb(to);
  }

  Acad::ErrorStatus run(const AcDbObjectIdArray& ids, AcDbObjectId owner) {
    // Every requested id is marked waiting before any is cloned, so a reference from one requested
    // entity to another cloned later becomes a forward reference instead of being dropped or left
    // pointing at the source.
    for (int i = 0; i < ids.length(); ++i) waiting_.insert(ids[i]);
    // With an owner named "X1" the prefix is "X1|", and a layer "Walls" is then cloned as
    // "X1|Walls".
    if (drc_ == AcDb::kDrcXrefMangleName) prefix_ = zhost::SymbolName(owner) + L"|";
    Acad::ErrorStatus es = Acad::eOk;
    // The loop stops at the first entity that fails; the remaining ids are not tried.
    for (int i = 0; i < ids.length() && es == Acad::eOk; ++i) {
      // An id already mapped is not cloned again: listed twice, cloned earlier as a block's
      // entity, or mapped by an earlier use of the same map.
      if (!mapped(ids[i]).isNull()) continue;
      cloneEntity(ids[i], owner, es);
    }
    // The second pass runs only when every entity was made, and any failure, in either pass,
    // erases the entities in made_.
    if (es == Acad::eOk) es = resolveForwardReferences();
    if (es != Acad::eOk) rollBack();
    return es;
  }

 private:
  bool intoOtherDrawing() const { return from_ != to_; }

  AcDbObjectId mapped(AcDbObjectId id) const {
    AcDbIdPair pair(id, AcDbObjectId(), false);
    // compute fills the pair's value only when the key is in the map; an absent key yields a null
    // id.
    return map_.compute(pair) ? pair.value() : AcDbObjectId();
  }

  // An id the source files, as the clone must file it. A reference to an object that is cloned
  // later in this run is noted (forward) and filled in by the second pass.
  AcDbObjectId translate(const AcDbObjectId& id, bool& forward) {
    if (id.isNull()) return id;
    AcDbObjectId done = mapped(id);
    // Cloned already, in this run or through an earlier use of the same map.
    if (!done.isNull()) return done;
    // Still waiting: the clone files a null id now, and resolveForwardReferences fills it in once
    // the target exists.
    if (waiting_.count(id)) {
      forward = true;
      return AcDbObjectId();
    }
    // An anonymous block is cloned for each referring entity, even within one drawing.
    if (id.database() == from_ && IsAnonymousBlock(id)) return recordFor(id);
    // Within one drawing every other reference keeps pointing at the same object.
    if (!intoOtherDrawing()) return id;
    // Into another drawing a source record becomes the target's record of the same (possibly
    // prefixed) name, or a clone of it.
    if (id.database() == from_ && IsRecord(id)) return recordFor(id);
    // Anything else, such as an id of a third drawing or a non-record object, is dropped as null.
    return AcDbObjectId();
  }

  // The source's filed items with the ids translated; the owner (first item) and owned objects
  // (extension dictionaries) are not taken along.
  void translateItems(const std::vector<FilerItem>& source, MemoryFiler& target, bool& forward) {
    bool first = true;
    for (FilerItem item : source) {
      if (item.isId()) {
        // first is cleared after the first item of any type, so only an id in the very first
        // position is dropped as the owner; hard ownership ids are nulled wherever they appear.
        bool drop = first || item.type == FilerItemType::kHardOwnershipId;
        item.id = drop ? AcDbObjectId() : translate(item.id, forward);
        // The handle follows the translated id so the two agree; a null id files a null handle.
        item.handle = item.id.isNull() ? AcDbHandle() : item.id.handle();
      }
      first = false;
      target.append(item);
    }
  }

  // The class is taken from the opened source so the clone is created of the same runtime class;
  // the source is closed on a filing error too.
  Acad::ErrorStatus fileOut(AcDbObjectId id, MemoryFiler& filer, AcRxClass*& cls) {
    AcDbObject* source = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(source, id, AcDb::kForRead);
    if (es != Acad::eOk) return es;
    cls = source->isA();
    es = source->dwgOutFields(&filer);
    source->close();
    return es;
  }

  // The same filer type is used for filing out of the source and into the clone.
  AcDb::FilerType filerType() const { return intoOtherDrawing() ? AcDb::kWblockCloneFiler : AcDb::kDeepCloneFiler; }

  AcDbObjectId cloneEntity(AcDbObjectId source, AcDbObjectId owner, Acad::ErrorStatus& es) {
    MemoryFiler out(filerType(), from_);
    AcRxClass* cls = nullptr;
    es = fileOut(source, out, cls);
    if (es != Acad::eOk) return AcDbObjectId();
    // A class that cannot create, or creates no entity, gives eNotThatKindOfClass; until appended,
    // the unique_ptr deletes the clone on every early return.
    std::unique_ptr<AcDbEntity> clone(cls ? AcDbEntity::cast(cls->create()) : nullptr);
    if (!clone) {
      es = Acad::eNotThatKindOfClass;
      return AcDbObjectId();
    }
    MemoryFiler in(filerType(), to_);
    bool forward = false;
    translateItems(out.items(), in, forward);
    if ((es = clone->dwgInFields(&in)) != Acad::eOk) return AcDbObjectId();
    // Only a clone into another drawing needs its applications registered there.
    if (intoOtherDrawing()) registerApplications(clone.get());
    AcDbBlockTableRecord* block = nullptr;
    if ((es = acdbOpenObject(block, owner, AcDb::kForWrite)) != Acad::eOk) return AcDbObjectId();
    AcDbObjectId id;
    es = block->appendAcDbEntity(id, clone.get());
    block->close();
    if (es != Acad::eOk) return AcDbObjectId();
    // Once appended the database holds the clone, so it is released from the unique_ptr and closed
    // rather than deleted.
    clone.release()->close();
    made_.push_back(id);
    // Leaving waiting_ and entering the map lets later translate calls return this clone directly
    // instead of marking a forward reference.
    waiting_.erase(source);
    map_.assign(AcDbIdPair(source, id, true, true));
    // The untranslated source items are kept, so the second pass translates them again against the
    // then complete map.
    if (forward) forwards_.push_back({id, out.items()});
    return id;
  }

  // The applications of the clone's extended data exist in the target.
  void registerApplications(const AcDbObject* clone) {
    // xData hands back a chain the caller must release, hence acutRelRb at the end.
    resbuf* xdata = clone->xData();
    for (const resbuf* rb = xdata; rb; rb = rb->rbnext) {
      // Group code 1001 carries an application name; each one opens the application table for
      // write, and a table that fails to open ends the scan.
      if (rb->restype != 1001 || !rb->resval.rstring) continue;
      AcDbRegAppTable* apps = nullptr;
      if (acdbOpenObject(apps, to_->regAppTableId(), AcDb::kForWrite) != Acad::eOk) break;
      if (!apps->has(rb->resval.rstring)) {
        AcDbRegAppTableRecord* app = new AcDbRegAppTableRecord;
        app->setName(rb->resval.rstring);
        // A record the table refuses still belongs to this code and is deleted; an added one is
        // closed.
        if (apps->add(app) == Acad::eOk) app->close();
        else delete app;
      }
      apps->close();
    }
    acutRelRb(xdata);
  }

  AcDbObjectId targetTable(AcRxClass* tableClass) const {
    for (AcDbObjectId table : {to_->blockTableId(), to_->layerTableId(), to_->textStyleTableId(),
                               to_->dimStyleTableId(), to_->linetypeTableId(), to_->regAppTableId()})
      if (table.objectClass() == tableClass) return table;
    return AcDbObjectId();
  }

  // The target's record for a source record: the one of the same name, else a clone of it (a
  // block with its entities). Anonymous blocks are always cloned, under a new name.
  AcDbObjectId recordFor(AcDbObjectId source) {
    AcDbSymbolTableRecord* rec = nullptr;
    if (acdbOpenObject(rec, source, AcDb::kForRead) != Acad::eOk) return AcDbObjectId();
    std::wstring name = rec->nameString();
    AcDbObjectId tableId = targetTable(rec->ownerId().objectClass());
    auto* block = AcDbBlockTableRecord::cast(rec);
    bool layout = block && block->isLayout();
    bool anonymous = block && block->isAnonymous();
    std::vector<AcDbObjectId> entities;
    // The entity ids are read while the record is open, because it is closed before any cloning
    // starts.
    if (block) entities = block->entityIds();
    rec->close();
    if (tableId.isNull()) return AcDbObjectId();
    // An anonymous name keeps only its first two characters, e.g. "*D12" becomes "*D", and such a
    // record is always cloned, never matched.
    if (anonymous) name = name.substr(0, 2);
    else if (!prefix_.empty() && !layout && !KeepsItsName(name)) name = prefix_ + name;
    if (!anonymous) {
      AcDbObjectId existing = zhost::FindRecord(tableId, name);
      // A layout is never cloned: it maps to the target's record of the same name, or to a null id
      // when there is none.
      if (!existing.isNull() || layout) {
        // Assigned as not cloned, marking that the source record was matched to an existing one.
        map_.assign(AcDbIdPair(source, existing, false));
        return existing;
      }
    }
    AcDbObjectId id = cloneRecord(source, tableId, name);
    // A failed clone or a record that is no block ends here; a block goes on to clone its entities
    // into the new record.
    if (id.isNull() || !block) return id;
    // All live entities of the block are queued before any is cloned, so references between them
    // go through the forward pass.
    for (const AcDbObjectId& entity : entities)
      if (entity.isValid() && !entity.isErased()) waiting_.insert(entity);
    for (const AcDbObjectId& entity : entities) {
      if (!waiting_.count(entity)) continue;
      Acad::ErrorStatus es = Acad::eOk;
      cloneEntity(entity, id, es);
      // A failed entity leaves waiting_, so later references to it are translated as unmapped ids
      // instead of forward ones.
      if (es != Acad::eOk) waiting_.erase(entity);
    }
    return id;
  }

  AcDbObjectId cloneRecord(AcDbObjectId source, AcDbObjectId tableId, const std::wstring& name) {
    MemoryFiler out(filerType(), from_);
    AcRxClass* cls = nullptr;
    if (fileOut(source, out, cls) != Acad::eOk) return AcDbObjectId();
    std::unique_ptr<AcDbSymbolTableRecord> clone(cls ? AcDbSymbolTableRecord::cast(cls->create()) : nullptr);
    if (!clone) return AcDbObjectId();
    MemoryFiler in(filerType(), to_);
    bool forward = false;
    translateItems(out.items(), in, forward);
    if (clone->dwgInFields(&in) != Acad::eOk) return AcDbObjectId();
    // The name is set after filing in, replacing the filed source name with the prefixed or
    // shortened one.
    clone->setNameDirect(name);
    AcDbSymbolTable* table = nullptr;
    if (acdbOpenObject(table, tableId, AcDb::kForWrite) != Acad::eOk) return AcDbObjectId();
    AcDbObjectId id;
    Acad::ErrorStatus es = table->add(id, clone.get());
    table->close();
    if (es != Acad::eOk) return AcDbObjectId();
    clone.release()->close();
    // Marked cloned but not primary, unlike the entities cloneEntity assigns.
    map_.assign(AcDbIdPair(source, id, true));
    return id;
  }

  // Objects that referred to objects cloned after them are filed in again with the full map.
  Acad::ErrorStatus resolveForwardReferences() {
    // Runs after all entities are cloned, so each id that was waiting is mapped by now unless its
    // clone failed.
    for (Forward& f : forwards_) {
      MemoryFiler in(filerType(), to_);
      bool forward = false;
      translateItems(f.filed, in, forward);
      AcDbObject* clone = nullptr;
      Acad::ErrorStatus es = acdbOpenObject(clone, f.clone, AcDb::kForWrite);
      if (es != Acad::eOk) return es;
      // Filing in again would take the owner from the first item, which translateItems nulls, so
      // the owner is saved before and restored after.
      AcDbObjectId owner = clone->ownerId();
      es = clone->dwgInFields(&in);
      clone->setOwnerId(owner);
      clone->close();
      if (es != Acad::eOk) return es;
    }
    return Acad::eOk;
  }

  void rollBack() {
    // Only entities in made_ are erased; one that no longer opens is skipped.
    for (const AcDbObjectId& id : made_) {
      AcDbObject* clone = nullptr;
      if (acdbOpenObject(clone, id, AcDb::kForWrite) != Acad::eOk) continue;
      clone->erase();
      clone->close();
    }
  }

  // A clone and its source's filed items, kept for the second pass.
  struct Forward {
    AcDbObjectId clone;
    std::vector<FilerItem> filed;
  };

  AcDbDatabase* from_;
  AcDbDatabase* to_;
  AcDbIdMapping& map_;
  AcDb::DuplicateRecordCloning drc_;
  // Empty unless the run uses kDrcXrefMangleName.
  std::wstring prefix_;
  std::set<AcDbObjectId> waiting_;  // to be cloned in this run, not cloned yet
  std::vector<Forward> forwards_;
  std::vector<AcDbObjectId> made_;
};

// An empty array passes; the first id of another drawing or of a non-entity class fails the whole
// call before anything is cloned.
Acad::ErrorStatus CheckSources(const AcDbDatabase* db, const AcDbObjectIdArray& ids) {
  for (int i = 0; i < ids.length(); ++i) {
    if (ids[i].database() != db) return Acad::eWrongDatabase;
    AcRxClass* cls = ids[i].objectClass();
    if (!cls || !cls->isDerivedFrom(AcDbEntity::desc())) return Acad::eWrongObjectType;
  }
  return Acad::eOk;
}

Acad::ErrorStatus CheckOwner(AcDbObjectId owner) {
  // A null owner reports eNullObjectId; an owner that is no block table record reports
  // eWrongObjectType.
  if (owner.isNull()) return Acad::eNullObjectId;
  AcRxClass* cls = owner.objectClass();
  return cls && cls->isDerivedFrom(AcDbBlockTableRecord::desc()) ? Acad::eOk : Acad::eWrongObjectType;
}

}  // namespace

namespace zhost {

Acad::ErrorStatus DeepCloneObjects(AcDbDatabase* source, const AcDbObjectIdArray& objectIds, AcDbObjectId owner,
                                   AcDbIdMapping& idMap) {
  Acad::ErrorStatus es = CheckSources(source, objectIds);
  if (es == Acad::eOk) es = CheckOwner(owner);
  if (es != Acad::eOk) return es;
  // The drawing test comes after the owner's checks, so a null owner reports eNullObjectId rather
  // than eWrongDatabase.
  if (owner.database() != source) return Acad::eWrongDatabase;
  return Cloner(source, source, idMap, AcDb::kDrcNotApplicable).run(objectIds, owner);
}

Acad::ErrorStatus WblockCloneObjects(AcDbDatabase* source, const AcDbObjectIdArray& objectIds, AcDbObjectId owner,
                                     AcDbIdMapping& idMap, AcDb::DuplicateRecordCloning drc) {
  Acad::ErrorStatus es = CheckSources(source, objectIds);
  if (es == Acad::eOk) es = CheckOwner(owner);
  if (es != Acad::eOk) return es;
  // The target is the owner's drawing; when that is source itself, the run translates as
  // DeepCloneObjects does.
  return Cloner(source, owner.database(), idMap, drc).run(objectIds, owner);
}

Acad::ErrorStatus Wblock(AcDbDatabase* source, AcDbDatabase*& pOutputDb, const AcDbObjectIdArray& outObjIds,
                         const AcGePoint3d& basePoint) {
  pOutputDb = nullptr;
  // The new database is held by a unique_ptr so a failure deletes it and pOutputDb stays null.
  std::unique_ptr<AcDbDatabase> db(new AcDbDatabase(true, true));
  AcDbIdMapping map;
  // kDrcIgnore sets no prefix: the records keep their names in the new drawing.
  Acad::ErrorStatus es = WblockCloneObjects(source, outObjIds, db->modelSpaceId(), map, AcDb::kDrcIgnore);
  if (es != Acad::eOk) return es;
  SetInsbase(db.get(), basePoint);
  // The new drawing is marked unmodified after the cloning filled it.
  db->setDbmod(0);
  pOutputDb = db.release();
  return Acad::eOk;
}

AcGePoint3d Insbase(AcDbDatabase* db) {
  const auto& vars = db->extraHeaderVariables();
  // INSBASE is kept as text among the extra header variables.
  auto it = vars.find(L"INSBASE");
  AcGePoint3d p;
  // All three coordinates must parse; e.g. "1,2" yields the origin.
  if (it == vars.end() || std::swscanf(it->second.c_str(), L"%lf,%lf,%lf", &p.x, &p.y, &p.z) != 3)
    return AcGePoint3d::kOrigin;
  return p;
}

void SetInsbase(AcDbDatabase* db, const AcGePoint3d& base) {
  char text[96];
  // %.17g keeps enough digits for each double to read back equal; e.g. the point (1,2,0) is stored
  // as "1,2,0".
  std::snprintf(text, sizeof text, "%.17g,%.17g,%.17g", base.x, base.y, base.z);
  // The formatted ASCII text is widened char by char.
  db->extraHeaderVariables()[L"INSBASE"] = std::wstring(text, text + std::char_traits<char>::length(text));
}

}  // namespace zhost
