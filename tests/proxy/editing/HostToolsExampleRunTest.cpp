// The example of the host's editing tools (examples/edit-with-host-tools.scr) run as the demo runs
// it, on the plan that chain_plan builds, and checked on what it saves: the chains followed the
// grips, the stretch and the arc; the chain pasted into the new drawing has the same texts; the
// block's insert explodes into the chain turned, its texts not re-laid; the plot is a PDF that
// renders; a plot leaves out the measured points, which are back in the drawing after it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/ge/AcGeMatrix3d.h"
#include "tests/proxy/editing/ChainEditRun.h"
#include "tests/support/PageRaster.h"

namespace {

using zktest::SavedChain;
using zktest::SavedDrawing;
using zktest::SavedOther;

// The example's lines with its output folder "out/" put into `folder`.
std::vector<std::string> ExampleLines(const std::string& folder) {
  std::ifstream in(ZK_SOURCE_DIR "/examples/edit-with-host-tools.scr");
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("out/", 0) == 0) line = folder + "/" + line.substr(4);
    lines.push_back(line);
  }
  return lines;
}

// The chain whose first measured point is `first` and whose direction is `direction`.
const SavedChain* ChainAt(const SavedDrawing& d, const AcGePoint3d& first, const AcGeVector3d& direction) {
  for (const SavedChain& c : d.chains)
    if (!c.points.empty() && c.input(0).distanceTo(first) < 1e-6 && c.direction.isEqualTo(direction)) return &c;
  return nullptr;
}

const SavedOther* OtherOf(const SavedDrawing& d, const std::string& className) {
  for (const SavedOther& o : d.others)
    if (o.className == className) return &o;
  return nullptr;
}

// The demo plan built and the example run on it once; every test looks at what that run left.
struct ExampleRun {
  zktest::TempDir dir;
  bool planBuilt = false;
  zktest::ZhostResult run;

  std::string appdata() const { return dir.file("appdata"); }
  std::string plan() const { return dir.file("demo-plan.dwg"); }

  ExampleRun() {
    const std::string settings = dir.file("appdata/quillbar/zenkora");
    std::filesystem::create_directories(settings);
    std::filesystem::copy_file(ZK_BIN_DIR "/DimParam.ini", settings + "/DimParam.ini");
    const std::string build = std::string(ZK_BIN_DIR "/chain_plan '") + appdata() + "' '" + plan() + "' > /dev/null";
    planBuilt = std::system(build.c_str()) == 0;
    if (planBuilt) run = RunOn(plan(), "edit.scr", ExampleLines(dir.path()));
  }

  // zhost with the add-on on the drawing and the script `lines`; extra options go first.
  zktest::ZhostResult RunOn(const std::string& dwg, const std::string& name, const std::vector<std::string>& lines,
                            std::vector<std::string> options = {}) const {
    for (const std::string& a : {std::string("--appdata"), appdata(), std::string("--module"),
                                 std::string(ZK_BIN_DIR "/Korvex.arx"), std::string("--open"), dwg})
      options.push_back(a);
    options.push_back(zktest::WriteScript(dir.file(name), lines));
    return zktest::RunZhost(options);
  }
};

class HostToolsExample : public zktest::ChainEditRun {
 protected:
  static void SetUpTestSuite() { example_ = new ExampleRun; }
  static void TearDownTestSuite() {
    delete example_;
    example_ = nullptr;
  }
  void SetUp() override {
    ChainEditRun::SetUp();
    ASSERT_TRUE(example_->planBuilt) << "chain_plan failed";
    ASSERT_EQ(example_->run.exitCode, 0) << example_->run.out << example_->run.err;
    plan_ = zktest::ReadSaved(example_->plan());
    edited_ = zktest::ReadSaved(Out("host-tools.dwg"));
  }
  static std::string Out(const std::string& name) { return example_->dir.file(name); }

  static ExampleRun* example_;
  SavedDrawing plan_, edited_;
};

ExampleRun* HostToolsExample::example_ = nullptr;

const AcGeVector3d kAlongX(1, 0, 0), kAlongY(0, 1, 0);

// The front chain's text dragged by its grip and its dimension line by its first grip, the
// right wall stretched with the chain's last measured point (its text measures again), and the
// bay window's chain on its arc where the arc was dragged.
TEST_F(HostToolsExample, TheChainsFollowedTheGripsTheStretchAndTheArc) {
  const SavedChain* before = ChainAt(plan_, AcGePoint3d(0, 0, 0), kAlongX);
  const SavedChain* front = ChainAt(edited_, AcGePoint3d(0, 0, 0), kAlongX);
  ASSERT_NE(before, nullptr);
  ASSERT_NE(front, nullptr);
  ASSERT_EQ(front->extensions(), 5);
  // Dragged to 10,-3.2; then down 0.5 with the dimension line and 1 to the right with its
  // stretched measured point.
  EXPECT_LT(front->text(4).distanceTo(AcGePoint3d(11, -3.7, 0)), 1e-9) << front->text(4).x << "," << front->text(4).y;
  for (int k = 0; k < 5; ++k) EXPECT_NEAR(front->dim(k).y, -2.0, 1e-9) << "dimension line at extension " << k;
  EXPECT_LT(front->input(4).distanceTo(AcGePoint3d(13, 0, 0)), 1e-9) << "stretched with the wall";
  EXPECT_LT(front->input(3).distanceTo(AcGePoint3d(8, 0, 0)), 1e-9) << "outside the window";
  EXPECT_EQ(front->texts[4].rfind("5.00", 0), 0u) << front->texts[4];
  EXPECT_EQ(before->texts[4].rfind("4.00", 0), 0u) << before->texts[4];

  const SavedOther* arc = OtherOf(edited_, "AcDbArc");
  ASSERT_NE(arc, nullptr);
  EXPECT_TRUE(arc->centre.isEqualTo(AcGePoint3d(6, 8.5, 0)));
  const SavedChain* bay = nullptr;
  for (const SavedChain& c : edited_.chains)
    if (c.arcHandle == arc->handle) bay = &c;
  ASSERT_NE(bay, nullptr);
  ASSERT_EQ(bay->extensions(), 3);
  for (int k = 0; k < 3; ++k)
    EXPECT_NEAR(bay->input(k).distanceTo(arc->centre), arc->radius, 1e-6) << "measured point " << k << " on the arc";
  EXPECT_LT(bay->input(1).distanceTo(AcGePoint3d(6, 10.5, 0)), 1e-6);
}

// The front chain pasted into the new drawing: the same texts, every point moved by one offset.
TEST_F(HostToolsExample, ThePastedChainHasTheSameTexts) {
  const SavedChain* front = ChainAt(edited_, AcGePoint3d(0, 0, 0), kAlongX);
  ASSERT_NE(front, nullptr);
  const SavedDrawing pasted = zktest::ReadSaved(Out("host-tools-paste.dwg"));
  ASSERT_EQ(pasted.chains.size(), 1u);
  const SavedChain& copy = pasted.chains[0];
  EXPECT_EQ(copy.texts, front->texts);
  ASSERT_EQ(copy.points.size(), front->points.size());
  const AcGeVector3d offset = copy.points[0] - front->points[0];
  EXPECT_FALSE(offset.isZeroLength());
  for (size_t k = 0; k < copy.points.size(); ++k)
    EXPECT_LT(copy.points[k].distanceTo(front->points[k] + offset), 1e-6) << "point slot " << k;
}

// The left chain left model space for the block; its insert (at 26,0, turned by 90 degrees)
// explodes into the chain turned, with the texts it had: an explode never re-lays.
TEST_F(HostToolsExample, TheInsertExplodesIntoTheChainTurnedWithItsTexts) {
  const SavedChain* left = ChainAt(plan_, AcGePoint3d(0, 0, 0), kAlongY);
  ASSERT_NE(left, nullptr);
  EXPECT_EQ(ChainAt(edited_, AcGePoint3d(0, 0, 0), kAlongY), nullptr) << "the chain went into the block";
  EXPECT_NE(OtherOf(edited_, "AcDbBlockReference"), nullptr);

  const std::string exploded = Out("exploded.dwg");
  const zktest::ZhostResult run = example_->RunOn(Out("host-tools.dwg"), "explode.scr",
                                                  {"SETVAR", "PICKBOX", "1", "EXPLODE", "22,-3.8", ""},
                                                  {"--save", exploded});
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  const SavedDrawing after = zktest::ReadSaved(exploded);
  EXPECT_EQ(OtherOf(after, "AcDbBlockReference"), nullptr) << run.out;
  const SavedChain* turned = nullptr;
  for (const SavedChain& c : after.chains)
    if (c.input(0).distanceTo(AcGePoint3d(26, 0, 0)) < 1e-6) turned = &c;
  ASSERT_NE(turned, nullptr) << run.out;
  const AcGeMatrix3d insert = AcGeMatrix3d::translation(AcGeVector3d(26, 0, 0)) *
                              AcGeMatrix3d::rotation(std::acos(-1.0) / 2, AcGeVector3d::kZAxis, AcGePoint3d::kOrigin);
  ASSERT_EQ(turned->points.size(), left->points.size());
  for (size_t k = 0; k < left->points.size(); ++k)
    EXPECT_LT(turned->points[k].distanceTo(AcGePoint3d(left->points[k]).transformBy(insert)), 1e-6) << "point slot " << k;
  EXPECT_EQ(turned->texts, left->texts);
}

// The demo's plot is an A3 landscape page with the plan on it.
TEST_F(HostToolsExample, ThePlotIsAPdfThatRenders) {
  EXPECT_NE(example_->run.out.find("A3 landscape, scaled to fit."), std::string::npos) << example_->run.out;
  zktest::GrayPage page;
  std::string error;
  ASSERT_TRUE(zktest::RasterizePdf(Out("plan-A3.pdf"), 30, page, &error)) << error;
  EXPECT_GT(page.width, page.height);
  EXPECT_FALSE(zktest::InkExtent(page, 255).empty());
}

// With the measured points shown in the palette or not, the plot of the edited plan is the same
// file: the plot leaves them out. The drawing exported after the plot shows them again.
TEST_F(HostToolsExample, APlotLeavesOutTheMeasuredPointsWhichComeBackAfterIt) {
  std::string plotted[2], shown[2];
  for (int checked = 0; checked < 2; ++checked) {
    const std::string plot = Out("plot" + std::to_string(checked) + ".svg");
    const std::string view = Out("view" + std::to_string(checked) + ".svg");
    const zktest::ZhostResult run = example_->RunOn(
        Out("host-tools.dwg"), "plot.scr",
        {"QTRV_Zenkora", "%dialog 129 check 1017 " + std::to_string(checked), "PLOT", "SVG", "A3", "Landscape", "Fit",
         plot, "SVGOUT", view});
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    plotted[checked] = zktest::ReadFileBytes(plot);
    shown[checked] = zktest::ReadFileBytes(view);
    ASSERT_FALSE(plotted[checked].empty()) << run.out;
    ASSERT_FALSE(shown[checked].empty()) << run.out;
  }
  EXPECT_EQ(plotted[1], plotted[0]) << "the measured points are not plotted";
  EXPECT_NE(shown[1], shown[0]) << "the measured points show again after the plot";
  EXPECT_GT(shown[1].size(), shown[0].size());
}

}  // namespace
