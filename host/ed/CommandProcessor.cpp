// The command prompt loop, input order, command lookup and CMDNAMES.
#include "host/ed/CommandProcessor.h"

#include <charconv>

#include "host/ed/AcEdCommandStack.h"
#include "host/ed/CommandLine.h"
#include "host/ed/EditorReactor.h"
#include "host/ed/SelectionSet.h"
#include "host/ed/LispInterpreter.h"
#include "host/ed/LispValue.h"
#include "host/ed/UpperCase.h"
#include "host/mfc/Exceptions.h"
#include "host/rx/AcRxDynamicLinker.h"
#include "host/rx/ads.h"
#include "host/win/Console.h"
#include "host/win/MessageQueue.h"

namespace zhost {

namespace {

// Unlike TrimAnswer, this also strips carriage returns and line feeds, so a script line's CR or a
// blank line trims to empty.
std::wstring Trim(const std::wstring& s) {
  size_t b = s.find_first_not_of(L" \t\r\n");
  if (b == std::wstring::npos) return L"";
  size_t e = s.find_last_not_of(L" \t\r\n");
  return s.substr(b, e - b + 1);
}

bool IsCancel(const std::wstring& text) { return SameUpper(Trim(text), L"*CANCEL*"); }

// The name of a "%name args" line.
std::wstring DirectiveName(const std::wstring& line) {
  // Skips the leading '%'. With no blank after the name, the whole body is the name.
  std::wstring body = Trim(line.substr(1));
  return body.substr(0, body.find_first_of(L" \t"));
}

void Echo(const std::wstring& text) {
  Console::instance().print(text);
  // Marking the echo lets WriteText start module output on a fresh line.
  MarkInputEchoed();
}

// A number in the shortest text that reads back as the same value ("inf", "nan" as they are,
// so a prompt can refuse them as out of range).
std::wstring ExactNumber(double value) {
  char buffer[64];
  // std::to_chars without a precision writes the shortest form that reads back exactly: 1.0 gives
  // "1" and 0.1 gives "0.1".
  auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::wstring(buffer, written.ptr);
}

// What a LISP value answers at a prompt: a number, or a list of two or three numbers as the
// point x,y[,z], with every digit the value has; anything else as princ prints it.
std::wstring AnswerText(const lisp::ValuePtr& value) {
  if (lisp::IsNumber(value)) {
    // An integer keeps princ's text, and a real such as 2.5 becomes "2.5" through ExactNumber.
    return value->type == lisp::Type::kInt ? lisp::Princ(value) : ExactNumber(lisp::NumberOf(value));
  }
  std::vector<lisp::ValuePtr> items = lisp::ToVector(value);
  bool point = items.size() == 2 || items.size() == 3;
  for (const lisp::ValuePtr& item : items) point = point && lisp::IsNumber(item);
  // A list of two or three numbers is a point, so (1 2.5) answers "1,2.5". A four-element list, or
  // one holding a string, falls back to princ.
  if (!point) return lisp::Princ(value);
  std::wstring text;
  for (const lisp::ValuePtr& item : items) text += (text.empty() ? L"" : L",") + ExactNumber(lisp::NumberOf(item));
  return text;
}

// Reactor callbacks are module code: the editor reports what they throw.
template <class Fn>
void NotifyEditor(Fn fn) {
  acedEditor->notify(fn);
}

// Runs fn; what it throws is reported with the failure line, not passed on.
void RunReported(const std::function<void()>& fn, const wchar_t* failure) {
  // MFC exceptions are thrown as pointers that the catcher must Delete. Nothing thrown escapes to
  // the prompt loop.
  try {
    fn();
  } catch (CException* e) {
    e->Delete();
    PrintLine(failure);
  } catch (...) {
    PrintLine(failure);
  }
}

// The document layer's steps around an input.
void RunHostStep(const std::function<void()>& step) {
  if (step) RunReported(step, L"The document lock of the command line ended with an exception.");
}

}  // namespace

CommandProcessor& CommandProcessor::instance() {
  static CommandProcessor processor;
  return processor;
}

CommandProcessor::CommandProcessor() = default;

// Names are stored upper case, so lookup ignores case. Adding a name again replaces its function.
void CommandProcessor::addBuiltin(const std::wstring& name, BuiltinFn fn) { builtins_[UpperCase(name)] = std::move(fn); }

void CommandProcessor::addDirective(const std::wstring& name, DirectiveFn fn) {
  directives_[UpperCase(name)] = std::move(fn);
}

void CommandProcessor::reset() {
  // Builtins, directives, the source and the command scope are left as registered.
  posted_.clear();
  lineRest_.clear();
  lookahead_.clear();
  unread_.clear();
  active_.clear();
  running_.clear();
  lispDepth_ = 0;
  lispCancelled_ = false;
  lispUserCancelled_ = false;
  lastCommand_.clear();
  promptRequested_ = false;
  quit_ = false;
}

std::wstring CommandProcessor::activeCommandNames() const {
  std::wstring names;
  // Names join in start order: LINE interrupted by a transparent ZOOM gives "LINE'ZOOM".
  for (const auto& n : active_) names += (names.empty() ? L"" : L"'") + n;
  return names;
}

void CommandProcessor::post(const std::wstring& text, bool asUser) {
  // Input posted with asUser is stored as not posted, which later makes its cancels count as the
  // user's.
  const bool posted = !asUser;
  std::wstring token;
  bool afterSeparator = true;
  for (size_t i = 0; i < text.size(); ++i) {
    wchar_t c = text[i];
    // ESC or Ctrl+C ends the pending token and queues a cancel. afterSeparator is cleared so that
    // a blank right after it adds no empty input.
    if (c == 27 || c == 3) {
      if (!token.empty()) posted_.push_back({false, token, posted});
      token.clear();
      posted_.push_back({true, L"", posted});
      afterSeparator = false;
      continue;
    }
    // Depth counts parentheses outside strings, and a backslash inside a string skips the next
    // character. An unbalanced expression takes the rest of the text.
    if (c == L'(' && token.empty()) {
      // A LISP expression is one input, blanks and all.
      int depth = 0;
      bool inString = false;
      size_t j = i;
      for (; j < text.size(); ++j) {
        wchar_t d = text[j];
        if (inString) {
          if (d == L'\\') ++j;
          else if (d == L'"') inString = false;
        } else if (d == L'"') {
          inString = true;
        } else if (d == L'(') {
          ++depth;
        } else if (d == L')' && --depth == 0) {
          break;
        }
      }
      token = text.substr(i, j - i + 1);
      // The expression stays in token until the next separator or the end of the text pushes it.
      i = j;
      continue;
    }
    if (c == L' ' || c == L'\n' || c == L'\r') {
      if (!token.empty() || afterSeparator) posted_.push_back({false, token, posted});
      token.clear();
      afterSeparator = true;
      continue;
    }
    token += c;
    afterSeparator = false;
  }
  if (!token.empty()) posted_.push_back({false, token, posted});
}

bool CommandProcessor::peekInput() {
  // Input already queued wins over reading the script.
  if (!posted_.empty() || !lineRest_.empty() || !lookahead_.empty()) return true;
  if (!source_) return false;
  std::wstring line;
  for (;;) {
    // Every script line is a gap between inputs: posted messages and due timers come first,
    // and what they post is the next input.
    PumpMessages();
    if (!posted_.empty() || !lookahead_.empty()) return true;
    if (!readLine(line)) break;
    // The CR of a Windows line ending is dropped before the line is checked.
    if (!line.empty() && line.back() == L'\r') line.pop_back();
    std::wstring trimmed = Trim(line);
    // Lines starting with ';' after blanks are script comments and never become input.
    if (!trimmed.empty() && trimmed[0] == L';') continue;
    // Directives run while peeking, before any prompt takes them. One that quits ends the input;
    // one that posts input makes that input come next.
    if (!trimmed.empty() && trimmed[0] == L'%') {
      runDirective(trimmed);
      if (quit_) return false;
      if (!posted_.empty()) return true;
      continue;
    }
    // The line is kept untrimmed, and a blank line becomes an empty input, that is, Enter.
    lookahead_.push_back(line);
    return true;
  }
  return false;
}

bool CommandProcessor::runWithAnswers(const std::wstring& name, const std::vector<ProgramAnswer>& answers) {
  // Saving the outer answers lets an acedCommandS inside a command keep its caller's answers.
  // Whatever the inner command left unread is dropped by the swap back.
  std::deque<ProgramAnswer> outer;
  outer.swap(programAnswers_);
  programAnswers_.assign(answers.begin(), answers.end());
  bool ran = runCommand(name);
  programAnswers_.swap(outer);
  return ran;
}

bool CommandProcessor::nextInput(Input& input) {
  if (!programAnswers_.empty()) {
    ProgramAnswer answer = programAnswers_.front();
    programAnswers_.pop_front();
    // A PAUSE answer is used up here, and the prompt falls through to the ordinary input order.
    if (!answer.pause) {
      // Program answers count as posted, so a "*cancel*" among them is not the user's cancel.
      input = {false, answer.text, true};
      return true;
    }
  }
  if (!lineRest_.empty()) {
    input = {false, lineRest_.front()};
    lineRest_.pop_front();
  } else if (!posted_.empty()) {
    input = posted_.front();
    posted_.pop_front();
  } else if (peekInput() && !lookahead_.empty()) {
    input = {false, lookahead_.front()};
    lookahead_.pop_front();
  } else if (!posted_.empty()) {
    input = posted_.front();
    posted_.pop_front();
  } else {
    return false;
  }
  // A typed "*cancel*", in any case, works like ESC and keeps its posted flag.
  if (!input.cancel && IsCancel(input.text)) {
    input.cancel = true;
    input.text.clear();
  }
  return true;
}

void CommandProcessor::run() {
  while (step()) {
  }
}

bool CommandProcessor::step() {
  if (quit_) return false;
  // LISP queued for the drawing runs before the prompt, and it may request quit.
  runQueuedLisp();
  if (quit_) return false;
  waitingPrompt_ = L"Command: ";
  if (!peekInput()) {
    // With no more input, the prompt is printed only when a program asked for it.
    if (promptRequested_) PrintPrompt(L"Command: ");
    promptRequested_ = false;
    return false;
  }
  PrintPrompt(L"Command: ");
  promptRequested_ = false;
  Input input;
  if (!nextInput(input)) return false;
  Echo(input.cancel ? L"*Cancel*" : input.text);
  if (!input.cancel) execute(input.text);
  // The user's ESC at the command prompt drops the selection; one a program posted does not.
  else if (!input.posted) acedSSSetFirst(nullptr, nullptr);
  return !quit_;
}

void CommandProcessor::execute(const std::wstring& line) {
  std::wstring text = Trim(line);
  // Enter alone repeats the last command that ran; before any command has run, it does nothing.
  if (text.empty()) {
    if (!lastCommand_.empty()) runCommand(lastCommand_);
    return;
  }
  if (text[0] == L'(') {
    runLisp(text);
    return;
  }
  // "CIRCLE 0,0 5" runs CIRCLE with "0,0 5" pushed as one next input, ahead of posted input and
  // the script.
  std::wstring name = text, rest;
  size_t blank = text.find_first_of(L" \t");
  if (blank != std::wstring::npos) {
    name = text.substr(0, blank);
    rest = Trim(text.substr(blank));
    lineRest_.push_front(rest);
  }
  if (runCommand(name)) {
    lastCommand_ = name;
    return;
  }
  // An unknown name drops the rest of its line, so the next prompt does not take it.
  lineRest_.clear();
  std::wstring unknown = UpperCase(name);
  NotifyEditor([&](AcEditorReactor* r) { r->unknownCommand(unknown.c_str(), nullptr); });
  PrintLine(L"Unknown command \"" + UpperCase(name) + L"\". Type a command name, or a LISP expression in parentheses.");
}

bool CommandProcessor::runCommand(const std::wstring& typed) {
  // Returning true counts as handled, so no unknown-command message follows.
  if (scope_.applicationContext && scope_.applicationContext()) {
    PrintLine(L"No command runs in the application context; \"" + UpperCase(typed) + L"\" was not run.");
    return true;
  }
  std::wstring name = typed;
  bool global = false, builtinFirst = false;
  // Prefixes may come in any number and order: "._LINE" sets global and builtinFirst and leaves
  // LINE. '-' and '\'' are stripped with no other effect here.
  while (!name.empty() && (name[0] == L'_' || name[0] == L'-' || name[0] == L'.' || name[0] == L'\'')) {
    global = global || name[0] == L'_';
    builtinFirst = builtinFirst || name[0] == L'.';
    name.erase(0, 1);
  }
  if (name.empty()) return false;
  // A refusal also counts as handled, and its message is shown instead.
  if (scope_.refusal) {
    const std::wstring refused = scope_.refusal(UpperCase(name));
    if (!refused.empty()) {
      PrintLine(refused);
      return true;
    }
  }
  // Search order is a builtin when '.' was typed, then the command stack, then builtins, then a
  // LISP function C:NAME.
  auto builtin = builtins_.find(UpperCase(name));
  if (builtinFirst && builtin != builtins_.end()) {
    BuiltinFn fn = builtin->second;
    runNamed(builtin->first, fn);
    return true;
  }
  if (AcEdCommandStack* stack = CommandStack()) {
    if (AcEdCommand* cmd = stack->lookupAnyName(name, global)) {
      AcRxFunctionPtr fn = cmd->functionAddr();
      std::wstring owner = cmd->ownerApp();
      // The function and its owner are copied into the lambda, and reactors hear the command's
      // global name in upper case.
      runNamed(UpperCase(cmd->globalName()), [fn, owner] {
        AppScope scope(owner);
        fn();
      });
      return true;
    }
  }
  if (builtin != builtins_.end()) {
    BuiltinFn fn = builtin->second;
    runNamed(builtin->first, fn);
    return true;
  }
  lisp::Interpreter& lisp = lisp::Interpreter::instance();
  std::wstring function = L"C:" + UpperCase(name);
  if (!lisp.isFunction(function)) return false;
  std::wstring typedName = L"(" + function + L")";
  NotifyEditor([&](AcEditorReactor* r) { r->lispWillStart(typedName.c_str()); });
  enterLisp();
  asLispInput([&] {
    try {
      lisp::ValuePtr value = lisp.call(function, {});
      if (!lisp::IsVoid(value)) WriteText(lisp::Prin1(value));
    } catch (const lisp::LispError& e) {
      PrintLine(L"; error: " + e.message);
    }
  });
  // This is cancelled only when it was the outermost LISP and a cancel was noted during it.
  bool cancelled = leaveLisp();
  NotifyEditor([&](AcEditorReactor* r) { cancelled ? r->lispCancelled() : r->lispEnded(); });
  return true;
}

void CommandProcessor::failCommand() {
  // Only the innermost running command is marked; outside a command this does nothing.
  if (!running_.empty()) running_.back().outcome = kFailed;
}

void CommandProcessor::noteCancel(bool byUser) {
  if (!running_.empty()) {
    Running& command = running_.back();
    // A cancel never turns a failure into a cancel, and the user flag stays set once raised.
    if (command.outcome == kCompleted) command.outcome = kCancelled;
    command.userCancelled = command.userCancelled || byUser;
  }
  // A cancel inside LISP is also noted for the outermost expression, so leaveLisp reports it.
  if (lispDepth_ > 0) {
    lispCancelled_ = true;
    lispUserCancelled_ = lispUserCancelled_ || byUser;
  }
}

bool CommandProcessor::userCancelled() const {
  // Inside a command, the command's own flag decides, even when LISP is running around it.
  if (!running_.empty()) return running_.back().userCancelled;
  return lispDepth_ > 0 && lispUserCancelled_;
}

void CommandProcessor::enterLisp() {
  // The flags reset only when the outermost expression starts, so nested expressions share them.
  if (++lispDepth_ > 1) return;
  lispCancelled_ = false;
  lispUserCancelled_ = false;
}

// True when the outermost expression ended and was cancelled.
bool CommandProcessor::leaveLisp() { return --lispDepth_ == 0 && lispCancelled_; }

void CommandProcessor::runNamed(const std::wstring& name, const std::function<void()>& body) {
  // Steps run in this order: lock, commandWillStart, begin, body, end, the outcome reactor,
  // unlock. Each step after the body runs even when the body threw.
  active_.push_back(name);
  running_.push_back(Running());
  RunHostStep(scope_.lock);
  NotifyEditor([&](AcEditorReactor* r) { r->commandWillStart(name.c_str()); });
  try {
    // begin is inside the try, so an exception from it marks the command failed and skips the
    // body.
    if (scope_.begin) scope_.begin(name);
    body();
  } catch (CException* e) {
    e->Delete();
    running_.back().outcome = kFailed;
    PrintLine(L"The command " + name + L" ended with an exception.");
  } catch (...) {
    running_.back().outcome = kFailed;
    PrintLine(L"The command " + name + L" ended with an exception.");
  }
  if (scope_.end) RunReported([&] { scope_.end(name); }, L"The end of the command's undo group ended with an exception.");
  // Copied before the pop, because noteCancel below then applies to the outer command.
  const Running ended = running_.back();
  const Outcome outcome = ended.outcome;
  NotifyEditor([&](AcEditorReactor* r) {
    if (outcome == kCompleted) r->commandEnded(name.c_str());
    else if (outcome == kCancelled) r->commandCancelled(name.c_str());
    else r->commandFailed(name.c_str());
  });
  RunHostStep(scope_.unlock);
  running_.pop_back();
  active_.pop_back();
  // The user's ESC ends the command that this one interrupted as well.
  if (ended.userCancelled) noteCancel(true);
  // Only the end of the outermost command clears the used pickfirst selection.
  if (active_.empty()) ClearUsedPickfirst();
}

void CommandProcessor::runLisp(const std::wstring& text) {
  NotifyEditor([&](AcEditorReactor* r) { r->lispWillStart(text.c_str()); });
  enterLisp();
  asLispInput([&] {
    lisp::ValuePtr value;
    // As on the command line, the value follows what the expression printed itself.
    if (lisp::Interpreter::instance().evalText(text, &value) && !lisp::IsVoid(value)) WriteText(lisp::Prin1(value));
  });
  bool cancelled = leaveLisp();
  NotifyEditor([&](AcEditorReactor* r) { cancelled ? r->lispCancelled() : r->lispEnded(); });
}

void CommandProcessor::asLispInput(const std::function<void()>& body) {
  // The unlock runs even when the body throws, since RunReported catches everything.
  RunHostStep(scope_.lock);
  RunReported(body, L"; error: an exception ended the evaluation");
  RunHostStep(scope_.unlock);
}

void CommandProcessor::runQueuedLisp() {
  lisp::Interpreter& lisp = lisp::Interpreter::instance();
  if (!lisp.hasQueued()) return;
  asLispInput([&] { lisp.runQueued(); });
}

void CommandProcessor::runDirective(const std::wstring& line) {
  std::wstring body = Trim(line.substr(1));
  size_t blank = body.find_first_of(L" \t");
  std::wstring name = DirectiveName(line);
  std::wstring args = blank == std::wstring::npos ? L"" : Trim(body.substr(blank));
  // The line is printed before lookup, so unknown directives show in the transcript too.
  PrintLine(line);
  auto it = directives_.find(UpperCase(name));
  if (it == directives_.end()) {
    PrintLine(L"Unknown script directive \"%" + name + L"\"; the line is ignored.");
    return;
  }
  DirectiveFn fn = it->second;
  try {
    // A copy of the function runs, so a directive that adds or replaces directives does not change
    // the one running.
    fn(args);
  } catch (CException* e) {
    e->Delete();
    PrintLine(L"The directive %" + name + L" ended with an exception.");
  } catch (...) {
    PrintLine(L"The directive %" + name + L" ended with an exception.");
  }
}

bool CommandProcessor::readLine(std::wstring& line) {
  if (!unread_.empty()) {
    line = unread_.front();
    unread_.pop_front();
    return true;
  }
  return source_ && source_->nextLine(line);
}

bool CommandProcessor::runDirectiveLine(const wchar_t* only) {
  // Queued input comes before the script's next line, so no directive runs while any is pending.
  if (!posted_.empty() || !lineRest_.empty() || !lookahead_.empty() || !source_ || quit_) return false;
  std::wstring line;
  while (readLine(line)) {
    if (!line.empty() && line.back() == L'\r') line.pop_back();
    std::wstring trimmed = Trim(line);
    if (!trimmed.empty() && trimmed[0] == L';') continue;
    if (trimmed.empty() || trimmed[0] != L'%') {
      // Any other line, a blank one included, is held as the next input rather than lost.
      lookahead_.push_back(line);
      return false;
    }
    if (only && !SameUpper(DirectiveName(trimmed), only)) {
      // A different directive goes back to the front of unread_. With only "color", a "%button ok"
      // line is read again later.
      unread_.push_front(line);
      return false;
    }
    runDirective(trimmed);
    return !quit_;
  }
  return false;
}

int CommandProcessor::getInput(const std::wstring& prompt, std::wstring& line) {
  if (userCancelled()) return RTCAN;
  // A prompt inside a directive (a dialog's button that selects) gives the outer one back.
  struct RestorePrompt {
    std::wstring& prompt;
    std::wstring outer;
    ~RestorePrompt() { prompt = outer; }
  } restore{waitingPrompt_, waitingPrompt_};
  for (;;) {
    waitingPrompt_ = prompt;
    // Peeking first lets pumped messages and directives run before the prompt is printed. The
    // prompt is printed even when no input follows.
    bool available = peekInput();
    PrintPrompt(prompt);
    Input input;
    if (!available || !nextInput(input)) return RTNONE;
    Echo(input.cancel ? L"*Cancel*" : input.text);
    if (input.cancel) {
      // A posted cancel answers only this prompt, while a typed one marks the command as cancelled
      // by the user.
      noteCancel(!input.posted);
      return RTCAN;
    }
    std::wstring text = Trim(input.text);
    // Answers that are not LISP are returned untrimmed.
    if (text.empty() || text[0] != L'(') {
      line = input.text;
      return RTNORM;
    }
    // A LISP expression at a prompt answers with its value.
    lisp::ValuePtr value;
    // An expression that fails or gives nothing asks again, while (list 1 2.5) answers "1,2.5".
    if (!lisp::Interpreter::instance().evalText(text, &value) || !value || lisp::IsVoid(value)) continue;
    line = AnswerText(value);
    return RTNORM;
  }
}

}  // namespace zhost
