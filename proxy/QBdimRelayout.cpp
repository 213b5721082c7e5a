// Re-laying a whole chain after its geometry or its options changed: DimRefresh (geometry and
// text repair), Regenerate (options, scale or palette changes) and Refresh (after an editor
// command moved what the chain measures).
#include <vector>

#include "acadobjects/CurveHelpers.h"
#include "acadobjects/DocLocks.h"
#include "acadobjects/EntityServices.h"
#include "frame/MainPalette.h"
#include "host/db/AcDbHostApplicationServices.h"
#include "host/ed/CommandLine.h"
#include "host/ge/AcGeLineSeg3d.h"
#include "host/mfc/Exceptions.h"
#include "proxy/QBdim.h"
#include "proxy/QBdimGeomOptions.h"
#include "settings/DebugLog.h"
#include "settings/GlobDimOptions.h"
#include "ui/DlgMain.h"

namespace {

AcDbDatabase* ChainDatabase(QBdim& dim) {
  // A chain not yet in a database works in the host's working database.
  return dim.database() ? dim.database() : acdbHostApplicationServices()->workingDatabase();
}

std::vector<AcGePoint3d> TextPoints(const QBdim& dim) {
  // Taken before the inputs are set again, so the texts can be put back at their old points
  // afterwards.
  std::vector<AcGePoint3d> points;
  for (int k = 0; k < dim.GetExtensions(); ++k) points.push_back(dim.GetPointExt2(k));
  return points;
}

void SetChainDoubleFromGlobal(QBdim& dim, int k) {
  // An index beyond the chain's doubles is ignored.
  if (k < dim.arrayDouble.GetSize()) dim.arrayDouble[k] = qbgeom::GlobalDouble(k);
}

// A text whose box lies across the dimension line is mirrored to the line's other side, along
// its extension line.
void MirrorAcrossDimLine(QBdim& dim, int k) {
  AcGePoint3dArray corners;
  double width = 0.0, height = 0.0;
  if (!dim.GetTextBox(k, 0.0, corners, width, height, nullptr, -1) || corners.length() < 4) return;
  const AcGeLine3d dimLine(dim.GetPointDim(0), dim.m_vectorDim);
  AcGeTol tol;
  tol.setEqualPoint(1e-4);
  AcGePoint3d crossing;
  // The box crosses the line when its diagonal from corner 0 to corner 2 meets the line through
  // dimension point 0 along m_vectorDim, at a tolerance of 1e-4.
  if (!AcGeLineSeg3d(corners[0], corners[2]).intersectWith(dimLine, crossing, tol)) return;
  AcGePoint3d p = dim.GetPointExt2(k);
  AcGePoint3d x;
  if (!MyIntersect(AcGeLine3d(p, dim.GetLineExt(k).direction()), dimLine, x)) return;
  // Reflection through the crossing x: x = (5,0,0) and p = (5,2,0) give (5,-2,0).
  p = x + (x - p);
  dim.SetPointText(k, p, 0);
}

// Regenerate's text mode 2: the text keeps its place along the chain and takes the distance
// from the line that the re-placed text has.
void KeepPlaceAlongChain(QBdim& dim, int k, const AcGePoint3d& remembered) {
  const AcGePoint3d placed = dim.GetPointExt2(k);
  AcGePoint3d p = placed;
  // For a straight chain, the remembered point slides along the extension direction onto the line
  // through the re-placed text parallel to the chain. For an arc, the ray from the centre through
  // it meets the circle through the re-placed text, with a radius under 0.001 taken as 0.05. Any
  // failed intersection keeps the re-placed point.
  if (!dim.IsDimArc()) {
    const AcGeLine3d across(remembered, dim.GetExtDirection());
    if (!MyIntersect(across, AcGeLine3d(placed, dim.m_vectorDim), p)) p = placed;
  } else if (dim.m_arcPoints.length() > 3) {
    const AcGePoint3d centre = dim.m_arcPoints[3];
    double radius = centre.distanceTo(placed);
    if (radius < 0.001) radius = 0.05;
    const AcGeCircArc3d circle(centre, dim.GetNormal(), radius);
    if (!remembered.isEqualTo(centre) && !MyIntersect(circle, AcGeLine3d(centre, remembered), p, remembered)) {
      p = placed;
    }
  }
  dim.SetPointText(k, p, 0);
}

// Returns an object that this operation upgraded to write to read when the operation ends.
struct DowngradeOnExit {
  AcDbObject* object;
  bool upgraded;
  // Runs on every exit after the upgrade, the rethrow included, so the chain is back to read-only
  // as it was opened.
  ~DowngradeOnExit() {
    if (upgraded) object->downgradeOpen();
  }
};

}  // namespace

// A type > 0 takes TextOffset from the global options. A type >= 0 puts each extension's start
// point back when SetPointInput left the extension at its index. A type <= 0 puts the texts back
// at their saved points and mirrors those lying across the line. Returns 0 without a database,
// options or write access, else 1.
int QBdim::DimRefresh(int type) {
  AcDbDatabase* db = ChainDatabase(*this);
  if (!db || !pGlobDimOptions) return 0;
  TraceMsgF(L"\nQBdim::DimRefresh START iType=%d ", type);
  CDocLockScope lock(db);
  qbgeom::WriteScope scope(this);
  if (!scope.ok()) {
    TraceMsg(L" !isWriteEnabled ");
    return 0;
  }
  UpdateDirection();
  if (type > 0) SetChainDoubleFromGlobal(*this, IND_D_TextOffset);
  RearrangeExtensions(0);
  const std::vector<AcGePoint3d> texts = TextPoints(*this);
  for (int k = 0; k < GetExtensions(); ++k) {
    const AcGePoint3d start = GetPointExt1(k);
    const int placed = SetPointInput(k, GetPointInput(k), 0);
    // A negative result stops the pass, and later extensions are not set again.
    if (placed < 0) break;
    if (type < 0) continue;
    if (placed == k) {
      SetPointExt1(k, start, 0);
    } else {
      TraceMsgF(L"\n **** !!! DimRefresh ext!=%d ", k);
    }
  }
  if (type <= 0) {
    const int n = GetExtensions();
    for (int k = 1; k < n && k < static_cast<int>(texts.size()); ++k) {
      AcGePoint3d p = texts[k];
      SetPointText(k, p, 0);
      MirrorAcrossDimLine(*this, k);
    }
  }
  if (qbgeom::GlobalOptInt(IND_OPT_B_AutoPosition) && !IsDimArc()) AdjustTexts('G');
  recordGraphicsModified();
  return 1;
}

int QBdim::Regenerate(int type) {
  AcDbDatabase* db = ChainDatabase(*this);
  if (!pGlobDimOptions || !db) return 0;
  TraceMsgF(L"\nQBdim::Regenerate START iType=%d ", type);
  CDocLockScope lock(db);
  Acad::ErrorStatus es = Acad::eOk;
  bool upgraded = false;
  if (!isWriteEnabled()) {
    es = upgradeOpen();
    upgraded = es == Acad::eOk;
  }
  if (!isWriteEnabled()) {
    TraceMsgF(L"\nNOT WRITE ENABLED !! es=%d ", static_cast<int>(es));
    if (IsOnLockedLayer(this, true)) return 0;
    TraceMsgF(L" open_status=%d ", static_cast<int>(es));
    return 0;
  }
  const DowngradeOnExit restore{this, upgraded};
  // With ExtNewPosition 0 the extension start points are kept; otherwise the placement by
  // SetPointInput stands.
  const int extNewPosition = qbgeom::GlobalOptInt(IND_OPT_B_ExtNewPosition);
  const bool autoStraight = qbgeom::GlobalOptInt(IND_OPT_B_AutoPosition) && !IsDimArc();
  // Text mode 2 (texts keep their place along the chain and take their new distance from the
  // line) comes from the palette's parameter transfer, which reports a changed text height or
  // scale; without the palette it stays 0 and the texts stay where they are.
  int textMode = 0;
  // Only types below 1 update the direction and ask the open palette for the text mode.
  if (type < 1) {
    UpdateDirection();
    if (dlgMyApp && dlgMyApp->GetSafeHwnd()) dlgMyApp->InitParameters(this, &textMode);
  }

  const CStringArray& globalStrings = pGlobDimOptions->dimSet.arrayString;
  // The delimiter string follows the global one whenever both arrays hold it.
  if (IND_S_Delimiter < arrayString.GetSize() && IND_S_Delimiter < globalStrings.GetSize()) {
    arrayString[IND_S_Delimiter] = globalStrings[IND_S_Delimiter];
  }
  if (type != 0) SetChainDoubleFromGlobal(*this, IND_D_TextOffset);
  const int savedMode = pGlobDimOptions->iCurrentMode;
  // The global mode is MODE_DIM during the re-layout and is restored on both the normal and the
  // exception path.
  pGlobDimOptions->iCurrentMode = MODE_DIM;
  try {
    RearrangeExtensions(0);
    const std::vector<AcGePoint3d> texts = TextPoints(*this);
    for (int k = 0; k < GetExtensions(); ++k) {
      const AcGePoint3d start = GetPointExt1(k);
      const int placed = SetPointInput(k, GetPointInput(k), 0);
      if (placed < 0) break;
      if (placed != k) TraceMsgF(L"\n *****!!! Regenerate ext!=%d ", k);
      if (extNewPosition == 0) SetPointExt1(k, start, 0);
    }
    const int n = GetExtensions();
    for (int k = 1; k < n && k < static_cast<int>(texts.size()); ++k) {
      // Texts go back to their saved points in mode 0 or with automatic positioning of a straight
      // chain; otherwise they keep their place along it.
      if (textMode == 0 || autoStraight) {
        AcGePoint3d p = texts[k];
        SetPointText(k, p, 0);
      } else {
        KeepPlaceAlongChain(*this, k, texts[k]);
      }
    }
    // When a changed text height or scale meets automatic positioning, AdjustTexts re-places the
    // texts.
    if (textMode == 2 && autoStraight) AdjustTexts('G');
  } catch (...) {
    pGlobDimOptions->iCurrentMode = savedMode;
    throw;
  }
  TraceMsg(L" STEP5 ");
  pGlobDimOptions->iCurrentMode = savedMode;
  recordGraphicsModified();
  TraceMsg(L"\nQBdim::Regenerate STOP");
  return 1;
}

// Always returns 1, even when the chain could not be made writable or the re-layout threw; errors
// are only printed and traced.
int QBdim::Refresh() {
  AcDbDatabase* db = ChainDatabase(*this);
  if (!db) return 1;
  TraceMsg(L"\nQBdim::Refresh START");
  CDocLockScope lock(db);
  bool fromNotify = false;
  bool upgraded = false;
  Adesk::Boolean wasWritable = false;
  try {
    if (!isWriteEnabled()) {
      TraceMsgF(L"\nEnabled R:%d W:%d N:%d ", isReadEnabled(), isWriteEnabled(), isNotifyEnabled());
      // A chain in notification is upgraded from notify; otherwise it is upgraded to write. Each
      // path is undone with its own downgrade after the try block.
      if (isNotifyEnabled()) {
        const Acad::ErrorStatus es = upgradeFromNotify(wasWritable);
        fromNotify = es == Acad::eOk;
        TraceMsgF(L"\nupgradeFromNotify=%d ", static_cast<int>(es));
      } else {
        const Acad::ErrorStatus es = upgradeOpen();
        upgraded = es == Acad::eOk;
        TraceMsgF(L"\nupgradeOpen=%d ", static_cast<int>(es));
      }
    }
    if (!isWriteEnabled()) {
      TraceMsgF(L" NIE/%d NOTIFY=%d ", isWriteEnabled(), isNotifyEnabled());
      return 1;
    }
    for (int k = 0; k < GetExtensions(); ++k) SetPointInput(k, GetPointInput(k), 0);
    recordGraphicsModified();
  } catch (CException* e) {
    e->Delete();
    acutPrintf(L"\n!!!REFRESH ERROR");
    TraceMsg(L"\n!!!REFRESH ERROR");
  } catch (...) {
    acutPrintf(L"\n!!!REFRESH ERROR");
    TraceMsg(L"\n!!!REFRESH ERROR");
  }
  if (fromNotify) downgradeToNotify(wasWritable);
  if (upgraded) downgradeOpen();
  return 1;
}
