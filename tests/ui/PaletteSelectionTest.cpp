// The select button and "Aktualisieren" on chains of a real drawing: the palette shows the
// values of the picked chains ("<var>" where they differ) and applies only what the user changed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "acadobjects/EntityServices.h"
#include "frame/MainPalette.h"
#include "host/db/AcDbLine.h"
#include "host/db/AcDbOpenObject.h"
#include "host/ed/CommandProcessor.h"
#include "host/mfc/ComboBox.h"
#include "proxy/QBdim.h"
#include "settings/GlobDimOptions.h"
#include "tests/support/LinkedModuleSession.h"
#include "tests/support/ScriptedInput.h"
#include "tests/support/TempDir.h"
#include "ui/DlgMain.h"

namespace {

// Each test starts with a drawing open, the module loaded, the palette started and set to the
// chain mode, so the select button and OnButUpdate act on chains; the tests expect that mode to
// survive a pick.
class PaletteSelection : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(session_.openDocument());
    ASSERT_TRUE(session_.load());
    ASSERT_TRUE(StartApp(false));
    dlgMyApp->AdjustMode(MODE_DIM);
  }

  // A chain in model space at height y, with its own text height and scale.
  AcDbObjectId AddChain(double y, double textHeight, const wchar_t* scale) {
    // The arrays are set after construction, so the chain carries the test's text height and scale
    // rather than those the constructor gave it.
    auto* chain = new QBdim({0, y, 0}, {10, y, 0}, {0, y + 3, 0}, DIMTYPE_HORIZONTAL, nullptr, AcDbObjectId(), 0,
                            nullptr);
    chain->arrayDouble[IND_D_TextHeight] = textHeight;
    chain->arrayString[IND_S_Scale] = scale;
    AcDbObjectId id;
    // EXPECT rather than ASSERT, since a fatal assertion can only return from a void function.
    EXPECT_EQ(AppendEntity(chain, nullptr, 0, &id), Acad::eOk);
    return id;
  }

  struct ChainValues {
    double textHeight = 0;
    CString scale;
  };
  // Opens the chain for read and closes it again; when the open fails, the zero height and empty
  // scale come back, so the test fails on the values instead of reading a null object.
  static ChainValues Read(AcDbObjectId id) {
    ChainValues values;
    QBdim* chain = nullptr;
    if (acdbOpenObject(chain, id, AcDb::kForRead) != Acad::eOk) return values;
    values.textHeight = chain->arrayDouble[IND_D_TextHeight];
    values.scale = chain->arrayString[IND_S_Scale];
    chain->close();
    return values;
  }

  void SetBox(int id, const wchar_t* text) {
    CComboBox* box = static_cast<CComboBox*>(dlgMyApp->GetDlgItem(id));
    // Clearing the selection first makes the typed text, not a list item, what the box holds when
    // the palette reads it.
    box->SetCurSel(-1);
    box->SetWindowText(text);
  }

  void PickAll() {
    // "ALL" takes every object of the drawing at the selection prompt, and the empty answer ends
    // it.
    zktest::WithAnswers({L"ALL", L""},
                        [] { zhost::CommandProcessor::instance().runCommand(L"QTRV_SelectZenkoraObjects"); });
  }

  // Declared before session_, so it is built first and its path exists when session_ is
  // constructed.
  zktest::TempDir appData_;
  zktest::LinkedModuleSession session_{L"KorvexPaletteSel", appData_.path()};
};

TEST_F(PaletteSelection, PickedChainsShowTheirCommonValuesAndVarWhereTheyDiffer) {
  AddChain(0, 2.5, L"1:50");
  AddChain(20, 3.5, L"1:50");
  // A line is not a chain: the filter leaves it out.
  auto* line = new AcDbLine({0, 40, 0}, {5, 40, 0});
  ASSERT_EQ(AppendEntity(line, nullptr, 0), Acad::eOk);

  PickAll();
  // A pick of chains sets this flag; the update and an empty or cancelled pick leave it cleared,
  // as the later tests check.
  EXPECT_TRUE(pGlobDimOptions->m_bNoWrite);
  EXPECT_EQ(dlgMyApp->GetBoxText(IDC_TEXTHEIGHT), CString(L"<var>"));
  EXPECT_EQ(dlgMyApp->GetBoxText(IDC_SCALE), CString(L"1:50"));
  // Both chains keep the decimals they were built with, so that box shows a common value rather
  // than the keep marker.
  EXPECT_FALSE(dlgMyApp->BoxShowsKeepMarker(IDC_DECIMALS));
  EXPECT_EQ(dlgMyApp->m_iCurrentMode, MODE_DIM);
}

TEST_F(PaletteSelection, OneChainShowsItsOwnValues) {
  AddChain(0, 4.0, L"1:20");
  PickAll();
  EXPECT_EQ(dlgMyApp->GetBoxText(IDC_TEXTHEIGHT), CString(L"4"));
  EXPECT_EQ(dlgMyApp->GetBoxText(IDC_SCALE), CString(L"1:20"));
}

TEST_F(PaletteSelection, CancelledOrEmptyPickLeavesThePaletteShowingTheOptions) {
  AddChain(0, 4.0, L"1:20");
  auto select = [] { zhost::CommandProcessor::instance().runCommand(L"QTRV_SelectZenkoraObjects"); };
  zktest::WithAnswers({L"*cancel*"}, select);
  EXPECT_FALSE(pGlobDimOptions->m_bNoWrite);
  zktest::WithAnswers({L""}, select);
  EXPECT_FALSE(pGlobDimOptions->m_bNoWrite);
  EXPECT_FALSE(dlgMyApp->BoxShowsKeepMarker(IDC_TEXTHEIGHT));
}

TEST_F(PaletteSelection, UpdateAppliesOnlyTheChangedValueAndEndsTheSelectionState) {
  const AcDbObjectId a = AddChain(0, 2.5, L"1:50");
  const AcDbObjectId b = AddChain(20, 3.5, L"1:50");
  PickAll();
  ASSERT_EQ(dlgMyApp->GetBoxText(IDC_TEXTHEIGHT), CString(L"<var>"));
  // Only the scale is typed; the text-height box still shows "<var>", so each chain keeps its own
  // height below.
  SetBox(IDC_SCALE, L"1:20");
  // OnButUpdate asks for the chains again, answered as in PickAll.
  zktest::WithAnswers({L"ALL", L""}, [] { dlgMyApp->OnButUpdate(); });

  EXPECT_DOUBLE_EQ(Read(a).textHeight, 2.5);
  EXPECT_DOUBLE_EQ(Read(b).textHeight, 3.5);
  EXPECT_EQ(Read(a).scale, CString(L"1:20"));
  EXPECT_EQ(Read(b).scale, CString(L"1:20"));
  EXPECT_FALSE(pGlobDimOptions->m_bNoWrite);
}

TEST_F(PaletteSelection, CancelledUpdateChangesNothing) {
  const AcDbObjectId a = AddChain(0, 2.5, L"1:50");
  SetBox(IDC_TEXTHEIGHT, L"9");
  zktest::WithAnswers({L"*cancel*"}, [] { dlgMyApp->OnButUpdate(); });
  EXPECT_DOUBLE_EQ(Read(a).textHeight, 2.5);
}

}  // namespace
