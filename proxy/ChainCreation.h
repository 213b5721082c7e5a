// Making chain dimensions from user input: the two-point creation with its jig, the arc input,
// stacking a new dimension line next to an existing chain, and the pick of the object that gives
// an aligned chain its direction.
#pragma once

#include "host/ge/AcGePoint3d.h"

class AcDbCurve;
class QBdim;

// Chain creation for type 0 (horizontal), 1 (vertical) or 2 (aligned). True when no visible
// palette existed before it, so the caller knows whether the palette goes afterwards.
bool CreateChain(int type);

// The arc input of the arc chain command: a chain along an arc, a circle or an arc segment of a
// lightweight polyline. 1 when a chain was made, else 0.
int ArcChainInput();

// Moves the new chain's dimension line next to the other chain's; p receives the point used.
void AttachToChain(QBdim* chain, AcGePoint3d& p, QBdim* other);

// Asks for the object that gives an aligned chain its direction; p1 and p2 become two points of
// it. 1 when points were found, else 0 (p1 and p2 unchanged).
int PickAlignObject(AcGePoint3d& p1, AcGePoint3d& p2);

// The ends of piece seg (from 0) of a curve: 1 for an arc piece or a whole curve, 0 for a line
// segment or a segment number outside the polyline (a and b then hold the polyline's ends).
int GetSegmentEnds(AcDbCurve* curve, int seg, AcGePoint3d& a, AcGePoint3d& b);
