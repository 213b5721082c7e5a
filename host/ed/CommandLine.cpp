// Command-line output and posting.
#include "host/ed/CommandLine.h"

#include <cstdarg>
#include <vector>

#include "host/ed/CommandProcessor.h"
#include "host/win/Console.h"
#include "host/win/Module.h"
#include "host/win/Window.h"
#include "host/win/WideFormat.h"

// Returns the count of wide characters formatted, not bytes. A null format prints nothing and
// returns 0.
int acutPrintf(const ACHAR* format, ...) {
  if (!format) return 0;
  va_list args;
  va_start(args, format);
  std::wstring text = zhost::FormatWideV(format, args);
  va_end(args);
  zhost::WriteText(text);
  return static_cast<int>(text.size());
}

int acedPostCommandPrompt() {
  zhost::CommandProcessor::instance().requestPrompt();
  return RTNORM;
}

int acedPostCommand(const ACHAR* text) {
  if (!text) return RTERROR;
  zhost::CommandProcessor::instance().post(text);
  return RTNORM;
}

int acedCommandS(int rtype, ...) {
  std::vector<zhost::CommandProcessor::ProgramAnswer> answers;
  va_list args;
  va_start(args, rtype);
  bool valid = true;
  // The first type is rtype itself, and the next type is read after each value. The loop stops at
  // RTNONE or at the first type the switch does not know, whose value is never read.
  for (int type = rtype; type != RTNONE && valid; type = va_arg(args, int)) {
    zhost::CommandProcessor::ProgramAnswer answer;
    switch (type) {
      case RTSTR: {
        const ACHAR* text = va_arg(args, const ACHAR*);
        answer.text = text ? text : L"";
        answer.pause = answer.text == PAUSE;
        break;
      }
      case RTREAL: answer.text = zhost::FormatWide(L"%.12g", va_arg(args, double)); break;
      case RTSHORT:
      // Both are read as int, the type a short is promoted to in a variadic call.
      case RTLONG: answer.text = std::to_wstring(va_arg(args, int)); break;
      case RTPOINT:
      case RT3DPOINT: {
        const double* p = va_arg(args, const double*);
        // RTPOINT prints x and y only, although p[2] is passed. The point {1.5, 2, 0} as RTPOINT
        // gives "1.5,2".
        answer.text = zhost::FormatWide(type == RTPOINT ? L"%.12g,%.12g" : L"%.12g,%.12g,%.12g", p[0], p[1], p[2]);
        break;
      }
      default: valid = false; break;
    }
    answers.push_back(answer);
  }
  va_end(args);
  // The first answer is the command's name, so it must exist and cannot be PAUSE.
  if (!valid || answers.empty() || answers.front().pause) {
    zhost::PrintLine(L"acedCommandS: the command or one of its answers has a type it cannot take.");
    return RTERROR;
  }
  const std::wstring name = answers.front().text;
  answers.erase(answers.begin());
  if (!zhost::CommandProcessor::instance().runWithAnswers(name, answers)) {
    zhost::PrintLine(L"Unknown command \"" + name + L"\".");
    return RTERROR;
  }
  return RTNORM;
}

HINSTANCE acedGetAcadResourceInstance() { return zhost::HostModule(); }

namespace zhost {

static bool AtLineStart() {
  const std::wstring& t = Console::instance().transcript();
  return t.empty() || t.back() == L'\n';
}

void PrintPrompt(const std::wstring& prompt) {
  // Prompts often carry their own leading line break; one line start is enough.
  size_t first = prompt.find_first_not_of(L'\n');
  if (!AtLineStart()) Console::instance().print(L"\n");
  if (first != std::wstring::npos) Console::instance().print(prompt.substr(first));
}

void PrintLine(const std::wstring& text) { PrintPrompt(text); }

namespace {
// -1 matches no transcript length, so no break is added before the first MarkInputEchoed.
size_t echoedAt = static_cast<size_t>(-1);  // transcript length right after the last echo
}

void MarkInputEchoed() { echoedAt = Console::instance().transcript().size(); }

void WriteText(const std::wstring& text) {
  if (text.empty()) return;
  Console& console = Console::instance();
  // After the echo "LINE", acutPrintf(L"done") starts a new line, while "\ndone" is printed as it
  // is.
  if (echoedAt == console.transcript().size() && text[0] != L'\n') console.print(L"\n");
  console.print(text);
}

std::wstring TrimAnswer(const std::wstring& answer) {
  size_t b = answer.find_first_not_of(L" \t");
  if (b == std::wstring::npos) return L"";
  std::wstring t = answer.substr(b, answer.find_last_not_of(L" \t") - b + 1);
  // Only spaces and tabs are trimmed. The quotes are removed only when both ends have one, so a
  // lone " stays.
  if (t.size() >= 2 && t.front() == L'"' && t.back() == L'"') t = t.substr(1, t.size() - 2);
  return t;
}

}  // namespace zhost

HWND adsw_acadMainWnd() { return zhost::MainWindow(); }
