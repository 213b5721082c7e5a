// The link of an arc chain to the arc, circle or polyline it measures: the chain is a persistent
// reactor of that object. Erasing the object drops the link (un-erasing restores it); dragging
// the object's grips drags the chain along and re-places every measured point on it by its
// curve parameter. Moves by other commands leave the chain alone.
#include <cmath>
#include <memory>

#include "acadobjects/AcadVars.h"
#include "acadobjects/DocLocks.h"
#include "frame/AppReactors.h"
#include "host/db/AcDbOpenObject.h"
#include "host/ed/CommandLine.h"
#include "host/mfc/Exceptions.h"
#include "host/rx/AcadErrorStatusText.h"
#include "proxy/QBdim.h"
#include "proxy/QBdimGeomOptions.h"
#include "settings/DebugLog.h"
#include "settings/GlobDimOptions.h"

using qbgeom::ChainInt;

namespace {

// An object raised to write for a change during a notification, and put back when done: from
// notify state with upgradeFromNotify, from read with upgradeOpen.
class RaisedForWrite {
 public:
  explicit RaisedForWrite(AcDbObject* object) : object_(object) {
    if (object_->isWriteEnabled()) return;
    Acad::ErrorStatus es = Acad::eWasNotifying;
    if (!object_->isNotifying()) es = object_->upgradeOpen();
    if (es == Acad::eWasNotifying || es == Acad::eWasOpenForNotify)
      fromNotify_ = object_->upgradeFromNotify(wasWritable_) == Acad::eOk;
  }
  ~RaisedForWrite() {
    if (fromNotify_) object_->downgradeToNotify(wasWritable_);
  }
  RaisedForWrite(const RaisedForWrite&) = delete;
  RaisedForWrite& operator=(const RaisedForWrite&) = delete;
  bool ok() const { return object_->isWriteEnabled(); }

 private:
  AcDbObject* object_;
  bool fromNotify_ = false;
  Adesk::Boolean wasWritable_ = true;
};

// Curve parameters closer than this are the same.
const double kParamTol = 0.001;

void TraceState(const wchar_t* who, const AcDbObject* object) {
  TraceMsgF(L" %s: read=%d write=%d notify=%d erased=%d ", who, object->isReadEnabled() ? 1 : 0,
            object->isWriteEnabled() ? 1 : 0, object->isNotifying() ? 1 : 0, object->isErased() ? 1 : 0);
}

}  // namespace

void QBdim::erased(const AcDbObject* dbObj, Adesk::Boolean erasing) {
  try {
    if (!dbObj) return;
    if (dbObj->isUndoing() || isUndoing()) {
      TraceMsg(L" --- modified isUndoing...");
      return;
    }
    TraceState(L"erased", dbObj);
    CDocLockScope lock(dbObj->database(), L"QBdim::erased");
    AcDbObject* object = const_cast<AcDbObject*>(dbObj);
    RaisedForWrite write(object);
    if (!write.ok()) {
      TraceMsg(L"\n* !pObj->isWriteEnabled ");
      return;
    }
    if (erasing)
      object->removePersistentReactor(objectId());
    else
      object->addPersistentReactor(objectId());
  } catch (CException* e) {
    e->Delete();
    TraceMsg(L"\n ERROR on erased...");
  } catch (...) {
    TraceMsg(L"\n ERROR on erased...");
  }
}

void QBdim::modified(const AcDbObject* dbObj) {
  try {
    if (!dbObj) return;
    if (dbObj->isUndoing() || isUndoing()) {
      TraceMsg(L" --- modified isUndoing...");
      return;
    }
    if (!database()) {
      TraceMsg(L" --- modified !database()...");
      return;
    }
    if (!pGlobDimOptions) {
      TraceMsg(L" --- modified !pGlobDimOptions...");
      return;
    }
    CDocLockScope lock(database(), L"QBdim::modified");
    TraceMsg(L"\n-- modified --");
    TraceState(L"object", dbObj);
    TraceState(L"qbdim", this);
    RaisedForWrite write(this);
    const CString command = GetActiveCommand(true);
    if (command.Find(L"BLOCK") >= 0 || command.Find(L"BIND") >= 0) return;
    if (!write.ok()) return;

    if (dbObj->isErased()) {
      if (dbObj->isNotifying()) {
        TraceMsg(L" Notifying ");
      } else {
        AcDbObject* object = nullptr;
        Acad::ErrorStatus es = acdbOpenObject(object, dbObj->objectId(), AcDb::kForWrite, true);
        if (es == Acad::eOk) {
          es = object->removePersistentReactor(objectId());
          object->close();
        }
        TraceMsgF(L" removePersistentReactor %s ", acadErrorStatusText(es));
      }
    }
    // Transformed by the same command: the command's end refreshes it.
    if (IsCollectedId(objectId())) {
      TraceMsg(L"-with qbdim...");
      return;
    }
    if (command.Find(L"GRIP_STRETCH") < 0) {
      TraceMsg(L"# QBdim::modified WITHOUT qbdim!!!...");
      return;
    }
    FollowMeasuredCurve();
  } catch (CException* e) {
    e->Delete();
    acutPrintf(L"\n ERROR on modified...");
    TraceMsg(L"\n ERROR on modified...");
  } catch (...) {
    acutPrintf(L"\n ERROR on modified...");
    TraceMsg(L"\n ERROR on modified...");
  }
}

void QBdim::FollowMeasuredCurve() {
  assertWriteEnabled();
  const int n = GetExtensions();
  // Only a parameter array made now has fresh end flags: in a kept one options 10 and 11 may
  // hold the indices of the end extensions instead.
  const bool freshFlags = arrayParam.GetSize() != n;
  if (freshFlags) MakeParamArray();
  std::unique_ptr<AcGeCircArc3d> arc(GetArcInput(0));
  if (!arc) {
    AdjustTexts('R');
    return;
  }
  if (arrayParam.GetSize() > 0 && n > 0) {
    // The whole chain first goes where the first measured point's parameter now lies.
    const AcGeVector3d shift = arc->evalPoint(arrayParam[0]) - GetPointInput(0);
    for (int s = 0; s < 4 * n; ++s) arrayPoints[s] += shift;
  }
  if (ChainInt(*this, IND_I_ArcDimInputArcIsCircle) == 0 && n > 0 && arrayParam.GetSize() == n) {
    const double first = std::fmin(arc->startAng(), arc->endAng());
    const double last = std::fmax(arc->startAng(), arc->endAng());
    if (freshFlags && ChainInt(*this, IND_I_ArcDimMinPoint)) {
      TraceMsg(L" <#MIN> ");
      arrayParam[0] = first;
    }
    if (freshFlags && ChainInt(*this, IND_I_ArcDimMaxPoint)) {
      TraceMsg(L" <#MAX> ");
      arrayParam[n - 1] = last;
    }
    // A measured point the shortened arc no longer reaches goes onto its nearer end.
    for (int k = 0; k < n; ++k) {
      if (arrayParam[k] < first - kParamTol) arrayParam[k] = first;
      if (arrayParam[k] > last + kParamTol) arrayParam[k] = last;
    }
  }
  for (int k = 0; k < n && k < arrayParam.GetSize(); ++k) {
    AcGePoint3d p = arc->evalPoint(arrayParam[k]);
    SetPointSlot(k, 0, p);
    SetPointInputArc(k, p, 1);
  }
  AdjustTexts('R');
}
