// A text in zhost's SVG, drawn by librsvg (rsvg-convert), puts its ink inside the box the host
// measures for it, on the light and on the dark background: the picture agrees with the host's
// text metrics whatever fonts the renderer has.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "host/gi/FontMetrics.h"
#include "tests/support/PageRaster.h"
#include "tests/support/TempDir.h"
#include "tests/support/ZhostRun.h"

namespace {

// The view box of the SVG ("x y w h") and its width in pixels.
bool ReadFrame(const std::string& svg, double box[4], double& widthPx) {
  size_t at = svg.find("viewBox=\"");
  size_t w = svg.find("width=\"", svg.find("<svg"));
  if (at == std::string::npos || w == std::string::npos) return false;
  std::istringstream in(svg.substr(at + 9));
  in >> box[0] >> box[1] >> box[2] >> box[3];
  widthPx = std::atof(svg.c_str() + w + 7);
  return !in.fail() && widthPx > 0;
}

TEST(SvgTextInk, TextInkStaysInTheHostsTextBoxOnEitherBackground) {
  // Capitals, digits and letters without descenders: their ink reaches from the baseline to at
  // most the text height.
  const std::wstring text = L"ZENKORA 1234567890 mm";
  const double height = 10;
  struct Case {
    const char* background;
    unsigned char paper;  // the background's grey
  } cases[] = {{"light", 255}, {"dark", 39}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.background);
    zktest::TempDir dir;
    const std::string svgPath = dir.file("text.svg");
    auto run = zktest::RunZhost({"--no-modules", "--svg", svgPath, "--background", c.background},
                                "TEXT\n0,0\n10\n0\nZENKORA 1234567890 mm\n");
    ASSERT_EQ(0, run.exitCode) << run.err << run.out;
    const std::string svg = zktest::ReadFileBytes(svgPath);
    double box[4], widthPx = 0;
    ASSERT_TRUE(ReadFrame(svg, box, widthPx)) << svg.substr(0, 400);
    zktest::GrayPage page;
    std::string error;
    ASSERT_TRUE(zktest::RasterizeSvg(svgPath, 96, page, &error)) << error;
    const double pxPerUnit = page.width / box[2];
    EXPECT_NEAR(page.width, widthPx, 1);

    // The host's box: x from 0 along its measured width, y from 0 up to the height (SVG y down).
    const double hostWidth = zhost::TextAdvance(text, false) * height;
    const double left = (0 - box[0]) * pxPerUnit, right = (hostWidth - box[0]) * pxPerUnit;
    const double top = (-height - box[1]) * pxPerUnit, bottom = (0 - box[1]) * pxPerUnit;
    const zktest::InkBox ink = zktest::InkExtent(page, c.paper);
    ASSERT_FALSE(ink.empty()) << "the text left no ink";
    EXPECT_GE(ink.x0, left - 1);
    EXPECT_LE(ink.x1, right + 1);
    EXPECT_GE(ink.y0, top - 1);
    EXPECT_LE(ink.y1, bottom + 1);
    // And it fills the box: no narrower face drawn in a corner of it.
    EXPECT_GT(ink.x1 - ink.x0, 0.9 * (right - left));
    EXPECT_GT(ink.y1 - ink.y0, 0.9 * (bottom - top));
  }
}

}  // namespace
