// GetDimSegments with its pick modes, the extension-line picker of the removal, and cutting a
// chain at a segment.
#include "menus/DimSegments.h"

#include <cmath>

#include "acadobjects/DocLocks.h"
#include "acadobjects/DocumentServices.h"
#include "acadobjects/EntityServices.h"
#include "acadobjects/Messages.h"
#include "acadobjects/UcsPoints.h"
#include "frame/MainPalette.h"
#include "frame/ResourceString.h"
#include "host/db/AcDbBlockTable.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbHostApplicationServices.h"
#include "host/db/AcDbOpenObject.h"
#include "host/ed/CommandLine.h"
#include "host/ed/EntitySelect.h"
#include "host/ed/SelectionSet.h"
#include "host/ed/SysVars.h"
#include "host/ed/UserInput.h"
#include "host/mfc/Exceptions.h"
#include "menus/SubEntityPicker.h"
#include "proxy/QBdim.h"
#include "proxy/QBdimGeomOptions.h"
#include "settings/DebugLog.h"

namespace {

const UINT IDS_REMOVE_PROMPT = 7096;
const UINT IDS_ADD_KEYWORDS = 7097;
// RSG_NONULL | RSG_OTHER: any other text comes back as a keyword.
const int kRemovePickFlags = 129;
const int kErrNullInput = 52;
const int kKeywordBufferSize = 256;
// Cancels that the program posted (not the user's ESC) ask again, but only so often in a row.
const int kCancelsThatAskAgain = 2;

AcDbDatabase* WorkingDatabase() {
  AcDbHostApplicationServices* services = acdbHostApplicationServices();
  return services ? services->workingDatabase() : nullptr;
}

int LastErrno() {
  resbuf value;
  if (acedGetVar(L"ERRNO", &value) != RTNORM) return 0;
  if (value.restype == RTSHORT) return value.resval.rint;
  return value.restype == RTLONG ? value.resval.rlong : 0;
}

double DistanceToSegment(const AcGePoint3d& p, const AcGePoint3d& a, const AcGePoint3d& b) {
  const AcGeVector3d ab = b - a;
  const double len2 = ab.dotProduct(ab);
  double t = len2 > 0.0 ? (p - a).dotProduct(ab) / len2 : 0.0;
  t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
  return p.distanceTo(a + ab * t);
}

// The extension whose extension line passes nearest to p within the pick tolerance; -1 when none.
int ExtensionNear(QBdim& chain, const AcGePoint3d& p) {
  const double tolerance = chain.ScaledSize(qbgeom::ChainDouble(chain, IND_D_TextHeight) / 10.0) / 2.0;
  int best = -1;
  double bestDistance = 0.0;
  for (int k = 0; k < chain.GetExtensions(); ++k) {
    const double d = DistanceToSegment(p, chain.GetPointInput(k), chain.GetPointDim(k));
    if (d <= tolerance && (best < 0 || d < bestDistance)) {
      best = k;
      bestDistance = d;
    }
  }
  return best;
}

// One pick of what GetDimSegments works on: the chain's id (null when none), part and marker kind.
struct Pick {
  AcDbObjectId id;
  int part = -1;
  int kind = 0;
  bool isChain = false;
};

// The extension-line picker of the removal: an extension line of a chain not on a locked layer.
// A keyword switches to adding (part 999, kind -1); Enter or ESC give their result as the kind.
Pick PickExtensionLine() {
  Pick pick;
  const CString prompt = GetResString(IDS_REMOVE_PROMPT);
  const CString keywords = GetResString(IDS_ADD_KEYWORDS);
  for (;;) {
    acedInitGet(kRemovePickFlags, keywords.GetString());
    ads_name ent = {0, 0};
    ads_point at = {0, 0, 0};
    ads_matrix xform;
    resbuf* refs = nullptr;
    const int rc = acedNEntSelP(prompt.GetString(), ent, at, 0, xform, &refs);
    acutRelRb(refs);
    if (rc == RTKWORD) {
      wchar_t input[kKeywordBufferSize] = {0};
      if (acedGetInput(input, kKeywordBufferSize) != RTNORM) continue;
      pick.part = DIMSEG_SWITCH_TO_ADDING;
      pick.kind = -1;
      return pick;
    }
    if (rc == RTNORM) {
      AcDbObjectId id;
      QBdim* chain = nullptr;
      if (acdbGetObjectId(id, ent) != Acad::eOk || acdbOpenObject(chain, id, AcDb::kForRead) != Acad::eOk) continue;
      const int k = IsOnLockedLayer(chain, false) ? -1 : ExtensionNear(*chain, UcsToWcs(at));
      chain->close();
      if (k < 0) continue;
      pick.id = id;
      pick.part = k;
      pick.kind = 1;
      pick.isChain = true;
      return pick;
    }
    // A cancel ends the picking as Enter does: the user's ESC must not be asked again.
    if (rc == RTCAN || LastErrno() == kErrNullInput) {
      pick.kind = rc;
      return pick;
    }
  }
}

// A pick of a chain's text, extension line or segment (GetKorvexSubEnt); the chain is closed at once.
Pick PickChainPart(int mode) {
  Pick pick;
  int marker = mode;
  QBdim* chain = GetKorvexSubEnt(pick.id, pick.part, marker, nullptr);
  pick.kind = marker;
  if (!chain) return pick;
  pick.isChain = true;
  chain->close();
  // Cutting works on segments: an extension line names none.
  if (mode == DIMSEG_CUT && pick.kind == MARKER_KIND_EXTLINE) pick.part = -1;
  return pick;
}

// The chain `id` for write: `known` itself (upgraded) when it is that chain.
class ChainForWrite {
 public:
  ChainForWrite(AcDbObjectId id, QBdim* known) {
    if (known && known->objectId() == id) {
      chain_ = known;
      upgraded_ = !known->isWriteEnabled() && known->upgradeOpen() == Acad::eOk;
      return;
    }
    if (acdbOpenObject(chain_, id, AcDb::kForWrite) != Acad::eOk) chain_ = nullptr;
    own_ = chain_ != nullptr;
    // The state before the change goes to the undo group now: the chain's own methods change
    // their arrays without asking for it.
    if (chain_ && chain_->isWriteEnabled()) chain_->assertWriteEnabled();
  }
  ~ChainForWrite() {
    if (own_) chain_->close();
    if (upgraded_) chain_->downgradeOpen();
  }
  ChainForWrite(const ChainForWrite&) = delete;
  ChainForWrite& operator=(const ChainForWrite&) = delete;
  QBdim* get() const { return chain_ && chain_->isWriteEnabled() ? chain_ : nullptr; }

 private:
  QBdim* chain_ = nullptr;
  bool own_ = false;
  bool upgraded_ = false;
};

// The marks of segment `part` of the chain `id`; part 0 with on 0 clears them.
void ShowPreview(AcDbObjectId id, int part, int on) {
  QBdim* chain = nullptr;
  if (id.isNull() || acdbOpenObject(chain, id, AcDb::kForRead) != Acad::eOk) return;
  chain->ShowSegmentMarks(part, on);
  chain->close();
}

// Appends the new chain to model space of the working database (closed); its id or null.
AcDbObjectId AppendToModelSpace(QBdim* chain) {
  AcDbObjectId id;
  AcDbDatabase* db = WorkingDatabase();
  if (!db) return id;
  CDocLockScope lock(db, L"CutChain");
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite) != Acad::eOk) return id;
  if (space->appendAcDbEntity(id, chain) != Acad::eOk) id = AcDbObjectId::kNull;
  space->close();
  if (!id.isNull()) chain->close();
  return id;
}

// The chain `old` (open for write, n extensions) from segment p on moved into a new chain.
void SplitChain(QBdim& old, int p) {
  const int n = old.GetExtensions();
  QBdim* part = new QBdim();
  part->CopyFrom(&old);
  const AcDbObjectId id = AppendToModelSpace(part);
  if (id.isNull()) {
    delete part;
    TraceMsg(L"\nCutChain: the new chain could not be appended ");
    return;
  }
  if (acdbOpenObject(part, id, AcDb::kForWrite) != Acad::eOk) return;
  for (int k = 0; k < p; ++k) part->RemoveDimExt(0);
  part->ChangePointMainDim(part->GetPointDim(1), 0);
  part->CopyParams(&old);
  for (int i = 1; i < part->GetExtensions() && p + i < n; ++i) {
    AcGePoint3d text = old.arrayPoints[4 * (p + i) + 3];
    part->SetPointText(i, text, 0);
    AppendingText* mine = nullptr;
    AppendingText* theirs = nullptr;
    if (part->GetAppendingText(i, mine) >= 0 && mine && old.GetAppendingText(p + i, theirs) >= 0 && theirs)
      mine->ptPosition = theirs->ptPosition;
    if (i < part->arrayExtFlags.GetSize() && p + i < old.arrayExtFlags.GetSize())
      part->arrayExtFlags[i] = old.arrayExtFlags[p + i];
  }
  for (int k = n - 1; k >= p; --k) old.RemoveDimExt(k);
  part->recordGraphicsModified();
  part->close();
}

}  // namespace

void DropImpliedSelection() {
  ads_name ss = {0, 0};
  if (acedSSGet(L"_-W-C:S", nullptr, nullptr, nullptr, ss) == RTNORM) acedSSFree(ss);
}

void CutChain(QBdim* chain, int p) {
  if (!chain) return;
  qbgeom::WriteScope write(chain);
  if (!write.ok()) return;
  chain->assertWriteEnabled();
  const int n = chain->GetExtensions();
  if (1 < p && p < n - 1) {
    SplitChain(*chain, p);
  } else {
    chain->RemoveDimExt(p == 1 ? 0 : p);
  }
  chain->recordGraphicsModified();
}

void ForEachPickedPart(dimObList* list, const std::function<void(QBdim&, int part)>& change) {
  if (!list) return;
  for (INT_PTR r = 0; r < list->GetSize(); ++r) {
    const DimTextObject* record = static_cast<const DimTextObject*>(list->GetAt(r));
    QBdim* chain = nullptr;
    if (acdbOpenObject(chain, record->m_idObject, AcDb::kForRead) != Acad::eOk) continue;
    const Acad::ErrorStatus es = chain->upgradeOpen();
    if (es == Acad::eOk) {
      chain->assertWriteEnabled();
      change(*chain, record->m_iPart);
      chain->recordGraphicsModified();
    } else {
      TraceMsgF(L"\n !isWriteEnabled es=%d ", static_cast<int>(es));
    }
    chain->close();
  }
}

int GetDimSegments(dimObList* list, QBdim* known, int keep, int mode) {
  if (!list) {
    ShowMessage(L"DEBUG: GetDimSegments !dimObList ");
    return 0;
  }
  int result = -1;
  HideDlgMain();
  {
    CDocLockScope lock(WorkingDatabase(), L"GetDimSegments");
    AcDbObjectId previewed;
    try {
      if (mode == DIMSEG_TEXTS) DropImpliedSelection();
      int counted = 0;
      int cancelsInARow = 0;
      for (;;) {
        const Pick pick = mode == DIMSEG_REMOVE_EXT ? PickExtensionLine() : PickChainPart(mode);
        if (!pick.isChain && pick.part == DIMSEG_SWITCH_TO_ADDING) {
          result = DIMSEG_SWITCH_TO_ADDING;
          break;
        }
        if (pick.kind == RTCAN) {
          // A cancel the program posted asks again; the user's ESC ends the picking.
          if (acedUsrBrk() || ++cancelsInARow > kCancelsThatAskAgain) break;
          continue;
        }
        cancelsInARow = 0;
        if (pick.kind > 1000) continue;
        if (!pick.id.isNull() && RemoveObjectDimByMark(list, pick.id) == 1) continue;
        if (pick.kind < 0) break;
        if (!pick.isChain) {
          if (keep == 0) break;
          continue;
        }
        ++counted;
        if (pick.part < 0) continue;
        // The first pick of a cut is the implied selection of the click that opened the menu.
        if (mode == DIMSEG_CUT && counted == 1) continue;
        if (keep != 0 || mode >= 0) {
          if (keep == 0) EmptyObjectDims(list);
          AddObjectDim(list, pick.id, pick.part, mode);
          continue;
        }
        if (mode == DIMSEG_PREVIEW) {
          // The preview's marks are one program-wide list, so a new chain's preview replaces them.
          previewed = pick.id;
          ShowPreview(pick.id, pick.part, 1);
          continue;
        }
        ChainForWrite chain(pick.id, known);
        if (!chain.get()) continue;
        if (mode == DIMSEG_REMOVE_EXT) {
          chain.get()->RemoveDimExt(pick.part);
          chain.get()->recordGraphicsModified();
          if (chain.get()->GetExtensions() < 3) break;
          continue;
        }
        CutChain(chain.get(), pick.part);
        break;
      }
    } catch (CException* e) {
      e->Delete();
      TraceMsg(L"\n*** ERROR ON GetDimSegments ");
      ShowMessage(L"ANY ARROR ON GetSegments ");
    } catch (...) {
      TraceMsg(L"\n*** ERROR ON GetDimSegments ");
      ShowMessage(L"ANY ARROR ON GetSegments ");
    }
    if (mode == DIMSEG_PREVIEW) ShowPreview(previewed, 0, 0);
    ShowDlgMain();
    DwgRefresh();
  }
  if (result == DIMSEG_SWITCH_TO_ADDING) return result;
  // The user's ESC cancels the operation: what was picked for it is dropped, so nothing changes.
  if (acedUsrBrk()) EmptyObjectDims(list);
  return static_cast<int>(list->GetSize());
}
