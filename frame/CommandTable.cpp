// The command table and its registration.
#include "frame/CommandTable.h"

#include "acadobjects/AcadDimsToChains.h"
#include "acadobjects/AcadFormatCommands.h"
#include "acadobjects/AcadObjectCreation.h"
#include "acadobjects/ChainsToAcadDims.h"
#include "acadobjects/ProxyListing.h"
#include "frame/AppReactors.h"
#include "frame/ChainCommands.h"
#include "frame/MainPalette.h"
#include "host/ed/CommandLine.h"
#include "host/mfc/Exceptions.h"
#include "host/rx/acrx.h"
#include "proxy/HeightMarkCreation.h"
#include "settings/DebugLog.h"
#include "ui/DlgOption.h"
#include "ui/DlgProperties.h"
#include "ui/DlgReplaceExternal.h"

namespace {

// Plain modal commands ignore objects selected before they start; kPickset adds the pickfirst-set
// and redraw flags so that a command can work on the objects already selected.
constexpr int kModal = ACRX_CMD_MODAL;
constexpr int kPickset = ACRX_CMD_USEPICKSET | ACRX_CMD_REDRAW;

// Each command catches what its work throws: nothing reaches the host's command loop.
template <void (*Work)()>
void Guarded() {
  // Each instantiation is its own argument-free function, so &Guarded<&X> fits the table's handler
  // field directly.
  try {
    Work();
  } catch (CException* e) {
    e->Delete();
    TraceMsg(L"\nzenkora command: unexpected error");
  } catch (...) {
    TraceMsg(L"\nzenkora command: unexpected error");
  }
}

// The global names of the commands that other code refers to as well.
constexpr ACHAR kDimAngular[] = L"QTRV_dimAngular";
constexpr ACHAR kDimRadius[] = L"QTRV_dimRadius";
constexpr ACHAR kDimDiameter[] = L"QTRV_dimDiameter";
constexpr ACHAR kZenkoraText[] = L"QTRV_ZenkoraText";
constexpr ACHAR kZenkoraMText[] = L"QTRV_ZenkoraMText";
constexpr ACHAR kSetZenkoraTexts[] = L"QTRV_SetZenkoraTexts";
constexpr ACHAR kSetZenkoraDims[] = L"QTRV_SetZenkoraDims";
constexpr ACHAR kUnsetZenkoraTexts[] = L"QTRV_UnsetZenkoraTexts";
constexpr ACHAR kDRStart[] = L"QTRV_DRStart";
constexpr ACHAR kDRStop[] = L"QTRV_DRStop";
constexpr ACHAR kAcad2Zenkora[] = L"QTRV_Acad2Zenkora";
constexpr ACHAR kZenkora2Acad[] = L"QTRV_Zenkora2Acad";
constexpr ACHAR kProxyAcad2Zenkora[] = L"QTRV_ProxyAcad2Zenkora";

void OptionSheet() { OpenOptionSheet(nullptr); }
// The leading underscore asks the host for its language-independent command name; the second
// argument tells the wrapper which kind of object the command makes.
void DimAngular() { MakeZenkoraObject(L"_dimangular", MAKE_DIMENSION); }
void DimRadius() { MakeZenkoraObject(L"_dimradius", MAKE_DIMENSION); }
void DimDiameter() { MakeZenkoraObject(L"_dimdiameter", MAKE_DIMENSION); }
void ZenkoraText() { MakeZenkoraObject(L"_dtext", MAKE_TEXT); }
void ZenkoraMText() { MakeZenkoraObject(L"_mtext", MAKE_MTEXT); }
// Besides the application reactors, the database reactor is attached only to the drawing that is
// current at this moment.
void ReactorsStart() {
  StartAppReactors();
  AttachDatabaseReactorToCurrentDrawing();
}

void Acad2ZenkoraCommand() { ConvertDimsAcad2Zenkora(false); }
// Without a palette, StartApp(false) creates it hidden first, so the conversion runs with dlgMyApp
// set.
void Zenkora2AcadCommand() {
  if (!dlgMyApp) StartApp(false);
  ConvertDimsZenkora2Acad(false);
}
void ProxyListCommand() { ProxyAcad2Zenkora(); }

// The chain direction goes in as a code: 2 for aligned, 0 for horizontal, 1 for vertical.
void AlignedChain() { RunChainCreationCommand(2); }
void HorizontalChain() { RunChainCreationCommand(0); }
void VerticalChain() { RunChainCreationCommand(1); }
// The first argument is 1 for the plan command and 0 for the section command; the rest are passed
// as a null id, zeros, empty strings and -1.
void PlanHeightMark() { MakeDimHeight(1, AcDbObjectId::kNull, 0.0, L"", L"", 0.0, L"", L"", -1); }
void SectionHeightMarks() { MakeDimHeight(0, AcDbObjectId::kNull, 0.0, L"", L"", 0.0, L"", L"", -1); }

}  // namespace

// The table is built once, on the first call, and the same vector is returned afterwards.
const std::vector<AppCommandRow>& AppCommandTable() {
  // Registration order is the documented command order.
  static const std::vector<AppCommandRow> rows = {
      {L"QTRV_Adim", L"QTRV_Adim", kModal, &Guarded<&AlignedChain>},
      {L"QTRV_Hdim", L"QTRV_Hdim", kModal, &Guarded<&HorizontalChain>},
      {L"QTRV_vdim", L"QTRV_Vdim", kModal, &Guarded<&VerticalChain>},
      {L"QTRV_Zenkora", L"QTRV_Zenkora", kModal, &Guarded<&OpenMainPalette>},
      {L"QTRV_Doption", L"QTRV_Doption", kModal, &Guarded<&OptionSheet>},
      {L"QTRV_SelectZenkoraObjects", L"QTRV_DimSelectObjects", kPickset, &Guarded<&SelectZenkoraObjectsCommand>},
      {kDimAngular, kDimAngular, kModal, &Guarded<&DimAngular>},
      {kDimRadius, kDimRadius, kModal, &Guarded<&DimRadius>},
      {kDimDiameter, kDimDiameter, kModal, &Guarded<&DimDiameter>},
      {L"QTRV_HdimPlan", L"QTRV_HdimPlan", kPickset, &Guarded<&PlanHeightMark>},
      {L"QTRV_HdimFront", L"QTRV_HdimFront", kModal, &Guarded<&SectionHeightMarks>},
      {L"QTRV_dimArc", L"QTRV_dimArc", kModal, &Guarded<&RunArcChainCommand>},
      {L"QTRV_dimReplace", L"QTRV_dimReplace", kModal, &Guarded<&RunDimReplaceCommand>},
      {kZenkoraText, kZenkoraText, kModal, &Guarded<&ZenkoraText>},
      {kZenkoraMText, kZenkoraMText, kModal, &Guarded<&ZenkoraMText>},
      {kSetZenkoraTexts, kSetZenkoraTexts, kModal, &Guarded<&SetZenkoraTextsCommand>},
      {kSetZenkoraDims, kSetZenkoraDims, kModal, &Guarded<&SetZenkoraDimsCommand>},
      {kUnsetZenkoraTexts, kUnsetZenkoraTexts, kModal, &Guarded<&UnsetZenkoraTextsCommand>},
      {kDRStart, kDRStart, kModal, &Guarded<&ReactorsStart>},
      {kDRStop, kDRStop, kModal, &Guarded<&StopAppReactors>},
      {L"QTRV_DimProp", L"QTRV_DimProp", kPickset, &Guarded<&DimPropCommand>},
      {L"QTRV_DimPropL", L"QTRV_DimPropL", kPickset, &Guarded<&DimPropChainsCommand>},
      {L"QTRV_DimPropH", L"QTRV_DimPropH", kPickset, &Guarded<&DimPropHeightsCommand>},
      {kAcad2Zenkora, kAcad2Zenkora, kPickset, &Guarded<&Acad2ZenkoraCommand>},
      {kZenkora2Acad, kZenkora2Acad, kPickset, &Guarded<&Zenkora2AcadCommand>},
      {kProxyAcad2Zenkora, kProxyAcad2Zenkora, kPickset, &Guarded<&ProxyListCommand>},
  };
  return rows;
}

AcEdCommandStack* AppCommandStack() {
  // The command stack is looked up in the system registry under ACRX_COMMAND_DOCK; cast yields
  // null when the entry is missing or of another class.
  AcRxObject* object = acrxSysRegistry()->at(ACRX_COMMAND_DOCK);
  return AcEdCommandStack::cast(object);
}

void RegisterAppCommands() {
  // The stack is fetched again for each row; if it is ever missing the loop returns, and that row
  // and every later one stay unregistered.
  for (const AppCommandRow& row : AppCommandTable()) {
    AcEdCommandStack* stack = AppCommandStack();
    if (!stack) return;
    // All rows go into kAppCommandGroup, which lets RemoveAppCommands drop every command with a
    // single removeGroup call.
    stack->addCommand(kAppCommandGroup, row.globalName, row.localName, row.flags, row.handler, nullptr, -1,
                      nullptr, nullptr);
  }
}

void RemoveAppCommands() {
  AcEdCommandStack* stack = AppCommandStack();
  if (stack) stack->removeGroup(kAppCommandGroup);
}
