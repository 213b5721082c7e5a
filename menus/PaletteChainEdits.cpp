// The palette's "Maßpunkt(e) entfernen" and "Maßlinien neu verteilen": picks of chains in the
// drawing while the palette is out of the way, then the change of every picked chain.
#include "menus/PaletteChainEdits.h"

#include <cmath>

#include "acadobjects/DocLocks.h"
#include "acadobjects/DocumentServices.h"
#include "frame/ResourceString.h"
#include "host/db/AcDbOpenObject.h"
#include "host/ed/CommandLine.h"
#include "host/ed/EntitySelect.h"
#include "host/ed/UserInput.h"
#include "menus/PickedParts.h"
#include "menus/SubEntityPicker.h"
#include "proxy/QBdim.h"
#include "proxy/QBdimGeomOptions.h"
#include "settings/DebugLog.h"
#include "ui/PaletteHiddenForPick.h"

namespace {

const UINT IDS_REMOVE_POINTS = 32814;
const UINT IDS_PICK_BASE_CHAIN = 32809;
const UINT IDS_PICK_CHAIN = 32813;
// Cancels the program posted ask again, but only so often in a row; the user's ESC ends at once.
const int kCancelsThatAskAgain = 2;

bool EndsPicking(int result, int& cancelsInARow) {
  if (result != RTCAN) {
    cancelsInARow = 0;
    return false;
  }
  return acedUsrBrk() || ++cancelsInARow > kCancelsThatAskAgain;
}

// The extension lines the user picks, toggled into the list; false when ESC ended the picking.
bool PickExtensionLines(dimObList& list) {
  int cancelsInARow = 0;
  for (;;) {
    AcDbObjectId id;
    int part = -1;
    int kind = 0;
    QBdim* chain = GetKorvexSubEnt(id, part, kind, nullptr);
    if (chain) chain->close();
    if (kind == RTCAN) {
      if (EndsPicking(kind, cancelsInARow)) return false;
      continue;
    }
    cancelsInARow = 0;
    if (kind > 1000) continue;
    if (!id.isNull() && RemoveObjectDimByMark(&list, id) == 1) continue;
    if (kind < 0) return true;
    if (!chain || kind != MARKER_KIND_EXTLINE || part < 0) continue;
    AddObjectDim(&list, id, part, MARKER_KIND_EXTLINE);
  }
}

// Removes the picked extensions in list order; a removal shifts the later ones of its chain.
void RemovePickedExtensions(dimObList& list) {
  for (INT_PTR r = 0; r < list.GetSize(); ++r) {
    const DimTextObject* record = static_cast<const DimTextObject*>(list.GetAt(r));
    QBdim* chain = nullptr;
    if (acdbOpenObject(chain, record->m_idObject, AcDb::kForWrite) != Acad::eOk) {
      TraceMsg(L" NOT OPENED ");
      continue;
    }
    // The state before the change goes to the undo group now: the chain's own methods change
    // their arrays without asking for it.
    chain->assertWriteEnabled();
    chain->RemoveDimExt(record->m_iPart);
    for (INT_PTR later = r + 1; later < list.GetSize(); ++later) {
      DimTextObject* next = static_cast<DimTextObject*>(list.GetAt(later));
      if (next->m_idObject == record->m_idObject && next->m_iPart > record->m_iPart) --next->m_iPart;
    }
    chain->recordGraphicsModified();
    chain->close();
  }
}

// Where the next dimension line goes: from the base's line one distance further each time.
struct LineSpacing {
  AcGePoint3d base;
  AcGeVector3d step;
  double angle = 0.0;
};

LineSpacing SpacingOf(QBdim& base) {
  LineSpacing spacing;
  int side = 0;
  const int f = base.GetDirectionAngle(0, spacing.angle, side);
  spacing.base = base.GetPointDim(0);
  const double s = base.ScaledSize(qbgeom::ChainDouble(base, IND_D_DimLinesDistance));
  const double a = spacing.angle;
  spacing.step = base.ToWorld(AcGeVector3d(-std::sin(a) * s * f, std::cos(a) * s, 0.0));
  return spacing;
}

}  // namespace

void RemoveSegments() {
  PaletteHiddenForPick hidden;
  CDocLockScope lock(CurDwg(), L"RemoveSegments");
  acutPrintf(L"%s", GetResString(IDS_REMOVE_POINTS).GetString());
  dimObList list;
  // ESC drops what was picked: only Enter removes.
  if (PickExtensionLines(list)) RemovePickedExtensions(list);
  EmptyObjectDims(&list);
  DwgRefresh();
}

void RecalcDimLine() {
  PaletteHiddenForPick hidden;
  CDocLockScope lock(CurDwg(), L"RecalcDimLine");
  acutPrintf(L"%s", GetResString(IDS_PICK_BASE_CHAIN).GetString());
  int chains = 0;
  int cancelsInARow = 0;
  LineSpacing spacing;
  for (;;) {
    ads_name picked = {0, 0};
    ads_point at = {0, 0, 0};
    const int result = acedEntSel(L"", picked, at);
    if (result == RTCAN && !EndsPicking(result, cancelsInARow)) continue;
    if (result != RTNORM) break;
    cancelsInARow = 0;
    AcDbObjectId id;
    QBdim* chain = nullptr;
    if (acdbGetObjectId(id, picked) != Acad::eOk || acdbOpenObject(chain, id, AcDb::kForRead) != Acad::eOk) continue;
    ++chains;
    if (chains == 1) {
      spacing = SpacingOf(*chain);
      acutPrintf(L"%s", GetResString(IDS_PICK_CHAIN).GetString());
    } else {
      if (chains == 2 && chain->GetExtSide(0, spacing.angle, &spacing.base) < 0) spacing.step = -spacing.step;
      spacing.base += spacing.step;
      if (chain->upgradeOpen() == Acad::eOk) {
        chain->assertWriteEnabled();
        chain->ChangePointMainDim(spacing.base, 0);
        chain->recordGraphicsModified();
      }
    }
    chain->close();
  }
  DwgRefresh();
}
