// The chain's grip list (which also gives the snap and stretch points) and the selection markers
// of its sub-entities, on chains made in the test program.
#include <gtest/gtest.h>

#include <cwchar>
#include <memory>
#include <string>

#include "host/db/AcDbOpenObject.h"
#include "host/db/AcDbSubentPath.h"
#include "host/ed/CommandProcessor.h"
#include "proxy/QBdim.h"
#include "tests/support/ChainTestFixture.h"

namespace {

class ChainGripList : public zktest::ChainTestFixture {
 protected:
  ChainGripList() : ChainTestFixture("chain-grip-list-test.arx") {}

  // A three-extension chain: measured points 0,0 10,0 25,0, dimension line through 5,5, its
  // segments measured.
  static std::unique_ptr<QBdim> MakeChain() {
    auto chain = std::make_unique<QBdim>(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), AcGePoint3d(5, 5, 0),
                                         DIMTYPE_HORIZONTAL, nullptr, AcDbObjectId(), 0, nullptr);
    chain->AddPointInput(AcGePoint3d(25, 0, 0), 0);
    for (int i = 1; i < chain->GetExtensions(); ++i) chain->RefreshDimText(i);
    return chain;
  }
};

// Slot 3 of extension 0 is no grip; every other slot is, in slot order; then each hand-placed
// appended text. Snap and stretch points are the same list.
TEST_F(ChainGripList, GripsAreTheSlotsWithoutTheFirstTextThenHandPlacedTexts) {
  std::unique_ptr<QBdim> chain = MakeChain();
  ASSERT_EQ(chain->GetExtensions(), 3);
  auto* followed = new AppendingText;
  followed->iExt = 1;
  followed->ptPosition = AcGePoint3d(100, 1, 0);
  auto* byHand = new AppendingText;
  byHand->iExt = 2;
  byHand->iPosition = 0;
  byHand->ptPosition = AcGePoint3d(200, 2, 0);
  chain->AppendTextList.Add(followed);
  chain->AppendTextList.Add(byHand);

  AcGePoint3dArray grips, stretch, snaps;
  AcDbIntArray modes, geomIds;
  ASSERT_EQ(chain->getGripPoints(grips, modes, geomIds), Acad::eOk);
  ASSERT_EQ(grips.length(), 4 * 3 - 1 + 1);
  for (int g = 0; g < 11; ++g) {
    const int slot = g < 3 ? g : g + 1;
    EXPECT_TRUE(grips[g].isEqualTo(chain->arrayPoints[slot])) << g;
  }
  EXPECT_TRUE(grips[11].isEqualTo(AcGePoint3d(200, 2, 0)));
  ASSERT_EQ(chain->getStretchPoints(stretch), Acad::eOk);
  ASSERT_EQ(chain->getOsnapPoints(AcDb::kOsModeEnd, 7, {}, {}, AcGeMatrix3d::kIdentity, snaps, geomIds), Acad::eOk);
  EXPECT_EQ(stretch, grips);
  EXPECT_EQ(snaps, grips);

  // Dragging the hand-placed text's grip moves that text only.
  AcDbIntArray indices;
  indices.append(11);
  ASSERT_EQ(chain->moveGripPointsAt(indices, AcGeVector3d(1, 1, 0)), Acad::eOk);
  EXPECT_TRUE(byHand->ptPosition.isEqualTo(AcGePoint3d(201, 3, 0)));
  EXPECT_TRUE(followed->ptPosition.isEqualTo(AcGePoint3d(100, 1, 0)));
}

// Grip indices beyond the list and an extension outside the chain are ignored.
TEST_F(ChainGripList, IndicesOutsideTheChainChangeNothing) {
  std::unique_ptr<QBdim> chain = MakeChain();
  const AcGePoint3dArray before = chain->arrayPoints;
  AcDbIntArray indices;
  indices.append(11);
  indices.append(1000);
  ASSERT_EQ(chain->moveGripPointsAt(indices, AcGeVector3d(3, 3, 0)), Acad::eOk);
  EXPECT_EQ(chain->arrayPoints, before);
  EXPECT_EQ(chain->SetPointDim(3, AcGePoint3d(0, 9, 0), 1), 0);
  EXPECT_EQ(chain->SetPointDim(-1, AcGePoint3d(0, 9, 0), 1), 0);
  EXPECT_EQ(chain->arrayPoints, before);
}

// What a transformation does depends on the running command: under MOVE (and the other plain
// moves) or an explode the measurements stay even when the matrix scales; under any other
// command they are taken again. A transformed copy goes through the same rule and leaves the
// original alone.
TEST_F(ChainGripList, TheRunningCommandDecidesWhetherTheChainIsRemeasured) {
  const struct {
    const wchar_t* command;
    bool remeasured;
  } rows[] = {
      {L"MOVE", false}, {L"COPY", false}, {L"PASTECLIP", false}, {L"DROPGEOM", false},
      {L"EXPLODE", false}, {L"BURSTEXPLODE", false}, {L"SCALE", true}, {L"ROTATE", true},
  };
  const AcGeMatrix3d doubled = AcGeMatrix3d::scaling(2, AcGePoint3d(0, 0, 0));
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.command, r.command + wcslen(r.command)));
    std::unique_ptr<QBdim> chain = MakeChain();
    const CString before = chain->arrayText[1];
    AcDbEntity* copy = nullptr;
    zhost::CommandProcessor::instance().runHostCommand(r.command, [&] {
      ASSERT_EQ(chain->getTransformedCopy(doubled, copy), Acad::eOk);
      ASSERT_EQ(chain->transformBy(doubled), Acad::eOk);
    });
    std::unique_ptr<AcDbEntity> owned(copy);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(chain->GetPointInput(2).isEqualTo(AcGePoint3d(50, 0, 0)));
    EXPECT_EQ(chain->arrayText[1] != before, r.remeasured) << static_cast<const wchar_t*>(chain->arrayText[1]);
    const QBdim* copied = QBdim::cast(copy);
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->GetPointInput(2).isEqualTo(AcGePoint3d(50, 0, 0)));
    EXPECT_EQ(std::wstring(copied->arrayText[1].GetString()), std::wstring(chain->arrayText[1].GetString()));
  }
}

TEST_F(ChainGripList, SubentityPathsAndMarkersMapOntoEachOther) {
  std::unique_ptr<QBdim> chain = MakeChain();
  const AcDbObjectId id = Append(chain.release());
  QBdim* dim = nullptr;
  ASSERT_EQ(acdbOpenObject(dim, id, AcDb::kForRead), Acad::eOk);
  const struct {
    AcDb::SubentType type;
    Adesk::GsMarker marker;
    Acad::ErrorStatus status;
    std::vector<Adesk::GsMarker> indices;  // of the paths
  } rows[] = {
      {AcDb::kEdgeSubentType, 0, Acad::eInvalidInput, {}},
      {AcDb::kEdgeSubentType, 5, Acad::eOk, {4}},
      {AcDb::kFaceSubentType, 5, Acad::eOk, {4, 5}},
      {AcDb::kVertexSubentType, 5, Acad::eOk, {}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(static_cast<int>(r.type) * 100 + static_cast<int>(r.marker));
    int count = -1;
    AcDbFullSubentPath* paths = nullptr;
    EXPECT_EQ(dim->getSubentPathsAtGsMarker(r.type, r.marker, {}, AcGeMatrix3d::kIdentity, count, paths), r.status);
    ASSERT_EQ(count, static_cast<int>(r.indices.size()));
    for (int k = 0; k < count; ++k) {
      EXPECT_EQ(paths[k].subentId().type(), r.type);
      EXPECT_EQ(paths[k].subentId().index(), r.indices[k]);
      ASSERT_EQ(paths[k].objectIds().length(), 1);
      EXPECT_EQ(paths[k].objectIds()[0], id);
    }
    delete[] paths;
  }
  const struct {
    AcDb::SubentType type;
    Adesk::GsMarker index;
    std::vector<Adesk::GsMarker> markers;
  } back[] = {
      {AcDb::kEdgeSubentType, 4, {5}},
      {AcDb::kFaceSubentType, 4, {4}},
      {AcDb::kFaceSubentType, 0, {1}},
      {AcDb::kVertexSubentType, 4, {}},
  };
  for (const auto& b : back) {
    AcArray<Adesk::GsMarker> markers;
    EXPECT_EQ(dim->getGsMarkersAtSubentPath(AcDbFullSubentPath(id, b.type, b.index), markers), Acad::eOk);
    ASSERT_EQ(markers.length(), static_cast<int>(b.markers.size()));
    for (int k = 0; k < markers.length(); ++k) EXPECT_EQ(markers[k], b.markers[k]);
  }
  dim->close();
}

}  // namespace
