// The text-position dialog of chains in the real host program: a plan of a horizontal chain (two
// segments, texts at 5,5.4 and 15,5.4) and a vertical one is made, a right click on a text opens
// the chain's menu, "Maßzahlen positionieren..." the dialog; the script picks texts and acts on
// the dialog, and the saved drawing shows where the texts went.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "host/db/MemoryFiler.h"
#include "host/win/Profile.h"
#include "host/win/TextConv.h"
#include "proxy/QBdim.h"
#include "ui/DlgMain.h"
#include "host/shell/HostCommands.h"
#include "tests/menus/MenuFixture.h"
#include "tests/support/ModuleTestEnvironment.h"
#include "tests/support/ScriptedInput.h"
#include "tests/support/SavedEntities.h"
#include "tests/support/TempDir.h"
#include "tests/support/ZhostRun.h"

namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A segment text as saved: its code and where it stands against the place of that code.
struct SavedText {
  int code = 0;
  AcGeVector3d offset;  // text point - the place of the code
};

// The texts of the saved chain whose first measured point has this x, by segment (from 1).
std::vector<SavedText> SavedTexts(const std::string& dwg, double firstX) {
  std::vector<SavedText> texts;
  zktest::ForEachSavedEntity(dwg, [&](AcDbEntity* entity) {
    QBdim* chain = QBdim::cast(entity);
    if (!chain || chain->GetPointInput(0).x != firstX) return;
    for (int i = 1; i < chain->GetExtensions(); ++i) {
      SavedText text;
      text.code = chain->GetDimTextPos(i, 0);
      AcGePoint3d place;
      chain->CenterPointText(place, i, -1);
      text.offset = chain->GetPointExt2(i) - place;
      texts.push_back(text);
    }
  });
  return texts;
}

// Every saved entity's filed fields, in drawing order, one text each; ids by their handles, so
// that the fields of two drawing files compare.
std::vector<std::string> SavedFields(const std::string& dwg) {
  std::vector<std::string> fields;
  zktest::ForEachSavedEntity(dwg, [&](AcDbEntity* entity) {
    zhost::MemoryFiler filer(AcDb::kFileFiler, entity->database());
    entity->dwgOutFields(&filer);
    for (const zhost::FilerItem& item : filer.items()) {
      std::ostringstream text;
      text.precision(17);
      text << static_cast<int>(item.type) << " " << item.i << " " << item.u << " " << item.d[0] << " " << item.d[1]
           << " " << item.d[2] << " " << zhost::ToUtf8(item.s) << " " << item.bytes.size() << " "
           << zhost::ToUtf8(item.isId() ? item.id.handle().text() : item.handle.text());
      fields.push_back(text.str());
    }
  });
  return fields;
}

// Within a micrometre: the angles of rotated texts carry the program's own value of pi.
bool Near(const AcGeVector3d& a, const AcGeVector3d& b) { return (a - b).length() < 1e-6; }

const double kStep = 0.5;  // 5 mm at the default scale 1:100 with AcadUnits 0.001

class DlgMovement : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!QBdim::desc()) QBdim::rxInit();
    const zktest::ZhostResult made = zktest::RunZhost(
        {"--appdata", dir_.file("appdata"), "--module", kModule, "--save", plan_,
         zktest::WriteScript(dir_.file("plan.scr"),
                             {"QTRV_Hdim", "0,0", "10,0", "5,5", "20,0", "", "QTRV_Vdim", "40,0", "40,10", "45,5", ""})});
    ASSERT_EQ(made.exitCode, 0) << made.out << made.err;
  }

  // Opens the plan with the palette, right-clicks at `at` and chooses the dialog from the
  // chain's menu; the click itself picks the text there. Then the lines.
  zktest::ZhostResult Run(const std::string& at, const std::vector<std::string>& lines) {
    std::vector<std::string> script = {"QTRV_Zenkora", "%rclick " + at, "%menu 32806"};
    script.insert(script.end(), lines.begin(), lines.end());
    const zktest::ZhostResult run =
        zktest::RunZhost({"--appdata", dir_.file("appdata"), "--module", kModule, "--open", plan_, "--save", out_,
                          zktest::WriteScript(dir_.file("run.scr"), script)});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_FALSE(Contains(run.out, "unexpected error")) << run.out;
    EXPECT_TRUE(Contains(run.out, "[dialog 142] ended")) << run.out;
    return run;
  }

  std::string IniValue(const wchar_t* key) const {
    wchar_t value[64] = {0};
    GetPrivateProfileStringW(L"General Info", key, L"", value, 64,
                             zhost::FromUtf8(zktest::AddOnIniPath(dir_.path())).c_str());
    return zhost::ToUtf8(value);
  }

  static constexpr const char* kModule = ZK_BIN_DIR "/Korvex.arx";
  zktest::TempDir dir_;
  zktest::ModuleTestEnvironment env_{dir_, "movement-test.arx"};
  const std::string plan_ = dir_.file("plan.dwg");
  const std::string out_ = dir_.file("out.dwg");
};

TEST_F(DlgMovement, APlaceButtonGivesEveryPickedTextThatPlace) {
  const zktest::ZhostResult run = Run("5,5.4", {"15,5.4", "", "%dialog 142 click 1067", "%dialog 142 click 1070"});
  const std::vector<SavedText> texts = SavedTexts(out_, 0);
  ASSERT_EQ(texts.size(), 2u) << run.out;
  for (const SavedText& text : texts) {
    EXPECT_EQ(text.code, 13) << run.out;
    EXPECT_TRUE(text.offset.isZeroLength()) << run.out;
  }
}

TEST_F(DlgMovement, AStepMovesTheTextsAsTheyRead) {
  struct Case {
    const char* at;  // the text right-clicked
    double firstX;   // its chain
    const char* button;
    AcGeVector3d moved;
  };
  const double d = kStep;
  const std::vector<Case> cases = {
      {"5,5.4", 0, "1046", {0, d, 0}},   {"5,5.4", 0, "1052", {0, -d, 0}},  {"5,5.4", 0, "1050", {d, 0, 0}},
      {"5,5.4", 0, "1048", {-d, 0, 0}},  {"5,5.4", 0, "1047", {d, d, 0}},   {"5,5.4", 0, "1044", {-d, d, 0}},
      {"5,5.4", 0, "1053", {d, -d, 0}},  {"5,5.4", 0, "1051", {-d, -d, 0}},
      // A vertical text reads upwards: east is up the drawing and north to the left.
      {"44.6,5", 40, "1050", {0, d, 0}}, {"44.6,5", 40, "1046", {-d, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.at) + " button " + c.button);
    const zktest::ZhostResult run =
        Run(c.at, {"", "%dialog 142 select 1028 #1", std::string("%dialog 142 click ") + c.button,
                   "%dialog 142 click 1070"});
    const std::vector<SavedText> texts = SavedTexts(out_, c.firstX);
    ASSERT_FALSE(texts.empty()) << run.out;
    EXPECT_TRUE(Near(texts[0].offset, c.moved))
        << texts[0].offset.x << "," << texts[0].offset.y << "\n" << run.out;
  }
}

TEST_F(DlgMovement, ButtonStatesFollowTheStepTheAutomaticPlaceAndThePicks) {
  struct Case {
    const char* name;
    std::vector<std::string> lines;
    int code;             // of segment 1 afterwards
    AcGeVector3d offset;  // of text 1 from its place afterwards
    const char* refused;  // a click the dialog refuses ("" none)
  };
  const std::vector<Case> cases = {
      {"back to the place of the code after two steps",
       {"", "%dialog 142 select 1028 #1", "%dialog 142 click 1050", "%dialog 142 click 1050", "%dialog 142 click 1026"},
       0, {0, 0, 0}, ""},
      {"a step of 0 keeps the move buttons disabled",
       {"", "%dialog 142 select 1028 #1", "%dialog 142 set 1001 0", "%dialog 142 click 1050"},
       0, {0, 0, 0}, "control 1050 is disabled"},
      {"a bigger step goes further",
       {"", "%dialog 142 select 1028 #1", "%dialog 142 set 1001 10", "%dialog 142 click 1050"},
       0, {2 * kStep, 0, 0}, ""},
      {"automatic places: code -8 and the place buttons disabled",
       {"", "%dialog 142 check 1160 1", "%dialog 142 click 1055"},
       -8, {0, 0, 0}, "control 1055 is disabled"},
      {"automatic places cleared: code 8",
       {"", "%dialog 142 check 1160 1", "%dialog 142 check 1160 0"},
       8, {0, 0, 0}, ""},
      {"a text picked again is dropped",
       {"5,5.4", "", "%dialog 142 click 1055"},
       0, {0, 0, 0}, "control 1055 is disabled"},
      {"the re-pick button drops every text and picks anew",
       {"", "%dialog 142 click 1049", "15,5.4", "", "%dialog 142 click 1055"},
       0, {0, 0, 0}, ""},
      {"ESC ends the picking, the text the click picked stays",
       {"*cancel*", "%dialog 142 click 1055"},
       1, {0, 0, 0}, ""},
      {"ESC at a pick after the re-pick button",
       {"", "%dialog 142 click 1049", "*cancel*", "%dialog 142 click 1055"},
       0, {0, 0, 0}, "control 1055 is disabled"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines = c.lines;
    lines.push_back("%dialog 142 click 1070");
    const zktest::ZhostResult run = Run("5,5.4", lines);
    const std::vector<SavedText> texts = SavedTexts(out_, 0);
    ASSERT_EQ(texts.size(), 2u) << run.out;
    EXPECT_EQ(texts[0].code, c.code) << run.out;
    EXPECT_TRUE(Near(texts[0].offset, c.offset)) << texts[0].offset.x << "\n" << run.out;
    if (*c.refused) EXPECT_TRUE(Contains(run.out, c.refused)) << run.out;
    else EXPECT_FALSE(Contains(run.out, " is disabled")) << run.out;
  }
}

TEST_F(DlgMovement, TheStepIsStoredByOkAndTheCloseBox) {
  struct Case {
    const char* name;
    const char* typed;
    const char* end;
    const char* stored;
  };
  const std::vector<Case> cases = {
      // First, while the step is still the default.
      {"ESC in the dialog", "9", "*cancel*", "5"},
      {"OK", "7", "%dialog 142 click 1070", "7"},
      {"the close box", "8", "%dialog 142 close", "8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const zktest::ZhostResult run =
        Run("5,5.4", {"", "%dialog 142 select 1028 #1", std::string("%dialog 142 set 1001 ") + c.typed, c.end});
    EXPECT_EQ(IniValue(L"TextMoveStep"), c.stored) << run.out;
  }
}

TEST_F(DlgMovement, UndoAfterOkRestoresTheSavedDrawing) {
  const zktest::ZhostResult run = Run("5,5.4", {"15,5.4", "", "%dialog 142 click 1067", "%dialog 142 select 1028 #1",
                                               "%dialog 142 click 1044", "%dialog 142 click 1070", "UNDO", "1"});
  const std::vector<std::string> before = SavedFields(plan_), after = SavedFields(out_);
  ASSERT_FALSE(before.empty());
  EXPECT_EQ(before, after) << run.out;
}

}  // namespace

namespace {

// The palette routes command 32806, which the chain's menu items share, to the same dialog.
class DlgMovementFromPalette : public zktest::MenuFixture {};

TEST_F(DlgMovementFromPalette, ThePalettesCommandOpensTheDialog) {
  zhost::RegisterScriptDirectives();
  const AcDbObjectId id = AddChain();  // its text stands at 5,5.4
  const std::wstring said = zktest::WithAnswers({L"5,5.4", L"", L"%dialog 142 click 1067", L"%dialog 142 click 1070"},
                                                [] { dlgMyApp->SendMessage(WM_COMMAND, 32806, 0); });
  EXPECT_NE(said.find(L"[dialog 142] ended with 1 (IDOK)"), std::wstring::npos) << zhost::ToUtf8(said);
  QBdim* chain = nullptr;
  ASSERT_EQ(acdbOpenObject(chain, id, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(chain->GetDimTextPos(1, 0), 13) << zhost::ToUtf8(said);
  chain->close();
}

}  // namespace
