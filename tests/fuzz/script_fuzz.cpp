// Fuzz target of the script reader and the LISP evaluator: the input is a script, split into
// lines as zhost reads a script file and run by the command processor on a fresh drawing, with
// the host's commands, directives and LISP. What would reach outside the process (opening,
// saving and loading files or modules) is refused, so any input is safe to run.
// ZkScriptFuzzOne is the target's body, which the replay test calls in the normal build; the
// libFuzzer entry exists only in the fuzz build.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/ap/AcApDocManager.h"
#include "host/db/DbDiagnostics.h"
#include "host/ed/CommandLine.h"
#include "host/ed/CommandProcessor.h"
#include "host/ed/LispInterpreter.h"
#include "host/shell/HostCommands.h"
#include "host/shell/ScriptSource.h"
#include "host/win/Console.h"

namespace {

zhost::lisp::ValuePtr RefusedLispFunction(zhost::lisp::Interpreter&, const std::vector<zhost::lisp::ValuePtr>&) {
  throw zhost::lisp::LispError{L"files and modules are out of the fuzz target's reach"};
}

void SetUpHostOnce() {
  static bool done = false;
  if (done) return;
  done = true;
  zhost::SetDbDiagnosticsQuiet(true);
  zhost::Console::instance().setQuiet(true);
  zhost::CommandProcessor& processor = zhost::CommandProcessor::instance();
  zhost::RegisterHostCommands();
  zhost::RegisterScriptDirectives();
  for (const wchar_t* name : {L"OPEN", L"SAVE", L"QSAVE", L"SAVEAS", L"APPLOAD", L"ARXLOAD", L"ARXUNLOAD"})
    processor.addBuiltin(name, [] { zhost::PrintLine(L"Refused in the fuzz target."); });
  zhost::lisp::Interpreter& lisp = zhost::lisp::Interpreter::instance();
  for (const wchar_t* name : {L"load", L"vl-load-all", L"arxload", L"arxunload"}) lisp.defineBuiltin(name, RefusedLispFunction);
}

}  // namespace

extern "C" int ZkScriptFuzzOne(const uint8_t* data, size_t size) {
  SetUpHostOnce();
  std::vector<std::wstring> lines;
  zhost::SplitScriptText(std::string(reinterpret_cast<const char*>(data), size), lines);
  zhost::CommandProcessor& processor = zhost::CommandProcessor::instance();
  processor.reset();
  acDocManagerPtr()->newDocument();
  zhost::LinesSource source(std::move(lines));
  processor.setSource(&source);
  processor.run();
  processor.setSource(nullptr);
  acDocManagerPtr()->shutdown();
  zhost::Console::instance().clearTranscript();
  zhost::Console::instance().clearAnswers();
  return 0;
}

#ifdef ZK_FUZZ_ENTRY
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return ZkScriptFuzzOne(data, size); }
#endif
