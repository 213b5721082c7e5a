// A drawing of a test's own: a new document of the host's document manager, made current, with
// its database as the working database; closed again at the end. And the write lock that test
// code takes when it writes a document's drawing outside any command.
#pragma once

#include "host/ap/AcApDocManager.h"
#include "host/ap/AcApDocument.h"
#include "host/db/AcDbBlockTable.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbHostApplicationServices.h"
#include "host/ed/CommandProcessor.h"

class AcDbDatabase;

namespace zktest {

// A write lock of the document of db (of the current document when db is null) while it lives,
// for test code that sets a drawing up outside any command, as a command would hold one.
// Nothing for a database without a document.
class DocumentWriteLock {
 public:
  explicit DocumentWriteLock(AcDbDatabase* db = nullptr)
      : doc_(db ? acDocManagerPtr()->document(db) : acDocManagerPtr()->curDocument()) {
    if (doc_) acDocManagerPtr()->lockDocument(doc_, AcAp::kWrite);
  }
  ~DocumentWriteLock() {
    if (doc_) acDocManagerPtr()->unlockDocument(doc_);
  }
  DocumentWriteLock(const DocumentWriteLock&) = delete;
  DocumentWriteLock& operator=(const DocumentWriteLock&) = delete;

 private:
  AcApDocument* doc_;
};

class CurrentDocument {
 public:
  CurrentDocument() = default;
  ~CurrentDocument() { close(); }
  CurrentDocument(const CurrentDocument&) = delete;
  CurrentDocument& operator=(const CurrentDocument&) = delete;

  // Resets the command processor, so that no answers of an earlier test are left, and opens the
  // document. False when the manager made none.
  bool open() {
    close();
    zhost::CommandProcessor::instance().reset();
    doc_ = acDocManagerPtr()->newDocument();
    if (!doc_) return false;
    acDocManagerPtr()->setCurDocument(doc_);
    acdbHostApplicationServices()->setWorkingDatabase(doc_->database());
    return true;
  }

  // No working database any more, and the document closed; nothing when none is open.
  void close() {
    if (!doc_) return;
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    acDocManagerPtr()->closeDocument(doc_, nullptr);
    doc_ = nullptr;
  }

  AcApDocument* document() const { return doc_; }
  AcDbDatabase* database() const { return doc_ ? doc_->database() : nullptr; }

 private:
  AcApDocument* doc_ = nullptr;
};

// A new, empty block definition `name` in db's block table, made under the document's write
// lock; its id, null when the table refused it.
inline AcDbObjectId AddBlockDefinition(AcDbDatabase* db, const wchar_t* name) {
  DocumentWriteLock lock(db);
  AcDbBlockTable* table = nullptr;
  if (!db || db->getBlockTable(table, AcDb::kForWrite) != Acad::eOk) return AcDbObjectId::kNull;
  auto* block = new AcDbBlockTableRecord;
  block->setName(name);
  AcDbObjectId id;
  if (table->add(id, block) != Acad::eOk) {
    delete block;
    id = AcDbObjectId::kNull;
  } else {
    block->close();
  }
  table->close();
  return id;
}

}  // namespace zktest
