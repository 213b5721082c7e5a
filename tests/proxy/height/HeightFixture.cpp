// Fixture of the height-mark tests.
#include "tests/proxy/height/HeightFixture.h"

#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbOpenObject.h"
#include "host/gi/RecordingDraw.h"
#include "settings/GlobDimOptions.h"
#include "tests/support/HeightMarkMaker.h"

void HeightFixture::SetUpTestSuite() {
  ChainTestFixture::SetUpTestSuite();
  // desc() gives null until the class is registered, so the class is registered once per process.
  if (!QBdimHeight::desc()) QBdimHeight::rxInit();
}

void HeightFixture::SetUp() {
  // Fixed height options make the tests independent of the loaded defaults: scale 1:100, unit 1,
  // two decimals.
  ChainTestFixture::SetUp();
  SetHeightDouble(IND_D_ScaleVal, 0.01);
  SetHeightDouble(IND_D_AcadUnits, 1.0);
  SetHeightDouble(IND_D_TextHeight, 25.0);
  SetHeightDouble(IND_D_HDimSize, 3.0);
  SetHeightDouble(IND_D_ExtendBeyondDimLine, 2.0);
  SetHeightDouble(IND_D_OffsetFromOrigin, 1.0);
  SetHeightDouble(IND_D_ExtLineLength, 10.0);
  SetHeightDouble(IND_D_TextOffset, 20.0);
  SetHeightDouble(IND_D_ExpTextHeight, 60.0);
  SetHeightDouble(IND_D_HDimReducedSize, 60.0);
  SetHeightString(IND_S_Scale, L"1:100");
  SetHeightString(IND_S_Measure, L"m");
  SetHeightString(IND_S_Delimiter, L"");
  SetHeightInt(IND_I_ExtLine, 1);
  SetHeightInt(IND_I_TextAlign, 4);
  SetHeightInt(IND_I_LastType, 1);
  SetHeightInt(IND_I_Decimals, 2);
  SetHeightInt(IND_I_Format, 1);
  SetHeightInt(IND_I_TextPosition, 0);
  SetHeightInt(IND_I_HPlusMinusHide, 0);
  SetHeightInt(IND_I_HUserText, 0);
  SetHeightInt(IND_I_HIsReducedSize, 0);
  SetHeightInt(IND_I_HDimTextUnderline, 0);
  SetHeightInt(IND_I_HPDimTextUnderline, 0);
  SetHeightInt(IND_I_WipeOutStatus, 2);
  SetGeneralInt(IND_OPT_B_WipeOut, 0);
  SetGeneralInt(IND_OPT_B_ShowInputPoints, 0);
  SetGeneralInt(IND_OPT_B_ShowBaseHDAsXline, 0);
  SetGeneralInt(IND_OPT_B_IgnoreUserTextTolerance, 1);
}

// SetAtGrow extends the array when k is past its end.
void HeightFixture::SetHeightDouble(int k, double value) { options->heightSet.arrayDouble.SetAtGrow(k, value); }

void HeightFixture::SetHeightInt(int k, int value) {
  options->heightSet.arrayInt.SetAtGrow(k, static_cast<UINT>(value));
}

void HeightFixture::SetHeightString(int k, const wchar_t* value) { options->heightSet.arrayString.SetAtGrow(k, value); }

QBdimHeight* HeightFixture::NewMark(int plan, int kind, const AcGePoint3d& input, const AcGePoint3d& dim) {
  // Takes the options' height set as it stands when called.
  return zktest::NewHeightMark(options->heightSet, plan, kind, input, dim);
}

AcDbObjectId HeightFixture::AppendBase(double baseY, double h1, double h2) {
  // A base has its input and dimension points on the same spot at baseY.
  QBdimHeight* base = NewMark(0, HDIM_KIND_BASE, AcGePoint3d(0, baseY, 0), AcGePoint3d(0, baseY, 0));
  base->m_dHeight1 = h1;
  base->m_dHeight2 = h2;
  return Append(base);
}

AcDbObjectId HeightFixture::AppendMember(AcDbObjectId base, double y) {
  QBdimHeight* member = NewMark(0, HDIM_KIND_MARK, AcGePoint3d(0, y, 0), AcGePoint3d(3000, y, 0));
  // The link is set before SetCurHeight, so that call runs with the base in place.
  member->m_idBase = base;
  member->SetCurHeight();
  return Append(member);
}

std::vector<zhost::Primitive> HeightFixture::Draw(QBdimHeight* mark) {
  zhost::EntityGraphics graphics;
  // Records what the mark draws in the standard display into graphics.
  zhost::Recorder recorder(graphics, db, kAcGiStandardDisplay, false);
  recorder.drawEntity(mark);
  return graphics.primitives;
}

QBdimHeight* OpenMark(AcDbObjectId id, AcDb::OpenMode mode) {
  QBdimHeight* mark = nullptr;
  // On failure the check is recorded and a null pointer returned; the caller closes an opened
  // mark.
  EXPECT_EQ(acdbOpenObject(mark, id, mode), Acad::eOk);
  return mark;
}

double HeightOf(AcDbObjectId id, int k) {
  QBdimHeight* mark = OpenMark(id, AcDb::kForRead);
  // Returns -1e300 if the mark cannot be opened, so comparisons with an expected height fail.
  if (!mark) return -1e300;
  const double value = mark->GetHeight(k);
  mark->close();
  return value;
}
