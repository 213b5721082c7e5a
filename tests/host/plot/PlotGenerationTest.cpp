// PLOT inside the host: the command goes through the editor's command notifications (reactors
// that switch what an entity shows on paper key on them), and the entities draw for it with the
// plot flag set, so an entity that draws differently on paper shows its paper form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/db/AcDbBlockTable.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbEntity.h"
#include "host/db/AcDbHostApplicationServices.h"
#include "host/db/AcDbOpenObject.h"
#include "host/ed/EditorReactor.h"
#include "host/gi/AcGiWorldDraw.h"
#include "host/rx/AcRxClass.h"
#include "host/win/TextConv.h"
#include "tests/host/edinput/InputSupport.h"
#include "tests/support/CurrentDocument.h"
#include "tests/support/TempDir.h"

// Red on paper, green on screen.
class ZkPaperForm : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(ZkPaperForm);
  // The plot flag alone chooses the form. On paper it draws a red (colour 1) horizontal line to
  // (100,0); on screen, a green (colour 3) diagonal to (100,50). The test looks for the red stroke
  // and the absence of green in the sheet.
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override {
    const bool paper = wd->context()->isPlotGeneration();
    AcGePoint3d line[2] = {AcGePoint3d(0, 0, 0), AcGePoint3d(100, paper ? 0 : 50, 0)};
    wd->subEntityTraits().setColor(paper ? 1 : 3);
    wd->geometry().polyline(2, line);
    return Adesk::kTrue;
  }
};
ACRX_DXF_DEFINE_MEMBERS(ZkPaperForm, AcDbEntity, 0, 0, AcDb::kAllAllowedBits, ZKPAPERFORM, ZkPlotTests)

namespace {

// Each notification is recorded with the command's name, in the order it arrives, so tests can
// compare the whole sequence.
class CommandLog : public AcEditorReactor {
 public:
  void commandWillStart(const ACHAR* c) override { log.push_back(L"willStart " + std::wstring(c)); }
  void commandEnded(const ACHAR* c) override { log.push_back(L"ended " + std::wstring(c)); }
  void commandCancelled(const ACHAR* c) override { log.push_back(L"cancelled " + std::wstring(c)); }
  void commandFailed(const ACHAR* c) override { log.push_back(L"failed " + std::wstring(c)); }
  std::vector<std::wstring> log;
};

class PlotGeneration : public zktest::DrawingTest {
 protected:
  // The class is initialised before an instance is made. One ZkPaperForm goes into the working
  // database's model space, and the reactor is added last.
  void SetUp() override {
    zktest::DrawingTest::SetUp();
    ZkPaperForm::rxInit();
    zktest::DocumentWriteLock lock;
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    AcDbBlockTableRecord* ms = nullptr;
    ASSERT_EQ(Acad::eOk, acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite));
    auto* ent = new ZkPaperForm;
    AcDbObjectId id;
    EXPECT_EQ(Acad::eOk, ms->appendAcDbEntity(id, ent));
    ent->close();
    ms->close();
    acedEditor->addReactor(&commands);
  }
  // The reverse order: the reactor comes off first, and the class descriptor is deleted after the
  // base TearDown.
  void TearDown() override {
    acedEditor->removeReactor(&commands);
    zktest::DrawingTest::TearDown();
    deleteAcRxClass(ZkPaperForm::desc());
  }
  CommandLog commands;
};

TEST_F(PlotGeneration, EntitiesDrawTheirPaperFormBetweenTheCommandsNotifications) {
  zktest::TempDir dir;
  const std::string svg = dir.file("sheet.svg");
  // The answers to PLOT are device, paper, orientation, scale and file name.
  const std::wstring said = zktest::RunLines({L"PLOT", L"SVG", L"A4", L"L", L"Fit", zhost::FromUtf8(svg)});
  EXPECT_NE(std::wstring::npos, said.find(L"Plotted \"")) << said;
  const std::string sheet = zktest::ReadFileBytes(svg);
  EXPECT_NE(std::string::npos, sheet.find("stroke=\"#ff0000\"")) << sheet;
  EXPECT_EQ(std::string::npos, sheet.find("#00ff00")) << sheet;
  // Exactly two notifications: no cancellation or failure in between.
  EXPECT_EQ(commands.log, (std::vector<std::wstring>{L"willStart PLOT", L"ended PLOT"}));
}

TEST_F(PlotGeneration, APlotThatCannotBeWrittenFailsTheCommand) {
  zktest::TempDir dir;
  zktest::RunLines({L"PLOT", L"PDF", L"A4", L"L", L"Fit", zhost::FromUtf8(dir.file("missing/sheet.pdf"))});
  // The folder is missing, so the write fails and the command ends with "failed" rather than
  // "ended".
  EXPECT_EQ(commands.log, (std::vector<std::wstring>{L"willStart PLOT", L"failed PLOT"}));
}

}  // namespace
