// The palette's menu in the real host program: a drawing of chains is opened in zhost, the
// script chooses menu items of dialog 129 and answers their selection prompts, and the saved
// drawing shows what the operations did to the chains.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/db/AcDbBlockTable.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbHandle.h"
#include "host/db/AcDbHostApplicationServices.h"
#include "host/db/AcDbOpenObject.h"
#include "host/db/DwgFile.h"
#include "host/win/Profile.h"
#include "host/win/TextConv.h"
#include "proxy/QBdim.h"
#include "settings/GlobDimOptions.h"
#include "tests/support/ModuleTestEnvironment.h"
#include "tests/support/PaletteDrawingRun.h"
#include "tests/support/SavedEntities.h"
#include "tests/support/TempDir.h"
#include "tests/support/ZhostRun.h"

namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

size_t CountOf(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// How a dialog print shows the menu item "ID text": "offered", "grey" or "missing".
std::string MenuItemState(const std::string& print, const std::string& item) {
  if (Contains(print, " " + item + " (grey)\n")) return "grey";
  if (Contains(print, " " + item + "\n")) return "offered";
  return "missing";
}

// Model-space entities of a drawing, opened for read one at a time.
void ForEachEntity(AcDbDatabase* db, const std::function<void(AcDbEntity*)>& fn) {
  ASSERT_TRUE(zktest::ForEachEntityOfBlock(db->modelSpaceId(), fn));
}

class PaletteMenu : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!QBdim::desc()) QBdim::rxInit();
  }

  void SetUp() override {
    env_ = std::make_unique<zktest::ModuleTestEnvironment>(dir_, "palette-menu-test.arx", true);
    CGlobDimOptions* options = env_->options();
    options->dimSet.arrayString.SetAtGrow(IND_S_Scale, L"1:100");
    options->dimSet.arrayDouble.SetAtGrow(IND_D_ScaleVal, 0.01);
    options->dimSet.arrayDouble.SetAtGrow(IND_D_AcadUnits, 0.001);
    options->dimSet.arrayDouble.SetAtGrow(IND_D_TextHeight, 2.5);
    options->dimSet.arrayInt.SetAtGrow(IND_I_LastType, 1);
    options->arrayOptInt.SetAtGrow(IND_OPT_B_AutoPosition, 0);
    db_ = new AcDbDatabase(true, true);
    acdbHostApplicationServices()->setWorkingDatabase(db_);
    zktest::WriteFileBytes(appData() + "/quillbar/zenkora/DimParam.ini",
                           zktest::ReadFileBytes(std::string(ZK_BIN_DIR) + "/DimParam.ini"));
  }

  void TearDown() override {
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    delete db_;
    delete saved_;
    env_.reset();
  }

  std::string appData() const { return dir_.file("appdata"); }
  std::wstring IniPath() const { return zhost::FromUtf8(appData() + "/quillbar/zenkora/Zenkora.ini"); }

  // A horizontal chain measuring the x values on y, dimension line 5 above; texts formatted.
  AcDbObjectId AddChain(double y, const std::vector<double>& xs) {
    auto* chain = new QBdim({xs[0], y, 0}, {xs[1], y, 0}, {xs[0], y + 5, 0}, DIMTYPE_HORIZONTAL, nullptr,
                            AcDbObjectId(), 0, nullptr);
    for (size_t k = 2; k < xs.size(); ++k) chain->AddPointInput({xs[k], y, 0}, 0);
    for (int k = 1; k < chain->GetExtensions(); ++k) {
      chain->RefreshDimText(k);
      chain->PlaceText(k);
    }
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(acdbOpenObject(space, db_->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, chain), Acad::eOk);
    space->close();
    chain->close();
    return id;
  }

  // The script's pick of the object `id`.
  static std::string Pick(AcDbObjectId id) { return "#" + zhost::ToUtf8(id.handle().text()); }

  // Changes the chain `id` of the drawing being prepared.
  void Change(AcDbObjectId id, const std::function<void(QBdim*)>& fn) {
    QBdim* chain = nullptr;
    ASSERT_EQ(acdbOpenObject(chain, id, AcDb::kForWrite), Acad::eOk);
    fn(chain);
    chain->close();
  }

  // Saves the prepared drawing, runs zhost on it with the script (the palette opened first) and
  // reads the drawing it saved.
  zktest::ZhostResult Run(const std::vector<std::string>& script) {
    const std::string out = dir_.file("out.dwg");
    const zktest::ZhostResult run =
        zktest::RunPaletteScriptOnDrawing(db_, dir_.path(), dir_.file("plan.dwg"), out, script);
    delete saved_;
    std::wstring error;
    saved_ = zhost::ReadDrawingFile(zhost::FromUtf8(out), error);
    EXPECT_NE(saved_, nullptr) << zhost::ToUtf8(error);
    return run;
  }

  // The chains of the saved drawing, in drawing order.
  void ForEachSavedChain(const std::function<void(QBdim*)>& fn) {
    ASSERT_NE(saved_, nullptr);
    ForEachEntity(saved_, [&](AcDbEntity* entity) {
      if (entity->isKindOf(QBdim::desc())) fn(static_cast<QBdim*>(entity));
    });
  }

  int SavedMarks() {
    int marks = 0;
    ForEachEntity(saved_, [&](AcDbEntity* entity) {
      resbuf* record = entity->xData(L"ZENKORA_UT_MARK");
      if (record) ++marks;
      acutRelRb(record);
    });
    return marks;
  }

  zktest::TempDir dir_;
  std::unique_ptr<zktest::ModuleTestEnvironment> env_;
  AcDbDatabase* db_ = nullptr;
  AcDbDatabase* saved_ = nullptr;
};

TEST_F(PaletteMenu, ItemsAreOfferedByModeAndWhatIsBuilt) {
  AddChain(0, {0, 10});
  const zktest::ZhostResult run = Run({
      "%dialog 129 print",
      "%dialog 129 menu 32833",
      "ALL",
      "",
      "%dialog 129 click 1094",
      "%menu 3",
      "%dialog 129 print",
      "%dialog 129 menu 32811",
  });
  const size_t modeThree = run.out.find("[dialog 129] -> 1094");
  ASSERT_NE(modeThree, std::string::npos) << run.out;
  const std::string inMode2 = run.out.substr(0, modeThree), inMode3 = run.out.substr(modeThree);
  const struct {
    const char* item;
    const char* mode2;
    const char* mode3;
  } cases[] = {
      {"32792 Maßzahlen zentrieren", "offered", "missing"},
      {"32792 Vorgabeposition der Maßzahlen", "missing", "offered"},
      {"32891 Automatische Maßtextposition", "offered", "offered"},
      {"32805 Maßzahlen am BKS ausrichten", "offered", "offered"},
      {"32837 Markieren", "offered", "offered"},
      {"32838 Alle Marken entfernen", "offered", "offered"},
      {"32811 Maßzahländerungen zurück", "offered", "grey"},
      {"32854 zeichnen", "offered", "offered"},
      {"32889 darstellen", "offered", "offered"},
      {"32890 entfernen", "offered", "offered"},
      {"32853 HK Checker...", "offered", "offered"},
      {"32810 Maßlinien neu verteilen", "offered", "grey"},
      {"32807 Maßpunkt(e) entfernen", "offered", "grey"},
      {"32788 Globale Einstellungen...", "offered", "offered"},
      // The conversions are offered in every mode.
      {"32833 AutoCAD-Lineare Bemaßungen -> zenkora-Maßketten", "offered", "offered"},
      {"32832 zenkora-Bemaßungen -> AutoCAD-Bemaßungen", "offered", "offered"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MenuItemState(inMode2, c.item), c.mode2) << c.item << "\n" << inMode2;
    EXPECT_EQ(MenuItemState(inMode3, c.item), c.mode3) << c.item << "\n" << inMode3;
  }
  // The conversion runs from the menu: a selection of chains only converts nothing and says so.
  EXPECT_TRUE(Contains(inMode2, "Keine konvertierbaren Bemaßungen gewählt.")) << inMode2;
  EXPECT_TRUE(Contains(inMode2, "Gültige Zenkora-Objekte: 0")) << inMode2;
  // A grey item cannot be chosen.
  EXPECT_TRUE(Contains(inMode3, "32811 Maßzahländerungen zurück is grey; nothing done")) << inMode3;
}

TEST_F(PaletteMenu, SumIsShownAndRemovedOnTheSelectedChainsOnly) {
  const AcDbObjectId first = AddChain(0, {0, 10, 25});
  AddChain(40, {0, 10});
  const zktest::ZhostResult run = Run({"%dialog 129 menu 32889", Pick(first), "", "%dialog 129 menu 32890", "ALL", "",
                                       "%dialog 129 menu 32889", Pick(first), ""});
  EXPECT_EQ(CountOf(run.out, "Maßketten (zum Summe der Maße darstellen) wählen..."), 2u) << run.out;
  EXPECT_TRUE(Contains(run.out, "Maßketten (zum Summe der Maße entfernen) wählen...")) << run.out;
  std::vector<int> status;
  ForEachSavedChain([&](QBdim* chain) { status.push_back(static_cast<int>(chain->arrayInt[IND_I_SumStatus])); });
  EXPECT_EQ(status, (std::vector<int>{1, 2})) << run.out;
}

TEST_F(PaletteMenu, LeadersAreDrawnAndRemovedInAnyPaletteMode) {
  const AcDbObjectId chain = AddChain(0, {0, 10, 25});
  const zktest::ZhostResult drawn = Run({"%dialog 129 menu 32854", Pick(chain), ""});
  EXPECT_TRUE(Contains(drawn.out, "Maßketten:")) << drawn.out;
  ForEachSavedChain([](QBdim* saved) {
    EXPECT_TRUE(saved->arrayExtFlags[1] & EXTFLAG_LEADER);
    EXPECT_TRUE(saved->arrayExtFlags[2] & EXTFLAG_LEADER);
    EXPECT_FALSE(saved->arrayExtFlags[0] & EXTFLAG_LEADER);
  });

  Change(chain, [](QBdim* c) {
    for (int k = 1; k < c->GetExtensions(); ++k) c->SetLeader(k, 1);
  });
  // From a height mode: the palette shows the chain mode for the call and then its own again.
  Run({"%dialog 129 click 1094", "%menu 3", "%dialog 129 menu 32852", Pick(chain), ""});
  ForEachSavedChain([](QBdim* saved) {
    EXPECT_FALSE(saved->arrayExtFlags[1] & EXTFLAG_LEADER);
    EXPECT_FALSE(saved->arrayExtFlags[2] & EXTFLAG_LEADER);
  });
  EXPECT_TRUE(Contains(zktest::ReadFileBytes(zhost::ToUtf8(IniPath())), "LastMode=3"));
}

// The palette's switches for sums, text backgrounds and alternate units set every chain's own
// status of that switch back to "as the palette says" (0), and leave the other statuses alone.
TEST_F(PaletteMenu, SwitchesResetTheChainsOwnStatusOfTheirKind) {
  const struct {
    int box;
    int index;
  } cases[] = {{1041, IND_I_SumStatus}, {1045, IND_I_WipeOutStatus}, {1046, IND_I_AltUnitsStatus}};
  const int statuses[] = {IND_I_SumStatus, IND_I_WipeOutStatus, IND_I_AltUnitsStatus};
  const AcDbObjectId chain = AddChain(0, {0, 10, 25});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box);
    Change(chain, [&](QBdim* q) {
      for (int index : statuses) q->arrayInt.SetAtGrow(index, 2);
    });
    Run({"%dialog 129 check " + std::to_string(c.box) + " 1"});
    ForEachSavedChain([&](QBdim* saved) {
      for (int index : statuses) EXPECT_EQ(saved->arrayInt[index], index == c.index ? 0u : 2u) << index;
    });
  }
}

TEST_F(PaletteMenu, TextsAreCentredOrPlacedAutomatically) {
  const AcDbObjectId centred = AddChain(0, {0, 10, 25});
  const AcDbObjectId automatic = AddChain(40, {0, 10, 25});
  for (AcDbObjectId id : {centred, automatic}) {
    Change(id, [](QBdim* c) {
      AcGePoint3d moved = c->GetPointExt2(1) + AcGeVector3d(2, 3, 0);
      c->SetPointText(1, moved, 0);
    });
  }
  const zktest::ZhostResult run =
      Run({"%dialog 129 menu 32792", Pick(centred), "", "%dialog 129 menu 32891", Pick(automatic), ""});
  EXPECT_TRUE(Contains(run.out, "Maßketten für die Textausrichtung wählen...")) << run.out;
  EXPECT_TRUE(Contains(run.out, "Maßketten (zum Automatische Maßtextposition - Ein) wählen...")) << run.out;
  std::vector<std::vector<int>> codes;
  ForEachSavedChain([&](QBdim* saved) {
    std::vector<int> chainCodes;
    for (int k = 1; k < saved->GetExtensions(); ++k) {
      chainCodes.push_back(saved->GetDimTextPos(k, 0));
      EXPECT_TRUE(saved->IsTextAtDefaultPlace(k)) << k;
    }
    codes.push_back(chainCodes);
  });
  ASSERT_EQ(codes.size(), 2u);
  EXPECT_EQ(codes[0], (std::vector<int>{8, 8}));
  // Automatic places keep a negative code, so the choice is made again at every placement.
  for (int code : codes[1]) EXPECT_LT(code, 0);
}

TEST_F(PaletteMenu, ChainTakesTheCurrentUcs) {
  const AcDbObjectId chain = AddChain(0, {0, 10});
  const zktest::ZhostResult run = Run({"UCS", "Z", "30", "%dialog 129 menu 32805", Pick(chain), ""});
  EXPECT_TRUE(Contains(run.out, "Maßketten zur Textausrichtung wählen...")) << run.out;
  const double angle = 30.0 * std::acos(-1.0) / 180.0;
  ForEachSavedChain([&](QBdim* saved) {
    EXPECT_NEAR(saved->m_xyzAxis[0].x, std::cos(angle), 1e-9);
    EXPECT_NEAR(saved->m_xyzAxis[0].y, std::sin(angle), 1e-9);
    EXPECT_NEAR(saved->m_xyzAxis[1].x, -std::sin(angle), 1e-9);
  });
}

TEST_F(PaletteMenu, ManualTextsAreReset) {
  const AcDbObjectId chain = AddChain(0, {0, 10, 25});
  Change(chain, [](QBdim* c) {
    c->SetUserText(1, L"ABC");
    c->SetUserText(2, L"12,5");
  });
  const zktest::ZhostResult run = Run({"%dialog 129 menu 32811", Pick(chain), ""});
  EXPECT_TRUE(Contains(run.out, "Maßzahl(en) wählen/entfernen:")) << run.out;
  ForEachSavedChain([](QBdim* saved) {
    EXPECT_EQ(saved->GetUserText(1), CString());
    EXPECT_EQ(saved->GetUserText(2), CString());
  });
}

TEST_F(PaletteMenu, ManualTextsAreMarkedAndTheMarksRemoved) {
  const AcDbObjectId one = AddChain(0, {0, 10});
  const AcDbObjectId two = AddChain(40, {0, 10, 25, 30});
  Change(one, [](QBdim* c) { c->SetUserText(1, L"ABC"); });
  Change(two, [](QBdim* c) {
    c->SetUserText(1, L"1");
    c->SetUserText(3, L"3");
  });
  const zktest::ZhostResult marked = Run({"%dialog 129 menu 32837"});
  EXPECT_TRUE(Contains(marked.out, "Anzahl von entfernten Marken: 0")) << marked.out;
  EXPECT_TRUE(Contains(marked.out, "Anzahl von ausgewählten Objekten: 3")) << marked.out;
  EXPECT_EQ(SavedMarks(), 3);

  // Marking again renews the marks; removing them erases every one.
  const zktest::ZhostResult cleared = Run({"%dialog 129 menu 32837", "%dialog 129 menu 32837", "%dialog 129 menu 32838"});
  EXPECT_EQ(CountOf(cleared.out, "Anzahl von entfernten Marken: 3"), 2u) << cleared.out;
  EXPECT_EQ(CountOf(cleared.out, "Anzahl von ausgewählten Objekten: 3"), 2u) << cleared.out;
  EXPECT_EQ(SavedMarks(), 0);
}

TEST_F(PaletteMenu, ARunningCommandRefusesTheMenu) {
  AddChain(0, {0, 10});
  const zktest::ZhostResult run = Run({"LINE", "0,0", "%dialog 129 menu 32889", "*cancel*"});
  EXPECT_TRUE(Contains(run.out, "Befehl LINE is aktiv!")) << run.out;
  EXPECT_FALSE(Contains(run.out, "Summe der Maße darstellen) wählen")) << run.out;
  ForEachSavedChain([](QBdim* saved) { EXPECT_NE(saved->arrayInt[IND_I_SumStatus], 1u); });
}

// Aktualisieren with a new scale: a text moved along the chain by hand keeps its place along
// the chain and takes the distance from the line that the new scale gives; with the chain's own
// scale and text height it stays where it is.
TEST_F(PaletteMenu, UpdatedScaleKeepsTextsAlongTheChainAtTheNewDistance) {
  const AcDbObjectId chain = AddChain(0, {0, 10, 25});
  AcGePoint3d before;
  Change(chain, [&](QBdim* c) {
    before = c->GetPointExt2(1) + AcGeVector3d(2, 0, 0);
    c->SetPointText(1, before, 0);
  });
  // Texts placed automatically would be re-placed anyway: switched off for this drawing's user.
  Run({"QUIT"});
  WritePrivateProfileStringW(L"General Info", L"AutoPosition", L"0", IniPath().c_str());

  const struct {
    const char* scale;
    bool moves;
  } cases[] = {{"1:100", false}, {"1:50", true}};
  for (const auto& c : cases) {
    const zktest::ZhostResult run = Run({"%dialog 129 set 1018 2.5", std::string("%dialog 129 set 1020 ") + c.scale,
                                         "%dialog 129 click 1023", Pick(chain), ""});
    ForEachSavedChain([&](QBdim* saved) {
      const AcGePoint3d after = saved->GetPointExt2(1);
      EXPECT_NEAR(after.x, before.x, 1e-9) << c.scale;
      if (c.moves) {
        // A size on paper is half as large in the drawing at 1:50: half the distance from the line.
        EXPECT_NEAR(after.y - 5.0, (before.y - 5.0) / 2, 1e-9) << c.scale;
      } else {
        EXPECT_NEAR(after.y, before.y, 1e-9) << c.scale << "\n" << run.out;
      }
    });
  }
}

}  // namespace
