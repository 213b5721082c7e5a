// The list of picked parts on a real chain: each pick adds a record with its mark in the drawing,
// a second pick of the same part unpicks it and its mark goes, a pick of a mark removes its record,
// and emptying the list leaves no mark behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "acadobjects/XDataRecords.h"
#include "host/db/AcDb2dPolyline.h"
#include "menus/PickedParts.h"
#include "proxy/QBdimHeight.h"
#include "settings/GlobDimOptions.h"
#include "tests/support/HeightMarkMaker.h"
#include "tests/menus/MenuFixture.h"

namespace {

// Each test starts with a chain measuring x = 0, 10 and 25 and an empty pick list. TearDown
// empties the list before the base fixture closes the drawing, so any marks a test leaves are
// erased while the drawing is still open.
class PickedParts : public zktest::MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    chain_ = AddChain();
    zktest::DocumentWriteLock lock;
    QBdim* chain = nullptr;
    ASSERT_EQ(acdbOpenObject(chain, chain_, AcDb::kForWrite), Acad::eOk);
    // The chain from AddChain measures only x = 0 and 10, so this point at 25 gives the tests a
    // third extension with part index 2 to pick.
    chain->AddPointInput({25, 0, 0}, 0);  // extensions 0, 1, 2
    chain->close();
  }
  void TearDown() override {
    EmptyObjectDims(&list_);
    MenuFixture::TearDown();
  }

  // The records are read in list order, so comparing the result also checks the order in which
  // picks were added and removed.
  std::vector<int> Parts() {
    std::vector<int> parts;
    for (INT_PTR i = 0; i < list_.GetSize(); ++i) parts.push_back(static_cast<DimTextObject*>(list_[i])->m_iPart);
    return parts;
  }
  // FindObjectDim gives a negative index when the chain has no record for `part`. The null id then
  // lets a test tell an unpicked part from a picked one.
  AcDbObjectId MarkOf(int part) {
    const int i = FindObjectDim(&list_, chain_, part);
    return i < 0 ? AcDbObjectId::kNull : static_cast<DimTextObject*>(list_[i])->m_idMark;
  }

  AcDbObjectId chain_;
  dimObList list_;
};

// Part 1 is picked with kind 1 and part 2 with kind 2. AddObjectDim returns 1 both when it adds a
// record and when it removes one, so only the list contents tell the two cases apart.
TEST_F(PickedParts, ASecondPickOfAPartUnpicksItAndItsMarkGoes) {
  EXPECT_EQ(AddObjectDim(&list_, chain_, 1, 1), 1);
  EXPECT_EQ(AddObjectDim(&list_, chain_, 2, 2), 1);
  EXPECT_EQ(Parts(), (std::vector<int>{1, 2}));
  const AcDbObjectId textMark = MarkOf(1), extensionMark = MarkOf(2);
  ASSERT_FALSE(textMark.isNull());
  ASSERT_FALSE(extensionMark.isNull());
  EXPECT_FALSE(textMark.isErased());

  EXPECT_EQ(AddObjectDim(&list_, chain_, 1, 1), 1);
  EXPECT_EQ(Parts(), (std::vector<int>{2}));
  EXPECT_TRUE(textMark.isErased());

  // Index 0 rather than 1: once part 1's record was removed, part 2's record moved to the front of
  // the list.
  EXPECT_EQ(FindObjectDimMark(&list_, extensionMark), 0);
  EXPECT_EQ(RemoveObjectDimByMark(&list_, extensionMark), 1);
  EXPECT_TRUE(Parts().empty());
  EXPECT_TRUE(extensionMark.isErased());
  // A part that is no longer listed gives 0 here, not a negative value.
  EXPECT_EQ(RemoveObjectDim(&list_, chain_, 2), 0);
}

// Parts 0 and 1 are picked with kinds 3 and 1, so emptying the list is checked over marks of two
// different kinds.
TEST_F(PickedParts, EmptyingTheListErasesEveryMarkAndNoListIsRefused) {
  AddObjectDim(&list_, chain_, 0, 3);
  AddObjectDim(&list_, chain_, 1, 1);
  // The mark ids are saved before emptying the list, because MarkOf can only read them from
  // records that still exist.
  std::vector<AcDbObjectId> marks = {MarkOf(0), MarkOf(1)};
  EmptyObjectDims(&list_);
  EXPECT_EQ(list_.GetSize(), 0);
  for (AcDbObjectId mark : marks) EXPECT_TRUE(mark.isErased());
  // With no list, the functions report failure differently: AddObjectDim, FindObjectDim and
  // RemoveObjectDimByMark give -1, but RemoveObjectDim gives 0.
  EXPECT_EQ(AddObjectDim(nullptr, chain_, 0, 1), -1);
  EXPECT_EQ(FindObjectDim(nullptr, chain_, 0), -1);
  EXPECT_EQ(RemoveObjectDim(nullptr, chain_, 0), 0);
  EXPECT_EQ(RemoveObjectDimByMark(nullptr, chain_), -1);
}

}  // namespace

namespace {

// A plan height mark at 0,0 whose value texts the pick frames.
class PickedHeightMark : public zktest::MenuFixture {
 protected:
  // The base class is set up first so that QBdim is registered too. The desc() check registers
  // QBdimHeight only once per process.
  static void SetUpTestSuite() {
    MenuFixture::SetUpTestSuite();
    if (!QBdimHeight::desc()) QBdimHeight::rxInit();
  }
  void SetUp() override {
    MenuFixture::SetUp();
    zktest::DocumentWriteLock lock;
    QBdimHeight* mark = zktest::NewHeightMark(pGlobDimOptions->heightSet, 1, HDIM_KIND_MARK, {0, 0, 0}, {0, 0, 0});
    mark->SetText(TX_PREFIX1, L"OKFF ");
    ASSERT_EQ(AppendEntity(mark, nullptr, 0, &mark_), Acad::eOk);
  }
  void TearDown() override {
    EmptyObjectDims(&list_);
    MenuFixture::TearDown();
  }

  // The frame's corners, its widths, whether it is closed, its layer and whether it carries the
  // lasting mark's record.
  struct Frame {
    std::vector<AcGePoint3d> corners;
    double width = 0.0;
    bool closed = false, lasting = false;
    std::wstring layer;
  };
  // FrameOf returns an empty Frame when the id does not open as an AcDb2dPolyline, so a missing
  // frame fails the corner count check instead of stopping the test. It counts 2d vertices only.
  static Frame FrameOf(AcDbObjectId id) {
    Frame frame;
    AcDb2dPolyline* line = nullptr;
    if (acdbOpenObject(line, id, AcDb::kForRead) != Acad::eOk) return frame;
    AcDbObjectIterator* it = line->vertexIterator();
    for (it->start(); !it->done(); it->step())
      if (auto* vertex = AcDb2dVertex::cast(it->entity())) frame.corners.push_back(line->vertexPosition(*vertex));
    delete it;
    frame.width = line->defaultStartWidth();
    frame.closed = line->isClosed();
    frame.layer = line->layer();
    resbuf* record = line->xData(XDATA_APP_UT_MARK);
    // `lasting` depends only on whether the XDATA_APP_UT_MARK record is present, not on what the
    // record holds.
    frame.lasting = record != nullptr;
    acutRelRb(record);
    line->close();
    return frame;
  }

  // Only the first record is read; each height mark test keeps at most one record in the list.
  AcDbObjectId MarkOf() const {
    return list_.GetSize() ? static_cast<DimTextObject*>(list_[0])->m_idMark : AcDbObjectId::kNull;
  }

  AcDbObjectId mark_;
  dimObList list_;
};

TEST_F(PickedHeightMark, APickFramesTheValueTextAndASecondPickErasesTheFrame) {
  ASSERT_EQ(AddObjectDim(&list_, mark_, 0, 1), 1);
  const AcDbObjectId frameId = MarkOf();
  ASSERT_FALSE(frameId.isNull());
  const Frame frame = FrameOf(frameId);
  QBdimHeight* mark = nullptr;
  ASSERT_EQ(acdbOpenObject(mark, mark_, AcDb::kForRead), Acad::eOk);
  HeightValueText text;
  mark->BuildValueText(1, text);
  const double width = mark->ScaledSize(0.6);
  mark->close();
  ASSERT_EQ(frame.corners.size(), 4u);
  EXPECT_TRUE(frame.closed);
  EXPECT_DOUBLE_EQ(frame.width, width);
  EXPECT_FALSE(frame.lasting);
  // The text's start and end lie inside the frame, with the margin around them.
  double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
  for (const AcGePoint3d& p : frame.corners) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x), minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  for (const AcGePoint3d& p : {text.ptBase, text.ptEnd}) {
    // The margin is checked at 99% of the frame width, which leaves room for rounding.
    EXPECT_GE(p.x, minX + width * 0.99);
    EXPECT_LE(p.x, maxX - width * 0.99);
    EXPECT_GE(p.y, minY + width * 0.99);
    EXPECT_LE(p.y, maxY - width * 0.99);
  }
  // The second pick also returns 1, but it empties the list, as the next check shows.
  EXPECT_EQ(AddObjectDim(&list_, mark_, 0, 1), 1);
  EXPECT_EQ(list_.GetSize(), 0);
  EXPECT_TRUE(frameId.isErased());
}

// Kind 4 gives the lasting mark. SetAtGrow stores the mark layer name even if the settings array
// is still shorter than IND_S_UTextMarkLayer.
TEST_F(PickedHeightMark, TheLastingMarkGoesOnTheMarkLayerWithItsRecord) {
  pGlobDimOptions->heightSet.arrayString.SetAtGrow(IND_S_UTextMarkLayer, L"HK_MARKEN");
  ASSERT_EQ(AddObjectDim(&list_, mark_, 0, 4), 1);
  const Frame frame = FrameOf(MarkOf());
  EXPECT_EQ(frame.layer, L"HK_MARKEN");
  EXPECT_TRUE(frame.lasting);
}

}  // namespace
