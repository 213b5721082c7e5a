// The sub-entity pickers on a real drawing: the part of a chain and of a polyline that a pick
// hits, objects the chain picker does not take, Enter, and the decoding of chain markers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbLayerTable.h"
#include "host/db/AcDbLine.h"
#include "host/db/AcDbPolyline.h"
#include "host/ed/DrawCommands.h"
#include "host/ed/SelectionSet.h"
#include "host/ge/AcGePoint2d.h"
#include "menus/SubEntityPicker.h"
#include "host/win/TextConv.h"
#include "proxy/QBdim.h"
#include "proxy/QBdimHeight.h"
#include "tests/support/CurrentDocument.h"
#include "tests/support/ModuleTestEnvironment.h"
#include "tests/support/ScriptedInput.h"
#include "tests/support/TempDir.h"

namespace {

// The fixture opens only a drawing, without starting the app or registering commands. It holds a
// chain, a polyline, a line, and a locked layer that no entity uses until a test moves one onto
// it.
class SubEntityPicker : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!QBdim::desc()) QBdim::rxInit();
    ASSERT_TRUE(doc_.open());
    db_ = doc_.database();
    // A chain 0 / 10 / 20 on y = 0 with its dimension line at y = 5.
    auto* chain = new QBdim({0, 0, 0}, {10, 0, 0}, {0, 5, 0}, DIMTYPE_HORIZONTAL, nullptr, AcDbObjectId(), 0, nullptr);
    chain->AddPointInput({20, 0, 0}, 0);
    chainId_ = Add(chain);
    // The vertices are (0,50), (10,50) and (10,60), so the second segment is the vertical leg from
    // y = 50 to 60.
    auto* pline = new AcDbPolyline;
    pline->addVertexAt(0, AcGePoint2d(0, 50));
    pline->addVertexAt(1, AcGePoint2d(10, 50));
    pline->addVertexAt(2, AcGePoint2d(10, 60));
    plineId_ = Add(pline);
    // The line lies well away from the chain and the polyline, so a pick at 55,0 can hit nothing
    // but the line.
    lineId_ = Add(new AcDbLine(AcGePoint3d(50, 0, 0), AcGePoint3d(60, 0, 0)));
    AddLockedLayer(L"LOCKED");
  }
  void AddLockedLayer(const wchar_t* name) {
    zktest::DocumentWriteLock lock(db_);
    AcDbLayerTable* table = nullptr;
    ASSERT_EQ(db_->getLayerTable(table, AcDb::kForWrite), Acad::eOk);
    auto* layer = new AcDbLayerTableRecord;
    layer->setName(name);
    layer->setIsLocked(true);
    ASSERT_EQ(table->add(layer), Acad::eOk);
    layer->close();
    table->close();
  }
  // EXPECT is used instead of ASSERT because ASSERT cannot be used in a function that returns a
  // value.
  AcDbObjectId Add(AcDbEntity* entity) {
    zktest::DocumentWriteLock lock(db_);
    AcDbObjectId id;
    EXPECT_EQ(zhost::AppendEntity(db_, entity, true, &id), Acad::eOk);
    return id;
  }

  zktest::TempDir dir_;
  zktest::ModuleTestEnvironment env_{dir_, "subentpicker-test.arx"};
  zktest::CurrentDocument doc_;
  AcDbDatabase* db_ = nullptr;
  AcDbObjectId chainId_, plineId_, lineId_;
};

TEST_F(SubEntityPicker, ChainPickGivesThePartAndItsKind) {
  AcDbObjectId id;
  int part = -1, marker = 0;
  QBdim* chain = nullptr;
  // The dimension line of segment 2; a miss first, which asks again.
  zktest::WithAnswers({L"30,30", L"15,5"}, [&] { chain = GetKorvexSubEnt(id, part, marker, nullptr); });
  ASSERT_NE(chain, nullptr);
  chain->close();
  EXPECT_EQ(id, chainId_);
  EXPECT_EQ(part, 2);
  EXPECT_EQ(marker, MARKER_KIND_DIMLINE);
}

TEST_F(SubEntityPicker, ChainPickerPassesOverOtherObjectsAndEndsOnEnter) {
  AcDbObjectId id;
  int part = 0, marker = 0;
  QBdim* chain = nullptr;
  // The line is filtered out (nothing found, asked again), then Enter.
  zktest::WithAnswers({L"55,0", L""}, [&] { chain = GetKorvexSubEnt(id, part, marker, nullptr); });
  EXPECT_EQ(chain, nullptr);
  EXPECT_TRUE(id.isNull());
  EXPECT_EQ(part, -1);
  EXPECT_EQ(marker, RTERROR);
}

TEST_F(SubEntityPicker, AnyObjectPickGivesThePolylineSegmentFromOne) {
  AcDbObjectId id;
  int marker = 0;
  AcDbEntity* entity = nullptr;
  // The point 10,55 lies on the vertical leg, which the picker reports as segment 2.
  zktest::WithAnswers({L"10,55"}, [&] { entity = GetSubEnt(id, marker); });
  ASSERT_NE(entity, nullptr);
  entity->close();
  EXPECT_EQ(id, plineId_);
  EXPECT_EQ(marker, 2);
  // ESC leaves RTCAN in the marker, while Enter on the chain picker leaves RTERROR.
  zktest::WithAnswers({L"*cancel*"}, [&] { entity = GetSubEnt(id, marker); });
  EXPECT_EQ(entity, nullptr);
  EXPECT_EQ(marker, RTCAN);
}

TEST_F(SubEntityPicker, HeightMarkPickTakesTheImpliedSelectionAndRefusesWhatItMustNot) {
  if (!QBdimHeight::desc()) QBdimHeight::rxInit();
  const AcDbObjectId markId = Add(new QBdimHeight);
  struct Case {
    const char* name;
    AcDbObjectId implied;  // the selection the click that opened the menu left
    std::vector<std::wstring> answers;
    bool locked;
    bool found;
    int marker;
  };
  const std::vector<Case> cases = {
      {"the implied selection", markId, {}, false, true, 0},
      {"another object", AcDbObjectId::kNull, {L"55,0"}, false, false, 0},
      {"ESC", AcDbObjectId::kNull, {L"*cancel*"}, false, false, RTCAN},
      {"Enter", AcDbObjectId::kNull, {L""}, false, false, RTERROR},
      {"on a locked layer", markId, {}, true, false, 0},
  };
  // All cases share one height mark. Each case therefore sets the implied selection and the mark's
  // layer again, so nothing carries over from the case before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ads_name pick = {0, 0};
    if (!c.implied.isNull()) {
      ASSERT_EQ(zhost::NewSelectionSet({c.implied}, pick), RTNORM);
      acedSSSetFirst(pick, nullptr);
      acedSSFree(pick);
    }
    {
      zktest::DocumentWriteLock lock(db_);
      AcDbEntity* mark = nullptr;
      ASSERT_EQ(acdbOpenObject(mark, markId, AcDb::kForWrite), Acad::eOk);
      mark->setLayer(c.locked ? L"LOCKED" : L"0");
      mark->close();
    }
    AcDbObjectId id;
    // The marker starts at -7, so an expected 0 proves that the picker wrote the marker.
    int marker = -7;
    QBdimHeight* found = nullptr;
    const std::wstring out = zktest::WithAnswers(c.answers, [&] { found = GetHDimSubEnt(id, marker, nullptr); });
    EXPECT_EQ(found != nullptr, c.found) << zhost::ToUtf8(out);
    if (found) {
      EXPECT_EQ(id, markId);
      found->close();
    }
    EXPECT_EQ(marker, c.marker);
  }
}

// The table fixes the part and kind for small markers and for markers of 1000 and above. Part and
// kind start at -1, so each case shows that both were written.
TEST(ChainMarker, DecodesPartAndKind) {
  struct Case {
    int marker, part, kind;
  };
  const Case cases[] = {{1001, 0, 1}, {1, 0, 1}, {5, 1, 2}, {9, 2, 3}, {999, 332, 3}, {2000, 666, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.marker);
    int part = -1, kind = -1;
    DecodeChainMarker(c.marker, part, kind);
    EXPECT_EQ(part, c.part);
    EXPECT_EQ(kind, c.kind);
  }
}

}  // namespace
