// Values of height marks: section values from the group base and after moves, the value texts
// with their signs, display states and manual texts.
#include <memory>

#include "acadobjects/EntityServices.h"
#include "host/db/AcDbOpenObject.h"
#include "host/ge/AcGeMatrix3d.h"
#include "host/win/TextConv.h"
#include "settings/GlobDimOptions.h"
#include "tests/proxy/height/HeightFixture.h"

namespace {

// Helpers that move a mark by a translation and read the three text parts of a value as one
// string.
class HeightValuesTest : public HeightFixture {
 protected:
  // Moves the mark `id` by v as the host's MOVE does (transformBy with no command running).
  void Move(AcDbObjectId id, const AcGeVector3d& v) {
    QBdimHeight* mark = OpenMark(id, AcDb::kForWrite);
    // ASSERT_NE on a failed open leaves only this helper, not the test, so the caller goes on with
    // stale values.
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->transformBy(AcGeMatrix3d::translation(v)), Acad::eOk);
    mark->close();
  }

  // The composed texts of value k: base text, raised part and suffix joined by '|'.
  static std::wstring Texts(QBdimHeight& mark, int k) {
    CString base, raised, suffix;
    mark.ComposeValueText(k, base, raised, suffix);
    return std::wstring(base.GetString()) + L"|" + raised.GetString() + L"|" + suffix.GetString();
  }
};

// Member 1200 above a base at 0 with values 3000 and 0: value 1 is 3000 + 1200 = 4200, and value 2
// takes the same 4200.
TEST_F(HeightValuesTest, MemberValuesAreTheBaseValuesPlusItsHeightAboveTheBase) {
  // Value 2 of the base below 0.0001 counts as not given: both values follow value 1.
  const AcDbObjectId base = AppendBase(0.0, 3000.0, 0.0);
  const AcDbObjectId member = AppendMember(base, 1200.0);
  EXPECT_DOUBLE_EQ(HeightOf(member, 1), 4200.0);
  EXPECT_DOUBLE_EQ(HeightOf(member, 2), 4200.0);

  const AcDbObjectId base2 = AppendBase(0.0, 3000.0, 2950.0);
  // 500 below a base with 3000 and 2950: 3000 − 500 = 2500 and 2950 − 500 = 2450.
  const AcDbObjectId below = AppendMember(base2, -500.0);
  EXPECT_DOUBLE_EQ(HeightOf(below, 1), 2500.0);
  EXPECT_DOUBLE_EQ(HeightOf(below, 2), 2450.0);
}

TEST_F(HeightValuesTest, MovingTheBaseMovesTheMembersValuesMovingAMemberItsOwn) {
  const AcDbObjectId base = AppendBase(0.0, 0.0, 100.0);
  const AcDbObjectId member = AppendMember(base, 1000.0);
  const AcDbObjectId other = AppendMember(base, 2000.0);
  ASSERT_DOUBLE_EQ(HeightOf(member, 1), 1000.0);

  // The base rises 2 and keeps its values; its members are now 2 closer above it: 1000 − 2 = 998
  // and 100 + 1000 − 2 = 1098.
  Move(base, AcGeVector3d(0, 2, 0));
  EXPECT_DOUBLE_EQ(HeightOf(base, 1), 0.0);
  EXPECT_DOUBLE_EQ(HeightOf(base, 2), 100.0);
  EXPECT_DOUBLE_EQ(HeightOf(member, 1), 998.0);
  EXPECT_DOUBLE_EQ(HeightOf(member, 2), 1098.0);
  EXPECT_DOUBLE_EQ(HeightOf(other, 1), 1998.0);

  // Raising the member by 2 restores 1000 and 1100 for it alone; the other member stays at 1998.
  Move(member, AcGeVector3d(0, 2, 0));
  EXPECT_DOUBLE_EQ(HeightOf(member, 1), 1000.0);
  EXPECT_DOUBLE_EQ(HeightOf(member, 2), 1100.0);
  EXPECT_DOUBLE_EQ(HeightOf(other, 1), 1998.0);
  // A sideways move changes no value.
  Move(member, AcGeVector3d(500, 0, 0));
  EXPECT_DOUBLE_EQ(HeightOf(member, 1), 1000.0);
}

TEST_F(HeightValuesTest, GroupIsTheBaseThenTheMarkThenTheOtherMembersAndSharesTheBasesLook) {
  const AcDbObjectId base = AppendBase(0.0, 0.0, 0.0);
  const AcDbObjectId first = AppendMember(base, 1000.0);
  const AcDbObjectId second = AppendMember(base, 2000.0);
  // A second group whose member must not appear in the first group's list.
  AppendMember(AppendBase(5000.0, 0.0, 0.0), 6000.0);  // another group
  QBdimHeight* mark = OpenMark(second, AcDb::kForRead);
  AcDbObjectIdArray ids;
  mark->GetArrayDims(ids);
  mark->close();
  // Three ids: the base first, then the mark the list was asked from, then the remaining member.
  ASSERT_EQ(ids.length(), 3);
  EXPECT_EQ(ids[0], base);
  EXPECT_EQ(ids[1], second);
  EXPECT_EQ(ids[2], first);

  AcDbObjectId layer;
  ASSERT_EQ(CreateLayer(db, L"HK-50", 3, &layer), Acad::eOk);
  QBdimHeight* baseMark = OpenMark(base, AcDb::kForWrite);
  baseMark->setLayer(layer);
  baseMark->SetString(IND_S_Scale, L"1:50");
  baseMark->arrayDouble[IND_D_ScaleVal] = 0.02;
  // The first call copies layer, scale text and scale value to the members and returns 1; the
  // second finds nothing to change and returns 0.
  EXPECT_EQ(baseMark->ScaleOrLayerChanged(), 1);
  EXPECT_EQ(baseMark->ScaleOrLayerChanged(), 0);
  baseMark->close();
  for (AcDbObjectId member : {first, second}) {
    QBdimHeight* m = OpenMark(member, AcDb::kForRead);
    EXPECT_EQ(m->layerId(), layer);
    EXPECT_EQ(m->GetString(IND_S_Scale), L"1:50");
    EXPECT_EQ(m->GetDouble(IND_D_ScaleVal), 0.02);
    m->close();
  }
}

TEST_F(HeightValuesTest, TextsFollowTheSignZeroStateAndManualTextRules) {
  struct Case {
    const wchar_t* name;
    int plan;
    double value;
    int hideSigns;
    int state;  // display state of value 1
    const wchar_t* prefix;
    const wchar_t* suffix;
    const wchar_t* manual;
    int userText;
    const wchar_t* expected;
  } cases[] = {
      {L"section zero", 0, 0.0, 0, 1, L"", L"", L"", 0, L"\u00B10.00||"},
      {L"section zero, signs hidden", 0, 0.0, 1, 1, L"", L"", L"", 0, L"0.00||"},
      {L"plan zero ignores decimals", 1, 0.0, 0, 1, L"", L"", L"", 0, L"\u00B10.00||"},
      {L"positive section", 0, 2750.0, 0, 1, L"", L"", L"", 0, L"+2.75||"},
      {L"positive section, signs hidden", 0, 2750.0, 1, 1, L"", L"", L"", 0, L"2.75||"},
      {L"negative section", 0, -450.0, 0, 1, L"", L"", L"", 0, L"-0.45||"},
      {L"positive plan", 1, 2.5, 0, 1, L"", L"", L"", 0, L"2.50||"},
      {L"prefix and suffix", 0, 2750.0, 0, 1, L"OKFF", L"RD", L"", 0, L"OKFF +2.75|| RD"},
      {L"state 2 without texts shows the number", 0, 2750.0, 0, 2, L"", L"", L"", 0, L"+2.75||"},
      {L"state 2 shows the prefix alone", 0, 2750.0, 0, 2, L"OKRD", L"", L"", 0, L"OKRD||"},
      {L"section manual text needs HUserText", 0, 2750.0, 0, 1, L"", L"", L"abc", 0, L"+2.75||"},
      {L"section manual text", 0, 2750.0, 0, 1, L"", L"", L"abc", 1, L"+abc||"},
      {L"plan manual text always", 1, 2.5, 0, 1, L"", L"", L"ca. 2,5", 0, L"ca. 2,5||"},
      {L"raised part after a caret", 0, 2750.0, 0, 1, L"", L"", L"2,75^5", 1, L"+2,75|5|"},
  };
  // Each case builds a new mark showing only value 1, in the given display state. Zero gets ±
  // unless signs are hidden; plan values get no plus; state 2 with a prefix shows the prefix
  // alone; a section's manual text needs HUserText and keeps the sign, a plan's is shown as typed;
  // text after '^' becomes the raised part.
  for (const Case& c : cases) {
    SCOPED_TRACE(zhost::ToUtf8(c.name));
    std::unique_ptr<QBdimHeight> mark(NewMark(c.plan, HDIM_KIND_MARK, AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 0)));
    mark->m_dHeight1 = c.value;
    mark->SetInt(IND_I_HPlusMinusHide, c.hideSigns);
    mark->SetInt(IND_I_Format, static_cast<int>(QBdimHeight::SetValueState(c.state, 1, 0)));
    mark->SetInt(IND_I_HUserText, c.userText);
    mark->SetText(TX_PREFIX1, c.prefix);
    mark->SetText(TX_SUFFIX1, c.suffix);
    mark->SetText(TX_VALUE1, c.manual);
    EXPECT_EQ(Texts(*mark, 1), std::wstring(c.expected));
  }
}

TEST_F(HeightValuesTest, DelimiterReplacesTheDecimalPoint) {
  std::unique_ptr<QBdimHeight> section(NewMark(0, HDIM_KIND_MARK, AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 0)));
  section->SetString(IND_S_Delimiter, L",");
  // Zero of a section with a comma delimiter: "±0,00".
  EXPECT_EQ(Texts(*section, 1), L"\u00B10,00||");
  std::unique_ptr<QBdimHeight> plan(NewMark(1, HDIM_KIND_MARK, AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 0)));
  plan->SetString(IND_S_Delimiter, L",");
  plan->SetInt(IND_I_Decimals, 3);
  plan->SetInt(IND_I_TrimZero, 1);
  plan->m_dHeight1 = 12.5;
  // Three decimals give 12,500; TrimZero drops the trailing zeros to "12,5".
  EXPECT_EQ(Texts(*plan, 1), L"12,5||");
  plan->m_dHeight1 = -0.0001;
  plan->SetInt(IND_I_TrimZero, 0);
  // −0.0001 is not zero, so no ± is added; it rounds to 0,000 and the minus is dropped.
  EXPECT_EQ(Texts(*plan, 1), L"0,000||");
}

TEST_F(HeightValuesTest, DisplayStatesOfTheFlagWord) {
  UINT word = 0;
  // Value 1 in state 1 sets 0x1, value 2 in state 2 sets 0x8, giving 0x9.
  word = QBdimHeight::SetValueState(1, 1, word);
  word = QBdimHeight::SetValueState(2, 2, word);
  EXPECT_EQ(word, 0x9u);
  EXPECT_EQ(QBdimHeight::ValueState(word, 1), 1);
  EXPECT_EQ(QBdimHeight::ValueState(word, 2), 2);
  // State 2 wins over state 1 of the same value; k 0 is value 1, else value 2.
  EXPECT_EQ(QBdimHeight::ValueState(0x5, 1), 2);
  EXPECT_EQ(QBdimHeight::ValueState(0x8, 0), 2);
  // State 0 for value 1 clears its bits 0x1 and 0x4: 0xF becomes 0xA.
  EXPECT_EQ(QBdimHeight::SetValueState(0, 1, 0xF), 0xAu);
}

TEST_F(HeightValuesTest, ManualTextIsNumericOnlyWithDigitsAndSeparators) {
  struct Case {
    const wchar_t* text;
    bool numeric;
  } cases[] = {{L"-12,50", true}, {L"- 3.5", true}, {L"2,75", true}, {L"12a", false},
               {L"+2,75", false}, {L"2^75", false}, {L"", false},    {L"--1", false}};
  // Digits with ',' or '.' and an optional leading minus, also followed by a space, are numeric; a
  // plus, a caret, letters, an empty text or a second minus are not.
  for (const Case& c : cases) {
    EXPECT_EQ(QBdimHeight::IsNumericUserText(c.text), c.numeric) << zhost::ToUtf8(c.text);
  }
}

TEST_F(HeightValuesTest, NumericManualTextOfASectionMarkIsComparedWithItsValue) {
  SetHeightDouble(IND_D_UserTextTolerance, 0.1);  // 10 drawing units
  std::unique_ptr<QBdimHeight> mark(NewMark(0, HDIM_KIND_MARK, AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 0)));
  mark->m_dHeight1 = 2750.0;
  mark->SetInt(IND_I_HUserText, 1);
  mark->SetText(TX_VALUE1, L"2755");
  // 0.1 mm at 1:100 is 10 units: 2755 is 5 off 2750 and gives 0, while 2800 is 50 off and gives 1.
  EXPECT_EQ(mark->IsUserTextChanged(1), 0);
  mark->SetText(TX_VALUE1, L"2800");
  EXPECT_EQ(mark->IsUserTextChanged(1), 1);
  mark->SetText(TX_VALUE1, L"2800 m");
  // A text with a unit is not numeric and is not compared.
  EXPECT_EQ(mark->IsUserTextChanged(1), 0);
  mark->SetInt(IND_I_HUserText, 0);
  mark->SetText(TX_VALUE1, L"2800");
  // With HUserText off no manual text is compared.
  EXPECT_EQ(mark->IsUserTextChanged(1), 0);
}

}  // namespace
