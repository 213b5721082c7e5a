// Chains to host dimensions: one rotated dimension per segment that looks like the chain, formatted
// by the chain's options and marked as the add-on's; also inside block definitions.
#pragma once

class AcDbBlockReference;
class AcDbEntity;
class QBdim;

// The command "QTRV_Zenkora2Acad" (ask false) and the palette's item (ask true: the whole-drawing
// question). Returns the number of objects converted or exploded.
int ConvertDimsZenkora2Acad(bool ask);

// One entity: a block reference's definition walked with `readBlocks`, a chain converted (or
// exploded with `explodeChains`), a height mark exploded with `explodeMarks`. True when the entity
// was converted or exploded (and erased); `counter` counts it. `failed` counts the chains whose
// dimensions could not all be appended (they stay).
bool Zenkora2Acad(AcDbEntity* entity, AcDbBlockReference* reference, int& counter, bool explodeChains,
                  bool explodeMarks, bool readBlocks, int* failed = nullptr);

// The host dimensions of a chain (open for read or write), appended beside it or into the
// definition of `reference`. True when every dimension was appended.
bool MakeAcadDims(QBdim* chain, AcDbBlockReference* reference);
