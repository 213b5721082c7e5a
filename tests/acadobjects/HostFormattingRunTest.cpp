// The host's own dimensions and texts formatted by the palette's settings in zhost: the style of
// the scale, the overrides on each dimension, the marks in the extended data, checked in the DXF
// export through an independent reader; bad selections and UNDO.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/EzdxfReader.h"
#include "tests/support/TempDir.h"
#include "tests/support/ZhostRun.h"

namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

const char* const kCount = "G\xC3\xBCltige Zenkora-Objekte: ";
const char* const kLockedLayer = "Objekt auf gesperrtem Layer, Bearbeitung nicht m\xC3\xB6glich!";

// One line per dimension: its style, the values in force of the variables the formatting sets,
// its user text, and the applications of its extended data; one line per text.
const char* const kDescribe =
    "import sys, ezdxf\n"
    "doc = ezdxf.readfile(sys.argv[1])\n"
    "for d in doc.modelspace().query('DIMENSION'):\n"
    "    o = d.override()\n"
    "    apps = sorted(a for a in ('ZENKORA_OBJECT', 'ZENKORA_DATA', 'AcadAnnotative') if d.has_xdata(a))\n"
    "    print('DIM', d.dxf.dimstyle, 'txt=%g' % o.get('dimtxt'), 'lfac=%g' % o.get('dimlfac'),\n"
    "          'blk=%s' % (o.get('dimblk') or '-'), 'asz=%g' % o.get('dimasz'), 'tsz=%g' % o.get('dimtsz'),\n"
    "          'se=%d%d' % (o.get('dimse1'), o.get('dimse2')), 'text=%s' % (d.dxf.get('text') or '-'), apps)\n"
    "    s = doc.dimstyles.get(d.dxf.dimstyle)\n"
    "    print('STYLE', s.dxf.name, 'txt=%g' % s.dxf.dimtxt, 'lfac=%g' % s.dxf.dimlfac)\n"
    "for t in doc.modelspace().query('TEXT MTEXT'):\n"
    "    apps = sorted(a for a in ('ZENKORA_OBJECT', 'ZENKORA_DATA') if t.has_xdata(a))\n"
    "    h = t.dxf.height if t.dxftype() == 'TEXT' else t.dxf.char_height\n"
    "    print('TEXT', t.dxftype(), 'h=%g' % h, apps)\n";

class HostFormattingRun : public ::testing::Test {
 protected:
  // Runs the palette lines, then the drawing lines, and exports the drawing.
  zktest::ZhostResult Run(const std::vector<std::string>& lines) {
    return zktest::RunAddOnScript(dir_.path(), lines, {"--dxf", dxf()});
  }
  std::string dxf() const { return dir_.file("out.dxf"); }
  // The reader's description of the export; empty (and the test skipped) without ezdxf.
  std::string Describe() {
    zktest::EzdxfReport r = zktest::RunEzdxfScript(kDescribe, {dxf()});
    EXPECT_TRUE(r.ok) << r.errors;
    return r.output;
  }
  bool HaveReader() const { return !zktest::EzdxfPython().empty(); }

  zktest::TempDir dir_;
};

// The palette set to a scale, drawing unit, unit of values, text height, tick type and
// extension line; one linear dimension of 1000 units formatted.
std::vector<std::string> FormatOneDimension(const std::string& scale, const std::string& units,
                                            const std::string& measure, const std::string& type,
                                            const std::string& extLine) {
  std::vector<std::string> lines = {"QTRV_Zenkora", "%dialog 129 click 1094", "%menu 2", "%dialog 129 click 1095",
                                    "%menu " + type, "%dialog 129 set 1020 " + scale, "%dialog 129 set 1018 25"};
  if (!extLine.empty()) lines.push_back("%dialog 129 set 1021 " + extLine);
  // The units are on the palette's second tab.
  for (const std::string& line : {std::string("%dialog 129 select 1028 #1"), "%dialog 129 select 1019 " + units,
                                  "%dialog 129 select 1015 " + measure})
    lines.push_back(line);
  // Above the origin: the drawing view's pixels are drawing units with y upwards.
  for (const char* line : {"DIMLINEAR", "0,1000", "1000,1000", "500,1300", "QTRV_SetZenkoraDims", "ALL", ""})
    lines.push_back(line);
  return lines;
}

TEST_F(HostFormattingRun, StyleOfTheScaleAndOverridesFollowThePalette) {
  struct Case {
    const char *scale, *units, *measure, *type, *extLine;
    std::string dimension, style;  // fragments of the reader's lines
  };
  const std::vector<Case> cases = {
      // 2.5 mm on paper at 1:100 in a millimetre drawing; oblique ticks of half the symbol size.
      {"1:100", "1 mm", "mm", "1", "", "blk=OBLIQUE", "STYLE zenkora 1-100 txt=250 lfac=1"},
      // Centimetre values in a metre drawing; the arrow is the host's own at the full size.
      {"1:50", "1 m", "cm", "4", "", "txt=0.125 lfac=100 blk=- ", "STYLE zenkora 1-50 txt=0.125 lfac=100"},
      // Metres, dots; no extension lines at all.
      {"1:50", "1 m", "m", "2", "<keine>", "lfac=1 blk=DOT", "STYLE zenkora 1-50 txt=0.125 lfac=1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scale) + " " + c.units + " " + c.measure + " type " + c.type);
    const zktest::ZhostResult run = Run(FormatOneDimension(c.scale, c.units, c.measure, c.type, c.extLine));
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_TRUE(Contains(run.out, std::string(kCount) + "1")) << run.out;
    if (!HaveReader()) continue;
    const std::string d = Describe();
    EXPECT_TRUE(Contains(d, c.dimension)) << d;
    EXPECT_TRUE(Contains(d, c.style)) << d;
    EXPECT_TRUE(Contains(d, "['ZENKORA_DATA', 'ZENKORA_OBJECT']")) << d;
    EXPECT_TRUE(Contains(d, std::string("se=") + (c.extLine[0] ? "11" : "00"))) << d;
  }
  if (!HaveReader()) GTEST_SKIP() << "python3-ezdxf is not importable";
}

TEST_F(HostFormattingRun, AnnotativeScaleMakesTheDimensionAnnotative) {
  const zktest::ZhostResult run = Run(FormatOneDimension("BMa\xC3\x9F", "1 mm", "mm", "1", ""));
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  if (!HaveReader()) GTEST_SKIP() << "python3-ezdxf is not importable";
  const std::string d = Describe();
  EXPECT_TRUE(Contains(d, "['AcadAnnotative', 'ZENKORA_DATA', 'ZENKORA_OBJECT']")) << d;
}

TEST_F(HostFormattingRun, TextsAreFormattedAndUnmarkedKeepingTheirData) {
  const zktest::ZhostResult run = Run({"QTRV_Zenkora", "%dialog 129 click 1094", "%menu 5",
                                       "%dialog 129 set 1020 1:100", "%dialog 129 set 1018 35",
                                       "%dialog 129 select 1028 #1", "%dialog 129 select 1019 1 mm", "TEXT", "0,0", "7", "0", "Wand", "MTEXT", "0,500",
                                       "400,300", "Decke", "", "QTRV_SetZenkoraTexts", "ALL", "",
                                       "QTRV_UnsetZenkoraTexts", "L", ""});
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_TRUE(Contains(run.out, std::string(kCount) + "2")) << run.out;
  EXPECT_TRUE(Contains(run.out, std::string(kCount) + "1")) << run.out;
  if (!HaveReader()) GTEST_SKIP() << "python3-ezdxf is not importable";
  const std::string d = Describe();
  // 3.5 mm at 1:100; the multiline text lost its mark, its data stays.
  EXPECT_TRUE(Contains(d, "TEXT TEXT h=350 ['ZENKORA_DATA', 'ZENKORA_OBJECT']")) << d;
  EXPECT_TRUE(Contains(d, "TEXT MTEXT h=350 ['ZENKORA_DATA']")) << d;
}

TEST_F(HostFormattingRun, SelectionsWithoutHostObjectsOrOnLockedLayersChangeNothing) {
  const zktest::ZhostResult run =
      Run({"QTRV_Zenkora", "LINE", "0,0", "1000,0", "", "QTRV_SetZenkoraDims", "ALL", "", "-LAYER", "Make", "Fix", "",
           "DIMLINEAR", "0,0", "1000,0", "500,-300", "-LAYER", "LOck", "Fix", "", "QTRV_SetZenkoraDims", "ALL", ""});
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_TRUE(Contains(run.out, std::string(kCount) + "0")) << run.out;
  EXPECT_FALSE(Contains(run.out, std::string(kCount) + "1")) << run.out;
  EXPECT_TRUE(Contains(run.out, kLockedLayer)) << run.out;
  if (!HaveReader()) GTEST_SKIP() << "python3-ezdxf is not importable";
  const std::string d = Describe();
  EXPECT_TRUE(Contains(d, "DIM Standard")) << d;
  EXPECT_TRUE(Contains(d, " []")) << d;
}

TEST_F(HostFormattingRun, UndoTakesEachCommandBack) {
  struct Case {
    std::vector<std::string> lines;  // after the palette is opened
  };
  const std::vector<Case> cases = {
      {{"DIMLINEAR", "0,0", "1000,0", "500,-300", "QTRV_SetZenkoraDims", "ALL", "", "U"}},
      // The wrapper made its style current and ran the host command: one step.
      {{"CIRCLE", "0,0", "500", "QTRV_dimRadius", "500,0", "800,200", "U"}},
      {{"QTRV_dimAngular", "0,0", "1000,0", "0,1000", "700,700", "U"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> lines = {"QTRV_Zenkora"};
    lines.insert(lines.end(), c.lines.begin(), c.lines.end());
    const zktest::ZhostResult run = Run(lines);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    if (!HaveReader()) continue;
    const std::string d = Describe();
    EXPECT_FALSE(Contains(d, "ZENKORA_OBJECT")) << d;
    EXPECT_FALSE(Contains(d, "zenkora")) << d;
    // The style the command made is gone and "Standard" current again.
    const zktest::EzdxfReport styles = zktest::RunEzdxfScript(
        "import sys, ezdxf\n"
        "doc = ezdxf.readfile(sys.argv[1])\n"
        "print(doc.header.get('$DIMSTYLE'), sorted(s.dxf.name for s in doc.dimstyles))\n",
        {dxf()});
    EXPECT_EQ(styles.output, "Standard ['Standard']\n") << styles.errors;
  }
  if (!HaveReader()) GTEST_SKIP() << "python3-ezdxf is not importable";
}

TEST_F(HostFormattingRun, WrappersFormatWhatTheHostCommandMade) {
  const zktest::ZhostResult run =
      Run({"QTRV_Zenkora", "%dialog 129 set 1020 1:100", "%dialog 129 select 1028 #1",
           "%dialog 129 select 1019 1 mm", "CIRCLE", "0,0", "500",
           "QTRV_dimRadius", "500,0", "800,200", "QTRV_dimDiameter", "0,500", "-200,-800", "QTRV_ZenkoraText", "0,2000",
           "0", "Raum"});
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  if (!HaveReader()) GTEST_SKIP() << "python3-ezdxf is not importable";
  const std::string d = Describe();
  EXPECT_TRUE(Contains(d, "text=R")) << d;
  EXPECT_TRUE(Contains(d, "text=%%c")) << d;
  EXPECT_TRUE(Contains(d, "DIM zenkora 1-100")) << d;
  EXPECT_TRUE(Contains(d, "TEXT TEXT")) << d;
  EXPECT_FALSE(Contains(d, "TEXT TEXT h=2.5 []")) << d;
}

TEST_F(HostFormattingRun, DimensionMenuSetsItsOverrides) {
  std::vector<std::string> lines = FormatOneDimension("1:100", "1 mm", "mm", "1", "");
  for (const char* line : {"%rclick 500,1300", "%menu 32853", "%rclick 500,1300", "%menu 32856"}) lines.push_back(line);
  const zktest::ZhostResult run = Run(lines);
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  if (!HaveReader()) GTEST_SKIP() << "python3-ezdxf is not importable";
  const std::string d = Describe();
  EXPECT_TRUE(Contains(d, "blk=DOT")) << d;
  EXPECT_TRUE(Contains(d, "se=11")) << d;
}

TEST_F(HostFormattingRun, PropertiesFromTheMenuReformatTheDimension) {
  // The text height typed in the properties dialog reaches the dimension's overrides at once (the
  // rows are named by their keys here: the test's folder has no option descriptions).
  std::vector<std::string> lines = FormatOneDimension("1:100", "1 mm", "mm", "1", "");
  for (const char* line : {"%rclick 500,1300", "%menu 32887", "%dialog 102 set 100 TextHeight = 50", "%dialog 102 close"})
    lines.push_back(line);
  const zktest::ZhostResult run = Run(lines);
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_TRUE(Contains(run.out, "[dialog 102] \"Eigenschaften\" opened")) << run.out;
  if (!HaveReader()) GTEST_SKIP() << "python3-ezdxf is not importable";
  const std::string d = Describe();
  EXPECT_TRUE(Contains(d, "txt=500")) << d;
}

TEST_F(HostFormattingRun, StackedMillimetresInTheTextSurviveSavingAndExport) {
  // Metres and centimetres with three decimals: the millimetres stand stacked after "^".
  const std::string dwg = dir_.file("stacked.dwg");
  const zktest::ZhostResult run =
      zktest::RunAddOnScript(dir_.path(), {"QTRV_Zenkora", "%dialog 129 select 1028 #1", "%dialog 129 select 1015 m/cm",
                                           "%dialog 129 select 1016 3", "DIMLINEAR", "0,1000", "1234,1000", "500,1300",
                                           "QTRV_SetZenkoraDims", "ALL", "", "LIST", "ALL", ""},
                             {"--dxf", dxf(), "--save", dwg});
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  const std::string marker = "dimension text: ";
  const size_t at = run.out.find(marker);
  ASSERT_NE(at, std::string::npos) << run.out;
  const std::string text = run.out.substr(at + marker.size(), run.out.find('\n', at) - at - marker.size());
  EXPECT_TRUE(Contains(text, "^")) << text;

  const std::string check = zktest::WriteScript(dir_.file("check.scr"), {"LIST", "ALL", ""});
  const zktest::ZhostResult reopened = zktest::RunZhost({"--no-modules", "--open", dwg, check});
  ASSERT_EQ(reopened.exitCode, 0) << reopened.err;
  EXPECT_TRUE(Contains(reopened.out, marker + text + "\n")) << reopened.out;
  if (!HaveReader()) GTEST_SKIP() << "python3-ezdxf is not importable";
  EXPECT_TRUE(Contains(Describe(), "text=" + text + " ")) << text;
}

}  // namespace

namespace {

class HostObjectMenuRun : public HostFormattingRun {};

TEST_F(HostObjectMenuRun, CurrentFormatBecomesTheDefaultAndTheValueCanBeTyped) {
  // Formatted at 1:100; the palette then shows 1:50 until the dimension's format is taken back.
  std::vector<std::string> lines = FormatOneDimension("1:100", "1 mm", "mm", "1", "");
  for (const char* line : {"%dialog 129 set 1020 1:50", "%rclick 500,1300", "%menu 32800", "%dialog 129 print",
                           "%rclick 500,1300", "%menu 32802", "%dialog 138 print", "%dialog 138 set 1034 777",
                           "%dialog 138 click 1"})
    lines.push_back(line);
  const zktest::ZhostResult run = Run(lines);
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  const size_t taken = run.out.find("-> 32800");
  ASSERT_NE(taken, std::string::npos) << run.out;
  EXPECT_TRUE(Contains(run.out.substr(taken), "1020 combo \"1:100\"")) << run.out;
  // The input dialog names the measurement and offers the dimension's text.
  EXPECT_TRUE(Contains(run.out, "\"Ma\xC3\x9F" "zahl \xC3\xA4ndern\"")) << run.out;
  EXPECT_TRUE(Contains(run.out, "Ma\xC3\x9F" "zahl =  (1000)")) << run.out;
  if (!HaveReader()) GTEST_SKIP() << "python3-ezdxf is not importable";
  EXPECT_TRUE(Contains(Describe(), "text=777 ")) << Describe();
}

}  // namespace
