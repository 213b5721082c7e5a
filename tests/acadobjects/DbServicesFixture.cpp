// Fixture of the document and database service tests.
#include "tests/acadobjects/DbServicesFixture.h"

#include "acadobjects/DocLocks.h"
#include "host/ap/AcApDocManager.h"
#include "host/db/AcDbBlockTable.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbHostApplicationServices.h"
#include "host/db/AcDbLayerTable.h"
#include "host/db/AcDbLine.h"
#include "host/db/AcDbOpenObject.h"
#include "tests/support/CurrentDocument.h"

// The base fixture is set up first, then every document lock is released, so each test starts from
// the same lock state.
void DbServicesFixture::SetUp() {
  AcadObjectsFixture::SetUp();
  UnlockAll();
}

// Locks are released and the working database is cleared before any document closes, so the
// working database never refers to a document that has gone. Every document made by NewDocument is
// closed, then the list is emptied.
void DbServicesFixture::TearDown() {
  UnlockAll();
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  for (AcApDocument* doc : m_docs) acDocManagerPtr()->closeDocument(doc, nullptr);
  m_docs.clear();
  AcadObjectsFixture::TearDown();
}

// The document is recorded for TearDown and made current, and its database becomes the working
// database. Code that uses the working database therefore acts on this document.
AcApDocument* DbServicesFixture::NewDocument() {
  AcApDocument* doc = acDocManagerPtr()->newDocument();
  EXPECT_NE(doc, nullptr);
  m_docs.push_back(doc);
  acDocManagerPtr()->setCurDocument(doc);
  acdbHostApplicationServices()->setWorkingDatabase(doc->database());
  return doc;
}

// The database has no document; the caller owns it through the returned pointer.
std::unique_ptr<AcDbDatabase> DbServicesFixture::SideDatabase() {
  return std::unique_ptr<AcDbDatabase>(new AcDbDatabase(true, true));
}

// When the layer name already exists, the existing record is opened and only its frozen and locked
// flags change. Otherwise a new record is added to the table. The table is closed before the flags
// are set, and the record is closed last.
AcDbObjectId DbServicesFixture::AddLayer(AcDbDatabase* db, const wchar_t* name, bool frozen, bool locked) {
  zktest::DocumentWriteLock lock(db);
  AcDbLayerTable* table = nullptr;
  EXPECT_EQ(db->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  AcDbLayerTableRecord* record = nullptr;
  if (table->getAt(name, id) == Acad::eOk) {
    EXPECT_EQ(acdbOpenObject(record, id, AcDb::kForWrite), Acad::eOk);
  } else {
    record = new AcDbLayerTableRecord;
    record->setName(name);
    EXPECT_EQ(table->add(id, record), Acad::eOk);
  }
  table->close();
  record->setIsFrozen(frozen);
  record->setIsLocked(locked);
  record->close();
  return id;
}

// If opening the record fails, the ASSERT returns from this helper only, and frozen and locked
// keep whatever values the caller passed in.
void DbServicesFixture::LayerState(AcDbObjectId layer, bool& frozen, bool& locked) {
  AcDbLayerTableRecord* record = nullptr;
  ASSERT_EQ(acdbOpenObject(record, layer, AcDb::kForRead), Acad::eOk);
  frozen = record->isFrozen();
  locked = record->isLocked();
  record->close();
}

// Takes the write lock on the block's own database, appends, then closes both the block and the
// entity. The caller must not use the entity pointer after this returns.
AcDbObjectId DbServicesFixture::Append(AcDbObjectId block, AcDbEntity* entity) {
  zktest::DocumentWriteLock lock(block.database());
  AcDbBlockTableRecord* record = nullptr;
  EXPECT_EQ(acdbOpenObject(record, block, AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  EXPECT_EQ(record->appendAcDbEntity(id, entity), Acad::eOk);
  record->close();
  entity->close();
  return id;
}

// The line is 10 units long, on the x axis from the origin. A null block means model space.
AcDbObjectId DbServicesFixture::AddLine(AcDbDatabase* db, const wchar_t* layer, AcDbObjectId block) {
  AcDbLine* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
  line->setLayer(layer);
  return Append(block.isNull() ? db->modelSpaceId() : block, line);
}

// A non-null xrefPath also sets the record's path name. A null path leaves a plain block
// definition.
AcDbObjectId DbServicesFixture::AddBlock(AcDbDatabase* db, const wchar_t* name, const wchar_t* xrefPath) {
  zktest::DocumentWriteLock lock(db);
  AcDbBlockTable* table = nullptr;
  EXPECT_EQ(db->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
  AcDbBlockTableRecord* record = new AcDbBlockTableRecord;
  record->setName(name);
  if (xrefPath) record->setPathName(xrefPath);
  AcDbObjectId id;
  EXPECT_EQ(table->add(id, record), Acad::eOk);
  record->close();
  table->close();
  return id;
}
