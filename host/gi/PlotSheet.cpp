// Paper sizes, plot scales, the sheet's layout, the pens, and the plot written as PDF or SVG.
#include "host/gi/PlotSheet.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <map>

#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbLayerTable.h"
#include "host/db/AnnotSupport.h"
#include "host/ed/UpperCase.h"
#include "host/gi/PdfWriter.h"
#include "host/gi/Regenerate.h"
#include "host/gi/SvgWriter.h"
#include "host/win/Files.h"
#include "host/win/TextConv.h"

namespace zhost {

// The name is compared case-insensitively through SameUpper. Both outputs are left untouched when
// the name is not in the table.
bool PaperSizeMm(const std::wstring& name, double& shortSide, double& longSide) {
  struct Size {
    const wchar_t* name;
    double shortSide, longSide;
  };
  static const Size kSizes[] = {{L"A4", 210, 297}, {L"A3", 297, 420}, {L"A2", 420, 594}, {L"A1", 594, 841},
                                {L"A0", 841, 1189}};
  for (const Size& s : kSizes) {
    if (!SameUpper(name, s.name)) continue;
    shortSide = s.shortSide;
    longSide = s.longSide;
    return true;
  }
  return false;
}

// Unlisted values, including a drawing without units, count as millimetres.
double DrawingUnitMm(AcDb::UnitsValue units) {
  switch (units) {
    case AcDb::kUnitsInches: return 25.4;
    case AcDb::kUnitsFeet: return 304.8;
    case AcDb::kUnitsYards: return 914.4;
    case AcDb::kUnitsMiles: return 1609344;
    case AcDb::kUnitsCentimeters: return 10;
    case AcDb::kUnitsDecimeters: return 100;
    case AcDb::kUnitsMeters: return 1000;
    case AcDb::kUnitsDekameters: return 10000;
    case AcDb::kUnitsHectometers: return 100000;
    case AcDb::kUnitsKilometers: return 1000000;
    case AcDb::kUnitsMils: return 0.0254;
    case AcDb::kUnitsMicroinches: return 0.0000254;
    case AcDb::kUnitsMicrons: return 0.001;
    default: return 1;
  }
}

namespace {

// Trailing spaces are allowed after the number. Empty text, leftover characters, infinity, NaN,
// zero and negatives are rejected: "2.5 " gives 2.5, while "2x" gives false.
bool ParsePositive(const std::wstring& text, double& value) {
  if (text.empty()) return false;
  const wchar_t* begin = text.c_str();
  wchar_t* end = nullptr;
  value = std::wcstod(begin, &end);
  while (*end == L' ') ++end;
  return end != begin && *end == 0 && std::isfinite(value) && value > 0;
}

// Strips spaces and tabs from both ends. Text that is all blanks becomes empty.
std::wstring Trimmed(const std::wstring& s) {
  size_t b = s.find_first_not_of(L" \t");
  if (b == std::wstring::npos) return L"";
  return s.substr(b, s.find_last_not_of(L" \t") - b + 1);
}

}  // namespace

bool ParsePlotScale(const std::wstring& text, PlotSettings& settings) {
  const std::wstring t = Trimmed(text);
  // Any non-empty prefix of FIT in any case selects fit, such as "f" or "Fi". Longer text is
  // compared with all of "FIT" and fails.
  if (!t.empty() && SameUpper(t, std::wstring(L"FIT").substr(0, t.size()))) {
    settings.fit = true;
    return true;
  }
  // The first ':' or '=' splits paper from drawing units, so "1:50" and "1 = 50" both give 1 and
  // 50.
  size_t colon = t.find_first_of(L":=");
  if (colon == std::wstring::npos) return false;
  double paper = 0, drawing = 0;
  // When either side fails to parse, the settings stay as they were.
  if (!ParsePositive(Trimmed(t.substr(0, colon)), paper) || !ParsePositive(Trimmed(t.substr(colon + 1)), drawing))
    return false;
  settings.fit = false;
  settings.paperUnits = paper;
  settings.drawingUnits = drawing;
  return true;
}

bool LayOutSheet(const PlanBox& extents, const PlotSettings& settings, double unitMm, PlotSheet& sheet,
                 std::wstring* error) {
  double shortSide = 0, longSide = 0;
  if (!PaperSizeMm(settings.paper, shortSide, longSide)) {
    if (error) *error = L"unknown paper size \"" + settings.paper + L"\" (A4, A3, A2, A1 or A0)";
    return false;
  }
  // Landscape puts the long side across the page.
  sheet.widthMm = settings.landscape ? longSide : shortSide;
  sheet.heightMm = settings.landscape ? shortSide : longSide;
  sheet.marginMm = settings.marginMm;
  const double printW = sheet.widthMm - 2 * settings.marginMm, printH = sheet.heightMm - 2 * settings.marginMm;
  // The negated comparison also rejects a NaN margin.
  if (!(settings.marginMm >= 0) || printW <= 0 || printH <= 0) {
    if (error) *error = L"the margins leave nothing of the paper to plot on";
    return false;
  }
  PlanBox box = extents;
  if (!box.valid()) {  // an empty drawing: its origin in the middle
    box.add(AcGePoint3d(0, 0, 0));
  }
  const double w = box.x1 - box.x0, h = box.y1 - box.y0;
  if (settings.fit) {
    // Takes the smaller ratio so that both sides fit, ignoring an axis of zero size. For example,
    // a 200 × 100 box on A3 landscape with 10 mm margins (400 × 277 printable) gives min(2, 2.77)
    // = 2 mm per unit.
    if (w > 0 || h > 0) sheet.mmPerUnit = std::min(w > 0 ? printW / w : HUGE_VAL, h > 0 ? printH / h : HUGE_VAL);
    else sheet.mmPerUnit = 1;
  } else {
    // For example, a drawing in metres (1000 mm per unit) at 1:100 gives 10 mm per unit.
    sheet.mmPerUnit = unitMm * settings.paperUnits / settings.drawingUnits;
  }
  // The window is centred on the box and spans the printable area converted to drawing units. With
  // fit, the tighter axis is filled exactly.
  const double cx = (box.x0 + box.x1) / 2, cy = (box.y0 + box.y1) / 2;
  const double halfW = printW / sheet.mmPerUnit / 2, halfH = printH / sheet.mmPerUnit / 2;
  sheet.window = PlanBox();
  sheet.window.add(AcGePoint3d(cx - halfW, cy - halfH, 0));
  sheet.window.add(AcGePoint3d(cx + halfW, cy + halfH, 0));
  return true;
}

// Colours are resolved as for a white background.
Rgb PaperColor(const Primitive& p) { return ResolvedRgb(p.resolvedColor, p.resolvedColorIndex, false); }

// Positive weights are in hundredths of a millimetre, so 50 becomes 0.5 mm. Negative codes, which
// are by block, by default, and layer weights that are themselves negative, give 0.25 mm.
double PaperLineWeightMm(const Primitive& p) {
  if (p.lineWeight == 0) return 0.05;
  if (p.lineWeight < 0) return 0.25;
  return p.lineWeight / 100.0;
}

namespace {

// What a layer means to a plot.
struct LayerPen {
  bool plots = true;
  AcDb::LineWeight weight = AcDb::kLnWtByLwDefault;
};

// The record as it goes on paper: primitives on layers that do not plot (the layer's plot
// switch off, and "Defpoints", the dimensions' definition points) left out, line weights by
// layer replaced by the layer's.
void PrepareForPaper(RegenRecord& record) {
  // Each layer is read at most once. The lambda returns its cached or freshly stored pen.
  std::map<AcDbObjectId, LayerPen> pens;
  auto penOf = [&pens](AcDbObjectId layerId) {
    auto found = pens.find(layerId);
    if (found != pens.end()) return found->second;
    LayerPen pen;
    ReadAccess<AcDbLayerTableRecord> layer(layerId);
    if (layer.get()) {
      std::wstring name;
      layer.get()->getName(name);
      // An unreadable layer keeps the defaults: it plots, with the default weight.
      pen.plots = layer.get()->isPlottable() && !SameUpper(name, L"DEFPOINTS");
      pen.weight = layer.get()->lineWeight();
    }
    return pens[layerId] = pen;
  };
  for (EntityGraphics& g : record.entities) {
    std::vector<Primitive>& prims = g.primitives;
    // Primitives on layers that do not plot are removed first. Only the survivors get their
    // by-layer weights replaced.
    prims.erase(std::remove_if(prims.begin(), prims.end(), [&](const Primitive& p) { return !penOf(p.layerId).plots; }),
                prims.end());
    for (Primitive& p : prims)
      if (p.lineWeight == AcDb::kLnWtByLayer) p.lineWeight = penOf(p.layerId).weight;
  }
}

}  // namespace

bool WritePlot(AcDbDatabase* db, const PlotSettings& settings, const std::wstring& path, std::wstring* error) {
  if (!db) {
    if (error) *error = L"no drawing";
    return false;
  }
  const AcDbObjectId space = settings.paperSpace ? db->paperSpaceId() : db->modelSpaceId();
  RegenOptions regen;
  regen.plotGeneration = true;
  RegenRecord record;
  // Only the chosen space is regenerated, with plot generation set.
  RegenerateBlock(db, space, record, regen);
  PrepareForPaper(record);
  PlotSheet sheet;
  // A layout is drawn in paper millimetres.
  const double unitMm = settings.paperSpace ? 1.0 : DrawingUnitMm(db->insunits());
  // The extents come from the prepared record, so primitives on layers that do not plot do not
  // widen the sheet.
  if (!LayOutSheet(RecordExtents(record, space), settings, unitMm, sheet, error)) return false;
  std::string bytes;
  if (settings.device == PlotDevice::kSvg) {
    SvgOptions svg;
    svg.sheet = &sheet;
    bytes = RenderSvg(record, space, svg);
  } else if (!RenderPdf(record, space, sheet, bytes, error)) {
    return false;
  }
  // The file is written only after the whole render has succeeded.
  return WriteFileAtomically(ToFsPath(path), bytes, nullptr, error);
}

}  // namespace zhost
