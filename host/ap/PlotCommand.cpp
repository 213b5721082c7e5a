// PLOT at the command line: device, paper, orientation, scale and file name asked in turn, as
// the command-line form of a plot dialog; an answer that does not fit is explained and asked
// again.
#include "host/ap/PlotCommand.h"

#include <string>
#include <vector>

#include "host/ap/AcApDocManager.h"
#include "host/db/AcDbDatabase.h"
#include "host/ed/CommandLine.h"
#include "host/ed/CommandProcessor.h"
#include "host/ed/UpperCase.h"
#include "host/gi/PlotSheet.h"

namespace zhost {

namespace {

// The answer to a prompt, trimmed; false when the user cancelled or the input ended.
bool Ask(const std::wstring& prompt, std::wstring& answer) {
  if (CommandProcessor::instance().getInput(prompt, answer) != RTNORM) return false;
  answer = TrimAnswer(answer);
  return true;
}

// One of the choices (any case, a leading part enough; Enter takes the first); asked again,
// with the message, until the answer is one of them.
bool AskChoice(const std::wstring& prompt, const std::vector<std::wstring>& choices, const std::wstring& wrong,
               std::wstring& choice) {
  for (;;) {
    std::wstring answer;
    if (!Ask(prompt, answer)) return false;
    if (answer.empty()) {
      choice = choices.front();
      return true;
    }
    for (const std::wstring& c : choices) {
      if (answer.size() <= c.size() && SameUpper(answer, c.substr(0, answer.size()))) {
        choice = c;
        return true;
      }
    }
    PrintLine(L"\"" + answer + L"\": " + wrong);
  }
}

bool HasExtension(const std::wstring& path) {
  size_t slash = path.find_last_of(L"/\\"), dot = path.rfind(L'.');
  return dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash);
}

// The drawing's file name without its extension, the paper and the device's extension.
std::wstring DefaultPlotFile(const std::wstring& drawing, const PlotSettings& settings) {
  std::wstring base = drawing;
  size_t slash = base.find_last_of(L"/\\"), dot = base.rfind(L'.');
  if (dot != std::wstring::npos && (slash == std::wstring::npos || dot > slash)) base.erase(dot);
  return base + L"-" + UpperCase(settings.paper) + (settings.device == PlotDevice::kSvg ? L".svg" : L".pdf");
}

std::wstring ScaleText(const PlotSettings& s) {
  if (s.fit) return L"scaled to fit";
  auto number = [](double v) {
    std::wstring t = std::to_wstring(v);
    t.erase(t.find_last_not_of(L'0') + 1);
    if (!t.empty() && t.back() == L'.') t.pop_back();
    return t;
  };
  return number(s.paperUnits) + L":" + number(s.drawingUnits);
}

void PlotCommand() {
  AcApDocument* doc = acDocManagerPtr()->curDocument();
  AcDbDatabase* db = doc ? doc->database() : nullptr;
  if (!db) return;
  PlotSettings settings;
  settings.paperSpace = !db->tilemode();
  PrintLine(settings.paperSpace ? L"Plotting the layout." : L"Plotting the model.");

  std::wstring device, orientation;
  if (!AskChoice(L"Enter an output device [PDF/SVG] <PDF>: ", {L"PDF", L"SVG"}, L"the output device is PDF or SVG.",
                 device))
    return;
  settings.device = device == L"SVG" ? PlotDevice::kSvg : PlotDevice::kPdf;
  if (!AskChoice(L"Enter a paper size [A3/A4/A2/A1/A0] <A3>: ", {L"A3", L"A4", L"A2", L"A1", L"A0"},
                 L"unknown paper size; the paper sizes are A4, A3, A2, A1 and A0.", settings.paper))
    return;
  if (!AskChoice(L"Enter the drawing orientation [Landscape/Portrait] <Landscape>: ", {L"Landscape", L"Portrait"},
                 L"the orientation is Landscape or Portrait.", orientation))
    return;
  settings.landscape = orientation == L"Landscape";
  for (;;) {
    std::wstring scale;
    if (!Ask(L"Enter the plot scale (Plotted Millimeters:Drawing Units) or [Fit] <Fit>: ", scale)) return;
    if (scale.empty() || ParsePlotScale(scale, settings)) break;
    PrintLine(L"\"" + scale + L"\": the plot scale is Fit or millimetres on paper to drawing units, both greater "
              L"than zero (for example 1:100).");
  }
  const std::wstring suggested = DefaultPlotFile(doc->fileName(), settings);
  std::wstring path;
  if (!Ask(L"Enter a file name <" + suggested + L">: ", path)) return;
  if (path.empty()) path = suggested;
  if (!HasExtension(path)) path += settings.device == PlotDevice::kSvg ? L".svg" : L".pdf";

  std::wstring error;
  if (!WritePlot(db, settings, path, &error)) {
    // The file functions' words name the file already, and what became of it.
    if (error.compare(0, path.size() + 2, path + L": ") == 0) error.erase(0, path.size() + 2);
    if (error.find(L"nothing was written") == std::wstring::npos) error += L"; nothing was written";
    PrintLine(L"Cannot plot to \"" + path + L"\": " + error + L".");
    CommandProcessor::instance().failCommand();
    return;
  }
  PrintLine(L"Plotted \"" + path + L"\": " + UpperCase(settings.paper) + L" " +
            (settings.landscape ? L"landscape" : L"portrait") + L", " + ScaleText(settings) + L".");
}

}  // namespace

void RegisterPlotCommand() { CommandProcessor::instance().addBuiltin(L"PLOT", PlotCommand); }

}  // namespace zhost
