// The deep clone with its id map: references among the cloned objects point at the clones
// whichever comes first; references out of the set stay within a drawing and are dropped across
// drawings; symbol records are found by name or cloned in (with the external-reference names).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/db/AcDbBlockTable.h"
#include "host/db/AcDbCircle.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbLayerTable.h"
#include "host/db/AcDbLine.h"
#include "host/db/AcDbOpenObject.h"
#include "host/db/DeepClone.h"
#include "host/db/SymbolLookup.h"

namespace {

// Adds a layer record of the given name and returns its id. Failures are reported with EXPECT
// rather than ASSERT because gtest's ASSERT macros cannot be used in a function that returns a
// value, so on failure the test goes on with a null id.
AcDbObjectId AddLayer(AcDbDatabase& db, const wchar_t* name) {
  AcDbLayerTable* layers = nullptr;
  EXPECT_EQ(db.getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
  AcDbLayerTableRecord* layer = new AcDbLayerTableRecord;
  layer->setName(name);
  AcDbObjectId id;
  EXPECT_EQ(layers->add(id, layer), Acad::eOk);
  layer->close();
  layers->close();
  return id;
}

// Sets the layer before the entity is appended, then closes both. After the append the entity
// belongs to the database, so the caller keeps only the returned id.
AcDbObjectId Append(AcDbDatabase& db, AcDbEntity* entity, AcDbObjectId layer) {
  AcDbBlockTableRecord* space = nullptr;
  EXPECT_EQ(acdbOpenObject(space, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  entity->setLayer(layer);
  AcDbObjectId id;
  EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
  entity->close();
  space->close();
  return id;
}

// Copies the persistent reactor list into a vector, keeping its order, so a test can compare it
// with EXPECT_EQ against a braced list.
std::vector<AcDbObjectId> Reactors(AcDbObjectId id) {
  AcDbObject* obj = nullptr;
  EXPECT_EQ(acdbOpenObject(obj, id, AcDb::kForRead), Acad::eOk);
  AcDbObjectIdArray list = obj->persistentReactors();
  obj->close();
  return std::vector<AcDbObjectId>(list.begin(), list.end());
}

std::wstring LayerName(AcDbObjectId id) {
  AcDbEntity* e = nullptr;
  EXPECT_EQ(acdbOpenObject(e, id, AcDb::kForRead), Acad::eOk);
  std::wstring name = e->layer();
  e->close();
  return name;
}

// Looks the source id up in the id map. compute fills the pair's value only when the source was
// mapped; otherwise this returns a null id, which the tests check with isNull.
AcDbObjectId CloneOf(const AcDbIdMapping& map, AcDbObjectId source) {
  AcDbIdPair pair(source, AcDbObjectId(), false);
  return map.compute(pair) ? pair.value() : AcDbObjectId();
}

// A line on layer "Walls" followed by a circle that hears it (a persistent reactor of the line,
// appended after it) and by an outsider the line also names, which is not cloned.
struct Source {
  AcDbDatabase db{true, true};
  AcDbObjectId line, circle, outsider;
  // The circle is appended after the line, so the clone makes the line before the circle it refers
  // to. The reactors are added only once all three ids exist.
  Source() {
    AcDbObjectId walls = AddLayer(db, L"Walls");
    line = Append(db, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)), walls);
    circle = Append(db, new AcDbCircle(AcGePoint3d(5, 5, 0), AcGeVector3d::kZAxis, 2), db.layerZero());
    outsider = Append(db, new AcDbCircle(AcGePoint3d(50, 5, 0), AcGeVector3d::kZAxis, 2), db.layerZero());
    AcDbLine* l = nullptr;
    EXPECT_EQ(acdbOpenObject(l, line, AcDb::kForWrite), Acad::eOk);
    l->addPersistentReactor(circle);
    l->addPersistentReactor(outsider);
    l->close();
  }
  // Only the line and the circle are in the set, in that order. Leaving out the outsider makes the
  // line's second reactor a reference out of the set.
  AcDbObjectIdArray set() const {
    AcDbObjectIdArray ids;
    ids.append(line);
    ids.append(circle);
    return ids;
  }
};

// This clones into the same drawing's model space. The outsider is outside the set, so the cloned
// line keeps the outsider's original id, and the layer reference stays on the same Walls record.
TEST(DeepClone, WithinADrawingReferencesFollowTheClonesAndOthersStay) {
  Source src;
  AcDbIdMapping map;
  ASSERT_EQ(zhost::DeepCloneObjects(&src.db, src.set(), src.db.modelSpaceId(), map), Acad::eOk);
  AcDbObjectId line = CloneOf(map, src.line), circle = CloneOf(map, src.circle);
  ASSERT_FALSE(line.isNull());
  ASSERT_FALSE(circle.isNull());
  EXPECT_NE(line, src.line);
  // The circle is cloned after the line: the line's clone still hears the circle's clone.
  EXPECT_EQ(Reactors(line), (std::vector<AcDbObjectId>{circle, src.outsider}));
  EXPECT_EQ(LayerName(line), L"Walls");
}

// Runs the same set into a fresh drawing under two duplicate-record modes. In both modes the
// outsider is dropped from the reactor list, so only the circle's clone remains.
TEST(DeepClone, IntoAnotherDrawingRecordsComeByNameAndOutsidersAreDropped) {
  const struct {
    AcDb::DuplicateRecordCloning drc;
    const wchar_t* layer;
  } cases[] = {{AcDb::kDrcIgnore, L"Walls"}, {AcDb::kDrcXrefMangleName, L"plan|Walls"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layer);
    Source src;
    AcDbDatabase target(true, true);
    AcDbObjectId owner = target.modelSpaceId();
    // In the mangle case the clones are owned by a new block named plan, and the expected layer
    // name plan|Walls carries that name as its prefix.
    if (c.drc == AcDb::kDrcXrefMangleName) {
      AcDbBlockTable* blocks = nullptr;
      ASSERT_EQ(target.getBlockTable(blocks, AcDb::kForWrite), Acad::eOk);
      AcDbBlockTableRecord* xref = new AcDbBlockTableRecord;
      xref->setName(L"plan");
      ASSERT_EQ(blocks->add(owner, xref), Acad::eOk);
      xref->close();
      blocks->close();
    }
    AcDbIdMapping map;
    ASSERT_EQ(zhost::WblockCloneObjects(&src.db, src.set(), owner, map, c.drc), Acad::eOk);
    AcDbObjectId line = CloneOf(map, src.line), circle = CloneOf(map, src.circle);
    ASSERT_EQ(line.database(), &target);
    EXPECT_EQ(Reactors(line), std::vector<AcDbObjectId>{circle});
    EXPECT_EQ(LayerName(line), c.layer);
    EXPECT_EQ(LayerName(circle), L"0") << "layer 0 keeps its name";
    EXPECT_FALSE(zhost::FindRecord(target.layerTableId(), c.layer).isNull());
  }
}

// The target already holds WALLS in upper case. The cloned line lands on that record, not on a new
// Walls, so the name lookup here ignores case.
TEST(DeepClone, AnExistingRecordOfTheNameIsUsedAndObjectsOfAnotherDrawingAreRefused) {
  Source src;
  AcDbDatabase target(true, true);
  AcDbObjectId walls = AddLayer(target, L"WALLS");
  AcDbIdMapping map;
  ASSERT_EQ(zhost::WblockCloneObjects(&src.db, src.set(), target.modelSpaceId(), map, AcDb::kDrcIgnore), Acad::eOk);
  AcDbEntity* line = nullptr;
  ASSERT_EQ(acdbOpenObject(line, CloneOf(map, src.line), AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(line->layerId(), walls);
  line->close();

  AcDbIdMapping other;
  // The ids belong to src.db, not to the database passed in, so the within-drawing clone refuses
  // them.
  EXPECT_EQ(zhost::DeepCloneObjects(&target, src.set(), target.modelSpaceId(), other), Acad::eWrongDatabase);
}

}  // namespace
