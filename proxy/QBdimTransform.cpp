// The chain under MOVE, COPY, ROTATE, SCALE, MIRROR and the other commands that transform it: what
// happens depends on the running command (a plain move keeps the layout, anything else re-lays
// the chain, an explode never does; an arc chain is finished when the command ends). Also the
// transformed copy.
#include <memory>

#include "acadobjects/AcadVars.h"
#include "acadobjects/Angles.h"
#include "acadobjects/DocLocks.h"
#include "acadobjects/ServiceGuard.h"
#include "frame/AppReactors.h"
#include "host/db/AcDbHostApplicationServices.h"
#include "proxy/QBdim.h"
#include "settings/DebugLog.h"

namespace {

// Commands after which a chain has only moved, so its measurements and layout still hold.
bool OnlyMoves(const CString& command) {
  return command == L"DROPGEOM" || command == L"MOVE" || command == L"COPY" || command == L"PASTECLIP";
}

}  // namespace

Acad::ErrorStatus QBdim::subTransformBy(const AcGeMatrix3d& xform) {
  GuardedServiceVoid(L"QBdim::transformBy", [&] {
    TraceMsg(L"\n### QBdim::subTransformBy - START");
    AcDbDatabase* db = database();
    if (!db && acdbHostApplicationServices()) db = acdbHostApplicationServices()->workingDatabase();
    if (db && !IsLocked(db)) {
      TraceMsgF(L"\n ****!!! IN transformBy !IsLocked( %d ) !!!****  database()=%d ", 0, database() ? 1 : 0);
      // The lock stays listed with the add-on's locked documents, which are released together.
      LockDb(db);
    }
    const int n = GetExtensions();
    if (n == 0) {
      TraceMsg(L" !nExtensions!!  ");
      return;
    }
    assertWriteEnabled();
    m_vecNormal.transformBy(xform);
    if (!m_vecNormal.isZeroLength()) m_vecNormal.normalize();
    for (int k = 0; k < arrayPoints.length(); ++k) arrayPoints[k].transformBy(xform);
    for (INT_PTR k = 0; k < AppendTextList.GetSize(); ++k) {
      if (AppendingText* rec = AppendingTextAt(k)) {
        rec->ptPosition.transformBy(xform);
        rec->ptAnchor.transformBy(xform);
      }
    }
    const CString command = GetActiveCommand(true);
    TraceMsgF(L" CMD-<%s> ", static_cast<const wchar_t*>(command));

    if (IsDimArc()) {
      TraceMsg(L" IsDimArc ");
      for (int k = 0; k < m_arcPoints.length(); ++k) m_arcPoints[k].transformBy(xform);
      // The command-ended reactor sets the coordinate system and refreshes the chain once the
      // command is over, when its measured curve has been transformed too.
      AddCollectedId(objectId());
      if (objectId().isNull() || !m_arcObjectId.isNull()) {
        TraceMsg(L"\nQBdim::subTransformBy - END1");
        return;
      }
      if (command.Find(L"INSERT") >= 0 || command == L"XATTACH") {
        TraceMsg(L"\nQBdim::subTransformBy - END2");
        return;
      }
    } else {
      AcGeVector3d along = GetPointDim(n - 1) - GetPointDim(0);
      if (along.isZeroLength()) along = m_vectorDim;
      if (!along.isZeroLength()) m_vectorDim = along.normal();
      m_dRotation = kPi - m_vectorDim.angleTo(AcGeVector3d::kXAxis, AcGeVector3d::kZAxis);
      UpdateDirection();
    }

    if (!OnlyMoves(command) && command.Find(L"EXPLODE") < 0) {
      // Scaling changes the measurements; turning and mirroring change where the texts belong.
      for (int k = 1; k < n; ++k) RefreshDimText(k);
      DimRefresh(0);
    }
    recordGraphicsModified();
    TraceMsg(L"\nQBdim::subTransformBy - STOP");
  });
  return Acad::eOk;
}

Acad::ErrorStatus QBdim::subGetTransformedCopy(const AcGeMatrix3d& xform, AcDbEntity*& pEnt) const {
  pEnt = nullptr;
  return GuardedService(L"QBdim::getTransformedCopy", Acad::eInvalidInput, [&] {
    TraceMsg(L"\nQBdim::getTransformedCopy - START");
    std::unique_ptr<QBdim> copy(new QBdim);
    copy->CopyFrom(this);
    copy->transformBy(xform);
    pEnt = copy.release();
    TraceMsg(L"\nQBdim::getTransformedCopy - STOP");
    return Acad::eOk;
  });
}
