// The chain's accessors: point slots by index, extension flags and symbol overrides, and the
// size conversions with their repairs.
#include <memory>

#include "tests/proxy/data/ChainDataFixture.h"

namespace {

// Adds nothing to ChainDataFixture. The cases use its options set and its Transcript().
class ChainAccessTest : public ChainDataFixture {};

// Slot k of extension e holds (e, k, 0).
std::unique_ptr<QBdim> SlotChain(int n) {
  std::unique_ptr<QBdim> chain(new QBdim);
  chain->Initialize(0);
  // Every extension gets four points, one flag of 0 and one empty text, so the per-extension
  // arrays stay n long beside 4 * n points. In a returned point, x names the extension and y the
  // slot.
  for (int e = 0; e < n; ++e) {
    for (int k = 0; k < 4; ++k) chain->arrayPoints.append(AcGePoint3d(e, k, 0));
    chain->arrayExtFlags.Add(0);
    chain->arrayText.Add(L"");
  }
  return chain;
}

TEST_F(ChainAccessTest, PointDimMapsSpecialAndOutOfRangeIndices) {
  std::unique_ptr<QBdim> chain = SlotChain(3);
  const AcGePoint3d zero = AcGePoint3d::kOrigin;
  struct Case {
    int index;
    AcGePoint3d expected;
  } cases[] = {{0, {0, 2, 0}},  {2, {2, 2, 0}},  {-100, {1, 2, 0}}, {-99, {0, 2, 0}},
               {-2, {2, 2, 0}}, {3, {2, 2, 0}},  {-3, {2, 2, 0}},   {4, zero}};
  // Slot 2 is the dimension point. Traced from the cases with three extensions: -99 maps to the
  // first extension and -100 to the second. -2, -3 and the count 3 map to the last. 4, one past
  // the count, gives the origin.
  for (const Case& c : cases) EXPECT_EQ(c.expected, chain->GetPointDim(c.index)) << c.index;
  // An empty chain has no slot to read and answers the origin.
  EXPECT_EQ(zero, SlotChain(0)->GetPointDim(0));
}

TEST_F(ChainAccessTest, PlainSlotsNeedTwoExtensionsAndAnIndexInside) {
  std::unique_ptr<QBdim> chain = SlotChain(3);
  // Slot 0 is the input point, slot 1 the first extension point and slot 3 the second. Index -1
  // reads extension 1 here.
  EXPECT_EQ(AcGePoint3d(1, 0, 0), chain->GetPointInput(1));
  EXPECT_EQ(AcGePoint3d(1, 1, 0), chain->GetPointExt1(-1));
  EXPECT_EQ(AcGePoint3d(2, 3, 0), chain->GetPointExt2(2));
  // Unlike GetPointDim, an index equal to the count is not mapped to the last extension but gives
  // the origin.
  EXPECT_EQ(AcGePoint3d::kOrigin, chain->GetPointInput(3));
  EXPECT_EQ(AcGePoint3d::kOrigin, SlotChain(1)->GetPointInput(0));
  chain->SetPointSlot(2, 3, AcGePoint3d(9, 9, 9));
  EXPECT_EQ(AcGePoint3d(9, 9, 9), chain->GetPointExt2(2));
  // An extension index past the end throws a CInvalidArgException by pointer, and MFC exceptions
  // are freed with Delete().
  bool thrown = false;
  try {
    chain->SetPointSlot(3, 0, AcGePoint3d(1, 1, 1));
  } catch (CInvalidArgException* e) {
    e->Delete();
    thrown = true;
  }
  EXPECT_TRUE(thrown);
}

TEST_F(ChainAccessTest, SymbolOverrideBitsAreReadInTheirOrder) {
  std::unique_ptr<QBdim> chain = SlotChain(2);
  // Type 2 is the chain's own type, the answer whenever no symbol bit is set.
  chain->arrayInt[IND_I_LastType] = 2;
  struct Case {
    UINT flags;
    int type;
  } cases[] = {{0x010 | 0x040, 1}, {0x040 | 0x020, 3}, {0x020 | 0x080, 2}, {0x080 | 0x100, 4},
               {0x100 | 0x200, 5}, {0x200, 0},         {0x000, 2},         {EXTFLAG_HIDDEN | EXTFLAG_LEADER, 2}};
  // Each pair sets two bits, so the expected type shows which is read first: 0x010 (1) before
  // 0x040 (3) before 0x020 (2) before 0x080 (4) before 0x100 (5) before 0x200 (0). Hidden and
  // leader bits are not symbol bits.
  for (const Case& c : cases) {
    chain->arrayExtFlags[0] = c.flags;
    EXPECT_EQ(c.type, chain->GetSymbolType(0)) << std::hex << c.flags;
  }
  EXPECT_EQ(2, chain->GetSymbolType(5));
  chain->arrayExtFlags[0] = 0;
  // Index -1 speaks for every extension: type 2 beside SYMBOL4 gives -1, while extensions that
  // agree give their common type.
  EXPECT_EQ(2, chain->GetSymbolType(-1));
  chain->arrayExtFlags[1] = EXTFLAG_SYMBOL4;
  EXPECT_EQ(-1, chain->GetSymbolType(-1));
}

TEST_F(ChainAccessTest, SetSymbolTypeStoresOnlyOverridesOfTheChainType) {
  std::unique_ptr<QBdim> chain = SlotChain(3);
  chain->arrayInt[IND_I_LastType] = 2;
  chain->arrayExtFlags[1] = EXTFLAG_LEADER | EXTFLAG_SYMBOL1;
  // The new type replaces SYMBOL1 by SYMBOL4 and keeps the leader bit.
  EXPECT_EQ(2, chain->SetSymbolType(1, 4));
  EXPECT_EQ(EXTFLAG_LEADER | EXTFLAG_SYMBOL4, chain->arrayExtFlags[1]);
  EXPECT_EQ(4, chain->GetSymbolType(1));
  // Setting the chain's own type stores no override, and an unknown type such as 9 likewise leaves
  // none.
  chain->SetSymbolType(1, 2);
  EXPECT_EQ(EXTFLAG_LEADER, chain->arrayExtFlags[1]);
  chain->SetSymbolType(1, 9);
  EXPECT_EQ(EXTFLAG_LEADER, chain->arrayExtFlags[1]);
  // Type 0 differs from the chain type and so is stored as SYMBOL0.
  chain->SetSymbolType(1, 0);
  EXPECT_EQ(EXTFLAG_LEADER | EXTFLAG_SYMBOL0, chain->arrayExtFlags[1]);
  EXPECT_EQ(2, chain->SetSymbolType(7, 1));

  chain->arrayExtFlags[2] = EXTFLAG_HIDDEN | EXTFLAG_SYMBOL5;
  // Index -1 sets the chain's own type: every override bit is cleared, yet -1 afterwards reads 5.
  EXPECT_EQ(5, chain->SetSymbolType(-1, 5));
  EXPECT_EQ(EXTFLAG_LEADER, chain->arrayExtFlags[1]);
  EXPECT_EQ(EXTFLAG_HIDDEN, chain->arrayExtFlags[2]);
  EXPECT_EQ(5, chain->GetSymbolType(-1));
}

TEST_F(ChainAccessTest, VisibilityAndLeaderReturnThePreviousBit) {
  std::unique_ptr<QBdim> chain = SlotChain(2);
  EXPECT_EQ(1, chain->IsExtLineVisible(1));
  // The returned bit is the old hidden bit, so 0 means the line was visible. Hiding sets
  // EXTFLAG_HIDDEN.
  EXPECT_EQ(0, chain->SetExtLineVisible(1, 0));
  EXPECT_EQ(EXTFLAG_HIDDEN, chain->arrayExtFlags[1]);
  EXPECT_EQ(0, chain->IsExtLineVisible(1));
  // Any nonzero value means visible: 5 clears the hidden bit and returns the 1 it found.
  EXPECT_EQ(1, chain->SetExtLineVisible(1, 5));
  EXPECT_EQ(1, chain->IsExtLineVisible(1));
  EXPECT_EQ(0, chain->SetLeader(0, 1));
  EXPECT_EQ(1, chain->SetLeader(0, 0));
  EXPECT_EQ(0u, chain->arrayExtFlags[0]);
  // Outside the array: visible, and nothing changes.
  EXPECT_EQ(1, chain->IsExtLineVisible(2));
  EXPECT_EQ(1, chain->IsExtLineVisible(-1));
  // Setters outside the array return 0, and the size check shows the flag array did not grow.
  EXPECT_EQ(0, chain->SetExtLineVisible(2, 0));
  EXPECT_EQ(0, chain->SetLeader(-1, 1));
  EXPECT_EQ(2, chain->arrayExtFlags.GetSize());
}

TEST_F(ChainAccessTest, SizesAreScaledAndZeroFactorsRepaired) {
  std::unique_ptr<QBdim> chain = SlotChain(2);
  chain->arrayDouble[IND_D_ScaleVal] = 0.02;
  chain->arrayDouble[IND_D_AcadUnits] = 1.0;
  // ScaledSize divides by the scale value and multiplies by the units: 3.0 / 0.02 * 1.0 = 150.
  EXPECT_DOUBLE_EQ(150.0, chain->ScaledSize(3.0));

  chain->arrayDouble[IND_D_ScaleVal] = 0.0;
  chain->arrayDouble[IND_D_AcadUnits] = 0.0;
  // A zero scale value is replaced by 0.01 and written back into the chain.
  EXPECT_DOUBLE_EQ(0.01, chain->GetScaleValue());
  EXPECT_DOUBLE_EQ(0.01, chain->arrayDouble[IND_D_ScaleVal]);
  // The repair is a trace for the log, not a message for the user.
  EXPECT_EQ(std::wstring::npos, Transcript().find(L"Scale=0"));
  // The zero units become 0.001, so 2.0 / 0.01 * 0.001 = 0.2.
  EXPECT_DOUBLE_EQ(0.2, chain->ScaledSize(2.0));
  EXPECT_DOUBLE_EQ(0.001, chain->arrayDouble[IND_D_AcadUnits]);
}

TEST_F(ChainAccessTest, TextHeightPercentagesPreferTheGlobalOptions) {
  std::unique_ptr<QBdim> chain = SlotChain(2);
  chain->arrayDouble[IND_D_ScaleVal] = 0.01;
  chain->arrayDouble[IND_D_AcadUnits] = 1.0;
  chain->arrayDouble[IND_D_TextHeight] = 2.5;
  chain->arrayDouble[IND_D_TextOffset] = 80.0;
  options->dimSet.arrayDouble[IND_D_TextOffset] = 50.0;
  // 2.5 / 10 * 50 % = 0.125 mm on paper, at 1:100.
  EXPECT_DOUBLE_EQ(12.5, chain->AdaptByTextHeight(IND_D_TextOffset));
  // A zero in the global set is not replaced by the chain's 80 but by 10 %: 2.5 / 10 * 10 % at
  // 1:100 gives 2.5.
  options->dimSet.arrayDouble[IND_D_TextOffset] = 0.0;
  EXPECT_DOUBLE_EQ(2.5, chain->AdaptByTextHeight(IND_D_TextOffset));

  // Beyond the global set the chain's own value counts; beyond both, 10 %.
  chain->arrayDouble.SetAtGrow(20, 40.0);
  // Index 20 exists only on the chain, giving 2.5 / 10 * 40 % / 0.01 = 10. Index 30 exists nowhere
  // and takes 10 %, giving 2.5.
  EXPECT_DOUBLE_EQ(10.0, chain->AdaptByTextHeight(20));
  EXPECT_DOUBLE_EQ(2.5, chain->AdaptByTextHeight(30));
  EXPECT_EQ(std::wstring::npos, Transcript().find(L"AdaptByTextHeight"));
}

}  // namespace
