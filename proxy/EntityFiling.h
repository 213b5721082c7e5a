// DWG filing pieces shared by the add-on's entities: 16-bit counts, strings, repaired axes and
// the three option arrays (filed as doubles, strings and 16-bit integers, with the running
// program's version written into int option 13).
#pragma once

#include "host/db/AcDbDwgFiler.h"
#include "host/ge/AcGeVector3d.h"
#include "host/mfc/CString.h"
#include "host/mfc/Collections.h"

class ModeOptionSet;

// True while the option object exists and the module is not unloading.
bool EntityFilingAllowed();

// A count as the reader will see it: the signed 16-bit value of what is written.
Adesk::Int16 FiledCount(INT_PTR size);
void WriteFiledString(AcDbDwgFiler* filer, const CString& text);
// Reads one string into target; false (and target as it was) when the read failed.
bool ReadFiledString(AcDbDwgFiler* filer, CString& target);
Adesk::Int16 ReadFiledInt16(AcDbDwgFiler* filer);
// A filed count: negative counts (from sizes beyond 32767) read as none.
int ReadFiledCount(AcDbDwgFiler* filer);
// Axes with a zero-length member become the world axes.
void RepairFiledAxes(AcGeVector3d axes[3]);

// Count and doubles, count and strings, count and integers.
void WriteOptionArrays(AcDbDwgFiler* filer, const CArray<double, double>& doubles, const CStringArray& strings,
                       const CUIntArray& ints);
// The arrays first take the entries of `global` (when given), then what the file holds over them.
void ReadOptionArrays(AcDbDwgFiler* filer, const ModeOptionSet* global, CArray<double, double>& doubles,
                      CStringArray& strings, CUIntArray& ints);
