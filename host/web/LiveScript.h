// The workbench's input: the lines the page sends (each user action one line, as a script
// writes it), taken by the command processor on the main thread exactly as from a script file,
// and the session recorded as the script that replays it.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "host/ed/CommandProcessor.h"

namespace zhost {

class LiveScript : public LineSource {
 public:
  // `waiting` runs on the main thread each time the processor waits for a line that has not
  // come yet (the moment to show the user what changed).
  explicit LiveScript(std::function<void()> waiting);

  // Any thread: a line of input; the end of the input (nextLine then returns false).
  void push(const std::wstring& line);
  void close();
  // Any thread: work for the main thread, run while it waits for a line (not recorded).
  void post(std::function<void()> task);

  // The main thread: the next line, waiting for it. Each line given out is recorded.
  bool nextLine(std::wstring& line) override;
  // The main thread: the last line given out moves before the line that started the running
  // command, where a script queues an answer for a message box that comes later.
  void moveLastBeforeCommand();

  // Any thread: the recorded session as script text (UTF-8, one line each).
  std::string recording() const;

 private:
  std::function<void()> waiting_;
  mutable std::mutex mutex_;
  std::condition_variable arrived_;
  std::deque<std::wstring> queue_;
  std::deque<std::function<void()>> tasks_;
  bool closed_ = false;
  std::vector<std::wstring> recorded_;
  size_t commandStart_ = 0;  // index in recorded_ of the line taken at the last command prompt
};

}  // namespace zhost
