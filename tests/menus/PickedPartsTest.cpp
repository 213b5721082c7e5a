// The list of picked parts on a real chain: each pick adds a record with its mark in the drawing,
// a second pick of the same part unpicks it and its mark goes, a pick of a mark removes its record,
// and emptying the list leaves no mark behind.
#include <gtest/gtest.h>

#include <vector>

#include "menus/PickedParts.h"
#include "tests/menus/MenuFixture.h"

namespace {

class PickedParts : public zktest::MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    chain_ = AddChain();
    zktest::DocumentWriteLock lock;
    QBdim* chain = nullptr;
    ASSERT_EQ(acdbOpenObject(chain, chain_, AcDb::kForWrite), Acad::eOk);
    chain->AddPointInput({25, 0, 0}, 0);  // extensions 0, 1, 2
    chain->close();
  }
  void TearDown() override {
    EmptyObjectDims(&list_);
    MenuFixture::TearDown();
  }

  std::vector<int> Parts() {
    std::vector<int> parts;
    for (INT_PTR i = 0; i < list_.GetSize(); ++i) parts.push_back(static_cast<DimTextObject*>(list_[i])->m_iPart);
    return parts;
  }
  AcDbObjectId MarkOf(int part) {
    const int i = FindObjectDim(&list_, chain_, part);
    return i < 0 ? AcDbObjectId::kNull : static_cast<DimTextObject*>(list_[i])->m_idMark;
  }

  AcDbObjectId chain_;
  dimObList list_;
};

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

  EXPECT_EQ(FindObjectDimMark(&list_, extensionMark), 0);
  EXPECT_EQ(RemoveObjectDimByMark(&list_, extensionMark), 1);
  EXPECT_TRUE(Parts().empty());
  EXPECT_TRUE(extensionMark.isErased());
  EXPECT_EQ(RemoveObjectDim(&list_, chain_, 2), 0);
}

TEST_F(PickedParts, EmptyingTheListErasesEveryMarkAndNoListIsRefused) {
  AddObjectDim(&list_, chain_, 0, 3);
  AddObjectDim(&list_, chain_, 1, 1);
  std::vector<AcDbObjectId> marks = {MarkOf(0), MarkOf(1)};
  EmptyObjectDims(&list_);
  EXPECT_EQ(list_.GetSize(), 0);
  for (AcDbObjectId mark : marks) EXPECT_TRUE(mark.isErased());
  EXPECT_EQ(AddObjectDim(nullptr, chain_, 0, 1), -1);
  EXPECT_EQ(FindObjectDim(nullptr, chain_, 0), -1);
  EXPECT_EQ(RemoveObjectDim(nullptr, chain_, 0), 0);
  EXPECT_EQ(RemoveObjectDimByMark(nullptr, chain_), -1);
}

}  // namespace
