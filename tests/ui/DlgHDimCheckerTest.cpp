// The height-mark checker in the real host program: a drawing of height groups is prepared,
// zhost opens it with the palette, the palette's menu item "HK Checker..." runs the dialog, and
// the saved drawing shows which bases went, which marks moved to which layer and which took
// their base's scale.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "acadobjects/EntityServices.h"
#include "host/db/AcDbBlockTable.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbHostApplicationServices.h"
#include "host/db/AcDbOpenObject.h"
#include "host/db/DwgFile.h"
#include "host/win/TextConv.h"
#include "proxy/QBdimHeight.h"
#include "settings/GlobDimOptions.h"
#include "tests/support/HeightMarkMaker.h"
#include "tests/support/ModuleTestEnvironment.h"
#include "tests/support/PaletteDrawingRun.h"
#include "tests/support/SavedEntities.h"
#include "tests/support/TempDir.h"
#include "tests/support/ZhostRun.h"

namespace {

// Plain substring test on a transcript.
bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// What the saved drawing keeps of a mark, found by its first prefix (its name in the test).
struct SavedMark {
  // The layer the saved mark is on, or empty in an expectation to mean the mark must be gone.
  std::string layer;
  // The scale text and its number, stored in the mark's separate string and double arrays.
  std::string scale;
  double scaleValue = 0.0;
};

// Each test gets a fresh environment and drawing in SetUp, so the cases of one test run against
// the same prepared groups.
class DlgHDimChecker : public ::testing::Test {
 protected:
  void SetUp() override {
    // env_ is a unique_ptr so that TearDown can destroy it after the database.
    env_ = std::make_unique<zktest::ModuleTestEnvironment>(dir_, "hdim-checker-test.arx");
    // The class is registered only when it has no descriptor yet, so the next test's SetUp does
    // not register it twice.
    if (!QBdimHeight::desc()) QBdimHeight::rxInit();
    db_ = std::make_unique<AcDbDatabase>(true, true);
    // The working database is cleared again in TearDown before this database is deleted.
    acdbHostApplicationServices()->setWorkingDatabase(db_.get());
    // Lone base A; group B (base on layer "0" at 1:50, one member elsewhere at 1:100); lone
    // base C on layer "0"; a plan mark P, which the checker leaves alone.
    const AcDbObjectId a = Add("A", 0, HDIM_KIND_BASE, {0, 0, 0}, "L1", L"1:100", 0.01);
    // B's id is kept so that Bm can name it as its base.
    const AcDbObjectId b = Add("B", 0, HDIM_KIND_BASE, {20, 0, 0}, "0", L"1:50", 0.02);
    // Bm names B as its base, which makes B a group base rather than a lone one, unlike A and C.
    Add("Bm", 0, HDIM_KIND_MARK, {20, 3, 0}, "L2", L"1:100", 0.01, b);
    Add("C", 0, HDIM_KIND_BASE, {40, 0, 0}, "0", L"1:100", 0.01);
    // With plan 1, Add puts the symbol point on the measured point itself.
    Add("P", 1, HDIM_KIND_MARK, {60, 0, 0}, "L1", L"1:100", 0.01);
    (void)a;
  }

  // The order is: working database cleared, then the database deleted, then the environment torn
  // down.
  void TearDown() override {
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    db_.reset();
    env_.reset();
  }

  // For a non-plan mark the symbol point lies 2 units right of at. The name goes into the first
  // prefix text, which SavedMarks uses as its key. CreateLayer runs on every call and is expected
  // to succeed even for "0" and "L1", which are passed more than once. The mark goes into model
  // space and both objects are closed. The returned id can serve as the base of a later mark.
  AcDbObjectId Add(const char* name, int plan, int kind, const AcGePoint3d& at, const char* layer, const wchar_t* scale,
                   double scaleValue, AcDbObjectId base = AcDbObjectId()) {
    QBdimHeight* mark =
        zktest::NewHeightMark(env_->options()->heightSet, plan, kind, at, at + AcGeVector3d(plan ? 0 : 2, 0, 0));
    mark->SetText(TX_PREFIX1, zhost::FromUtf8(name).c_str());
    mark->SetString(IND_S_Scale, scale);
    mark->arrayDouble.SetAtGrow(IND_D_ScaleVal, scaleValue);
    mark->m_idBase = base;
    EXPECT_EQ(CreateLayer(db_.get(), zhost::FromUtf8(layer).c_str(), 7), Acad::eOk);
    mark->setLayer(zhost::FromUtf8(layer).c_str());
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(acdbOpenObject(space, db_->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, mark), Acad::eOk);
    space->close();
    mark->close();
    return id;
  }

  // Saves the prepared drawing, runs zhost on it with the palette open and the script, and
  // reads back the marks it saved.
  zktest::ZhostResult Run(const std::vector<std::string>& script) {
    // Each call saves db_ again and zhost changes only its own copy. So every case starts from the
    // same groups, and out.dwg is overwritten each time.
    return zktest::RunPaletteScriptOnDrawing(db_.get(), dir_.path(), dir_.file("groups.dwg"), out_, script);
  }

  std::map<std::string, SavedMark> SavedMarks() const {
    // Entities that are not height marks are skipped. Two marks with the same name would leave
    // only the later one in the map.
    std::map<std::string, SavedMark> marks;
    EXPECT_TRUE(zktest::ForEachSavedEntity(out_, [&](AcDbEntity* entity) {
      const QBdimHeight* mark = QBdimHeight::cast(entity);
      if (!mark) return;
      marks[zhost::ToUtf8(mark->GetText(TX_PREFIX1).GetString())] = {
          zhost::ToUtf8(mark->layer()), zhost::ToUtf8(mark->GetString(IND_S_Scale).GetString()),
          mark->GetDouble(IND_D_ScaleVal)};
    }));
    return marks;
  }

  zktest::TempDir dir_;
  std::unique_ptr<zktest::ModuleTestEnvironment> env_;
  std::unique_ptr<AcDbDatabase> db_;
  // out_ is built from dir_, which is declared first and so constructed first, as is env_ in
  // SetUp.
  const std::string out_ = dir_.file("out.dwg");
};

TEST_F(DlgHDimChecker, TheChoicesDecideWhatHappensToTheGroups) {
  struct Case {
    const char* name;
    std::vector<std::string> actions;
    // The text that must follow "Gesamtanzahl von HK-Objekten " in the transcript. Its non-ASCII
    // letters are written as UTF-8 byte escapes.
    const char* counts;  // the numbers of the closing message: marks, changed, deleted bases
    std::map<std::string, SavedMark> marks;  // "" layer: the mark is gone
  };
  // The first case runs the dialog with nothing changed, showing what it offers by default. In
  // every case P, the plan mark, keeps its layer and scale.
  const std::vector<Case> cases = {
      {"as offered: lone bases go, base B moves by its scale and its member follows",
       {},
       "= 4 \nGe\xC3\xA4ndert = 1   \n Anzahl von gel\xC3\xB6schten HK-Bezugsebenen = 2 ",
       {{"A", {"", "", 0}},
        {"B", {"DIM_1_50", "1:50", 0.02}},
        {"Bm", {"DIM_1_50", "1:50", 0.02}},
        {"C", {"", "", 0}},
        {"P", {"L1", "1:100", 0.01}}}},
      {"nothing ticked and no layer: every mark stays",
       {"%dialog 5047 check 1145 0", "%dialog 5047 check 1146 0", "%dialog 5047 set 1021 \"\""},
       "= 4 \nGe\xC3\xA4ndert = 0   \n Anzahl von gel\xC3\xB6schten HK-Bezugsebenen = 0 ",
       {{"A", {"L1", "1:100", 0.01}},
        {"B", {"0", "1:50", 0.02}},
        {"Bm", {"L2", "1:100", 0.01}},
        {"C", {"0", "1:100", 0.01}},
        {"P", {"L1", "1:100", 0.01}}}},
      {"a layer typed for bases on layer 0, members left as they are",
       {"%dialog 5047 check 1146 0", "%dialog 5047 set 1021 HK_BASE"},
       "= 4 \nGe\xC3\xA4ndert = 0   \n Anzahl von gel\xC3\xB6schten HK-Bezugsebenen = 2 ",
       {{"A", {"", "", 0}},
        {"B", {"HK_BASE", "1:50", 0.02}},
        {"Bm", {"L2", "1:100", 0.01}},
        {"C", {"", "", 0}},
        {"P", {"L1", "1:100", 0.01}}}},
      {"a layer of the drawing chosen, lone bases kept",
       {"%dialog 5047 check 1145 0", "%dialog 5047 select 1021 L2"},
       "= 4 \nGe\xC3\xA4ndert = 1   \n Anzahl von gel\xC3\xB6schten HK-Bezugsebenen = 0 ",
       {{"A", {"L1", "1:100", 0.01}},
        {"B", {"L2", "1:50", 0.02}},
        {"Bm", {"L2", "1:50", 0.02}},
        {"C", {"L2", "1:100", 0.01}},
        {"P", {"L1", "1:100", 0.01}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each script opens the checker through the palette's menu item, applies the case's
    // directives, and confirms with click 1, as UndoAfterOkRestoresTheMarks also does.
    std::vector<std::string> script = {"%dialog 129 menu 32853"};
    script.insert(script.end(), c.actions.begin(), c.actions.end());
    script.push_back("%dialog 5047 click 1");
    const zktest::ZhostResult run = Run(script);
    EXPECT_TRUE(Contains(run.out, "Gesamtanzahl von HK-Objekten " + std::string(c.counts))) << run.out;
    const std::map<std::string, SavedMark> saved = SavedMarks();
    for (const auto& [name, expected] : c.marks) {
      SCOPED_TRACE(name);
      const auto found = saved.find(name);
      // An expected empty layer means the mark must be missing from the saved drawing.
      if (expected.layer.empty()) {
        EXPECT_EQ(found, saved.end()) << run.out;
        continue;
      }
      // A missing mark ends the whole test here, so the later cases do not run.
      ASSERT_NE(found, saved.end()) << run.out;
      EXPECT_EQ(found->second.layer, expected.layer);
      EXPECT_EQ(found->second.scale, expected.scale);
      // EXPECT_DOUBLE_EQ accepts a difference of a few units in the last place.
      EXPECT_DOUBLE_EQ(found->second.scaleValue, expected.scaleValue);
    }
  }
}

// Click 2 leaves the dialog without the closing message. All five marks must come back, with B and
// Bm unchanged.
TEST_F(DlgHDimChecker, CancelChangesNothing) {
  const zktest::ZhostResult run = Run({"%dialog 129 menu 32853", "%dialog 5047 check 1146 0", "%dialog 5047 click 2"});
  EXPECT_FALSE(Contains(run.out, "Gesamtanzahl")) << run.out;
  const std::map<std::string, SavedMark> saved = SavedMarks();
  EXPECT_EQ(saved.size(), 5u) << run.out;
  EXPECT_EQ(saved.at("B").layer, "0");
  EXPECT_EQ(saved.at("Bm").scale, "1:100");
}

TEST_F(DlgHDimChecker, UndoAfterOkRestoresTheMarks) {
  // After the dialog's OK, UNDO with the answer 1 takes back one step. That must return every mark
  // to the layer and scale SetUp gave it.
  Run({"%dialog 129 menu 32853", "%dialog 5047 click 1", "UNDO", "1"});
  const std::map<std::string, SavedMark> saved = SavedMarks();
  ASSERT_EQ(saved.size(), 5u);
  EXPECT_EQ(saved.at("A").layer, "L1");
  EXPECT_EQ(saved.at("B").layer, "0");
  EXPECT_EQ(saved.at("Bm").layer, "L2");
  EXPECT_EQ(saved.at("Bm").scale, "1:100");
  EXPECT_EQ(saved.at("C").layer, "0");
}

}  // namespace
