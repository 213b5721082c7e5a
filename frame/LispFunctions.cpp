// The LISP function table (the row number is the function code) and its dispatch.
#include "frame/LispFunctions.h"

#include <array>

#include "host/ed/CommandLine.h"
#include "host/ed/Lisp.h"
#include "host/rx/ads.h"
#include "menus/PopupHandOver.h"
#include "proxy/DimByLine.h"
#include "settings/GlobDimOptions.h"

namespace {

// Each function returns no value: the host calls it directly, so it sets its result itself.
int ZenkoraPopUp() {
  acedRetVoid();
  QTRV_OnPopupKorvex();
  return RTNORM;
}

int ZenkoraPopUpH() {
  acedRetVoid();
  QTRV_OnPopupKorvexH();
  return RTNORM;
}

// The chain type comes in through the busy state (the chain commands set it before they call).
int ZenkoraMakeDimByLine() {
  acedRetVoid();
  if (!pGlobDimOptions) return RTNORM;
  MakeDimByLine(pGlobDimOptions->iBusyState);
  return RTNORM;
}

struct LispFunctionRow {
  const ACHAR* name;
  int (*function)();
};

constexpr std::array<LispFunctionRow, 3> kLispFunctions = {{
    {L"C:QTRV_ZenkoraPopUp", ZenkoraPopUp},
    {L"C:QTRV_ZenkoraPopUpH", ZenkoraPopUpH},
    {L"QTRV_ZenkoraMakeDimByLine", ZenkoraMakeDimByLine},
}};

}  // namespace

int DefineLispFunctions() {
  for (size_t code = 0; code < kLispFunctions.size(); ++code) {
    acedDefun(kLispFunctions[code].name, static_cast<int>(code));
    acedRegFunc(kLispFunctions[code].function, static_cast<int>(code));
  }
  return RTNORM;
}

int UndefineLispFunctions() {
  for (size_t code = 0; code < kLispFunctions.size(); ++code)
    acedUndef(kLispFunctions[code].name, static_cast<int>(code));
  return RTNORM;
}

int InvokeLispFunction() {
  acedRetVoid();
  const int code = acedGetFunCode();
  if (code < 0 || code >= static_cast<int>(kLispFunctions.size())) return RTERROR;
  return kLispFunctions[code].function() == RTNORM ? RSRSLT : RSERR;
}
