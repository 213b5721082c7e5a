// The browser backend of the user interface: a message box waits for the person's button on
// the page, which sends it as an "%answer" line; a waiting pop-up menu is shown on the page.
#pragma once

#include "host/win/UserInterface.h"

namespace zhost {

class LiveScript;
class WorkbenchView;

class WebUserInterface : public UserInterface {
 public:
  WebUserInterface(LiveScript& input, WorkbenchView& view) : input_(input), view_(view) {}
  bool askMessageBox(const MessageBoxView& box, std::wstring& answer) override;
  void popupMenuShown(HMENU menu) override;
  void popupMenuClosed() override;

 private:
  LiveScript& input_;
  WorkbenchView& view_;
};

}  // namespace zhost
