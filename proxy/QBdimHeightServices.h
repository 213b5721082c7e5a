// Free functions around height marks: opening a mark by id and refreshing the links of every
// plan mark of one or all open drawings.
#pragma once

#include "host/db/AcDbObjectId.h"

class AcDbDatabase;
class QBdimHeight;

// The height mark `id` opened for read (the caller closes it), or null.
QBdimHeight* ObjectId2QBdimHeight(AcDbObjectId id);

// Re-reads the linked values of every plan mark of `db`, or of every open drawing when `db` is
// null; links into drawings that are not open read the drawing from its file.
void RefreshHDimAutoValues(AcDbDatabase* db);
