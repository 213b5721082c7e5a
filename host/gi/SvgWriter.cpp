// The SVG writer: extents, view box, one element per primitive, one group per entity.
#include "host/gi/SvgWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <utility>
#include <vector>

#include "host/db/AcDbDatabase.h"
#include "host/gi/AciColors.h"
#include "host/gi/FontMetrics.h"
#include "host/gi/GlyphOutlines.h"
#include "host/gi/PlotSheet.h"
#include "host/gi/PrimitiveExtents.h"
#include "host/gi/Regenerate.h"
#include "host/win/Files.h"
#include "host/win/TextConv.h"

namespace zhost {

namespace {

const double kPi = 3.14159265358979323846;
const double kCapHeightEm = 0.72;  // the text height is the cap height of the face

std::string Num(double v) {
  if (!std::isfinite(v)) v = 0;
  if (std::fabs(v) < 1e-9) v = 0;
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.10g", v);
  std::string s(buf);
  std::replace(s.begin(), s.end(), ',', '.');  // whatever the C library's locale says
  return s;
}

// Four decimals, trailing zeros dropped.
std::string Short(double v) {
  // For example, 0.25 prints "0.2500" and ends as "0.25", 3 ends as "3", and -0.00001 ends as "0".
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.4f", std::fabs(v) < 5e-5 ? 0.0 : v);
  std::string s(buf);
  std::replace(s.begin(), s.end(), ',', '.');
  if (s.find('.') != std::string::npos) {
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
  }
  return s;
}

// An SVG point: y turned up.
std::string Pt(const AcGePoint3d& p) { return Num(p.x) + "," + Num(-p.y); }

// Escapes XML's special characters after conversion to UTF-8. Bytes below 0x20, such as newline
// and tab, become spaces. Multibyte UTF-8 bytes are at least 0x80 and pass through unchanged.
std::string Escape(const std::wstring& text) {
  std::string out;
  for (char c : ToUtf8(text)) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else if (c == '"') out += "&quot;";
    else if (static_cast<unsigned char>(c) < 0x20) out += ' ';
    else out += c;
  }
  return out;
}

// Writes "#rrggbb" in lowercase hex.
std::string Hex(const Rgb& c) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.r, c.g, c.b);
  return buf;
}

// Only an arc with a normal of ±z keeps its circular shape in the plan.
bool InPlan(const Primitive& p) { return std::fabs(std::fabs(p.normal.z) - 1.0) < 1e-9; }

// What every element of one picture shares: its pens, the area construction lines are cut to,
// and the glyphs its texts use (each defined once).
class Canvas {
 public:
  // unit is drawing units per pixel on screen or per millimetre on a sheet.
  Canvas(const SvgOptions& options, const PlanBox& area, double unit) : options_(options), area_(area), unit_(unit) {}

  const PlanBox& area() const { return area_; }
  // On a sheet, the radius is 0.25 paper mm converted to drawing units. Otherwise it is the radius
  // RenderSvg set.
  double dotRadius() const { return options_.sheet ? 0.25 / options_.sheet->mmPerUnit : dotRadius_; }
  void setDotRadius(double r) { dotRadius_ = r; }

  std::string color(const Primitive& p) const {
    if (options_.sheet) return Hex(PaperColor(p));
    return Hex(ResolvedRgb(p.resolvedColor, p.resolvedColorIndex, options_.darkBackground));
  }

  // Widths in drawing units, so that every SVG renderer draws them alike (not every one knows
  // non-scaling strokes): on screen in pixels, on a sheet the pen's millimetres.
  std::string strokeWidth(const Primitive& p) const {
    double width = 0;
    if (options_.sheet) width = PaperLineWeightMm(p) / options_.sheet->mmPerUnit;
    else width = (p.lineWeight > 0 ? std::max(1.0, p.lineWeight / 25.0) : 1.0) * unit_;
    return " stroke-width=\"" + Num(width) + "\"";
  }

  GlyphOutlines& glyphs() { return glyphs_; }

  // The id of the glyph's definition, added to the definitions the first time.
  std::string glyphId(wchar_t c, bool trueType) {
    // The id is 'g', then 't' or 'l', then the code in hex: character 0x41 in a line font gives
    // "gl41".
    auto key = std::make_pair(c, trueType);
    auto found = ids_.find(key);
    if (found != ids_.end()) return found->second;
    char id[24];
    std::snprintf(id, sizeof id, "g%c%x", trueType ? 't' : 'l', static_cast<unsigned>(c));
    // Callers reach this only after covers(), so the glyph is non-null. Each definition is
    // appended once.
    defs_ += "<path id=\"" + std::string(id) + "\" d=\"" + PathData(*glyphs_.glyph(c, trueType)) + "\"/>\n";
    return ids_[key] = id;
  }
  const std::string& glyphDefinitions() const { return defs_; }

 private:
  // Glyph outlines in cell units, y turned down; four decimals of the text height are plenty.
  static std::string PathData(const GlyphPath& path) {
    // y is negated so the definition sits in SVG's downward y. A quad writes its control and its
    // end.
    std::string d;
    auto point = [](double x, double y) { return Short(x) + " " + Short(-y); };
    for (const PathStep& step : path) {
      switch (step.op) {
        case PathStep::kMove: d += "M" + point(step.x[0], step.y[0]); break;
        case PathStep::kLine: d += "L" + point(step.x[0], step.y[0]); break;
        case PathStep::kQuad: d += "Q" + point(step.x[0], step.y[0]) + " " + point(step.x[1], step.y[1]); break;
        case PathStep::kCubic:
          d += "C" + point(step.x[0], step.y[0]) + " " + point(step.x[1], step.y[1]) + " " +
               point(step.x[2], step.y[2]);
          break;
        case PathStep::kClose: d += "Z"; break;
      }
    }
    return d;
  }

  const SvgOptions& options_;
  PlanBox area_;
  double unit_;
  double dotRadius_ = 1;
  GlyphOutlines glyphs_;
  std::map<std::pair<wchar_t, bool>, std::string> ids_;
  std::string defs_;
};

std::string Paint(const Primitive& p, const std::string& color, bool filled, const Canvas& canvas) {
  // A filled shape gets no stroke.
  if (filled) return " fill=\"" + color + "\" stroke=\"none\"";
  return " fill=\"none\" stroke=\"" + color + "\"" + canvas.strokeWidth(p);
}

std::string PointList(const std::vector<AcGePoint3d>& pts) {
  std::string s;
  for (size_t i = 0; i < pts.size(); ++i) s += (i ? " " : "") + Pt(pts[i]);
  return s;
}

// Non-TrueType fonts map to monospace. A TrueType font uses its typeface, or else the font file's
// name without folder or extension, so "C:\Fonts\arial.ttf" gives 'arial', sans-serif.
std::string FontFamily(const Primitive& p) {
  if (!p.trueType) return "monospace";
  std::wstring face = p.typeface;
  if (face.empty()) {
    face = p.fontFile;
    size_t slash = face.find_last_of(L"/\\");
    if (slash != std::wstring::npos) face.erase(0, slash + 1);
    size_t dot = face.rfind(L'.');
    if (dot != std::wstring::npos) face.erase(dot);
  }
  std::wstring clean;
  for (wchar_t c : face)
    if (c != L'\'' && c != L'"') clean += c;
  return clean.empty() ? "sans-serif" : "'" + Escape(clean) + "', sans-serif";
}

// fill: the colour, or "none" for the invisible text over the outlines.
std::string TextElement(const Primitive& p, const std::string& fill) {
  // The text's own frame: x along the direction, y down the glyphs (SVG), oblique as a skew.
  AcGeVector3d up = TextUp(p);
  // The columns are the direction and the downward glyph axis, both with y flipped. The oblique
  // term subtracts t times the direction so the glyph tops lean along the text.
  double a = p.direction.x, b = -p.direction.y, c = -up.x, d = up.y;
  double t = std::tan(p.oblique);
  c -= t * a;
  d -= t * b;
  std::string s = "<text transform=\"matrix(" + Num(a) + " " + Num(b) + " " + Num(c) + " " + Num(d) + " " +
                  Num(p.position.x) + " " + Num(-p.position.y) + ")\" font-size=\"" + Num(p.height / kCapHeightEm) +
                  "\" font-family=\"" + FontFamily(p) + "\" fill=\"" + fill + "\"";
  // textLength stretches the run to the measured width.
  if (p.width > 0) s += " textLength=\"" + Num(p.width) + "\" lengthAdjust=\"spacingAndGlyphs\"";
  return s + " xml:space=\"preserve\">" + Escape(p.text) + "</text>";
}

// The text as outlines: one <use> of each glyph's definition at its cell, the cells stretched
// to the measured width; the invisible text over them for searching and copying.
std::string TextOutlines(const Primitive& p, const std::string& color, Canvas& canvas) {
  // Empty text, a missing font or any uncovered character falls back to a plain <text> element.
  if (p.text.empty() || !canvas.glyphs().covers(p.text, p.trueType)) return TextElement(p, color);
  const Affine m = TextCellToWorld(p);  // y up; SVG's y points down
  // The definitions hold -y and the document's y is world -y, so b, c and f change sign. A cell
  // point (u, y), used as (u, -y), lands at (m.x, -m.y).
  std::string s = "<g transform=\"matrix(" + Num(m.a) + " " + Num(-m.b) + " " + Num(-m.c) + " " + Num(m.d) + " " +
                  Num(m.e) + " " + Num(-m.f) + ")\" fill=\"" + color + "\">";
  double origin = 0;
  for (wchar_t c : p.text) {
    // Blanks have empty paths and get no <use>, but still advance origin.
    if (!canvas.glyphs().glyph(c, p.trueType)->empty())
      s += "<use xlink:href=\"#" + canvas.glyphId(c, p.trueType) + "\" x=\"" + Num(origin) + "\"/>";
    origin += p.trueType ? TrueTypeAdvance(c) : LineFontAdvance(c);
  }
  return s + "</g>\n" + TextElement(p, "none");
}

std::string ArcElement(const Primitive& p, const std::string& color, const Canvas& canvas) {
  bool filled = p.filled();
  bool closed = filled || p.arcType != kAcGiArcSimple;
  // A full circle in the plan becomes a <circle>.
  if (p.sweep >= 2 * kPi - 1e-9 && InPlan(p))
    return "<circle cx=\"" + Num(p.center.x) + "\" cy=\"" + Num(-p.center.y) + "\" r=\"" + Num(p.radius) + "\"" +
           Paint(p, color, filled, canvas) + "/>";
  if (!InPlan(p)) {  // a tilted arc is an ellipse in the plan: drawn through samples
    std::vector<AcGePoint3d> pts = ArcSamples(p);
    if (p.arcType == kAcGiArcSector) pts.push_back(p.center);
    return std::string(closed ? "<polygon" : "<polyline") + " points=\"" + PointList(pts) + "\"" +
           Paint(p, color, filled, canvas) + "/>";
  }
  AcGePoint3d s = ArcPoint(p, 0), e = ArcPoint(p, p.sweep);
  // The large-arc flag is set past π. With y flipped, a counter-clockwise plan arc (normal +z)
  // takes sweep flag 0.
  int large = p.sweep > kPi ? 1 : 0, sweepFlag = p.normal.z > 0 ? 0 : 1;
  std::string d = "M" + Pt(s) + " A" + Num(p.radius) + "," + Num(p.radius) + " 0 " + std::to_string(large) + "," +
                  std::to_string(sweepFlag) + " " + Pt(e);
  // A sector returns to the centre before closing.
  if (p.arcType == kAcGiArcSector) d += " L" + Pt(p.center) + " Z";
  else if (closed) d += " Z";
  return "<path d=\"" + d + "\"" + Paint(p, color, filled, canvas) + "/>";
}

std::string Element(const Primitive& p, Canvas& canvas) {
  std::string color = canvas.color(p);
  switch (p.kind) {
    case Primitive::kPolyline:
      if (p.points.size() == 2 && p.points[0].isEqualTo(p.points[1]))  // a point
        return "<circle cx=\"" + Num(p.points[0].x) + "\" cy=\"" + Num(-p.points[0].y) + "\" r=\"" +
               Num(canvas.dotRadius()) + "\" fill=\"" + color + "\" stroke=\"none\"/>";
      return "<polyline points=\"" + PointList(p.points) + "\"" + Paint(p, color, false, canvas) + "/>";
    case Primitive::kPolygon:
      return "<polygon points=\"" + PointList(p.points) + "\"" + Paint(p, color, p.filled(), canvas) + "/>";
    case Primitive::kCircle:
    case Primitive::kArc:
      return ArcElement(p, color, canvas);
    case Primitive::kXline:
    case Primitive::kRay: {
      AcGePoint3d from, to;
      AcGeVector3d d = p.points[1] - p.points[0];
      // The bound stays finite: -max rather than minus infinity.
      double tmin = p.kind == Primitive::kRay ? 0.0 : -std::numeric_limits<double>::max();
      // The empty result is dropped by EntityGroups.
      if (!ClipLine(p.points[0], d, tmin, canvas.area(), from, to)) return "";
      return "<line x1=\"" + Num(from.x) + "\" y1=\"" + Num(-from.y) + "\" x2=\"" + Num(to.x) + "\" y2=\"" +
             Num(-to.y) + "\"" + Paint(p, color, false, canvas) + "/>";
    }
    case Primitive::kText:
      return TextOutlines(p, color, canvas);
  }
  return "";
}

bool InSpace(const EntityGraphics& g, AcDbObjectId blockId) { return blockId.isNull() || g.blockId == blockId; }

std::string EntityGroups(const RegenRecord& record, AcDbObjectId blockId, Canvas& canvas) {
  std::string out;
  for (const EntityGraphics& g : record.entities) {
    // Entities outside the space or without primitives write no group. Each group carries the
    // entity's handle.
    if (!InSpace(g, blockId) || g.primitives.empty()) continue;
    out += "<g data-handle=\"" + ToUtf8(g.id.handle().text()) + "\">\n";
    for (const Primitive& p : g.primitives) {
      std::string element = Element(p, canvas);
      if (!element.empty()) out += element + "\n";
    }
    out += "</g>\n";
  }
  return out;
}

// The <svg> tag is left open for each caller to add its size attributes.
const char kSvgStart[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" version=\"1.1\" ";

std::string GlyphDefs(const Canvas& canvas) {
  return canvas.glyphDefinitions().empty() ? "" : "<defs>\n" + canvas.glyphDefinitions() + "</defs>\n";
}

// The sheet: the paper in millimetres, the drawing in the printable area, clipped to it.
std::string RenderSheet(const RegenRecord& record, AcDbObjectId blockId, const SvgOptions& options) {
  const PlotSheet& sheet = *options.sheet;
  const double s = sheet.mmPerUnit, m = sheet.marginMm;
  Canvas canvas(options, sheet.window, 1 / s);
  // The body is rendered first because rendering fills the glyph definitions that GlyphDefs writes
  // ahead of it.
  const std::string body = EntityGroups(record, blockId, canvas);
  const std::string w = Num(sheet.widthMm), h = Num(sheet.heightMm);
  std::string out = kSvgStart;
  // The width and height in mm match the viewBox numbers, so one user unit is one millimetre.
  out += "width=\"" + w + "mm\" height=\"" + h + "mm\" viewBox=\"0 0 " + w + " " + h + "\">\n";
  out += "<rect id=\"background\" x=\"0\" y=\"0\" width=\"" + w + "\" height=\"" + h + "\" fill=\"#ffffff\"/>\n";
  out += "<clipPath id=\"printable\"><rect x=\"" + Num(m) + "\" y=\"" + Num(m) + "\" width=\"" +
         Num(sheet.widthMm - 2 * m) + "\" height=\"" + Num(sheet.heightMm - 2 * m) + "\"/></clipPath>\n";
  out += GlyphDefs(canvas);
  // Drawing x and the turned-up y (-y) to paper millimetres.
  out += "<g clip-path=\"url(#printable)\">\n<g id=\"entities\" transform=\"matrix(" + Num(s) + " 0 0 " + Num(s) +
         " " + Num(m - s * sheet.window.x0) + " " + Num(m + s * sheet.window.y1) +
         ")\" stroke-linecap=\"round\" stroke-linejoin=\"round\">\n";
  return out + body + "</g>\n</g>\n</svg>\n";
}

}  // namespace

std::string RenderSvg(const RegenRecord& record, AcDbObjectId blockId, const SvgOptions& options) {
  // With a sheet, the page layout replaces the view box fitted to the extents.
  if (options.sheet) return RenderSheet(record, blockId, options);
  PlanBox box = RecordExtents(record, blockId);
  if (!box.valid()) {  // nothing at all: a unit field
    box.add(AcGePoint3d(0, 0, 0));
    box.add(AcGePoint3d(100, 100, 0));
  }
  double side = std::max(box.x1 - box.x0, box.y1 - box.y0);
  // The margin is a share of the longer side, at least one drawing unit. For example, a side of
  // 200 with margin 0.05 gives 10.
  double margin = std::max(1.0, side * std::max(0.0, options.margin));
  box.x0 -= margin, box.y0 -= margin, box.x1 += margin, box.y1 += margin;
  double w = box.x1 - box.x0, h = box.y1 - box.y0;
  // Pixels per drawing unit: the longer side maps to pixelSize, which is at least 1. For example,
  // 220 units at 1100 px give 5, so the canvas unit is 0.2.
  double scale = std::max(1, options.pixelSize) / std::max(w, h);
  std::string background = options.darkBackground ? "#212830" : "#ffffff";
  Canvas canvas(options, box, 1.0 / scale);
  // Dots get a radius of 1/400 of the longer side.
  canvas.setDotRadius(std::max(w, h) / 400);
  const std::string body = EntityGroups(record, blockId, canvas);

  std::string out = kSvgStart;
  // The viewBox starts at -y1 because every y is written negated.
  out += "viewBox=\"" + Num(box.x0) + " " + Num(-box.y1) + " " + Num(w) + " " + Num(h) + "\" width=\"" +
         Num(std::round(w * scale)) + "\" height=\"" + Num(std::round(h * scale)) + "\">\n";
  out += "<rect id=\"background\" x=\"" + Num(box.x0) + "\" y=\"" + Num(-box.y1) + "\" width=\"" + Num(w) +
         "\" height=\"" + Num(h) + "\" fill=\"" + background + "\"/>\n";
  out += GlyphDefs(canvas);
  out += "<g id=\"entities\" stroke-linecap=\"round\" stroke-linejoin=\"round\">\n";
  return out + body + "</g>\n</svg>\n";
}

bool WriteSvg(AcDbDatabase* db, const std::wstring& path, const SvgOptions& options, std::wstring* error) {
  if (!db) {
    if (error) *error = L"no drawing";
    return false;
  }
  RegenOptions regen;
  // Only the requested space is regenerated; RenderSvg then filters by its block id.
  regen.modelSpace = !options.paperSpace;
  regen.paperSpace = options.paperSpace;
  RegenRecord record;
  Regenerate(db, record, regen);
  AcDbObjectId space = options.paperSpace ? db->paperSpaceId() : db->modelSpaceId();
  std::string svg = RenderSvg(record, space, options);
  return WriteFileAtomically(ToFsPath(path), svg, nullptr, error);
}

}  // namespace zhost
