// The script directives: each row names a directive and the function that carries it out.
#include <memory>
#include <string>

#include "host/ap/AcApDocManager.h"
#include "host/ap/AcApDocument.h"
#include "host/ed/CommandLine.h"
#include "host/ed/CommandProcessor.h"
#include "host/ed/DrawingView.h"
#include "host/ed/UpperCase.h"
#include "host/ed/WinMsgFilter.h"
#include "host/mfc/ColorDialog.h"
#include "host/mfc/DialogScripting.h"
#include "host/mfc/ScriptActions.h"
#include "host/shell/HostCommands.h"
#include "host/win/Console.h"
#include "host/win/KeyState.h"
#include "host/win/TextCase.h"
#include "host/win/WinMessages.h"

namespace zhost {

namespace {

// %answer yes|no|ok|cancel|retry|ignore|abort: the answer for the next message box.
void Answer(const std::wstring& args) {
  static const wchar_t* const kAnswers[] = {L"yes", L"no", L"ok", L"cancel", L"retry", L"ignore", L"abort"};
  std::wstring value = args;
  for (auto& c : value) c = static_cast<wchar_t>(c >= L'A' && c <= L'Z' ? c + 32 : c);
  for (const wchar_t* answer : kAnswers) {
    if (value != answer) continue;
    Console::instance().queueAnswer(L"messagebox", value);
    return;
  }
  PrintLine(L"%answer expects yes, no, ok, cancel, retry, ignore or abort, not \"" + args + L"\".");
}

// %file PATH|cancel: the answer for the next file dialog (which checks it).
void File(const std::wstring& args) {
  std::wstring path = args;
  if (path.size() >= 2 && path.front() == L'"' && path.back() == L'"') path = path.substr(1, path.size() - 2);
  if (path.empty()) return PrintLine(L"%file expects a path or cancel.");
  Console::instance().queueAnswer(L"file", path);
}

// %color N|R,G,B|cancel: the answer for the next colour dialog.
void Color(const std::wstring& args) {
  ColorAnswer answer;
  if (!ParseColorAnswer(args, answer))
    return PrintLine(L"%color expects a colour index from 0 to 256, R,G,B (each 0 to 255) or cancel, not \"" + args + L"\".");
  Console::instance().queueAnswer(L"color", args);
}

void SendKeyMessage(UINT message, WPARAM wParam) {
  MSG msg;
  msg.hwnd = DrawingView();
  msg.message = message;
  msg.wParam = wParam;
  GetCursorPos(&msg.pt);
  FilterMessage(&msg);
}

// %key NAME: one stroke of the named key (esc, enter, shift ...), seen by the next key-state
// query; the message filters see its WM_KEYDOWN, WM_CHAR (for a key that types a character)
// and WM_KEYUP.
void Key(const std::wstring& args) {
  int vk = VirtualKeyFromName(args);
  if (!vk) {
    PrintLine(L"%key does not know the key \"" + args + L"\".");
    return;
  }
  PressKey(vk);
  SendKeyMessage(WM_KEYDOWN, static_cast<WPARAM>(vk));
  if (WPARAM ch = CharOfVirtualKey(vk)) SendKeyMessage(WM_CHAR, ch);
  SendKeyMessage(WM_KEYUP, static_cast<WPARAM>(vk));
}

// %document TITLE|#N: the user brings an open drawing to the front (its title, or its place
// among the open drawings from 0), at the command prompt.
void Document(const std::wstring& args) {
  if (!CommandProcessor::instance().idle()) return PrintLine(L"%document switches drawings only at the command prompt.");
  AcApDocManager* docs = acDocManagerPtr();
  std::unique_ptr<AcApDocumentIterator> it(docs->newAcApDocumentIterator());
  const bool byPlace = !args.empty() && args[0] == L'#';
  const std::wstring place = byPlace ? args.substr(1) : std::wstring();
  for (int index = 0; it && !it->done(); it->step(), ++index) {
    AcApDocument* doc = it->document();
    if (byPlace ? place != std::to_wstring(index) : !EqualsNoCase(args, doc->docTitle())) continue;
    docs->activateDocument(doc);
    return PrintLine(L"Current drawing: " + std::wstring(doc->docTitle()) + L".");
  }
  PrintLine(L"%document: no open drawing \"" + args + L"\".");
}

const struct {
  const wchar_t* name;
  void (*run)(const std::wstring& args);
} kDirectives[] = {
    {L"answer", Answer},
    {L"key", Key},
    {L"dialog", RunDialogDirective},
    {L"menu", RunMenuDirective},
    {L"file", File},
    {L"color", Color},
    {L"document", Document},
};

// Modal dialogs and waiting pop-up menus take the script's next directive lines as the
// user's actions.
bool RunDirectiveLine(const wchar_t* only) { return CommandProcessor::instance().runDirectiveLine(only); }

}  // namespace

void RegisterScriptDirectives() {
  for (const auto& row : kDirectives) CommandProcessor::instance().addDirective(row.name, row.run);
  SetScriptActionSource(RunDirectiveLine);
}

}  // namespace zhost
