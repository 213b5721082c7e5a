// NEW and CLOSE; the file commands (OPEN, SAVE, SAVEAS), PLOT and the editing commands join here.
#include "host/ap/AcApDocManager.h"
#include "host/ap/FileCommands.h"
#include "host/ap/PlotCommand.h"
#include "host/ed/BlockCommands.h"
#include "host/ed/ClipboardCommands.h"
#include "host/ed/CommandLine.h"
#include "host/ed/CommandProcessor.h"
#include "host/ed/DrawCommands.h"
#include "host/ed/EditCommands.h"
#include "host/ed/ObjectSnap.h"
#include "host/ed/LayerCommand.h"
#include "host/ed/LayoutCommands.h"
#include "host/ed/ListCommand.h"
#include "host/ed/SetvarCommand.h"
#include "host/ed/UndoCommand.h"
#include "host/ed/XrefCommands.h"

namespace zhost {

namespace {

// Called after NEW and CLOSE; once CLOSE has closed the last drawing there is no current document,
// and the second message is printed.
void SayCurrent() {
  if (AcApDocument* doc = acDocManagerPtr()->curDocument())
    PrintLine(L"Current drawing: " + std::wstring(doc->docTitle()) + L".");
  else
    PrintLine(L"No drawing is open.");
}

void NewDrawing() {
  // Nothing is printed when newDocument returns null.
  if (acDocManagerPtr()->newDocument()) SayCurrent();
}

void CloseDrawing() {
  std::wstring error;
  // lastToo is true so this command may close even the last drawing; on refusal the manager's
  // message is printed and the current drawing is not reported.
  if (!acDocManagerPtr()->closeDocument(acDocManagerPtr()->curDocument(), &error, true)) {
    PrintLine(error);
    return;
  }
  SayCurrent();
}

}  // namespace

void RegisterDocumentCommands() {
  // Every command goes into the one CommandProcessor instance; this function is the single entry
  // that also registers all the other command groups.
  CommandProcessor& processor = CommandProcessor::instance();
  processor.addBuiltin(L"NEW", NewDrawing);
  // QNEW runs exactly the same handler as NEW.
  processor.addBuiltin(L"QNEW", NewDrawing);
  processor.addBuiltin(L"CLOSE", CloseDrawing);
  RegisterFileCommands();  // OPEN, SAVE, SAVEAS
  RegisterPlotCommand();
  RegisterDrawCommands();
  RegisterEditCommands();
  RegisterClipboardCommands();
  RegisterBlockCommands();
  RegisterXrefCommands();
  RegisterLayoutCommands();
  RegisterObjectSnapCommands();
  RegisterLayerCommand();
  RegisterListCommand();
  RegisterSetvarCommand();
  RegisterUndoCommand();
}

}  // namespace zhost
