// The sub-entity pickers: one pick in the drawing that gives the object and the selection marker
// of the part of it that was hit (a chain's text, extension line or dimension-line piece, a
// polyline's segment counted from 1 ...).
#pragma once

#include "host/db/AcDbObjectId.h"

class AcDbEntity;
class QBdim;
class QBdimHeight;

// What a chain's selection marker names: part = (m - 1) / 3 and the kind of the part.
const int MARKER_KIND_TEXT = 1;
const int MARKER_KIND_EXTLINE = 2;
const int MARKER_KIND_DIMLINE = 3;

// One pick of any object ("Select objects: " until something is hit, Enter or a cancel). The
// picked object open for read (the caller closes it) with its id and the selection marker of the
// part hit; null when nothing was picked: id null and marker = the selection result (RTERROR
// for Enter, RTCAN for a cancel).
AcDbEntity* GetSubEnt(AcDbObjectId& id, int& marker);

// One pick of a chain, a height mark or a host dimension. For a chain: the chain open for read
// (or `known` itself when the pick hit that object; the caller closes any other), the part and
// the marker kind (MARKER_KIND_...; 1001 counts as the text of part 0). Another object: null, id
// set, part -1 and marker its raw selection marker (the object is closed). Nothing picked: null,
// id null, part -1 and marker = the selection result as for GetSubEnt.
QBdim* GetKorvexSubEnt(AcDbObjectId& id, int& part, int& marker, QBdim* known);

// One pick of a height mark ("_-W-C:S": the implied selection left by the click that opened the
// menu, else "Select objects: "). The mark open for read (or `known` itself when the pick hit that
// object; the caller closes any other) with its id and the selection marker of the part hit (-1
// when the pick cannot be read back). Null for anything else: a mark on a locked layer, another
// object, or nothing picked (id null, marker = the selection result: RTERROR for Enter, RTCAN for
// a cancel).
QBdimHeight* GetHDimSubEnt(AcDbObjectId& id, int& marker, QBdimHeight* known);

// Decodes a chain's selection marker into part and kind ("\nUnknown marker=%d " and kind 3 for
// markers outside 1 ... 999 and 1001).
void DecodeChainMarker(int marker, int& part, int& kind);
