// Making chain dimensions from user input: the two-point creation, the arc input, stacking a new
// dimension line next to an existing chain and the object that gives an aligned chain its
// direction.
#include "proxy/ChainCreation.h"

#include <cmath>
#include <memory>
#include <vector>

#include "acadobjects/Angles.h"
#include "acadobjects/CurveHelpers.h"
#include "acadobjects/DocLocks.h"
#include "acadobjects/DocumentServices.h"
#include "acadobjects/UcsPoints.h"
#include "frame/MainPalette.h"
#include "frame/ResourceString.h"
#include "host/db/AcDbArc.h"
#include "host/db/AcDbBlockReference.h"
#include "host/db/AcDbCircle.h"
#include "host/db/AcDbCurve.h"
#include "host/db/AcDbOpenObject.h"
#include "host/db/AcDbPolyline.h"
#include "host/ed/CommandLine.h"
#include "host/ed/EntitySelect.h"
#include "host/ed/UcsTransform.h"
#include "host/ed/UserInput.h"
#include "host/ge/AcGeLine3d.h"
#include "host/ge/AcGeLineSeg3d.h"
#include "host/ge/AcGeMatrix3d.h"
#include "host/win/Window.h"
#include "menus/PopupHandOver.h"
#include "menus/SubEntityPicker.h"
#include "proxy/DimByLine.h"
#include "proxy/QBdim.h"
#include "proxy/QBdimGeomOptions.h"
#include "proxy/QBdimJig.h"
#include "settings/DebugLog.h"
#include "settings/GlobDimOptions.h"
#include "settings/LayerRules.h"
#include "ui/DlgMain.h"

namespace {

const UINT IDS_PROMPT_FIRST_POINT = 32792;
const UINT IDS_PROMPT_SECOND_POINT = 32793;
const UINT IDS_POINTS_EQUAL = 32794;
const UINT IDS_PROMPT_ALIGN_OBJECT = 32827;
const UINT IDS_PROMPT_STACK_SIDE = 32829;
const UINT IDS_PROMPT_ARC_FIRST = 32891;
const UINT IDS_PROMPT_ARC_SECOND = 32894;
const UINT IDS_PROMPT_LEADER_START = 32936;
const int ID_MENU_ADD_POINTS = 32798;
const double kCentreTolerance = 0.0001;

// Closes an object opened for the scope (unless closed earlier).
class OpenedObject {
 public:
  explicit OpenedObject(AcDbObject* object) : object_(object) {}
  ~OpenedObject() { close(); }
  OpenedObject(const OpenedObject&) = delete;
  OpenedObject& operator=(const OpenedObject&) = delete;
  void close() {
    if (object_) object_->close();
    object_ = nullptr;
  }

 private:
  AcDbObject* object_;
};

// Releases the document lock that the creation took.
class UnlockAtEnd {
 public:
  explicit UnlockAtEnd(AcDbDatabase* db) : db_(db) {}
  ~UnlockAtEnd() {
    if (db_) UnlockDB(db_);
  }
  UnlockAtEnd(const UnlockAtEnd&) = delete;
  UnlockAtEnd& operator=(const UnlockAtEnd&) = delete;

 private:
  AcDbDatabase* db_;
};

bool PaletteVisible() { return dlgMyApp && dlgMyApp->IsWindowVisible(); }

// The palette in the chain mode with its mode controls off while the user picks.
void PreparePaletteForChain() {
  if (!dlgMyApp) return;
  if (dlgMyApp->m_iCurrentMode != MODE_DIM) dlgMyApp->AdjustMode(MODE_DIM);
  dlgMyApp->EnablePaletteControls(FALSE);
}

// The first two measured points (UCS); false when an answer is not a point.
bool AskTwoPoints(ads_point p1, ads_point p2) {
  if (acedGetPoint(nullptr, GetResString(IDS_PROMPT_FIRST_POINT), p1) != RTNORM) return false;
  for (;;) {
    if (acedGetPoint(p1, GetResString(IDS_PROMPT_SECOND_POINT), p2) != RTNORM) return false;
    if (!AcGePoint3d(p1[0], p1[1], p1[2]).isEqualTo(AcGePoint3d(p2[0], p2[1], p2[2]))) return true;
    acutPrintf(L"%s", GetResString(IDS_POINTS_EQUAL).GetString());
  }
}

// p moved radially onto the arc's circle; a point at the centre becomes `atCentre` first.
AcGePoint3d OntoArc(const AcGeCircArc3d& arc, AcGePoint3d p, const AcGePoint3d& atCentre) {
  if (p.distanceTo(arc.center()) <= kCentreTolerance) p = atCentre;
  const AcGeVector3d radial = p - arc.center();
  if (radial.isZeroLength()) return p;
  AcGePoint3d onArc;
  if (!MyIntersect(arc, AcGeLine3d(arc.center(), radial), onArc, p)) return p;
  return onArc;
}

// What the arc input asks after the object: the measured points (world) and the circle modes.
struct ArcInput {
  AcGePoint3d p1;
  AcGePoint3d p2;
  bool isCircle = false;    // the object is a circle (the mark the leader input can clear)
  bool circleFlag = false;  // the whole circle is measured from one point
  bool leader = false;      // the chain is a leader on the circle
};

// 1 with the points, 0 when the input ends the step.
int AskArcPoints(AcDbEntity* object, int seg, const AcGePoint3d& a, const AcGePoint3d& b, ArcInput& in) {
  ads_point answer = {0, 0, 0};
  const int first = acedGetPoint(nullptr, GetResString(IDS_PROMPT_ARC_FIRST), answer);
  if (first == RTCAN) return 0;
  if (first == RTNORM) {
    std::unique_ptr<AcGeCircArc3d> arc(Curve2GeArc(object, seg));
    if (!arc) arc.reset(ArcBetweenPoints(object, a, b));
    if (!arc) return 0;
    in.p1 = OntoArc(*arc, UcsToWcs(answer), arc->startPoint());
    const int second = acedGetPoint(nullptr, GetResString(IDS_PROMPT_ARC_SECOND), answer);
    if (second == RTCAN) return 0;
    if (second == RTNORM) {
      in.p2 = OntoArc(*arc, UcsToWcs(answer), arc->endPoint());
    } else if (in.isCircle) {
      in.circleFlag = true;
      in.p2 = in.p1;
    } else {
      in.p2 = b;
    }
    return 1;
  }
  if (!in.isCircle) {
    in.p1 = a;
    in.p2 = b;
    return 1;
  }
  const int leader = acedGetPoint(nullptr, GetResString(IDS_PROMPT_LEADER_START), answer);
  if (leader == RTCAN) return 0;
  if (leader != RTNORM) {
    in.isCircle = false;
    return 1;
  }
  in.leader = true;
  in.circleFlag = true;
  in.p1 = in.p2 = UcsToWcs(answer);
  return 1;
}

// The new arc chain follows its measured curve and takes the circle modes.
void CompleteArcChain(AcDbObjectId chainId, AcDbObjectId objectId, bool circleFlag) {
  AcDbObject* object = nullptr;
  if (acdbOpenObject(object, objectId, AcDb::kForWrite) == Acad::eOk) {
    object->addPersistentReactor(chainId);
    object->close();
  }
  QBdim* chain = nullptr;
  if (acdbOpenObject(chain, chainId, AcDb::kForWrite) != Acad::eOk) return;
  OpenedObject closeChain(chain);
  qbgeom::SetChainInt(*chain, IND_I_ArcDimInputArcIsCircle, circleFlag ? 1 : 0);
  qbgeom::SetChainInt(*chain, IND_I_ArcDimAsCircle, circleFlag ? 1 : 0);
  chain->Regenerate(1);
  chain->AdjustTexts(0);
}

// The line segment of the polyline on which p lies, with a growing tolerance. Where several lie
// within the same tolerance the nearest wins: the steps are coarse against short segments.
bool FindLineSegment(const AcDbPolyline* pline, const AcGePoint3d& p, AcGePoint3d& a, AcGePoint3d& b) {
  const double base = pGlobDimOptions ? qbgeom::GlobalDouble(IND_D_AcadUnits) * 75.0 : 0.01;
  const unsigned int n = pline->numVerts();
  const unsigned int segments = n < 2 ? 0 : (pline->isClosed() ? n : n - 1);
  for (int k = 1; k <= 100; ++k) {
    AcGeTol tol;
    tol.setEqualPoint(base * k);
    bool found = false;
    double nearest = 0.0;
    for (unsigned int i = 0; i < segments; ++i) {
      if (pline->segType(i) != AcDbPolyline::kLine) continue;
      AcGeLineSeg3d seg;
      if (pline->getLineSegAt(i, seg) != Acad::eOk || !seg.isOn(p, tol)) continue;
      const double distance = seg.closestPointTo(p).distanceTo(p);
      if (found && distance >= nearest) continue;
      found = true;
      nearest = distance;
      a = seg.startPoint();
      b = seg.endPoint();
    }
    if (found) return true;
  }
  return false;
}

// The block references of a nested pick (innermost first).
std::vector<AcDbObjectId> ReferenceChain(const resbuf* refs) {
  std::vector<AcDbObjectId> ids;
  for (const resbuf* rb = refs; rb; rb = rb->rbnext) {
    if (rb->restype != RTENAME) continue;
    AcDbObjectId id;
    if (acdbGetObjectId(id, rb->resval.rlname) == Acad::eOk) ids.push_back(id);
  }
  return ids;
}

// p carried out of the references by their positions and rotations (their scales left out).
AcGePoint3d CarryOut(AcGePoint3d p, const std::vector<AcDbObjectId>& refs) {
  for (AcDbObjectId id : refs) {
    AcDbBlockReference* ref = nullptr;
    if (acdbOpenObject(ref, id, AcDb::kForRead) != Acad::eOk) continue;
    p.rotateBy(ref->rotation(), ref->normal());
    p += ref->position() - AcGePoint3d::kOrigin;
    ref->close();
  }
  return p;
}

AcGeMatrix3d MatrixOf(const ads_matrix m) {
  AcGeMatrix3d result;
  for (unsigned int i = 0; i < 4; ++i)
    for (unsigned int j = 0; j < 4; ++j) result(i, j) = m[i][j];
  return result;
}

// The two points an entity gives an aligned chain; false for an entity without a direction.
bool DirectionPoints(AcDbEntity* entity, const AcGePoint3d& pick, AcGePoint3d& a, AcGePoint3d& b) {
  if (QBdim* chain = QBdim::cast(entity)) {
    if (chain->GetExtensions() < 2) return false;
    a = chain->GetPointDim(0);
    b = chain->GetPointDim(1);
    return true;
  }
  if (AcDbPolyline* pline = AcDbPolyline::cast(entity)) return FindLineSegment(pline, pick, a, b);
  AcDbCurve* curve = AcDbCurve::cast(entity);
  if (!curve || curve->isClosed()) return false;
  return curve->getStartPoint(a) == Acad::eOk && curve->getEndPoint(b) == Acad::eOk;
}

}  // namespace

bool CreateChain(int type) {
  const bool noVisiblePalette = !PaletteVisible();
  if (noVisiblePalette) StartApp(false);
  if (!dlgMyApp) return false;
  if (!CheckForbidLayer0()) return false;
  SetFocus(adsw_acadMainWnd());
  PreparePaletteForChain();
  if (qbgeom::GlobalOptInt(IND_OPT_B_DimByLine)) {
    if (pGlobDimOptions) pGlobDimOptions->iBusyState = type;
    MakeDimByLine(pGlobDimOptions ? pGlobDimOptions->iBusyState : type);
    return false;
  }
  HideDlgMain();

  ads_point p1 = {0, 0, 0};
  ads_point p2 = {0, 0, 0};
  if (!AskTwoPoints(p1, p2)) return noVisiblePalette;

  UnlockAll();
  AcDbDatabase* db = CurDwg();
  LockDb(db);
  UnlockAtEnd unlock(db);
  TraceMsg(L"\n  ---- new QBdimJig -------- ");
  QBdimJig jig(UcsToWcs(p1), UcsToWcs(p2), type, AcDbObjectId::kNull, 0);
  jig.dragAcquire();
  TraceMsgF(L"\n  dimObjId=%d ------------- ", static_cast<int>(jig.dimObjId.asOldId()));
  return noVisiblePalette;
}

int ArcChainInput() {
  PreparePaletteForChain();
  HideDlgMain();
  acutPrintf(L"%s", GetResString(IDS_PROMPT_ALIGN_OBJECT).GetString());
  AcDbObjectId objectId;
  int marker = 0;
  AcDbEntity* object = GetSubEnt(objectId, marker);
  if (!object) return 0;
  OpenedObject closeObject(object);
  AcDbCurve* curve = AcDbCurve::cast(object);
  ArcInput in;
  in.isCircle = AcDbCircle::cast(object) != nullptr;
  if (!curve || !(in.isCircle || AcDbArc::cast(object) || AcDbPolyline::cast(object))) return 0;

  // Only a polyline's marker names a piece; arcs and circles are one piece.
  const int seg = AcDbPolyline::cast(object) ? marker - 1 : 0;
  AcGePoint3d a, b;
  if (!GetSegmentEnds(curve, seg, a, b)) return 0;
  if (!AskArcPoints(object, seg, a, b, in)) return 0;
  closeObject.close();
  if (!in.isCircle && in.p1.isEqualTo(in.p2)) return 0;

  AcDbObjectId chainId;
  {
    CDocLockScope lock(CurDwg());
    QBdimJig jig(in.p1, in.p2, DIMTYPE_ARC, objectId, seg);
    jig.dragAcquire();
    chainId = jig.dimObjId;
    if (!chainId.isNull()) CompleteArcChain(chainId, objectId, in.circleFlag);
  }
  if (chainId.isNull()) return 0;
  if (!in.leader) OnPopupCommand(ID_MENU_ADD_POINTS, &chainId);
  return 1;
}

void AttachToChain(QBdim* chain, AcGePoint3d& p, QBdim* other) {
  p = AcGePoint3d::kOrigin;
  if (!pGlobDimOptions || !chain || !other || other->GetExtensions() < 2) return;
  if (chain->IsDimArc()) {
    const AcGePoint3d first = chain->GetPointInput(0);
    const AcGePoint3d d0 = other->GetPointDim(0);
    const AcGePoint3d d1 = other->GetPointDim(1);
    p = first.distanceTo(d1) < first.distanceTo(d0) ? d1 : d0;
    chain->ChangePointMainDim(p, 0);
    return;
  }

  double a = 0.0;
  int side = 1;
  const int factor = chain->GetDirectionAngle(0, a, side);
  ads_point answer = {0, 0, 0};
  if (acedGetPoint(nullptr, GetResString(IDS_PROMPT_STACK_SIDE), answer) == RTNORM) {
    // The side is read across the dimension line: the point is taken onto the extension
    // direction through the other chain's dimension-line point, so its offset along the line
    // does not decide the side.
    const AcGePoint3d dim0 = other->GetPointDim(0);
    AcGeVector3d across = chain->GetExtDirection();
    AcGePoint3d sidePoint = UcsToWcs(answer);
    if (!across.isZeroLength()) {
      across = across.normal();
      sidePoint = dim0 + across * (sidePoint - dim0).dotProduct(across);
    }
    side = -other->GetExtSide(0, a, &sidePoint);
  }
  const double d = chain->ScaledSize(qbgeom::GlobalDouble(IND_D_DimLinesDistance));
  const double degrees = RoundDegrees0(a);
  const double f = (degrees > 90 && degrees < 180) ? -factor : factor;
  AcGeVector3d v(-f * std::sin(a) * d, std::cos(a) * d, 0.0);
  if (side < 0) v = -v;
  p = other->GetPointDim(0) + chain->ToWorld(v);
  chain->ChangePointMainDim(p, 0);
}

int PickAlignObject(AcGePoint3d& p1, AcGePoint3d& p2) {
  ads_name ent = {0, 0};
  ads_point pick = {0, 0, 0};
  ads_matrix xform;
  resbuf* refs = nullptr;
  if (acedNEntSelP(GetResString(IDS_PROMPT_ALIGN_OBJECT), ent, pick, 0, xform, &refs) != RTNORM) {
    if (refs) acutRelRb(refs);
    acutPrintf(L"\nselection failed");
    return 0;
  }
  const std::vector<AcDbObjectId> chainOfRefs = ReferenceChain(refs);
  if (refs) acutRelRb(refs);
  // The pick point in the coordinates of the entity's block.
  AcGePoint3d at = UcsToWcs(pick);
  if (!chainOfRefs.empty()) at.transformBy(MatrixOf(xform).inverse());

  AcDbObjectId id;
  AcDbEntity* entity = nullptr;
  if (acdbGetObjectId(id, ent) != Acad::eOk || acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return 0;
  AcGePoint3d a, b;
  const bool found = DirectionPoints(entity, at, a, b);
  entity->close();
  if (!found) return 0;
  p1 = CarryOut(a, chainOfRefs);
  p2 = CarryOut(b, chainOfRefs);
  return 1;
}

int GetSegmentEnds(AcDbCurve* curve, int seg, AcGePoint3d& a, AcGePoint3d& b) {
  if (!curve) return 0;
  AcDbPolyline* pline = AcDbPolyline::cast(curve);
  if (!pline) {
    curve->getStartPoint(a);
    curve->getEndPoint(b);
    return 1;
  }
  const int n = static_cast<int>(pline->numVerts());
  if (seg < 0 || seg > n - 2) {
    pline->getStartPoint(a);
    pline->getEndPoint(b);
    return 0;
  }
  const AcDbPolyline::SegType type = pline->segType(static_cast<unsigned int>(seg));
  if (type == AcDbPolyline::kLine) return 0;
  if (type != AcDbPolyline::kArc) return 1;
  AcGeCircArc3d arc;
  const Acad::ErrorStatus es = pline->getArcSegAt(static_cast<unsigned int>(seg), arc);
  if (es != Acad::eOk) {
    acutPrintf(L"\nFailed to get segment at %d.  e=%d", seg, static_cast<int>(es));
    return 0;
  }
  a = arc.startPoint();
  b = arc.endPoint();
  return 1;
}
