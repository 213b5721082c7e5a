// The chain under grip editing, STRETCH and object snaps: the grip list (which is also the list of
// stretch and snap points), what dragging each grip does, the stretch of some or all grips, and
// the selection markers of the chain's sub-entities.
#include <vector>

#include "acadobjects/CurveHelpers.h"
#include "acadobjects/ServiceGuard.h"
#include "host/db/AcDbSubentPath.h"
#include "proxy/QBdim.h"
#include "proxy/QBdimGeomOptions.h"
#include "settings/DebugLog.h"
#include "settings/GlobDimOptions.h"

using qbgeom::ChainInt;

namespace {

// The grips of the extensions: extension 0 has no text grip, so grip g of extension e stands at
// slot g for g < 3 and at slot (g + 1) mod 4 after that.
int ExtensionOfGrip(int g) { return g < 3 ? 0 : (g + 1) / 4; }
// Grip 3 is extension 1's slot 0 ((3 + 1) / 4 = 1, 4 mod 4 = 0), grip 6 is its slot 3 and grip 7
// is extension 2's slot 0; both helpers are used only for grips below 4n - 1.
int SlotOfGrip(int g) { return g < 3 ? g : (g + 1) % 4; }

}  // namespace

// Appends to whatever grips already holds and returns the total length. The order is the 4n - 1
// extension grips, then the hand-placed appended texts, then possibly one arc-text grip;
// subMoveGripPointsAt relies on this order. With no extension, nothing is appended and 0 is
// returned.
int QBdim::CollectGrips(AcGePoint3dArray& grips) const {
  const int n = GetExtensions();
  if (n < 1) return 0;
  // Every slot but slot 3 of extension 0, in slot order.
  for (int s = 0; s < 4 * n; ++s)
    if (s != 3) grips.append(arrayPoints[s]);
  // Only appended texts with iPosition 0 get a grip, in list order. Null records are skipped here,
  // as they are in the handPlaced list built when moving.
  for (INT_PTR k = 0; k < AppendTextList.GetSize(); ++k) {
    const AppendingText* rec = AppendingTextAt(k);
    if (rec && rec->iPosition == 0) grips.append(rec->ptPosition);
  }
  // An arc dimension shown as a circle with a non-empty first text gets slot 3 of extension 0 as
  // its last grip, the one subMoveGripPointsAt moves with SetPointText(0, ...).
  if (IsDimArc() && ChainInt(*this, IND_I_ArcDimAsCircle) && arrayText.GetSize() > 0 && !arrayText[0].IsEmpty()) {
    // That grip is left out when there are exactly two extensions whose slot 0 points coincide.
    if (n != 2 || !arrayPoints[0].isEqualTo(arrayPoints[4])) grips.append(arrayPoints[3]);
  }
  return grips.length();
}

int QBdim::GetGripList(AcGePoint3dArray& grips) const {
  assertReadEnabled();
  return CollectGrips(grips);
}

// Edge index i gives marker i + 1; face index 0 gives 1 and face index i > 0 gives i; any other
// type gives -1. Edge 2 gives marker 3, which getSubentPathsAtGsMarker turns back into edge 2.
int QBdim::GripOfSubent(const AcDbSubentId& id) {
  const int i = static_cast<int>(id.index());
  if (id.type() == AcDb::kEdgeSubentType) return i + 1;
  if (id.type() == AcDb::kFaceSubentType) return i == 0 ? 1 : i;
  return -1;
}

// The mode and id arrays are left untouched, and eOk is returned even when the guarded body fails.
Acad::ErrorStatus QBdim::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&, AcDbIntArray&) const {
  GuardedServiceVoid(L"QBdim::getGripPoints", [&] { GetGripList(gripPoints); });
  return Acad::eOk;
}

// The stretch points are the grip list itself, so subMoveStretchPointsAt can pass its indices
// straight to subMoveGripPointsAt.
Acad::ErrorStatus QBdim::subGetStretchPoints(AcGePoint3dArray& stretchPoints) const {
  GuardedServiceVoid(L"QBdim::getStretchPoints", [&] { GetGripList(stretchPoints); });
  return Acad::eOk;
}

// Returns 0 with a trace unless there are at least two extensions and iExt is one of them. Texts
// are readjusted when keepLengths is 0 or the chain is an arc.
int QBdim::SetPointDim(int iExt, const AcGePoint3d& p, int keepLengths) {
  const int n = GetExtensions();
  if (iExt < 0 || iExt >= n || n < 2) {
    TraceMsgF(L"\n******* SetPointDim !!! %d / %d ", iExt, n);
    return 0;
  }
  ChangePointMainDim(p, keepLengths);
  if (keepLengths == 0 || IsDimArc()) AdjustTexts('R');
  return 1;
}

Acad::ErrorStatus QBdim::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  // An empty selection returns before the write check.
  if (indices.length() == 0) return Acad::eOk;
  GuardedServiceVoid(L"QBdim::moveGripPointsAt", [&] {
    assertWriteEnabled();
    AcGePoint3dArray grips;
    CollectGrips(grips);
    const int n = GetExtensions();
    TraceMsgF(L"\n  numGripPoints = %d (%d) indices=%d\n", grips.length(), n, indices.length());
    // A negative first index asks for the stretch: only measured points move, with their texts.
    const bool stretch = indices[0] < 0;
    // Negative and out-of-range indices are ignored, and a grip named twice still moves once.
    std::vector<bool> marked(grips.length(), false);
    for (int k = 0; k < indices.length(); ++k)
      if (indices[k] >= 0 && indices[k] < grips.length()) marked[indices[k]] = true;

    // Slot 3 of extension 0 has no grip, so three extensions give extension grips 0 to 10, and
    // grip 11 is the first text grip.
    const int extensionGrips = 4 * n - 1;
    // Indices into AppendTextList of the hand-placed texts, in the order CollectGrips appended
    // their grips.
    std::vector<int> handPlaced;
    for (INT_PTR k = 0; k < AppendTextList.GetSize(); ++k)
      if (AppendingTextAt(k) && AppendingTextAt(k)->iPosition == 0) handPlaced.push_back(static_cast<int>(k));

    // Grips are handled in ascending order, each starting from its position as collected before
    // any grip moved.
    for (int g = 0; g < grips.length(); ++g) {
      if (!marked[g]) continue;
      AcGePoint3d q = grips[g] + offset;
      if (g < extensionGrips) {
        const int e = ExtensionOfGrip(g);
        switch (SlotOfGrip(g)) {
          case 0: {
            // The new measured point is first projected onto the plane through dimension point 0
            // with the chain's normal.
            q = ProjectToPlane(q, GetPointDim(0), GetNormal());
            const int sharing = CountInputPoints(q, 0);
            // The move is refused when two or more input points already stand at q.
            if (sharing >= 2) {
              TraceMsgF(L"INPUT %d-EXIST POINT! ", sharing);
              break;
            }
            if (stretch) {
              // A stretch passes 100 and does not apply the extension direction.
              SetPointInput(e, q, 100);
            } else {
              // The extension may have changed places with a neighbour: its direction is applied
              // where it stands now.
              const int now = SetPointInput(e, q, 1);
              ApplyExtDirection(now >= 0 ? now : e);
            }
            break;
          }
          case 1:
            // Slots 1 to 3 move only in grip mode; a stretch leaves them alone here.
            if (!stretch) SetPointExt1(e, q, 1);
            break;
          case 2:
            if (!stretch) SetPointDim(e, q, 1);
            break;
          case 3:
            if (!stretch) SetPointText(e, q, 0);
            break;
        }
        continue;
      }
      if (stretch) continue;
      const int r = g - extensionGrips;
      if (r < static_cast<int>(handPlaced.size())) {
        AppendingTextAt(handPlaced[r])->ptPosition = q;
      } else if (g == grips.length() - 1) {
        TraceMsg(L"TEXT0!!! ");
        SetPointText(0, q, 0);
      }
    }
    // Graphics are recorded once, after all grips have moved.
    recordGraphicsModified();
    TraceMsg(L"\nQBdim::moveGripPointsAt - STOP");
  });
  return Acad::eOk;
}

Acad::ErrorStatus QBdim::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  return GuardedService(L"QBdim::moveStretchPointsAt", Acad::eOk, [&] {
    TraceMsgF(L"\nQBdim::moveStretchPointsAt - START indices.length()=%d Extensions=%d ", indices.length(),
              GetExtensions());
    assertWriteEnabled();
    // No indices or a zero offset changes nothing, but the write check has already run.
    if (indices.length() == 0 || offset.isZeroLength()) return Acad::eOk;
    // Every extension grip in the window: the chain moves as a whole.
    if (indices.length() + 1 >= 4 * GetExtensions()) return transformBy(AcGeMatrix3d::translation(offset));
    AcDbIntArray stretched;
    // The leading -1 selects the stretch path of subMoveGripPointsAt, where it is then dropped as
    // an out-of-range index.
    stretched.append(-1);
    stretched.append(indices);
    return subMoveGripPointsAt(stretched, offset);
  });
}

Acad::ErrorStatus QBdim::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                           const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                           const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                           AcDbIntArray& geomIds) const {
  // Forwards with the identity as the extra matrix, which the other overload ignores.
  return subGetOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints, geomIds,
                           AcGeMatrix3d::kIdentity);
}

// Mode, marker, pick point and matrices are ignored, so every snap mode gets the whole grip list.
Acad::ErrorStatus QBdim::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                           const AcGePoint3d&, const AcGePoint3d&, const AcGeMatrix3d&,
                                           AcGePoint3dArray& snapPoints, AcDbIntArray&, const AcGeMatrix3d&) const {
  GuardedServiceVoid(L"QBdim::getOsnapPoints", [&] {
    TraceMsgF(L"\nQBdim::getOsnapPoints osnapMode=%d gsSelectionMark=%d ", static_cast<int>(osnapMode),
              static_cast<int>(gsSelectionMark));
    GetGripList(snapPoints);
  });
  return Acad::eOk;
}

Acad::ErrorStatus QBdim::subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                     AcArray<Adesk::GsMarker>& gsMarkers) const {
  const AcDbSubentId& id = subPath.subentId();
  // Other sub-entity types append no marker and still return eOk.
  if (id.type() == AcDb::kEdgeSubentType || id.type() == AcDb::kFaceSubentType) gsMarkers.append(GripOfSubent(id));
  return Acad::eOk;
}

Acad::ErrorStatus QBdim::getSubentPathsAtGsMarker(AcDb::SubentType type, Adesk::GsMarker gsMark, const AcGePoint3d&,
                                                  const AcGeMatrix3d&, int& numPaths, AcDbFullSubentPath*& subentPaths,
                                                  int, AcDbObjectId*) const {
  // Outputs are cleared first. Marker 0 is rejected; GripOfSubent never yields it for non-negative
  // edge or face indices.
  numPaths = 0;
  subentPaths = nullptr;
  if (gsMark == 0) return Acad::eInvalidInput;
  const AcDbObjectId id = objectId();
  if (type == AcDb::kEdgeSubentType) {
    numPaths = 1;
    // Reverses GripOfSubent: edge marker m is edge m - 1. The array is allocated with new[] and
    // handed to the caller.
    subentPaths = new AcDbFullSubentPath[1]{AcDbFullSubentPath(id, type, gsMark - 1)};
  } else if (type == AcDb::kFaceSubentType) {
    // A face marker m gives two faces, m - 1 and m, because GripOfSubent maps both face 0 and face
    // 1 to marker 1.
    numPaths = 2;
    subentPaths = new AcDbFullSubentPath[2]{AcDbFullSubentPath(id, type, gsMark - 1),
                                            AcDbFullSubentPath(id, type, gsMark)};
  }
  // A type other than edge or face returns eOk with no paths.
  return Acad::eOk;
}
