// Links of plan marks to section marks: the persistent reactor in the same drawing, the
// markers of missing and foreign objects, the link texts into other drawings and their refresh
// from the drawing file.
#include <memory>
#include <string>

#include "host/db/AcDbBlockTable.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbHostApplicationServices.h"
#include "host/db/AcDbLine.h"
#include "host/db/AcDbOpenObject.h"
#include "host/ge/AcGeMatrix3d.h"
#include "host/win/TextConv.h"
#include "proxy/QBdimHeightServices.h"
#include "settings/GlobDimOptions.h"
#include "tests/proxy/height/HeightFixture.h"

namespace {

class HeightLinksTest : public HeightFixture {
 protected:
  AcDbObjectId AppendPlan() {
    return Append(NewMark(1, HDIM_KIND_MARK, AcGePoint3d(0, 9000, 0), AcGePoint3d(0, 9000, 0)));
  }

  // Links value k of the plan mark to `section`.
  int Link(AcDbObjectId plan, int k, AcDbObjectId section) {
    QBdimHeight* mark = OpenMark(plan, AcDb::kForWrite);
    const int done = mark ? mark->SetAutoValue(k, section) : 0;
    if (mark) mark->close();
    return done;
  }

  static std::wstring TextOf(AcDbObjectId id, int slot) {
    QBdimHeight* mark = OpenMark(id, AcDb::kForRead);
    const std::wstring text = mark->GetText(slot).GetString();
    mark->close();
    return text;
  }
  static CString StringOf(AcDbObjectId id, int index) {
    QBdimHeight* mark = OpenMark(id, AcDb::kForRead);
    const CString text = mark->GetString(index);
    mark->close();
    return text;
  }
  static void Refresh(AcDbObjectId plan) {
    QBdimHeight* mark = OpenMark(plan, AcDb::kForWrite);
    mark->RefreshAutoValue(1);
    mark->close();
  }
  static void MoveBy(AcDbObjectId id, double dy) {
    QBdimHeight* mark = OpenMark(id, AcDb::kForWrite);
    mark->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, dy, 0)));
    mark->close();
  }
};

TEST_F(HeightLinksTest, ChangingTheSectionMarkUpdatesThePlanMarkThroughItsReactor) {
  const AcDbObjectId base = AppendBase(0.0, 0.0, 0.0);
  const AcDbObjectId section = AppendMember(base, 2750.0);
  const AcDbObjectId plan = AppendPlan();
  ASSERT_EQ(Link(plan, 1, section), 1);
  {
    // Same drawing: the plain handle, and the section mark carries the plan mark as reactor.
    QBdimHeight* mark = OpenMark(section, AcDb::kForRead);
    EXPECT_EQ(StringOf(plan, IND_S_HK_Auto_Handle1), mark->OwnHandleText());
    EXPECT_TRUE(mark->hasPersistentReactor(plan));
    mark->close();
  }
  EXPECT_DOUBLE_EQ(HeightOf(plan, 1), 2750.0);

  MoveBy(section, 250.0);
  EXPECT_DOUBLE_EQ(HeightOf(section, 1), 3000.0);
  EXPECT_DOUBLE_EQ(HeightOf(plan, 1), 3000.0);
  EXPECT_EQ(TextOf(plan, TX_VALUE1), L"+3.00");

  // Unlinking clears flag, text and the reactor.
  QBdimHeight* mark = OpenMark(plan, AcDb::kForWrite);
  EXPECT_EQ(mark->ClearAutoValue(1), 1);
  EXPECT_EQ(mark->GetInt(IND_I_HAutoValue1), 0);
  EXPECT_TRUE(mark->GetString(IND_S_HK_Auto_Handle1).IsEmpty());
  mark->close();
  QBdimHeight* sectionMark = OpenMark(section, AcDb::kForRead);
  EXPECT_FALSE(sectionMark->hasPersistentReactor(plan));
  sectionMark->close();
}

TEST_F(HeightLinksTest, ErasedSectionMarkShowsItsHandleBetweenQuestionMarks) {
  const AcDbObjectId base = AppendBase(0.0, 0.0, 0.0);
  const AcDbObjectId section = AppendMember(base, 1000.0);
  const AcDbObjectId plan = AppendPlan();
  ASSERT_EQ(Link(plan, 1, section), 1);
  const CString linkText = StringOf(plan, IND_S_HK_Auto_Handle1);
  QBdimHeight* mark = OpenMark(section, AcDb::kForWrite);
  ASSERT_EQ(mark->erase(), Acad::eOk);
  mark->close();
  Refresh(plan);
  EXPECT_EQ(TextOf(plan, TX_VALUE1), std::wstring((L"?" + linkText + L"?").GetString()));
  // The link stays (flag and text) until it is removed; removing works without the section mark.
  EXPECT_EQ(StringOf(plan, IND_S_HK_Auto_Handle1), linkText);
  QBdimHeight* planMark = OpenMark(plan, AcDb::kForWrite);
  planMark->ClearAutoValue(1);
  EXPECT_EQ(planMark->GetInt(IND_I_HAutoValue1), 0);
  EXPECT_TRUE(planMark->GetString(IND_S_HK_Auto_Handle1).IsEmpty());
  planMark->close();
}

TEST_F(HeightLinksTest, ForeignObjectIsNamedByItsDxfNameAndAMissingOneGetsAHash) {
  const AcDbObjectId line = Append(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  const AcDbObjectId plan = AppendPlan();
  // A plain object is no link target.
  ASSERT_EQ(Link(plan, 1, line), 1);
  EXPECT_EQ(StringOf(plan, IND_S_HK_Auto_Handle1), L"");

  AcDbObject* lineObject = nullptr;
  ASSERT_EQ(acdbOpenObject(lineObject, line, AcDb::kForWrite), Acad::eOk);
  lineObject->addPersistentReactor(plan);
  CString lineHandle;
  {
    QBdimHeight* mark = OpenMark(plan, AcDb::kForWrite);
    ACHAR buffer[32] = {0};
    line.handle().getIntoAsciiBuffer(buffer, 32);
    lineHandle = buffer;
    mark->arrayInt[IND_I_HAutoValue1] = 1;
    mark->arrayString[IND_S_HK_Auto_Handle1] = lineHandle;
    mark->arrayInt[IND_I_HAutoValue2] = 1;
    mark->arrayString[IND_S_HK_Auto_Handle2] = L"FFFFF";
    mark->close();
  }
  lineObject->close();
  Refresh(plan);
  EXPECT_EQ(TextOf(plan, TX_VALUE1), std::wstring((L"!LINE * " + lineHandle + L"!").GetString()));
  EXPECT_EQ(TextOf(plan, TX_VALUE2), L"?FFFFF?");

  // The refresh of all links marks what it cannot follow with one "#".
  RefreshHDimAutoValues(db);
  RefreshHDimAutoValues(db);
  EXPECT_EQ(TextOf(plan, TX_VALUE2), L"?FFFFF?#");
}

TEST_F(HeightLinksTest, LinkIntoAnotherDrawingIsItsNameAndHandleAndRefreshesFromTheFile) {
  auto other = std::make_unique<AcDbDatabase>(true, true);
  const std::string path = dir.file("section.dwg");
  AcDbObjectId section;
  {
    acdbHostApplicationServices()->setWorkingDatabase(other.get());
    QBdimHeight* base = NewMark(0, HDIM_KIND_BASE, AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 0));
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, other->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId baseId;
    space->appendAcDbEntity(baseId, base);
    base->close();
    QBdimHeight* member = NewMark(0, HDIM_KIND_MARK, AcGePoint3d(0, 2750, 0), AcGePoint3d(3000, 2750, 0));
    member->m_idBase = baseId;
    member->SetCurHeight();
    space->appendAcDbEntity(section, member);
    member->close();
    space->close();
    acdbHostApplicationServices()->setWorkingDatabase(db);
  }
  ASSERT_EQ(other->saveAs(zhost::FromUtf8(path).c_str()), Acad::eOk);

  const AcDbObjectId plan = AppendPlan();
  ASSERT_EQ(Link(plan, 1, section), 1);
  const CString linkText = StringOf(plan, IND_S_HK_Auto_Handle1);
  const int colon = linkText.ReverseFind(L':');
  ASSERT_GT(colon, 0);
  EXPECT_EQ(linkText.Left(colon), CString(zhost::FromUtf8(path).c_str()));
  EXPECT_DOUBLE_EQ(HeightOf(plan, 1), 2750.0);
  {
    QBdimHeight* mark = OpenMark(section, AcDb::kForRead);
    EXPECT_FALSE(mark->hasPersistentReactor(plan));
    EXPECT_EQ(linkText.Mid(colon + 1), mark->OwnHandleText());
    mark->close();
  }

  // The section drawing changes on disk; the plain refresh leaves a link into a drawing that is
  // not open alone, the refresh of all links reads the file.
  {
    QBdimHeight* mark = OpenMark(section, AcDb::kForWrite);
    mark->m_dHeight1 = 3100.0;
    mark->close();
  }
  ASSERT_EQ(other->saveAs(zhost::FromUtf8(path).c_str()), Acad::eOk);
  other.reset();
  Refresh(plan);
  EXPECT_DOUBLE_EQ(HeightOf(plan, 1), 2750.0);
  EXPECT_EQ(TextOf(plan, TX_VALUE1), L"");
  RefreshHDimAutoValues(db);
  EXPECT_DOUBLE_EQ(HeightOf(plan, 1), 3100.0);
  EXPECT_EQ(TextOf(plan, TX_VALUE1), L"+3.10");
}

// Link texts that hold no handle. The plain refresh clears the flag of an empty text, shows a
// text of this drawing between question marks and leaves a reference to a drawing alone; the
// refresh of all links finds none of them and marks the value with "#". The value is kept.
TEST_F(HeightLinksTest, LinkTextWithoutAHandle) {
  const std::wstring own = zhost::FromUtf8(dir.file("plan.dwg"));
  ASSERT_EQ(db->saveAs(own.c_str()), Acad::eOk);
  struct Case {
    CString text;
    int flagAfterRefresh;
    const wchar_t* manualAfterRefresh;
  };
  const Case cases[] = {
      {L"", 0, L"5.00"},
      {L"zz", 1, L"?zz?"},
      {L"plan.dwg:", 1, L"5.00"},
      {CString(own.c_str()) + L":", 1, L"5.00"},
  };
  for (const Case& c : cases) {
    const std::string name = zhost::ToUtf8(c.text.GetString());
    AcDbObjectId marks[2];
    for (AcDbObjectId& id : marks) {
      QBdimHeight* mark = NewMark(1, HDIM_KIND_MARK, AcGePoint3d(0, 9000, 0), AcGePoint3d(0, 9000, 0));
      mark->m_dHeight1 = 5.0;
      mark->SetText(TX_VALUE1, L"5.00");
      mark->arrayInt.SetAtGrow(IND_I_HAutoValue1, 1);
      mark->arrayString.SetAtGrow(IND_S_HK_Auto_Handle1, c.text);
      id = Append(mark);
    }
    Refresh(marks[0]);
    QBdimHeight* mark = OpenMark(marks[0], AcDb::kForRead);
    const int flag = mark->GetInt(IND_I_HAutoValue1);
    mark->close();
    EXPECT_EQ(flag, c.flagAfterRefresh) << name;
    EXPECT_EQ(TextOf(marks[0], TX_VALUE1), c.manualAfterRefresh) << name;

    RefreshHDimAutoValues(db);
    EXPECT_EQ(TextOf(marks[1], TX_VALUE1), L"5.00#") << name;
    EXPECT_EQ(StringOf(marks[1], IND_S_HK_Auto_Handle1), c.text) << name;
    EXPECT_DOUBLE_EQ(HeightOf(marks[1], 1), 5.0) << name;
    for (AcDbObjectId id : marks) {
      QBdimHeight* done = OpenMark(id, AcDb::kForWrite);
      done->erase();
      done->close();
    }
  }
}

}  // namespace
