// Entity services on real drawings: layers (creation, release, locked-layer test), appending,
// erasing, finding the add-on's entities in model space and block definitions, draw order and
// the pickfirst set.
#include <gtest/gtest.h>

#include <vector>

#include "acadobjects/DocumentServices.h"
#include "acadobjects/TextLists.h"
#include "host/ap/AcApDocManager.h"
#include "host/db/AcDbBlockReference.h"
#include "host/db/AcDbBlockTable.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbLayerTable.h"
#include "host/db/AcDbLine.h"
#include "host/db/AcDbObjectReactor.h"
#include "host/db/AcDbOpenObject.h"
#include "host/db/AcDbSortentsTable.h"
#include "host/db/AcDbText.h"
#include "host/ed/CommandProcessor.h"
#include "host/ed/SelectionSet.h"
#include "proxy/QBdim.h"
#include "proxy/QBdimHeight.h"
#include "tests/acadobjects/DbServicesFixture.h"
#include "tests/support/CurrentDocument.h"

namespace {

// Registers the QBdim and QBdimHeight runtime classes once for the suite. The desc() check skips
// registration when it has already been done.
class EntityServicesTest : public DbServicesFixture {
 protected:
  static void SetUpTestSuite() {
    if (!QBdim::desc()) QBdim::rxInit();
    if (!QBdimHeight::desc()) QBdimHeight::rxInit();
  }
};

// Opens a layer record for read and closes the layer table before returning. The caller must close
// the returned record, and null comes back when the table cannot be opened.
AcDbLayerTableRecord* OpenLayer(AcDbDatabase* db, const wchar_t* name) {
  AcDbLayerTable* table = nullptr;
  if (db->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return nullptr;
  AcDbLayerTableRecord* record = nullptr;
  table->getAt(name, record, AcDb::kForRead);
  table->close();
  return record;
}

// A missing layer is created and takes the given colour only within 1 to 255. Every other value
// becomes 7: here 0, 300, 256 and -1 give 7, while 5 and 255 are kept. The new layer is thawed,
// on, unlocked, not frozen by default in new viewports, and uses the Continuous linetype.
TEST_F(EntityServicesTest, SetLayerCreatesTheLayerWithTheColourRule) {
  AcApDocument* doc = NewDocument();
  AcDbDatabase* db = doc->database();
  struct Case {
    const wchar_t* layer;
    int color, expected;
  } cases[] = {{L"L_ZERO", 0, 7}, {L"L_300", 300, 7}, {L"L_256", 256, 7}, {L"L_NEG", -1, 7}, {L"L_FIVE", 5, 5},
               {L"L_255", 255, 255}};
  for (const Case& c : cases) {
    // The line is not in any database, so SetLayer also works on entities that are not yet
    // appended.
    AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
    ASSERT_EQ(SetLayer(db, &line, c.layer, c.color), Acad::eOk) << c.layer;
    EXPECT_STREQ(line.layer(), c.layer);
    AcDbLayerTableRecord* record = OpenLayer(db, c.layer);
    ASSERT_NE(record, nullptr) << c.layer;
    EXPECT_EQ(record->color().colorIndex(), c.expected) << c.layer;
    EXPECT_FALSE(record->isFrozen());
    EXPECT_FALSE(record->isOff());
    EXPECT_FALSE(record->isLocked());
    EXPECT_FALSE(record->VPDFLT());
    EXPECT_EQ(record->linetypeObjectId(), db->continuousLinetype());
    record->close();
  }
  // A lock count of zero shows the document is locked only inside each call. No error box is shown
  // for these names.
  EXPECT_EQ(doc->lockCount(), 0);  // locked for each call only
  EXPECT_TRUE(BoxTexts().empty());
}

// The entity comes in open for read. SetLayer must write to it, yet hands it back still read-only,
// which keeps the caller's open mode.
TEST_F(EntityServicesTest, SetLayerMovesAnEntityOpenForReadAndLeavesItOpenForRead) {
  AcDbDatabase* db = NewDocument()->database();
  AddLayer(db, L"EXISTING");
  const AcDbObjectId lineId = AddLine(db);
  AcDbEntity* line = nullptr;
  ASSERT_EQ(acdbOpenObject(line, lineId, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(SetLayer(db, line, L"EXISTING", 3), Acad::eOk);
  EXPECT_FALSE(line->isWriteEnabled());
  line->close();
  EXPECT_EQ(EntityLayerName(lineId), CString(L"EXISTING"));
}

TEST_F(EntityServicesTest, AFailedLayerCreationShowsItsMessage) {
  AcDbDatabase* db = NewDocument()->database();
  AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
  // The '<' in the name makes layer creation fail. Exactly one box then names the layer.
  EXPECT_NE(SetLayer(db, &line, L"BAD<NAME", 1), Acad::eOk);
  const auto boxes = BoxTexts();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].find(L"Chyba "), 0u);
  EXPECT_NE(boxes[0].find(L" pri vytváraní vrstvy BAD<NAME"), std::wstring::npos);
}

// ReleaseLayer thaws and unlocks the entity's layer and returns what it changed: 2 for frozen and
// 4 for locked, combined so that both give 6. RestoreLayer takes those flags and puts the layer
// back as it was.
TEST_F(EntityServicesTest, ReleaseLayerReportsWhatItDidAndRestoreLayerUndoesIt) {
  AcDbDatabase* db = NewDocument()->database();
  struct Case {
    bool frozen, locked;
    int flags;
  } cases[] = {{false, false, 0}, {true, false, 2}, {false, true, 4}, {true, true, 6}};
  for (const Case& c : cases) {
    const AcDbObjectId layer = AddLayer(db, L"STATE", c.frozen, c.locked);
    const AcDbObjectId lineId = AddLine(db, L"STATE");
    // The write lock is needed because releasing and restoring write to the layer record.
    zktest::DocumentWriteLock lock(db);  // as the callers of the layer release hold
    AcDbEntity* line = nullptr;
    ASSERT_EQ(acdbOpenObject(line, lineId, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(ReleaseLayer(line), c.flags);
    bool frozen = true, locked = true;
    LayerState(layer, frozen, locked);
    EXPECT_FALSE(frozen);
    EXPECT_FALSE(locked);
    RestoreLayer(line, c.flags);
    LayerState(layer, frozen, locked);
    EXPECT_EQ(frozen, c.frozen);
    EXPECT_EQ(locked, c.locked);
    line->close();
  }
}

// The second argument only controls whether the message is printed; the answer is the same either
// way. An entity on layer 0 is not on a locked layer.
TEST_F(EntityServicesTest, IsOnLockedLayerTellsAndPrintsOnlyWhenAsked) {
  AcDbDatabase* db = NewDocument()->database();
  AddLayer(db, L"LOCKED", false, true);
  const AcDbObjectId onLocked = AddLine(db, L"LOCKED");
  const AcDbObjectId onZero = AddLine(db);
  AcDbEntity* entity = nullptr;
  ASSERT_EQ(acdbOpenObject(entity, onZero, AcDb::kForRead), Acad::eOk);
  EXPECT_FALSE(IsOnLockedLayer(entity, true));
  entity->close();
  ASSERT_EQ(acdbOpenObject(entity, onLocked, AcDb::kForRead), Acad::eOk);
  EXPECT_TRUE(IsOnLockedLayer(entity, false));
  EXPECT_EQ(Transcript().find(L"gesperrtem Layer"), std::wstring::npos);
  EXPECT_TRUE(IsOnLockedLayer(entity, true));
  entity->close();
  EXPECT_NE(Transcript().find(L"Objekt auf gesperrtem Layer, Bearbeitung nicht möglich!"), std::wstring::npos);
}

// EraseObject erases an entity even on a frozen, locked layer and leaves both states set
// afterwards. It also leaves no document lock behind.
TEST_F(EntityServicesTest, EraseObjectOnALockedFrozenLayerKeepsTheLayerState) {
  AcApDocument* doc = NewDocument();
  AcDbDatabase* db = doc->database();
  const AcDbObjectId layer = AddLayer(db, L"SHUT", true, true);
  const AcDbObjectId lineId = AddLine(db, L"SHUT");
  EXPECT_EQ(EraseObject(db, lineId), Acad::eOk);
  EXPECT_TRUE(lineId.isErased());
  bool frozen = false, locked = false;
  LayerState(layer, frozen, locked);
  EXPECT_TRUE(frozen);
  EXPECT_TRUE(locked);
  EXPECT_EQ(doc->lockCount(), 0);
  // A second erase fails because an erased object does not open.
  EXPECT_NE(EraseObject(db, lineId), Acad::eOk);  // already erased: it does not open
}

// AppendEntity takes a new entity and no database argument, so it appends to model space of the
// current drawing. It creates the layer with colour 3 and returns the id through the pointer.
TEST_F(EntityServicesTest, AppendEntityPutsANewEntityIntoModelSpaceOnItsLayer) {
  AcApDocument* doc = NewDocument();
  AcDbDatabase* db = doc->database();
  AcDbObjectId id;
  ASSERT_EQ(AppendEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(5, 5, 0)), L"NEWLAYER", 3, &id), Acad::eOk);
  AcDbEntity* entity = nullptr;
  // Opening succeeds only because AppendEntity closed the entity after appending it.
  ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForRead), Acad::eOk);  // closed by AppendEntity
  EXPECT_EQ(entity->blockId(), db->modelSpaceId());
  EXPECT_STREQ(entity->layer(), L"NEWLAYER");
  entity->close();
  AcDbLayerTableRecord* record = OpenLayer(db, L"NEWLAYER");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->color().colorIndex(), 3);
  record->close();
  EXPECT_EQ(doc->lockCount(), 0);
}

// By kind, 1 gives QBdim and QBdimHeight in model space, 2 only QBdim, and 3 only QBdimHeight. -2
// and -1 give the same as 2 and 1 but also look inside block definitions, placing model space
// first, then OUTER's chain, then INNER's. OUTER's two references still yield its chain once.
TEST_F(EntityServicesTest, GetZenkoraObjectsWalksBlockDefinitionsButNeverExternalReferences) {
  AcDbDatabase* db = NewDocument()->database();
  const AcDbObjectId chain = Append(db->modelSpaceId(), new QBdim);
  const AcDbObjectId mark = Append(db->modelSpaceId(), new QBdimHeight);
  AddLine(db);
  const AcDbObjectId inner = AddBlock(db, L"INNER");
  const AcDbObjectId innerChain = Append(inner, new QBdim);
  const AcDbObjectId outer = AddBlock(db, L"OUTER");
  const AcDbObjectId outerChain = Append(outer, new QBdim);
  Append(outer, new AcDbBlockReference(AcGePoint3d(0, 0, 0), inner));
  Append(db->modelSpaceId(), new AcDbBlockReference(AcGePoint3d(0, 0, 0), outer));
  Append(db->modelSpaceId(), new AcDbBlockReference(AcGePoint3d(9, 0, 0), outer));  // a second reference
  // The path makes XREF an external reference, so its QBdim is never returned for any kind.
  const AcDbObjectId xref = AddBlock(db, L"XREF", L"C:\\plans\\other.dwg");
  Append(xref, new QBdim);
  Append(db->modelSpaceId(), new AcDbBlockReference(AcGePoint3d(0, 0, 0), xref));

  struct Case {
    int kind;
    std::vector<AcDbObjectId> ids;
  } cases[] = {
      {1, {chain, mark}},
      {2, {chain}},
      {3, {mark}},
      {-2, {chain, outerChain, innerChain}},
      {-1, {chain, mark, outerChain, innerChain}},
  };
  for (const Case& c : cases) {
    AcDbObjectIdArray ids;
    EXPECT_EQ(GetZenkoraObjects(ids, c.kind, db), static_cast<int>(c.ids.size())) << c.kind;
    std::vector<AcDbObjectId> found(ids.asArrayPtr(), ids.asArrayPtr() + ids.length());
    EXPECT_EQ(found, c.ids) << c.kind;
  }
  AcDbObjectIdArray current;
  // With no database given, the current drawing is searched and its one model-space QBdim is
  // found.
  EXPECT_EQ(GetZenkoraObjects(current, 2), 1);  // the current drawing when none is given
}

// The full draw order of model space of `db` (its sort table made when missing).
std::vector<AcDbObjectId> DrawOrder(AcDbDatabase* db) {
  // Model space is opened for write, under the lock, so that getSortentsTable can create the sort
  // table when it is missing.
  zktest::DocumentWriteLock lock(db);
  AcDbBlockTableRecord* space = nullptr;
  EXPECT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbSortentsTable* table = nullptr;
  EXPECT_EQ(space->getSortentsTable(table, AcDb::kForRead, true), Acad::eOk);
  space->close();
  AcDbObjectIdArray ids;
  table->getFullDrawOrder(ids);
  table->close();
  return std::vector<AcDbObjectId>(ids.asArrayPtr(), ids.asArrayPtr() + ids.length());
}

TEST_F(EntityServicesTest, DrawOrderMovesChainsToTheTopAndSingleEntitiesToTheBottom) {
  AcApDocument* doc = NewDocument();
  AcDbDatabase* db = doc->database();
  const AcDbObjectId first = AddLine(db);
  const AcDbObjectId chain = Append(db->modelSpaceId(), new QBdim);
  const AcDbObjectId last = AddLine(db);
  // TextToFront puts the chain last, which is the top, and keeps the lines in their order.
  // MyDraworder with true then moves `last` to the start, which is the bottom.
  TextToFront();
  EXPECT_EQ(DrawOrder(db), (std::vector<AcDbObjectId>{first, last, chain}));
  AcDbObjectIdArray move;
  move.append(last);
  MyDraworder(move, true);
  EXPECT_EQ(DrawOrder(db), (std::vector<AcDbObjectId>{last, first, chain}));
  EXPECT_EQ(doc->lockCount(), 0);
}

// Many entities moved at once end as after one move each: in the order of the list, the last
// mention of an entity counting.
TEST_F(EntityServicesTest, DrawOrderOfManyEntitiesFollowsTheListAsOneMoveEach) {
  AcApDocument* doc = NewDocument();
  AcDbDatabase* db = doc->database();
  const AcDbObjectId a = AddLine(db), b = AddLine(db), c = AddLine(db), d = AddLine(db);
  AcDbObjectIdArray move;
  // Traced from a b c d, moving to the top (false) in list order gives: c → a b d c, a → b d c a,
  // b → d c a b, a → d c b a. Moving the same list to the bottom (true) from d c b a gives: c d b
  // a, then a c d b, then b a c d, then a b c d.
  for (const AcDbObjectId& id : {c, a, b, a}) move.append(id);
  MyDraworder(move, false);
  EXPECT_EQ(DrawOrder(db), (std::vector<AcDbObjectId>{d, c, b, a}));
  MyDraworder(move, true);
  EXPECT_EQ(DrawOrder(db), (std::vector<AcDbObjectId>{a, b, c, d}));
  EXPECT_EQ(doc->lockCount(), 0);
}

TEST_F(EntityServicesTest, SetPickfirstMakesTheIdsThePickfirstSetAndEmptiesTheList) {
  AcDbDatabase* db = NewDocument()->database();
  AcDbObjectIdArray ids;
  ids.append(AddLine(db));
  ids.append(AddLine(db));
  const std::vector<AcDbObjectId> expected(ids.asArrayPtr(), ids.asArrayPtr() + ids.length());
  // SetPickfirst makes the ids the pickfirst set and empties `ids`.
  SetPickfirst(ids);
  EXPECT_EQ(ids.length(), 0);
  resbuf* grips = nullptr;
  resbuf* picked = nullptr;
  ASSERT_EQ(acedSSGetFirst(&grips, &picked), RTNORM);
  ASSERT_NE(picked, nullptr);
  const std::vector<AcDbObjectId>* set = zhost::SelectionSetIds(picked->resval.rlname);
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(*set, expected);
  // Frees the set and both result buffers, and clears the pickfirst set, so that later tests start
  // with no selection.
  acedSSFree(picked->resval.rlname);
  acutRelRb(picked);
  acutRelRb(grips);
  acedSSSetFirst(nullptr, nullptr);
}

// Counts modifiedGraphics notifications, which is how the test sees which entities were redrawn.
struct GraphicsCounter : AcDbEntityReactor {
  int count = 0;
  void modifiedGraphics(const AcDbEntity*) override { ++count; }
};

TEST_F(EntityServicesTest, ObjectsGraphicsModifiedRedrawsEveryValidEntity) {
  AcDbDatabase* db = NewDocument()->database();
  const AcDbObjectId line = AddLine(db);
  const AcDbObjectId gone = AddLine(db);
  ASSERT_EQ(EraseObject(db, gone), Acad::eOk);
  GraphicsCounter counter;
  AcDbEntity* entity = nullptr;
  ASSERT_EQ(acdbOpenObject(entity, line, AcDb::kForRead), Acad::eOk);
  entity->addReactor(&counter);
  entity->close();
  AcDbObjectIdArray ids;
  ids.append(line);
  ids.append(gone);
  ids.append(AcDbObjectId());
  {
    zktest::DocumentWriteLock lock(db);  // as the command or palette action that calls it holds
    // Only the live line is expected to notify. The erased id and the null id are skipped without
    // failing the call.
    ObjectsGraphicsModified(ids);
  }
  EXPECT_EQ(counter.count, 1);
  ASSERT_EQ(acdbOpenObject(entity, line, AcDb::kForRead), Acad::eOk);
  EXPECT_FALSE(entity->isWriteEnabled());  // downgraded and closed again
  entity->removeReactor(&counter);
  entity->close();
}

TEST_F(EntityServicesTest, SelectByTypeKeepsOnlyTheTypesAsked) {
  AcDbDatabase* db = NewDocument()->database();
  const AcDbObjectId line = AddLine(db);
  const AcDbObjectId text = Append(db->modelSpaceId(), new AcDbText(AcGePoint3d(0, 0, 0), L"t"));
  Append(db->modelSpaceId(), new QBdim);
  struct Case {
    const wchar_t* pattern;
    const wchar_t* pattern2;
    std::vector<AcDbObjectId> ids;
  } cases[] = {{L"LINE", nullptr, {line}}, {L"LINE", L"TEXT", {line, text}}, {L"CIRCLE", nullptr, {}}};
  for (const Case& c : cases) {
    // "ALL" and the empty answers are queued as replies to the selection prompt that SelectByType
    // shows.
    acedPostCommand(L"ALL\n\n");
    AcDbObjectIdArray ids;
    // The placeholder at index 0 shows the found ids are appended after it. The count returned
    // includes only the added ids, and the QBdim never matches LINE or TEXT.
    ids.append(AcDbObjectId());  // appended to, not replaced
    EXPECT_EQ(SelectByType(ids, L"\nPick: ", c.pattern, c.pattern2), static_cast<int>(c.ids.size())) << c.pattern;
    std::vector<AcDbObjectId> found(ids.asArrayPtr() + 1, ids.asArrayPtr() + ids.length());
    EXPECT_EQ(found, c.ids) << c.pattern;
    // Clears any input left over so that it does not feed the next case.
    zhost::CommandProcessor::instance().reset();
  }
  EXPECT_NE(Transcript().find(L"Pick: "), std::wstring::npos);
}

TEST_F(EntityServicesTest, SendCommandStringQueuesTheFormattedTextAsInput) {
  // The text is formatted printf-style and queued as input. The space splits it into two answers,
  // "QTRV_Test" and "5,7".
  SendCommandString(L"QTRV_Test %d,%s ", 5, L"7");
  std::wstring first, second;
  EXPECT_EQ(zhost::CommandProcessor::instance().getInput(L"", first), RTNORM);
  EXPECT_EQ(zhost::CommandProcessor::instance().getInput(L"", second), RTNORM);
  EXPECT_EQ(first, L"QTRV_Test");
  EXPECT_EQ(second, L"5,7");
  // Removes the queued input so that later tests start with an empty queue.
  zhost::CommandProcessor::instance().reset();
}

}  // namespace
