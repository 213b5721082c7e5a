// The workbench session: the live script, the page's state after each input, the server and
// the browser backend of the user interface, around the command processor's run.
#include "host/web/Workbench.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "host/ed/CommandProcessor.h"
#include "host/shell/ScriptSource.h"
#include "host/web/LiveScript.h"
#include "host/web/WebUserInterface.h"
#include "host/web/WorkbenchServer.h"
#include "host/web/WorkbenchView.h"
#include "host/win/Console.h"

// The page's bytes and their count, linked into the program; the server sends them as the page at
// "/".
extern "C" const unsigned char zhostWorkbenchPage[];
extern "C" const unsigned long zhostWorkbenchPageSize;

namespace zhost {
namespace {

void Trace(const std::string& what) { std::fprintf(stderr, "zhost: workbench: %s\n", what.c_str()); }

}  // namespace

bool RunWorkbench(const WorkbenchOptions& options) {
  std::error_code ec;
  // A failure to create is not reported here; the directory check below decides.
  std::filesystem::create_directories(options.folder, ec);
  std::string folder = std::filesystem::absolute(options.folder, ec).lexically_normal().string();
  // Without a trailing slash, the server's paths built as folder + "/" + name get a single
  // separator.
  if (!folder.empty() && folder.back() == '/') folder.pop_back();
  if (!std::filesystem::is_directory(folder, ec)) {
    Trace("cannot make the folder \"" + options.folder + "\"");
    return false;
  }
  std::vector<std::wstring> firstLines;
  // Every script is read before anything starts, and one unreadable script ends the run with
  // false.
  for (const std::string& script : options.scripts) {
    std::vector<std::wstring> lines;
    std::string error;
    if (!ReadScriptLines(script, lines, error)) {
      Trace("cannot read script \"" + script + "\": " + error);
      return false;
    }
    firstLines.insert(firstLines.end(), lines.begin(), lines.end());
  }

  WorkbenchView view(folder);
  // Null until the server has started, so the waiting callback publishes nothing before then.
  WorkbenchServer* server = nullptr;
  // After the inputs that came, before waiting for the next: the page sees what changed.
  LiveScript input([&] {
    // Runs on the main thread; a failure to gather the state is traced and the session goes on.
    try {
      nlohmann::json change = view.changes();
      if (server && !change.empty()) server->publish(change.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    } catch (const std::exception& e) {
      Trace(std::string("the page's state could not be gathered: ") + e.what());
    }
  });
  // The scripts' lines are queued before any page can connect, so they run first and open the
  // recording.
  for (const std::wstring& line : firstLines) input.push(line);

  WorkbenchServerOptions serverOptions;
  serverOptions.folder = folder;
  serverOptions.port = options.port;
  serverOptions.page.assign(reinterpret_cast<const char*>(zhostWorkbenchPage), zhostWorkbenchPageSize);
  WorkbenchServer http(input, serverOptions, [&] {
    return view.snapshot().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  });
  std::string error;
  if (!http.start(error)) {
    Trace(error);
    return false;
  }
  server = &http;
  const std::wstring& transcript = Console::instance().transcript();
  // The address is printed on a line of its own even when the transcript ends mid-line.
  if (!transcript.empty() && transcript.back() != L'\n') Console::instance().print(L"\n");
  std::printf("Workbench: %s\n", http.address().c_str());
  std::fflush(stdout);

  std::string home = std::filesystem::current_path(ec).string();
  // Relative file names in commands then resolve inside the folder, where uploads are written and
  // downloads are read.
  if (::chdir(folder.c_str()) != 0) Trace("cannot work in \"" + folder + "\"");
  WebUserInterface web(input, view);
  InstallUserInterface(&web);
  CommandProcessor& processor = CommandProcessor::instance();
  processor.setSource(&input);
  processor.run();
  // The processor's source and the user interface are taken down before the input closes and the
  // server stops, and `server` is cleared so nothing publishes to a stopped server.
  processor.setSource(nullptr);
  InstallUserInterface(nullptr);
  input.close();
  server = nullptr;
  http.stop();
  if (::chdir(home.c_str()) != 0) Trace("cannot go back to \"" + home + "\"");
  return true;
}

}  // namespace zhost
