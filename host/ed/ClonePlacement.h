// What the commands that copy through a deep clone share (PASTECLIP, DROPGEOM, EXPLODE of a
// block reference, XATTACH): cloning objects into a block record and moving the clones into
// place with transformBy, under the running command's name, all or nothing.
#pragma once

#include <string>
#include <vector>

#include "host/db/AcDbObjectId.h"

class AcDbDatabase;
class AcGeMatrix3d;
class AcGePoint3d;

namespace zhost {

// The live (not erased) entities of a block table record, in their order.
std::vector<AcDbObjectId> LiveEntities(AcDbObjectId block);
// Erases each object that can be opened for write.
void EraseObjects(const std::vector<AcDbObjectId>& ids);
// The lower-left corner of the objects' extents; the origin when none has extents.
AcGePoint3d LowerLeftCorner(const std::vector<AcDbObjectId>& ids);
// Clones ids (all of sourceDb) into the block record owner, of sourceDb or of another drawing,
// and transforms every clone by xform. When the clone or a transformation fails, the clones are
// erased again, failure says why, and the result is false.
bool CloneAndPlace(AcDbDatabase* sourceDb, const std::vector<AcDbObjectId>& ids, AcDbObjectId owner,
                   const AcGeMatrix3d& xform, std::vector<AcDbObjectId>& clones, std::wstring& failure);

}  // namespace zhost
