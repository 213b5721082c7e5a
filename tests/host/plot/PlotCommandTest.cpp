// PLOT from a zhost script: a dimensioned plan (walls 10 m x 5 m in millimetres, a linear
// dimension, a room name) plotted to PDF and SVG; poppler and librsvg render the sheets, and
// the tests check the paper size and where the ink is. Bad answers are explained and asked
// again; a file that cannot be written leaves nothing behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/PageRaster.h"
#include "tests/support/TempDir.h"
#include "tests/support/ZhostRun.h"

namespace {

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::vector<std::string> PlanThenPlot(const std::vector<std::string>& plotAnswers) {
  std::vector<std::string> lines = {"PLINE", "0,0", "10000,0", "10000,5000", "0,5000", "C",
                                    "DIMLINEAR", "0,0", "10000,0", "5000,-1000",
                                    "TEXT", "1000,2000", "250", "0", "Wohnen",
                                    "PLOT"};
  lines.insert(lines.end(), plotAnswers.begin(), plotAnswers.end());
  return lines;
}

zktest::ZhostResult Plot(zktest::TempDir& dir, const std::vector<std::string>& plotAnswers) {
  return zktest::RunZhost({"--no-modules", zktest::WriteScript(dir.file("plot.scr"), PlanThenPlot(plotAnswers))});
}

// Sheets rasterised at one pixel per millimetre: the page's size, and the plan's ink centred in
// the printable area at the scale asked for (the plan is 100 mm wide at 1:100).
TEST(PlotCommand, PdfSheetHasThePapersSizeAndThePlanWhereTheScalePutsIt) {
  struct Row {
    const char* paper;
    const char* orientation;
    const char* scale;
    int pageWidth, pageHeight;
    double inkLeft, inkRight;  // millimetres from the left edge
  } rows[] = {
      {"A3", "Landscape", "1:100", 420, 297, 160, 260},
      {"A3", "L", "Fit", 420, 297, 10, 410},  // the width limits: 400 mm for 10 m
      {"a4", "Portrait", "", 210, 297, 10, 200},
      {"A1", "Landscape", "1:50", 841, 594, 320.5, 520.5},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.paper) + " " + row.orientation + " " + row.scale);
    zktest::TempDir dir;
    const std::string pdf = dir.file("plan.pdf");
    auto run = Plot(dir, {"PDF", row.paper, row.orientation, row.scale, pdf});
    ASSERT_EQ(0, run.exitCode) << run.err << run.out;
    EXPECT_TRUE(Has(run.out, "Plotted \"" + pdf + "\"")) << run.out;
    zktest::GrayPage page;
    std::string error;
    ASSERT_TRUE(zktest::RasterizePdf(pdf, 25.4, page, &error)) << error;
    EXPECT_NEAR(page.width, row.pageWidth, 1);
    EXPECT_NEAR(page.height, row.pageHeight, 1);
    const zktest::InkBox ink = zktest::InkExtent(page, 255);
    ASSERT_FALSE(ink.empty());
    EXPECT_NEAR(ink.x0, row.inkLeft, 1.5);
    EXPECT_NEAR(ink.x1, row.inkRight, 1.5);
    EXPECT_NEAR((ink.y0 + ink.y1) / 2.0, page.height / 2.0, 2);  // centred up and down too
  }
}

// The scale counts the drawing's units (INSUNITS): a wall of 10 m drawn in metres, centimetres
// or millimetres is 100 mm wide at 1:100.
TEST(PlotCommand, ScaleCountsTheDrawingsUnits) {
  struct Row {
    const char* insunits;
    const char* farCorner;
  } rows[] = {{"6", "10,5"}, {"5", "1000,500"}, {"4", "10000,5000"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.insunits);
    zktest::TempDir dir;
    const std::string pdf = dir.file("wall.pdf");
    const std::vector<std::string> lines = {"SETVAR", "INSUNITS", row.insunits, "LINE", "0,0", row.farCorner, "",
                                            "PLOT", "PDF", "A3", "L", "1:100", pdf};
    auto run = zktest::RunZhost({"--no-modules", zktest::WriteScript(dir.file("wall.scr"), lines)});
    ASSERT_EQ(0, run.exitCode) << run.err << run.out;
    zktest::GrayPage page;
    std::string error;
    ASSERT_TRUE(zktest::RasterizePdf(pdf, 25.4, page, &error)) << error << run.out;
    const zktest::InkBox ink = zktest::InkExtent(page, 255);
    ASSERT_FALSE(ink.empty()) << run.out;
    EXPECT_NEAR(ink.x0, 160, 1.5);
    EXPECT_NEAR(ink.x1, 260, 1.5);
  }
}

// The SVG device: the paper in millimetres, colour 7 black on white, the default line weight
// of 0.25 mm, and librsvg drawing it where poppler draws the PDF of the same plot.
TEST(PlotCommand, SvgSheetMatchesThePdfSheet) {
  zktest::TempDir dir;
  const std::string svg = dir.file("plan.svg"), pdf = dir.file("plan.pdf");
  auto run = Plot(dir, {"SVG", "A3", "Landscape", "1:100", svg, "PLOT", "PDF", "A3", "Landscape", "1:100", pdf});
  ASSERT_EQ(0, run.exitCode) << run.err << run.out;
  const std::string text = zktest::ReadFileBytes(svg);
  EXPECT_TRUE(Has(text, "width=\"420mm\" height=\"297mm\" viewBox=\"0 0 420 297\"")) << text.substr(0, 400);
  // 0.25 mm on paper is 25 mm of the plan at 1:100.
  EXPECT_TRUE(Has(text, "fill=\"none\" stroke=\"#000000\" stroke-width=\"25\"")) << text.substr(0, 2000);

  zktest::GrayPage fromSvg, fromPdf;
  std::string error;
  ASSERT_TRUE(zktest::RasterizeSvg(svg, 25.4, fromSvg, &error)) << error;
  ASSERT_TRUE(zktest::RasterizePdf(pdf, 25.4, fromPdf, &error)) << error;
  ASSERT_EQ(fromSvg.width, fromPdf.width);
  ASSERT_EQ(fromSvg.height, fromPdf.height);
  const zktest::InkBox a = zktest::InkExtent(fromSvg, 255), b = zktest::InkExtent(fromPdf, 255);
  ASSERT_FALSE(a.empty());
  EXPECT_NEAR(a.x0, b.x0, 1);
  EXPECT_NEAR(a.x1, b.x1, 1);
  EXPECT_NEAR(a.y0, b.y0, 1);
  EXPECT_NEAR(a.y1, b.y1, 1);
}

// A wrong answer is explained and asked again; the plot is made with the next good one.
TEST(PlotCommand, WrongAnswersAreAskedAgain) {
  struct Row {
    std::vector<std::string> answers;  // the file name follows
    const char* message;
  } rows[] = {
      {{"PNG", "PDF", "A3", "L", "Fit"}, "\"PNG\": the output device is PDF or SVG."},
      {{"PDF", "A7", "A4", "L", "Fit"}, "\"A7\": unknown paper size; the paper sizes are A4, A3, A2, A1 and A0."},
      {{"PDF", "A3", "Sideways", "P", "Fit"}, "\"Sideways\": the orientation is Landscape or Portrait."},
      {{"PDF", "A3", "L", "1:0", "0", "-1:100", "100", "1:100"}, "the plot scale is Fit or millimetres on paper"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.message);
    zktest::TempDir dir;
    const std::string pdf = dir.file("plan.pdf");
    std::vector<std::string> answers = row.answers;
    answers.push_back(pdf);
    auto run = Plot(dir, answers);
    ASSERT_EQ(0, run.exitCode) << run.err << run.out;
    EXPECT_TRUE(Has(run.out, row.message)) << run.out;
    EXPECT_TRUE(Has(run.out, "Plotted \"" + pdf + "\"")) << run.out;
    EXPECT_EQ("%PDF", zktest::ReadFileBytes(pdf).substr(0, 4));
  }
}

TEST(PlotCommand, AFileThatCannotBeWrittenIsReportedAndNothingIsLeft) {
  zktest::TempDir dir;
  const std::string missingFolder = dir.file("no-such-folder/plan.pdf");
  const std::string folder = dir.file("sheets.pdf");  // a folder
  zktest::WriteFileBytes(folder + "/keep.txt", "x");
  for (const std::string& target : {missingFolder, folder}) {
    SCOPED_TRACE(target);
    auto run = Plot(dir, {"PDF", "A3", "L", "1:100", target});
    ASSERT_EQ(0, run.exitCode) << run.err << run.out;
    EXPECT_TRUE(Has(run.out, "Cannot plot to \"" + target + "\": ")) << run.out;
    EXPECT_TRUE(Has(run.out, "; nothing was written.\n")) << run.out;
    EXPECT_FALSE(Has(run.out, "Plotted \"")) << run.out;
  }
  EXPECT_EQ("", zktest::ReadFileBytes(missingFolder));
  EXPECT_EQ("x", zktest::ReadFileBytes(folder + "/keep.txt"));
}

}  // namespace
