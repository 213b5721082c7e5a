// Answering prompts from script lines in a test or benchmark program: lines run at the command
// prompt, and lines fed to code that asks for input while it runs.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/ed/CommandProcessor.h"
#include "host/win/Console.h"

namespace zktest {

// Runs the lines at the command prompt and returns what they added to the transcript.
inline std::wstring RunLines(const std::vector<std::wstring>& lines) {
  zhost::Console& console = zhost::Console::instance();
  const size_t before = console.transcript().size();
  zhost::LinesSource source(lines);
  zhost::CommandProcessor& processor = zhost::CommandProcessor::instance();
  processor.setSource(&source);
  processor.run();
  processor.setSource(nullptr);
  processor.clearQuit();
  return console.transcript().substr(before);
}

// Runs fn with lines as the user's answers, then resets the command processor so that nothing
// of them is left for the next run; returns what was added to the transcript.
inline std::wstring WithAnswers(const std::vector<std::wstring>& lines, const std::function<void()>& fn) {
  zhost::Console& console = zhost::Console::instance();
  const size_t before = console.transcript().size();
  zhost::LinesSource source(lines);
  zhost::CommandProcessor& processor = zhost::CommandProcessor::instance();
  processor.setSource(&source);
  fn();
  processor.setSource(nullptr);
  processor.reset();
  return console.transcript().substr(before);
}

}  // namespace zktest
