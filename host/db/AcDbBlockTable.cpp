// Block definitions: the block table, its records and the entities they own.
#include "host/db/AcDbBlockTable.h"

#include <algorithm>

#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbDictionary.h"
#include "host/db/AcDbDwgFiler.h"
#include "host/db/AcDbSortentsTable.h"
#include "host/db/DrawingItemReader.h"
#include "host/db/ObjectAccess.h"
#include "host/rx/AcRxClass.h"
#include "host/win/TextCase.h"

namespace {
AcRxObject* MakeBlockRecord() { return new AcDbBlockTableRecord; }
AcRxObject* MakeBlockTable() { return new AcDbBlockTable; }
const wchar_t* const kSortentsKey = L"ACAD_SORTENTS";
}  // namespace

ZHOST_RX_HOST_MEMBERS(AcDbBlockTableRecord, AcDbSymbolTableRecord, MakeBlockRecord)
ZHOST_RX_HOST_MEMBERS(AcDbBlockTable, AcDbSymbolTable, MakeBlockTable)

AcDbBlockTable::AcDbBlockTable() = default;
AcDbBlockTable::~AcDbBlockTable() = default;
AcDbBlockTableRecord::AcDbBlockTableRecord() = default;
AcDbBlockTableRecord::~AcDbBlockTableRecord() = default;

// Convenience form for callers that do not need the new id; the id is filled in a local and
// dropped.
Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbEntity* pEntity) {
  AcDbObjectId id;
  return appendAcDbEntity(id, pEntity);
}

// The id is nulled first, so every early return leaves the caller holding a null id. The checks
// run in a fixed order: a null entity, an entity that already has an id, a record with no
// database, then a record not open for write. The owner is set before addAcDbObject, so its
// appended notification already sees the entity owned by this record. The id joins entities_ only
// after the database accepted the entity, so a failed add leaves this record's entity list
// unchanged.
Acad::ErrorStatus AcDbBlockTableRecord::appendAcDbEntity(AcDbObjectId& pOutputId, AcDbEntity* pEntity) {
  pOutputId.setNull();
  if (!pEntity) return Acad::eNullObjectPointer;
  if (!pEntity->objectId().isNull()) return Acad::eAlreadyInDb;
  AcDbDatabase* db = database();
  if (!db) return Acad::eNotInDatabase;
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  pEntity->resolveSymbols(db);
  assertWriteEnabled(false, true);
  pEntity->setOwnerId(objectId());
  Acad::ErrorStatus es = db->addAcDbObject(pOutputId, pEntity);
  if (es != Acad::eOk) return es;
  entities_.push_back(pOutputId);
  return Acad::eOk;
}

// The iterator takes entities_ by value, so it walks a copy: entities appended after it is made do
// not appear in it. The iterator is created with new and handed to the caller, who deletes it.
Acad::ErrorStatus AcDbBlockTableRecord::newIterator(AcDbBlockTableRecordIterator*& pIterator, bool atBeginning,
                                                    bool skipDeleted) const {
  assertReadEnabled();
  pIterator = new AcDbBlockTableRecordIterator(objectId(), entities_, atBeginning, skipDeleted);
  return Acad::eOk;
}

AcGePoint3d AcDbBlockTableRecord::origin() const {
  assertReadEnabled();
  return origin_;
}

Acad::ErrorStatus AcDbBlockTableRecord::setOrigin(const AcGePoint3d& pt) {
  assertWriteEnabled();
  origin_ = pt;
  return Acad::eOk;
}

// The pointer points into comments_ and stays valid only until the comments are set again or the
// record is destroyed.
Acad::ErrorStatus AcDbBlockTableRecord::comments(const ACHAR*& pString) const {
  assertReadEnabled();
  pString = comments_.c_str();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::setComments(const ACHAR* pString) {
  assertWriteEnabled();
  // A null pointer clears the comments rather than failing.
  comments_ = pString ? pString : L"";
  return Acad::eOk;
}

// Model space must match the whole name, ignoring case. Paper space matches on the first 12
// characters only, so with "*Paper_Space" a name such as "*PAPER_SPACE3" is also a layout. Names
// shorter than 12 characters cannot match that branch.
bool AcDbBlockTableRecord::isLayout() const {
  const std::wstring& n = nameString();
  return zhost::EqualsNoCase(n, ACDB_MODEL_SPACE) ||
         (n.size() >= 12 && zhost::EqualsNoCase(n.substr(0, 12), ACDB_PAPER_SPACE));
}

// An empty name is never anonymous, and a name such as "*Model_Space" is excluded by isLayout even
// though it starts with '*'.
bool AcDbBlockTableRecord::isAnonymous() const { return !nameString().empty() && nameString()[0] == L'*' && !isLayout(); }

Acad::ErrorStatus AcDbBlockTableRecord::setIsFromOverlayReference(bool overlay) {
  assertWriteEnabled();
  overlay_ = overlay;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecord::pathName(const ACHAR*& pPath) const {
  assertReadEnabled();
  pPath = path_.c_str();
  return Acad::eOk;
}

// An empty or null path clears the xref database and turns the record back into a plain block. A
// non-empty path on a plain block marks it unresolved. A block that is already an xref keeps its
// current status when only its path changes.
Acad::ErrorStatus AcDbBlockTableRecord::setPathName(const ACHAR* pathStr) {
  assertWriteEnabled();
  path_ = pathStr ? pathStr : L"";
  if (path_.empty()) {
    xrefDb_.reset();
    xrefStatus_ = AcDb::kXrfNotAnXref;
  } else if (xrefStatus_ == AcDb::kXrfNotAnXref) {
    xrefStatus_ = AcDb::kXrfUnresolved;
  }
  return Acad::eOk;
}

// The status is derived from the path first, so a record without a path reports not-an-xref
// whatever xrefStatus_ holds.
AcDb::XrefStatus AcDbBlockTableRecord::xrefStatus() const { return path_.empty() ? AcDb::kXrfNotAnXref : xrefStatus_; }

// With incUnres the database is returned whatever the status is; without it, only a resolved xref
// returns one.
AcDbDatabase* AcDbBlockTableRecord::getXrefDatabase(bool incUnres) const {
  if (!xrefDb_) return nullptr;
  if (!incUnres && xrefStatus_ != AcDb::kXrfResolved) return nullptr;
  return xrefDb_.get();
}

// Without a path the stored status is forced to not-an-xref, so a plain block cannot record an
// xref status.
void AcDbBlockTableRecord::setXrefDatabase(AcDbDatabase* db, AcDb::XrefStatus status) {
  xrefDb_.reset(db);
  xrefStatus_ = path_.empty() ? AcDb::kXrfNotAnXref : status;
}

// pSortents is nulled first, so it stays null on any failure. An erased extension dictionary
// counts as missing. The sort table is looked up under kSortentsKey in that dictionary, and both
// the dictionary and the table are created only when createIfNecessary is set.
Acad::ErrorStatus AcDbBlockTableRecord::getSortentsTable(AcDbSortentsTable*& pSortents, AcDb::OpenMode openMode,
                                                         bool createIfNecessary) {
  pSortents = nullptr;
  AcDbDatabase* db = database();
  if (!db) return Acad::eNotInDatabase;
  AcDbObjectId dictId = extensionDictionary();
  if ((dictId.isNull() || dictId.isErased()) && !createIfNecessary) return Acad::eKeyNotFound;
  if (dictId.isNull() || dictId.isErased()) {
    // A record open for read is raised for the creation and lowered again.
    bool raised = false;
    if (!isWriteEnabled()) {
      // A read-only record that cannot be upgraded reports eNotOpenForWrite and creates nothing.
      if (upgradeOpen() != Acad::eOk) return Acad::eNotOpenForWrite;
      raised = true;
    }
    Acad::ErrorStatus es = createExtensionDictionary();
    // The record is lowered again before the result is checked, so it returns to read mode on
    // failure as well.
    if (raised) downgradeOpen();
    if (es != Acad::eOk) return es;
    dictId = extensionDictionary();
  }
  AcDbDictionary* dict = nullptr;
  // The dictionary is opened for read and raised to write only when a table has to be added.
  Acad::ErrorStatus es = acdbOpenObject(dict, dictId, AcDb::kForRead);
  if (es != Acad::eOk) return es;
  AcDbObjectId sortId;
  es = dict->getAt(kSortentsKey, sortId);
  // Without createIfNecessary, the getAt failure is passed on below as the result.
  if (es != Acad::eOk && createIfNecessary) {
    dict->upgradeOpen();
    AcDbSortentsTable* table = new AcDbSortentsTable;
    table->setBlockId(objectId());
    es = dict->setAt(kSortentsKey, table, sortId);
    // A table the dictionary refused is deleted here. An added one is closed, because it is
    // reopened below in the mode the caller asked for.
    if (es != Acad::eOk)
      delete table;
    else
      table->close();
  }
  // The dictionary is closed on every path that opened it, before the result is checked.
  dict->close();
  if (es != Acad::eOk) return es;
  return acdbOpenObject(pSortents, sortId, openMode);
}

// The order of writes must match the reads in dwgInFields. Entity ids are filed only for the file
// filer; for other filer types the list is not written, and dwgInFields then keeps the current
// list.
Acad::ErrorStatus AcDbBlockTableRecord::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgOutFields(filer);
  if (es != Acad::eOk) return es;
  filer->writePoint3d(origin_);
  filer->writeString(comments_);
  filer->writeString(path_);
  filer->writeBoolean(overlay_);
  filer->writeBoolean(hasAttdefs_);
  if (filer->filerType() == AcDb::kFileFiler) {
    filer->writeInt32(static_cast<Adesk::Int32>(entities_.size()));
    for (const AcDbObjectId& id : entities_) filer->writeHardOwnershipId(id);
  }
  return filer->filerStatus();
}

namespace {

// The ids of a block's entities as filed (null ones dropped). A template, so that the drawing
// file's reader (a final class) reads them without a virtual call each.
template <class Filer>
Acad::ErrorStatus ReadEntityIds(Filer* filer, Adesk::Int32 count, std::vector<AcDbObjectId>& ids) {
  // Reading stops at the first failed id and returns the filer's status. Null ids are skipped, so
  // ids can end up shorter than count.
  for (Adesk::Int32 i = 0; i < count; ++i) {
    AcDbHardOwnershipId id;
    if (filer->readHardOwnershipId(&id) != Acad::eOk) return filer->filerStatus();
    if (!id.isNull()) ids.push_back(id);
  }
  return Acad::eOk;
}

}  // namespace

// The fields are read into locals and stored only after every read has succeeded, so a read that
// fails part-way leaves this record's own fields unchanged.
Acad::ErrorStatus AcDbBlockTableRecord::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  Acad::ErrorStatus es = AcDbSymbolTableRecord::dwgInFields(filer);
  if (es != Acad::eOk) return es;
  AcGePoint3d origin;
  std::wstring comments, path;
  bool overlay = false, attdefs = false;
  filer->readPoint3d(&origin);
  filer->readString(comments);
  filer->readString(path);
  filer->readBoolean(&overlay);
  filer->readBoolean(&attdefs);
  // One status check covers all five reads, since the filer keeps its first error.
  if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
  if (filer->filerType() == AcDb::kFileFiler) {
    Adesk::Int32 count = 0;
    if (filer->readInt32(&count) != Acad::eOk) return filer->filerStatus();
    // A negative count, or one above 100,000,000, marks the read as improper instead of trusting
    // it.
    if (count < 0 || count > 100000000) {
      filer->setFilerStatus(Acad::eDwgObjectImproperlyRead);
      return filer->filerStatus();
    }
    std::vector<AcDbObjectId> ids;
    zhost::DrawingItemReader* file = zhost::DrawingItemReader::cast(filer);
    // Each id is an item of the record, so the items left bound what a damaged count reserves.
    if (file) ids.reserve(std::min<size_t>(static_cast<size_t>(count), file->itemsLeft()));
    // The reader cast picks the template instance that calls the drawing reader directly; any
    // other filer goes through the base pointer.
    es = file ? ReadEntityIds(file, count, ids) : ReadEntityIds(filer, count, ids);
    if (es != Acad::eOk) return es;
    entities_ = std::move(ids);
  }
  origin_ = origin;
  comments_ = comments;
  // setPathName runs only when the path differs, so an unchanged path keeps its status. For
  // example, a resolved xref stays resolved, while a new path on a plain block makes it
  // unresolved.
  if (path != path_) setPathName(path.c_str());
  overlay_ = overlay;
  hasAttdefs_ = attdefs;
  return Acad::eOk;
}

AcDbBlockTableRecordIterator::AcDbBlockTableRecordIterator(AcDbObjectId owner, std::vector<AcDbObjectId> ids,
                                                           bool atBeginning, bool skipDeleted)
    : owner_(owner), ids_(std::move(ids)) {
  start(atBeginning, skipDeleted);
}

AcDbBlockTableRecordIterator::~AcDbBlockTableRecordIterator() = default;

// Moves in the given direction past erased ids, stopping on a live one or off either end.
void AcDbBlockTableRecordIterator::skip(bool forward) {
  while (!done() && ids_[static_cast<size_t>(pos_)].isErased()) pos_ += forward ? 1 : -1;
}

void AcDbBlockTableRecordIterator::start(bool atBeginning, bool skipDeleted) {
  // Starting at the end of an empty list gives -1, so the iterator is done at once.
  pos_ = atBeginning ? 0 : static_cast<long>(ids_.size()) - 1;
  if (skipDeleted) skip(atBeginning);
}

bool AcDbBlockTableRecordIterator::done() const { return pos_ < 0 || pos_ >= static_cast<long>(ids_.size()); }

// Stepping a finished iterator does nothing, so pos_ never moves further out of range.
void AcDbBlockTableRecordIterator::step(bool forward, bool skipDeleted) {
  if (done()) return;
  pos_ += forward ? 1 : -1;
  if (skipDeleted) skip(forward);
}

Acad::ErrorStatus AcDbBlockTableRecordIterator::getEntityId(AcDbObjectId& entityId) const {
  // A finished iterator has no current id and reports eInvalidIndex.
  if (done()) return Acad::eInvalidIndex;
  entityId = ids_[static_cast<size_t>(pos_)];
  return Acad::eOk;
}

Acad::ErrorStatus AcDbBlockTableRecordIterator::getEntity(AcDbEntity*& pEntity, AcDb::OpenMode openMode,
                                                          bool openErasedEntity) const {
  pEntity = nullptr;
  AcDbObjectId id;
  Acad::ErrorStatus es = getEntityId(id);
  if (es != Acad::eOk) return es;
  // The erased-entity flag is passed straight to the open; the iterator's own skipDeleted setting
  // does not apply here.
  return acdbOpenAcDbEntity(pEntity, id, openMode, openErasedEntity);
}

// Seeks to the first matching id, whether or not that entity is erased; a miss leaves the position
// unchanged.
Acad::ErrorStatus AcDbBlockTableRecordIterator::seek(AcDbObjectId id) {
  auto it = std::find(ids_.begin(), ids_.end(), id);
  if (it == ids_.end()) return Acad::eKeyNotFound;
  pos_ = static_cast<long>(it - ids_.begin());
  return Acad::eOk;
}

// A null entity is rejected before its id is read.
Acad::ErrorStatus AcDbBlockTableRecordIterator::seek(const AcDbEntity* pEntity) {
  if (!pEntity) return Acad::eNullObjectPointer;
  return seek(pEntity->objectId());
}
