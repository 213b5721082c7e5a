// SETVAR: asks for a variable name, shows its value and takes a new one of the same kind.
#include "host/ed/SetvarCommand.h"

#include <cstdlib>
#include <cwchar>
#include <string>

#include "host/ed/CommandLine.h"
#include "host/ed/CommandProcessor.h"
#include "host/ed/SysVars.h"
#include "host/ed/UpperCase.h"
#include "host/ed/UserInput.h"
#include "host/win/WideFormat.h"

namespace zhost {

namespace {

// Strips only spaces and tabs from both ends. A line of nothing but blanks becomes "", which
// SetVar treats as no answer.
std::wstring Trim(const std::wstring& s) {
  size_t b = s.find_first_not_of(L" \t");
  if (b == std::wstring::npos) return L"";
  return s.substr(b, s.find_last_not_of(L" \t") - b + 1);
}

// Builds the default shown in angle brackets in the new-value prompt. Reals and each point
// coordinate get four decimals, and strings are quoted, with a null string shown as "". Any other
// kind shows as nothing.
std::wstring ValueText(const resbuf& value) {
  switch (value.restype) {
    case RTSHORT: return std::to_wstring(value.resval.rint);
    case RTLONG: return std::to_wstring(value.resval.rlong);
    case RTREAL: return FormatWide(L"%.4f", value.resval.rreal);
    case RTSTR: return L"\"" + std::wstring(value.resval.rstring ? value.resval.rstring : L"") + L"\"";
    case RTPOINT:
    case RT3DPOINT:
      return FormatWide(L"%.4f,%.4f,%.4f", value.resval.rpoint[0], value.resval.rpoint[1], value.resval.rpoint[2]);
    default: return L"";
  }
}

// The whole text as a number; false for anything else (trailing letters included).
bool ParseLong(const std::wstring& text, long& out) {
  // Checking for empty text first matters because wcstol reads no digits from "" and would still
  // leave end at the terminator. For "12a", end stops at 'a', so the text is refused.
  if (text.empty()) return false;
  wchar_t* end = nullptr;
  long v = std::wcstol(text.c_str(), &end, 10);
  if (*end != L'\0') return false;
  out = v;
  return true;
}

// The typed text as a value of the variable's kind; false (with the reason) when it is not one.
bool ParseValue(short type, const std::wstring& text, resbuf& value, std::wstring& storage, std::wstring& reason) {
  value.restype = type;
  value.rbnext = nullptr;
  long l = 0;
  double r = 0;
  bool outOfRange = false;
  switch (type) {
    case RTSHORT:
      // The range of a short is checked here, so "40000" gets the same "an integer value" reason
      // as a non-number.
      if (!ParseLong(text, l) || l < -32768 || l > 32767) {
        reason = L"an integer value";
        return false;
      }
      value.resval.rint = static_cast<short>(l);
      return true;
    case RTLONG:
      if (!ParseLong(text, l)) {
        reason = L"an integer value";
        return false;
      }
      value.resval.rlong = static_cast<int>(l);
      return true;
    case RTREAL:
      if (!ParseReal(text, r, &outOfRange)) {
        reason = outOfRange ? L"a finite number" : L"a number";
        return false;
      }
      value.resval.rreal = r;
      return true;
    case RTSTR:
      // The string lives in the caller's storage and rstring points into it. So wanted is only
      // valid while storage lives, and it is never passed to FreeValue. Surrounding quotes are
      // stripped so the quoted form shown by ValueText can be typed back; for example, "abc" in
      // quotes stores abc.
      storage = text;
      if (storage.size() >= 2 && storage.front() == L'"' && storage.back() == L'"')
        storage = storage.substr(1, storage.size() - 2);
      // Typing just two quotes leaves storage empty. &storage[0] then points at the terminator,
      // which gives an empty string.
      value.resval.rstring = &storage[0];
      return true;
    case RTPOINT:
    case RT3DPOINT:
      if (!ParsePoint(text, value.resval.rpoint, &outOfRange)) {
        reason = outOfRange ? L"a point with finite coordinates" : L"a point (x,y or x,y,z)";
        return false;
      }
      return true;
    default:
      reason = L"a value this command cannot type";
      return false;
  }
}

// Only string values own memory, which acedGetVar allocates. Other kinds just have the pointer
// field cleared.
void FreeValue(resbuf& value) {
  if (value.restype == RTSTR && value.resval.rstring) std::free(value.resval.rstring);
  value.resval.rstring = nullptr;
}

void SetVar() {
  CommandProcessor& input = CommandProcessor::instance();
  std::wstring name;
  // A cancel, or the end of input, ends the command without a message.
  if (input.getInput(L"Enter variable name: ", name) != RTNORM) return;
  // The name is upper-cased so the messages show the name as the table stores it.
  name = UpperCase(Trim(name));
  if (name.empty()) return;
  resbuf current{};
  if (acedGetVar(name.c_str(), &current) != RTNORM) {
    PrintLine(L"Unknown variable name \"" + name + L"\".");
    return;
  }
  // The new value is parsed as this same kind, so acedSetVar's type checks pass. Refusals can then
  // only come from read-only status, validation or a setter.
  short type = current.restype;
  std::wstring shown = ValueText(current);
  std::wstring text;
  int rc = input.getInput(L"Enter new value for " + name + L" <" + shown + L">: ", text);
  text = Trim(text);
  // Enter or a cancel keeps the value. current is freed on every exit because it may hold an
  // allocated string.
  if (rc != RTNORM || text.empty()) {
    FreeValue(current);
    return;
  }
  resbuf wanted{};
  std::wstring storage, reason;
  if (!ParseValue(type, text, wanted, storage, reason)) {
    PrintLine(name + L" needs " + reason + L"; it keeps " + shown + L".");
    FreeValue(current);
    return;
  }
  if (acedSetVar(name.c_str(), &wanted) != RTNORM) {
    // acedSetVar does not say why it refused. The table is asked afterwards whether the variable
    // is read-only; if it is not, the value was out of range. The extra sentence appears only when
    // the variable lists its valid values.
    const bool readOnly = SysVars::instance().readOnly(name);
    std::wstring valid = SysVars::instance().validValues(name);
    PrintLine(readOnly ? name + L" is read-only; it keeps " + shown + L"."
                       : L"The value " + text + L" is not valid for " + name + L"; it keeps " + shown + L"." +
                             (valid.empty() ? L"" : L" " + name + L" takes " + valid + L"."));
  }
  FreeValue(current);
}

}  // namespace

void RegisterSetvarCommand() { CommandProcessor::instance().addBuiltin(L"SETVAR", SetVar); }

}  // namespace zhost
