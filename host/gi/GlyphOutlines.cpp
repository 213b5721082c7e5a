// Reading glyph outlines with FreeType and fitting them into the host's advance cells.
#include "host/gi/GlyphOutlines.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <cwctype>
#include <fstream>

#include "host/gi/FontMetrics.h"
#include "host/gi/PrimitiveExtents.h"

namespace zhost {

// The columns (a, b) and (c, d) are the world images of one cell unit along the text and one unit
// up, and (e, f) is the insertion point, so Affine::x and Affine::y place any cell point in world
// coordinates.
Affine TextCellToWorld(const Primitive& p) {
  const double advance = TextAdvance(p.text, p.trueType);
  // sx stretches the summed host advances onto the measured width. For example, advances totalling
  // 5 and a width of 12.5 give sx = 2.5. When the advance sum is not positive, the height times
  // the width factor is used instead.
  const double sx = advance > 0 ? p.width / advance : p.height * p.widthFactor;
  const double sy = p.height;
  const AcGeVector3d up = TextUp(p);
  // The oblique angle shears the up column by its tangent along the direction, so a cell point (u,
  // 1) moves t units of height along the text.
  const double t = std::tan(p.oblique);
  Affine m;
  m.a = p.direction.x * sx;
  m.b = p.direction.y * sx;
  m.c = (up.x + t * p.direction.x) * sy;
  m.d = (up.y + t * p.direction.y) * sy;
  m.e = p.position.x;
  m.f = p.position.y;
  return m;
}

// Tries the two install locations in order and returns the first one that opens for reading. The
// empty result makes the GlyphOutlines constructor leave font_ null.
std::string LetteringFontPath() {
  for (const char* path : {"/usr/share/fonts/truetype/osifont/osifont.ttf", "/usr/share/fonts/osifont/osifont.ttf"})
    if (std::ifstream(path).good()) return path;
  return "";
}

// Owns the FreeType library and the face made from it. The destructor releases the face before its
// library, and each handle only if it was created.
struct GlyphOutlines::Font {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  // GlyphOutlines::glyph divides every y by this value, so a capital comes out one cell unit tall.
  double capHeight = 0;  // font units
  ~Font() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
};

// Every early return leaves font_ null, so available() is false and glyph() returns null for every
// character. The partly built Font is released by its unique_ptr on the way out.
GlyphOutlines::GlyphOutlines(const std::string& fontPath) {
  if (fontPath.empty()) return;
  std::unique_ptr<Font> font(new Font);
  if (FT_Init_FreeType(&font->library) != 0) return;
  if (FT_New_Face(font->library, fontPath.c_str(), 0, &font->face) != 0) return;
  const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(font->face, FT_SFNT_OS2));
  // The OS/2 table's cap height is used when it is positive. Otherwise the unscaled, unhinted
  // height of 'H' stands in for it.
  if (os2 && os2->sCapHeight > 0) font->capHeight = os2->sCapHeight;
  else if (FT_Load_Char(font->face, 'H', FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0)
    font->capHeight = static_cast<double>(font->face->glyph->metrics.height);
  // A cap height of zero would make the y scale in glyph() infinite, so such a font counts as not
  // read.
  if (font->capHeight <= 0) return;
  font_ = std::move(font);
}

GlyphOutlines::~GlyphOutlines() = default;

namespace {

// Collects FreeType's outline in font units, scaled by (sx, sy) on the way. The callbacks run
// inside FreeType's C code, so nothing is thrown through them: a failure ends the walk.
struct Collector {
  GlyphPath* path;
  double sx, sy;
  bool open = false;

  void add(PathStep::Op op, std::initializer_list<const FT_Vector*> points) {
    PathStep step;
    step.op = op;
    int i = 0;
    for (const FT_Vector* v : points) {
      step.x[i] = v->x * sx;
      step.y[i] = v->y * sy;
      ++i;
    }
    path->push_back(step);
  }
  // A move while a contour is open first emits kClose, so each contour ends closed. Any exception,
  // such as push_back running out of memory, becomes the nonzero return that stops
  // FT_Outline_Decompose.
  static int Add(void* user, PathStep::Op op, std::initializer_list<const FT_Vector*> points) {
    Collector* c = static_cast<Collector*>(user);
    try {
      if (op == PathStep::kMove && c->open) c->add(PathStep::kClose, {});
      c->add(op, points);
      if (op == PathStep::kMove) c->open = true;
      return 0;
    } catch (...) {
      return 1;
    }
  }
  static int MoveTo(const FT_Vector* to, void* user) { return Add(user, PathStep::kMove, {to}); }
  static int LineTo(const FT_Vector* to, void* user) { return Add(user, PathStep::kLine, {to}); }
  static int ConicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    return Add(user, PathStep::kQuad, {control, to});
  }
  static int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    return Add(user, PathStep::kCubic, {c1, c2, to});
  }
};

// A character is blank when iswspace accepts it or when its code is 0xA0.
bool IsBlank(wchar_t c) { return std::iswspace(c) || c == 0xA0; }

}  // namespace

// Stops at the first character without an outline. Each glyph() call also fills the cache, so the
// drawing that follows reuses the loaded outlines.
bool GlyphOutlines::covers(const std::wstring& text, bool trueType) {
  for (wchar_t c : text)
    if (!glyph(c, trueType)) return false;
  return true;
}

// The cache key includes trueType because the cell width comes from a different advance table for
// each.
const GlyphPath* GlyphOutlines::glyph(wchar_t c, bool trueType) {
  if (!font_) return nullptr;
  auto key = std::make_pair(c, trueType);
  auto found = cache_.find(key);
  if (found != cache_.end()) return found->second.get();
  // The slot is created before FreeType is asked. If loading fails, the slot stays null, so later
  // calls find it and return null without loading again.
  std::unique_ptr<GlyphPath>& slot = cache_[key];
  // A blank gets an empty path without touching the font, so it draws nothing but its cell still
  // advances in the callers.
  if (IsBlank(c)) {
    slot.reset(new GlyphPath);
    return slot.get();
  }
  FT_Face face = font_->face;
  const FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(c));
  // Index 0 means the face has no glyph for c. NO_SCALE keeps the outline and horiAdvance in font
  // units, the same units as capHeight. A non-positive advance would make the x scale infinite.
  if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
      face->glyph->format != FT_GLYPH_FORMAT_OUTLINE || face->glyph->metrics.horiAdvance <= 0)
    return nullptr;
  // The font's own advance becomes the host's: the glyph keeps its place within its cell.
  const double cell = trueType ? TrueTypeAdvance(c) : LineFontAdvance(c);
  std::unique_ptr<GlyphPath> path(new GlyphPath);
  // x is scaled by host advance / font advance, and y by 1 / capHeight. For example, with a font
  // advance of 600, a cap height of 700 and a host cell of 0.8, the point (300, 700) becomes (0.4,
  // 1).
  Collector collector{path.get(), cell / face->glyph->metrics.horiAdvance, 1.0 / font_->capHeight};
  FT_Outline_Funcs funcs = {};
  funcs.move_to = &Collector::MoveTo;
  funcs.line_to = &Collector::LineTo;
  funcs.conic_to = &Collector::ConicTo;
  funcs.cubic_to = &Collector::CubicTo;
  // On failure the partial path is discarded and the cache slot stays null.
  if (FT_Outline_Decompose(&face->glyph->outline, &funcs, &collector) != 0) return nullptr;
  // A contour is otherwise closed only by the next move, so the last one is closed here.
  if (collector.open) collector.add(PathStep::kClose, {});
  slot = std::move(path);
  return slot.get();
}

}  // namespace zhost
