// Host rotated, aligned and arc dimensions to chains: a run of them that share extension-line
// points on one dimension line (or one arc) becomes one chain, also inside block definitions.
#pragma once

#include <memory>
#include <vector>

#include "host/db/AcDbObjectId.h"
#include "host/ge/AcGePoint3d.h"
#include "host/ge/AcGeVector3d.h"
#include "host/mfc/CString.h"
#include "host/mfc/Collections.h"

class AcDbArcDimension;
class AcDbEntity;

// One host dimension taken in.
struct DimConvertRecord {
  AcDbObjectId idDim;
  int iKind = 0;  // 0 rotated, 1 aligned, 3 arc
  AcGePoint3d ptDimLine;  // the arc point of an arc dimension
  AcGePoint3d ptFirst;
  AcGePoint3d ptSecond;
  AcGePoint3d ptCenter;     // arc dimensions
  AcDbObjectId idArc;       // the arc an arc dimension measures
  AcGeVector3d vecDirection;
  AcGePoint3d ptText;
  CString strText;  // a user text only: the text the add-on's formatting wrote counts as none
  bool bUsed = false;
  // The option set of a dimension the add-on formatted ("ZENKORA_DATA"); a chain made of it takes
  // these options, so a chain turned into dimensions comes back as it was.
  bool bHasOptions = false;
  CStringArray arrayString;
  CUIntArray arrayInt;
  CArray<double, double> arrayDouble;
};
typedef std::vector<std::unique_ptr<DimConvertRecord>> DimConvertRecords;

// The command "QTRV_Acad2Zenkora" (ask false) and the palette's item (ask true: the whole-drawing
// question). Returns the number of chains made.
int ConvertDimsAcad2Zenkora(bool ask);

// A record of a rotated, aligned or arc dimension (null for anything else, for a dimension of no
// length without text, and for an arc dimension whose arc is not found). A block reference with `readBlocks` has its definition converted here,
// the chains made added to `counter`, and gives null.
std::unique_ptr<DimConvertRecord> Acad2Zenkora(AcDbEntity* entity, bool readBlocks, int& counter);

// Joins the records into chains appended to `owner` (model space when null) and erases the
// dimensions that went into a chain. The number of chains made; `leftAlone` counts the
// dimensions of groups that made no chain (they stay in the drawing).
int GroupDimsIntoChains(DimConvertRecords& records, AcDbObjectId owner, int* leftAlone = nullptr);

// The arc that an arc dimension measures: an arc of model space with its centre and an end at one
// of its points, or an arc segment of a lightweight polyline, for which a new arc is appended to
// model space. Null when there is none.
AcDbObjectId FindArcForArcDimension(const AcDbArcDimension* dim);

// The chain of one group of records, appended to `owner`; true when appended.
bool MakeZenkoraDim(const std::vector<DimConvertRecord*>& group, AcDbObjectId owner, bool keepText, bool keepPos);
