// MyFuncDimJoin: another chain picked in the drawing joins this one, or lends it its options.
#include "menus/ChainJoin.h"

#include <memory>

#include "acadobjects/DocLocks.h"
#include "acadobjects/DocumentServices.h"
#include "acadobjects/Messages.h"
#include "frame/MainPalette.h"
#include "frame/ResourceString.h"
#include "host/db/AcDbOpenObject.h"
#include "host/ed/CommandLine.h"
#include "host/ed/EntitySelect.h"
#include "host/mfc/Exceptions.h"
#include "menus/ChainMenuItems.h"
#include "proxy/QBdim.h"
#include "settings/DebugLog.h"

namespace {

const UINT IDS_PICK_PATTERN_CHAIN = 32798;
const UINT IDS_PICK_CHAIN_TO_JOIN = 32799;
const UINT IDS_PERPENDICULAR = 32828;
const double kDirectionTolerance = 0.1;

// The chain the user picks (open for read), or null for anything else, this chain or no pick.
QBdim* PickOtherChain(int item, const QBdim* chain) {
  const CString prompt = GetResString(item == IDM_TAKE_PROPERTIES ? IDS_PICK_PATTERN_CHAIN : IDS_PICK_CHAIN_TO_JOIN);
  ads_name picked = {0, 0};
  ads_point at = {0, 0, 0};
  AcDbObjectId id;
  if (acedEntSel(prompt.GetString(), picked, at) != RTNORM || acdbGetObjectId(id, picked) != Acad::eOk) return nullptr;
  if (id == chain->objectId()) return nullptr;
  QBdim* other = nullptr;
  if (acdbOpenObject(other, id, AcDb::kForRead) != Acad::eOk) return nullptr;
  return other;
}

bool Perpendicular(const QBdim& a, const QBdim& b) {
  AcGeTol tol;
  tol.setEqualVector(kDirectionTolerance);
  return a.m_vectorDim.isPerpendicularTo(b.m_vectorDim, tol);
}

// The other chain's extensions added to `chain` (both open, `chain` for write); counts them in
// `added`. The other chain is erased at the end.
void JoinExtensions(QBdim& chain, QBdim& other, int& added) {
  const int n = other.GetExtensions();
  AcGeVector3d offset;
  for (int i = 0; i < n; ++i) {
    AcGePoint3d text = other.arrayPoints[4 * i + 3];
    const AcGePoint3d dim = other.GetPointDim(i);
    const int k = chain.AddPointInput(other.GetPointInput(i), 0);
    // The texts keep their distance from the dimension line; a first point both chains share
    // gives the offset where this chain's line meets it.
    if (i == 0) offset = (k >= 0 ? chain.GetPointDim(k) : chain.DimPointOf(other.GetPointInput(0))) - dim;
    if (k < 0) continue;
    ++added;
    if (i > 0) {
      AcGePoint3d moved = text + offset;
      chain.SetPointText(k, moved, 0);
    }
    AppendingText* appended = nullptr;
    if (other.GetAppendingText(i, appended) >= 0 && appended) {
      AppendingText copy;
      appended->CopyTo(&copy);
      chain.SetAppendingText(k, &copy);
    }
    if (k < chain.arrayExtFlags.GetSize() && i < other.arrayExtFlags.GetSize())
      chain.arrayExtFlags[k] = other.arrayExtFlags[i];
    if (i > 0 && k < chain.arrayText.GetSize() && i < other.arrayText.GetSize()) chain.arrayText[k] = other.arrayText[i];
  }
  if (other.upgradeOpen() == Acad::eOk) other.erase();
}

}  // namespace

void MyFuncDimJoin(int item, QBdim* chain) {
  if (!chain) return;
  CDocLockScope lock(CurDwg(), L"MyFuncDimJoin");
  HideDlgMain();
  QBdim* other = nullptr;
  int added = 0;
  int n = 0;
  const int ownCount = chain->GetExtensions();
  try {
    other = PickOtherChain(item, chain);
    if (other && chain->upgradeOpen() == Acad::eOk) {
      // The state before the change goes to the undo group now: the chain's own methods change
      // their arrays without asking for it.
      chain->assertWriteEnabled();
      n = other->GetExtensions();
      if (item == IDM_TAKE_PROPERTIES) {
        chain->CopyParams(other);
      } else if (other->IsDimArc()) {
        // An arc chain does not join a straight one.
      } else if (Perpendicular(*chain, *other)) {
        acutPrintf(L"%s", GetResString(IDS_PERPENDICULAR).GetString());
      } else {
        JoinExtensions(*chain, *other, added);
      }
      chain->recordGraphicsModified();
      chain->downgradeOpen();
    }
  } catch (CException* e) {
    e->Delete();
    TraceMsg(L"\n*** ERROR ON MyFuncDimJoin ");
    ShowMessageFormat(L"JOIN problem... extensions=%d + %d  added=%d  ", ownCount, n, added);
  } catch (...) {
    TraceMsg(L"\n*** ERROR ON MyFuncDimJoin ");
    ShowMessageFormat(L"JOIN problem... extensions=%d + %d  added=%d  ", ownCount, n, added);
  }
  if (chain->isWriteEnabled()) chain->downgradeOpen();
  if (other) other->close();
  ShowDlgMain();
}
