// The workbench's HTTP server and its refusals.
#include "host/web/WorkbenchServer.h"

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <future>
#include <random>
#include <sstream>

#include "host/web/LiveScript.h"
#include "host/win/TextConv.h"

namespace zhost {

namespace {

// At most this many changes are kept for event streams that fall behind; a stream further back
// starts again from a whole state.
constexpr size_t kKeptChanges = 512;

// 32 hex digits of 4 random bits each, 128 bits in all, drawn once per server.
std::string RandomToken() {
  std::random_device random;
  std::string token;
  static const char kHex[] = "0123456789abcdef";
  for (int i = 0; i < 32; ++i) token += kHex[random() & 15];
  return token;
}

// Compares in time independent of where the texts differ.
bool SameSecret(const std::string& a, const std::string& b) {
  // A length mismatch returns at once; texts of equal length are compared through every byte by
  // ORing their differences.
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

void Refuse(httplib::Response& res, int status, const std::string& why) {
  res.status = status;
  res.set_content(why + "\n", "text/plain");
}

void Trace(const std::string& what) { std::fprintf(stderr, "zhost: workbench: %s\n", what.c_str()); }

// One server-sent event: its name line, its data line, and the blank line that ends it.
std::string Event(const char* name, const std::string& data) {
  return std::string("event: ") + name + "\ndata: " + data + "\n\n";
}

}  // namespace

WorkbenchServer::WorkbenchServer(LiveScript& input, WorkbenchServerOptions options,
                                 std::function<std::string()> snapshot)
    : input_(input), options_(std::move(options)), snapshot_(std::move(snapshot)),
      server_(new httplib::Server), token_(RandomToken()) {}

WorkbenchServer::~WorkbenchServer() { stop(); }

// Example: "plan.dwg" passes; "../a", ".hidden", "a/b", "c:x", names with control characters and
// names over 200 bytes fail.
bool WorkbenchServer::PlainFileName(const std::string& name) {
  if (name.empty() || name.size() > 200 || name[0] == '.') return false;
  for (char c : name)
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == ':') return false;
  return true;
}

bool WorkbenchServer::allowed(const std::string& host, const std::string& origin, const std::string& token) const {
  const std::string port = std::to_string(port_);
  // Another host name for the loopback address is a page of another site that rebound its
  // name; another origin is another site's page calling in.
  if (host != "127.0.0.1:" + port && host != "localhost:" + port) return false;
  // A request without an Origin header passes this check; the host and the token must still match.
  if (!origin.empty() && origin != "http://127.0.0.1:" + port && origin != "http://localhost:" + port) return false;
  return SameSecret(token, token_);
}

std::string WorkbenchServer::address() const {
  return "http://127.0.0.1:" + std::to_string(port_) + "/?t=" + token_;
}

bool WorkbenchServer::start(std::string& error) {
  routes();
  server_->set_payload_max_length(options_.maxUpload);
  // A fixed port that cannot be bound gives -1; with port 0 the library picks a free port, and its
  // failure also leaves port_ at or below zero.
  port_ = options_.port ? (server_->bind_to_port("127.0.0.1", options_.port) ? options_.port : -1)
                        : server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) {
    error = "cannot listen on 127.0.0.1 port " + std::to_string(options_.port);
    return false;
  }
  // The listener runs the library's accept loop on its own thread until stop(); an exception there
  // is traced and ends only that loop.
  listener_ = std::thread([this] {
    try {
      server_->listen_after_bind();
    } catch (const std::exception& e) {
      Trace(std::string("the server stopped: ") + e.what());
    } catch (...) {
      Trace("the server stopped on an unknown error");
    }
  });
  return true;
}

void WorkbenchServer::stop() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Setting stopping_ first wakes the event streams waiting on changed_, so their providers
    // return false and the server's stop and the join can finish.
    stopping_ = true;
    changed_.notify_all();
  }
  if (server_) server_->stop();
  if (listener_.joinable()) listener_.join();
}

void WorkbenchServer::publish(std::string change) {
  std::lock_guard<std::mutex> lock(mutex_);
  changes_.push_back(std::move(change));
  // seq_ counts every change ever published, so changes_[i] is change number seq_ -
  // changes_.size() + 1 + i.
  if (changes_.size() > kKeptChanges) changes_.pop_front();
  ++seq_;
  changed_.notify_all();
}

bool WorkbenchServer::takeSnapshot(std::string& state, uint64_t& seq) {
  // The promise is shared because the posted task may still run after this method has returned on
  // a stop.
  auto promise = std::make_shared<std::promise<std::pair<std::string, uint64_t>>>();
  std::future<std::pair<std::string, uint64_t>> result = promise->get_future();
  input_.post([this, promise] {
    try {
      std::string text = snapshot_();
      // publish also runs on the main thread, so seq_ read right after the snapshot is the number
      // the state stands at, with no change in between.
      std::lock_guard<std::mutex> lock(mutex_);
      promise->set_value({std::move(text), seq_});
    } catch (...) {
      Trace("the state for a connecting page could not be gathered");
      promise->set_exception(std::current_exception());
    }
  });
  // The main thread runs the task only while it waits for a line; polling every 200 ms lets a stop
  // end this wait.
  while (result.wait_for(std::chrono::milliseconds(200)) != std::future_status::ready) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_) return false;
  }
  std::tie(state, seq) = result.get();
  return true;
}

void WorkbenchServer::routes() {
  httplib::Server& s = *server_;
  // Every request passes here first: Unhandled lets it reach its route, Handled answers it with
  // 403 instead.
  s.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
    if (allowed(req.get_header_value("Host"), req.get_header_value("Origin"), req.get_param_value("t")))
      return httplib::Server::HandlerResponse::Unhandled;
    Refuse(res, 403, "refused: this workbench takes requests only from its own page with its token");
    return httplib::Server::HandlerResponse::Handled;
  });
  s.set_exception_handler([](const httplib::Request& req, httplib::Response& res, std::exception_ptr error) {
    std::string what = "unknown error";
    try {
      if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
      what = e.what();
    } catch (...) {
    }
    Trace(req.method + " " + req.path + " failed: " + what);
    Refuse(res, 500, "the request failed: " + what);
  });
  // A 413 is the library's answer to a body over maxUpload; any error without a body gets a short
  // text one.
  s.set_error_handler([](const httplib::Request& req, httplib::Response& res) {
    if (res.status == 413) Trace(req.method + " " + req.path + " refused: the request is too large");
    if (res.body.empty()) res.set_content("error " + std::to_string(res.status) + "\n", "text/plain");
  });

  s.Get("/", [this](const httplib::Request&, httplib::Response& res) {
    res.set_header("Cache-Control", "no-store");
    // Its own scripts and requests only, and never inside another site's frame.
    res.set_header("Content-Security-Policy",
                   "default-src 'self' 'unsafe-inline'; img-src 'self' data:; frame-ancestors 'none'");
    res.set_header("X-Frame-Options", "DENY");
    res.set_content(options_.page, "text/html; charset=utf-8");
  });

  s.Post("/input", [this](const httplib::Request& req, httplib::Response& res) {
    // Each line of the body becomes one input line with a trailing CR stripped, so a body
    // "LINE\r\n0,0\r\n" gives two lines.
    std::istringstream lines(req.body);
    std::string line;
    while (std::getline(lines, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      input_.push(FromUtf8(line));
    }
    res.set_content("ok\n", "text/plain");
  });

  s.Post("/upload", [this](const httplib::Request& req, httplib::Response& res) {
    const std::string name = req.get_param_value("name");
    if (!PlainFileName(name)) return Refuse(res, 403, "refused: files are kept only in the workbench's folder");
    // The body goes to a dot-named file first, which PlainFileName keeps from being served, and
    // takes the real name only once fully written.
    const std::string path = options_.folder + "/" + name, temp = options_.folder + "/.upload-" + name;
    {
      std::ofstream out(temp, std::ios::binary | std::ios::trunc);
      out.write(req.body.data(), static_cast<std::streamsize>(req.body.size()));
      if (!out) return Refuse(res, 500, "the file could not be written");
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
      std::remove(temp.c_str());
      return Refuse(res, 500, "the file could not be written");
    }
    res.set_content(name + "\n", "text/plain");
  });

  s.Get(R"(/files/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
    // The name is the rest of the path after /files/ and is checked like an upload's name, so no
    // subfolder or parent can be reached.
    const std::string name = req.matches[1];
    if (!PlainFileName(name)) return Refuse(res, 403, "refused: files are kept only in the workbench's folder");
    std::ifstream in(options_.folder + "/" + name, std::ios::binary);
    if (!in) return Refuse(res, 404, "no such file in the workbench's folder");
    std::ostringstream bytes;
    bytes << in.rdbuf();
    res.set_header("Content-Disposition", "attachment; filename=\"" + name + "\"");
    res.set_content(bytes.str(), "application/octet-stream");
  });

  s.Get("/script", [this](const httplib::Request&, httplib::Response& res) {
    res.set_header("Content-Disposition", "attachment; filename=\"session.scr\"");
    res.set_content(input_.recording(), "text/plain; charset=utf-8");
  });

  s.Get("/events", [this](const httplib::Request&, httplib::Response& res) {
    res.set_header("Cache-Control", "no-store");
    // Each connection keeps its own cursor, the number of the last change it has sent, and a flag
    // asking for a whole state first.
    auto cursor = std::make_shared<uint64_t>(0);
    auto fresh = std::make_shared<bool>(true);
    res.set_chunked_content_provider("text/event-stream", [this, cursor, fresh](size_t, httplib::DataSink& sink) {
      try {
        if (*fresh) {
          std::string state;
          // The first call sends the whole state and sets the cursor to its change number; a stop
          // during that wait ends the stream.
          if (!takeSnapshot(state, *cursor)) return false;
          *fresh = false;
          std::string e = Event("state", state);
          return sink.write(e.data(), e.size());
        }
        std::vector<std::string> out;
        {
          std::unique_lock<std::mutex> lock(mutex_);
          // Waits up to 10 seconds; when nothing new came, a keep-alive comment line is sent so
          // the connection stays open.
          changed_.wait_for(lock, std::chrono::seconds(10), [&] { return stopping_ || seq_ > *cursor; });
          if (stopping_) return false;
          // Example: seq_ 600, cursor 80 and 512 kept: the 520 changes missed are more than are
          // kept, so the next call resends the whole state.
          if (seq_ - *cursor > changes_.size()) {  // fell behind what is kept: start afresh
            *fresh = true;
            return true;
          }
          // Example: seq_ 100, cursor 95 and 100 kept: i runs from 95 to 99, which are changes 96
          // to 100.
          for (size_t i = changes_.size() - (seq_ - *cursor); i < changes_.size(); ++i) out.push_back(changes_[i]);
          *cursor = seq_;
        }
        std::string text = out.empty() ? std::string(": keep-alive\n\n") : std::string();
        for (const std::string& change : out) text += Event("change", change);
        return sink.write(text.data(), text.size());
      } catch (const std::exception& e) {
        Trace(std::string("an event stream ended: ") + e.what());
        return false;
      }
    });
  });
}

}  // namespace zhost
