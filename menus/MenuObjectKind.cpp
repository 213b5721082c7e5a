// The object classes of the context menus.
#include "menus/MenuObjectKind.h"

#include "acadobjects/XDataRecords.h"
#include "host/db/AcDbDiametricDimension.h"
#include "host/db/AcDbDimension.h"
#include "host/db/AcDbOpenObject.h"
#include "host/db/AcDbRadialDimension.h"
#include "proxy/QBdim.h"
#include "proxy/QBdimGeomOptions.h"
#include "proxy/QBdimHeight.h"
#include "settings/GlobDimOptions.h"

namespace {

// Kind bases: a chain or a mark adds its symbol type to them, for example type 3 on a plan mark
// gives 303.
const int kKindChain = 100;
const int kKindSectionMark = 200;
const int kKindBase = 250;
const int kKindFixedBase = 251;
const int kKindPlanMark = 300;

// Plan marks and ordinary section marks by their symbol type; a group base by whether it is fixed.
int HeightMarkKind(const QBdimHeight* mark, int& subKind) {
  subKind = mark->GetKind();
  // A group base reports sub-kind 2 and 250, or 251 when fixed.
  if (mark->IsBase()) {
    subKind = 2;
    return mark->GetInt(IND_I_HDimNoModify) ? kKindFixedBase : kKindBase;
  }
  return mark->GetInt(IND_I_LastType) + (mark->IsPlan() ? kKindPlanMark : kKindSectionMark);
}

int HostObjectKind(const AcDbEntity* entity, int& subKind) {
  subKind = 0;
  // Host objects always give kind 0; only the sub-kind tells them apart: 60 radial or diametric,
  // 50 other dimensions, 10 anything else, 0 when the check rejects the entity.
  if (!IsZenkoraObject(entity)) return 0;
  // Radial and diametric dimensions are tested before the general dimension class they derive
  // from.
  if (AcDbRadialDimension::cast(entity) || AcDbDiametricDimension::cast(entity)) subKind = 60;
  else if (AcDbDimension::cast(entity)) subKind = 50;
  else subKind = 10;
  return 0;
}

}  // namespace

int GetObjectMenuKind(AcDbObjectId id, int& subKind) {
  subKind = 0;
  AcDbEntity* entity = nullptr;
  // A null id or a failed open gives kind 0 with sub-kind 0.
  if (id.isNull() || acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return 0;
  int kind = 0;
  if (const QBdim* chain = QBdim::cast(entity)) {
    subKind = chain->m_dimType;
    kind = qbgeom::ChainInt(*chain, IND_I_LastType) + kKindChain;
  } else if (const QBdimHeight* mark = QBdimHeight::cast(entity)) {
    kind = HeightMarkKind(mark, subKind);
  } else {
    kind = HostObjectKind(entity, subKind);
  }
  entity->close();
  return kind;
}
