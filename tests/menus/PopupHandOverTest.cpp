// The hand-over of a chain menu item to the posted menu command and the command's frame, in
// process on a real drawing: the item stored with its chain runs when the posted command does,
// an unknown item and a chain on a locked layer are refused, and the frame gives everything
// back (busy state, stored chain) however the item ends.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "host/db/AcDbLine.h"
#include "host/ed/CommandLine.h"
#include "host/ed/CommandProcessor.h"
#include "host/win/Console.h"
#include "menus/AddMeasuredPoints.h"
#include "menus/PopupHandOver.h"
#include "proxy/QBdim.h"
#include "settings/GlobDimOptions.h"
#include "tests/menus/MenuFixture.h"
#include "tests/support/ScriptedInput.h"

namespace {

const wchar_t* const kPointPrompt = L"Entfernen/<Maßpunkt>: ";

class PopupHandOver : public zktest::MenuFixture {
 protected:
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
    // The keyword switches to removing points.
    EXPECT_EQ(Contains(out, L"Hinzufügen/<Objekte zum Entfernen wählen>:"), c.removing) << out;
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
