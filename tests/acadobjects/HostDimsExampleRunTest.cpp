// The example of the host's own dimensions (examples/host-dims.scr) run step by step as the demo
// runs it: each step's DXF export passes the reader's audit, and the texts of every dimension's
// block are the texts the SVG shows.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/EzdxfReader.h"
#include "tests/support/TempDir.h"
#include "tests/support/ZhostRun.h"

namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The example's lines up to the end of step `last` (steps start with "; Step N:").
std::vector<std::string> ScriptUpToStep(int last) {
  std::ifstream in(ZK_SOURCE_DIR "/examples/host-dims.scr");
  std::vector<std::string> lines;
  std::string line;
  int step = 0;
  while (std::getline(in, line)) {
    if (line.rfind("; Step ", 0) == 0) step = std::stoi(line.substr(7));
    if (step > last) break;
    lines.push_back(line);
  }
  return lines;
}

// Per dimension: its style, whether it is formatted, and whether the first number of its block's
// text stands in a text of the SVG. Then the audit's count of errors.
const char* const kCheck =
    "import re, sys, ezdxf\n"
    "doc = ezdxf.readfile(sys.argv[1])\n"
    "svg = open(sys.argv[2], encoding='utf-8').read()\n"
    "shown = ' '.join(re.sub('<[^>]+>', '', t) for t in re.findall(r'<text[^>]*>.*?</text>', svg, re.S))\n"
    "for d in doc.modelspace().query('DIMENSION'):\n"
    "    block = doc.blocks.get(d.dxf.geometry)\n"
    "    texts = [t.dxf.text if t.dxftype() == 'TEXT' else t.plain_text() for t in block.query('TEXT MTEXT')]\n"
    "    numbers = re.findall(r'[0-9]+(?:\\.[0-9]+)?', ' '.join(texts))\n"
    "    seen = bool(numbers) and numbers[0] in shown\n"
    "    print('DIM', d.dxf.dimstyle, 'formatted' if d.has_xdata('ZENKORA_OBJECT') else 'plain',\n"
    "          'shown' if seen else 'NOT SHOWN ' + repr(texts))\n"
    "print('AUDIT', len(doc.audit().errors))\n";

class HostDimsExample : public ::testing::Test {
 protected:
  zktest::TempDir dir_;
};

TEST_F(HostDimsExample, EveryStepExportsWhatItShows) {
  if (zktest::EzdxfPython().empty()) GTEST_SKIP() << "python3-ezdxf is not importable";
  struct Step {
    int step;
    size_t dimensions;
    const char* style;     // every dimension's style
    const char* printed;   // in the transcript
  };
  const std::vector<Step> steps = {
      {1, 6, "Standard", "Command: DIMRADIUS"},
      {2, 6, "zenkora 1-50", "G\xC3\xBCltige Zenkora-Objekte: 6"},
      // The three along the front wall are one chain now.
      {3, 3, "zenkora 1-50", "G\xC3\xBCltige Zenkora-Objekte: 1"},
      {4, 6, "zenkora 1-50", "Zenkro Ma\xC3\x9F" "ketten zum Aktualisieren w\xC3\xA4hlen..."},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE("step " + std::to_string(s.step));
    const std::string dxf = dir_.file("step.dxf"), svg = dir_.file("step.svg");
    const zktest::ZhostResult run = zktest::RunAddOnScript(dir_.path(), ScriptUpToStep(s.step), {"--dxf", dxf, "--svg", svg});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_TRUE(Contains(run.out, s.printed)) << run.out;
    const zktest::EzdxfReport r = zktest::RunEzdxfScript(kCheck, {dxf, svg});
    ASSERT_TRUE(r.ok) << r.errors;
    EXPECT_TRUE(Contains(r.output, "AUDIT 0\n")) << r.output;
    EXPECT_EQ(zktest::CountOf(r.output, std::string("DIM ") + s.style + " "), s.dimensions) << r.output;
    EXPECT_EQ(zktest::CountOf(r.output, " shown\n"), s.dimensions) << r.output;
    if (s.step >= 2) {
      EXPECT_EQ(zktest::CountOf(r.output, " formatted "), s.dimensions) << r.output;
    }
  }
}

}  // namespace
