// Remembers where the user last pressed the left mouse button while a dimension line is placed,
// so that a click on an existing chain stacks the new chain next to it.
#pragma once

#include "host/db/AcDbObjectId.h"

// Registers the message filter that remembers every left button press; forgets older clicks.
void StartClickMemory();
// Removes the filter (the last click stays remembered until the next start).
void StopClickMemory();
// The chain that a selection at the last remembered click finds first; false when there was no
// click or the first entity there is not a chain.
bool ChainAtLastClick(AcDbObjectId& chainId);
