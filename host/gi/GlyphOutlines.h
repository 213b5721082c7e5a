// Texts as outlines: the glyphs of the lettering font (the ISO 3098 face of fonts-osifont, read
// with FreeType) each scaled into the advance cell that the host's metric table gives its
// character, so a drawn text covers exactly the box the host measures, whatever the renderer.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/gi/Primitive.h"

namespace zhost {

// One step of an outline; x and y hold the control points and the end point (the end last).
struct PathStep {
  enum Op { kMove, kLine, kQuad, kCubic, kClose };
  Op op = kMove;
  double x[3] = {0, 0, 0}, y[3] = {0, 0, 0};
};
typedef std::vector<PathStep> GlyphPath;

// The affine map x' = a x + c y + e, y' = b x + d y + f.
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
  double x(double u, double v) const { return a * u + c * v + e; }
  double y(double u, double v) const { return b * u + d * v + f; }
};

// From a text primitive's cell units (x along the reading direction, the cells of the host's
// advances laid end to end; y up, 1 the text height) to world x and y: the cells are stretched
// to the primitive's measured width, and the oblique angle slants y.
Affine TextCellToWorld(const Primitive& p);

// The lettering font's file, or an empty string when it is not installed.
std::string LetteringFontPath();

// The outlines of one font file, read once per object; a renderer holds one while it draws.
class GlyphOutlines {
 public:
  explicit GlyphOutlines(const std::string& fontPath = LetteringFontPath());
  ~GlyphOutlines();
  GlyphOutlines(const GlyphOutlines&) = delete;
  GlyphOutlines& operator=(const GlyphOutlines&) = delete;

  // Whether the font file was read.
  bool available() const { return font_ != nullptr; }
  // Whether every character of the text has an outline (blanks need none).
  bool covers(const std::wstring& text, bool trueType);
  // The outline of c in its cell (x from 0 to the host's advance, y up, cap height 1): the line
  // fonts' advances or the TrueType ones; empty for a blank, null when the font lacks c.
  const GlyphPath* glyph(wchar_t c, bool trueType);

 private:
  struct Font;
  std::unique_ptr<Font> font_;
  std::map<std::pair<wchar_t, bool>, std::unique_ptr<GlyphPath>> cache_;
};

}  // namespace zhost
