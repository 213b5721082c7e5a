// Remembers the last left click while a dimension line is placed (placeholder bodies).
#include "proxy/ClickMemory.h"

void StartClickMemory() {}
void StopClickMemory() {}
bool ChainAtLastClick(AcDbObjectId&) { return false; }
