// The hook through which a control of the module's own (a property grid, a colour button ...)
// takes part in the script directives and the dialog print like the standard controls: its
// CWnd also derives from zhost::ScriptedControl. "%dialog ID ACTION CONTROL ARGS" hands every
// action that is not the dialog's own (print, close, menu, tab, size) to it, after the checks
// every control gets (it exists, is visible and enabled); the control takes the focus first.
#pragma once

#include <string>
#include <vector>

namespace zhost {

class ScriptedControl {
 public:
  virtual ~ScriptedControl() = default;
  // The kind the print line shows ("grid", "colorbutton" ...).
  virtual std::wstring ScriptKind() const = 0;
  // What the print line shows after the text, with a leading blank (" value=3"); may be empty.
  virtual std::wstring ScriptState() const { return std::wstring(); }
  // The control's items as the user sees them, one print line each (shown indented below).
  virtual std::vector<std::wstring> ScriptItems() const { return {}; }
  // Runs `action` (set, select, check, click, edit or one of the control's own) with the rest
  // of the line: true when the control took it; otherwise `refusal` says why, in words.
  virtual bool ScriptAction(const std::wstring& action, const std::wstring& args, std::wstring& refusal) = 0;
};

}  // namespace zhost
