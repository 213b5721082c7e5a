// The live line source and its recording.
#include "host/web/LiveScript.h"

#include "host/win/TextConv.h"

namespace zhost {

// Keeps the callback run when the main thread is about to wait for a line no one has sent yet.
LiveScript::LiveScript(std::function<void()> waiting) : waiting_(std::move(waiting)) {}

void LiveScript::push(const std::wstring& line) {
  std::lock_guard<std::mutex> lock(mutex_);
  queue_.push_back(line);
  arrived_.notify_all();
}

void LiveScript::close() {
  std::lock_guard<std::mutex> lock(mutex_);
  closed_ = true;
  arrived_.notify_all();
}

void LiveScript::post(std::function<void()> task) {
  std::lock_guard<std::mutex> lock(mutex_);
  tasks_.push_back(std::move(task));
  arrived_.notify_all();
}

bool LiveScript::nextLine(std::wstring& line) {
  bool empty;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The check is made under the lock but acted on after it, so `waiting_` runs only when no line
    // is queued and the input is still open.
    empty = queue_.empty() && !closed_;
  }
  // Shown outside the lock: the page may send the next action meanwhile.
  if (empty && waiting_) waiting_();
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    arrived_.wait(lock, [this] { return !queue_.empty() || !tasks_.empty() || closed_; });
    while (!tasks_.empty()) {
      std::function<void()> task = std::move(tasks_.front());
      tasks_.pop_front();
      // Each task runs with the lock released, so it may push, post or wait on other locks; if the
      // tasks leave no line and no close, the loop waits again.
      lock.unlock();
      task();
      lock.lock();
    }
    if (!queue_.empty() || closed_) break;
  }
  // Lines queued before close are still given out; false comes only once the queue is empty and
  // closed.
  if (queue_.empty()) return false;
  line = queue_.front();
  queue_.pop_front();
  // A line taken while the processor is idle starts a command, so its place is remembered.
  if (CommandProcessor::instance().idle()) commandStart_ = recorded_.size();
  recorded_.push_back(line);
  return true;
}

void LiveScript::moveLastBeforeCommand() {
  std::lock_guard<std::mutex> lock(mutex_);
  // Example: recorded A, B, C with commandStart_ 1 becomes A, C, B with commandStart_ 2; nothing
  // moves when the last line is itself the command's start.
  if (recorded_.empty() || commandStart_ >= recorded_.size() - 1) return;
  std::wstring last = recorded_.back();
  recorded_.pop_back();
  recorded_.insert(recorded_.begin() + static_cast<std::ptrdiff_t>(commandStart_), last);
  ++commandStart_;
}

std::string LiveScript::recording() const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::string text;
  for (const std::wstring& line : recorded_) text += ToUtf8(line) + "\n";
  return text;
}

}  // namespace zhost
