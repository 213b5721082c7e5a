// Message boxes and pop-up menus on the workbench page.
#include "host/web/WebUserInterface.h"

#include "host/mfc/ScriptActions.h"
#include "host/web/LiveScript.h"
#include "host/web/WorkbenchView.h"
#include "host/win/Console.h"

namespace zhost {

bool WebUserInterface::askMessageBox(const MessageBoxView& box, std::wstring& answer) {
  view_.setMessageBox(&box);
  bool answered = false;
  while (!answered && RunNextScriptAction(L"answer")) answered = Console::instance().takeAnswer(L"messagebox", answer);
  view_.setMessageBox(nullptr);
  // A script answers a box before the input that brings it up: the recording says it so.
  if (answered) input_.moveLastBeforeCommand();
  return answered;
}

void WebUserInterface::popupMenuShown(HMENU menu) { view_.setPopupMenu(menu); }

void WebUserInterface::popupMenuClosed() { view_.setPopupMenu(nullptr); }

}  // namespace zhost
