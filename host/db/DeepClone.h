// Deep clone of entities within a drawing and into another one, with an id map, as the platform's
// database offers it (deepCloneObjects, wblockCloneObjects, wblock), and the drawing's insertion
// base (INSBASE). Each entity is filed out and into a new object of its class (custom entities
// through their own filing, extended data included) and appended to the target block record; the
// ids it files become the clones' ids where those objects are cloned in the same run.
#pragma once

#include "host/db/AcDbIdMapping.h"
#include "host/db/AcDbObjectId.h"
#include "host/ge/AcGePoint3d.h"
#include "host/rx/AcadErrorStatus.h"

class AcDbDatabase;

namespace zhost {

// Entities of source into the block table record owner of the same drawing; references to
// objects not cloned stay. On failure the clones made so far are erased again.
Acad::ErrorStatus DeepCloneObjects(AcDbDatabase* source, const AcDbObjectIdArray& objectIds, AcDbObjectId owner,
                                   AcDbIdMapping& idMap);
// Entities of source into the block table record owner of any drawing. The layers, linetypes,
// text and dimension styles and blocks they use are the target's records of the same name, cloned
// in (a block with its entities) when it has none; with kDrcXrefMangleName the clones are named
// "<owner's name>|<name>" (layer "0" and the standard linetypes keep theirs). Anonymous blocks
// are always cloned. Other references to objects not cloned are dropped; the applications of the
// extended data are registered in the target.
Acad::ErrorStatus WblockCloneObjects(AcDbDatabase* source, const AcDbObjectIdArray& objectIds, AcDbObjectId owner,
                                     AcDbIdMapping& idMap, AcDb::DuplicateRecordCloning drc);
// A new side database (no document) with clones of the objects in its model space and basePoint
// as its insertion base; the caller deletes it.
Acad::ErrorStatus Wblock(AcDbDatabase* source, AcDbDatabase*& pOutputDb, const AcDbObjectIdArray& outObjIds,
                         const AcGePoint3d& basePoint);
// INSBASE, the point by which a drawing is inserted or pasted (the origin when unset).
AcGePoint3d Insbase(AcDbDatabase* db);
void SetInsbase(AcDbDatabase* db, const AcGePoint3d& base);

}  // namespace zhost
