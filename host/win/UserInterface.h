// The screen that the host's modal elements show on, one small interface with one backend per
// file: the headless one (HeadlessUserInterface.cpp), which leaves every answer to the script,
// and the browser workbench's (host/web/WebUserInterface.cpp). Dialogs, menus and module code
// call the host's functions as always and never learn which backend runs.
#pragma once

#include <string>
#include <vector>

#include "host/win/WinTypes.h"

namespace zhost {

// A message box as the user sees it; button names are those "%answer" takes.
struct MessageBoxView {
  std::wstring caption;
  std::wstring text;
  std::wstring icon;  // information, warning, error, question or none
  std::vector<std::wstring> buttons;
  size_t defaultButton = 0;
};

class UserInterface {
 public:
  virtual ~UserInterface() = default;
  // A message box that no queued answer decides: true with the name of the button the user
  // chose; false lets the default button answer.
  virtual bool askMessageBox(const MessageBoxView& box, std::wstring& answer) = 0;
  // A pop-up menu starts waiting for the user's choice, and stops (chosen or cancelled).
  virtual void popupMenuShown(HMENU menu) = 0;
  virtual void popupMenuClosed() = 0;
};

// The backend that runs: the headless one unless another is installed.
UserInterface& CurrentUserInterface();
// Installs a backend (null: the headless one again); the caller keeps it alive meanwhile.
void InstallUserInterface(UserInterface* backend);
// The headless backend.
UserInterface& HeadlessUserInterface();

}  // namespace zhost
