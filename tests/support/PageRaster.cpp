// Rasterising through the command-line renderers, and reading their binary PGM output.
#include "tests/support/PageRaster.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "tests/support/TempDir.h"

namespace zktest {

namespace {

// Wraps s in single quotes for the shell, and each quote inside it becomes '\'' (close the quote,
// an escaped quote, open again). So it's turns into 'it'\''s', and blanks or $ in a path reach the
// tool as they are.
std::string Quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Runs the shell command; its output (both streams) in *output; true when it exited with 0.
bool Run(const std::string& command, std::string* output) {
  // Standard error is sent into the same pipe by 2>&1, so *output gets both streams in the order
  // they were written. *output starts with the command, so a message names what failed, and it is
  // set even on success.
  std::string out;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return false;
  char buf[512];
  while (fgets(buf, sizeof buf, pipe)) out += buf;
  // pclose gives the wait status, which is 0 only when the shell exited normally with code 0.
  const int status = pclose(pipe);
  if (output) *output = command + ": " + out;
  return status == 0;
}

// A binary greymap ("P5", maximum 255).
bool ReadPgm(const std::string& bytes, GrayPage& page) {
  std::istringstream in(bytes);
  std::string magic;
  int maxValue = 0;
  in >> magic >> page.width >> page.height >> maxValue;
  if (magic != "P5" || maxValue != 255 || page.width <= 0 || page.height <= 0) return false;
  // After the maximum, exactly one whitespace byte comes before the pixels. For "P5\n3 2\n255\n"
  // this get() leaves tellg at 11, so 6 pixel bytes are needed and the string must be at least 17
  // bytes long.
  in.get();  // the one blank after the header
  // The product is taken in size_t so that a large width times height does not overflow int.
  const size_t size = static_cast<size_t>(page.width) * page.height;
  const size_t start = static_cast<size_t>(in.tellg());
  // Data that is too short gives false. Bytes after the last pixel are ignored.
  if (bytes.size() < start + size) return false;
  page.pixels.assign(bytes.begin() + start, bytes.begin() + start + size);
  return true;
}

}  // namespace

// With -singlefile only the first page is drawn, and pdftoppm writes prefix.pgm with no
// page-number suffix. With -gray the output is a greymap, as ReadPgm expects.
bool RasterizePdf(const std::string& pdfPath, double dpi, GrayPage& page, std::string* error) {
  TempDir dir;
  const std::string prefix = dir.file("page");
  if (!Run("pdftoppm -gray -singlefile -r " + std::to_string(dpi) + " " + Quoted(pdfPath) + " " + Quoted(prefix),
           error))
    return false;
  // The tool can exit with 0 and still leave no readable greymap. That case gets its own message.
  if (ReadPgm(ReadFileBytes(prefix + ".pgm"), page)) return true;
  if (error) *error = "pdftoppm wrote no greymap";
  return false;
}

// The PDF is an intermediate file in the function's own TempDir. *error reports whichever of the
// two tools failed.
bool RasterizeSvg(const std::string& svgPath, double dpi, GrayPage& page, std::string* error) {
  TempDir dir;
  const std::string pdf = dir.file("drawn.pdf");
  if (!Run("rsvg-convert -f pdf -o " + Quoted(pdf) + " " + Quoted(svgPath), error)) return false;
  return RasterizePdf(pdf, dpi, page, error);
}

InkBox InkExtentIn(const GrayPage& page, int x0, int y0, int x1, int y1, unsigned char background, int tolerance) {
  // The box starts with x0 and y0 past any pixel, and x1 and y1 at -1 from InkBox. So the first
  // ink pixel sets all four corners.
  InkBox box;
  box.x0 = page.width, box.y0 = page.height;
  // The rectangle is clamped to the page. A rectangle that is reversed or lies fully outside the
  // page scans nothing.
  for (int y = std::max(0, y0); y <= std::min(y1, page.height - 1); ++y) {
    for (int x = std::max(0, x0); x <= std::min(x1, page.width - 1); ++x) {
      // A pixel is ink only when it differs from the background by more than tolerance. With
      // background 255 and tolerance 60, a pixel of 200 (difference 55) is skipped and one of 190
      // (difference 65) counts.
      if (std::abs(int(page.at(x, y)) - int(background)) <= tolerance) continue;
      box.x0 = std::min(box.x0, x), box.x1 = std::max(box.x1, x);
      box.y0 = std::min(box.y0, y), box.y1 = std::max(box.y1, y);
    }
  }
  // If no pixel counted, x1 is still -1, below x0. The default box is returned so that empty()
  // holds.
  if (box.x1 < box.x0) return InkBox();
  return box;
}

InkBox InkExtent(const GrayPage& page, unsigned char background, int tolerance) {
  return InkExtentIn(page, 0, 0, page.width - 1, page.height - 1, background, tolerance);
}

}  // namespace zktest
