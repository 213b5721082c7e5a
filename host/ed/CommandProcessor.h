// The command processor: reads the input (posted input first, then queued LISP, then the
// script), runs commands, LISP lines and directives at the "Command:" prompt, and gives running
// commands their answers. Each input is echoed after its prompt as the command line shows it.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace zhost {

class LineSource {
 public:
  virtual ~LineSource() = default;
  // The next line, without its line break; false at the end.
  virtual bool nextLine(std::wstring& line) = 0;
};

// Lines held in memory (a script given as text).
class LinesSource : public LineSource {
 public:
  explicit LinesSource(std::vector<std::wstring> lines) : lines_(std::move(lines)) {}
  bool nextLine(std::wstring& line) override {
    if (next_ >= lines_.size()) return false;
    line = lines_[next_++];
    return true;
  }

 private:
  std::vector<std::wstring> lines_;
  size_t next_ = 0;
};

class CommandProcessor {
 public:
  static CommandProcessor& instance();

  typedef std::function<void()> BuiltinFn;
  typedef std::function<void(const std::wstring& args)> DirectiveFn;

  // The host's own commands (looked up after the registered ones, or first with a "." prefix).
  void addBuiltin(const std::wstring& name, BuiltinFn fn);
  // Script directives: "%name args".
  void addDirective(const std::wstring& name, DirectiveFn fn);

  void setSource(LineSource* source) { source_ = source; }
  // Runs the command prompt until the input ends or the session is to end.
  void run();
  // One input at the command prompt; false when there is none (or the session ends).
  bool step();
  // A line as typed at the command prompt (without echo).
  void execute(const std::wstring& line);
  // Runs a command by name (prefixes "_", "-", "." accepted); false when there is none.
  bool runCommand(const std::wstring& name);
  // Runs body as the host command `name` that no one types (a grip edit): reactors, document
  // lock and undo group as for any command.
  void runHostCommand(const std::wstring& name, const BuiltinFn& body) { runNamed(name, body); }

  // Input for a prompt of a running command: prints the prompt, takes the next input and echoes
  // it. Returns RTNORM, RTCAN (ESC, "*cancel*") or RTNONE (no more input). Once the user has
  // cancelled the running command (or LISP expression), every further prompt of it returns RTCAN
  // at once without reading: code that goes on after a cancel cannot take the next lines.
  int getInput(const std::wstring& prompt, std::wstring& line);

  // Whether the user has cancelled the running command (or LISP expression). An ESC that a
  // program posted (acedPostCommand) cancels the one prompt it answers and is not counted.
  bool userCancelled() const;

  // Runs the script's next line when it is a directive (with `only`, that directive; comments are
  // passed over) and returns true; false, leaving the line to be read as usual, when it is
  // anything else or there is none. Modal dialogs and waiting pop-up menus take the user's
  // actions this way.
  bool runDirectiveLine(const wchar_t* only = nullptr);

  // Runs a command for a program (acedCommandS) with its answers to the command's prompts in
  // order, before any other input; an empty optional (a pause) lets the script answer that
  // prompt. Answers the command does not take are dropped. False when there is no such command.
  struct ProgramAnswer {
    bool pause = false;
    std::wstring text;
  };
  bool runWithAnswers(const std::wstring& name, const std::vector<ProgramAnswer>& answers);

  // Puts text back as the next input (the rest of an answer that ended at a blank).
  void pushInput(const std::wstring& text) { lineRest_.push_front(text); }

  // What the document layer does around every command and around LISP typed or queued at the
  // command prompt: lock takes the automatic document lock before commandWillStart (before the
  // evaluation), unlock gives it back after commandEnded (after the evaluation); a command's
  // undo group begins after commandWillStart and ends before commandEnded. While
  // applicationContext() is true no command runs; a command (by its upper-case name) for which
  // refusal gives a message does not run, and the message is shown.
  struct CommandScope {
    std::function<void()> lock;
    std::function<void()> unlock;
    std::function<void(const std::wstring& name)> begin;
    std::function<void(const std::wstring& name)> end;
    std::function<bool()> applicationContext;
    std::function<std::wstring(const std::wstring& name)> refusal;
  };
  void setCommandScope(CommandScope scope) { scope_ = std::move(scope); }
  // Runs the current drawing's queued LISP as at the command prompt.
  void runQueuedLisp();
  // The running command reports a failure: its reactors hear commandFailed.
  void failCommand();

  // Queues input before the script's next line. ESC (27) and Ctrl+C (3) are cancels. Input a
  // program posts cancels only the one prompt it answers; with asUser it counts as typed (the
  // user's choice in the host's own context menu), so a cancel ends the running command.
  void post(const std::wstring& text, bool asUser = false);
  void requestPrompt() { promptRequested_ = true; }
  void requestQuit() { quit_ = true; }
  bool quitRequested() const { return quit_; }
  void clearQuit() { quit_ = false; }

  // CMDNAMES: the names of the running commands, upper case, joined by "'".
  std::wstring activeCommandNames() const;
  bool idle() const { return active_.empty(); }
  // The prompt whose input is being read ("Command: " at the command prompt).
  const std::wstring& waitingPrompt() const { return waitingPrompt_; }
  // The command that Enter at the command prompt repeats ("" before the first one).
  const std::wstring& lastCommand() const { return lastCommand_; }
  // Clears posted input and state between sessions (tests).
  void reset();

 private:
  CommandProcessor();
  struct Input {
    bool cancel = false;
    std::wstring text;
    bool posted = false;  // put there by acedPostCommand, not typed
  };
  bool nextInput(Input& input);
  // The next script line: one given back first, else the source's.
  bool readLine(std::wstring& line);
  bool peekInput();
  void runLisp(const std::wstring& text);
  void runDirective(const std::wstring& line);
  void runNamed(const std::wstring& name, const std::function<void()>& body);
  void noteCancel(bool byUser);
  void enterLisp();
  bool leaveLisp();
  // Runs body as LISP input at the command prompt (under the document layer's lock).
  void asLispInput(const std::function<void()>& body);

  enum Outcome { kCompleted, kCancelled, kFailed };
  struct Running {
    Outcome outcome = kCompleted;
    bool userCancelled = false;
  };
  std::vector<Running> running_;  // one per running command
  CommandScope scope_;
  int lispDepth_ = 0;
  bool lispCancelled_ = false;
  bool lispUserCancelled_ = false;

  LineSource* source_ = nullptr;
  std::deque<Input> posted_;
  std::deque<std::wstring> lineRest_;   // the rest of a "COMMAND answer" line
  std::deque<ProgramAnswer> programAnswers_;
  std::deque<std::wstring> lookahead_;  // lines read from the source but not used yet
  std::deque<std::wstring> unread_;     // script lines given back unread (directives included)
  std::map<std::wstring, BuiltinFn> builtins_;
  std::map<std::wstring, DirectiveFn> directives_;
  std::vector<std::wstring> active_;
  std::wstring lastCommand_;
  std::wstring waitingPrompt_;
  bool promptRequested_ = false;
  bool quit_ = false;
};

}  // namespace zhost
