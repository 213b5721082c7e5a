// Documents with applications: the host's message order for start, NEW, CLOSE, unload and
// quit; single-drawing mode forced by an application that is not MDI-aware; per-drawing LISP;
// vl-load-all into open and later drawings.
#include <gtest/gtest.h>

#include <memory>

#include "host/ap/AcApDocManager.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/DwgFile.h"
#include "host/ed/CommandProcessor.h"
#include "host/ed/Lisp.h"
#include "host/ed/LispInterpreter.h"
#include "host/rx/acrx.h"
#include "host/win/Console.h"
#include "host/win/TextConv.h"
#include "tests/host/ed/EdTestSupport.h"
#include "tests/host/rx/TestApps.h"
#include "tests/support/TempDir.h"

namespace {

using zktest::Contains;
using zktest::MessageLog;
using zktest::RunLines;
using zktest::TestApp;
using Log = std::vector<std::wstring>;

// Each test starts from one new drawing, Drawing1.dwg, with alpha and beta registered but not
// loaded.
class Documents : public ::testing::Test {
 protected:
  void SetUp() override {
    // Clears what earlier tests left in the processor and in the transcript.
    zhost::CommandProcessor::instance().reset();
    zhost::Console::instance().clearTranscript();
    docs = acDocManagerPtr();
    docs->newDocument();
    // Labels documents in the message log by title, adding "(not current)" when a message arrives
    // for a document that is not current; no expected entry carries it, so every message arrives
    // while its drawing is current.
    zktest::DocLabel() = [this](void* pkt) {
      auto* doc = static_cast<AcApDocument*>(pkt);
      std::wstring label = doc->docTitle();
      return doc == docs->curDocument() ? label : label + L"(not current)";
    };
    TestApp<1>::Register(L"alpha");
    TestApp<2>::Register(L"beta");
    // Cleared so only messages of the test itself are compared.
    MessageLog().clear();
  }
  void TearDown() override {
    // Closes every drawing and ends the loaded apps; the label is reset because it captures this
    // fixture.
    docs->shutdown();
    zktest::DocLabel() = nullptr;
  }
  std::wstring title() { return docs->curDocument()->docTitle(); }
  AcApDocManager* docs = nullptr;
};

TEST_F(Documents, MessageOrderOfTheHost) {
  struct Step {
    const char* what;
    std::function<void()> act;
    Log expected;
  } steps[] = {
      {"start", [] { zhost::Linker()->loadModule(L"alpha", false); zhost::Linker()->loadModule(L"beta", false); },
       {L"alpha:init", L"alpha:loadDwg Drawing1.dwg", L"beta:init", L"beta:loadDwg Drawing1.dwg"}},
      {"NEW", [] { RunLines({L"NEW"}); }, {L"alpha:loadDwg Drawing2.dwg", L"beta:loadDwg Drawing2.dwg"}},
      {"CLOSE", [] { RunLines({L"_close"}); }, {L"alpha:unloadDwg Drawing2.dwg", L"beta:unloadDwg Drawing2.dwg"}},
      {"NEW again", [] { RunLines({L"new"}); }, {L"alpha:loadDwg Drawing3.dwg", L"beta:loadDwg Drawing3.dwg"}},
      {"unload", [] { RunLines({L"(arxunload \"alpha\")"}); },
       {L"alpha:unloadDwg Drawing1.dwg", L"alpha:unloadDwg Drawing3.dwg", L"alpha:unloadApp"}},
      {"second unload", [] { RunLines({L"(arxunload \"alpha\" nil)"}); }, {}},
      {"quit", [this] { docs->shutdown(); },
       {L"beta:unloadDwg Drawing1.dwg", L"beta:unloadDwg Drawing3.dwg", L"beta:quit", L"beta:end",
        L"beta:unloadApp"}},
  };
  // Each step's messages are compared alone; for example the unload sends unloadDwg only for
  // Drawing1 and Drawing3, Drawing2 being closed, and the second unload sends nothing.
  for (auto& step : steps) {
    MessageLog().clear();
    step.act();
    EXPECT_EQ(MessageLog(), step.expected) << step.what;
  }
  // quit closes every drawing; only beta gets messages, alpha being unloaded already.
  EXPECT_EQ(docs->documentCount(), 0);
}

TEST_F(Documents, NewOpenCloseKeepTheCurrentDrawing) {
  EXPECT_EQ(title(), L"Drawing1.dwg");
  // Two NEWs give three drawings, and the newest becomes current and MDI active.
  RunLines({L"NEW", L"NEW"});
  EXPECT_EQ(docs->documentCount(), 3);
  EXPECT_EQ(title(), L"Drawing3.dwg");
  EXPECT_EQ(docs->mdiActiveDocument(), docs->curDocument());
  // A failed OPEN leaves the count at three.
  std::wstring out = RunLines({L"OPEN", L"/no/such/file.dwg"});
  EXPECT_TRUE(Contains(out, L"Cannot open \"/no/such/file.dwg\": the file does not exist.")) << zhost::ToUtf8(out);
  EXPECT_EQ(docs->documentCount(), 3);

  zktest::TempDir dir;
  {
    // Scoped so the written database is gone before the file is opened.
    AcDbDatabase drawing(true, true);
    std::wstring error;
    ASSERT_EQ(zhost::WriteDrawingFile(&drawing, zhost::FromUtf8(dir.file("plan.dwg")), error), Acad::eOk) << zhost::ToUtf8(error);
  }
  RunLines({L"OPEN " + zhost::FromUtf8(dir.file("plan.dwg"))});
  EXPECT_EQ(title(), L"plan.dwg");
  EXPECT_TRUE(Contains(docs->curDocument()->fileName(), L"/plan.dwg"));
  // Four drawings minus three CLOSEs leave one, and it is the current one.
  RunLines({L"CLOSE", L"CLOSE", L"CLOSE"});
  EXPECT_EQ(docs->documentCount(), 1);
  std::unique_ptr<AcApDocumentIterator> it(docs->newAcApDocumentIterator());
  ASSERT_FALSE(it->done());
  EXPECT_EQ(it->document(), curDoc());
  EXPECT_EQ(docs->document(curDoc()->database()), curDoc());
}

TEST_F(Documents, WithoutDrawingOnlyOpeningOnesAndQuitRun) {
  ASSERT_TRUE(zhost::Linker()->loadModule(L"alpha", false));
  MessageLog().clear();
  // CLOSE of the only drawing leaves none and sends alpha its unloadDwg.
  std::wstring out = RunLines({L"CLOSE"});
  EXPECT_TRUE(Contains(out, L"No drawing is open.")) << zhost::ToUtf8(out);
  EXPECT_EQ(docs->documentCount(), 0);
  EXPECT_EQ(curDoc(), nullptr);
  EXPECT_EQ(MessageLog(), (Log{L"alpha:unloadDwg Drawing1.dwg"}));
  // CLOSE itself and an unknown name are refused alike while no drawing is open.
  for (const wchar_t* refused : {L"CLOSE", L"LINE", L"SAVE", L"zknothing"}) {
    out = RunLines({refused});
    EXPECT_TRUE(Contains(out, L"No drawing is open; \"")) << zhost::ToUtf8(out);
  }
  EXPECT_EQ(docs->documentCount(), 0);
  // NEW still runs, and the name goes on at Drawing2 rather than starting again.
  RunLines({L"NEW", L"LINE", L"0,0", L"1,1", L""});
  ASSERT_EQ(docs->documentCount(), 1);
  EXPECT_EQ(title(), L"Drawing2.dwg");
}

TEST_F(Documents, ApplicationThatIsNotMdiAwareForcesSingleDrawing) {
  TestApp<1>::behaviour().mdiAware = false;
  ASSERT_TRUE(zhost::Linker()->loadModule(L"alpha", false));
  std::wstring out = RunLines({L"(getvar \"SDI\")"});
  // SDI reads 2 once an app that is not MDI-aware is loaded.
  EXPECT_TRUE(Contains(out, L"\n2")) << zhost::ToUtf8(out);
  MessageLog().clear();
  RunLines({L"NEW"});
  EXPECT_EQ(docs->documentCount(), 1) << "NEW replaces the drawing";
  EXPECT_EQ(title(), L"Drawing2.dwg");
  // NEW sends unloadDwg for the old drawing before loadDwg for the new one.
  EXPECT_EQ(MessageLog(), (Log{L"alpha:unloadDwg Drawing1.dwg", L"alpha:loadDwg Drawing2.dwg"}));
  ASSERT_TRUE(zhost::Linker()->unloadModule(L"alpha", false));
  RunLines({L"NEW"});
  // With the app unloaded NEW adds a drawing again.
  EXPECT_EQ(docs->documentCount(), 2) << "back to several drawings";
}

TEST_F(Documents, DocumentLocksNest) {
  AcApDocument* doc = curDoc();
  EXPECT_EQ(doc->myLockMode(), AcAp::kNotLocked);
  EXPECT_EQ(docs->lockDocument(doc), Acad::eOk);
  // lockMode reports the innermost lock; each unlock undoes one level, and a third unlock finds
  // nothing locked.
  EXPECT_EQ(docs->lockDocument(doc, AcAp::kRead), Acad::eOk);
  EXPECT_EQ(doc->lockMode(), AcAp::kRead);
  EXPECT_EQ(docs->unlockDocument(doc), Acad::eOk);
  EXPECT_EQ(doc->lockMode(), AcAp::kWrite);
  EXPECT_EQ(docs->unlockDocument(doc), Acad::eOk);
  EXPECT_EQ(docs->unlockDocument(doc), Acad::eNotLocked);
  // A null document is refused.
  EXPECT_EQ(docs->setCurDocument(nullptr), Acad::eInvalidInput);
}

TEST_F(Documents, EachDrawingHasItsOwnLisp) {
  RunLines({L"(setq shared 1)", L"(defun onlyhere () \"one\")"});
  AcApDocument* first = curDoc();
  std::wstring out = RunLines({L"NEW", L"(list shared)", L"(onlyhere)"});
  // shared is nil and onlyhere undefined in the new drawing: variables and functions belong to the
  // drawing that set them.
  EXPECT_TRUE(Contains(out, L"(list shared)\n(nil)")) << zhost::ToUtf8(out);
  EXPECT_TRUE(Contains(out, L"no function definition: ONLYHERE"));
  // Back in the first drawing its definition is still there.
  docs->activateDocument(first);
  out = RunLines({L"(onlyhere)"});
  EXPECT_TRUE(Contains(out, L"\"one\""));
}

TEST_F(Documents, QueuedExpressionRunsInItsDrawing) {
  TestApp<1>::behaviour().onMessage = [](AcRx::AppMsgCode msg, void*) {
    // Queued while Drawing1 loads, the expression runs in Drawing1 and sets seen there.
    if (msg == AcRx::kLoadDwgMsg) ads_queueexpr(L"(setq seen (getvar \"DWGNAME\"))");
  };
  zhost::Linker()->loadModule(L"alpha", false);
  std::wstring out = RunLines({L"(princ seen)"});
  EXPECT_TRUE(Contains(out, L"(princ seen)\nDrawing1.dwg")) << zhost::ToUtf8(out);
}

TEST_F(Documents, VlLoadAllReachesOpenAndLaterDrawings) {
  zktest::TempDir dir;
  zktest::WriteFileBytes(dir.file("app.lsp"), "; loaded into every drawing\n(setq stamp (getvar \"DWGNAME\"))\n");
  // Only the .fas exists for the base compiled, which is refused; for missing neither file exists
  // and LOAD fails.
  zktest::WriteFileBytes(dir.file("compiled.fas"), "binary");
  std::wstring base = zhost::FromUtf8(dir.file("app"));
  RunLines({L"NEW"});
  std::wstring out = RunLines({L"(vl-load-all \"" + base + L"\")"});
  EXPECT_FALSE(Contains(out, L"error")) << zhost::ToUtf8(out);
  std::vector<std::wstring> stamps;
  auto stampOf = [&] {
    zhost::lisp::ValuePtr v;
    zhost::lisp::Interpreter::instance().evalText(L"stamp", &v);
    return zhost::lisp::Princ(v);
  };
  std::unique_ptr<AcApDocumentIterator> it(docs->newAcApDocumentIterator());
  // Each drawing is made current in turn so stamp is read from its own LISP, and each holds its
  // own name.
  for (; !it->done(); it->step()) {
    docs->setCurDocument(it->document());
    stamps.push_back(stampOf());
  }
  EXPECT_EQ(stamps, (std::vector<std::wstring>{L"Drawing1.dwg", L"Drawing2.dwg"}));
  RunLines({L"NEW"});
  // The new drawing is current, so stampOf reads its stamp.
  EXPECT_EQ(stampOf(), L"Drawing3.dwg") << "a drawing opened later loads it too";

  out = RunLines({L"(vl-load-all \"" + zhost::FromUtf8(dir.file("compiled")) + L"\")"});
  EXPECT_TRUE(Contains(out, L"cannot load compiled LISP")) << zhost::ToUtf8(out);
  out = RunLines({L"(vl-load-all \"" + zhost::FromUtf8(dir.file("missing")) + L"\")"});
  EXPECT_TRUE(Contains(out, L"; error: LOAD failed:")) << zhost::ToUtf8(out);
}

}  // namespace
