// Height marks for the benchmarks appended to a drawing: any marks, or a section group of one
// base and its members.
#pragma once

#include <vector>

#include "host/db/AcDbBlockTable.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbHostApplicationServices.h"
#include "host/db/AcDbOpenObject.h"
#include "host/ge/AcGePoint3d.h"
#include "proxy/QBdimHeight.h"
#include "settings/GlobDimOptions.h"
#include "tests/support/HeightMarkMaker.h"

namespace zkbench {

// Appends the entities to model space of db and closes them; returns their ids (null for one that
// could not be appended, which is then deleted).
inline std::vector<AcDbObjectId> AppendAll(AcDbDatabase& db, const std::vector<AcDbEntity*>& entities) {
  std::vector<AcDbObjectId> ids(entities.size());
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, db.modelSpaceId(), AcDb::kForWrite) != Acad::eOk) {
    for (AcDbEntity* entity : entities) delete entity;
    return ids;
  }
  for (size_t i = 0; i < entities.size(); ++i) {
    if (space->appendAcDbEntity(ids[i], entities[i]) == Acad::eOk) {
      entities[i]->close();
    } else {
      delete entities[i];
    }
  }
  space->close();
  return ids;
}

// A section group in db: a base at level 0 with the value baseValue (both values), and `members`
// members 1 unit above each other, starting 1 unit above the base. Returns the members' ids;
// member i has the value baseValue + i + 1.
inline std::vector<AcDbObjectId> AppendSectionGroup(CGlobDimOptions& options, AcDbDatabase& db, int members,
                                                    double baseValue) {
  acdbHostApplicationServices()->setWorkingDatabase(&db);
  QBdimHeight* base =
      zktest::NewHeightMark(options.heightSet, 0, HDIM_KIND_BASE, AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 0));
  base->m_dHeight1 = base->m_dHeight2 = baseValue;
  const AcDbObjectId baseId = AppendAll(db, {base}).front();
  std::vector<AcDbEntity*> marks;
  for (int i = 0; i < members; ++i) {
    const double y = i + 1.0;
    QBdimHeight* member =
        zktest::NewHeightMark(options.heightSet, 0, HDIM_KIND_MARK, AcGePoint3d(0, y, 0), AcGePoint3d(5, y, 0));
    member->m_idBase = baseId;
    member->SetCurHeight();
    marks.push_back(member);
  }
  return AppendAll(db, marks);
}

}  // namespace zkbench
