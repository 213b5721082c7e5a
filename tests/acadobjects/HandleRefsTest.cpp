// Handle texts and reference texts across open drawings, external references and the
// reference drawing's own file name.
#include <gtest/gtest.h>

#include "acadobjects/DocumentServices.h"
#include "host/ap/AcApDocManager.h"
#include "host/db/AcDbBlockTable.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbEntity.h"
#include "host/db/AcDbOpenObject.h"
#include "tests/acadobjects/DbServicesFixture.h"
#include "tests/support/CurrentDocument.h"

namespace {

// The fixture's helpers (NewDocument, AddLine, AddBlock, SideDatabase) are used as they stand;
// this class adds nothing to them.
class HandleRefsTest : public DbServicesFixture {};

CString HandleOf(AcDbObjectId id) { return CString(id.handle().text().c_str()); }

// A reference text is a drawing name, a colon and a handle text, for example "Floor1:" followed by
// the handle.
CString Reference(const CString& drawing, AcDbObjectId id) { return drawing + L":" + HandleOf(id); }

// The entity is open for read only while EntityXref2Handle runs and is closed before returning. A
// failed open yields "(not open)", so the test fails on the comparison instead of dereferencing
// null.
CString ReferenceTextOf(AcDbObjectId id, AcDbDatabase* referenceDb) {
  AcDbEntity* entity = nullptr;
  if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return L"(not open)";
  const CString text = EntityXref2Handle(entity, referenceDb);
  entity->close();
  return text;
}

// An entity of the reference drawing gets its bare handle. An entity of another open document is
// prefixed with that document's file name. A null entity gives an empty text from both functions.
TEST_F(HandleRefsTest, ReferenceTextsNameTheDrawingOnlyWhenItIsAnotherOne) {
  AcApDocument* here = NewDocument();
  AcApDocument* there = NewDocument();
  const AcDbObjectId local = AddLine(here->database());
  const AcDbObjectId remote = AddLine(there->database());

  EXPECT_EQ(ReferenceTextOf(local, here->database()), HandleOf(local));
  EXPECT_EQ(ReferenceTextOf(remote, here->database()), Reference(there->fileName(), remote));
  EXPECT_EQ(EntityToHandle(nullptr), CString());
  EXPECT_EQ(EntityXref2Handle(nullptr, here->database()), CString());
}

// Bare handles resolve in the given drawing. Prefixed ones resolve in the open document of that
// name, and the name is compared regardless of case.
TEST_F(HandleRefsTest, Handle2ObjectIdResolvesAcrossOpenDrawings) {
  AcApDocument* here = NewDocument();
  AcApDocument* there = NewDocument();
  const AcDbObjectId local = AddLine(here->database());
  const AcDbObjectId remote = AddLine(there->database());

  EXPECT_EQ(Handle2ObjectId(here->database(), HandleOf(local)), local);
  EXPECT_EQ(Handle2ObjectId(here->database(), Reference(there->fileName(), remote)), remote);
  CString upper(there->fileName());
  upper.MakeUpper();
  EXPECT_EQ(Handle2ObjectId(here->database(), Reference(upper, remote)), remote);
  // A file name that belongs to no open document resolves to a null id.
  EXPECT_TRUE(Handle2ObjectId(here->database(), Reference(L"C:\\plans\\closed.dwg", remote)).isNull());

  // Handle2Object hands back the entity opened for read, so the test must close it itself.
  AcDbEntity* entity = Handle2Object(here->database(), Reference(there->fileName(), remote));
  ASSERT_NE(entity, nullptr);
  EXPECT_EQ(entity->objectId(), remote);
  EXPECT_FALSE(entity->isWriteEnabled());
  entity->close();
}

// The side database is no document. A reference naming its own file, even in another case, still
// resolves in it, and its own entities get bare handles.
TEST_F(HandleRefsTest, TheReferenceDrawingsOwnFileNameResolvesInIt) {
  NewDocument();
  auto side = SideDatabase();
  side->setFileName(L"C:\\plans\\Side.dwg");
  const AcDbObjectId line = AddLine(side.get());
  EXPECT_EQ(Handle2ObjectId(side.get(), Reference(L"c:\\PLANS\\side.dwg", line)), line);
  EXPECT_EQ(ReferenceTextOf(line, side.get()), HandleOf(line));
}

TEST_F(HandleRefsTest, UnknownHandlesGiveNullWithoutCreatingAnId) {
  auto side = SideDatabase();
  // The handseed lies above every handle issued so far, so seed plus 100 names no object yet.
  const AcDbHandle unused(side->handseed().value() + 100);
  EXPECT_TRUE(Handle2ObjectId(side.get(), CString(unused.text().c_str())).isNull());
  AcDbObjectId id;
  // Lookup with create set to false confirms the failed resolve did not create an id for that
  // handle.
  EXPECT_NE(side->getAcDbObjectId(id, false, unused), Acad::eOk);
  EXPECT_TRUE(Handle2ObjectId(side.get(), L"").isNull());
  EXPECT_TRUE(Handle2ObjectId(side.get(), L"not a handle").isNull());
  EXPECT_EQ(Handle2Object(side.get(), L"ZZ"), nullptr);
}

TEST_F(HandleRefsTest, ExternalReferencesAreNamedByTheirBlock) {
  AcDbDatabase* db = NewDocument()->database();
  // Created with new and not deleted: ownership passes to the block record when it is attached
  // below.
  AcDbDatabase* xrefDb = new AcDbDatabase(true, true);
  const AcDbObjectId inXref = AddLine(xrefDb);
  const AcDbObjectId block = AddBlock(db, L"Floor1", L"C:\\plans\\floor1.dwg");
  zktest::DocumentWriteLock lock(db);
  AcDbBlockTableRecord* record = nullptr;
  ASSERT_EQ(acdbOpenObject(record, block, AcDb::kForWrite), Acad::eOk);
  record->setXrefDatabase(xrefDb, AcDb::kXrfResolved);  // the record owns it now
  record->close();

  // Xref databases are found by block name regardless of case. A block without an xref database
  // gives nullptr.
  EXPECT_EQ(XrefDatabaseByName(db, L"FLOOR1"), xrefDb);
  EXPECT_EQ(XrefDatabaseByName(db, L"*Model_Space"), nullptr);
  // The prefix is the block's stored name, not the file path given to AddBlock. Resolving matches
  // it regardless of case, and an unknown block name gives null.
  EXPECT_EQ(ReferenceTextOf(inXref, db), Reference(L"Floor1", inXref));
  EXPECT_EQ(Handle2ObjectId(db, Reference(L"floor1", inXref)), inXref);
  EXPECT_TRUE(Handle2ObjectId(db, Reference(L"Floor2", inXref)).isNull());
}

}  // namespace
