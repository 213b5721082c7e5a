// The height groups of a drawing cleaned up base by base. A mark that cannot be opened is passed
// over (with a trace line); one that cannot be made write-enabled is left as it is.
#include "ui/HDimGroupCleanup.h"

#include "acadobjects/DocumentServices.h"
#include "frame/AppReactors.h"
#include "frame/ResourceString.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbOpenObject.h"
#include "proxy/QBdimHeight.h"
#include "settings/DebugLog.h"
#include "settings/GlobDimOptions.h"

namespace {

const UINT IDS_LAYER_BY_SCALE = 32952;

QBdimHeight* OpenMark(AcDbObjectId id) {
  QBdimHeight* mark = nullptr;
  const Acad::ErrorStatus es = acdbOpenObject(mark, id, AcDb::kForRead);
  if (es == Acad::eOk) return mark;
  TraceMsgF(L"\nHK Checker: mark not opened es=%d", static_cast<int>(es));
  return nullptr;
}

// What a group takes from its base.
struct BaseLook {
  CString scale;
  double scaleValue = 0.0;
  CString layer;
};

// Runs `change` on the mark made write-enabled with its layer released for the moment.
template <class Change>
void WithMarkWritable(QBdimHeight* mark, Change change) {
  const int released = ReleaseLayer(mark);
  if (mark->isWriteEnabled() || mark->upgradeOpen() == Acad::eOk) change();
  RestoreLayer(mark, released);
}

// The layer a base on layer "0" goes to; "" to leave it there.
CString LayerForBaseOnLayer0(const HDimCheckChoice& choice, const CString& scale) {
  if (choice.layerForLayer0 != GetResString(IDS_LAYER_BY_SCALE)) return choice.layerForLayer0;
  return pGlobDimOptions ? pGlobDimOptions->GetLayerForScale(scale) : CString();
}

// Gives the mark the base's layer and scale; true when it changed.
bool TakeBaseLook(AcDbObjectId id, const BaseLook& look) {
  QBdimHeight* mark = OpenMark(id);
  if (!mark) return false;
  bool changed = false;
  WithMarkWritable(mark, [&] {
    if (look.layer.CompareNoCase(mark->layer()) != 0 && mark->setLayer(look.layer) == Acad::eOk) changed = true;
    if (mark->GetString(IND_S_Scale) != look.scale || mark->GetDouble(IND_D_ScaleVal) != look.scaleValue) {
      mark->SetString(IND_S_Scale, look.scale);
      mark->arrayDouble.SetAtGrow(IND_D_ScaleVal, look.scaleValue);
      changed = true;
    }
    if (changed) mark->recordGraphicsModified();
  });
  mark->close();
  return changed;
}

void CleanUpGroup(AcDbDatabase* db, AcDbObjectId baseId, const HDimCheckChoice& choice, HDimCheckCounts& counts) {
  QBdimHeight* base = OpenMark(baseId);
  if (!base) return;
  if (!base->IsBase()) {
    base->close();
    return;
  }
  AcDbObjectIdArray group;
  base->GetArrayDims(group);
  BaseLook look{base->GetString(IND_S_Scale), base->GetDouble(IND_D_ScaleVal), base->layer()};
  if (look.layer == L"0" && !choice.layerForLayer0.IsEmpty()) {
    const CString layer = LayerForBaseOnLayer0(choice, look.scale);
    if (!layer.IsEmpty()) {
      const int color = pGlobDimOptions ? pGlobDimOptions->Layer2DefaultColor(layer) : 7;
      if (SetLayer(db, base, layer, color) == Acad::eOk) look.layer = base->layer();
    }
  }
  if (choice.deleteLoneBases && group.length() <= 1) {
    WithMarkWritable(base, [&] {
      if (base->erase() == Acad::eOk) ++counts.deletedBases;
    });
  }
  const bool erased = base->isErased();
  base->close();
  if (!choice.sameScaleAndLayer || erased) return;
  for (int k = 0; k < group.length(); ++k)
    if (TakeBaseLook(group[k], look)) ++counts.changed;
}

}  // namespace

HDimCheckCounts CleanUpHeightGroups(AcDbDatabase* db, const HDimCheckChoice& choice) {
  HDimCheckCounts counts;
  if (!db) return counts;
  AcDbObjectIdArray marks;
  GetZenkoraObjects(marks, 3, db);
  AcDbObjectIdArray sectionMarks;
  for (int k = 0; k < marks.length(); ++k) {
    QBdimHeight* mark = OpenMark(marks[k]);
    if (!mark) continue;
    if (!mark->IsPlan()) sectionMarks.append(marks[k]);
    mark->close();
  }
  counts.marks = sectionMarks.length();
  CDocLockScope lock(db, L"CleanUpHeightGroups");
  CReactorPauseScope pause;
  for (int k = 0; k < sectionMarks.length(); ++k) CleanUpGroup(db, sectionMarks[k], choice, counts);
  DwgRefresh();
  return counts;
}
