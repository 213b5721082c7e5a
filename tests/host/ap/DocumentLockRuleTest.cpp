// Writing a drawing needs a write lock of its document held by the context that writes: commands
// and LISP at the command prompt have one, directives (modeless dialogs), application-context
// callbacks and plain host code do not. Databases without a document need none.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/ap/AcApDocManager.h"
#include "host/db/AcDbBlockTable.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbDictionary.h"
#include "host/db/AcDbLine.h"
#include "host/db/AcDbOpenObject.h"
#include "host/ed/CommandProcessor.h"
#include "host/ed/Lisp.h"
#include "host/ed/LispInterpreter.h"
#include "host/win/Console.h"
#include "tests/host/ed/EdTestSupport.h"
#include "tests/host/edinput/InputSupport.h"

namespace {

using zktest::RunLines;
using Status = Acad::ErrorStatus;
using Write = std::function<Status()>;

// The write a LISP function of the test does (LISP built-ins are plain functions).
Write& LispWrite() {
  // LISP built-ins are plain function pointers without captures, so the write for zk-write is kept
  // here and set before each LISP run.
  static Write write;
  return write;
}

// Getter and setter in one: with set true it stores es, otherwise it returns the stored status;
// eNotImplementedYet means no write has run.
Status LispResult(Status es = Acad::eNotImplementedYet, bool set = false) {
  static Status result = Acad::eNotImplementedYet;
  if (set) result = es;
  return result;
}

// Runs the stored write and stores its status for the context that started the LISP.
zhost::lisp::ValuePtr ZkWrite(zhost::lisp::Interpreter&, const std::vector<zhost::lisp::ValuePtr>&) {
  LispResult(LispWrite()(), true);
  return zhost::lisp::Void();
}

// Returns a null id when model space cannot be opened for write, for instance without the needed
// lock; a line that was not appended is deleted here since the database does not own it.
AcDbObjectId AddLine(AcDbDatabase* db) {
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite) != Acad::eOk) return AcDbObjectId();
  AcDbLine* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  AcDbObjectId id;
  if (space->appendAcDbEntity(id, line) == Acad::eOk) line->close();
  else delete line;
  space->close();
  return id;
}

// The three ways of writing: opening for write, upgrading a read-open, adding an object.
struct Target {
  // The database an AddObject writes into.
  AcDbDatabase* db;
  // The line that OpenForWrite and UpgradeOpen open.
  AcDbObjectId line;
};

// Closes on success so no object stays open between checks; on failure obj is not used.
Status OpenForWrite(const Target& t) {
  AcDbObject* obj = nullptr;
  Status es = acdbOpenObject(obj, t.line, AcDb::kForWrite);
  if (es == Acad::eOk) obj->close();
  return es;
}

// Closes after the upgrade whatever its result: a refused upgrade leaves the object open for read,
// as the refused-write test shows.
Status UpgradeOpen(const Target& t) {
  AcDbObject* obj = nullptr;
  Status es = acdbOpenObject(obj, t.line, AcDb::kForRead);
  if (es != Acad::eOk) return es;
  es = obj->upgradeOpen();
  obj->close();
  return es;
}

// A refused add leaves the dictionary unowned, so it is deleted here.
Status AddObject(const Target& t) {
  AcDbDictionary* dict = new AcDbDictionary;
  Status es = t.db->addAcDbObject(dict);
  if (es == Acad::eOk) dict->close();
  else delete dict;
  return es;
}

class DocumentLockRule : public zktest::DrawingTest {
 protected:
  void SetUp() override {
    zktest::DrawingTest::SetUp();
    docs = acDocManagerPtr();
    other = docs->curDocument();
    current = docs->newDocument();
    // Each line is added under a lock because adding without one is refused; lines[0] goes to
    // other, lines[1] to current.
    for (AcApDocument* doc : {other, current}) {
      docs->lockDocument(doc);
      lines[doc == current] = AddLine(doc->database());
      docs->unlockDocument(doc);
    }
    // Scripts call it as zk-write.
    zhost::lisp::Interpreter::instance().defineBuiltin(L"ZK-WRITE", ZkWrite);
  }

  AcApDocManager* docs = nullptr;
  AcApDocument* other = nullptr;
  AcApDocument* current = nullptr;
  AcDbObjectId lines[2];  // [0] in the other drawing, [1] in the current one
};

TEST_F(DocumentLockRule, WritingNeedsAWriteLockOfTheWritingContext) {
  // The pair carries the write and the place for its status through the void pointer; es is read
  // after the call returns, so the callback must run before then.
  auto inApplicationContext = [this](const Write& write) {
    Status es = Acad::eNotImplementedYet;
    std::pair<const Write*, Status*> call(&write, &es);
    docs->executeInApplicationContext(
        [](void* data) {
          auto* c = static_cast<std::pair<const Write*, Status*>*>(data);
          *c->second = (*c->first)();
        },
        &call);
    return es;
  };
  // Registers ZKWRITE again on each call with a lambda bound to this call's es; if the command
  // does not run, eNotImplementedYet comes back.
  auto inCommand = [](const Write& write) {
    Status es = Acad::eNotImplementedYet;
    zhost::CommandProcessor::instance().addBuiltin(L"ZKWRITE", [&] { es = write(); });
    RunLines({L"ZKWRITE"});
    return es;
  };
  // Always locks current, and every context using it writes to current.
  auto underLock = [this](AcAp::DocLockMode mode, const Write& write) {
    docs->lockDocument(current, mode);
    Status es = write();
    docs->unlockDocument(current);
    return es;
  };
  struct Context {
    const char* what;
    bool otherDrawing;  // writes into the drawing that is not current
    std::function<Status(const Write&)> run;
    // The status every one of the three operations must return in this context.
    Status expected;
  } contexts[] = {
      {"host code without a lock", false, [](const Write& w) { return w(); }, Acad::eLockViolation},
      {"a command", false, inCommand, Acad::eOk},
      {"a command, the other drawing", true, inCommand, Acad::eLockViolation},
      {"LISP at the command prompt", false,
       [](const Write& w) {
         // LISP at the prompt runs within the processor's command handling and has the lock.
         LispWrite() = w;
         RunLines({L"(zk-write)"});
         return LispResult();
       },
       Acad::eOk},
      {"queued LISP", false,
       [](const Write& w) {
         LispWrite() = w;
         // Reset so a status stored by an earlier context cannot pass as this one's.
         LispResult(Acad::eNotImplementedYet, true);
         // The queued expression runs once RunLines reaches the command prompt, and writes as LISP
         // at the prompt does.
         ads_queueexpr(L"(zk-write)");
         RunLines({});
         return LispResult();
       },
       Acad::eOk},
      {"a directive at the command prompt (a modeless dialog)", false,
       [](const Write& w) {
         Status es = Acad::eNotImplementedYet;
         // The directive is typed with a '%' before its name and runs without a lock.
         zhost::CommandProcessor::instance().addDirective(L"zkwrite", [&](const std::wstring&) { es = w(); });
         RunLines({L"%zkwrite"});
         return es;
       },
       Acad::eLockViolation},
      {"an application-context callback", false, inApplicationContext, Acad::eLockViolation},
      {"an application-context callback that locks", false,
       [&](const Write& w) { return inApplicationContext([&] { return underLock(AcAp::kWrite, w); }); }, Acad::eOk},
      {"an application-context callback of a command", false,
       [&](const Write& w) { return inCommand([&] { return inApplicationContext(w); }); }, Acad::eLockViolation},
      {"a read lock", false, [&](const Write& w) { return underLock(AcAp::kRead, w); }, Acad::eLockViolation},
      {"a write lock", false, [&](const Write& w) { return underLock(AcAp::kWrite, w); }, Acad::eOk},
      {"a protected auto-write lock", false, [&](const Write& w) { return underLock(AcAp::kProtectedAutoWrite, w); },
       Acad::eOk},
  };
  struct Operation {
    const char* what;
    Status (*write)(const Target&);
  } operations[] = {{"open for write", OpenForWrite}, {"upgradeOpen", UpgradeOpen}, {"addAcDbObject", AddObject}};

  // 12 contexts times 3 operations: 36 checks, each labelled with both names on failure.
  for (const Context& c : contexts) {
    for (const Operation& op : operations) {
      AcApDocument* doc = c.otherDrawing ? other : current;
      // The line is picked by the same index rule as in SetUp, so it lies in the drawing written
      // to.
      Target target{doc->database(), lines[doc == current]};
      EXPECT_EQ(c.run([&] { return op.write(target); }), c.expected) << c.what << ", " << op.what;
      // No context may leave the current drawing locked, neither after a refused write nor after a
      // command.
      EXPECT_EQ(current->lockCount(), 0) << c.what << ", " << op.what;
    }
  }
}

TEST_F(DocumentLockRule, DatabasesWithoutADocumentNeedNoLock) {
  // Neither database belongs to a document.
  AcDbDatabase side(true, true);
  AcDbDatabase own;
  for (AcDbDatabase* db : {&side, &own}) {
    Target target{db, AddLine(db)};
    // AddLine opens model space for write, so a non-null line already shows that such a database
    // needs no lock.
    ASSERT_FALSE(target.line.isNull());
    EXPECT_EQ(OpenForWrite(target), Acad::eOk);
    EXPECT_EQ(UpgradeOpen(target), Acad::eOk);
    EXPECT_EQ(AddObject(target), Acad::eOk);
  }
}

TEST_F(DocumentLockRule, ARefusedWriteLeavesTheObjectUnchangedAndClosed) {
  AcDbLine* line = nullptr;
  // The test body holds no lock, so the write-open is refused and the pointer stays null.
  ASSERT_EQ(acdbOpenObject(line, lines[1], AcDb::kForWrite), Acad::eLockViolation);
  EXPECT_EQ(line, nullptr);
  ASSERT_EQ(acdbOpenObject(line, lines[1], AcDb::kForRead), Acad::eOk);
  // The refused upgrade leaves the object open for read only.
  EXPECT_EQ(line->upgradeOpen(), Acad::eLockViolation);
  EXPECT_TRUE(line->isReadEnabled());
  EXPECT_FALSE(line->isWriteEnabled());
  EXPECT_EQ(line->close(), Acad::eOk);
  docs->lockDocument(current);
  // Succeeds only because the read-open was closed above.
  EXPECT_EQ(acdbOpenObject(line, lines[1], AcDb::kForWrite), Acad::eOk) << "the read-open was closed";
  line->close();
  docs->unlockDocument(current);
}

}  // namespace
