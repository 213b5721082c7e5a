// QBdimJig: placing the dimension line of a new chain and dragging its further measured points.
#include "proxy/QBdimJig.h"

#include "acadobjects/Angles.h"
#include "acadobjects/Messages.h"
#include "acadobjects/UcsPoints.h"
#include "frame/ResourceString.h"
#include "host/db/AcDbOpenObject.h"
#include "host/ed/CommandLine.h"
#include "host/ed/UcsTransform.h"
#include "host/ed/UserInput.h"
#include "host/mfc/Exceptions.h"
#include "proxy/ChainCreation.h"
#include "proxy/ClickMemory.h"
#include "proxy/QBdim.h"
#include "proxy/QBdimGeomOptions.h"
#include "settings/DebugLog.h"
#include "settings/GlobDimOptions.h"

namespace {

const UINT IDS_PROMPT_DIMLINE = 32795;
const UINT IDS_PROMPT_NTH_POINT = 32797;
const UINT IDS_PROMPT_LEADER_END = 32937;
const UINT IDS_KEYWORDS_POSITION = 32942;
const UINT IDS_PROMPT_POSITION_POINT = 32943;
const UINT IDS_PROMPT_SIDE_POINT = 32944;
const UINT IDS_PROMPT_DIMLINE_OR_POSITION = 32945;
const UINT IDS_MOST_POINTS_REACHED = 32955;

// Null response, no last-point update, 3D points; and the same with other input strings.
const int kPointControls = 138;
const int kPointOrTextControls = 2186;

}  // namespace

// The dimension point starts halfway between the measured points, e.g. (0,0,0) and (10,0,0) give
// (5,0,0). An arc chain stops after construction; a straight one also moves its main dimension
// line through that point and lays out its texts with 'R'.
QBdimJig::QBdimJig(const AcGePoint3d& p1, const AcGePoint3d& p2, int type, AcDbObjectId arcId, int arcSubent) {
  const AcGePoint3d middle = p1 + (p2 - p1) * 0.5;
  m_pKorvex = new QBdim(p1, p2, middle, type, nullptr, arcId, arcSubent, nullptr);
  if (m_pKorvex->IsDimArc()) return;
  m_pKorvex->ChangePointMainDim(middle, 0);
  m_pKorvex->AdjustTexts('R');
}

QBdimJig::~QBdimJig() {
  // Once appended the database owns the chain.
  if (m_pKorvex && m_pKorvex->objectId().isNull()) delete m_pKorvex;
}

bool QBdimJig::IsStraight() const { return m_pKorvex && !m_pKorvex->IsDimArc(); }

AcDbEntity* QBdimJig::entity() const { return m_pKorvex; }

// The sampler changes the chain itself, so nothing is left to do here and the result is always
// true.
Adesk::Boolean QBdimJig::update() { return Adesk::kTrue; }

// Each pass of the loop is one drag. Stage 0 places the dimension line once; after that, every
// stage-1 pass adds an extension and drags it until a point fixes it.
bool QBdimJig::dragAcquire() {
  TraceMsg(L"\n    QBdimJig::dragAcquire - START");
  bool finished = false;
  bool toAppend = false;
  DragStatus status = kCancel;
  while (!finished && m_pKorvex && m_pKorvex->GetExtensions() < kMaxJigExtensions) {
    if (m_iStage == 1) {
      // The new extension starts at the last point moved by 0.01 of m_vectorDim. Clearing
      // m_bPlaced lets the sampler apply even a first sample equal to m_ptLast.
      m_iLastExt = m_pKorvex->AddPointInput(m_ptLast + m_pKorvex->m_vectorDim * 0.01, 1);
      m_bPlaced = false;
      setDispPrompt(GetResString(IDS_PROMPT_NTH_POINT), m_pKorvex->GetExtensions());
    } else {
      BeginPlacement();
    }
    status = SafeDrag();
    TraceMsgF(L"\n======= stat = %d  ========", static_cast<int>(status));
    if (m_iStage == 0) {
      // The keyword's answer placed the line: the pass counts as a point.
      if (status == kKW1 && m_bPlacedByKeyword) status = kNormal;
      // A false result (no point, or ESC while stacking) ends the loop and the chain is deleted
      // below. An arc chain is appended after this single stage.
      toAppend = EndPlacement(status);
      if (!toAppend || !IsStraight()) finished = true;
      else m_iStage = 1;
      continue;
    }
    if (status == kNormal) {
      if (!IsStraight()) finished = true;
      continue;
    }
    // Any status other than a point in stage 1 (cancel, null answer, keyword) ends the input and
    // drops the extension still being dragged.
    FinishPoints(true);
    finished = true;
  }
  // The extension cap ends the input as if the user had finished; the last point stays.
  if (toAppend && !finished && IsStraight() && m_iStage == 1) {
    FinishPoints(false);
    acutPrintf(GetResString(IDS_MOST_POINTS_REACHED).GetString(), kMaxJigExtensions);
  }

  if (toAppend) {
    AppendChain();
  } else {
    delete m_pKorvex;
  }
  // Cleared so that the destructor neither deletes the appended chain nor deletes the discarded
  // one a second time.
  m_pKorvex = nullptr;
  TraceMsg(L"\n    QBdimJig::dragAcquire - STOP");
  return status == kNormal || status == kOther;
}

AcEdJig::DragStatus QBdimJig::SafeDrag() {
  try {
    return drag();
  } catch (CException* e) {
    e->Delete();
  } catch (...) {
  }
  // A failed drag reaches dragAcquire as a cancel: in stage 0 nothing is appended, and in stage 1
  // the dragged extension is dropped.
  ShowMessage(L"Any problem on f. drag...");
  return kCancel;
}

void QBdimJig::BeginPlacement() {
  m_bPlaced = false;
  m_bPlacedByKeyword = false;
  UINT prompt = IDS_PROMPT_DIMLINE;
  // The keyword prompt is chosen under the same test that makes the sampler install the position
  // keyword.
  if (m_pKorvex->IsFullCircleInput()) {
    prompt = IDS_PROMPT_LEADER_END;
  } else if (IsStraight() && qbgeom::ChainDouble(*m_pKorvex, IND_D_DimLineDist) != 0.0) {
    prompt = IDS_PROMPT_DIMLINE_OR_POSITION;
  }
  setDispPrompt(L"%s", GetResString(prompt).GetString());
  StartClickMemory();
}

bool QBdimJig::EndPlacement(DragStatus status) {
  StopClickMemory();
  if (status != kNormal) return false;
  // A line placed by the keyword stands where the user asked: the clicks of its points do not
  // stack it on another chain.
  AcDbObjectId otherId;
  // If the other chain cannot be opened, the new chain is appended on its own.
  if (m_bPlacedByKeyword || !ChainAtLastClick(otherId)) return true;
  QBdim* other = nullptr;
  if (acdbOpenObject(other, otherId, AcDb::kForRead) != Acad::eOk) return true;
  AcGePoint3d p;
  AttachToChain(m_pKorvex, p, other);
  other->close();
  m_ptLast = p;
  // ESC at the side prompt of the stacking ends the creation: the chain is not made.
  return !acedUsrBrk();
}

void QBdimJig::FinishPoints(bool dropDragged) {
  if (dropDragged) m_pKorvex->RemoveDimExt(m_iLastExt);
  m_pKorvex->RemoveDuplicateInputs();
  // Regenerate(-1) re-lays the chain after the removals and, since its type is not 0, copies
  // TextOffset from the global options.
  m_pKorvex->Regenerate(-1);
  if (IsStraight() && qbgeom::GlobalOptInt(IND_OPT_B_AutoPosition)) {
    const int n = m_pKorvex->GetExtensions();
    // With automatic positioning, every segment text from 1 on gets code -8 before AdjustTexts
    // places them.
    for (int i = 1; i < n; ++i) m_pKorvex->SetDimTextCode(i, -8);
  }
  m_pKorvex->AdjustTexts('R');
}

void QBdimJig::AppendChain() {
  try {
    // On an exception the chain's own id is taken, so a chain that did get into the database still
    // counts as appended.
    dimObjId = append();
  } catch (CException* e) {
    e->Delete();
    TraceMsg(L"\n**** ERROR ON  APPEND ");
    acutPrintf(L"\n******* PROBLEM ON APPEND *******");
    dimObjId = m_pKorvex->objectId();
  } catch (...) {
    TraceMsg(L"\n**** ERROR ON  APPEND ");
    acutPrintf(L"\n******* PROBLEM ON APPEND *******");
    dimObjId = m_pKorvex->objectId();
  }
  if (!m_pKorvex->objectId().isNull()) return;
  // Not in the drawing: the chain is still the jig's and goes with it.
  if (dimObjId.isNull()) acutPrintf(L"\n******* PROBLEM ON APPEND *******");
  delete m_pKorvex;
  dimObjId = AcDbObjectId::kNull;
}

AcEdJig::DragStatus QBdimJig::sampler() {
  // The keyword list and input controls are reset on every call. They are widened only in stage 0
  // of a straight chain with a nonzero DimLineDist.
  if (!m_pKorvex) return kCancel;
  const bool straight = IsStraight();
  setKeywordList(L"");
  setUserInputControls(static_cast<UserInputControls>(kPointControls));
  if (m_iStage == 1) {
    setSpecialCursorType(kCrosshair);
  } else if (straight) {
    setSpecialCursorType(kPkfirstOrGrips);
    if (qbgeom::ChainDouble(*m_pKorvex, IND_D_DimLineDist) != 0.0) {
      setKeywordList(GetResString(IDS_KEYWORDS_POSITION));
      setUserInputControls(static_cast<UserInputControls>(kPointOrTextControls));
    }
  }

  AcGePoint3d point;
  DragStatus status = kCancel;
  try {
    status = acquirePoint(point, m_ptLast);
  } catch (CException* e) {
    e->Delete();
    ShowMessage(L"Any problem on 'acquirePoint'...");
    return kCancel;
  } catch (...) {
    ShowMessage(L"Any problem on 'acquirePoint'...");
    return kCancel;
  }
  // Statuses ordered after kKW9 are returned as they are; kKW2 to kKW9 are all handled as kKW1.
  if (status > kKW9) return status;
  if (status > kKW1) status = kKW1;
  // An unchanged point after the first placement gives kNoChange, so the chain is not touched
  // again.
  if (status == kNormal && m_bPlaced && point.isEqualTo(m_ptLast)) return kNoChange;
  // Only the keyword of stage 0 asks for the position. Its answer replaces the sampled point, and
  // the flag lets dragAcquire count the pass as placed.
  if (status == kKW1 && m_iStage == 0 && straight) {
    status = PositionByDistance(point);
    if (status != kNormal) return status;
    m_bPlacedByKeyword = true;
  }
  if (status != kNormal) return status;

  m_ptLast = point;
  m_bPlaced = true;
  if (m_iStage == 1) {
    // SetPointInput may return another index for the dragged point. A non-negative one is kept so
    // the next sample moves the same extension.
    const int k = m_pKorvex->SetPointInput(m_iLastExt, point, 0);
    if (k >= 0) m_iLastExt = k;
    return kNormal;
  }
  TraceMsg(L"\nPRED ChangePointMainDim ");
  m_pKorvex->ChangePointMainDim(point, 0);
  TraceMsg(L"\nPO ChangePointMainDim ");
  // After its main dimension point has moved, an arc chain passes its measured points 1 and 0 back
  // with the flag 1.
  if (!straight) {
    for (int k = 1; k >= 0; --k)
      if (k < m_pKorvex->GetExtensions()) m_pKorvex->SetPointInput(k, m_pKorvex->GetPointInput(k), 1);
  }
  return kNormal;
}

// The line point lies DimLineDist (scaled) from the position point, across the chain direction, on
// the side nearer the second point. Example: direction (1,0,0), normal (0,0,1), scaled distance 8,
// position (0,0,0) and side (3,-5,0) give (0,-8,0). A tie takes the plus side.
AcEdJig::DragStatus QBdimJig::PositionByDistance(AcGePoint3d& point) {
  ads_point position = {0, 0, 0};
  ads_point side = {0, 0, 0};
  if (acedGetPoint(nullptr, GetResString(IDS_PROMPT_POSITION_POINT), position) != RTNORM) return kCancel;
  // The position point is the base of the second prompt. Answering either prompt with anything
  // other than a point cancels.
  if (acedGetPoint(position, GetResString(IDS_PROMPT_SIDE_POINT), side) != RTNORM) return kCancel;
  const AcGePoint3d at = UcsToWcs(position);
  const AcGePoint3d towards = UcsToWcs(side);
  AcGeVector3d v = m_pKorvex->m_vectorDim;
  v.rotateBy(kHalfPi, m_pKorvex->GetNormal());
  if (!v.isZeroLength()) v = v.normal();
  v *= m_pKorvex->ScaledSize(qbgeom::ChainDouble(*m_pKorvex, IND_D_DimLineDist));
  const AcGePoint3d plus = at + v;
  const AcGePoint3d minus = at - v;
  point = towards.distanceTo(minus) < towards.distanceTo(plus) ? minus : plus;
  return kNormal;
}
