// The context-menu trigger in process on a real drawing: a right click on a chain opens the
// chain's menu with its check marks and runs the choice through the posted command; the host
// keeps the click during a prompt, without the palette (unless the menu is always wanted),
// while an operation runs and for objects of no interest; each kind of object gets its menu;
// items without work say so; ESC on the palette's selection state gives the palette its mode
// back.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "acadobjects/XDataRecords.h"
#include "host/db/AcDbBlockReference.h"
#include "host/db/AcDbBlockTable.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbHostApplicationServices.h"
#include "host/db/AcDbLine.h"
#include "host/db/AcDbProxy.h"
#include "host/db/AcDbRadialDimension.h"
#include "host/db/AcDbRotatedDimension.h"
#include "host/db/AcDbText.h"
#include "host/ed/DrawCommands.h"
#include "host/ed/DrawingView.h"
#include "host/ed/SelectionSet.h"
#include "host/ed/WinMsgFilter.h"
#include "host/mfc/View.h"
#include "host/shell/HostCommands.h"
#include "host/win/Console.h"
#include "host/win/TextConv.h"
#include "menus/ContextMenuTrigger.h"
#include "menus/ContextMenus.h"
#include "menus/MenuObjectKind.h"
#include "proxy/QBdimHeight.h"
#include "settings/GlobDimOptions.h"
#include "tests/menus/MenuFixture.h"
#include "tests/support/ScriptedInput.h"
#include "ui/DlgMain.h"

namespace {

// The chain menu's first item as the transcript lists it; finding it shows that the chain's menu
// opened rather than another one.
const wchar_t* const kChainMenuLine = L"  32798 Maßpunkt(e) hinzufügen\n";
// An item of the host's own object menu; the chain cases expect it to be absent, and the host
// cases expect it when the click lands on a host object.
const wchar_t* const kHostMenuLine = L"  2 Erase";
// The item the host lists while a command prompt is active.
const wchar_t* const kHostCommandMenuLine = L"  6 Enter\n";

// Each test starts with one chain in the working database and the fixture's window-message filter
// registered, so right clicks in the scripts pass through the trigger under test.
class ContextMenu : public zktest::MenuFixture {
 protected:
  static void SetUpTestSuite() {
    MenuFixture::SetUpTestSuite();
    // The height-mark class is set up once per process, only when its descriptor is still missing,
    // so that new QBdimHeight and isKindOf work in the cases below.
    if (!QBdimHeight::desc()) QBdimHeight::rxInit();
  }

  void SetUp() override {
    MenuFixture::SetUp();
    zhost::RegisterScriptDirectives();
    // registered_ keeps the result, so TearDown removes the filter only when it was actually
    // added.
    registered_ = acedRegisterFilterWinMsg(filterProc);
    // Several tests replace chain_ with a new chain, so every check reads the id held at that
    // moment.
    chain_ = AddChain();  // its dimension line runs from 0,5 to 10,5
  }

  void TearDown() override {
    if (registered_) acedRemoveFilterWinMsg(filterProc);
    // Clears the pickfirst and grip selection so that a selection left by one test does not reach
    // the next.
    acedSSSetFirst(nullptr, nullptr);
    MenuFixture::TearDown();
  }

  // Returns the whole transcript of the scripted lines, which the tests search for menu lines and
  // messages.
  static std::wstring Run(const std::vector<std::wstring>& lines) { return zktest::RunLines(lines); }

  static AcDbObjectId Add(AcDbEntity* entity) {
    // If the append fails, the EXPECT records the failure and the returned id stays null, so the
    // test goes on and fails at its own checks.
    zktest::DocumentWriteLock lock;
    AcDbObjectId id;
    EXPECT_EQ(zhost::AppendEntity(acdbHostApplicationServices()->workingDatabase(), entity, true, &id), Acad::eOk);
    return id;
  }

  // A host object the add-on has formatted.
  static AcDbObjectId AddFormatted(AcDbEntity* entity, int type) {
    // Add takes and releases its own write lock, so the object is then opened again under a new
    // lock.
    const AcDbObjectId id = Add(entity);
    zktest::DocumentWriteLock lock;
    AcDbEntity* open = nullptr;
    EXPECT_EQ(acdbOpenObject(open, id, AcDb::kForWrite), Acad::eOk);
    // Without this object xdata, the same text or dimension gets no menu at all;
    // EachKindOfObjectGetsItsMenu checks both cases.
    SetXData(open, XDATA_APP_OBJECT, XDATA_OBJECT_MARKER, type);
    open->close();
    return id;
  }

  // A block reference at `at` of a block holding a chain.
  static AcDbObjectId AddBlockWithChain(const AcGePoint3d& at) {
    AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
    // The block definition is created outside the write lock that is taken next.
    const AcDbObjectId blockId = zktest::AddBlockDefinition(db, L"CHAINBLOCK");
    EXPECT_FALSE(blockId.isNull());
    zktest::DocumentWriteLock lock(db);
    // The chain measures 0 to 10 on y = 0, with its dimension line at y = 5, in block coordinates;
    // a reference placed at 200,0 therefore has that line at 205,5, which is where the host case
    // clicks.
    auto* chain = new QBdim({0, 0, 0}, {10, 0, 0}, {0, 5, 0}, DIMTYPE_HORIZONTAL, nullptr, AcDbObjectId(), 0, nullptr);
    EXPECT_EQ(zhost::AppendEntityTo(blockId, chain), Acad::eOk);
    // The id returned is the reference's, so a click there hits the block reference and not the
    // chain inside it.
    return Add(new AcDbBlockReference(at, blockId));
  }

  static void Erase(AcDbObjectId id) {
    zktest::DocumentWriteLock lock(id.database());
    AcDbEntity* entity = nullptr;
    // ASSERT in a void helper returns at once, so a failed open skips the erase and only the
    // failure is recorded.
    ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForWrite), Acad::eOk);
    entity->erase();
    entity->close();
  }

  bool registered_ = false;
  AcDbObjectId chain_;
};

TEST_F(ContextMenu, ARightClickOnAChainOpensItsMenuAndRunsTheChoice) {
  struct Case {
    const char* name;
    std::vector<std::wstring> lines;
    std::vector<double> xs;
    const wchar_t* said;
    bool locked;
  };
  // Each case gives the scripted lines, the chain's points afterwards, a piece of the transcript
  // and whether the layer is locked. For example, "add a point" picks 25,0 and so adds 25 to {0,
  // 10}, while the empty answer in "by the item's text" ends the prompt without a point.
  const std::vector<Case> cases = {
      {"add a point", {L"%rclick 5,5", L"%menu 32798", L"25,0", L""}, {0, 10, 25}, L"Command: QTRV_ZenkoraPopUp", false},
      {"by the item's text", {L"%rclick 5,5", L"%menu Maßpunkt(e) hinzufügen", L""}, {0, 10}, L"Entfernen/<Maßpunkt>", false},
      {"an item with a dialog", {L"%rclick 5,5", L"%menu 32806"}, {0, 10}, L"[dialog 142] \"Textposition\" opened", false},
      {"\"Akt.Format -> Vorgabe\"", {L"%rclick 5,5", L"%menu 32800"}, {0, 10}, L"-> 32800 Akt.Format -> Vorgabe", false},
      {"no choice", {L"%rclick 5,5", L"LINE", L"0,40", L"5,40", L""}, {0, 10}, L"[popup menu] -> cancelled (no answer)", false},
      {"ESC at the point", {L"%rclick 5,5", L"%menu 32798", L"*cancel*", L"25,0"}, {0, 10}, L"Entfernen/<Maßpunkt>: *Cancel*", false},
      {"locked layer", {L"%rclick 5,5", L"%menu 32798", L"25,0", L""}, {0, 10}, L"Objekt auf gesperrtem Layer", true},
  };
  // Each case on a chain of its own; the locked layer comes last, it stays locked.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh chain for each case, so a point added by an earlier case does not show up in this
    // case's xs.
    Erase(chain_);
    chain_ = AddChain();
    // The lock is never undone, which is why the locked case comes last.
    if (c.locked) LockLayerOf(chain_);
    const std::wstring out = Run(c.lines);
    EXPECT_TRUE(Contains(out, kChainMenuLine)) << zhost::ToUtf8(out);
    EXPECT_FALSE(Contains(out, kHostMenuLine)) << zhost::ToUtf8(out);
    EXPECT_TRUE(Contains(out, c.said)) << zhost::ToUtf8(out);
    EXPECT_EQ(Xs(chain_), c.xs) << zhost::ToUtf8(out);
    // After every choice, including ESC, a dialog or a locked layer, the busy state must be back
    // at 0; otherwise the next right click would be handed to the host.
    EXPECT_EQ(pGlobDimOptions->iBusyState, 0);
  }
}

TEST_F(ContextMenu, TheHostKeepsTheClickWhenTheMenuIsNotOffered) {
  struct Case {
    const char* name;
    std::function<void()> before;
    std::vector<std::wstring> lines;
    const wchar_t* hostLine;  // null: the chain's menu opens
  };
  // In the last two cases the "menu always wanted" option overrides both the missing palette and
  // the busy state, so the chain's menu opens; a prompt and an empty, plain or block click still
  // go to the host.
  const std::vector<Case> cases = {
      {"during a prompt", [] {}, {L"LINE", L"0,40", L"%rclick 5,5", L"%menu Cancel"}, kHostCommandMenuLine},
      {"on empty space", [] {}, {L"%rclick 60,60"}, L"[popup menu]\n  1 Repeat"},
      {"on a plain line", [this] { Add(new AcDbLine({0, -20, 0}, {10, -20, 0})); }, {L"%rclick 5,-20"}, kHostMenuLine},
      {"on a chain in a block reference", [this] { AddBlockWithChain({200, 0, 0}); }, {L"%rclick 205,5"}, kHostMenuLine},
      {"while an operation runs", [] { pGlobDimOptions->iBusyState = 8; }, {L"%rclick 5,5"}, L"[popup menu]\n  1 Repeat"},
      {"without the palette", [] { EndApp(true, false); }, {L"%rclick 5,5"}, L"[popup menu]\n  1 Repeat"},
      {"without the palette, the menu always wanted",
       [] {
         EndApp(true, false);
         pGlobDimOptions->arrayOptInt.SetAtGrow(IND_OPT_B_ZenkoraContextMenuAlways, 1);
       },
       {L"%rclick 5,5"},
       nullptr},
      {"an operation runs, the menu always wanted",
       [] {
         pGlobDimOptions->arrayOptInt.SetAtGrow(IND_OPT_B_ZenkoraContextMenuAlways, 1);
         pGlobDimOptions->iBusyState = 8;
       },
       {L"%rclick 5,5"},
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A LINE run first gives the host's Repeat item a command to offer, so its menu starts with "1
    // Repeat".
    Run({L"LINE", L"100,100", L"110,100", L""});  // something to repeat
    StartApp(false);
    // The option and the busy state are reset before each case, because the before step of an
    // earlier case changed them.
    pGlobDimOptions->arrayOptInt.SetAtGrow(IND_OPT_B_ZenkoraContextMenuAlways, 0);
    pGlobDimOptions->iBusyState = 0;
    c.before();
    const std::wstring out = Run(c.lines);
    // Reset right after the run, so that a busy state set by the case does not last until the next
    // case or the teardown.
    pGlobDimOptions->iBusyState = 0;
    if (c.hostLine) {
      EXPECT_TRUE(Contains(out, c.hostLine)) << zhost::ToUtf8(out);
      EXPECT_FALSE(Contains(out, kChainMenuLine)) << zhost::ToUtf8(out);
    } else {
      EXPECT_TRUE(Contains(out, kChainMenuLine)) << zhost::ToUtf8(out);
    }
    // No case may change the chain; its points stay 0 and 10.
    EXPECT_EQ(Xs(chain_), (std::vector<double>{0, 10}));
  }
}

TEST_F(ContextMenu, EachKindOfObjectGetsItsMenu) {
  struct Case {
    const char* name;
    std::function<AcDbObjectId()> make;
    UINT menu;
  };
  const std::vector<Case> cases = {
      {"chain", [this] { return chain_; }, IDR_MENU_CHAIN},
      {"height mark", [] { return Add(new QBdimHeight); }, IDR_MENU_HDIM_SECTION},
      {"formatted text", [] { return AddFormatted(new AcDbText({0, 30, 0}, L"ABC", AcDbObjectId::kNull, 5), OBJECT_TYPE_TEXT); },
       IDR_MENU_ACAD_TEXT},
      {"formatted dimension",
       [] { return AddFormatted(new AcDbRotatedDimension(0, {0, 50, 0}, {10, 50, 0}, {0, 55, 0}), OBJECT_TYPE_DIMENSION); },
       IDR_MENU_ACAD_DIM},
      {"formatted radial dimension",
       [] { return AddFormatted(new AcDbRadialDimension({50, 50, 0}, {60, 50, 0}, 5), OBJECT_TYPE_DIMENSION); },
       IDR_MENU_ACAD_RADIAL},
      {"text not formatted", [] { return Add(new AcDbText({0, 70, 0}, L"ABC", AcDbObjectId::kNull, 5)); }, 0},
      {"line", [] { return Add(new AcDbLine({0, 90, 0}, {10, 90, 0})); }, 0},
      {"proxy", [] { return Add(new AcDbProxyEntity); }, 0},
      {"block reference holding a chain", [] { return AddBlockWithChain({300, 0, 0}); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int subKind = -1;
    // subKind is an output of GetObjectMenuKind; ChooseContextMenu maps the pair to a menu, and 0
    // means no menu.
    const int kind = GetObjectMenuKind(c.make(), subKind);
    EXPECT_EQ(ChooseContextMenu(kind, subKind).menuId, c.menu) << kind << "/" << subKind;
  }
}

TEST_F(ContextMenu, TheMenuTableByKind) {
  struct Case {
    int kind, subKind;
    UINT menu;
    int mode;
    bool disable;
  };
  // The kind ranges as the table checks them: 101 and 199 (199 with subKind 3 giving the arc menu)
  // are chains, 200 to 249 section marks with scale and layer disabled, 250 and 251 bases, 300
  // plan marks; with kind 0, subKind 60, 50 and 10 choose the host radial, dimension and text
  // menus, and 0/0 chooses none.
  const std::vector<Case> cases = {
      {101, 0, IDR_MENU_CHAIN, MODE_DIM, false},         {199, 3, IDR_MENU_CHAIN_ARC, MODE_DIM, false},
      {200, 0, IDR_MENU_HDIM_SECTION, MODE_HEIGHT, true}, {249, 1, IDR_MENU_HDIM_SECTION, MODE_HEIGHT, true},
      {250, 2, IDR_MENU_HDIM_BASE, MODE_HEIGHT, false},   {251, 2, IDR_MENU_HDIM_BASE, MODE_HEIGHT, false},
      {300, 0, IDR_MENU_HDIM_PLAN, MODE_HEIGHT_PLAN, false}, {0, 60, IDR_MENU_ACAD_RADIAL, MODE_DIM, false},
      {0, 50, IDR_MENU_ACAD_DIM, MODE_DIM, false},       {0, 10, IDR_MENU_ACAD_TEXT, MODE_TEXT, false},
      {0, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.subKind));
    const ContextMenuChoice choice = ChooseContextMenu(c.kind, c.subKind);
    EXPECT_EQ(choice.menuId, c.menu);
    EXPECT_EQ(choice.paletteMode, c.mode);
    EXPECT_EQ(choice.disableScaleAndLayer, c.disable);
  }
}

TEST_F(ContextMenu, TheChainsMenuShowsItsStateAsCheckMarks) {
  struct Case {
    int sum, background, altUnits;  // the chain's status words: 1 shown, 2 hidden
    std::vector<std::wstring> lines;
  };
  const std::vector<Case> cases = {
      {1, 2, 2, {L"  32880 Summe der Maße darstellen [x]\n", L"  32886 Maßtext-Hintergrund\n", L"  32893 Alternativeinheiten\n"}},
      {2, 1, 1, {L"  32880 Summe der Maße darstellen\n", L"  32886 Maßtext-Hintergrund [x]\n", L"  32893 Alternativeinheiten [x]\n"}},
  };
  for (const Case& c : cases) {
    // The lock is held only for the write and released at the end of the loop body, before the
    // next case.
    zktest::DocumentWriteLock lock;
    QBdim* chain = nullptr;
    ASSERT_EQ(acdbOpenObject(chain, chain_, AcDb::kForWrite), Acad::eOk);
    // The status words are written directly and the chain is closed before the click, so the menu
    // reads the stored state: a word of 1 shows the item checked and 2 unchecked.
    chain->arrayInt.SetAtGrow(IND_I_SumStatus, static_cast<UINT>(c.sum));
    chain->arrayInt.SetAtGrow(IND_I_WipeOutStatus, static_cast<UINT>(c.background));
    chain->arrayInt.SetAtGrow(IND_I_AltUnitsStatus, static_cast<UINT>(c.altUnits));
    chain->close();
    const std::wstring out = Run({L"%rclick 5,5"});
    // Each expected line ends in a newline, so an unchecked item does not match a line that
    // carries " [x]".
    for (const std::wstring& line : c.lines) EXPECT_TRUE(Contains(out, line)) << zhost::ToUtf8(line) << zhost::ToUtf8(out);
  }
}

TEST_F(ContextMenu, HeightMarksAndFormattedObjectsGetTheirMenusAndTheChosenItemRuns) {
  struct Case {
    const char* name;
    std::function<AcDbObjectId()> make;
    const wchar_t* item;
    const wchar_t* said;
  };
  const std::vector<Case> cases = {
      // A section mark without a group base: the posted command runs the item, which says so.
      {"height mark, posted command", [] { return Add(new QBdimHeight); }, L"32819",
       L"Command: QTRV_ZenkoraPopUpH\n !BasePoint!!!! "},
      {"height mark, alignment at once", [] { return Add(new QBdimHeight); }, L"32822",
       L"-> 32822 HK vertikal ausrichten\nHK wählen..."},
      {"formatted dimension", [] { return AddFormatted(new AcDbRotatedDimension(0, {0, 50, 0}, {10, 50, 0}, {0, 55, 0}), OBJECT_TYPE_DIMENSION); },
       L"32802", L"[dialog 138] \"Maßzahl ändern\" opened"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // What the filter leaves when the right button is released over the object.
    SetPickedObject(c.make());
    // Instead of a %rclick, a 100 ms timer on the drawing view with the menu's timer id shows the
    // menu for the object set just before, and the %menu line then answers it.
    SetTimer(acedGetAcadDwgView()->GetSafeHwnd(), IDT_CONTEXT_MENU, 100, timerProc);
    const std::wstring out = Run({std::wstring(L"%menu ") + c.item});
    EXPECT_TRUE(Contains(out, c.said)) << zhost::ToUtf8(out);
    EXPECT_EQ(pGlobDimOptions->iBusyState, 0);
    // After the item has run, the object the menu was opened for must be cleared.
    EXPECT_TRUE(GetPopupObject().isNull());
  }
}

TEST_F(ContextMenu, EscapeGivesThePaletteItsOwnModeBackUnlessAHostCommandRuns) {
  // m_bNoWrite is set as it would be while the palette is selecting objects.
  pGlobDimOptions->m_bNoWrite = true;
  // ESC while LINE runs only reports the active command and keeps the flag; *cancel* then ends
  // LINE, and an ESC at the empty command prompt clears the flag.
  std::wstring out = Run({L"LINE", L"0,40", L"%key esc", L"*cancel*"});
  EXPECT_TRUE(Contains(out, L"Befehl LINE is aktiv!")) << zhost::ToUtf8(out);
  EXPECT_TRUE(pGlobDimOptions->m_bNoWrite);
  Run({L"%key esc"});
  EXPECT_FALSE(pGlobDimOptions->m_bNoWrite);
}

}  // namespace
