// Model and paper space: TILEMODE, LAYOUT (Set, ?), PSPACE and MSPACE. The drawing has the
// model tab and one layout, "Layout1" (its paper space); TILEMODE 1 is the model tab, 0 the
// layout, where CVPORT 1 is the paper itself and 2 its model-space viewport.
#include "host/ed/LayoutCommands.h"

#include <string>

#include "host/db/AcDbDatabase.h"
#include "host/ed/BlockCommands.h"
#include "host/ed/CommandLine.h"
#include "host/ed/CommandProcessor.h"
#include "host/ed/DrawCommands.h"
#include "host/ed/SysVars.h"
#include "host/ed/UserInput.h"
#include "host/win/TextCase.h"

namespace zhost {

namespace {

const wchar_t* const kLayoutName = L"Layout1";

int IntVar(const wchar_t* name) {
  resbuf rb;
  if (acedGetVar(name, &rb) != RTNORM) return 0;
  return rb.restype == RTLONG ? static_cast<int>(rb.resval.rlong) : rb.resval.rint;
}

void SetIntVar(const wchar_t* name, int value) {
  resbuf rb;
  rb.restype = RTSHORT;
  rb.resval.rint = static_cast<short>(value);
  rb.rbnext = nullptr;
  acedSetVar(name, &rb);
}

// The model tab (1) or the layout (0); new objects go to the space it makes current.
void SetTilemode(int tilemode) {
  SetIntVar(L"TILEMODE", tilemode);
  SetIntVar(L"CVPORT", tilemode ? 2 : 1);
  if (AcDbDatabase* db = CommandDatabase()) db->setTilemode(tilemode != 0);
  PrintLine(tilemode ? L"Regenerating model." : std::wstring(L"Regenerating layout \"") + kLayoutName + L"\".");
}

void TilemodeCommand() {
  for (;;) {
    int value = IntVar(L"TILEMODE");
    acedInitGet(0, nullptr);
    int rc = acedGetInt((L"Enter new value for TILEMODE <" + std::to_wstring(value) + L">: ").c_str(), &value);
    if (rc == RTNONE) return;
    if (rc != RTNORM) return;
    if (value == 0 || value == 1) {
      SetTilemode(value);
      return;
    }
    PrintLine(L"Requires an integer between 0 and 1.");
  }
}

void LayoutCommand() {
  acedInitGet(0, L"? Set");
  ACHAR option[64] = {0};
  int rc = acedGetKword(L"Enter layout option [?/Set] <Set>: ", option, 64);
  if (rc == RTCAN) return;
  if (rc == RTNORM && std::wstring(option) == L"?") {
    PrintLine(L"Active Layouts:");
    PrintLine(L"Model");
    PrintLine(kLayoutName);
    return;
  }
  std::wstring current = IntVar(L"TILEMODE") ? L"Model" : kLayoutName;
  std::wstring name;
  if (!AskText((L"Enter layout to make current <" + current + L">: ").c_str(), name)) return;
  if (name.empty()) name = current;
  if (EqualsNoCase(name, L"Model")) SetTilemode(1);
  else if (EqualsNoCase(name, kLayoutName)) SetTilemode(0);
  else PrintLine(L"Layout \"" + name + L"\" not found.");
}

// PSPACE and MSPACE work on a layout only.
bool OnLayout() {
  if (IntVar(L"TILEMODE") == 0) return true;
  PrintLine(L"** Command not allowed in Model Tab **");
  return false;
}

void PspaceCommand() {
  if (OnLayout()) SetIntVar(L"CVPORT", 1);
}

void MspaceCommand() {
  if (OnLayout()) SetIntVar(L"CVPORT", 2);
}

}  // namespace

void RegisterLayoutCommands() {
  CommandProcessor& processor = CommandProcessor::instance();
  processor.addBuiltin(L"TILEMODE", TilemodeCommand);
  processor.addBuiltin(L"LAYOUT", LayoutCommand);
  processor.addBuiltin(L"PSPACE", PspaceCommand);
  processor.addBuiltin(L"MSPACE", MspaceCommand);
}

}  // namespace zhost
