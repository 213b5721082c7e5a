// Database objects: identity, open state, notifications, reactors, filing of the object part,
// cloning and the hooks through which undo reaches an object.
#include "host/db/AcDbObject.h"

#include <algorithm>
#include <exception>

#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbDatabaseReactor.h"
#include "host/db/AcDbDictionary.h"
#include "host/db/AcDbDxfFiler.h"
#include "host/db/AcDbDwgFiler.h"
#include "host/db/AcDbEntity.h"
#include "host/db/AcDbHostApplicationServices.h"
#include "host/db/AcDbLayerTable.h"
#include "host/db/AcDbObjectReactor.h"
#include "host/db/AcDbOpenObject.h"
#include "host/db/AssertionError.h"
#include "host/db/DbDiagnostics.h"
#include "host/db/DrawingItemReader.h"
#include "host/db/MemoryFiler.h"
#include "host/db/ObjectAccess.h"
#include "host/db/UndoRecorder.h"
#include "host/mfc/Exceptions.h"
#include "host/rx/AcRxClass.h"
#include "host/win/TextConv.h"

ZHOST_RX_HOST_MEMBERS(AcDbObject, AcRxObject, nullptr)

struct AcDbObject::Extras {
  // Transient reactors in the order they were added; addReactor keeps out nulls and duplicates,
  // and deliver calls them in this order.
  std::vector<AcDbObjectReactor*> reactors;
  // Ids of objects told of changes by opening them for notify; unlike transient reactors, they are
  // filed with the object, and null ids are dropped on reading.
  std::vector<AcDbObjectId> persistentReactors;
  // Null when the object has no extension dictionary; copyFrom clears it so a copy never shares
  // the source's dictionary.
  AcDbObjectId extDict;
  // setXDataHead replaces the whole chain, releasing the old one.
  resbuf* xdata = nullptr;  // 1001 groups and their values, owned
  // The state before the first change of the current write-open (cancel and undo).
  std::shared_ptr<zhost::MemoryFiler> before;

  // Releasing the chain here means an object that still holds xdata frees it with its extras.
  ~Extras() { acutRelRb(xdata); }
  // Extras is allocated lazily; once every part is empty again, dropExtrasWhenEmpty frees it, so a
  // plain object carries only a null pointer.
  bool empty() const { return reactors.empty() && persistentReactors.empty() && extDict.isNull() && !xdata && !before; }
};

namespace zhost {

// Runs fn and swallows any exception, reporting it through DbDiagnostic, so that one throwing
// reactor or filer neither ends a notification loop nor leaves an open half changed. MFC
// exceptions arrive as heap pointers and are freed with Delete.
void Guarded(const wchar_t* what, const std::function<void()>& fn) {
  try {
    fn();
  } catch (CException* e) {
    e->Delete();
    DbDiagnostic(std::wstring(what) + L" ended with an exception");
  } catch (const std::exception& e) {
    DbDiagnostic(std::wstring(what) + L" ended with an exception: " + FromUtf8(e.what()));
  } catch (...) {
    DbDiagnostic(std::wstring(what) + L" ended with an exception");
  }
}

namespace {

// Message text for AssertionError: "what (class handle)". The handle appears only for an object in
// a database, and the parentheses only when the class is known, so a classless object in a
// database gives "what handle".
std::string Describe(const AcDbObject* obj, const char* what) {
  std::string text = what;
  AcRxClass* cls = obj->isA();
  if (cls) text += std::string(" (") + ToUtf8(cls->name());
  if (!obj->objectId().isNull()) text += " " + ToUtf8(obj->handle().text());
  if (cls) text += ")";
  return text;
}

// Wide name for diagnostics, such as a class name and handle, or "object" when the class is
// unknown.
std::wstring Name(const AcDbObject* obj) {
  AcRxClass* cls = obj->isA();
  std::wstring text = cls ? cls->name() : L"object";
  if (!obj->objectId().isNull()) text += L" " + obj->handle().text();
  return text;
}

}  // namespace

// Binds a freshly added object to its stub. The object starts write-open and new, and newObject_
// keeps it from taking undo snapshots or sending change notifications until that first open ends.
void ObjectAccess::attach(AcDbObject* obj, ObjectStub* stub) {
  obj->stub_ = stub;
  obj->intendedDb_ = stub->database;
  stub->object = obj;
  obj->writer_ = true;
  obj->newObject_ = true;
  obj->readers_ = obj->notifiers_ = 0;
  obj->modified_ = obj->modifiedXData_ = obj->modifiedGraphics_ = obj->eraseToggled_ = false;
  obj->openedForModifySent_ = false;
  if (obj->extras_) obj->extras_->before.reset();
}

// Being in the middle of sending notifications counts as open, as do reads, notifies and a write.
bool ObjectAccess::isOpen(const AcDbObject* obj) {
  return obj->writer_ || obj->readers_ > 0 || obj->notifiers_ > 0 || obj->notifying_;
}

// Defers to the document rules; eOk when there are no rules or the object has no database.
Acad::ErrorStatus ObjectAccess::writeAccess(const AcDbObject* obj) {
  return acdbHostApplicationServices()->writeAccess(obj->database());
}

// Only entities can be on a layer. The layer record is peeked at without opening it, and a layer
// that cannot be found counts as unlocked.
bool ObjectAccess::onLockedLayer(const AcDbObject* obj) {
  const AcDbEntity* ent = AcDbEntity::cast(obj);
  if (!ent) return false;
  const AcDbLayerTableRecord* layer = AcDbLayerTableRecord::cast(PeekObject(ent->layerId()));
  return layer && layer->peekLocked();
}

// Starts a write-open with clean change flags. It drops any stale snapshot so the first
// assertWriteEnabled takes a fresh one, and it remembers the erase state for cancel.
void ObjectAccess::beginWrite(AcDbObject* obj) {
  obj->writer_ = true;
  obj->modified_ = obj->modifiedXData_ = obj->modifiedGraphics_ = obj->eraseToggled_ = false;
  obj->openedForModifySent_ = false;
  if (obj->extras_) obj->extras_->before.reset();
  obj->erasedBefore_ = obj->erased_;
}

// The erased check comes first unless openErased is set. For write, document write access is
// checked before open-state conflicts, and the locked layer last. A read fails only against a
// writer, and a notify always succeeds, even on a write-open object. Example: with two readers, a
// write-open returns eWasOpenForRead.
Acad::ErrorStatus ObjectAccess::open(AcDbObject* obj, AcDb::OpenMode mode, bool openErased) {
  if (obj->erased_ && !openErased) return Acad::eWasErased;
  switch (mode) {
    case AcDb::kForRead:
      if (obj->writer_) return Acad::eWasOpenForWrite;
      ++obj->readers_;
      return Acad::eOk;
    case AcDb::kForWrite:
      if (Acad::ErrorStatus es = writeAccess(obj); es != Acad::eOk) return es;
      if (obj->writer_) return Acad::eWasOpenForWrite;
      if (obj->readers_ > 0) return Acad::eWasOpenForRead;
      if (obj->notifying_ || obj->notifiers_ > 0) return Acad::eWasOpenForNotify;
      if (onLockedLayer(obj)) return Acad::eOnLockedLayer;
      beginWrite(obj);
      return Acad::eOk;
    case AcDb::kForNotify:
      ++obj->notifiers_;
      return Acad::eOk;
  }
  // Reached only for a mode outside the three handled.
  return Acad::eInvalidInput;
}

// Works on copies of both lists, so a reactor may add or remove reactors while being called.
// Reactors added during delivery are not called this time. Transient reactors hear first, then
// persistent ones.
void ObjectAccess::deliver(AcDbObject* obj, const std::function<void(AcDbObjectReactor*)>& transient,
                           const std::function<void(AcDbObject*)>& persistent) {
  if (transient) {
    std::vector<AcDbObjectReactor*> reactors = obj->transientReactors();
    for (AcDbObjectReactor* r : reactors) {
      // A reactor removed by an earlier one is not called any more.
      if (!obj->hasReactor(r)) continue;
      Guarded(L"An object reactor", [&] { transient(r); });
    }
  }
  if (persistent) {
    // A persistent reactor that cannot be opened for notify, because it is erased for example, is
    // skipped without a diagnostic.
    std::vector<AcDbObjectId> ids = obj->persistentReactorList();
    AcDbObjectId self = obj->objectId();
    for (const AcDbObjectId& id : ids) {
      // The object itself is never notified, even if it lists itself.
      if (id == self || !obj->hasPersistentReactor(id)) continue;
      AcDbObject* reactor = nullptr;
      if (acdbOpenObject(reactor, id, AcDb::kForNotify) != Acad::eOk) continue;
      Guarded(L"A persistent reactor", [&] { persistent(reactor); });
      reactor->close();
    }
  }
}

// Same approach as deliver: each reactor in the copy is checked against the current list before it
// is called.
void ObjectAccess::forEachDbReactor(AcDbDatabase* db, const std::function<void(AcDbDatabaseReactor*)>& fn) {
  if (!db) return;
  std::vector<AcDbDatabaseReactor*> reactors = db->reactors();
  for (AcDbDatabaseReactor* r : reactors) {
    const std::vector<AcDbDatabaseReactor*>& now = db->reactors();
    if (std::find(now.begin(), now.end(), r) == now.end()) continue;
    Guarded(L"A database reactor", [&] { fn(r); });
  }
}

// Order of notifications: xdata, then erase toggles, then entity-only graphics, then modified
// together with the database's objectModified, and last modifyUndone during undo. An xdata change
// alone also counts as modified. Example: an undo that unerases sends erased(false), modified and
// then modifyUndone.
void ObjectAccess::sendChangeNotifications(AcDbObject* obj, bool modified, bool xdata, bool eraseToggled,
                                           bool graphics) {
  AcDbDatabase* db = obj->database();
  // Read once, so every reactor is told the same erase state even if one of them changes it.
  bool erased = obj->erased_;
  if (xdata) {
    deliver(obj, [obj](AcDbObjectReactor* r) { r->modifiedXData(obj); },
            [obj](AcDbObject* p) { p->modifiedXData(obj); });
  }
  if (eraseToggled) {
    deliver(obj, [obj, erased](AcDbObjectReactor* r) { r->erased(obj, erased); },
            [obj, erased](AcDbObject* p) { p->erased(obj, erased); });
    forEachDbReactor(db, [db, obj, erased](AcDbDatabaseReactor* r) { r->objectErased(db, obj, erased); });
  }
  if (modified || xdata) {
    if (graphics) {
      if (AcDbEntity* ent = AcDbEntity::cast(obj)) {
        deliver(obj,
                [ent](AcDbObjectReactor* r) {
                  // Only entity reactors have modifiedGraphics; other transient reactors are
                  // passed over.
                  if (AcDbEntityReactor* er = AcDbEntityReactor::cast(r)) er->modifiedGraphics(ent);
                },
                nullptr);
      }
    }
    deliver(obj, [obj](AcDbObjectReactor* r) { r->modified(obj); }, [obj](AcDbObject* p) { p->modified(obj); });
    forEachDbReactor(db, [db, obj](AcDbDatabaseReactor* r) { r->objectModified(db, obj); });
  }
  if (obj->undoing_ && (modified || eraseToggled)) {
    deliver(obj, [obj](AcDbObjectReactor* r) { r->modifyUndone(obj); },
            [obj](AcDbObject* p) { p->modifyUndone(obj); });
  }
}

// Ends a write-open: the object is no longer writable and (for a change of an object that is
// not new) it tells its reactors, being readable for them while it does.
void ObjectAccess::finishWrite(AcDbObject* obj, bool sendNotifications) {
  // The flags are captured because they are cleared before reactors run, so an object reopened
  // from within a reactor starts clean.
  bool modified = obj->modified_, xdata = obj->modifiedXData_, toggled = obj->eraseToggled_,
       graphics = obj->modifiedGraphics_;
  // A new object's first close only notes a change in the database; the append itself is announced
  // by notifyAppended.
  bool wasNew = obj->newObject_;
  obj->writer_ = false;
  obj->newObject_ = false;
  if (obj->extras_) {
    obj->extras_->before.reset();
    obj->dropExtrasWhenEmpty();
  }
  obj->modified_ = obj->modifiedXData_ = obj->modifiedGraphics_ = obj->eraseToggled_ = false;
  obj->openedForModifySent_ = false;
  AcDbDatabase* db = obj->database();
  if (db && (wasNew || modified || xdata || toggled)) db->noteChange();
  // Notifications are not sent when cancel and downgradeToNotify pass false, nor for a new object,
  // nor when nothing changed.
  if (!sendNotifications || wasNew || !(modified || xdata || toggled)) return;
  // While notifying_ is set, the object reads as open for read to reactors, and a write-open fails
  // with eWasOpenForNotify and upgradeOpen with eWasNotifying.
  obj->notifying_ = true;
  sendChangeNotifications(obj, modified, xdata, toggled, graphics);
  obj->notifying_ = false;
  AcDbObjectId id = obj->objectId();
  // objectClosed goes out after notifying_ is cleared, and only to transient reactors.
  deliver(obj, [id](AcDbObjectReactor* r) { r->objectClosed(id); }, nullptr);
}

// Only database reactors hear of an append; the object's own reactors are not told.
void ObjectAccess::notifyAppended(AcDbObject* obj) {
  AcDbDatabase* db = obj->database();
  forEachDbReactor(db, [db, obj](AcDbDatabaseReactor* r) { r->objectAppended(db, obj); });
}

// Undo of an append marks the object erased without a write-open. Reactors hearing unappended see
// it as undoing and notifying. An object that is already erased is left alone, and nothing is
// sent.
void ObjectAccess::undoAppend(AcDbObject* obj) {
  if (obj->erased_) return;
  AcDbDatabase* db = obj->database();
  obj->erased_ = true;
  obj->undoing_ = true;
  obj->notifying_ = true;
  deliver(obj, [obj](AcDbObjectReactor* r) { r->unappended(obj); }, [obj](AcDbObject* p) { p->unappended(obj); });
  forEachDbReactor(db, [db, obj](AcDbDatabaseReactor* r) { r->objectUnAppended(db, obj); });
  obj->notifying_ = false;
  obj->undoing_ = false;
  if (db) db->noteChange();
}

// Replays a before-snapshot: it write-opens the object, files the snapshot in with an undo filer,
// and forces modified and graphics so reactors redraw. undoing_ stays set through finishWrite, so
// no new snapshot is taken and modifyUndone is sent.
void ObjectAccess::restore(AcDbObject* obj, MemoryFiler& before, bool erasedBefore) {
  beginWrite(obj);
  obj->undoing_ = true;
  before.rewind();
  before.setFilerType(AcDb::kUndoFiler);
  Acad::ErrorStatus es = Acad::eOk;
  Guarded(L"Filing an object in for undo", [&] { es = obj->dwgInFields(&before); });
  // A failed file-in is reported, but the open is still finished so the object is not left
  // write-open.
  if (es != Acad::eOk) DbDiagnostic(L"undo could not file in " + Name(obj));
  obj->modified_ = true;
  obj->modifiedGraphics_ = true;
  // An erase state that differs from the snapshot's is restored and sent as an erase toggle.
  if (obj->erased_ != erasedBefore) {
    obj->erased_ = erasedBefore;
    obj->eraseToggled_ = true;
  }
  finishWrite(obj, true);
  obj->undoing_ = false;
}

// A partial record starts with the class whose applyPartialUndo should read the rest. If that
// address cannot be read, nothing is applied, but the open is still finished with modified set.
void ObjectAccess::applyPartial(AcDbObject* obj, MemoryFiler& record) {
  beginWrite(obj);
  obj->undoing_ = true;
  record.rewind();
  void* cls = nullptr;
  Acad::ErrorStatus es = record.readAddress(&cls);
  if (es == Acad::eOk) Guarded(L"Partial undo", [&] { es = obj->applyPartialUndo(&record, static_cast<AcRxClass*>(cls)); });
  if (es != Acad::eOk) DbDiagnostic(L"partial undo of " + Name(obj) + L" failed");
  obj->modified_ = true;
  obj->modifiedGraphics_ = true;
  finishWrite(obj, true);
  obj->undoing_ = false;
}

// Each transient reactor gets goodbye, then the list is emptied and the stub unlinked, so the
// deleted database's stub no longer reaches this object.
void ObjectAccess::detachForDelete(AcDbObject* obj) {
  if (isOpen(obj)) DbDiagnostic(Name(obj) + L" is still open while its database is deleted");
  std::vector<AcDbObjectReactor*> reactors = obj->transientReactors();
  for (AcDbObjectReactor* r : reactors) Guarded(L"An object reactor", [&] { r->goodbye(obj); });
  if (obj->extras_) obj->extras_->reactors.clear();
  if (obj->stub_) obj->stub_->object = nullptr;
}

// Stores the snapshot before filing, so later assertWriteEnabled calls in the same open find it
// and take no second one. Only a successful file-out is handed to the database's undo recorder
// along with the erase state.
void ObjectAccess::takeBefore(AcDbObject* obj) {
  std::shared_ptr<MemoryFiler> before = std::make_shared<MemoryFiler>(AcDb::kUndoFiler, obj->database());
  obj->extras().before = before;
  obj->erasedBefore_ = obj->erased_;
  Acad::ErrorStatus es = Acad::eOk;
  Guarded(L"Filing an object out for undo", [&] { es = obj->dwgOutFields(before.get()); });
  if (es != Acad::eOk) {
    DbDiagnostic(L"undo could not file out " + Name(obj));
    return;
  }
  if (AcDbDatabase* db = obj->database()) db->undoRecorder().recordModify(obj, before, obj->erasedBefore_);
}

}  // namespace zhost

using zhost::ObjectAccess;

// An object outside a database is readable and writable by isReadEnabled and isWriteEnabled, since
// it has no stub.
AcDbObject::AcDbObject()
    : writer_(false),
      notifying_(false),
      upgradedFromNotify_(false),
      erased_(false),
      newObject_(false),
      cancelling_(false),
      modified_(false),
      modifiedXData_(false),
      modifiedGraphics_(false),
      eraseToggled_(false),
      openedForModifySent_(false),
      undoing_(false),
      erasedBefore_(false) {}

// Deleting an object that a stub still points to is reported, and the stub is cleared so the
// database does not reach freed memory.
AcDbObject::~AcDbObject() {
  if (stub_ && stub_->object == this) {
    zhost::DbDiagnostic(L"an object was deleted while its database holds it; the database forgets it");
    stub_->object = nullptr;
  }
}

// Const callers such as addReactor can create the extras.
AcDbObject::Extras& AcDbObject::extras() const {
  if (!extras_) extras_.reset(new Extras);
  return *extras_;
}

void AcDbObject::dropExtrasWhenEmpty() {
  if (extras_ && extras_->empty()) extras_.reset();
}

// The static empty list lets callers get a reference without allocating extras.
const std::vector<AcDbObjectReactor*>& AcDbObject::transientReactors() const {
  static const std::vector<AcDbObjectReactor*> none;
  return extras_ ? extras_->reactors : none;
}

const std::vector<AcDbObjectId>& AcDbObject::persistentReactorList() const {
  static const std::vector<AcDbObjectId> none;
  return extras_ ? extras_->persistentReactors : none;
}

const resbuf* AcDbObject::xdataHead() const { return extras_ ? extras_->xdata : nullptr; }

// Takes ownership of head and releases the previous chain. Passing null with no extras does
// nothing, and clearing the xdata may free the extras.
void AcDbObject::setXDataHead(resbuf* head) {
  if (!head && !extras_) return;
  Extras& e = extras();
  acutRelRb(e.xdata);
  e.xdata = head;
  dropExtrasWhenEmpty();
}

std::shared_ptr<zhost::MemoryFiler> AcDbObject::before() const { return extras_ ? extras_->before : nullptr; }

AcDbObjectId AcDbObject::extensionDictionary() const { return extras_ ? extras_->extDict : AcDbObjectId(); }

// A null stub gives a null id.
AcDbObjectId AcDbObject::objectId() const { return AcDbObjectId(stub_); }

AcDbHandle AcDbObject::handle() const { return stub_ ? stub_->handle : AcDbHandle(); }

AcDbDatabase* AcDbObject::database() const { return stub_ ? stub_->database : nullptr; }

// Once the object is in a database, that database wins over any intended one.
AcDbDatabase* AcDbObject::intendedDatabase() const { return stub_ ? stub_->database : intendedDb_; }

Acad::ErrorStatus AcDbObject::setIntendedDatabase(AcDbDatabase* db) {
  // The intended database can only be set before the object is added.
  if (stub_) return Acad::eAlreadyInDb;
  intendedDb_ = db;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::setOwnerId(AcDbObjectId objId) {
  assertWriteEnabled();
  ownerId_ = objId;
  return Acad::eOk;
}

// Any open form makes the object readable, including being mid-notification.
bool AcDbObject::isReadEnabled() const { return !stub_ || writer_ || readers_ > 0 || notifiers_ > 0 || notifying_; }
bool AcDbObject::isWriteEnabled() const { return !stub_ || writer_; }
// Notify access is read access here.
bool AcDbObject::isNotifyEnabled() const { return isReadEnabled(); }
bool AcDbObject::isUndoing() const { return undoing_; }

void AcDbObject::assertReadEnabled() const {
  if (!isReadEnabled()) throw zhost::AssertionError(Acad::eNotOpenForRead, zhost::Describe(this, "object not open for read"));
}

void AcDbObject::assertNotifyEnabled() const {
  if (!isNotifyEnabled())
    throw zhost::AssertionError(Acad::eWasNotOpenForNotify, zhost::Describe(this, "object not open for notify"));
}

// Throws when the object is not writable; otherwise does nothing more for an object outside a
// database. With autoUndo, the first call in a write-open of an existing object snapshots it for
// undo and cancel. With recordModified, it marks the object modified and sends openedForModify
// once per open. New objects and undo get neither.
void AcDbObject::assertWriteEnabled(Adesk::Boolean autoUndo, Adesk::Boolean recordModified) {
  if (!isWriteEnabled()) throw zhost::AssertionError(Acad::eNotOpenForWrite, zhost::Describe(this, "object not open for write"));
  if (!stub_) return;
  if (autoUndo && !before() && !newObject_ && !undoing_) ObjectAccess::takeBefore(this);
  if (!recordModified) return;
  modified_ = true;
  if (openedForModifySent_ || newObject_ || undoing_) return;
  openedForModifySent_ = true;
  ObjectAccess::deliver(this, [this](AcDbObjectReactor* r) { r->openedForModify(this); },
                        [this](AcDbObject* p) { p->openedForModify(this); });
  AcDbDatabase* db = database();
  ObjectAccess::forEachDbReactor(db, [db, this](AcDbDatabaseReactor* r) { r->objectOpenedForModify(db, this); });
}

// A write-open upgraded from notify first goes back to notify without notifications. Then one call
// ends one open: the write first, else one read, else one notify.
Acad::ErrorStatus AcDbObject::close() {
  if (!stub_) {
    zhost::DbDiagnostic(L"close() of an object that is not in a database: delete it instead");
    return Acad::eNotInDatabase;
  }
  if (writer_ && upgradedFromNotify_) {
    downgradeToNotify(false);
  }
  if (writer_) {
    ObjectAccess::finishWrite(this, true);
    return Acad::eOk;
  }
  if (readers_ > 0) {
    --readers_;
    return Acad::eOk;
  }
  if (notifiers_ > 0) {
    --notifiers_;
    return Acad::eOk;
  }
  zhost::DbDiagnostic(L"close() of an object that is not open");
  return Acad::eNotOpenForRead;
}

// The paging flag is ignored.
Acad::ErrorStatus AcDbObject::closeAndPage(Adesk::Boolean) { return close(); }

// When not write-open, cancel is an ordinary close. A new object is left erased. An existing one
// files its snapshot back in with undoing_ set, so no new snapshot is taken, and it gets its erase
// state back. The change flags are cleared so that reactors hear only cancelled.
Acad::ErrorStatus AcDbObject::cancel() {
  if (!stub_) return Acad::eNotInDatabase;
  if (!writer_) return close();
  cancelling_ = true;
  if (newObject_) {
    // A new object taken back is gone from the drawing.
    erased_ = true;
  } else if (std::shared_ptr<zhost::MemoryFiler> before = this->before()) {
    undoing_ = true;
    before->rewind();
    zhost::Guarded(L"Cancelling an open", [&] { dwgInFields(before.get()); });
    undoing_ = false;
    erased_ = erasedBefore_;
  }
  modified_ = modifiedXData_ = modifiedGraphics_ = eraseToggled_ = false;
  ObjectAccess::deliver(this, [this](AcDbObjectReactor* r) { r->cancelled(this); }, nullptr);
  ObjectAccess::finishWrite(this, false);
  upgradedFromNotify_ = false;
  cancelling_ = false;
  return Acad::eOk;
}

// Succeeds only from exactly one read and no notify. It makes the same write-access and
// locked-layer checks as open, and then the read is replaced by the write. Example: two readers
// give eHadMultipleReaders.
Acad::ErrorStatus AcDbObject::upgradeOpen() {
  if (!stub_ || writer_) return writer_ ? Acad::eWasOpenForWrite : Acad::eOk;
  if (notifying_) return Acad::eWasNotifying;
  if (readers_ > 1) return Acad::eHadMultipleReaders;
  if (readers_ == 0) return notifiers_ > 0 ? Acad::eWasOpenForNotify : Acad::eNotOpenForRead;
  if (notifiers_ > 0) return Acad::eWasOpenForNotify;
  if (Acad::ErrorStatus es = ObjectAccess::writeAccess(this); es != Acad::eOk) return es;
  if (ObjectAccess::onLockedLayer(this)) return Acad::eOnLockedLayer;
  readers_ = 0;
  ObjectAccess::beginWrite(this);
  return Acad::eOk;
}

// Setting readers_ to 1 before finishWrite leaves the object open for read after its change
// notifications go out.
Acad::ErrorStatus AcDbObject::downgradeOpen() {
  if (!stub_) return Acad::eOk;
  if (!writer_) return Acad::eWasOpenForRead;
  if (upgradedFromNotify_) return downgradeToNotify(false);
  readers_ = 1;
  ObjectAccess::finishWrite(this, true);
  return Acad::eOk;
}

// Allowed while notifying or open for notify; no locked-layer check is made. wasWritable true
// means the object was already writable, and the matching downgradeToNotify(true) then does
// nothing.
Acad::ErrorStatus AcDbObject::upgradeFromNotify(Adesk::Boolean& wasWritable) {
  wasWritable = isWriteEnabled();
  if (wasWritable) return Acad::eOk;
  if (!notifying_ && notifiers_ == 0) return readers_ > 0 ? Acad::eWasOpenForRead : Acad::eWasNotOpenForNotify;
  if (Acad::ErrorStatus es = ObjectAccess::writeAccess(this); es != Acad::eOk) return es;
  bool notifying = notifying_;
  ObjectAccess::beginWrite(this);
  notifying_ = notifying;
  upgradedFromNotify_ = true;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbObject::downgradeToNotify(Adesk::Boolean wasWritable) {
  if (wasWritable) return Acad::eOk;
  if (!writer_ || !upgradedFromNotify_) return Acad::eWasNotOpenForWrite;
  // Changes made while notifying are not sent round again (that could go on for ever).
  upgradedFromNotify_ = false;
  // notifying_ is kept so an object that was mid-notification stays so after the write ends.
  bool notifying = notifying_;
  ObjectAccess::finishWrite(this, false);
  notifying_ = notifying;
  return Acad::eOk;
}

// subErase may refuse first. assertWriteEnabled(true, false) then takes the undo snapshot without
// marking the object modified. eraseToggled_ flips, so erasing and then unerasing in one open
// cancel out and no erased notification is sent.
Acad::ErrorStatus AcDbObject::erase(Adesk::Boolean erasing) {
  if (!stub_) return Acad::eNotInDatabase;
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  if (erasing == erased_) return erasing ? Acad::eIsAlreadyErased : Acad::eWasNotErased;
  Acad::ErrorStatus es = subErase(erasing);
  if (es != Acad::eOk) return es;
  assertWriteEnabled(true, false);
  erased_ = erasing;
  eraseToggled_ = !eraseToggled_;
  return Acad::eOk;
}

// Accepts any erase.
Acad::ErrorStatus AcDbObject::subErase(Adesk::Boolean) { return Acad::eOk; }

// Const and needs no open, so observers can attach to read-open objects; nulls and duplicates are
// ignored.
void AcDbObject::addReactor(AcDbObjectReactor* reactor) const {
  if (!reactor || hasReactor(reactor)) return;
  extras().reactors.push_back(reactor);
}

// May be called from inside a reactor callback; deliver skips reactors removed this way.
void AcDbObject::removeReactor(AcDbObjectReactor* reactor) const {
  if (!extras_) return;
  std::vector<AcDbObjectReactor*>& reactors = extras_->reactors;
  reactors.erase(std::remove(reactors.begin(), reactors.end(), reactor), reactors.end());
}

bool AcDbObject::hasReactor(const AcDbObjectReactor* reactor) const {
  const std::vector<AcDbObjectReactor*>& reactors = transientReactors();
  return std::find(reactors.begin(), reactors.end(), reactor) != reactors.end();
}

// The list is filed with the object, so adding needs a write-open and takes an undo snapshot. Null
// ids and duplicates return before the write check.
void AcDbObject::addPersistentReactor(AcDbObjectId objId) {
  if (objId.isNull() || hasPersistentReactor(objId)) return;
  assertWriteEnabled();
  extras().persistentReactors.push_back(objId);
}

// An id that is not listed returns eKeyNotFound before any write check.
Acad::ErrorStatus AcDbObject::removePersistentReactor(AcDbObjectId objId) {
  if (!hasPersistentReactor(objId)) return Acad::eKeyNotFound;
  assertWriteEnabled();
  std::vector<AcDbObjectId>& ids = extras().persistentReactors;
  ids.erase(std::remove(ids.begin(), ids.end(), objId), ids.end());
  return Acad::eOk;
}

bool AcDbObject::hasPersistentReactor(AcDbObjectId objId) const {
  const std::vector<AcDbObjectId>& ids = persistentReactorList();
  return std::find(ids.begin(), ids.end(), objId) != ids.end();
}

// Copy of the list, in the order of addition.
AcDbObjectIdArray AcDbObject::persistentReactors() const {
  AcDbObjectIdArray ids;
  for (const AcDbObjectId& id : persistentReactorList()) ids.append(id);
  return ids;
}

// An existing dictionary that is not erased gives eAlreadyInDb, while an erased one is replaced.
// The new dictionary is added, owned by this object and closed. assertWriteEnabled runs before its
// id is stored, so the undo snapshot still holds the old id.
Acad::ErrorStatus AcDbObject::createExtensionDictionary() {
  AcDbDatabase* db = database();
  if (!db) return Acad::eNotInDatabase;
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  const AcDbObjectId current = extensionDictionary();
  if (!current.isNull() && !current.isErased()) return Acad::eAlreadyInDb;
  AcDbDictionary* dict = new AcDbDictionary;
  AcDbObjectId id;
  // When adding fails, the dictionary was never given to the database, so it is deleted here.
  Acad::ErrorStatus es = db->addAcDbObject(id, dict);
  if (es != Acad::eOk) {
    delete dict;
    return es;
  }
  dict->setOwnerId(objectId());
  dict->close();
  assertWriteEnabled();
  extras().extDict = id;
  return Acad::eOk;
}

// Only an empty dictionary is released. It is opened with openErased, so one already erased can
// still be let go. A dictionary with entries gives eNotApplicable.
Acad::ErrorStatus AcDbObject::releaseExtensionDictionary() {
  if (extensionDictionary().isNull()) return Acad::eOk;
  if (!isWriteEnabled()) return Acad::eNotOpenForWrite;
  AcDbDictionary* dict = nullptr;
  Acad::ErrorStatus es = acdbOpenObject(dict, extensionDictionary(), AcDb::kForWrite, true);
  if (es != Acad::eOk) return es;
  if (dict->numEntries() > 0) {
    dict->close();
    return Acad::eNotApplicable;
  }
  if (!dict->isErased()) dict->erase();
  dict->close();
  assertWriteEnabled();
  extras_->extDict.setNull();
  dropExtrasWhenEmpty();
  return Acad::eOk;
}

// Filing of the object part. Xdata values are filed by group-code range.
Acad::ErrorStatus AcDbObject::dwgOutFields(AcDbDwgFiler* filer) const {
  // Layout: owner, reactor count and ids, extension dictionary, xdata count, then each group as a
  // code and a value. The value follows the code: 1004 a binary chunk, 1010–1013 a point,
  // 1040–1042 a double, 1070 Int16, 1071 Int32, and anything else a string, with null written
  // empty. ReadObjectPart reads exactly this.
  assertReadEnabled();
  if (!filer) return Acad::eNullPtr;
  filer->writeSoftPointerId(ownerId_);
  const std::vector<AcDbObjectId>& reactors = persistentReactorList();
  filer->writeInt32(static_cast<Adesk::Int32>(reactors.size()));
  for (const AcDbObjectId& id : reactors) filer->writeSoftPointerId(id);
  filer->writeHardOwnershipId(extensionDictionary());
  Adesk::Int32 count = 0;
  // The chain is walked twice because the count must come before the groups.
  for (const resbuf* rb = xdataHead(); rb; rb = rb->rbnext) ++count;
  filer->writeInt32(count);
  for (const resbuf* rb = xdataHead(); rb; rb = rb->rbnext) {
    int code = rb->restype;
    filer->writeInt16(static_cast<Adesk::Int16>(code));
    if (code == 1004) {
      filer->writeBChunk(rb->resval.rbinary);
    } else if (code >= 1010 && code <= 1013) {
      filer->writePoint3d(AcGePoint3d(rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]));
    } else if (code >= 1040 && code <= 1042) {
      filer->writeDouble(rb->resval.rreal);
    } else if (code == 1070) {
      filer->writeInt16(rb->resval.rint);
    } else if (code == 1071) {
      filer->writeInt32(rb->resval.rlong);
    } else {
      filer->writeString(rb->resval.rstring ? rb->resval.rstring : L"");
    }
  }
  return filer->filerStatus();
}

namespace {

// The group codes extended data can hold: anything else in a file is damage, refused before a
// value is allocated for it.
bool IsFiledXDataCode(int code) {
  // These are the same ranges dwgOutFields writes. 1000–1005 are text except 1004, which is
  // binary. Example: 1020 is refused.
  return (code >= 1000 && code <= 1005) || (code >= 1010 && code <= 1013) || (code >= 1040 && code <= 1042) ||
         code == 1070 || code == 1071;
}

// The object part of a record as filed. Read by a template, so that the drawing file's reader
// (a final class) reads it without a virtual call for each item.
struct FiledObjectPart {
  // Held apart from the object so a failed read leaves the object unchanged.
  AcDbSoftPointerId owner;
  std::vector<AcDbObjectId> reactors;
  AcDbHardOwnershipId dict;
  // Owned by the caller on success; ReadObjectPart releases it on failure.
  resbuf* xdata = nullptr;
};

// Caps keep damaged counts from causing huge loops or allocations: at most 1000000 reactors and
// kMaxXDataSize groups, and negative counts are refused. Null reactor ids are read but not kept.
template <class Filer>
Acad::ErrorStatus ReadObjectPart(Filer* filer, FiledObjectPart& part) {
  filer->readSoftPointerId(&part.owner);
  Adesk::Int32 count = 0;
  filer->readInt32(&count);
  if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
  if (count < 0 || count > 1000000) {
    filer->setFilerStatus(Acad::eDwgObjectImproperlyRead);
    return filer->filerStatus();
  }
  for (Adesk::Int32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i) {
    AcDbSoftPointerId id;
    filer->readSoftPointerId(&id);
    if (!id.isNull()) part.reactors.push_back(id);
  }
  filer->readHardOwnershipId(&part.dict);
  Adesk::Int32 groups = 0;
  filer->readInt32(&groups);
  if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
  if (groups < 0 || groups > AcDbObject::kMaxXDataSize) {
    filer->setFilerStatus(Acad::eDwgObjectImproperlyRead);
    return filer->filerStatus();
  }
  // Appends through a pointer to the last link, keeping the filed order.
  resbuf** tail = &part.xdata;
  for (Adesk::Int32 i = 0; i < groups && filer->filerStatus() == Acad::eOk; ++i) {
    Adesk::Int16 code = 0;
    if (filer->readInt16(&code) != Acad::eOk) break;
    if (!IsFiledXDataCode(code)) {
      filer->setFilerStatus(Acad::eDwgObjectImproperlyRead);
      break;
    }
    // A value is allocated only after its code is known to be valid.
    resbuf* rb = acutNewRb(code);
    if (code == 1004) {
      filer->readBChunk(&rb->resval.rbinary);
    } else if (code >= 1010 && code <= 1013) {
      AcGePoint3d p;
      filer->readPoint3d(&p);
      rb->resval.rpoint[0] = p.x;
      rb->resval.rpoint[1] = p.y;
      rb->resval.rpoint[2] = p.z;
    } else if (code >= 1040 && code <= 1042) {
      filer->readDouble(&rb->resval.rreal);
    } else if (code == 1070) {
      filer->readInt16(&rb->resval.rint);
    } else if (code == 1071) {
      Adesk::Int32 v = 0;
      filer->readInt32(&v);
      rb->resval.rlong = v;
    } else {
      std::wstring text;
      filer->readString(text);
      rb->resval.rstring = acutNewString(text.c_str());
    }
    *tail = rb;
    tail = &rb->rbnext;
  }
  // On any failure the partial chain is released, so the caller owns nothing.
  if (filer->filerStatus() != Acad::eOk) {
    acutRelRb(part.xdata);
    part.xdata = nullptr;
  }
  return filer->filerStatus();
}

}  // namespace

// Drawing-file readers take the template path without virtual calls. The object's fields are
// assigned only after a successful read.
Acad::ErrorStatus AcDbObject::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  if (!filer) return Acad::eNullPtr;
  FiledObjectPart part;
  zhost::DrawingItemReader* file = zhost::DrawingItemReader::cast(filer);
  const Acad::ErrorStatus es = file ? ReadObjectPart(file, part) : ReadObjectPart(filer, part);
  if (es != Acad::eOk) return es;
  ownerId_ = part.owner;
  // Existing extras are overwritten even with empty values, so reactors and a dictionary left from
  // before are cleared. Extras are created only when something needs them.
  if (!part.reactors.empty() || !part.dict.isNull() || extras_) {
    extras().persistentReactors = part.reactors;
    extras_->extDict = part.dict;
  }
  // Also clears the xdata when none was filed.
  setXDataHead(part.xdata);
  return Acad::eOk;
}

// Writes the handle, then the reactor and extension dictionary groups (each left out when empty),
// then the owner.
Acad::ErrorStatus AcDbObject::dxfOutFields(AcDbDxfFiler* filer) const {
  assertReadEnabled();
  if (!filer) return Acad::eNullPtr;
  filer->writeAcDbHandle(AcDb::kDxfHandle, handle());
  if (!persistentReactorList().empty()) {
    filer->writeString(AcDb::kDxfControlString, L"{ACAD_REACTORS");
    for (const AcDbObjectId& id : persistentReactorList()) filer->writeObjectId(AcDb::kDxfSoftPointerId, id);
    filer->writeString(AcDb::kDxfControlString, L"}");
  }
  if (!extensionDictionary().isNull()) {
    filer->writeString(AcDb::kDxfControlString, L"{ACAD_XDICTIONARY");
    filer->writeObjectId(AcDb::kDxfHardOwnershipId, extensionDictionary());
    filer->writeString(AcDb::kDxfControlString, L"}");
  }
  filer->writeObjectId(AcDb::kDxfSoftPointerId, ownerId_);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbObject::dxfInFields(AcDbDxfFiler* filer) {
  // The object part (handle, owner, reactors) is read by the DXF reader itself.
  assertWriteEnabled();
  return filer ? filer->filerStatus() : Acad::eNullPtr;
}

// The filer's status is checked again in case dwgOutFields returned eOk while the filer had
// failed.
Acad::ErrorStatus AcDbObject::dwgOut(AcDbDwgFiler* filer) const {
  Acad::ErrorStatus es = dwgOutFields(filer);
  return es != Acad::eOk ? es : filer->filerStatus();
}

Acad::ErrorStatus AcDbObject::dwgIn(AcDbDwgFiler* filer) {
  Acad::ErrorStatus es = dwgInFields(filer);
  return es != Acad::eOk ? es : filer->filerStatus();
}

// Marks the object modified without a snapshot. For a new object or one outside a database,
// partial records go to a shared null filer that is emptied first. Otherwise the database's undo
// recorder supplies the filer.
AcDbDwgFiler* AcDbObject::undoFiler() {
  assertWriteEnabled(false, true);
  static zhost::NullFiler scratch;
  AcDbDatabase* db = database();
  if (!db || newObject_) {
    scratch.forget();
    return &scratch;
  }
  return db->undoRecorder().partialFiler(this);
}

// The base class cannot apply any partial record, and applyPartial then reports the failure.
Acad::ErrorStatus AcDbObject::applyPartialUndo(AcDbDwgFiler*, AcRxClass*) { return Acad::eWrongObjectType; }

// With setModified false, only graphics are flagged, without openedForModify.
void AcDbObject::recordGraphicsModified(Adesk::Boolean setModified) {
  assertWriteEnabled(false, setModified);
  modifiedGraphics_ = true;
}

// Makes an instance of the object's own class and fills it through copyFrom. A class that cannot
// be made, or a copy that fails, gives null. The copy is outside any database but remembers the
// source's.
AcRxObject* AcDbObject::clone() const {
  AcRxClass* cls = isA();
  AcRxObject* made = cls ? cls->create() : nullptr;
  AcDbObject* copy = AcDbObject::cast(made);
  if (!copy) {
    delete made;
    return nullptr;
  }
  if (copy->copyFrom(this) != Acad::eOk) {
    delete copy;
    return nullptr;
  }
  copy->intendedDb_ = intendedDatabase();
  return copy;
}

// Copies by filing the source out and back in with a copy filer. Owner, extension dictionary and
// persistent reactors are then cleared, so the copy shares no ownership links, while xdata is
// kept. Both objects must be of the same class.
Acad::ErrorStatus AcDbObject::copyFrom(const AcRxObject* other) {
  const AcDbObject* src = AcDbObject::cast(other);
  if (!src || src->isA() != isA()) return Acad::eWrongObjectType;
  if (src == this) return Acad::eOk;
  zhost::MemoryFiler filer(AcDb::kCopyFiler, src->database());
  Acad::ErrorStatus es = src->dwgOutFields(&filer);
  if (es != Acad::eOk) return es;
  filer.rewind();
  es = dwgInFields(&filer);
  if (es != Acad::eOk) return es;
  ownerId_.setNull();
  if (extras_) {
    extras_->extDict.setNull();
    extras_->persistentReactors.clear();
    dropExtrasWhenEmpty();
  }
  return Acad::eOk;
}

// Persistent-reactor callbacks default to doing nothing, so deliver's persistent calls have no
// effect unless a subclass overrides them.
void AcDbObject::cancelled(const AcDbObject*) {}
void AcDbObject::copied(const AcDbObject*, const AcDbObject*) {}
void AcDbObject::erased(const AcDbObject*, Adesk::Boolean) {}
void AcDbObject::goodbye(const AcDbObject*) {}
void AcDbObject::openedForModify(const AcDbObject*) {}
void AcDbObject::modified(const AcDbObject*) {}
void AcDbObject::subObjModified(const AcDbObject*, const AcDbObject*) {}
void AcDbObject::modifyUndone(const AcDbObject*) {}
void AcDbObject::modifiedXData(const AcDbObject*) {}
void AcDbObject::unappended(const AcDbObject*) {}
void AcDbObject::reappended(const AcDbObject*) {}
void AcDbObject::objectClosed(const AcDbObjectId) {}
