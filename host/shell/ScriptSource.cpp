// Reading script files and standard input.
#include "host/shell/ScriptSource.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "host/win/TextConv.h"

namespace zhost {

bool ReadScriptLines(const std::string& path, std::vector<std::wstring>& lines, std::string& error) {
  struct stat st;
  // stat runs first, so a missing file reports the system's reason and a folder is refused with
  // its own message before any stream is opened.
  if (::stat(path.c_str(), &st) != 0) {
    error = std::strerror(errno);
    return false;
  }
  if (S_ISDIR(st.st_mode)) {
    error = "it is a folder";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = std::strerror(errno);
    return false;
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  SplitScriptText(bytes.str(), lines);
  return true;
}

void SplitScriptText(std::string data, std::vector<std::wstring>& lines) {
  if (data.compare(0, 3, "\xEF\xBB\xBF") == 0) data.erase(0, 3);
  lines.clear();
  size_t start = 0;
  // A final newline adds no empty last line: for "a" LF, start then equals the size and nothing is
  // pushed, giving one line; "a" LF LF gives "a" and an empty line; "a" LF "b" gives "a" and "b".
  while (start <= data.size()) {
    size_t end = data.find('\n', start);
    if (end == std::string::npos) {
      if (start < data.size()) lines.push_back(FromUtf8(data.substr(start)));
      break;
    }
    std::string line = data.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(FromUtf8(line));
    start = end + 1;
  }
}

ScriptSource::ScriptSource(std::vector<std::string> scripts, std::istream& input)
    : scripts_(std::move(scripts)), input_(input) {}

bool ScriptSource::openNext() {
  while (next_ < scripts_.size()) {
    // next_ advances before the read, so a script that fails is counted once and skipped, not
    // retried; a "-" entry reads no file and switches to standard input.
    const std::string& name = scripts_[next_++];
    lines_.clear();
    line_ = 0;
    fromInput_ = name == "-";
    if (fromInput_) return true;
    std::string error;
    if (ReadScriptLines(name, lines_, error)) return true;
    std::fprintf(stderr, "zhost: cannot read script \"%s\": %s\n", name.c_str(), error.c_str());
    ++failures_;
  }
  return false;
}

bool ScriptSource::nextLine(std::wstring& line) {
  for (;;) {
    // Standard input is read until getline fails, then the next script opens; the first call
    // reaches openNext too, since nothing is open yet; false comes only when every script is used
    // up.
    if (fromInput_) {
      std::string bytes;
      if (std::getline(input_, bytes)) {
        if (!bytes.empty() && bytes.back() == '\r') bytes.pop_back();
        line = FromUtf8(bytes);
        return true;
      }
      fromInput_ = false;
    } else if (line_ < lines_.size()) {
      line = lines_[line_++];
      return true;
    }
    if (!openNext()) return false;
  }
}

}  // namespace zhost
