// The browser backend: a message box waits for the person's button, the page sees the box while
// it waits, and the recorded session queues the answer before the command, as a script does,
// so that the headless host replays it to the same answer.
#include "host/web/WebUserInterface.h"

#include <gtest/gtest.h>

#include "host/ed/CommandLine.h"
#include "host/ed/CommandProcessor.h"
#include "host/mfc/MessageBox.h"
#include "host/shell/HostCommands.h"
#include "host/shell/ScriptSource.h"
#include "host/web/LiveScript.h"
#include "host/web/WorkbenchView.h"
#include "host/win/Console.h"
#include "host/win/TextConv.h"
#include "tests/support/TempDir.h"

namespace {

using zhost::CommandProcessor;
using zhost::Console;

void RunAll(zhost::LineSource& source) {
  CommandProcessor& processor = CommandProcessor::instance();
  processor.setSource(&source);
  processor.run();
  processor.setSource(nullptr);
}

TEST(WebUserInterface, AMessageBoxWaitsForThePersonAndItsAnswerReplays) {
  zktest::TempDir dir;
  zhost::RegisterScriptDirectives();
  CommandProcessor& processor = CommandProcessor::instance();
  processor.addBuiltin(L"ASKREPLACE", [] {
    const int answer = MessageBoxW(nullptr, L"Replace the plan?", L"Plan", MB_YESNO | MB_ICONQUESTION);
    zhost::PrintLine(answer == IDNO ? L"The plan was kept." : L"The plan was replaced.");
  });
  Console::instance().setQuiet(true);
  Console::instance().clearTranscript();

  zhost::WorkbenchView view(dir.path());
  nlohmann::json shownBox;
  zhost::LiveScript* live = nullptr;
  // The person looks at the page whenever the host waits, and answers the box they see.
  zhost::LiveScript input([&] {
    nlohmann::json change = view.changes();
    if (!change.contains("box") || change["box"].is_null()) return;
    shownBox = change["box"];
    live->push(L"%answer no");
    live->close();
  });
  live = &input;
  zhost::WebUserInterface web(input, view);
  zhost::InstallUserInterface(&web);
  input.push(L"ASKREPLACE");
  RunAll(input);
  zhost::InstallUserInterface(nullptr);

  ASSERT_FALSE(shownBox.is_null()) << "the page never saw the box";
  EXPECT_EQ("Plan", shownBox["caption"]);
  EXPECT_EQ("Replace the plan?", shownBox["text"]);
  EXPECT_EQ((nlohmann::json{"yes", "no"}), shownBox["buttons"]);
  const std::wstring& transcript = Console::instance().transcript();
  EXPECT_NE(std::wstring::npos, transcript.find(L"[Plan] yes*/no -> no\n")) << zhost::ToUtf8(transcript);
  EXPECT_NE(std::wstring::npos, transcript.find(L"The plan was kept.")) << zhost::ToUtf8(transcript);
  EXPECT_EQ("%answer no\nASKREPLACE\n", input.recording());

  // The recording replayed by the headless host gives the same answer.
  Console::instance().clearTranscript();
  processor.reset();
  std::vector<std::wstring> lines;
  zhost::SplitScriptText(input.recording(), lines);
  zhost::LinesSource replay(lines);
  RunAll(replay);
  EXPECT_NE(std::wstring::npos, Console::instance().transcript().find(L"The plan was kept."))
      << zhost::ToUtf8(Console::instance().transcript());
  processor.reset();
}

}  // namespace
