// The values of section marks, computed from their height above the group base, the group (a
// base and the section marks pointing to it, found by scanning model space), the uniform layer
// and scale of a group, and Regenerate, which applies the palette settings to a mark again.
#include <cmath>
#include <exception>
#include <functional>

#include "acadobjects/DocLocks.h"
#include "acadobjects/EntityServices.h"
#include "acadobjects/Messages.h"
#include "frame/MainPalette.h"
#include "frame/ResourceString.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbOpenObject.h"
#include "host/ed/CommandLine.h"
#include "host/mfc/Exceptions.h"
#include "proxy/EntityOptions.h"
#include "proxy/QBdimGeomOptions.h"
#include "proxy/QBdimHeight.h"
#include "proxy/QBdimHeightMessages.h"
#include "proxy/QBdimHeightServices.h"
#include "settings/DebugLog.h"
#include "settings/GlobDimOptions.h"
#include "ui/DlgMain.h"

namespace {

// Below this a base's value 2 counts as not given: its members show value 1 twice.
const double kNoSecondBaseValue = 0.0001;

// Calls `visit` with every section mark of `base`'s group in model space of `db`, each opened
// for read (closed again afterwards). An exception ends the scan with the message `problem`.
void ForEachMember(AcDbDatabase* db, AcDbObjectId base, UINT problem, const std::function<void(QBdimHeight*)>& visit) {
  AcDbObject* space = nullptr;
  if (!db || acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk || !space) {
    acutPrintf(L"%s", LoadResString(IDS_HDIM_NO_BLOCK_TABLE));
    return;
  }
  space->close();
  AcDbObjectIdArray ids;
  GetZenkoraObjects(ids, 3, db);
  for (int k = 0; k < ids.length(); ++k) {
    if (ids[k] == base) continue;
    QBdimHeight* mark = ObjectId2QBdimHeight(ids[k]);
    if (!mark) continue;
    try {
      if (mark->IsSectionMark() && mark->m_idBase == base) visit(mark);
      mark->close();
    } catch (CException* e) {
      e->Delete();
      mark->close();
      ShowMessage(GetResString(problem));
      return;
    } catch (const std::exception&) {
      mark->close();
      ShowMessage(GetResString(problem));
      return;
    }
  }
}

// The layer, scale name and scale value of a group's base.
struct GroupLook {
  AcDbObjectId layer;
  CString scale;
  double scaleVal = 0.0;
};

GroupLook LookOf(const QBdimHeight& mark) {
  GroupLook look;
  look.layer = mark.layerId();
  look.scale = mark.GetString(IND_S_Scale);
  look.scaleVal = mark.GetDouble(IND_D_ScaleVal);
  return look;
}

// Gives `mark` the group's layer and scale; true when anything changed.
bool ApplyLook(QBdimHeight* mark, const GroupLook& look) {
  const int released = ReleaseLayer(mark);
  bool changed = false;
  {
    qbgeom::WriteScope write(mark->database() ? mark : nullptr);
    if (write.ok()) {
      mark->assertWriteEnabled();
      if (mark->layerId() != look.layer && !look.layer.isNull()) {
        mark->setLayer(look.layer);
        changed = true;
      }
      if (mark->GetString(IND_S_Scale) != look.scale || mark->GetDouble(IND_D_ScaleVal) != look.scaleVal) {
        mark->SetString(IND_S_Scale, look.scale);
        if (mark->arrayDouble.GetSize() > IND_D_ScaleVal) mark->arrayDouble[IND_D_ScaleVal] = look.scaleVal;
        mark->InitPointText(0);
        mark->RecordGraphicsChange();
        changed = true;
      }
    }
  }
  RestoreLayer(mark, released);
  return changed;
}

}  // namespace

double QBdimHeight::SetCurHeight() {
  QBdimHeight* base = m_bPlan ? nullptr : ObjectId2QBdimHeight(m_idBase);
  if (!base) {
    RefreshAutoValue(1);
    return m_dHeight1;
  }
  if (isWriteEnabled()) assertWriteEnabled();
  const double d = ToLocal(GetPoint(PT_INPUT)).y - ToLocal(base->GetPoint(PT_INPUT)).y;
  m_dHeight1 = d + base->m_dHeight1;
  m_dHeight2 = d + (std::fabs(base->m_dHeight2) < kNoSecondBaseValue ? base->m_dHeight1 : base->m_dHeight2);
  base->close();
  PlaceSideBySide();
  return m_dHeight1;
}

int QBdimHeight::DimMoved(const AcGeVector3d& v) {
  if (m_bPlan) return 0;
  const AcGeVector3d local = ToLocal(v);
  if (!IsBase()) {
    m_dHeight1 += local.y;
    m_dHeight2 += local.y;
    return 1;
  }
  AcDbDatabase* db = database();
  if (!db) return 0;
  CDocLockScope lock(db, L"DimMoved");
  const double baseY = ToLocal(GetPoint(PT_INPUT)).y;
  ForEachMember(db, objectId(), IDS_HDIM_DIMMOVED_PROBLEM, [&](QBdimHeight* member) {
    qbgeom::WriteScope write(member);
    if (!write.ok()) return;
    member->assertWriteEnabled();
    const double d = ToLocal(member->GetPoint(PT_INPUT)).y - baseY;
    member->m_dHeight1 = d + m_dHeight1;
    member->m_dHeight2 = d + m_dHeight2;
    member->SetInt(IND_I_FormatCopy, GetInt(IND_I_Format));
    member->RecordGraphicsChange();
  });
  return 1;
}

int QBdimHeight::GetArrayDims(AcDbObjectIdArray& ids) {
  if (m_bPlan) return 0;
  const AcDbObjectId base = IsBase() ? objectId() : m_idBase;
  // A mark outside a drawing (or a member without base) has no group to look for.
  if (base.isNull()) return ids.length();
  if (!ids.contains(base)) ids.append(base);
  if (!ids.contains(objectId())) ids.append(objectId());
  AcDbDatabase* db = EntityDatabase(this);
  if (!db) return ids.length();
  ForEachMember(db, base, IDS_HDIM_ARRAYDIMS_PROBLEM, [&](QBdimHeight* member) {
    if (!ids.contains(member->objectId())) ids.append(member->objectId());
  });
  return ids.length();
}

int QBdimHeight::ScaleOrLayerChanged() {
  if (m_bPlan) return 0;
  bool changed = false;
  if (IsBase()) {
    const GroupLook look = LookOf(*this);
    AcDbObjectIdArray ids;
    GetArrayDims(ids);
    CDocLockScope lock(database(), L"ScaleOrLayerChanged");
    for (int k = 0; k < ids.length(); ++k) {
      if (ids[k] == objectId() || ids[k].isNull()) continue;
      QBdimHeight* member = ObjectId2QBdimHeight(ids[k]);
      if (!member) continue;
      if (ApplyLook(member, look)) changed = true;
      member->close();
    }
    return changed ? 1 : 0;
  }
  QBdimHeight* base = ObjectId2QBdimHeight(m_idBase);
  if (!base) return 0;
  const GroupLook look = LookOf(*base);
  base->close();
  CDocLockScope lock(database(), L"ScaleOrLayerChanged");
  return ApplyLook(this, look) ? 1 : 0;
}

int QBdimHeight::Regenerate(int iType) {
  if (!pGlobDimOptions || !EntityDatabase(this)) return 0;
  CDocLockScope lock(database(), L"Regenerate");
  qbgeom::WriteScope write(database() ? this : nullptr);
  if (!write.ok()) return 0;
  assertWriteEnabled();
  int change = 0;
  if (iType < 1) {
    SetVectorDim();
    const int keptInts[] = {IND_I_HUserText, IND_I_HAutoValue1, IND_I_HAutoValue2};
    const int keptStrings[] = {IND_S_HK_Auto_Handle1, IND_S_HK_Auto_Handle2};
    UINT ints[3] = {0, 0, 0};
    CString strings[2];
    for (int k = 0; k < 3; ++k) ints[k] = static_cast<UINT>(GetInt(keptInts[k]));
    for (int k = 0; k < 2; ++k) strings[k] = GetString(keptStrings[k]);
    if (dlgMyApp) dlgMyApp->InitParameters(this, &change);
    for (int k = 0; k < 3; ++k) arrayInt.SetAtGrow(keptInts[k], ints[k]);
    for (int k = 0; k < 2; ++k) arrayString.SetAtGrow(keptStrings[k], strings[k]);
    arrayString.SetAtGrow(IND_S_HDimOwnHandle, OwnHandleText());
    SetCoordSystem(0);
    ScaleOrLayerChanged();
  }
  const ModeOptionSet& global = pGlobDimOptions->heightSet;
  if (global.arrayString.GetSize() > IND_S_Delimiter) SetString(IND_S_Delimiter, global.arrayString[IND_S_Delimiter]);
  if (global.arrayInt.GetSize() > IND_I_HPlusMinusHide) {
    SetInt(IND_I_HPlusMinusHide, static_cast<int>(global.arrayInt[IND_I_HPlusMinusHide]));
  }

  const AcGePoint3d ext1 = GetPoint(PT_EXT1);
  const AcGePoint3d ext2 = GetPoint(PT_EXT2);
  const AcGePoint3d dim = GetPoint(PT_DIM);
  SetCurHeight();
  SetPointDim(dim, 0);
  // The palette that leaves the extension lines alone keeps them where they were.
  const bool keepExtensions = pGlobDimOptions->arrayOptInt.GetSize() > IND_OPT_B_ExtNewPosition &&
                              pGlobDimOptions->arrayOptInt[IND_OPT_B_ExtNewPosition] == 0;
  if (iType < 1 && GetPoint(PT_DIM).isEqualTo(dim) && keepExtensions) {
    m_points[PT_EXT1] = ext1;
    m_points[PT_EXT2] = ext2;
  }
  // The transfer reports a change of sizes or text position: the texts are placed again.
  if (change != 0) InitPointText(0);
  RecordGraphicsChange();
  return 1;
}
