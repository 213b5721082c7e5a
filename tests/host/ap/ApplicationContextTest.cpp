// The application context: callbacks of executeInApplicationContext see it, commands do not;
// nested calls run at once; the current drawing can be switched there; no command runs there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/ap/AcApDocManager.h"
#include "host/db/AcDbHostApplicationServices.h"
#include "host/ed/CommandLine.h"
#include "host/ed/CommandProcessor.h"
#include "host/win/Console.h"
#include "host/win/TextConv.h"
#include "tests/host/ed/EdTestSupport.h"
#include "tests/host/edinput/InputSupport.h"

namespace {

using zktest::Contains;
using zktest::RunLines;

// After SetUp two drawings are open, second is current and first is the one DrawingTest opened.
class ApplicationContext : public zktest::DrawingTest {
 protected:
  void SetUp() override {
    zktest::DrawingTest::SetUp();
    docs = acDocManagerPtr();
    first = docs->curDocument();
    second = docs->newDocument();
  }

  // Runs fn as an application-context callback.
  void InApplicationContext(const std::function<void()>& fn) {
    // The captureless lambda becomes a plain function pointer and receives fn through the void
    // pointer; const_cast only fits the non-const data parameter, and fn is a reference that lives
    // only for this call, so the callback must run before executeInApplicationContext returns, as
    // the order of notes in the tests shows.
    docs->executeInApplicationContext([](void* data) { (*static_cast<const std::function<void()>*>(data))(); },
                                      const_cast<std::function<void()>*>(&fn));
  }

  AcApDocManager* docs = nullptr;
  AcApDocument* first = nullptr;
  AcApDocument* second = nullptr;
};

TEST_F(ApplicationContext, OnlyTheCallbacksSeeItAndNestedCallsRunAtOnce) {
  std::vector<std::string> seen;
  // Each note records where it ran and whether the manager reports the application context at that
  // moment.
  auto note = [&](const char* where) { seen.push_back(std::string(where) + (docs->isApplicationContext() ? " app" : " doc")); };
  zhost::CommandProcessor::instance().addBuiltin(L"ZKCONTEXT", [&] {
    note("command");
    InApplicationContext([&] { note("callback from a command"); });
    note("command again");
  });
  // Expected order: the nested callback runs between outer and outer after inner, not after the
  // outer one ends, and the prompt before and after stays in the document context.
  note("prompt");
  InApplicationContext([&] {
    note("outer");
    InApplicationContext([&] { note("inner"); });
    note("outer after inner");
  });
  note("after");
  // The command itself runs in the document context, its callback in the application context and
  // the command resumes in the document context.
  RunLines({L"ZKCONTEXT"});
  EXPECT_EQ(seen, (std::vector<std::string>{"prompt doc", "outer app", "inner app", "outer after inner app", "after doc",
                                            "command doc", "callback from a command app", "command again doc"}));
}

TEST_F(ApplicationContext, CallbackSwitchesTheCurrentDrawing) {
  ASSERT_EQ(docs->curDocument(), second);
  InApplicationContext([&] {
    // Switching is allowed here; the effects checked below last after the callback returns.
    EXPECT_EQ(docs->setCurDocument(first, AcAp::kNone, true), Acad::eOk);
    EXPECT_EQ(docs->curDocument(), first);
    EXPECT_EQ(docs->activateDocument(first), Acad::eOk);
  });
  // The switch reaches the current document, the MDI active one and the working database alike.
  EXPECT_EQ(docs->curDocument(), first);
  EXPECT_EQ(docs->mdiActiveDocument(), first);
  EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), first->database());
  // DWGNAME reports the first drawing's name, so LISP at the next prompt runs in first.
  std::wstring out = RunLines({L"(getvar \"DWGNAME\")"});
  EXPECT_TRUE(Contains(out, L"\"Drawing1.dwg\"")) << zhost::ToUtf8(out);
}

TEST_F(ApplicationContext, CommandsWaitForTheDocumentContext) {
  int runs = 0;
  zhost::CommandProcessor::instance().addBuiltin(L"ZKCOUNT", [&] { ++runs; });
  InApplicationContext([&] {
    // execute is refused at once with the message checked below, while acedPostCommand queues the
    // command.
    zhost::CommandProcessor::instance().execute(L"ZKCOUNT");
    acedPostCommand(L"ZKCOUNT ");
  });
  // Neither call ran the command inside the callback.
  EXPECT_EQ(runs, 0);
  const std::wstring& transcript = zhost::Console::instance().transcript();
  EXPECT_TRUE(Contains(transcript, L"No command runs in the application context; \"ZKCOUNT\" was not run."))
      << zhost::ToUtf8(transcript);
  // With no lines the processor only reaches a command prompt, where the posted command runs; the
  // refused execute is not kept, so runs is 1 and not 2.
  RunLines({});
  EXPECT_EQ(runs, 1) << "the posted command runs at the next command prompt";
}

TEST_F(ApplicationContext, AnExceptionOfTheCallbackEndsOnlyTheCallback) {
  // An int is thrown; the manager catches it, prints the message and leaves the application
  // context.
  InApplicationContext([] { throw 7; });
  EXPECT_FALSE(docs->isApplicationContext());
  EXPECT_TRUE(Contains(zhost::Console::instance().transcript(), L"An application-context callback ended with an exception."));
}

}  // namespace
