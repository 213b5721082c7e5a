// QUIT, EXIT, APPLOAD, ARXUNLOAD, MATCHPROP, and DXFOUT and SVGOUT (the current drawing exported
// as --dxf and --svg do at the end of a run).
#include "host/shell/HostCommands.h"

#include <string>

#include "host/ap/AcApDocManager.h"
#include "host/ap/AcApDocument.h"
#include "host/db/DxfWriter.h"
#include "host/db/MatchPropertiesApp.h"
#include "host/ed/ColorSettings.h"
#include "host/gi/SvgWriter.h"
#include "host/ed/CommandLine.h"
#include "host/ed/CommandProcessor.h"
#include "host/rx/AcRxDynamicLinker.h"

namespace zhost {

namespace {

// Strips one pair of double quotes only when the text both starts and ends with one, so "C:/a
// b.arx" becomes C:/a b.arx, while a lone quote or a quote at one end only is kept as typed.
std::wstring Unquoted(std::wstring text) {
  if (text.size() >= 2 && text.front() == L'"' && text.back() == L'"') text = text.substr(1, text.size() - 2);
  return text;
}

void Quit() { CommandProcessor::instance().requestQuit(); }

void AppLoad() {
  std::wstring file;
  // A cancelled prompt (any result other than RTNORM) or an empty answer loads nothing; ARXLOAD
  // shares this handler.
  if (CommandProcessor::instance().getInput(L"Application file to load: ", file) != RTNORM || file.empty()) return;
  // Nothing happens when Linker() returns null; ARXUNLOAD below behaves the same way.
  if (AcRxDynamicLinker* linker = Linker()) linker->loadModule(Unquoted(file).c_str(), true, true);
}

void ArxUnload() {
  std::wstring name;
  if (CommandProcessor::instance().getInput(L"Application to unload: ", name) != RTNORM || name.empty()) return;
  if (AcRxDynamicLinker* linker = Linker()) linker->unloadModule(Unquoted(name).c_str(), true, true);
}

void MatchProp() {
  AcRxDynamicLinker* linker = Linker();
  if (!linker) return;
  // The MatchProperties application is loaded on demand only when it is not loaded yet; when that
  // load fails the command ends without a message, otherwise it reports that there is nothing to
  // pick.
  if (!linker->isAppLoaded(kMatchPropertiesApp) && !linker->loadModule(kMatchPropertiesApp, false, true)) return;
  PrintLine(L"Nothing to match yet: the drawing has no objects to pick.");
}

// The file to export to, asked for; ".ext" added when the name has no extension. False when
// there is no drawing or no name.
bool AskExportFile(const wchar_t* ext, AcDbDatabase*& db, std::wstring& path) {
  AcApDocument* doc = acDocManagerPtr()->curDocument();
  db = doc ? doc->database() : nullptr;
  if (!db) return false;
  if (CommandProcessor::instance().getInput(L"Enter file name: ", path) != RTNORM) return false;
  path = Unquoted(path);
  if (path.empty()) {
    PrintLine(L"No file name given; nothing was exported.");
    return false;
  }
  // An extension counts only when its dot comes after the last slash or backslash: plan becomes
  // plan.dxf, v1.2/plan becomes v1.2/plan.dxf, and plan.txt is kept as given.
  size_t slash = path.find_last_of(L"/\\"), dot = path.rfind(L'.');
  if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash)) path += ext;
  return true;
}

void DxfOut() {
  AcDbDatabase* db = nullptr;
  std::wstring path, error;
  if (!AskExportFile(L".dxf", db, path)) return;
  DxfSummary summary;
  if (WriteDxf(db, path, error, &summary)) return PrintLine(DxfSummaryLine(summary, path));
  PrintLine(L"Cannot export DXF: " + error);
}

void SvgOut() {
  AcDbDatabase* db = nullptr;
  std::wstring path, error;
  if (!AskExportFile(L".svg", db, path)) return;
  AcColorSettings colors;
  acedGetCurrentColors(&colors);
  SvgOptions svg;
  // Any model background other than pure white is treated as dark, so the SVG follows the colour
  // the drawing view has at this moment.
  svg.darkBackground = colors.dwGfxModelBkColor != RGB(255, 255, 255);
  if (WriteSvg(db, path, svg, &error)) return PrintLine(L"Rendered the current drawing as " + path + L".");
  PrintLine(L"Cannot render SVG: " + error);
}

}  // namespace

// QUIT and EXIT share one handler, as do APPLOAD and ARXLOAD; the MatchProperties application is
// registered here as well.
void RegisterHostCommands() {
  CommandProcessor& processor = CommandProcessor::instance();
  processor.addBuiltin(L"QUIT", Quit);
  processor.addBuiltin(L"EXIT", Quit);
  processor.addBuiltin(L"APPLOAD", AppLoad);
  processor.addBuiltin(L"ARXLOAD", AppLoad);
  processor.addBuiltin(L"ARXUNLOAD", ArxUnload);
  processor.addBuiltin(L"MATCHPROP", MatchProp);
  processor.addBuiltin(L"DXFOUT", DxfOut);
  processor.addBuiltin(L"SVGOUT", SvgOut);
  RegisterMatchPropertiesApp();
}

}  // namespace zhost
