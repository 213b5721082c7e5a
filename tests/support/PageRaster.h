// Looking at what renderers make of the host's PDF and SVG files: a page rasterised to grey
// pixels by poppler's pdftoppm (an SVG first drawn to PDF by librsvg's rsvg-convert), and the
// box of the pixels with ink on them.
#pragma once

#include <string>
#include <vector>

namespace zktest {

struct GrayPage {
  int width = 0, height = 0;
  std::vector<unsigned char> pixels;  // rows top down, 0 black .. 255 white
  unsigned char at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// The PDF's first page at dpi pixels per inch; false (with the tool's words in *error) when it fails.
bool RasterizePdf(const std::string& pdfPath, double dpi, GrayPage& page, std::string* error = nullptr);
// The SVG as rsvg-convert draws it, at dpi (96 keeps an SVG's pixel size).
bool RasterizeSvg(const std::string& svgPath, double dpi, GrayPage& page, std::string* error = nullptr);

// The pixels that differ from the background by more than tolerance, as columns x0..x1 and
// rows y0..y1 (inclusive); empty when there are none.
struct InkBox {
  int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
  bool empty() const { return x1 < x0; }
};
InkBox InkExtent(const GrayPage& page, unsigned char background, int tolerance = 60);
// The same inside the rectangle x0..x1, y0..y1 of the page only.
InkBox InkExtentIn(const GrayPage& page, int x0, int y0, int x1, int y1, unsigned char background, int tolerance = 60);

}  // namespace zktest
