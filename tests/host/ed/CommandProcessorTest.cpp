// The command processor: input order (posted input, queued LISP, script), cancelling, prompts,
// directives and the host's messages for lines it cannot use.
#include <gtest/gtest.h>

#include "host/ed/AcEdCommandStack.h"
#include "host/ed/CommandLine.h"
#include "host/ed/Lisp.h"
#include "host/ed/LispInterpreter.h"
#include "host/ed/UserInput.h"
#include "host/mfc/Exceptions.h"
#include "host/win/TextConv.h"
#include "tests/host/ed/EdTestSupport.h"

namespace {

using zktest::Contains;
using zktest::RunLines;

// Command functions take no arguments, so they record into this shared vector, which SetUp clears
// before each test.
std::vector<std::wstring> answers;

// Asks twice and records the answers (or the cancel).
void Ask() {
  // The loop stops at the first answer that is not RTNORM, so a cancel or the end of input adds
  // one marker and ends the command.
  for (int i = 0; i < 2; ++i) {
    std::wstring line;
    int rc = zhost::CommandProcessor::instance().getInput(L"\nAnswer: ", line);
    answers.push_back(rc == RTNORM ? line : (rc == RTCAN ? L"<cancel>" : L"<none>"));
    if (rc != RTNORM) return;
  }
}
void PostAndAsk() {
  // The posted line answers the first prompt ahead of the next script line, as
  // PostedInputComesBeforeTheNextScriptLine expects.
  acedPostCommand(L"posted\n");
  Ask();
}
// Ask meets the posted ESCs, records "<cancel>" and returns, so the script's next line runs as a
// command.
void PostEscape() { acedPostCommand(L"\x1b\x1b"); Ask(); }
// Asks three times whatever the answers are, as code that ignores a cancel does, and notes
// whether the user has cancelled the command by then.
void AskThrice() {
  // Unlike Ask, this keeps asking after a cancel; acedUsrBrk adds " (break)" to each answer given
  // once the user has cancelled.
  for (int i = 0; i < 3; ++i) {
    std::wstring line;
    int rc = zhost::CommandProcessor::instance().getInput(L"\nAnswer: ", line);
    answers.push_back((rc == RTNORM ? line : (rc == RTCAN ? L"<cancel>" : L"<none>")) +
                      (acedUsrBrk() ? L" (break)" : L""));
  }
}
void PostEscapeAndAskThrice() {
  // One ESC from a program cancels only the first prompt, and the other two prompts take "one" and
  // "two" from the script.
  acedPostCommand(L"\x1b");
  AskThrice();
}
void QueueLisp() { ads_queueexpr(L"(setq queuedvalue 42)"); }
// Runs T_THRICE for a program: its own answers around one the user gives (PAUSE).
void CommandWithPause() {
  ads_point p = {1, 2, 3};
  // The script answers the PAUSE. The test expects the point to be recorded as "1,2" and the real
  // as "2.5", with "<ran>" after them.
  int rc = acedCommandS(RTSTR, L"T_THRICE", RTPOINT, p, RTSTR, PAUSE, RTREAL, 2.5, RTNONE);
  answers.push_back(rc == RTNORM ? L"<ran>" : L"<refused>");
  // An unknown command returns something other than RTNORM and prints "Unknown command".
  rc = acedCommandS(RTSTR, L"NO_SUCH_COMMAND", RTNONE);
  answers.push_back(rc == RTNORM ? L"<ran>" : L"<refused>");
}
// "%%" prints a single percent sign, giving "Hello world, 5%".
void Greet() { acutPrintf(L"\nHello %s, %d%%", L"world", 5); }

class Processor : public ::testing::Test {
 protected:
  void SetUp() override {
    answers.clear();
    zhost::CommandProcessor::instance().reset();
    // Every test command goes into group TEST_PROC, so TearDown removes them all by group,
    // including T_THROW, which one test adds itself.
    stack = acedRegCmds;
    stack->addCommand(L"TEST_PROC", L"T_ASK", L"T_ASK", ACRX_CMD_MODAL, Ask);
    stack->addCommand(L"TEST_PROC", L"T_POSTASK", L"T_POSTASK", ACRX_CMD_MODAL, PostAndAsk);
    stack->addCommand(L"TEST_PROC", L"T_ESC", L"T_ESC", ACRX_CMD_MODAL, PostEscape);
    stack->addCommand(L"TEST_PROC", L"T_QUEUE", L"T_QUEUE", ACRX_CMD_MODAL, QueueLisp);
    stack->addCommand(L"TEST_PROC", L"T_GREET", L"T_GREET", ACRX_CMD_MODAL, Greet);
    stack->addCommand(L"TEST_PROC", L"T_THRICE", L"T_THRICE", ACRX_CMD_MODAL, AskThrice);
    stack->addCommand(L"TEST_PROC", L"T_POSTTHRICE", L"T_POSTTHRICE", ACRX_CMD_MODAL, PostEscapeAndAskThrice);
    stack->addCommand(L"TEST_PROC", L"T_PROGRAM", L"T_PROGRAM", ACRX_CMD_MODAL, CommandWithPause);
  }
  void TearDown() override { stack->removeGroup(L"TEST_PROC"); }
  AcEdCommandStack* stack = nullptr;
};

TEST_F(Processor, AnswersComeFromTheScriptAndAreEchoed) {
  std::wstring out = RunLines({L"T_ASK", L"12.5", L"some text"});
  EXPECT_EQ(answers, (std::vector<std::wstring>{L"12.5", L"some text"}));
  EXPECT_TRUE(Contains(out, L"Command: T_ASK\nAnswer: 12.5\nAnswer: some text")) << zhost::ToUtf8(out);
}

TEST_F(Processor, RestOfTheCommandLineIsTheFirstAnswer) {
  // The first answer is everything after the command name, blanks included.
  RunLines({L"T_ASK /a path/with blanks.dwg", L"second"});
  EXPECT_EQ(answers, (std::vector<std::wstring>{L"/a path/with blanks.dwg", L"second"}));
}

TEST_F(Processor, PostedInputComesBeforeTheNextScriptLine) {
  RunLines({L"T_POSTASK", L"from script"});
  EXPECT_EQ(answers, (std::vector<std::wstring>{L"posted", L"from script"}));
}

TEST_F(Processor, EscapeAndCancelLineCancelThePrompt) {
  RunLines({L"T_ESC", L"T_ASK", L"*cancel*"});
  EXPECT_EQ(answers, (std::vector<std::wstring>{L"<cancel>", L"<cancel>"}));
}

// The user's ESC ends the command: its further prompts are cancelled without taking input, so
// the next line runs as a command. An ESC a program posted cancels only the prompt it answers.
TEST_F(Processor, TheUsersEscapeCancelsEveryFurtherPromptOfTheCommand) {
  // After "*cancel*" the third prompt is cancelled without taking a line, so T_GREET runs as the
  // next command.
  std::wstring out = RunLines({L"T_THRICE", L"one", L"*cancel*", L"T_GREET"});
  EXPECT_EQ(answers, (std::vector<std::wstring>{L"one", L"<cancel> (break)", L"<cancel> (break)"}));
  EXPECT_TRUE(Contains(out, L"Command: T_GREET\nHello world, 5%")) << zhost::ToUtf8(out);

  answers.clear();
  RunLines({L"T_POSTTHRICE", L"one", L"two"});
  EXPECT_EQ(answers, (std::vector<std::wstring>{L"<cancel>", L"one", L"two"}));

  answers.clear();
  RunLines({L"T_THRICE", L"a", L"b", L"c"});
  EXPECT_EQ(answers, (std::vector<std::wstring>{L"a", L"b", L"c"})) << "the next command starts afresh";
}

TEST_F(Processor, AProgramsCommandTakesItsAnswersAndThePauseFromTheScript) {
  std::wstring out = RunLines({L"T_PROGRAM", L"from the user", L"T_GREET"});
  EXPECT_EQ(answers, (std::vector<std::wstring>{L"1,2", L"from the user", L"2.5", L"<ran>", L"<refused>"}));
  EXPECT_TRUE(Contains(out, L"Unknown command \"NO_SUCH_COMMAND\".")) << zhost::ToUtf8(out);
  EXPECT_TRUE(Contains(out, L"Command: T_GREET\nHello world")) << zhost::ToUtf8(out);
}

TEST_F(Processor, EndOfInputEndsAPrompt) {
  RunLines({L"T_ASK", L"one"});
  EXPECT_EQ(answers, (std::vector<std::wstring>{L"one", L"<none>"}));
}

TEST_F(Processor, QueuedExpressionRunsBeforeTheNextScriptLine) {
  std::wstring out = RunLines({L"T_QUEUE", L"(princ queuedvalue)"});
  // The queued setq runs before the next script line, so princ prints 42.
  EXPECT_TRUE(Contains(out, L"(princ queuedvalue)\n42")) << zhost::ToUtf8(out);
}

TEST_F(Processor, LispAtAPromptAnswersWithItsValue) {
  RunLines({L"T_ASK", L"(strcat \"ab\" \"cd\")", L"(+ 2 3)"});
  EXPECT_EQ(answers, (std::vector<std::wstring>{L"abcd", L"5"}));
}

TEST_F(Processor, UnusableLinesGetAMessageAndThePromptAgain) {
  // The comment line is dropped without an echo, while the unknown command and the unknown
  // directive each get a message.
  std::wstring out = RunLines({L"NOSUCHCMD", L"; a comment", L"%nosuch directive", L"T_GREET"});
  EXPECT_TRUE(Contains(out, L"Command: NOSUCHCMD\nUnknown command \"NOSUCHCMD\"")) << zhost::ToUtf8(out);
  EXPECT_FALSE(Contains(out, L"a comment"));
  EXPECT_TRUE(Contains(out, L"Unknown script directive \"%nosuch\""));
  EXPECT_TRUE(Contains(out, L"Command: T_GREET\nHello world, 5%")) << zhost::ToUtf8(out);
}

TEST_F(Processor, DirectivesComeFromTheirTable) {
  std::vector<std::wstring> seen;
  zhost::CommandProcessor::instance().addDirective(L"probe", [&](const std::wstring& args) { seen.push_back(args); });
  // "%PROBE" reaches the handler registered as "probe", so names match whatever their case. Its
  // argument text reaches the handler, and at a prompt a directive does not use up the answer.
  RunLines({L"%probe one two", L"T_ASK", L"%PROBE three", L"x", L"y"});
  EXPECT_EQ(seen, (std::vector<std::wstring>{L"one two", L"three"}));
  EXPECT_EQ(answers, (std::vector<std::wstring>{L"x", L"y"})) << "directives are not answers";
}

TEST_F(Processor, ExceptionInACommandIsCaught) {
  // The exception is thrown as a pointer, in MFC style, and the processor reports it.
  stack->addCommand(L"TEST_PROC", L"T_THROW", L"T_THROW", ACRX_CMD_MODAL, [] { throw new CInvalidArgException; });
  // "(+ 1 1)" printing 2 shows that the processor keeps reading lines after the exception.
  std::wstring out = RunLines({L"T_THROW", L"(+ 1 1)"});
  EXPECT_TRUE(Contains(out, L"The command T_THROW ended with an exception."));
  EXPECT_TRUE(Contains(out, L"\n2")) << "the host goes on";
}

}  // namespace
