// Host dimensions to chains: records taken from the dimensions, grouped by shared extension-line
// points on one dimension line, each group built into a chain; the dimensions of a chain made
// are erased, those of a group without a chain are left as they were.
#include "acadobjects/AcadDimsToChains.h"

#include <cmath>
#include <functional>
#include <utility>

#include "acadobjects/AcadFormatting.h"
#include "acadobjects/ConversionSupport.h"
#include "acadobjects/DocLocks.h"
#include "acadobjects/DocumentServices.h"
#include "acadobjects/EntityServices.h"
#include "acadobjects/NumberFormat.h"
#include "acadobjects/XDataRecords.h"
#include "frame/AppReactors.h"
#include "frame/MainPalette.h"
#include "frame/ResourceString.h"
#include "host/db/AcDbAlignedDimension.h"
#include "host/db/AcDbArc.h"
#include "host/db/AcDbArcDimension.h"
#include "host/db/AcDbBlockReference.h"
#include "host/db/AcDbBlockTable.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbOpenObject.h"
#include "host/db/AcDbPolyline.h"
#include "host/db/AcDbRotatedDimension.h"
#include "host/ed/CommandLine.h"
#include "host/ge/AcGeCircArc3d.h"
#include "host/ge/AcGeContext.h"
#include "host/ge/AcGeMatrix3d.h"
#include "proxy/QBdim.h"
#include "proxy/QBdimGeomOptions.h"
#include "settings/DebugLog.h"
#include "settings/GlobDimOptions.h"
#include "settings/LayerRules.h"
#include "ui/DlgMain.h"

namespace {

const UINT IDS_SELECT_DIMS = 32901;
const UINT IDS_VALID_OBJECTS = 32881;
const UINT IDS_LEFT_ALONE = 33400;
const UINT IDS_NOTHING_CONVERTIBLE = 33401;
// Three tolerances serve three jobs. kPointTol matches extension-line points and tests whether a
// point lies on a dimension line. kDistinct merges input points and decides when a dimension has
// no length. kSameInput pairs the chain's input points back to the record that measured them.
const double kPointTol = 0.001;
const double kDistinct = 0.0001;
const double kSameInput = 0.00001;

AcGeVector3d RotatedDirection(const AcDbRotatedDimension* dim) {
  // The x axis of the entity's coordinate system, turned by the rotation about its z axis.
  const AcGeVector3d normal = dim->normal();
  AcGeVector3d x = AcGeVector3d::kXAxis;
  // Only a dimension on a tilted plane needs its x axis carried into that plane. With the world z
  // normal, kXAxis already lies in it.
  if (!normal.isParallelTo(AcGeVector3d::kZAxis)) x.transformBy(AcGeMatrix3d::planeToWorld(normal));
  // rotateBy turns x in place about the normal, and normal() makes it a unit vector. For example,
  // a rotation of π/2 about world z gives (0,1,0).
  return x.rotateBy(dim->rotation(), normal).normal();
}

// The text a dimension shows of its own: its override, or DIMPOST with "<>" for the value.
CString RecordText(const AcDbDimension* dim, double measurement) {
  CString text(dim->dimensionTextConst());
  // An override is taken as it stands, before DIMPOST is looked at.
  if (!text.IsEmpty()) return text;
  zhost::DimVarValue post;
  // When DIMPOST is missing or not a string, the result is empty, which the rest of the code reads
  // as "no text of its own".
  if (dim->effectiveDimVar(L"DIMPOST", post) != Acad::eOk || post.kind != zhost::DimVarValue::kString) return text;
  const CString pattern(post.s.c_str());
  // A bare "<>" adds nothing, so only a longer pattern that holds "<>" counts. For example, "<>mm"
  // becomes the measurement, formatted with DIMDEC decimals, followed by "mm".
  if (pattern.GetLength() <= 2 || pattern.Find(L"<>") < 0) return text;
  CString result = pattern;
  result.Replace(L"<>", FormatNumber(measurement, dim->dimVarInt(L"DIMDEC")));
  return result;
}

// Copies everything a chain needs out of the open dimension, so the entity can be closed right
// after. iKind follows the codes of the header: 0 rotated, 1 aligned, 3 arc.
std::unique_ptr<DimConvertRecord> RecordOf(const AcDbDimension* dim) {
  auto record = std::make_unique<DimConvertRecord>();
  if (const AcDbRotatedDimension* rotated = AcDbRotatedDimension::cast(dim)) {
    record->iKind = 0;
    record->ptDimLine = rotated->dimLinePoint();
    record->ptFirst = rotated->xLine1Point();
    record->ptSecond = rotated->xLine2Point();
    // A rotated dimension runs along its rotation, not along its extension-line points, which may
    // lie anywhere.
    record->vecDirection = RotatedDirection(rotated);
  } else if (const AcDbAlignedDimension* aligned = AcDbAlignedDimension::cast(dim)) {
    record->iKind = 1;
    record->ptDimLine = aligned->dimLinePoint();
    record->ptFirst = aligned->xLine1Point();
    record->ptSecond = aligned->xLine2Point();
    const AcGeVector3d d = record->ptSecond - record->ptFirst;
    // A dimension of no length has no direction of its own; it can only join by its points.
    record->vecDirection = d.isZeroLength() ? AcGeVector3d::kXAxis : d.normal();
  } else if (const AcDbArcDimension* arc = AcDbArcDimension::cast(dim)) {
    // An arc dimension is matched by arc, centre and radius, never by vecDirection, so the x axis
    // here is only a filler.
    record->iKind = 3;
    record->ptDimLine = arc->arcPoint();
    record->ptFirst = arc->xLine1Point();
    record->ptSecond = arc->xLine2Point();
    record->ptCenter = arc->centerPoint();
    record->vecDirection = AcGeVector3d::kXAxis;
    record->idArc = FindArcForArcDimension(arc);
    // Without its arc, no chain can be built, so the arc dimension gets no record and stays in the
    // drawing.
    if (record->idArc.isNull()) return nullptr;
  } else {
    return nullptr;
  }
  record->idDim = dim->objectId();
  record->ptText = dim->textPosition();
  const double measurement = dim->measurement();
  record->strText = RecordText(dim, measurement);
  // For a marked dimension, the option set is read from its xdata. A text equal to what the
  // formatting would write is cleared, so the chain shows its own measurement instead of a frozen
  // user text. bHasOptions needs both ints and reals to be present.
  if (IsZenkoraObject(dim)) {
    GetXData(dim, XDATA_APP_DATA, &record->arrayString, &record->arrayInt, &record->arrayDouble);
    record->bHasOptions = record->arrayInt.GetSize() > 0 && record->arrayDouble.GetSize() > 0;
    if (record->bHasOptions &&
        record->strText == FormattedDimensionText(dim, record->arrayString, record->arrayInt, record->arrayDouble))
      record->strText.Empty();
  }
  // A dimension measuring about nothing (at most 0.00001) that also has no text gives no record.
  if (measurement <= 0.00001 && record->strText.IsEmpty()) return nullptr;
  return record;
}

// True when p lies on the line through `on` along the unit vector d.
bool OnLine(const AcGePoint3d& p, const AcGePoint3d& on, const AcGeVector3d& d) {
  // With d a unit vector, the length of the cross product is the distance from p to the line. For
  // example, p=(0,0.0005,0), on=(0,0,0) and d=(1,0,0) give 0.0005, which is on the line.
  return (p - on).crossProduct(d).length() <= kPointTol;
}

// isParallelTo also accepts opposite vectors, so a dimension drawn right to left matches one drawn
// left to right.
bool SameDirection(const AcGeVector3d& a, const AcGeVector3d& b) {
  // A dimension drawn from the other end measures the same run.
  return a.isParallelTo(b);
}

bool Near(const AcGePoint3d& a, const AcGePoint3d& b, double tol) { return a.distanceTo(b) <= tol; }

// Straight dimensions share a dimension line; arc dimensions the arc and the radius of their
// dimension arc (an arc has no one direction to compare).
bool OnSameDimensionLine(const DimConvertRecord& head, const DimConvertRecord& r) {
  // An arc dimension and a straight one never share a run.
  if ((head.iKind == 3) != (r.iKind == 3)) return false;
  // Arc dimensions must measure the same arc, about the same centre, and their dimension arcs must
  // have equal radii within kPointTol.
  if (head.iKind == 3)
    return head.idArc == r.idArc && Near(head.ptCenter, r.ptCenter, kPointTol) &&
           std::fabs(head.ptDimLine.distanceTo(head.ptCenter) - r.ptDimLine.distanceTo(r.ptCenter)) <= kPointTol;
  // Each record is compared with the head only, not with the record it joins, so the whole run
  // stays on the head's line.
  return SameDirection(head.vecDirection, r.vecDirection) && OnLine(r.ptDimLine, head.ptDimLine, head.vecDirection);
}

// One scan of the records after `first` for those that share an end of the run; each moves that
// end on and joins `members`, and `group` too when it has a length. True when any joined.
bool JoinOnce(DimConvertRecords& records, size_t first, AcGePoint3d& a, AcGePoint3d& b,
              std::vector<DimConvertRecord*>& group, std::vector<DimConvertRecord*>& members) {
  // a and b are the two open ends of the run. A record that shares one of them moves that end to
  // its other point. For example, with head (0,0)-(10,0), a=(0,0) and b=(10,0), a record
  // (10,0)-(25,0) matches b by ptFirst and moves b to (25,0).
  const DimConvertRecord& head = *records[first];
  bool joined = false;
  for (size_t j = first + 1; j < records.size(); ++j) {
    DimConvertRecord& r = *records[j];
    // Every record before `first` is already used, either as an earlier head or as a joined
    // member, so the scan starts after it.
    if (r.bUsed || !OnSameDimensionLine(head, r)) continue;
    if (Near(a, r.ptFirst, kPointTol)) a = r.ptSecond;
    else if (Near(a, r.ptSecond, kPointTol)) a = r.ptFirst;
    else if (Near(b, r.ptFirst, kPointTol)) b = r.ptSecond;
    else if (Near(b, r.ptSecond, kPointTol)) b = r.ptFirst;
    else continue;
    r.bUsed = true;
    joined = true;
    members.push_back(&r);
    // A record of no length is still a member and is erased with the run. Its points are the same,
    // so the end it matched does not move, and it adds no input point.
    if (!Near(r.ptFirst, r.ptSecond, kDistinct)) group.push_back(&r);
  }
  // The caller repeats the scan until it joins nothing, so a record listed before its link in the
  // run is taken on a later pass.
  return joined;
}

// Each dimension is opened for read and upgraded to erase it. One that fails to open or upgrade is
// skipped and stays in the drawing. The caller holds the document lock.
void EraseDimensions(const std::vector<DimConvertRecord*>& records) {
  for (const DimConvertRecord* r : records) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, r->idDim, AcDb::kForRead) != Acad::eOk) continue;
    if (entity->upgradeOpen() == Acad::eOk) entity->erase();
    entity->close();
  }
}

// Returns the distinct extension-line points in the order they were first met: the head's two,
// then those of each joined record. For example, head 10–25 then a record 0–10 gives 10, 25, 0.
AcGePoint3dArray InputPoints(const std::vector<DimConvertRecord*>& group) {
  AcGePoint3dArray points;
  auto add = [&points](const AcGePoint3d& p) {
    for (int k = 0; k < points.length(); ++k)
      if (Near(points[k], p, kDistinct)) return;
    points.append(p);
  };
  for (const DimConvertRecord* r : group) {
    add(r->ptFirst);
    add(r->ptSecond);
  }
  return points;
}

// The record measuring the input points p and q, in either order.
const DimConvertRecord* RecordBetween(const std::vector<DimConvertRecord*>& group, const AcGePoint3d& p,
                                      const AcGePoint3d& q) {
  // The first matching record wins. Null comes back when no single record measured that pair of
  // neighbouring inputs.
  for (const DimConvertRecord* r : group) {
    if ((Near(r->ptFirst, p, kSameInput) && Near(r->ptSecond, q, kSameInput)) ||
        (Near(r->ptFirst, q, kSameInput) && Near(r->ptSecond, p, kSameInput)))
      return r;
  }
  return nullptr;
}

void KeepTextsAndPlaces(QBdim& chain, const std::vector<DimConvertRecord*>& group, bool keepText, bool keepPos) {
  // h is the set's text height (IND_D_TextHeight divided by 10), scaled by the chain, and is used
  // for the text shift below.
  const double h = chain.ScaledSize(qbgeom::ChainDouble(chain, IND_D_TextHeight) / 10.0);
  // Segment i lies between inputs i-1 and i, so i starts at 1.
  for (int i = 1; i < chain.GetExtensions(); ++i) {
    const DimConvertRecord* r = RecordBetween(group, chain.GetPointInput(i - 1), chain.GetPointInput(i));
    if (!r) continue;
    if (keepPos) {
      AcGePoint3d at = r->ptText;
      // The text goes to where the dimension had it, then is shifted by half a text height with
      // "S".
      chain.SetPointText(i, at, 0);
      chain.MoveText(i, h / 2.0, L"S");
    }
    // An empty strText means the dimension had no user text of its own, so the chain keeps its own
    // text there.
    if (keepText && !r->strText.IsEmpty()) chain.SetUserText(i, UserTextOfDimensionText(r->strText));
  }
}

Acad::ErrorStatus AppendToOwner(AcDbObjectId owner, QBdim* chain) {
  AcDbObjectId blockId = owner;
  // A null owner means model space of the current drawing. Without a drawing, eNoDatabase is
  // returned and nothing is appended.
  if (blockId.isNull()) {
    AcDbDatabase* db = CurDwg();
    if (!db) return Acad::eNoDatabase;
    blockId = db->modelSpaceId();
  }
  return AppendTo(blockId, chain);
}

// The selection or, with "AllDwg", the whole model space.
void TakeEntities(bool ask, const CConvertSwitches& s, AcDbObjectIdArray& ids) {
  // The whole drawing is taken only when the switch is on and WholeDrawingWanted agrees. Block
  // references are added only with bReadBlocks.
  if (s.bAllDwg && WholeDrawingWanted(ask)) {
    ModelSpaceEntitiesOf(AcDbRotatedDimension::desc(), ids);
    ModelSpaceEntitiesOf(AcDbAlignedDimension::desc(), ids);
    ModelSpaceEntitiesOf(AcDbArcDimension::desc(), ids);
    if (s.bReadBlocks) ModelSpaceEntitiesOf(AcDbBlockReference::desc(), ids);
    return;
  }
  // The "*DIMENSION*" filter can also bring in kinds that RecordOf refuses. They give no record.
  SelectByType(ids, GetResString(IDS_SELECT_DIMS), L"*DIMENSION*", s.bReadBlocks ? L"INSERT" : nullptr);
}

void RecordsOfIds(const AcDbObjectIdArray& ids, bool readBlocks, DimConvertRecords& records, int& counter) {
  for (int k = 0; k < ids.length(); ++k) {
    AcDbEntity* entity = nullptr;
    // Objects that cannot be opened are skipped. Each is closed right after its record is made,
    // since the record holds only copies and ids.
    if (acdbOpenObject(entity, ids[k], AcDb::kForRead) != Acad::eOk || !entity) continue;
    std::unique_ptr<DimConvertRecord> record = Acad2Zenkora(entity, readBlocks, counter);
    entity->close();
    if (record) records.push_back(std::move(record));
  }
}

}  // namespace

std::unique_ptr<DimConvertRecord> Acad2Zenkora(AcDbEntity* entity, bool readBlocks, int& counter) {
  if (!entity) return nullptr;
  // A block reference is not recorded itself. The dimensions of its definition are grouped at once
  // into chains owned by that definition, and its own references are read the same way through
  // RecordsOfIds.
  if (readBlocks && AcDbBlockReference::cast(entity)) {
    AcDbObjectId blockId;
    AcDbObjectIdArray contents;
    if (!BlockContents(entity->objectId(), blockId, contents)) return nullptr;
    DimConvertRecords records;
    RecordsOfIds(contents, readBlocks, records, counter);
    // Chains made inside the definition are added to `counter`, which is how the caller can report
    // them even though no record comes back.
    counter += GroupDimsIntoChains(records, blockId);
    return nullptr;
  }
  const AcDbDimension* dim = AcDbDimension::cast(entity);
  // Entities that are neither a block reference read here nor a dimension give null.
  return dim ? RecordOf(dim) : nullptr;
}

namespace {

// Calls `visit` with every entity of model space (open for read) until it returns true.
void WalkModelSpace(AcDbDatabase* db, const std::function<bool(AcDbEntity*)>& visit) {
  AcDbBlockTableRecord* space = nullptr;
  if (!db || acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk) return;
  AcDbBlockTableRecordIterator* it = nullptr;
  // The walk runs on the iterator after the block record is closed. Each entity is open for read
  // only while `visit` runs. Entities that fail to open are skipped, and a true from `visit` ends
  // the walk.
  space->newIterator(it);
  space->close();
  bool done = false;
  for (; it && !it->done() && !done; it->step()) {
    AcDbEntity* entity = nullptr;
    if (it->getEntity(entity, AcDb::kForRead) != Acad::eOk) continue;
    done = visit(entity);
    entity->close();
  }
  delete it;
}

}  // namespace

AcDbObjectId FindArcForArcDimension(const AcDbArcDimension* dim) {
  if (!dim) return AcDbObjectId::kNull;
  // The dimension's own database is used, else the current drawing.
  AcDbDatabase* db = dim->database() ? dim->database() : CurDwg();
  const AcGePoint3d centre = dim->centerPoint();
  // isEqualTo compares with the host's default tolerance, not kPointTol.
  auto isEnd = [&](const AcGePoint3d& p) { return p.isEqualTo(dim->xLine1Point()) || p.isEqualTo(dim->xLine2Point()); };
  // Arcs first: one made for an earlier dimension of the same polyline arc is found again.
  AcDbObjectId found;
  WalkModelSpace(db, [&](AcDbEntity* entity) {
    const AcDbArc* arc = AcDbArc::cast(entity);
    AcGePoint3d start, end;
    if (!arc || !arc->center().isEqualTo(centre) || arc->getStartPoint(start) != Acad::eOk ||
        arc->getEndPoint(end) != Acad::eOk || !(isEnd(start) || isEnd(end)))
      return false;
    found = arc->objectId();
    return true;
  });
  if (!found.isNull()) return found;
  AcGeCircArc3d segment;
  bool fromPolyline = false;
  // Second pass: only bulged polyline segments (bulge not 0) about the same centre, with an end at
  // an extension-line point. The first such segment ends the walk.
  WalkModelSpace(db, [&](AcDbEntity* entity) {
    const AcDbPolyline* pline = AcDbPolyline::cast(entity);
    for (unsigned int k = 0; pline && k < pline->numVerts() && !fromPolyline; ++k) {
      double bulge = 0.0;
      if (pline->getBulgeAt(k, bulge) != Acad::eOk || bulge == 0.0) continue;
      AcGeCircArc3d piece;
      if (pline->getArcSegAt(k, piece) != Acad::eOk || !piece.center().isEqualTo(centre)) continue;
      if (!isEnd(piece.startPoint()) && !isEnd(piece.endPoint())) continue;
      segment = piece;
      fromPolyline = true;
    }
    return fromPolyline;
  });
  // Here `found` is still null, so neither pass found an arc.
  if (!fromPolyline) return found;
  // The polyline's arc segment as an arc of its own about the drawing's z axis, counter-clockwise:
  // a clockwise segment (its normal down) runs from its end to its start.
  const AcGeVector3d normal = AcGeVector3d::kZAxis;
  // Angles are measured from world x about world z. For example, a counter-clockwise segment from
  // (r,0) to (0,r) gives from 0 and to π/2. Drawn clockwise from (0,r) to (r,0), it gives π/2 and
  // 0, the swap restores 0 and π/2, and the result is the same arc.
  double from = AcGeVector3d::kXAxis.angleTo(segment.startPoint() - centre, normal);
  double to = AcGeVector3d::kXAxis.angleTo(segment.endPoint() - centre, normal);
  if (segment.normal().dotProduct(normal) < 0) std::swap(from, to);
  auto* arc = new AcDbArc(centre, normal, segment.radius(), from, to);
  AcDbObjectId id;
  AcDbBlockTableRecord* model = nullptr;
  // Until appendAcDbEntity succeeds, the new arc belongs to this code and is deleted on each
  // failure.
  if (acdbOpenObject(model, db->modelSpaceId(), AcDb::kForWrite) != Acad::eOk) {
    delete arc;
    return AcDbObjectId::kNull;
  }
  const Acad::ErrorStatus es = model->appendAcDbEntity(id, arc);
  model->close();
  if (es != Acad::eOk) {
    delete arc;
    return AcDbObjectId::kNull;
  }
  // Once appended, the database owns the arc, and it is only closed here.
  arc->close();
  return id;
}

bool MakeZenkoraDim(const std::vector<DimConvertRecord*>& group, AcDbObjectId owner, bool keepText, bool keepPos) {
  if (group.empty()) return false;
  const AcGePoint3dArray points = InputPoints(group);
  // Without the palette, or when CheckForbidLayer0 refuses, no chain is made and the run stays as
  // it was.
  if (!dlgMyApp || !CheckForbidLayer0()) return false;
  // A group holding only records with a length yields at least two points, but the constructor
  // needs two, so this is checked again.
  if (points.length() < 2) return false;
  AcDbDatabase* db = CurDwg();
  CDocLockScope lock(db);
  // The chain is built with the palette in dimension mode.
  if (dlgMyApp->m_iCurrentMode != MODE_DIM) dlgMyApp->AdjustMode(MODE_DIM);
  const DimConvertRecord& first = *group.front();
  const DimConvertRecord& last = *group.back();
  // All records of a group share the head's kind (OnSameDimensionLine), so the last record's kind
  // is the group's kind.
  const bool arc = last.iKind == 3;
  const AcGeMatrix3d world;
  // The chain starts from the first two input points, the first record's dimension-line point and
  // direction, and an identity matrix. The arc id is passed only for arc chains.
  std::unique_ptr<QBdim> chain(new QBdim(points[0], points[1], first.ptDimLine, arc ? DIMTYPE_ARC : DIMTYPE_ALIGNED,
                                         &first.vecDirection, arc ? last.idArc : AcDbObjectId::kNull, 0, &world));
  if (arc && chain->m_arcPoints.length() > 3) chain->m_arcPoints[3] = last.ptCenter;
  // Only the first record's option set is copied, and only when it has one.
  if (first.bHasOptions) {
    chain->arrayString.Copy(first.arrayString);
    chain->arrayInt.Copy(first.arrayInt);
    chain->arrayDouble.Copy(first.arrayDouble);
  }
  // The other points follow in InputPoints order, after points 0 and 1 already given to the
  // constructor.
  for (int k = 2; k < points.length(); ++k) chain->AddPointInput(points[k], 0);
  chain->ChangePointMainDim(first.ptDimLine, 0);
  chain->AdjustTexts(0);
  if (keepText || keepPos) KeepTextsAndPlaces(*chain, group, keepText, keepPos);
  // The unique_ptr still owns the chain, so on failure it is deleted here.
  const Acad::ErrorStatus es = AppendToOwner(owner, chain.get());
  if (es != Acad::eOk) {
    TraceMsgF(L"MakeZenkoraDim: the chain could not be appended (%d)\n", static_cast<int>(es));
    return false;
  }
  // After a successful append, the database owns the chain. It is released, refreshed and closed.
  QBdim* appended = chain.release();
  appended->DimRefresh(0);
  appended->close();
  return true;
}

int GroupDimsIntoChains(DimConvertRecords& records, AcDbObjectId owner, int* leftAlone) {
  const CConvertSwitches s = CConvertSwitches::Read();
  std::vector<DimConvertRecord*> converted;
  int chains = 0;
  int kept = 0;
  // Records are taken as heads in their order. Every unused record starts a run, even if nothing
  // joins it.
  for (size_t i = 0; i < records.size(); ++i) {
    DimConvertRecord& head = *records[i];
    if (head.bUsed) continue;
    head.bUsed = true;
    // `members`: every dimension of the run; `group`: those with a length, which give points.
    std::vector<DimConvertRecord*> group{&head};
    std::vector<DimConvertRecord*> members{&head};
    AcGePoint3d a = head.ptFirst;
    AcGePoint3d b = head.ptSecond;
    // For example, take A (0–10), B (25–40) and C (10–25) in that order. The first pass from A
    // skips B, then joins C and moves b to 25. The second pass joins B and moves b to 40. The
    // third joins nothing.
    while (JoinOnce(records, i, a, b, group, members)) {
    }
    // The members are only collected here. Erasing waits until every run is built.
    if (MakeZenkoraDim(group, owner, s.bKeepText, s.bKeepPos)) {
      ++chains;
      converted.insert(converted.end(), members.begin(), members.end());
    } else {
      // A run that makes no chain stays in the drawing as it is.
      kept += static_cast<int>(members.size());
    }
  }
  {
    CDocLockScope lock(CurDwg());
    EraseDimensions(converted);
  }
  // Left-alone dimensions are reported on the command line, and their count is also added to
  // `leftAlone` when given.
  if (kept > 0) acutPrintf(GetResString(IDS_LEFT_ALONE), kept);
  if (leftAlone) *leftAlone += kept;
  // The caller's records are freed. Pointers into them held elsewhere are no longer valid.
  records.clear();
  return chains;
}

int ConvertDimsAcad2Zenkora(bool ask) {
  // The palette must exist, or be started hidden, before anything is read.
  if (!dlgMyApp && !StartApp(false)) return 0;
  AcDbDatabase* db = CurDwg();
  if (!db) return 0;
  CDocLockScope lock(db);
  const CConvertSwitches s = CConvertSwitches::Read();
  AcDbObjectIdArray ids;
  TakeEntities(ask, s, ids);
  // Reactors are paused during the conversion, and the previous value is restored at the end.
  const int oldPause = bReactorPaused;
  bReactorPaused = 1;
  int counter = 0;
  DimConvertRecords records;
  RecordsOfIds(ids, s.bReadBlocks, records, counter);
  // This message appears only when neither a record nor a chain from a block came out of the
  // input.
  if (records.empty() && counter == 0) acutPrintf(GetResString(IDS_NOTHING_CONVERTIBLE));
  counter += GroupDimsIntoChains(records, AcDbObjectId::kNull);
  // The printed total includes the chains made inside block definitions.
  acutPrintf(GetResString(IDS_VALID_OBJECTS), counter);
  bReactorPaused = oldPause;
  DwgRefresh();
  return counter;
}
