// Filing of height marks: the round trip, the layout of what is written, older and newer
// formats, repairs on reading, damaged counts, and the own handle of a copy.
#include <memory>
#include <vector>

#include "frame/AppVersion.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbOpenObject.h"
#include "host/db/MemoryFiler.h"
#include "host/win/TextConv.h"
#include "settings/GlobDimOptions.h"
#include "tests/proxy/height/HeightFixture.h"

namespace {

using zhost::FilerItem;
using zhost::FilerItemType;
using zhost::MemoryFiler;

// Where the mark's own fields start: after the AcDbEntity part.
size_t EntityPartItems() {
  // Writes only the AcDbEntity base part of a default mark; the number of items written is the
  // index of the mark's first own item.
  QBdimHeight plain;
  MemoryFiler filer;
  EXPECT_EQ(Acad::eOk, plain.AcDbEntity::dwgOutFields(&filer));
  return filer.items().size();
}

// Positions of the mark's filed fields in the item list.
struct Layout {
  // Each field is an index into the filer's item list.
  size_t version, plan, pointCount, points, kind, doubleCount, stringCount, intCount, repeated, texts;
};

// Later positions come from the counts found in the items, so with 5 entity items and 8 points,
// version is 5, points start at 8 and kind is at 16.
Layout LayoutOf(const std::vector<FilerItem>& items) {
  Layout at{};
  at.version = EntityPartItems();
  at.plan = at.version + 1;
  at.pointCount = at.plan + 1;
  at.points = at.pointCount + 1;
  at.kind = at.points + static_cast<size_t>(items[at.pointCount].i);
  at.doubleCount = at.kind + 1;
  at.stringCount = at.doubleCount + 1 + static_cast<size_t>(items[at.doubleCount].i);
  at.intCount = at.stringCount + 1 + static_cast<size_t>(items[at.stringCount].i);
  // ints, base id, four doubles, direction, origin, three axes.
  at.repeated = at.intCount + 1 + static_cast<size_t>(items[at.intCount].i) + 1 + 4 + 1 + 1 + 3;
  at.texts = at.repeated + 5 + 1;
  return at;
}

class HeightFilingTest : public HeightFixture {
 protected:
  // A mark with every member set to its own value.
  QBdimHeight* FilledMark(int plan) {
    QBdimHeight* mark = NewMark(plan, HDIM_KIND_MARK, AcGePoint3d(10, 20, 0), AcGePoint3d(400, 20, 0));
    // Point k becomes (k+1, 2k+3), so no two points are equal.
    for (int k = 0; k < HDIM_POINT_COUNT; ++k) mark->m_points[k] = AcGePoint3d(k + 1, 2 * k + 3, 0);
    // A plan mark has no extension line and its measured point is its symbol point.
    if (plan) {
      mark->m_points[PT_INPUT] = mark->m_points[PT_DIM];
      mark->arrayInt[IND_I_ExtLine] = 0;
    }
    for (int k = 0; k < HDIM_TEXT_COUNT; ++k) mark->SetText(k, CString(L"text") + CString(std::to_wstring(k).c_str()));
    mark->m_iTextAlign = 11;
    mark->m_dHeight1 = 1234.5;
    mark->m_dHeight2 = -77.25;
    mark->m_dSymbolSize = 300.0;
    mark->m_dRotation = 0.5;
    mark->m_vectorDim.set(0.6, 0.8, 0);
    mark->m_xyzOrigin.set(1, 2, 3);
    mark->m_xyzAxis[0].set(0, 1, 0);
    mark->m_xyzAxis[1].set(-1, 0, 0);
    mark->m_xyzAxis[2].set(0, 0, 1);
    mark->arrayDouble[IND_D_TextHeight] = 35.0;
    mark->arrayString[IND_S_Measure] = L"cm";
    mark->arrayInt[IND_I_Decimals] = 3;
    return mark;
  }

  // Writes the mark, lets `edit` change the items, reads a new mark from them.
  template <class Edit>
  std::unique_ptr<QBdimHeight> RoundTrip(const QBdimHeight& mark, Acad::ErrorStatus& es, Edit edit) {
    MemoryFiler filer;
    EXPECT_EQ(Acad::eOk, mark.dwgOutFields(&filer));
    edit(filer.items());
    // Reading must start at the first item again.
    filer.rewind();
    auto back = std::make_unique<QBdimHeight>();
    es = back->dwgInFields(&filer);
    return back;
  }
  std::unique_ptr<QBdimHeight> RoundTrip(const QBdimHeight& mark, Acad::ErrorStatus& es) {
    return RoundTrip(mark, es, [](std::vector<FilerItem>&) {});
  }
};

void ExpectSameMark(const QBdimHeight& a, const QBdimHeight& b) {
  ASSERT_EQ(a.m_points.length(), b.m_points.length());
  for (int k = 0; k < a.m_points.length(); ++k) EXPECT_EQ(a.m_points[k], b.m_points[k]) << "point " << k;
  ASSERT_EQ(a.m_texts.GetSize(), b.m_texts.GetSize());
  for (INT_PTR k = 0; k < a.m_texts.GetSize(); ++k) EXPECT_EQ(a.m_texts[k], b.m_texts[k]) << "text " << k;
  EXPECT_EQ(a.m_iTextAlign, b.m_iTextAlign);
  EXPECT_EQ(a.m_bPlan, b.m_bPlan);
  EXPECT_EQ(a.m_iKind, b.m_iKind);
  EXPECT_EQ(a.m_dHeight1, b.m_dHeight1);
  EXPECT_EQ(a.m_dHeight2, b.m_dHeight2);
  EXPECT_EQ(a.m_dSymbolSize, b.m_dSymbolSize);
  EXPECT_EQ(a.m_dRotation, b.m_dRotation);
  EXPECT_EQ(a.m_vectorDim, b.m_vectorDim);
  EXPECT_EQ(a.m_xyzOrigin, b.m_xyzOrigin);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(a.m_xyzAxis[k], b.m_xyzAxis[k]);
  EXPECT_EQ(a.m_vecNormal, b.m_vecNormal);
  ASSERT_EQ(a.arrayDouble.GetSize(), b.arrayDouble.GetSize());
  for (INT_PTR k = 0; k < a.arrayDouble.GetSize(); ++k) EXPECT_EQ(a.arrayDouble[k], b.arrayDouble[k]) << k;
  ASSERT_EQ(a.arrayString.GetSize(), b.arrayString.GetSize());
  for (INT_PTR k = 0; k < a.arrayString.GetSize(); ++k) EXPECT_EQ(a.arrayString[k], b.arrayString[k]) << k;
  ASSERT_EQ(a.arrayInt.GetSize(), b.arrayInt.GetSize());
  for (INT_PTR k = 0; k < a.arrayInt.GetSize(); ++k) {
    // Writing stamps the running version into this slot, so it is checked apart from the rest.
    if (k != IND_I_AppVersion) {
      EXPECT_EQ(a.arrayInt[k], b.arrayInt[k]) << k;
    }
  }
}

TEST_F(HeightFilingTest, MarkComesBackMemberByMember) {
  for (int plan : {0, 1}) {
    SCOPED_TRACE(plan);
    std::unique_ptr<QBdimHeight> mark(FilledMark(plan));
    Acad::ErrorStatus es = Acad::eOk;
    std::unique_ptr<QBdimHeight> back = RoundTrip(*mark, es);
    ASSERT_EQ(Acad::eOk, es);
    ExpectSameMark(*mark, *back);
    // Only the low 16 bits of the version number are stored.
    EXPECT_EQ(back->arrayInt[IND_I_AppVersion], static_cast<UINT>(GetAppVersionNumber() & 0xFFFF));
  }
}

TEST_F(HeightFilingTest, SecondPointBlockWinsOverTheFirst) {
  std::unique_ptr<QBdimHeight> mark(FilledMark(0));
  Acad::ErrorStatus es = Acad::eOk;
  std::unique_ptr<QBdimHeight> back = RoundTrip(*mark, es, [](std::vector<FilerItem>& items) {
    const Layout at = LayoutOf(items);
    // The repeated block holds slots 1, 4, 5, 2, 3 in this order.
    for (size_t k = 0; k < 5; ++k) items[at.repeated + k].d[0] = 100.0 + static_cast<double>(k);
  });
  ASSERT_EQ(Acad::eOk, es);
  EXPECT_EQ(back->m_points[PT_DIM].x, 100.0);
  EXPECT_EQ(back->m_points[PT_TEXT1].x, 101.0);
  EXPECT_EQ(back->m_points[PT_TEXT2].x, 102.0);
  EXPECT_EQ(back->m_points[PT_EXT1].x, 103.0);
  EXPECT_EQ(back->m_points[PT_EXT2].x, 104.0);
  // Slot 0 is not in the repeated block and keeps its value from the first block.
  EXPECT_EQ(back->m_points[PT_INPUT], mark->m_points[PT_INPUT]);
}

TEST_F(HeightFilingTest, ReadingRepairsAndConvertsOlderData) {
  struct Case {
    const char* name;
    int plan;
    void (*edit)(std::vector<FilerItem>&, const Layout&);
    void (*check)(const QBdimHeight&, const QBdimHeight&);
  } cases[] = {
      {"three points pad to eight, the repeated block refills 1 to 5", 0,
       [](std::vector<FilerItem>& items, const Layout& at) {
         // Count set to 3 and the five items for slots 3 to 7 removed; slots 3 to 5 then come back
         // from the repeated block.
         items[at.pointCount].i = 3;
         items.erase(items.begin() + static_cast<long>(at.points + 3),
                     items.begin() + static_cast<long>(at.points + 8));
       },
       [](const QBdimHeight& src, const QBdimHeight& back) {
         ASSERT_EQ(back.m_points.length(), 8);
         for (int k = 0; k < 6; ++k) EXPECT_EQ(back.m_points[k], src.m_points[k]) << k;
         EXPECT_EQ(back.m_points[PT_TEXTBASE], AcGePoint3d::kOrigin);
         EXPECT_EQ(back.m_points[PT_SPARE], AcGePoint3d::kOrigin);
         EXPECT_EQ(back.m_dHeight1, src.m_dHeight1);
       }},
      {"version 1 reads Measure M as m/cm", 0,
       [](std::vector<FilerItem>& items, const Layout& at) {
         // The version item set to 1 together with a Measure of "M".
         items[at.version].i = 1;
         items[at.stringCount + 1 + IND_S_Measure].s = L"M";
       },
       [](const QBdimHeight&, const QBdimHeight& back) { EXPECT_EQ(back.arrayString[IND_S_Measure], L"m/cm"); }},
      {"version 2 keeps Measure M", 0,
       [](std::vector<FilerItem>& items, const Layout& at) { items[at.stringCount + 1 + IND_S_Measure].s = L"M"; },
       [](const QBdimHeight&, const QBdimHeight& back) { EXPECT_EQ(back.arrayString[IND_S_Measure], L"M"); }},
      {"version 2016 takes the plan underline from the section underline", 0,
       [](std::vector<FilerItem>& items, const Layout& at) {
         // With an app version of 2016, reading copies the section underline value into the plan
         // underline.
         items[at.intCount + 1 + IND_I_AppVersion].u = 2016;
         items[at.intCount + 1 + IND_I_HDimTextUnderline].u = 1;
         items[at.intCount + 1 + IND_I_HPDimTextUnderline].u = 0;
       },
       [](const QBdimHeight&, const QBdimHeight& back) { EXPECT_EQ(back.arrayInt[IND_I_HPDimTextUnderline], 1u); }},
      {"a plan mark reads with slot 0 = slot 1 and no extension line", 1,
       [](std::vector<FilerItem>& items, const Layout& at) {
         items[at.points].d[0] = -5.0;
         items[at.intCount + 1 + IND_I_ExtLine].u = 2;
       },
       [](const QBdimHeight& src, const QBdimHeight& back) {
         EXPECT_EQ(back.m_points[PT_INPUT], src.m_points[PT_DIM]);
         EXPECT_EQ(back.arrayInt[IND_I_ExtLine], 0u);
       }},
      {"fewer options than the program knows keep the global values", 0,
       [](std::vector<FilerItem>& items, const Layout& at) {
         // Only the first 10 doubles are in the file.
         const long drop = static_cast<long>(items[at.doubleCount].i) - 10;
         // The count is cut to 10 and every double after the tenth is erased.
         items[at.doubleCount].i = 10;
         items.erase(items.begin() + static_cast<long>(at.doubleCount + 11),
                     items.begin() + static_cast<long>(at.doubleCount + 11) + drop);
       },
       [](const QBdimHeight& src, const QBdimHeight& back) {
         EXPECT_EQ(back.arrayDouble.GetSize(), src.arrayDouble.GetSize());
         EXPECT_EQ(back.arrayDouble[IND_D_UserTextTolerance],
                   pGlobDimOptions->heightSet.arrayDouble[IND_D_UserTextTolerance]);
         EXPECT_EQ(back.arrayDouble[IND_D_TextHeight], 35.0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The global tolerance 0.125 differs from the mark's 9.0, so the read value shows which source
    // filled it.
    options->heightSet.arrayDouble[IND_D_UserTextTolerance] = 0.125;
    std::unique_ptr<QBdimHeight> mark(FilledMark(c.plan));
    mark->arrayDouble[IND_D_UserTextTolerance] = 9.0;
    // Starts at a value other than eOk, so the check below passes only when reading sets eOk.
    Acad::ErrorStatus es = Acad::eNotImplementedYet;
    std::unique_ptr<QBdimHeight> back =
        RoundTrip(*mark, es, [&](std::vector<FilerItem>& items) { c.edit(items, LayoutOf(items)); });
    ASSERT_EQ(Acad::eOk, es);
    c.check(*mark, *back);
  }
}

TEST_F(HeightFilingTest, NewerFormatIsLeftAsProxy) {
  std::unique_ptr<QBdimHeight> mark(FilledMark(0));
  Acad::ErrorStatus es = Acad::eOk;
  RoundTrip(*mark, es, [](std::vector<FilerItem>& items) { items[LayoutOf(items).version].i = 3; });
  EXPECT_EQ(es, Acad::eMakeMeProxy);
  // The status's numeric value is checked as well.
  EXPECT_EQ(static_cast<int>(es), 301);
}

TEST_F(HeightFilingTest, OddPointCountsKeepTheOtherData) {
  // Fewer than 8 points are padded to 8; 1000 are kept as they are.
  for (int count : {0, 1000}) {
    SCOPED_TRACE(count);
    std::unique_ptr<QBdimHeight> mark(FilledMark(0));
    mark->m_points.setLogicalLength(count);
    for (int k = 0; k < count; ++k) mark->m_points[k] = AcGePoint3d(k, 0, 0);
    Acad::ErrorStatus es = Acad::eOk;
    std::unique_ptr<QBdimHeight> back = RoundTrip(*mark, es);
    ASSERT_EQ(Acad::eOk, es);
    EXPECT_EQ(back->m_points.length(), count < 8 ? 8 : count);
    EXPECT_EQ(back->m_dHeight1, 1234.5);
    // Values filed after the points still come back when the count is odd.
    EXPECT_EQ(back->m_texts[TX_VALUE2], L"text5");
    EXPECT_EQ(back->arrayString[IND_S_Measure], L"cm");
  }
}

TEST_F(HeightFilingTest, NothingIsWrittenWithoutOptionsOrWithEmptyArrays) {
  QBdimHeight empty;
  MemoryFiler filer;
  // Without options the mark writes nothing past the entity part and reports eInvalidInput.
  EXPECT_EQ(empty.dwgOutFields(&filer), Acad::eInvalidInput);
  EXPECT_EQ(filer.items().size(), EntityPartItems());
}

TEST_F(HeightFilingTest, MarkFilesItsOwnHandleNotTheOneItWasCopiedWith) {
  const AcDbObjectId first = Append(FilledMark(0));
  QBdimHeight* copy = FilledMark(0);
  {
    QBdimHeight* source = OpenMark(first, AcDb::kForRead);
    // The copy is given the first mark's handle text before it is appended.
    copy->arrayString.SetAtGrow(IND_S_HDimOwnHandle, source->OwnHandleText());
    source->close();
  }
  const AcDbObjectId second = Append(copy);
  QBdimHeight* mark = OpenMark(second, AcDb::kForRead);
  const CString own = mark->OwnHandleText();
  MemoryFiler filer;
  EXPECT_EQ(mark->dwgOutFields(&filer), Acad::eOk);
  mark->close();
  const Layout at = LayoutOf(filer.items());
  EXPECT_FALSE(own.IsEmpty());
  // What is written in that slot is the second mark's own handle text.
  EXPECT_EQ(filer.items()[at.stringCount + 1 + IND_S_HDimOwnHandle].s, std::wstring(own.GetString()));
}

}  // namespace
