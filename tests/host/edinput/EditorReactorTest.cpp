// Editor reactors: the order of the notifications for a command that completes, one that is
// cancelled at a prompt, one that fails, a LISP expression, and removal while notifying; system
// variables set in every way, drawings opened, saved and closed, and a reactor that throws.
#include <string>
#include <vector>

#include "host/ap/AcApDocManager.h"
#include "host/db/AcDbDatabase.h"
#include "host/ed/CommandProcessor.h"
#include "host/ed/EditorReactor.h"
#include "host/ed/UserInput.h"
#include "host/rx/AcRxDictionary.h"
#include "tests/host/ed/EdTestSupport.h"
#include "tests/host/edinput/InputSupport.h"
#include "tests/support/TempDir.h"
#include "host/win/TextConv.h"

namespace {

using Log = std::vector<std::wstring>;

// Turns each notification into one line of text, so a test can compare a whole sequence of
// notifications with one vector.
class Recorder : public AcEditorReactor {
 public:
  void commandWillStart(const ACHAR* c) override { log.push_back(L"willStart " + std::wstring(c)); }
  void commandEnded(const ACHAR* c) override { log.push_back(L"ended " + std::wstring(c)); }
  void commandCancelled(const ACHAR* c) override { log.push_back(L"cancelled " + std::wstring(c)); }
  void commandFailed(const ACHAR* c) override { log.push_back(L"failed " + std::wstring(c)); }
  void lispWillStart(const ACHAR* l) override { log.push_back(L"lispWillStart " + std::wstring(l)); }
  void lispEnded() override { log.push_back(L"lispEnded"); }
  void lispCancelled() override { log.push_back(L"lispCancelled"); }
  void unknownCommand(const ACHAR* c, AcDbVoidPtrArray*) override { log.push_back(L"unknown " + std::wstring(c)); }
  // The flag separates a value the variable took from one it refused; both cases are logged.
  void sysVarChanged(const ACHAR* v, Adesk::Boolean ok) override {
    log.push_back(L"sysVar " + std::wstring(v) + (ok ? L" ok" : L" refused"));
  }
  void beginDwgOpen(const ACHAR* f) override { log.push_back(L"beginDwgOpen " + Name(f)); }
  void beginClose(AcDbDatabase* db) override { log.push_back(L"beginClose " + Title(db)); }
  void beginSave(AcDbDatabase* db, const ACHAR* f) override { log.push_back(L"beginSave " + Title(db) + L" " + Name(f)); }
  void saveComplete(AcDbDatabase* db, const ACHAR* f) override {
    log.push_back(L"saveComplete " + Title(db) + L" " + Name(f));
  }
  void abortSave(AcDbDatabase* db) override { log.push_back(L"abortSave " + Title(db)); }
  // The file name without its folder.
  static std::wstring Name(const ACHAR* path) {
    // A null path becomes empty. When there is no slash, find_last_of gives npos, and npos + 1
    // wraps to 0, so the whole string is kept. For example, "/tmp/a/plan.dwg" gives "plan.dwg".
    // Only forward slashes split the path.
    const std::wstring p = path ? path : L"";
    return p.substr(p.find_last_of(L"/") + 1);
  }
  // The title of the database's document, "?" when it has none.
  static std::wstring Title(AcDbDatabase* db) {
    // Finds the document through its database; a database with no document gives "?".
    AcApDocument* doc = acDocManagerPtr()->document(db);
    return doc ? doc->docTitle() : L"?";
  }
  Log log;
};

class EditorReactors : public zktest::DrawingTest {
 protected:
  void SetUp() override {
    zktest::DrawingTest::SetUp();
    zhost::CommandProcessor& cp = zhost::CommandProcessor::instance();
    // Three ways for a command to end. ZKDONE asks for one point and ignores the result, so only a
    // cancel at its prompt changes how it ends. ZKTHROWS lets an int escape, and ZKREPORTS reports
    // failure through the command processor.
    cp.addBuiltin(L"ZKDONE", [] {
      ads_point p;
      acedGetPoint(nullptr, L"Point: ", p);
    });
    cp.addBuiltin(L"ZKTHROWS", [] { throw 42; });
    cp.addBuiltin(L"ZKREPORTS", [] { zhost::CommandProcessor::instance().failCommand(); });
    // Added after the base SetUp, so creating the document leaves no entry.
    acedEditor->addReactor(&recorder);
  }
  void TearDown() override {
    acedEditor->removeReactor(&recorder);
    zktest::DrawingTest::TearDown();
  }
  Recorder recorder;
};

// The rows show that names are reported in capitals ("zkdone") and without the underscore prefix
// ("_ZKTHROWS"). LISP reports the expression text. An unknown name gives only the unknown
// notification, with no willStart. In "ZKDONE 2,2" the space ends the command name and the rest
// answers the prompt.
TEST_F(EditorReactors, OrderForEachWayACommandEnds) {
  struct Row {
    std::vector<std::wstring> lines;
    Log expected;
  } rows[] = {
      {{L"ZKDONE", L"1,1"}, {L"willStart ZKDONE", L"ended ZKDONE"}},
      {{L"zkdone", L"*cancel*"}, {L"willStart ZKDONE", L"cancelled ZKDONE"}},
      {{L"_ZKTHROWS"}, {L"willStart ZKTHROWS", L"failed ZKTHROWS"}},
      {{L"ZKREPORTS"}, {L"willStart ZKREPORTS", L"failed ZKREPORTS"}},
      {{L"(+ 1 2)"}, {L"lispWillStart (+ 1 2)", L"lispEnded"}},
      {{L"zknothing"}, {L"unknown ZKNOTHING"}},
      {{L"ZKDONE 2,2", L"ZKDONE", L"*cancel*"},
       {L"willStart ZKDONE", L"ended ZKDONE", L"willStart ZKDONE", L"cancelled ZKDONE"}},
  };
  for (Row& row : rows) {
    recorder.log.clear();
    zktest::RunLines(row.lines);
    EXPECT_EQ(recorder.log, row.expected) << row.lines[0].c_str();
  }
}

// The editor is looked up in the system registry by its key and must be the same object as
// acedEditor.
TEST_F(EditorReactors, TheEditorIsInTheSystemRegistryAndReactorsMayLeaveWhileNotified) {
  EXPECT_EQ(AcEditor::cast(acrxSysRegistry()->at(ACRX_EDITOR)), acedEditor);
  struct Leaver : public AcEditorReactor {
    void commandWillStart(const ACHAR*) override {
      ++calls;
      acedEditor->removeReactor(this);
    }
    int calls = 0;
  } leaver;
  acedEditor->addReactor(&leaver);
  // The leaver is added twice and removes itself during its first notification. Over two commands
  // it is still called only once, while the recorder gets both pairs (4 entries).
  acedEditor->addReactor(&leaver);
  zktest::RunLines({L"ZKDONE", L"1,1", L"ZKDONE", L"1,1"});
  EXPECT_EQ(leaver.calls, 1);
  EXPECT_EQ(recorder.log.size(), 4u);
}

TEST_F(EditorReactors, ADeletedReactorIsNotNotified) {
  Recorder* gone = new Recorder();
  acedEditor->addReactor(gone);
  // The reactor is deleted while still registered. The test requires the editor to stop holding
  // it, so the next command reaches only the recorder (2 entries).
  delete gone;
  EXPECT_FALSE(acedEditor->hasReactor(gone));
  zktest::RunLines({L"ZKDONE", L"1,1"});
  EXPECT_EQ(recorder.log.size(), 2u);
}

// However the variable is set, exactly one sysVar line appears, between the command's or the LISP
// expression's own pair. Lower-case "osmode" is reported as OSMODE.
TEST_F(EditorReactors, SystemVariablesSetEveryWayAreReported) {
  struct Row {
    std::vector<std::wstring> lines;
    Log expected;
  } rows[] = {
      {{L"SETVAR", L"osmode", L"5"}, {L"willStart SETVAR", L"sysVar OSMODE ok", L"ended SETVAR"}},
      {{L"(setvar \"OSMODE\" 7)"}, {L"lispWillStart (setvar \"OSMODE\" 7)", L"sysVar OSMODE ok", L"lispEnded"}},
      // A refused value is reported once, as refused.
      {{L"SETVAR", L"CMDECHO", L"5"}, {L"willStart SETVAR", L"sysVar CMDECHO refused", L"ended SETVAR"}},
      {{L"SETVAR", L"DWGNAME", L"x"}, {L"willStart SETVAR", L"sysVar DWGNAME refused", L"ended SETVAR"}},
  };
  for (Row& row : rows) {
    recorder.log.clear();
    zktest::RunLines(row.lines);
    EXPECT_EQ(recorder.log, row.expected) << row.lines[0].c_str();
  }
}

TEST_F(EditorReactors, DrawingsOpenedSavedAndClosedAreReported) {
  zktest::TempDir dir;
  const std::wstring other = zhost::FromUtf8(dir.file("other.dwg"));
  // Saving as other.dwg and then as plan.dwg leaves other.dwg on disk and makes plan.dwg the
  // current document's title, which the rows expect.
  zktest::RunLines({L"SAVEAS", other, L"SAVEAS", zhost::FromUtf8(dir.file("plan.dwg"))});
  struct Row {
    std::vector<std::wstring> lines;
    Log expected;
  } rows[] = {
      {{L"QSAVE"},
       {L"willStart QSAVE", L"beginSave plan.dwg plan.dwg", L"saveComplete plan.dwg plan.dwg", L"ended QSAVE"}},
      // SAVE writes no DXF file: the save does not happen.
      {{L"SAVEAS", zhost::FromUtf8(dir.file("plan.dxf"))},
       {L"willStart SAVEAS", L"beginSave plan.dwg plan.dxf", L"abortSave plan.dwg", L"ended SAVEAS"}},
      {{L"OPEN", other}, {L"willStart OPEN", L"beginDwgOpen other.dwg", L"ended OPEN"}},
      {{L"OPEN", L"/no/such/file.dwg"}, {L"willStart OPEN", L"failed OPEN"}},
      {{L"CLOSE"}, {L"willStart CLOSE", L"beginClose other.dwg", L"ended CLOSE"}},
      {{L"CLOSE"}, {L"willStart CLOSE", L"beginClose plan.dwg", L"ended CLOSE"}},
  };
  for (Row& row : rows) {
    recorder.log.clear();
    zktest::RunLines(row.lines);
    EXPECT_EQ(recorder.log, row.expected) << row.lines[0].c_str();
  }
  // Both the document from SetUp and the one opened by OPEN are closed.
  EXPECT_EQ(acDocManagerPtr()->documentCount(), 0);
}

TEST_F(EditorReactors, AReactorThatThrowsIsReportedAndTheNextIsStillNotified) {
  struct Thrower : public AcEditorReactor {
    void commandWillStart(const ACHAR*) override { throw 1; }
  } thrower;
  // The recorder is added again after the thrower, so it comes after the throwing reactor. This
  // test relies on notification in the order reactors were added.
  acedEditor->removeReactor(&recorder);
  acedEditor->addReactor(&thrower);
  acedEditor->addReactor(&recorder);
  const std::wstring out = zktest::RunLines({L"ZKDONE", L"1,1"});
  // Removed while the stack object still lives, before the assertions.
  acedEditor->removeReactor(&thrower);
  EXPECT_NE(out.find(L"An editor reactor ended with an exception."), std::wstring::npos) << zhost::ToUtf8(out);
  EXPECT_EQ(recorder.log, (Log{L"willStart ZKDONE", L"ended ZKDONE"}));
}

}  // namespace
