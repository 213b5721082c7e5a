// Making chain dimensions from user input (placeholder bodies until the creation jig lands).
#include "proxy/ChainCreation.h"

bool CreateChain(int) { return false; }
int ArcChainInput() { return 0; }
void AttachToChain(QBdim*, AcGePoint3d& p, QBdim*) { p = AcGePoint3d::kOrigin; }
int PickAlignObject(AcGePoint3d&, AcGePoint3d&) { return 0; }
int GetSegmentEnds(AcDbCurve*, int, AcGePoint3d&, AcGePoint3d&) { return 0; }
