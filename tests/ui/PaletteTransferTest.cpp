// The option arrays of chains and height marks through the palette: the mode's set overlaid by
// the palette's boxes, with the keep marker leaving the object's own value, run in-process on the
// linked module.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frame/MainPalette.h"
#include "host/mfc/ComboBox.h"
#include "proxy/QBdim.h"
#include "proxy/QBdimHeight.h"
#include "settings/GlobDimOptions.h"
#include "tests/support/LinkedModuleSession.h"
#include "tests/support/TempDir.h"
#include "ui/DlgMain.h"

namespace {

class PaletteTransfer : public ::testing::Test {
 protected:
  // Loads the module with a drawing open, as the palette needs one.
  bool Load() { return session_.openDocument() && session_.load(); }

  // Types `text` into box `id` of the palette, without its handlers.
  void SetBox(int id, const wchar_t* text) {
    CComboBox* box = static_cast<CComboBox*>(dlgMyApp->GetDlgItem(id));
    box->SetCurSel(-1);
    box->SetWindowText(text);
  }

  zktest::TempDir appData_;
  zktest::LinkedModuleSession session_{L"KorvexPalette", appData_.path()};
};

TEST_F(PaletteTransfer, ChainTakesThePaletteValuesAndKeepsItsOwnWhereTheBoxSaysSo) {
  ASSERT_TRUE(Load());
  ASSERT_TRUE(StartApp(false));
  ASSERT_NE(dlgMyApp, nullptr);
  dlgMyApp->AdjustMode(MODE_DIM);
  dlgMyApp->AdjustType(4);
  std::unique_ptr<QBdim> chain(new QBdim);
  chain->Initialize(0);
  EXPECT_EQ(chain->arrayInt[IND_I_LastType], 4u);
  EXPECT_EQ(chain->arrayInt[IND_I_AppVersion], 2017101u);
  EXPECT_DOUBLE_EQ(chain->arrayDouble[IND_D_TextHeight], pGlobDimOptions->dimSet.arrayDouble[IND_D_TextHeight]);

  // The keep marker leaves the chain's value and reports no change.
  chain->arrayDouble[IND_D_TextHeight] = 7.0;
  SetBox(IDC_TEXTHEIGHT, L"<var>");
  int change = 0;
  EXPECT_TRUE(dlgMyApp->InitParameters(chain.get(), &change));
  EXPECT_DOUBLE_EQ(chain->arrayDouble[IND_D_TextHeight], 7.0);
  EXPECT_EQ(change, 0);
  // A new text height is a change of geometry.
  SetBox(IDC_TEXTHEIGHT, L"2.5");
  SetBox(IDC_SCALE, L"1:20");
  EXPECT_TRUE(dlgMyApp->InitParameters(chain.get(), &change));
  EXPECT_DOUBLE_EQ(chain->arrayDouble[IND_D_TextHeight], 2.5);
  EXPECT_EQ(chain->arrayString[IND_S_Scale], CString(L"1:20"));
  EXPECT_EQ(change, 2);
  // The keep marker in the extension-line box keeps ExtLine and its length.
  chain->arrayInt[IND_I_ExtLine] = 1;
  chain->arrayDouble[IND_D_ExtLineLength] = 12.5;
  SetBox(IDC_EXTLINE, L"<var>");
  EXPECT_TRUE(dlgMyApp->InitParameters(chain.get(), &change));
  EXPECT_EQ(chain->arrayInt[IND_I_ExtLine], 1u);
  EXPECT_DOUBLE_EQ(chain->arrayDouble[IND_D_ExtLineLength], 12.5);
  EXPECT_EQ(pGlobDimOptions->arrayOptInt[IND_OPT_B_ExtNewPosition], 0u);
}

TEST_F(PaletteTransfer, OtherModesRefuseAChainButItsInitialisationUsesTheChainMode) {
  ASSERT_TRUE(Load());
  ASSERT_TRUE(StartApp(false));
  dlgMyApp->AdjustMode(MODE_TEXT);
  std::unique_ptr<QBdim> chain(new QBdim);
  chain->arrayDouble.SetAtGrow(IND_D_TextHeight, 9.0);
  int change = 0;
  EXPECT_FALSE(dlgMyApp->InitParameters(chain.get(), &change));
  EXPECT_DOUBLE_EQ(chain->arrayDouble[IND_D_TextHeight], 9.0);
  chain->Initialize(0);
  EXPECT_EQ(dlgMyApp->m_iCurrentMode, MODE_TEXT);
  EXPECT_EQ(chain->arrayInt.GetSize(), pGlobDimOptions->dimSet.arrayInt.GetSize());
}

// A height mark takes the palette only in its own mode; its value rows and the text position
// follow the palette, a text-position change alone is a change of text places (1), and a group
// base always ends with the base type.
TEST_F(PaletteTransfer, HeightMarksTakeTheirModeAndTheValueRows) {
  ASSERT_TRUE(Load());
  ASSERT_TRUE(StartApp(false));
  std::unique_ptr<QBdimHeight> plan(new QBdimHeight);
  plan->m_bPlan = 1;
  plan->arrayDouble.SetAtGrow(IND_D_TextHeight, 9.0);
  dlgMyApp->AdjustMode(MODE_HEIGHT);
  int change = 0;
  EXPECT_FALSE(dlgMyApp->InitParameters(plan.get(), &change));
  EXPECT_DOUBLE_EQ(plan->arrayDouble[IND_D_TextHeight], 9.0);
  EXPECT_EQ(change, 0);

  std::unique_ptr<QBdimHeight> mark(new QBdimHeight);
  dlgMyApp->SetValueRowStates(1, 1);
  dlgMyApp->SetValueTexts(L"OKFF", L"roh", L"P2", L"S2");
  EXPECT_TRUE(dlgMyApp->InitParameters(mark.get(), &change));
  EXPECT_EQ(QBdimHeight::ValueState(mark->arrayInt[IND_I_Format], 1), 1);
  EXPECT_EQ(QBdimHeight::ValueState(mark->arrayInt[IND_I_Format], 2), 1);
  EXPECT_EQ(mark->GetText(TX_PREFIX1), CString(L"OKFF"));
  EXPECT_EQ(mark->GetText(TX_SUFFIX2), CString(L"S2"));

  // Only the text position differs: the texts move, nothing else.
  change = 0;
  const UINT position = mark->arrayInt[IND_I_TextPosition];
  static_cast<CComboBox*>(dlgMyApp->GetDlgItem(IDC_TEXTPOS))->SetCurSel(position == 0 ? 1 : 0);
  EXPECT_TRUE(dlgMyApp->InitParameters(mark.get(), &change));
  EXPECT_NE(mark->arrayInt[IND_I_TextPosition], position);
  EXPECT_EQ(change, 1);

  mark->m_iKind = HDIM_KIND_BASE;
  EXPECT_TRUE(dlgMyApp->InitParameters(mark.get(), &change));
  EXPECT_EQ(mark->arrayInt[IND_I_LastType], 7u);
}

}  // namespace
