// The reactors under the host's own commands in zhost, on a prepared drawing of height groups:
// ERASE keeps groups whole (a base takes its marks, the last mark takes its base, each with its
// message), and UNDO gives everything back.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/db/AcDbBlockTable.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbHandle.h"
#include "host/db/AcDbHostApplicationServices.h"
#include "host/db/AcDbOpenObject.h"
#include "host/db/DwgFile.h"
#include "host/win/TextConv.h"
#include "proxy/QBdimHeight.h"
#include "settings/GlobDimOptions.h"
#include "tests/support/HeightMarkMaker.h"
#include "tests/support/ModuleTestEnvironment.h"
#include "tests/support/SavedEntities.h"
#include "tests/support/TempDir.h"
#include "tests/support/ZhostRun.h"

namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

const char* const kBaseTakesMarks =
    "Da Sie die Bezugsebene einer HK.Gruppe gel\xC3\xB6scht haben, werden auch  2 von restlichen zugeh\xC3\xB6rigen "
    "H\xC3\xB6henkoten gel\xC3\xB6scht.";
const char* const kLastMarkTakesBase = "In der Gruppe befinden sich keine Symbole mehr.";

class HeightGroupsRun : public ::testing::Test {
 protected:
  void SetUp() override {
    env_ = std::make_unique<zktest::ModuleTestEnvironment>(dir_, "reactor-groups-test.arx");
    if (!QBdimHeight::desc()) QBdimHeight::rxInit();
    db_ = std::make_unique<AcDbDatabase>(true, true);
    acdbHostApplicationServices()->setWorkingDatabase(db_.get());
    // Group B with two marks, group C with one, and a plan mark P outside any group.
    const AcDbObjectId b = Add("B", 0, HDIM_KIND_BASE, {0, 0, 0});
    Add("B1", 0, HDIM_KIND_MARK, {0, 3, 0}, b);
    Add("B2", 0, HDIM_KIND_MARK, {0, 6, 0}, b);
    const AcDbObjectId c = Add("C", 0, HDIM_KIND_BASE, {20, 0, 0});
    Add("C1", 0, HDIM_KIND_MARK, {20, 3, 0}, c);
    Add("P", 1, HDIM_KIND_MARK, {40, 0, 0});
  }

  void TearDown() override {
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    db_.reset();
    env_.reset();
  }

  AcDbObjectId Add(const char* name, int plan, int kind, const AcGePoint3d& at, AcDbObjectId base = AcDbObjectId()) {
    QBdimHeight* mark =
        zktest::NewHeightMark(env_->options()->heightSet, plan, kind, at, at + AcGeVector3d(plan ? 0 : 2, 0, 0));
    mark->SetText(TX_PREFIX1, zhost::FromUtf8(name).c_str());
    mark->m_idBase = base;
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(acdbOpenObject(space, db_->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, mark), Acad::eOk);
    space->close();
    mark->SetString(IND_S_HDimOwnHandle, mark->OwnHandleText());
    mark->close();
    handles_[name] = "#" + zhost::ToUtf8(id.handle().text());
    return id;
  }

  // Saves the prepared drawing, runs zhost on it with the script, where a line "#B" picks mark
  // B, and reads back the marks it saved.
  zktest::ZhostResult Run(const std::vector<std::string>& script) {
    const std::string in = dir_.file("groups.dwg");
    std::wstring error;
    EXPECT_EQ(zhost::WriteDrawingFile(db_.get(), zhost::FromUtf8(in), error), Acad::eOk) << zhost::ToUtf8(error);
    std::vector<std::string> lines;
    for (const std::string& line : script) {
      const bool named = !line.empty() && line[0] == '#' && handles_.count(line.substr(1));
      lines.push_back(named ? handles_.at(line.substr(1)) : line);
    }
    const zktest::ZhostResult run =
        zktest::RunZhost({"--appdata", dir_.file("appdata"), "--module", ZK_BIN_DIR "/Korvex.arx", "--open", in,
                          "--save", out_, zktest::WriteScript(dir_.file("run.scr"), lines)});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    return run;
  }

  // The names (first prefixes) of the marks the run saved, in order.
  std::string Names() const {
    std::string names;
    EXPECT_TRUE(zktest::ForEachSavedEntity(out_, [&](AcDbEntity* entity) {
      if (const QBdimHeight* mark = QBdimHeight::cast(entity))
        names += zhost::ToUtf8(mark->GetText(TX_PREFIX1).GetString()) + " ";
    }));
    return names;
  }

  zktest::TempDir dir_;
  std::unique_ptr<zktest::ModuleTestEnvironment> env_;
  std::unique_ptr<AcDbDatabase> db_;
  std::map<std::string, std::string> handles_;
  const std::string out_ = dir_.file("out.dwg");
};

TEST_F(HeightGroupsRun, ErasingKeepsGroupsWhole) {
  struct Case {
    std::vector<std::string> erased;
    std::string left;     // the names of the saved marks
    std::string message;  // "" for none
  };
  const std::vector<Case> cases = {
      {{"#B1"}, "B B2 C C1 P ", ""},
      {{"#C1"}, "B B1 B2 P ", kLastMarkTakesBase},
      {{"#B1", "#B2"}, "C C1 P ", kLastMarkTakesBase},
      {{"#B"}, "C C1 P ", kBaseTakesMarks},
      // The base goes first and takes both marks; the marks' own erasing then finds them gone.
      {{"#B", "#B1", "#B2"}, "C C1 P ", kBaseTakesMarks},
      {{"#P"}, "B B1 B2 C C1 ", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.erased[0] + " and " + std::to_string(c.erased.size() - 1) + " more");
    std::vector<std::string> lines = {"ERASE"};
    lines.insert(lines.end(), c.erased.begin(), c.erased.end());
    lines.push_back("");
    const zktest::ZhostResult run = Run(lines);
    EXPECT_EQ(Names(), c.left);
    if (!c.message.empty()) {
      EXPECT_EQ(zktest::CountOf(run.out, c.message), 1u) << run.out;
    } else {
      EXPECT_FALSE(Contains(run.out, kLastMarkTakesBase)) << run.out;
      EXPECT_FALSE(Contains(run.out, "H\xC3\xB6henkoten gel\xC3\xB6scht")) << run.out;
    }
  }
}

TEST_F(HeightGroupsRun, UndoOfAnEraseBringsTheWholeGroupBack) {
  for (const char* erased : {"#B", "#C1"}) {
    SCOPED_TRACE(erased);
    Run({"ERASE", erased, "", "U"});
    EXPECT_EQ(Names(), "B B1 B2 C C1 P ");
  }
}

}  // namespace
