// Persistent reactors through the host's commands: a line with a following object in its reactor
// list; the follower hears changes opened for notify and may change itself from there; MOVE,
// ERASE, COPY and UNDO reach it as they would on the platform; an erased follower is skipped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestEntity.h"
#include "host/ap/AcApDocManager.h"
#include "host/db/AcDbLine.h"
#include "host/ed/CommandProcessor.h"
#include "host/rx/AcRxClass.h"
#include "host/win/TextConv.h"
#include "tests/support/CurrentDocument.h"
#include "tests/support/ScriptedInput.h"

namespace {

// Counts the changes it hears of (a filed number, so undo takes the count back) by changing
// itself from the notification; during undo it only takes note, as the add-on's marks do.
class Follower : public AcDbObject {
 public:
  // Pairs with ZHOST_RX_HOST_MEMBERS below and with rxInit in SetUp, which registers the class
  // before any Follower is made.
  ACRX_DECLARE_MEMBERS(Follower);
  // assertReadEnabled requires the caller to have opened the follower for read, as heard() in the
  // fixture does.
  int heard() const {
    assertReadEnabled();
    return heard_;
  }
  // The follower must be open for notify and not for write. During undo it only logs, because its
  // filed count is restored by the undo itself. Otherwise it upgrades to write, counts, and
  // downgrades again, passing back the flag that upgradeFromNotify set.
  void modified(const AcDbObject* source) override {
    if (!isNotifyEnabled() || isWriteEnabled()) {
      NotificationLog().push_back(L"follower: not open for notify");
      return;
    }
    if (source->isUndoing()) {
      NotificationLog().push_back(L"undone " + source->handle().text());
      return;
    }
    Adesk::Boolean wasWritable = false;
    if (upgradeFromNotify(wasWritable) != Acad::eOk) {
      NotificationLog().push_back(L"follower: no upgrade");
      return;
    }
    assertWriteEnabled();
    ++heard_;
    downgradeToNotify(wasWritable);
    NotificationLog().push_back(L"modified " + source->handle().text());
  }
  // erasing is true on erase and false when undo brings the object back, so one override logs
  // both.
  void erased(const AcDbObject* source, Adesk::Boolean erasing) override {
    NotificationLog().push_back((erasing ? L"erased " : L"unerased ") + source->handle().text());
  }
  // The base fields are filed first, then the count. Because heard_ is filed, undo restores it
  // along with the rest of the object's state.
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override {
    Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
    if (es != Acad::eOk) return es;
    filer->writeInt32(heard_);
    return filer->filerStatus();
  }
  // Reads the fields in the same order that dwgOutFields writes them.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override {
    Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
    if (es != Acad::eOk) return es;
    Adesk::Int32 n = 0;
    filer->readInt32(&n);
    heard_ = n;
    return filer->filerStatus();
  }

 private:
  int heard_ = 0;
};

AcRxObject* MakeFollower() { return new Follower; }

}  // namespace

// Registers Follower as a subclass of AcDbObject, with MakeFollower as its factory.
ZHOST_RX_HOST_MEMBERS(Follower, AcDbObject, MakeFollower)

namespace {

using Log = std::vector<std::wstring>;

class PersistentReactor : public ::testing::Test {
 protected:
  // Edits made directly to the database, outside a command, happen under the document lock. The
  // log is cleared at the end so that notifications from setup are not counted.
  void SetUp() override {
    Follower::rxInit();
    ASSERT_TRUE(document.open());
    db = document.database();
    docs()->lockDocument(document.document());
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbLine* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
    ASSERT_EQ(space->appendAcDbEntity(lineId, line), Acad::eOk);
    space->close();
    Follower* follower = new Follower;
    ASSERT_EQ(db->addAcDbObject(followerId, follower), Acad::eOk);
    follower->close();
    // The line is still open for write after appendAcDbEntity, so the reactor is added before the
    // line is closed.
    line->addPersistentReactor(followerId);
    line->close();
    docs()->unlockDocument(document.document());
    NotificationLog().clear();
  }

  static AcApDocManager* docs() { return acDocManagerPtr(); }
  std::wstring handle(AcDbObjectId id) const { return id.handle().text(); }
  std::wstring run(const std::vector<std::wstring>& lines) { return zktest::RunLines(lines); }

  // Returns -1 when the follower cannot be opened, a value no count can take.
  int heard() {
    Follower* f = nullptr;
    if (acdbOpenObject(f, followerId, AcDb::kForRead) != Acad::eOk) return -1;
    int n = f->heard();
    f->close();
    return n;
  }
  AcDbObjectIdArray reactorsOf(AcDbObjectId id) {
    AcDbObject* obj = nullptr;
    AcDbObjectIdArray ids;
    // The final true lets an erased object still be opened, so its reactor list can be read after
    // an erase.
    if (acdbOpenObject(obj, id, AcDb::kForRead, true) != Acad::eOk) return ids;
    ids = obj->persistentReactors();
    obj->close();
    return ids;
  }
  double startX(AcDbObjectId id) {
    AcDbLine* line = nullptr;
    if (acdbOpenObject(line, id, AcDb::kForRead) != Acad::eOk) return -1;
    double x = line->startPoint().x;
    line->close();
    return x;
  }

  zktest::CurrentDocument document;
  AcDbDatabase* db = nullptr;
  AcDbObjectId lineId, followerId;
};

// '#' plus a handle selects the line, the empty entry ends selection, and 0,0 to 5,0 moves it by
// 5. U then takes back both the move and the follower's count.
TEST_F(PersistentReactor, AChangeReachesTheFollowerWhichChangesItselfAndUndoTakesBothBack) {
  const std::wstring line = handle(lineId);
  run({L"MOVE", L"#" + line, L"", L"0,0", L"5,0"});
  EXPECT_EQ(NotificationLog(), (Log{L"modified " + line}));
  EXPECT_EQ(heard(), 1);
  NotificationLog().clear();
  run({L"U"});
  EXPECT_EQ(startX(lineId), 0);
  EXPECT_EQ(heard(), 0) << "the follower's own change was part of MOVE";
  EXPECT_EQ(NotificationLog(), (Log{L"undone " + line}));
}

// UNDO 2 takes back the MOVE and ZKUNLINK together. The first MOVE is not heard because the list
// is empty; the second is heard because the list has been restored.
TEST_F(PersistentReactor, UndoRestoresTheReactorList) {
  AcDbObjectId follower = followerId;
  zhost::CommandProcessor::instance().addBuiltin(L"ZKUNLINK", [this, follower] {
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenObject(obj, lineId, AcDb::kForWrite), Acad::eOk);
    EXPECT_EQ(obj->removePersistentReactor(follower), Acad::eOk);
    obj->close();
  });
  run({L"ZKUNLINK"});
  EXPECT_EQ(reactorsOf(lineId).length(), 0);
  run({L"MOVE", L"#" + handle(lineId), L"", L"0,0", L"1,0"});
  EXPECT_EQ(heard(), 0);
  run({L"UNDO", L"2"});
  ASSERT_EQ(reactorsOf(lineId).length(), 1);
  EXPECT_EQ(reactorsOf(lineId)[0], followerId);
  run({L"MOVE", L"#" + handle(lineId), L"", L"0,0", L"1,0"});
  EXPECT_EQ(heard(), 1);
}

TEST_F(PersistentReactor, EraseAndItsUndoAreHeard) {
  const std::wstring line = handle(lineId);
  run({L"ERASE", L"#" + line, L""});
  run({L"U"});
  // Undo files the line back in: it is un-erased and modified, as undoing.
  EXPECT_EQ(NotificationLog(), (Log{L"erased " + line, L"unerased " + line, L"undone " + line}));
}

// The copy is found as the only model-space entity other than the line.
TEST_F(PersistentReactor, ACopyCarriesTheReactorsAndItsChangesAreHeard) {
  run({L"COPY", L"#" + handle(lineId), L"", L"0,0", L"0,5", L""});
  AcDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
  AcDbBlockTableRecordIterator* it = nullptr;
  space->newIterator(it);
  AcDbObjectId copyId;
  for (; !it->done(); it->step()) {
    AcDbObjectId id;
    it->getEntityId(id);
    if (id != lineId) copyId = id;
  }
  delete it;
  space->close();
  ASSERT_FALSE(copyId.isNull());
  ASSERT_EQ(reactorsOf(copyId).length(), 1);
  EXPECT_EQ(reactorsOf(copyId)[0], followerId);
  NotificationLog().clear();
  run({L"MOVE", L"#" + handle(copyId), L"", L"0,0", L"1,0"});
  EXPECT_EQ(NotificationLog(), (Log{L"modified " + handle(copyId)}));
}

// The follower is erased directly, under the lock. The MOVE still moves the line, but nothing is
// logged.
TEST_F(PersistentReactor, AnErasedFollowerIsSkipped) {
  docs()->lockDocument(document.document());
  AcDbObject* follower = nullptr;
  ASSERT_EQ(acdbOpenObject(follower, followerId, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(follower->erase(), Acad::eOk);
  follower->close();
  docs()->unlockDocument(document.document());
  run({L"MOVE", L"#" + handle(lineId), L"", L"0,0", L"1,0"});
  EXPECT_EQ(startX(lineId), 1);
  EXPECT_TRUE(NotificationLog().empty());
  EXPECT_EQ(reactorsOf(lineId).length(), 1) << "the list keeps the erased follower (UNDO may bring it back)";
}

}  // namespace
