// The height mark under the host's editing: grip and snap points (the GetVertices list), grip and
// stretch moves, subentities, the listing, and the transformation, which depends on the command
// that causes it (copies, inserts, blocks, explode, mirror).
#include "acadobjects/AcadVars.h"
#include "acadobjects/Angles.h"
#include "acadobjects/DocLocks.h"
#include "acadobjects/ServiceGuard.h"
#include "frame/AppReactors.h"
#include "frame/AppVersion.h"
#include "frame/ResourceString.h"
#include "host/db/AcDbHostApplicationServices.h"
#include "host/db/AcDbLine.h"
#include "host/db/AcDbPoint.h"
#include "host/db/AcDbSubentPath.h"
#include "host/ed/CommandLine.h"
#include "host/mfc/Exceptions.h"
#include "host/win/KeyState.h"
#include "proxy/EntityOptions.h"
#include "proxy/QBdimHeight.h"
#include "proxy/QBdimHeightMessages.h"
#include "settings/DebugLog.h"
#include "settings/GlobDimOptions.h"

namespace {

// The high bit of GetKeyState is set while the key is held down.
bool IsControlDown() { return (GetKeyState(VK_CONTROL) & 0x8000) != 0; }

}  // namespace

// The grips are the GetVertices list in its order; subMoveGripPointsAt relies on that order for
// its indices.
Acad::ErrorStatus QBdimHeight::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&, AcDbIntArray&) const {
  GuardedServiceVoid(L"QBdimHeight::getGripPoints", [&] {
    assertReadEnabled();
    AcGePoint3dArray vertices;
    GetVertices(vertices);
    gripPoints.append(vertices);
  });
  return Acad::eOk;
}

// Indices follow GetVertices. For a plan mark: 0 moves input and symbol together, 1 is text 1, 2
// is text 2. For a section mark: 0 input, 1 symbol, 2 text 1, 3 text 2 when shown, then the two
// extension ends. A section base lists only its input point.
Acad::ErrorStatus QBdimHeight::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  GuardedServiceVoid(L"QBdimHeight::moveGripPointsAt", [&] {
    assertWriteEnabled();
    // A fixed group base stays where it is, without a word: its grips are simply inert.
    if (IsBase() && GetInt(IND_I_HDimNoModify) != 0) return;
    AcGePoint3dArray vertices;
    GetVertices(vertices);
    const bool value2 = IsValue2Shown();
    // The extension grips shift by one when the second value is shown: with value 2 they are 4 and
    // 5, otherwise 3 and 4.
    const int ext1 = value2 ? 4 : 3;
    for (int n = 0; n < indices.length(); ++n) {
      const int i = indices[n];
      // Out-of-range indices are ignored. Every new position starts from the vertices as they were
      // before this call.
      if (i < 0 || i >= vertices.length()) continue;
      const AcGePoint3d p = vertices[i] + offset;
      if (m_bPlan) {
        if (i == 0) {
          m_points[PT_INPUT] = p;
          SetPointDim(p, 1);
        } else if (i == 1) {
          m_points[PT_TEXT1] = p;
        } else if (i == 2) {
          m_points[PT_TEXT2] = p;
        }
      } else if (i == 0) {
        // With grip set, SetPointInput carries the symbol point, extension line and texts along by
        // the same offset.
        SetPointInput(p, 1);
      } else if (i == 1) {
        SetPointDim(p, 1);
      } else if (i == 2) {
        m_points[PT_TEXT1] = p;
      } else if (i == 3 && value2) {
        m_points[PT_TEXT2] = p;
      } else if (i == ext1) {
        // Dragging the extension start switches the line to mode 1, in which the start follows the
        // symbol point.
        SetInt(IND_I_ExtLine, 1);
        SetPointExt1(p, 1);
      } else if (i == ext1 + 1) {
        SetPointExt2(p, 1);
      }
    }
    // Graphics are flagged once, after all the grips have moved.
    recordGraphicsModified();
  });
  return Acad::eOk;
}

Acad::ErrorStatus QBdimHeight::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) {
  // A stretch with no indices or a zero offset changes nothing; any other stretch is handled as a
  // grip move.
  if (indices.length() == 0 || offset.isZeroLength()) return Acad::eOk;
  return subMoveGripPointsAt(indices, offset);
}

Acad::ErrorStatus QBdimHeight::subGetOsnapPoints(AcDb::OsnapMode, Adesk::GsMarker gsSelectionMark, const AcGePoint3d&,
                                                 const AcGePoint3d&, const AcGeMatrix3d&, AcGePoint3dArray& snapPoints,
                                                 AcDbIntArray&) const {
  GuardedServiceVoid(L"QBdimHeight::getOsnapPoints", [&] {
    // Without a selection marker, no snap points are offered. Otherwise every vertex is offered,
    // whatever the snap mode.
    if (gsSelectionMark == 0) return;
    assertReadEnabled();
    AcGePoint3dArray vertices;
    GetVertices(vertices);
    snapPoints.append(vertices);
  });
  return Acad::eOk;
}

Acad::ErrorStatus QBdimHeight::subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                           AcArray<Adesk::GsMarker>& gsMarkers) const {
  return GuardedService(L"QBdimHeight::getGsMarkersAtSubentPath", Acad::eInvalidInput, [&] {
    const AcDbSubentId& id = subPath.subentId();
    if (id.type() != AcDb::kEdgeSubentType && id.type() != AcDb::kVertexSubentType) return Acad::eInvalidInput;
    // A marker is the subentity index plus one; for example, edge 2 gives marker 3. Subentities
    // other than edges and vertices are rejected.
    gsMarkers.append(id.index() + 1);
    return Acad::eOk;
  });
}

// Edge i becomes a line from vertex i to vertex i+1, and vertex i becomes a point, both with the
// mark's properties. Out-of-range indices give null. The new entity is returned to the caller and
// is not added to any database.
AcDbEntity* QBdimHeight::subSubentPtr(const AcDbFullSubentPath& path) const {
  return GuardedService<AcDbEntity*>(L"QBdimHeight::subentPtr", nullptr, [&]() -> AcDbEntity* {
    AcGePoint3dArray vertices;
    GetVertices(vertices);
    const AcDbSubentId& id = path.subentId();
    const int i = static_cast<int>(id.index());
    AcGeVector3d normal = m_xyzAxis[0].crossProduct(m_xyzAxis[1]);
    if (normal.isZeroLength()) normal = AcGeVector3d::kZAxis;
    if (id.type() == AcDb::kEdgeSubentType && i >= 0 && i + 1 < vertices.length()) {
      AcDbLine* line = new AcDbLine(vertices[i], vertices[i + 1]);
      line->setNormal(normal.normal());
      line->setPropertiesFrom(this);
      return line;
    }
    if (id.type() == AcDb::kVertexSubentType && i >= 0 && i < vertices.length()) {
      AcDbPoint* point = new AcDbPoint(vertices[i]);
      point->setNormal(normal.normal());
      point->setPropertiesFrom(this);
      return point;
    }
    return nullptr;
  });
}

// After the host's own listing, it prints the app version and both height values.
void QBdimHeight::subList() const {
  GuardedServiceVoid(L"QBdimHeight::list", [&] {
    AcDbEntity::subList();
    acutPrintf(LoadResString(IDS_HDIM_LIST_VERSION), GetInt(IND_I_AppVersion));
    acutPrintf(LoadResString(IDS_HDIM_LIST_VALUE1), m_dHeight1);
    acutPrintf(LoadResString(IDS_HDIM_LIST_VALUE2), m_dHeight2);
  });
}

// What the transformation touches depends on the active command name, read once at the start.
Acad::ErrorStatus QBdimHeight::subTransformBy(const AcGeMatrix3d& xform) {
  GuardedServiceVoid(L"QBdimHeight::transformBy", [&] {
    assertWriteEnabled();
    const CString command = GetActiveCommand(true);
    CDocLockScope lock(database(), L"QBdimHeight::transformBy");
    const bool control = IsControlDown();
    // A new copy means PASTECLIP, any command containing COPY, or DROPGEOM with Ctrl held.
    const bool newCopy =
        command.Find(L"PASTECLIP") >= 0 || command.Find(L"COPY") >= 0 || (command.Find(L"DROPGEOM") >= 0 && control);
    // A fixed base is transformed only when it is a new copy, or when Ctrl is held while the mark
    // is in the working database.
    if (IsBase() && GetInt(IND_I_HDimNoModify) != 0) {
      AcDbHostApplicationServices* services = acdbHostApplicationServices();
      const bool inWorking = services && database() && database() == services->workingDatabase();
      if (!newCopy && !(control && inWorking)) return;  // ignored without a message
    }
    AcDbEntity::subTransformBy(xform);
    // The symbol point is read before the points are transformed, so a base can pass its
    // displacement to DimMoved below.
    const AcGePoint3d oldDim = GetPoint(PT_DIM);
    // A section mark copied now adopts the UCS current at the time of the copy.
    if (!m_bPlan && newCopy) SetCoordSystem(1);
    for (int k = 0; k < m_points.length(); ++k) m_points[k].transformBy(xform);
    m_vecNormal.transformBy(xform);
    m_vecNormal.normalize();
    // For a section mark inserted by an INSERT command or XATTACH, only the points and normal
    // change. Its axes and rotation stay as they were and it is not collected.
    if (!m_bPlan && (command.Find(L"INSERT") >= 0 || command == L"XATTACH")) return;
    // The editor reactor refreshes the mark once the command has ended.
    AddCollectedId(objectId());

    // A plan mark gets a y axis rebuilt perpendicular to x and zero rotation. A section mark takes
    // its rotation from the x axis: an x axis turned to world Y gives angleTo 3pi/2, so the
    // rotation is pi/2.
    for (AcGeVector3d& axis : m_xyzAxis) axis.transformBy(xform);
    if (m_bPlan) {
      m_xyzAxis[1] = m_xyzAxis[0].perpVector();
      m_dRotation = 0.0;
    } else {
      const double angle = m_xyzAxis[0].angleTo(AcGeVector3d::kXAxis, AcGeVector3d::kZAxis);
      m_dRotation = angle != 0.0 ? kTwoPi - angle : 0.0;
    }
    m_vectorDim = AcGeVector3d::kXAxis;
    m_vectorDim.rotateBy(m_dRotation, AcGeVector3d::kZAxis);
    // Inside BLOCK or EXPLODE commands, section marks stop before their height and points are
    // recomputed.
    if (!m_bPlan && command.Find(L"BLOCK") >= 0) return;
    if (!m_bPlan && command.Find(L"EXPLODE") >= 0) return;

    // A base that moved passes its symbol displacement to DimMoved.
    SetCurHeight();
    if (IsBase()) DimMoved(GetPoint(PT_DIM) - oldDim);
    // Mirroring adopts the current UCS, recomputes the height, re-places the symbol point and
    // resets the texts. Plan marks otherwise only refresh their direction.
    if (command == L"MIRROR") {
      SetCoordSystem(1);
      SetCurHeight();
      SetPointDim(GetPoint(PT_DIM), 0);
      InitPointText(0);
    } else if (m_bPlan) {
      SetVectorDim();
    } else {
      SetCoordSystem(1);
      SetCurHeight();
      SetPointDim(GetPoint(PT_DIM), 0);
    }
  });
  return Acad::eOk;
}
