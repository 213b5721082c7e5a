// The plot sheet as PDF through cairo, in paper millimetres (one cairo unit is one millimetre).
#include "host/gi/PdfWriter.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cmath>

#include "host/gi/FontMetrics.h"
#include "host/gi/GlyphOutlines.h"
#include "host/win/TextConv.h"

namespace zhost {

namespace {

// 72 points per inch over 25.4 mm per inch gives about 2.835. The surface size and the scale in
// RenderPdf use this value, so the drawing works in millimetres.
const double kPointsPerMm = 72.0 / 25.4;
const double kDotMm = 0.25;  // the radius of a point

// Called from cairo's C code: nothing may be thrown through it.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  // Appends each chunk that cairo writes to the std::string passed as the closure. A failed append
  // reports CAIRO_STATUS_NO_MEMORY, which RenderPdf later reads from the surface status.
  try {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
  } catch (...) {
    return CAIRO_STATUS_NO_MEMORY;
  }
}

// Each primitive gets its colour and pen width set before it is traced. The one GlyphOutlines
// member opens the lettering font once for every text on the sheet.
class SheetPainter {
 public:
  SheetPainter(cairo_t* cr, const PlotSheet& sheet) : cr_(cr), sheet_(sheet) {}

  void draw(const Primitive& p) {
    const Rgb color = PaperColor(p);
    cairo_set_source_rgb(cr_, color.r / 255.0, color.g / 255.0, color.b / 255.0);
    cairo_set_line_width(cr_, PaperLineWeightMm(p));
    switch (p.kind) {
      case Primitive::kPolyline:
        // A two-point polyline with equal ends is filled as a dot of kDotMm radius, whatever its
        // line weight.
        if (p.points.size() == 2 && p.points[0].isEqualTo(p.points[1])) {  // a point
          cairo_new_path(cr_);
          cairo_arc(cr_, x(p.points[0]), y(p.points[0]), kDotMm, 0, 2 * M_PI);
          cairo_fill(cr_);
          return;
        }
        trace(p.points, false);
        cairo_stroke(cr_);
        return;
      case Primitive::kPolygon:
        trace(p.points, true);
        finish(p.filled());
        return;
      case Primitive::kCircle:
      case Primitive::kArc:
        arc(p);
        return;
      case Primitive::kXline:
      case Primitive::kRay: {
        AcGePoint3d from, to;
        // An xline runs in both directions and a ray only forward from its first point. ClipLine
        // cuts either to the sheet window, and nothing is drawn when the line misses it.
        const double tmin = p.kind == Primitive::kRay ? 0.0 : -HUGE_VAL;
        if (!ClipLine(p.points[0], p.points[1] - p.points[0], tmin, sheet_.window, from, to)) return;
        trace({from, to}, false);
        cairo_stroke(cr_);
        return;
      }
      case Primitive::kText:
        text(p);
        return;
    }
  }

 private:
  // Drawing x and y go to paper millimetres through the sheet's window, margin and scale, with
  // paper y running downwards.
  double x(const AcGePoint3d& q) const { return sheet_.paperX(q.x); }
  double y(const AcGePoint3d& q) const { return sheet_.paperY(q.y); }

  void trace(const std::vector<AcGePoint3d>& pts, bool closed) {
    cairo_new_path(cr_);
    // The first point starts the subpath and each later point adds a line to it.
    for (size_t i = 0; i < pts.size(); ++i) (i ? cairo_line_to : cairo_move_to)(cr_, x(pts[i]), y(pts[i]));
    if (closed) cairo_close_path(cr_);
  }

  void finish(bool filled) { filled ? cairo_fill(cr_) : cairo_stroke(cr_); }

  void arc(const Primitive& p) {
    const bool filled = p.filled();
    // Simple arcs stay open unless they are filled. Chords and sectors are closed.
    const bool closed = filled || p.arcType != kAcGiArcSimple;
    // A normal other than ±z projects the circle to an ellipse, which is traced through ArcSamples
    // instead of cairo's arcs.
    if (std::fabs(std::fabs(p.normal.z) - 1.0) > 1e-9) {  // tilted: an ellipse in the plan
      std::vector<AcGePoint3d> pts = ArcSamples(p);
      if (p.arcType == kAcGiArcSector) pts.push_back(p.center);
      trace(pts, closed);
      finish(filled);
      return;
    }
    // Paper y points down, so the plan's counter-clockwise turns clockwise.
    const double start = -std::atan2(p.startVector.y, p.startVector.x);
    const double r = p.radius * sheet_.mmPerUnit;
    cairo_new_path(cr_);
    // With normal +z the plan sweep runs counter-clockwise, which is decreasing angles on paper.
    // For example, start -π/2 with sweep π/2 ends at -π: the point left of the centre, which
    // matches the plan's (-r, 0).
    if (p.normal.z > 0) cairo_arc_negative(cr_, x(p.center), y(p.center), r, start, start - p.sweep);
    else cairo_arc(cr_, x(p.center), y(p.center), r, start, start + p.sweep);
    // A sector returns to the centre before the path is closed.
    if (p.arcType == kAcGiArcSector) cairo_line_to(cr_, x(p.center), y(p.center));
    if (closed) cairo_close_path(cr_);
    finish(filled);
  }

  // From the text's cell units to paper millimetres.
  Affine cellToPaper(const Primitive& p) const {
    // paperX has slope s and paperY has slope -s. So the x row is scaled by s, the y row by -s,
    // and the offsets go through paperX and paperY to pick up the window and the margin.
    const Affine w = TextCellToWorld(p);
    const double s = sheet_.mmPerUnit;
    Affine m;
    m.a = s * w.a, m.c = s * w.c, m.e = sheet_.paperX(w.e);
    m.b = -s * w.b, m.d = -s * w.d, m.f = sheet_.paperY(w.f);
    return m;
  }

  void text(const Primitive& p) {
    // Empty text or a non-positive height draws nothing.
    if (p.text.empty() || p.height <= 0) return;
    const Affine m = cellToPaper(p);
    // A single missing glyph sends the whole text to the fallback, so one text never mixes two
    // faces.
    if (!glyphs_.covers(p.text, p.trueType)) {
      fallbackText(p, m);
      return;
    }
    cairo_new_path(cr_);
    // origin is the left edge of the current cell in cell units. It advances by the same table
    // glyph() scaled with, so the cells lie end to end across the measured width.
    double origin = 0;
    for (wchar_t c : p.text) {
      const GlyphPath* path = glyphs_.glyph(c, p.trueType);
      double lastX = 0, lastY = 0;
      for (const PathStep& step : *path) {
        // Counts the points a step carries: 2 for a quad, 3 for a cubic, and 1 otherwise. kClose
        // carries none, but its one unused point is harmless.
        const int n = step.op == PathStep::kQuad ? 2 : step.op == PathStep::kCubic ? 3 : 1;
        double px[3], py[3];
        for (int i = 0; i < n; ++i) {
          px[i] = m.x(origin + step.x[i], step.y[i]);
          py[i] = m.y(origin + step.x[i], step.y[i]);
        }
        switch (step.op) {
          case PathStep::kMove: cairo_move_to(cr_, px[0], py[0]); break;
          case PathStep::kLine: cairo_line_to(cr_, px[0], py[0]); break;
          case PathStep::kQuad:  // as the cubic that draws the same curve
            // Degree elevation: the cubic's controls lie two thirds of the way from the current
            // point (lastX, lastY) and from the end toward the quad's control.
            cairo_curve_to(cr_, lastX + 2.0 / 3 * (px[0] - lastX), lastY + 2.0 / 3 * (py[0] - lastY),
                           px[1] + 2.0 / 3 * (px[0] - px[1]), py[1] + 2.0 / 3 * (py[0] - py[1]), px[1], py[1]);
            break;
          case PathStep::kCubic: cairo_curve_to(cr_, px[0], py[0], px[1], py[1], px[2], py[2]); break;
          case PathStep::kClose: cairo_close_path(cr_); break;
        }
        // kClose keeps the current point, so only the other steps update it.
        if (step.op != PathStep::kClose) lastX = px[n - 1], lastY = py[n - 1];
      }
      origin += p.trueType ? TrueTypeAdvance(c) : LineFontAdvance(c);
    }
    // The whole text is filled at once, so counters such as the hole in an 'O' follow cairo's fill
    // rule across all its contours.
    cairo_fill(cr_);
  }

  // Without the lettering font: cairo's own sans-serif face, stretched into the same cells.
  void fallbackText(const Primitive& p, const Affine& m) {
    const std::string utf8 = ToUtf8(p.text);
    cairo_save(cr_);
    cairo_matrix_t matrix;
    // Cairo's text space has y downward, so the up column is negated to keep the glyphs upright.
    cairo_matrix_init(&matrix, m.a, m.b, -m.c, -m.d, m.e, m.f);  // cairo's glyphs grow downwards
    cairo_transform(cr_, &matrix);
    cairo_select_font_face(cr_, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    // This matches the SVG writer's assumption that capitals are 0.72 em: the cap height comes out
    // at about one cell unit, the text height.
    cairo_set_font_size(cr_, 1 / 0.72);
    cairo_text_extents_t extents;
    cairo_text_extents(cr_, utf8.c_str(), &extents);
    const double advance = TextAdvance(p.text, p.trueType);
    // Stretches the run horizontally so its advance equals the host advance sum, which the matrix
    // then maps onto the measured width.
    if (extents.x_advance > 0) cairo_scale(cr_, advance / extents.x_advance, 1);
    cairo_move_to(cr_, 0, 0);
    cairo_show_text(cr_, utf8.c_str());
    cairo_restore(cr_);
  }

  cairo_t* cr_;
  const PlotSheet& sheet_;
  // Built with the default path from LetteringFontPath(). When that is empty, every text takes the
  // fallback.
  GlyphOutlines glyphs_;
};

}  // namespace

bool RenderPdf(const RegenRecord& record, AcDbObjectId blockId, const PlotSheet& sheet, std::string& pdf,
               std::wstring* error) {
  // Cleared so the stream callback appends to an empty buffer.
  pdf.clear();
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(AppendBytes, &pdf, sheet.widthMm * kPointsPerMm,
                                                                 sheet.heightMm * kPointsPerMm);
  cairo_t* cr = cairo_create(surface);
  // From here on, one user unit is one paper millimetre.
  cairo_scale(cr, kPointsPerMm, kPointsPerMm);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // Clips everything to the printable area inside the margins.
  cairo_rectangle(cr, sheet.marginMm, sheet.marginMm, sheet.widthMm - 2 * sheet.marginMm,
                  sheet.heightMm - 2 * sheet.marginMm);
  cairo_clip(cr);
  {
    // The painter is scoped so it is destroyed before the context it uses.
    SheetPainter painter(cr, sheet);
    for (const EntityGraphics& g : record.entities) {
      // A null blockId draws the entities of every space.
      if (!blockId.isNull() && g.blockId != blockId) continue;
      for (const Primitive& p : g.primitives) painter.draw(p);
    }
  }
  cairo_destroy(cr);
  // Finishing flushes the remaining PDF bytes through AppendBytes. The status read after it also
  // reports errors raised while writing.
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status == CAIRO_STATUS_SUCCESS) return true;
  // On failure, pdf may hold a partial document.
  if (error) *error = L"the PDF could not be made: " + FromUtf8(cairo_status_to_string(status));
  return false;
}

}  // namespace zhost
