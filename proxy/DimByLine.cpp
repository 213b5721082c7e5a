// A chain dimension through every crossing of a fence line with the drawing's curves. The fence is
// asked point by point, put into model space for the moment as a polyline (undo recording off, so
// it leaves nothing to undo), selected against and erased again; the chain then goes through the
// crossings in selection order.
#include "proxy/DimByLine.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "acadobjects/DocLocks.h"
#include "acadobjects/DocumentServices.h"
#include "acadobjects/EntityServices.h"
#include "acadobjects/Messages.h"
#include "acadobjects/UcsPoints.h"
#include "acadobjects/UndoRecording.h"
#include "frame/MainPalette.h"
#include "frame/ResourceString.h"
#include "host/db/AcDb2dPolyline.h"
#include "host/db/AcDbBlockTable.h"
#include "host/db/AcDbCurve.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbObjectId.h"
#include "host/db/AcDbOpenObject.h"
#include "host/db/AcDbPolyline.h"
#include "host/ed/CommandLine.h"
#include "host/ed/SelectionSet.h"
#include "host/ed/UcsTransform.h"
#include "host/ed/UserInput.h"
#include "host/ge/AcGeContext.h"
#include "host/mfc/Exceptions.h"
#include "host/rx/AcadErrorStatusText.h"
#include "proxy/ChainCreation.h"
#include "proxy/ClickMemory.h"
#include "proxy/QBdim.h"
#include "settings/DebugLog.h"
#include "settings/GlobDimOptions.h"

namespace {

const UINT IDS_FENCE_POINT = 32816;
const UINT IDS_NO_CROSSINGS = 32815;
const UINT IDS_DIMLINE_POSITION = 32795;

// A point asked at the command line, in world coordinates. The base point is in world
// coordinates too; null for none.
int AskWorldPoint(const AcGePoint3d* base, UINT promptId, AcGePoint3d& result) {
  ads_point basePoint = {0, 0, 0};
  if (base) {
    const AcGePoint3d b = WcsToUcs(*base);
    basePoint[0] = b.x;
    basePoint[1] = b.y;
    basePoint[2] = b.z;
  }
  ads_point picked = {0, 0, 0};
  const int rc = acedGetPoint(base ? basePoint : nullptr, LoadResString(promptId), picked);
  if (rc == RTNORM) result = UcsToWcs(AcGePoint3d(picked[0], picked[1], picked[2]));
  return rc;
}

// The fence points in world coordinates. Enter ends the input (type 2 ends by itself after two
// points); false for ESC or any other refused input.
bool AskFencePoints(int type, AcGePoint3dArray& points) {
  for (;;) {
    AcGePoint3d p;
    const AcGePoint3d last = points.isEmpty() ? AcGePoint3d() : points.last();
    const int rc = AskWorldPoint(points.isEmpty() ? nullptr : &last, IDS_FENCE_POINT, p);
    if (rc == RTNONE) return true;
    if (rc != RTNORM) return false;
    points.append(p);
    if (type == DIMTYPE_ALIGNED && points.length() == 2) return true;
  }
}

// The fence as a temporary simple 2D polyline (colour index 0) in model space, open for write
// while it lives and erased when the scope ends, whatever happens in between.
class TemporaryFence {
 public:
  explicit TemporaryFence(const AcGePoint3dArray& points) {
    AcGePoint3dArray planar;
    for (int i = 0; i < points.length(); ++i) planar.append(AcGePoint3d(points[i].x, points[i].y, 0.0));
    auto* pline = new AcDb2dPolyline(AcDb::k2dSimplePoly, planar, points[0].z);
    pline->setColorIndex(0);
    AcDbObjectId id;
    if (addToDb(pline, id) != Acad::eOk) {
      delete pline;
      return;
    }
    pline_ = pline;
  }
  ~TemporaryFence() {
    if (!pline_) return;
    pline_->erase();
    pline_->close();
  }
  TemporaryFence(const TemporaryFence&) = delete;
  TemporaryFence& operator=(const TemporaryFence&) = delete;

  AcDbCurve* curve() const { return pline_; }

 private:
  AcDb2dPolyline* pline_ = nullptr;
};

// The click memory of the dimension-line prompt, removed again however the prompt ends.
class ClickMemoryScope {
 public:
  ClickMemoryScope() { StartClickMemory(); }
  ~ClickMemoryScope() { StopClickMemory(); }
  ClickMemoryScope(const ClickMemoryScope&) = delete;
  ClickMemoryScope& operator=(const ClickMemoryScope&) = delete;
};

// The points that make the fence of a curve, in world coordinates: the vertices of a polyline,
// the start and end point of any other curve.
AcGePoint3dArray FenceVertices(const AcDbCurve* curve) {
  AcGePoint3dArray points;
  if (const AcDb2dPolyline* pline = AcDb2dPolyline::cast(curve)) {
    std::unique_ptr<AcDbObjectIterator> it(pline->vertexIterator());
    for (it->start(); !it->done(); it->step())
      if (const AcDb2dVertex* vertex = AcDb2dVertex::cast(it->entity())) points.append(pline->vertexPosition(*vertex));
    return points;
  }
  if (const AcDbPolyline* lw = AcDbPolyline::cast(curve)) {
    for (unsigned int i = 0; i < lw->numVerts(); ++i) {
      AcGePoint3d p;
      if (lw->getPointAt(i, p) == Acad::eOk) points.append(p);
    }
    return points;
  }
  AcGePoint3d start, end;
  if (curve->getStartPoint(start) == Acad::eOk && curve->getEndPoint(end) == Acad::eOk) {
    points.append(start);
    points.append(end);
  }
  return points;
}

// The fence as the point list of a fence selection, in UCS coordinates; the caller frees it.
resbuf* UcsPointList(const AcGePoint3dArray& points) {
  resbuf* head = nullptr;
  resbuf* tail = nullptr;
  for (int i = 0; i < points.length(); ++i) {
    resbuf* rb = acutNewRb(RT3DPOINT);
    const AcGePoint3d p = WcsToUcs(points[i]);
    rb->resval.rpoint[0] = p.x;
    rb->resval.rpoint[1] = p.y;
    rb->resval.rpoint[2] = p.z;
    (tail ? tail->rbnext : head) = rb;
    tail = rb;
  }
  return head;
}

// Appends the crossings of the curve `id` with the fence (both bounded).
void AppendCrossings(AcDbObjectId id, const AcDbCurve* fence, AcGePoint3dArray& points) {
  AcDbEntity* entity = nullptr;
  if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return;
  if (const AcDbCurve* curve = AcDbCurve::cast(entity)) {
    AcGePoint3dArray found;
    if (curve->intersectWith(fence, AcDb::kOnBothOperands, found) == Acad::eOk)
      for (int i = 0; i < found.length(); ++i) points.append(found[i]);
  }
  entity->close();
}

// Removes every point that repeats an earlier one (within the global point tolerance), keeping
// the order. Points are hashed into cells at least one tolerance wide, so a repeat can only lie
// in the same or a neighbouring cell and the work stays linear in the number of points.
void RemoveRepeatedPoints(AcGePoint3dArray& points) {
  const double tol = AcGeContext::gTol.equalPoint();
  const double cell = tol > 1e-6 ? tol : 1e-6;
  struct CellKey {
    int64_t x, y, z;
    bool operator==(const CellKey& o) const { return x == o.x && y == o.y && z == o.z; }
  };
  struct CellHash {
    size_t operator()(const CellKey& k) const {
      const uint64_t h = static_cast<uint64_t>(k.x) * 73856093u ^ static_cast<uint64_t>(k.y) * 19349663u ^
                         static_cast<uint64_t>(k.z) * 83492791u;
      return static_cast<size_t>(h);
    }
  };
  auto coordinate = [cell](double v) {
    const double c = std::floor(v / cell);
    const double limit = 4.0e18;
    return static_cast<int64_t>(c > limit ? limit : (c < -limit ? -limit : c));
  };
  std::unordered_map<CellKey, std::vector<int>, CellHash> cells;
  AcGePoint3dArray kept;
  for (int i = 0; i < points.length(); ++i) {
    const AcGePoint3d& p = points[i];
    const CellKey key = {coordinate(p.x), coordinate(p.y), coordinate(p.z)};
    bool repeated = false;
    for (int64_t dx = -1; dx <= 1 && !repeated; ++dx)
      for (int64_t dy = -1; dy <= 1 && !repeated; ++dy)
        for (int64_t dz = -1; dz <= 1 && !repeated; ++dz) {
          auto found = cells.find({key.x + dx, key.y + dy, key.z + dz});
          if (found == cells.end()) continue;
          for (int k : found->second)
            if (kept[k].isEqualTo(p)) {
              repeated = true;
              break;
            }
        }
    if (repeated) continue;
    cells[key].push_back(kept.length());
    kept.append(p);
  }
  points = kept;
}

// The crossings of the fence with the drawing, repeats dropped. The temporary polyline and the
// switched-off undo recording are gone again when this returns.
bool FenceCrossings(AcDbDatabase* db, const AcGePoint3dArray& fencePoints, AcGePoint3dArray& crossings) {
  {
    UndoRecordingScope undoOff(db, false);
    TemporaryFence fence(fencePoints);
    if (!fence.curve()) return false;
    GetIntersectPoints(fence.curve(), crossings);
  }
  RemoveRepeatedPoints(crossings);
  return true;
}

// The dimension-line point: the position given, or the place next to the chain whose line the
// user clicked at the prompt.
AcGePoint3d DimLinePoint(QBdim* chain, const AcGePoint3d& position) {
  AcGePoint3d p = position;
  AcDbObjectId otherId;
  if (!ChainAtLastClick(otherId)) return p;
  QBdim* other = nullptr;
  if (acdbOpenObject(other, otherId, AcDb::kForRead) != Acad::eOk) return p;
  AttachToChain(chain, p, other);
  other->close();
  return p;
}

// The chain through the crossings with its dimension line at the position, appended to model
// space.
void BuildChain(int type, const AcGePoint3dArray& crossings, const AcGePoint3d& position) {
  std::unique_ptr<QBdim> chain(
      new QBdim(crossings[0], crossings[1], position, type, nullptr, AcDbObjectId::kNull, 0, nullptr));
  for (int k = 2; k < crossings.length(); ++k) chain->AddPointInput(crossings[k], 0);
  chain->ChangePointMainDim(DimLinePoint(chain.get(), position), 0);
  // ESC at a prompt of the building (the direction object, the side of the stacking) ends the
  // step: the chain is not made.
  if (acedUsrBrk()) return;
  chain->AdjustTexts('R');
  AcDbObjectId id;
  const Acad::ErrorStatus es = addToDb(chain.get(), id);
  if (es != Acad::eOk) {
    acutPrintf(L"\nThe chain dimension could not be added to the drawing (%s).", acadErrorStatusText(es));
    return;
  }
  chain.release()->close();
}

void RunDimByLine(int type) {
  HideDlgMain();
  AcGePoint3dArray fencePoints;
  if (!AskFencePoints(type, fencePoints) || fencePoints.length() < 2) return;

  AcDbDatabase* db = CurDwg();
  if (!db) return;
  CDocLockScope lock(db);
  AcGePoint3dArray crossings;
  if (!FenceCrossings(db, fencePoints, crossings)) {
    acutPrintf(L"\nThe cutting line could not be added to the drawing.");
    return;
  }
  if (crossings.length() < 2) {
    ShowMessageId(IDS_NO_CROSSINGS);
    return;
  }

  ShowDlgMain();
  AcGePoint3d position;
  int rc = RTNONE;
  {
    ClickMemoryScope clicks;
    rc = AskWorldPoint(nullptr, IDS_DIMLINE_POSITION, position);
  }
  if (rc != RTNORM) return;
  BuildChain(type, crossings, position);
}

// Shows the palette again however the step ends; ShowDlgMain does nothing when it is shown.
class PaletteBackAtEnd {
 public:
  PaletteBackAtEnd() = default;
  ~PaletteBackAtEnd() { ShowDlgMain(); }
  PaletteBackAtEnd(const PaletteBackAtEnd&) = delete;
  PaletteBackAtEnd& operator=(const PaletteBackAtEnd&) = delete;
};

}  // namespace

void MakeDimByLine(int type) {
  if (!pGlobDimOptions) return;
  if (type < DIMTYPE_HORIZONTAL || type > DIMTYPE_ALIGNED) {
    acutPrintf(L"\nA chain dimension by line needs the type 0, 1 or 2, not %d.", type);
    return;
  }
  try {
    PaletteBackAtEnd palette;
    RunDimByLine(type);
  } catch (CException* e) {
    e->Delete();
    TraceMsg(L"\n*** ERROR ON MakeDimByLine ");
    acutPrintf(L"\n******* PROBLEM ON DIMENSION BY LINE *******");
  } catch (...) {
    TraceMsg(L"\n*** ERROR ON MakeDimByLine ");
    acutPrintf(L"\n******* PROBLEM ON DIMENSION BY LINE *******");
  }
}

void GetIntersectPoints(AcDbCurve* polyline, AcGePoint3dArray& points) {
  if (!polyline) return;
  const AcGePoint3dArray vertices = FenceVertices(polyline);
  if (vertices.length() < 2) return;
  resbuf* list = UcsPointList(vertices);
  ads_name set = {0, 0};
  const int rc = acedSSGet(L"_F", list, nullptr, nullptr, set);
  acutRelRb(list);
  if (rc != RTNORM) return;
  const AcDbObjectId own = polyline->objectId();
  AcDbObjectIdArray crossed;
  TakeSelectionIds(set, crossed);
  for (int i = 0; i < crossed.length(); ++i)
    if (crossed[i] != own) AppendCrossings(crossed[i], polyline, points);
}

Acad::ErrorStatus addToDb(AcDbEntity* entity, AcDbObjectId& id) {
  AcDbDatabase* db = CurDwg();
  AcDbBlockTable* table = nullptr;
  Acad::ErrorStatus es = db ? db->getBlockTable(table, AcDb::kForRead) : Acad::eNoDatabase;
  TraceMsgF(L"\n addToDb 1 es=%d ", static_cast<int>(es));
  if (es != Acad::eOk) return es;
  AcDbBlockTableRecord* space = nullptr;
  es = table->getAt(ACDB_MODEL_SPACE, space, AcDb::kForWrite);
  table->close();
  TraceMsgF(L"\n addToDb 2 es=%d ", static_cast<int>(es));
  if (es != Acad::eOk) return es;
  es = space->appendAcDbEntity(id, entity);
  TraceMsgF(L"\n addToDb appendAcDbEntity es=%d ", static_cast<int>(es));
  space->close();
  return es;
}
