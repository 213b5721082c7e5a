// The hand-over of a chain menu item to the posted menu command and the command's frame, in
// process on a real drawing: the item stored with its chain runs when the posted command does,
// an unknown item and a chain on a locked layer are refused, and the frame gives everything
// back (busy state, stored chain) however the item ends.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "acadobjects/EntityServices.h"
#include "frame/MainPalette.h"
#include "frame/ModuleHandles.h"
#include "host/db/AcDbLayerTable.h"
#include "host/db/AcDbLine.h"
#include "host/db/AcDbOpenObject.h"
#include "host/ed/AcEdCommandStack.h"
#include "host/ed/CommandLine.h"
#include "host/ed/CommandProcessor.h"
#include "host/win/Console.h"
#include "menus/AddMeasuredPoints.h"
#include "menus/PopupHandOver.h"
#include "proxy/QBdim.h"
#include "settings/GlobDimOptions.h"
#include "tests/support/CurrentDocument.h"
#include "tests/support/ModuleTestEnvironment.h"
#include "tests/support/ScriptedInput.h"
#include "tests/support/TempDir.h"

namespace {

const wchar_t* const kGroup = L"POPUP_HANDOVER_TEST";
const wchar_t* const kPointPrompt = L"Entfernen/<Maßpunkt>: ";

class PopupHandOver : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!QBdim::desc()) QBdim::rxInit();
  }

  void SetUp() override {
    ASSERT_TRUE(doc_.open());
    ASSERT_TRUE(StartApp(false));
    // The command the hand-over posts, as the module's LISP table makes it.
    ASSERT_EQ(acedRegCmds->addCommand(kGroup, L"QTRV_ZenkoraPopUp", L"QTRV_ZenkoraPopUp", 0, QTRV_OnPopupKorvex),
              Acad::eOk);
  }

  void TearDown() override {
    acedRegCmds->removeGroup(kGroup);
    SetPopupObject(AcDbObjectId::kNull);
    SetPopupItem(0);
    EndApp(true, false);
    doc_.close();
  }

  // A horizontal chain measuring x = 0 and 10 on y = 0, in model space.
  static AcDbObjectId AddChain() {
    auto* chain = new QBdim({0, 0, 0}, {10, 0, 0}, {0, 5, 0}, DIMTYPE_HORIZONTAL, nullptr, AcDbObjectId(), 0, nullptr);
    AcDbObjectId id;
    EXPECT_EQ(AppendEntity(chain, nullptr, 0, &id), Acad::eOk);
    return id;
  }

  static std::vector<double> Xs(AcDbObjectId id) {
    std::vector<double> xs;
    QBdim* chain = nullptr;
    if (acdbOpenObject(chain, id, AcDb::kForRead) != Acad::eOk) return xs;
    for (int k = 0; k < chain->GetExtensions(); ++k) xs.push_back(chain->GetPointInput(k).x);
    chain->close();
    return xs;
  }

  static void LockLayerOf(AcDbObjectId id) {
    zktest::DocumentWriteLock lock(id.database());
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForRead), Acad::eOk);
    AcDbLayerTableRecord* layer = nullptr;
    ASSERT_EQ(acdbOpenObject(layer, entity->layerId(), AcDb::kForWrite), Acad::eOk);
    entity->close();
    layer->setIsLocked(true);
    layer->close();
  }

  // The menu choice of `item` on `id`, then the posted command runs with `answers` as the user's
  // input, after `posted` (text a program posted behind the command). The transcript of both.
  static std::wstring ChooseAndRun(int item, AcDbObjectId id, const std::vector<std::wstring>& answers,
                                   const wchar_t* posted = L"") {
    zhost::Console::instance().clearTranscript();
    OnPopupCommand(item, &id);
    acedPostCommand(posted);
    zktest::WithAnswers(answers, [] { zhost::CommandProcessor::instance().step(); });
    return zhost::Console::instance().transcript();
  }

  static bool Contains(const std::wstring& text, const std::wstring& part) {
    return text.find(part) != std::wstring::npos;
  }

  zktest::TempDir dir_;
  zktest::ModuleTestEnvironment env_{dir_, "popup-test.arx"};
  zktest::CurrentDocument doc_;
};

TEST_F(PopupHandOver, AddingMeasuredPointsRunsOnTheStoredChainUntilEnterOrTheRemoveKeyword) {
  struct Case {
    const char* name;
    std::vector<std::wstring> answers;
    std::vector<double> xs;
    bool removing;
    const wchar_t* posted;
  };
  const std::vector<Case> cases = {
      {"points then Enter", {L"25,0", L"5,0", L""}, {0, 5, 10, 25}, false, L""},
      {"other text asks again", {L"xyz", L"25,0", L""}, {0, 10, 25}, false, L""},
      // The two escapes the palette posts when it hides cancel one prompt each.
      {"posted escapes ask again", {L"25,0", L""}, {0, 10, 25}, false, L"\x1b\x1b"},
      {"keyword", {L"25,0", L"Entfernen"}, {0, 10, 25}, true, L""},
      {"keyword by its other name", {L"Remove"}, {0, 10}, true, L""},
      // The user's ESC ends the input at once, and so does the end of the script; the points stay.
      {"escape", {L"25,0", L"*cancel*", L"5,0"}, {0, 10, 25}, false, L""},
      {"end of the input", {L"25,0"}, {0, 10, 25}, false, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AcDbObjectId id = AddChain();
    const std::wstring out = ChooseAndRun(IDM_ADD_MEASURED_POINTS, id, c.answers, c.posted);
    EXPECT_TRUE(Contains(out, kPointPrompt)) << out;
    EXPECT_EQ(Xs(id), c.xs) << out;
    EXPECT_EQ(Contains(out, L"Removing measured points is not available in this version"), c.removing) << out;
    EXPECT_EQ(pGlobDimOptions->iBusyState, 0);
  }
}

TEST_F(PopupHandOver, TheStoredChainIsUsedOnce) {
  const AcDbObjectId id = AddChain();
  ChooseAndRun(IDM_ADD_MEASURED_POINTS, id, {L""});
  EXPECT_TRUE(GetPopupObject().isNull());
  zhost::Console::instance().clearTranscript();
  QTRV_OnPopupKorvex();
  EXPECT_FALSE(Contains(zhost::Console::instance().transcript(), kPointPrompt));
}

TEST_F(PopupHandOver, AnItemWithoutAnOperationIsNamedInAMessage) {
  const AcDbObjectId id = AddChain();
  const std::wstring out = ChooseAndRun(4711, id, {L"25,0"});
  EXPECT_TRUE(Contains(out, L"Unknown menu ID 4711 ")) << out;
  EXPECT_FALSE(Contains(out, kPointPrompt)) << out;
  EXPECT_EQ(Xs(id), (std::vector<double>{0, 10}));
  EXPECT_EQ(pGlobDimOptions->iBusyState, 0);
}

TEST_F(PopupHandOver, AChainOnALockedLayerIsRefused) {
  const AcDbObjectId id = AddChain();
  LockLayerOf(id);
  const std::wstring out = ChooseAndRun(IDM_ADD_MEASURED_POINTS, id, {L"25,0", L""});
  EXPECT_TRUE(Contains(out, L"Objekt auf gesperrtem Layer, Bearbeitung nicht möglich!")) << out;
  EXPECT_FALSE(Contains(out, kPointPrompt)) << out;
  EXPECT_EQ(Xs(id), (std::vector<double>{0, 10}));
  EXPECT_EQ(pGlobDimOptions->iBusyState, 0);
}

TEST_F(PopupHandOver, AnObjectThatIsNoChainRunsNothing) {
  auto* line = new AcDbLine({0, 0, 0}, {10, 0, 0});
  AcDbObjectId id;
  ASSERT_EQ(AppendEntity(line, nullptr, 0, &id), Acad::eOk);
  const std::wstring out = ChooseAndRun(IDM_ADD_MEASURED_POINTS, id, {L"25,0", L""});
  EXPECT_FALSE(Contains(out, kPointPrompt)) << out;
  EXPECT_TRUE(GetPopupObject().isNull());
}

}  // namespace
