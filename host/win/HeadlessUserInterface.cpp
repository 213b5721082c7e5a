// The headless backend: the script is the user, so a message box without a queued answer takes
// its default button and a pop-up menu needs no screen.
#include "host/win/UserInterface.h"

#include "host/win/Console.h"

namespace zhost {

namespace {

class Headless : public UserInterface {
 public:
  bool askMessageBox(const MessageBoxView&, std::wstring&) override { return false; }
  void popupMenuShown(HMENU) override {}
  void popupMenuClosed() override {}
};

}  // namespace

UserInterface& HeadlessUserInterface() {
  static Headless headless;
  return headless;
}

UserInterface& CurrentUserInterface() {
  UserInterface* installed = Console::instance().userInterface();
  return installed ? *installed : HeadlessUserInterface();
}

void InstallUserInterface(UserInterface* backend) { Console::instance().setUserInterface(backend); }

}  // namespace zhost
