// The installed source of script actions for modal elements.
#include "host/mfc/ScriptActions.h"

#include "host/win/Console.h"
#include "host/win/MessageQueue.h"

namespace zhost {

namespace {
bool (*g_source)(const wchar_t* only) = nullptr;
}

void SetScriptActionSource(bool (*source)(const wchar_t* only)) { g_source = source; }

bool RunNextScriptAction(const wchar_t* only) {
  PumpMessages();  // the gap before the user's next action
  return g_source && g_source(only);
}

bool TakeScriptAnswer(const wchar_t* kind, std::wstring& answer) {
  Console& console = Console::instance();
  if (console.takeAnswer(kind, answer)) return true;
  while (RunNextScriptAction(kind))
    if (console.takeAnswer(kind, answer)) return true;
  return false;
}

}  // namespace zhost
