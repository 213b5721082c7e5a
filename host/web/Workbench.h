// zhost --serve: the session driven from the workbench page in a browser.
#pragma once

#include <string>
#include <vector>

namespace zhost {

struct WorkbenchOptions {
  int port = 8150;                   // 0: any free port
  std::string folder = "workbench";  // created when missing; the session works inside it
  std::vector<std::string> scripts;  // run first, as the session's first lines
};

// Serves the page and runs the command processor on the page's input until QUIT or the end of
// the input. False with a message on standard error when the server cannot start.
bool RunWorkbench(const WorkbenchOptions& options);

}  // namespace zhost
