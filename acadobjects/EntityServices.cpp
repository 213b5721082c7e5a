// Appending, layers, erasing, the add-on's own entities, draw order and graphics updates.
#include "acadobjects/EntityServices.h"

#include <algorithm>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "acadobjects/DocLocks.h"
#include "acadobjects/DocumentServices.h"
#include "acadobjects/Messages.h"
#include "acadobjects/ServiceGuard.h"
#include "frame/ResourceString.h"
#include "host/db/AcDbBlockReference.h"
#include "host/db/AcDbBlockTable.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbLayerTable.h"
#include "host/db/AcDbOpenObject.h"
#include "host/db/AcDbSortentsTable.h"
#include "host/ed/CommandLine.h"
#include "host/rx/AcRxClass.h"
#include "proxy/QBdim.h"
#include "proxy/QBdimHeight.h"
#include "settings/GlobDimOptions.h"

namespace {

const int kLockedLayerMessage = 32903;

// Whether an entity class matches `kind`. The sign of `kind` is ignored here, since it only
// decides recursion in CollectFromBlock. Kind 1 takes QBdim and QBdimHeight descendants, 2 takes
// only QBdim, 3 takes only QBdimHeight, and any other value takes nothing. Example: kind -2
// becomes 2, so a QBdimHeight is not wanted. A null class is never wanted.
bool IsKindWanted(AcRxClass* cls, int kind) {
  if (!cls) return false;
  const int k = kind < 0 ? -kind : kind;
  if ((k == 1 || k == 2) && cls->isDerivedFrom(QBdim::desc())) return true;
  if ((k == 1 || k == 3) && cls->isDerivedFrom(QBdimHeight::desc())) return true;
  return false;
}

// Opens the layer of `entity` for `mode`; null (and the message) when it cannot.
AcDbLayerTableRecord* OpenLayerOf(AcDbEntity* entity, AcDb::OpenMode mode) {
  // An entity without a layer id gives null without a message; only a failed open prints one.
  const AcDbObjectId layerId = entity->layerId();
  if (layerId.isNull()) return nullptr;
  AcDbLayerTableRecord* layer = nullptr;
  if (acdbOpenObject(layer, layerId, mode) != Acad::eOk) {
    acutPrintf(L"\nAny problem on layer table");
    return nullptr;
  }
  return layer;
}

// Forward declarations, because the two collectors call each other for nested block references.
void CollectFromBlock(AcDbObjectId blockId, int kind, AcDbObjectIdArray& ids, std::set<AcDbObjectId>& visited, int& count);

void CollectFromBlockReference(AcDbObjectId refId, int kind, AcDbObjectIdArray& ids,
                               std::set<AcDbObjectId>& visited, int& count);

// Walks one block definition, appending the wanted entity ids to `ids` and counting them in
// `count`. `visited` is shared by the whole walk, so a definition reached through several
// references, or through a reference nested in itself, is walked once. The insert comes before the
// open, so a block that fails to open is also marked.
void CollectFromBlock(AcDbObjectId blockId, int kind, AcDbObjectIdArray& ids, std::set<AcDbObjectId>& visited, int& count) {
  if (!visited.insert(blockId).second) return;
  AcDbBlockTableRecord* block = nullptr;
  if (acdbOpenObject(block, blockId, AcDb::kForRead) != Acad::eOk) return;
  // Definitions of external or overlay references are passed over, so only entities stored in this
  // database's own blocks are collected.
  if (block->isFromExternalReference() || block->isFromOverlayReference()) {
    block->close();
    return;
  }
  AcDbBlockTableRecordIterator* it = nullptr;
  // The block record is closed as soon as the iterator exists; the loop reads only entity ids from
  // the iterator.
  block->newIterator(it);
  block->close();
  for (; it && !it->done(); it->step()) {
    AcDbObjectId id;
    if (it->getEntityId(id) != Acad::eOk) continue;
    // A wanted entity is not searched further, even with a negative kind. Only unwanted entities
    // are tried as block references, and CollectFromBlockReference ignores anything that is not
    // one.
    if (IsKindWanted(id.objectClass(), kind)) {
      ids.append(id);
      ++count;
    } else if (kind < 0) {
      CollectFromBlockReference(id, kind, ids, visited, count);
    }
  }
  delete it;
}

// The definition of a block reference (never an external or overlay reference).
void CollectFromBlockReference(AcDbObjectId refId, int kind, AcDbObjectIdArray& ids,
                               std::set<AcDbObjectId>& visited, int& count) {
  // The class is read from the id, so entities that are not block references are never opened.
  AcRxClass* cls = refId.objectClass();
  if (!cls || !cls->isDerivedFrom(AcDbBlockReference::desc())) return;
  AcDbBlockReference* reference = nullptr;
  if (acdbOpenObject(reference, refId, AcDb::kForRead) != Acad::eOk) return;
  const AcDbObjectId blockId = reference->blockTableRecord();
  reference->close();
  CollectFromBlock(blockId, kind, ids, visited, count);
}

// Applies `change` to each valid, unerased entity by opening it for read and upgrading it. An
// entity whose upgrade fails is closed unchanged. A failed open skips that id, and the loop goes
// on.
void ForEachOpenForWrite(const AcDbObjectIdArray& ids, void (*change)(AcDbEntity*)) {
  for (int i = 0; i < ids.length(); ++i) {
    if (!ids[i].isValid() || ids[i].isErased()) continue;
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, ids[i], AcDb::kForRead) != Acad::eOk) continue;
    if (entity->upgradeOpen() == Acad::eOk) {
      change(entity);
      entity->downgradeOpen();
    }
    entity->close();
  }
}

}  // namespace

// A null entity is refused before the guard. The document lock is taken before SetLayer, so the
// layer creation and the append run under one lock.
Acad::ErrorStatus AppendEntity(AcDbEntity* entity, const wchar_t* layer, int color, AcDbObjectId* id) {
  if (!entity) return Acad::eNullObjectPointer;
  return GuardedService(L"AppendEntity", Acad::eInvalidInput, [&] {
    AcDbDatabase* db = CurDwg();
    if (!db) return Acad::eNoDatabase;
    CDocLockScope lock(db, L"AppendEntity");
    if (layer && *layer) SetLayer(db, entity, layer, color);
    AcDbBlockTable* table = nullptr;
    if (db->getBlockTable(table, AcDb::kForRead) != Acad::eOk) {
      acutPrintf(L"\nCannot get block table.");
      return Acad::eNotOpenForRead;
    }
    AcDbBlockTableRecord* space = nullptr;
    // The block table is closed whether or not model space could be opened for write.
    Acad::ErrorStatus es = table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForWrite);
    table->close();
    if (es != Acad::eOk) return es;
    AcDbObjectId newId;
    es = space->appendAcDbEntity(newId, entity);
    space->close();
    // On a failed append the entity is neither closed nor appended, so it stays with the caller,
    // as the header says.
    if (es != Acad::eOk) return es;
    // From here the database owns the entity; the caller's pointer is closed and must not be used
    // again.
    entity->closeAndPage();
    if (id) *id = newId;
    return Acad::eOk;
  });
}

// Examples: 0 gives 7, 256 gives 7, -1 gives 7, and 42 stays 42.
int NewLayerColor(int color) { return color >= 1 && color <= 255 ? color : 7; }

// A null database or an empty name is refused before the guard. An existing layer is returned
// untouched: its colour and flags are not changed to match `color`.
Acad::ErrorStatus CreateLayer(AcDbDatabase* db, const wchar_t* name, int color, AcDbObjectId* id) {
  if (!db || !name || !*name) return Acad::eInvalidInput;
  return GuardedService(L"CreateLayer", Acad::eInvalidInput, [&] {
    AcDbLayerTable* table = nullptr;
    Acad::ErrorStatus es = db->getLayerTable(table, AcDb::kForRead);
    if (es != Acad::eOk) return es;
    AcDbObjectId layerId;
    if (table->getAt(name, layerId) == Acad::eOk) {
      table->close();
      if (id) *id = layerId;
      return Acad::eOk;
    }
    // The table is upgraded to write only when the layer is missing.
    es = table->upgradeOpen();
    if (es == Acad::eOk) {
      AcDbLayerTableRecord* record = new AcDbLayerTableRecord;
      record->setName(name);
      record->setIsFrozen(false);
      record->setIsOff(false);
      record->setVPDFLT(false);
      record->setIsLocked(false);
      AcCmColor layerColor;
      layerColor.setColorIndex(static_cast<Adesk::UInt16>(NewLayerColor(color)));
      record->setColor(layerColor);
      record->setLinetypeObjectId(db->continuousLinetype());
      // On success the table owns the record, which is then closed. On failure the record was
      // never added, so it is deleted here.
      es = table->add(layerId, record);
      if (es == Acad::eOk) {
        record->close();
      } else {
        delete record;
      }
    }
    table->close();
    // A failed upgrade reaches this message too, because `es` carries the upgrade's status.
    if (es != Acad::eOk) {
      ShowMessageFormat(L"Chyba %d pri vytváraní vrstvy %s", static_cast<int>(es), name);
      return es;
    }
    if (id) *id = layerId;
    return Acad::eOk;
  });
}

Acad::ErrorStatus SetLayer(AcDbDatabase* db, AcDbEntity* entity, const wchar_t* layer, int color) {
  if (!db || !entity || !layer || !*layer) return Acad::eInvalidInput;
  return GuardedService(L"SetLayer", Acad::eInvalidInput, [&] {
    CDocLockScope lock(db, L"SetLayer");
    AcDbObjectId layerId;
    Acad::ErrorStatus es = CreateLayer(db, layer, color, &layerId);
    if (es != Acad::eOk) return es;
    // Only a database-resident entity that is not yet open for write is upgraded. An entity the
    // caller already opened for write stays that way, because the downgrade follows only this
    // upgrade.
    const bool upgraded = entity->isPersistent() && !entity->isWriteEnabled();
    if (upgraded && (es = entity->upgradeOpen()) != Acad::eOk) return es;
    // A resident entity gets the layer's id; a new entity is given the name instead.
    es = entity->isPersistent() ? entity->setLayer(layerId) : entity->setLayer(layer);
    if (upgraded) entity->downgradeOpen();
    return es;
  });
}

// Example: a layer that is frozen and locked returns 6, and both states are cleared. When the
// upgrade fails, the message is printed and 0 is returned, so RestoreLayer changes nothing. A null
// entity or a layer that cannot be opened also gives 0.
int ReleaseLayer(AcDbEntity* entity) {
  if (!entity) return 0;
  return GuardedService(L"ReleaseLayer", 0, [&] {
    AcDbLayerTableRecord* layer = OpenLayerOf(entity, AcDb::kForRead);
    if (!layer) return 0;
    int flags = 0;
    if (layer->isFrozen()) flags |= LAYER_WAS_FROZEN;
    if (layer->isLocked()) flags |= LAYER_WAS_LOCKED;
    if (flags && layer->upgradeOpen() == Acad::eOk) {
      if (flags & LAYER_WAS_FROZEN) layer->setIsFrozen(false);
      if (flags & LAYER_WAS_LOCKED) layer->setIsLocked(false);
    } else if (flags) {
      acutPrintf(L"\nAny problem on layer table");
      flags = 0;
    }
    layer->close();
    return flags;
  });
}

void RestoreLayer(AcDbEntity* entity, int flags) {
  // With neither flag set, the layer is not opened at all.
  if (!entity || !(flags & (LAYER_WAS_FROZEN | LAYER_WAS_LOCKED))) return;
  GuardedServiceVoid(L"RestoreLayer", [&] {
    AcDbLayerTableRecord* layer = OpenLayerOf(entity, AcDb::kForWrite);
    if (!layer) return;
    if (flags & LAYER_WAS_LOCKED) layer->setIsLocked(true);
    if (flags & LAYER_WAS_FROZEN) layer->setIsFrozen(true);
    layer->close();
  });
}

// A null entity or a layer that cannot be opened counts as not locked. The message is printed
// after the layer is closed.
bool IsOnLockedLayer(AcDbEntity* entity, bool print) {
  if (!entity) return false;
  return GuardedService(L"IsOnLockedLayer", false, [&] {
    AcDbLayerTableRecord* layer = OpenLayerOf(entity, AcDb::kForRead);
    if (!layer) return false;
    const bool locked = layer->isLocked();
    layer->close();
    if (locked && print) acutPrintf(L"\n%s", LoadResString(kLockedLayerMessage));
    return locked;
  });
}

// The lock uses the id's own database when `db` is null. The layer is released before the upgrade
// so that a locked layer does not refuse it. RestoreLayer runs whether or not the upgrade or the
// erase succeeded, so the layer always gets its states back.
Acad::ErrorStatus EraseObject(AcDbDatabase* db, AcDbObjectId id) {
  return GuardedService(L"EraseObject", Acad::eInvalidInput, [&] {
    CDocLockScope lock(db ? db : id.database(), L"EraseObject");
    AcDbEntity* entity = nullptr;
    Acad::ErrorStatus es = acdbOpenObject(entity, id, AcDb::kForRead);
    if (es != Acad::eOk) return es;
    const int flags = ReleaseLayer(entity);
    es = entity->upgradeOpen();
    if (es == Acad::eOk) es = entity->erase();
    RestoreLayer(entity, flags);
    entity->close();
    return es;
  });
}

// Walks from model space with a fresh `visited` set. `ids` is appended to, not cleared, and only
// this call's additions are counted. Example: if `ids` already holds 3 ids and 5 are found, the
// call returns 5 and `ids` then holds 8.
int GetZenkoraObjects(AcDbObjectIdArray& ids, int kind, AcDbDatabase* db) {
  return GuardedService(L"GetZenkoraObjects", 0, [&] {
    if (!db) db = CurDwg();
    if (!db) return 0;
    std::set<AcDbObjectId> visited;
    int count = 0;
    CollectFromBlock(db->modelSpaceId(), kind, ids, visited, count);
    return count;
  });
}

namespace {

// With inGivenOrder the moved entities end in the order of `ids`, else in their old draw order.
Acad::ErrorStatus MoveInDrawOrder(AcDbObjectId blockId, const AcDbObjectIdArray& ids, bool toBottom,
                                  bool inGivenOrder = false) {
  // The block is opened for write only long enough to get its draw-order table. The result is the
  // first failing status.
  AcDbBlockTableRecord* block = nullptr;
  Acad::ErrorStatus es = acdbOpenObject(block, blockId, AcDb::kForWrite);
  if (es != Acad::eOk) return es;
  AcDbSortentsTable* order = nullptr;
  // The final true asks for a draw-order table to be created when the block has none.
  es = block->getSortentsTable(order, AcDb::kForWrite, true);
  block->close();
  if (es != Acad::eOk) return es;
  es = toBottom ? order->moveToBottom(ids) : order->moveToTop(ids);
  // The relative order is set only after the move succeeded, among the moved ids, with the last id
  // of the array drawn on top.
  if (es == Acad::eOk && inGivenOrder) es = order->setRelativeDrawOrder(ids);
  order->close();
  return es;
}

}  // namespace

// Kind 1 takes both chains and height marks. When nothing is found, no lock is taken and the draw
// order is left alone.
void TextToFront() {
  GuardedServiceVoid(L"TextToFront", [] {
    AcDbDatabase* db = CurDwg();
    if (!db) return;
    AcDbObjectIdArray ids;
    if (GetZenkoraObjects(ids, 1, db) == 0) return;
    CDocLockScope lock(db, L"TextToFront");
    MoveInDrawOrder(db->modelSpaceId(), ids, false);
  });
}

void MyDraworder(const AcDbObjectIdArray& ids, bool toBottom) {
  GuardedServiceVoid(L"MyDraworder", [&] {
    // One move per owner with the entities in the order they would end in after one move each
    // (the last move of an entity counts): opening the draw order for every entity would file
    // the whole order out each time.
    std::vector<AcDbObjectId> owners;
    std::unordered_map<AcDbObjectId, std::vector<AcDbObjectId>> entitiesOf;
    std::unordered_set<AcDbObjectId> seen;
    // Walking backwards means the first sighting of an id is its last place in `ids`. Example: ids
    // A, B, A give the list A, B for their owner, because the later A wins.
    for (int i = ids.length() - 1; i >= 0; --i) {
      // Invalid ids, repeated ids and entities that cannot be opened are all passed over.
      if (!ids[i].isValid() || !seen.insert(ids[i]).second) continue;
      AcDbEntity* entity = nullptr;
      if (acdbOpenObject(entity, ids[i], AcDb::kForRead) != Acad::eOk) continue;
      const AcDbObjectId owner = entity->blockId();
      entity->close();
      std::vector<AcDbObjectId>& entities = entitiesOf[owner];
      // `owners` keeps the first-sighting order, so owners are moved in a fixed order rather than
      // in hash order.
      if (entities.empty()) owners.push_back(owner);
      entities.push_back(ids[i]);
    }
    for (const AcDbObjectId& owner : owners) {
      std::vector<AcDbObjectId>& entities = entitiesOf[owner];
      // Collected from the last move back: moved to the top they end in reverse, to the bottom
      // (each one below the ones before it) in this order.
      if (!toBottom) std::reverse(entities.begin(), entities.end());
      AcDbObjectIdArray ordered;
      for (const AcDbObjectId& id : entities) ordered.append(id);
      // Each owner's own database is locked, so ids from several drawings each lock their own
      // document.
      CDocLockScope lock(owner.database(), L"MyDraworder");
      const Acad::ErrorStatus es = MoveInDrawOrder(owner, ordered, toBottom, true);
      // A failure is only traced, and the remaining owners are still processed.
      if (es != Acad::eOk) TraceMsgF(L"MyDraworder: %d\n", static_cast<int>(es));
    }
  });
}

// Every id is opened for write in its own pass and closed again, which records a graphics change
// on each entity.
void ObjectsGraphicsModified(const AcDbObjectIdArray& ids) {
  GuardedServiceVoid(L"ObjectsGraphicsModified",
                     [&] { ForEachOpenForWrite(ids, [](AcDbEntity* e) { e->recordGraphicsModified(true); }); });
}

namespace {

// The per-object status options that the palette's switches reset to 0 ("as the palette
// says"): what 1 the chains' sums, 2 the text backgrounds, 3 the chains' alternate units and
// the height marks' plan alignment.
void ResetSumStatus(AcDbEntity* entity) {
  if (QBdim* chain = QBdim::cast(entity)) chain->arrayInt.SetAtGrow(IND_I_SumStatus, 0);
}

void ResetWipeOutStatus(AcDbEntity* entity) {
  if (QBdim* chain = QBdim::cast(entity)) chain->arrayInt.SetAtGrow(IND_I_WipeOutStatus, 0);
  if (QBdimHeight* mark = QBdimHeight::cast(entity)) mark->SetInt(IND_I_WipeOutStatus, 0);
}

void ResetAltUnitsStatus(AcDbEntity* entity) {
  if (QBdim* chain = QBdim::cast(entity)) chain->arrayInt.SetAtGrow(IND_I_AltUnitsStatus, 0);
  if (QBdimHeight* mark = QBdimHeight::cast(entity)) mark->SetInt(IND_I_TextAlignPlan, 0);
}

// The other values re-place each height mark's extension line from its measured point and
// symbol point, as "Aktualisieren" does: its lengths depend on the scale, and an annotative
// scale follows CANNOSCALE. Texts placed by hand stay where they are.
void RePlaceHeightMark(AcDbEntity* entity) {
  if (QBdimHeight* mark = QBdimHeight::cast(entity)) mark->SetPointDim(mark->GetPoint(PT_DIM), 0);
}

}  // namespace

// Any `what` other than 1, 2 or 3 (such as 0, 4 or a negative value) selects RePlaceHeightMark.
// Kind 1 is positive, so block definitions are not searched.
void RegenerateAll(int what) {
  GuardedServiceVoid(L"RegenerateAll", [&] {
    AcDbDatabase* db = CurDwg();
    if (!db) return;
    AcDbObjectIdArray ids;
    GetZenkoraObjects(ids, 1, db);
    void (*reset)(AcDbEntity*) = what == 1   ? ResetSumStatus
                                 : what == 2 ? ResetWipeOutStatus
                                 : what == 3 ? ResetAltUnitsStatus
                                             : RePlaceHeightMark;
    // The model-space ids are copied before the paper-space ids are appended. As a result, only
    // model-space entities are reset, while the graphics update covers both spaces.
    const AcDbObjectIdArray modelIds = ids;
    std::set<AcDbObjectId> visited;
    int count = 0;
    // A separate `visited` set and count are used for paper space; this count is not used
    // afterwards.
    CollectFromBlock(db->paperSpaceId(), 1, ids, visited, count);
    CDocLockScope lock(db, L"RegenerateAll");
    ForEachOpenForWrite(modelIds, reset);
    // After the reset pass has closed each entity, this pass opens them all again to record the
    // graphics change.
    ObjectsGraphicsModified(ids);
    DwgRefresh();
  });
}
