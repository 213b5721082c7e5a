// The workbench's HTTP server: on 127.0.0.1 only, every request carrying the session's random
// token (query "t"), requests from another origin or for another host name refused, uploads
// limited in size, files read and written only in the workbench's folder by plain names. The
// page's actions arrive as script lines (POST /input) for the live script; the state the main
// thread publishes goes to every page as server-sent events (GET /events): the whole state
// first, then each change.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace zhost {

class LiveScript;

struct WorkbenchServerOptions {
  std::string folder;                  // the workbench's folder (exists)
  int port = 0;                        // 0: any free port
  size_t maxUpload = 64 * 1024 * 1024;  // bytes of one request body
  std::string page;                    // the page served at "/"
};

class WorkbenchServer {
 public:
  // `snapshot` gives the whole state as JSON text; it runs on the main thread (through the
  // live script) when a page connects.
  WorkbenchServer(LiveScript& input, WorkbenchServerOptions options, std::function<std::string()> snapshot);
  ~WorkbenchServer();

  // Binds and starts serving; false with the reason when the port cannot be had.
  bool start(std::string& error);
  void stop();
  int port() const { return port_; }
  const std::string& token() const { return token_; }
  // The page's address with the token.
  std::string address() const;

  // The main thread: a change of state (JSON text) for every connected page.
  void publish(std::string change);

  // A file name that may be read or written in the folder: no folder part, no leading dot.
  static bool PlainFileName(const std::string& name);

 private:
  void routes();
  bool allowed(const std::string& host, const std::string& origin, const std::string& token) const;
  // The whole state and the change number it stands at, from the main thread; false when the
  // server stops first.
  bool takeSnapshot(std::string& state, uint64_t& seq);

  LiveScript& input_;
  WorkbenchServerOptions options_;
  std::function<std::string()> snapshot_;
  std::unique_ptr<httplib::Server> server_;
  std::thread listener_;
  int port_ = 0;
  std::string token_;

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::string> changes_;  // the latest changes; the last one is number seq_
  uint64_t seq_ = 0;
  bool stopping_ = false;
};

}  // namespace zhost
