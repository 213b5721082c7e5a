// What an object is for the context menus: a chain dimension, a height mark (section mark, group
// base or plan mark), a host dimension or text that the add-on has formatted, or anything else.
#pragma once

#include "host/db/AcDbObjectId.h"

// The kind of the object (opened for read only for the test):
//   chain                      LastType + 100, subKind its m_dimType (3 = arc chain)
//   height mark, plan          LastType + 300, subKind m_iKind
//   height mark, section       LastType + 200, subKind m_iKind
//   height mark, group base    251 with HDimNoModify set, else 250; subKind 2
//   formatted host dimension   0, subKind 60 (radial or diametric) or 50 (any other)
//   other formatted object     0, subKind 10
//   anything else              0, subKind 0
int GetObjectMenuKind(AcDbObjectId id, int& subKind);
