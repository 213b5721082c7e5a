// The palette menu's operations on many chains at once: one operation (by code) over the chains
// the user selects, and the lasting marks over manually changed texts.
#pragma once

#include "host/db/AcDbArrays.h"

// Operation codes besides the plain Regenerate (-200 ... 89) and DimRefresh (code - 100) ranges.
const int CHAINOP_ALIGN_UCS = 100;         // take the current UCS, then refresh and place texts
const int CHAINOP_CENTRE_TEXTS = 101;      // every text centred above the line
const int CHAINOP_RESET_USER_TEXTS = -600;  // any code below -200: manual texts removed
const int CHAINOP_AUTO_TEXTS = 32891;      // automatic text positions
const int CHAINOP_SUM_SHOW = 32889;
const int CHAINOP_SUM_HIDE = 32890;
const int CHAINOP_LEADERS_DRAW = 32854;
const int CHAINOP_LEADERS_REMOVE = 32852;

// Asks for objects (after `prompt`, when given) and applies operation `code` to every chain
// among them; the ids of the chains handled are appended to `ids`. The number of ids in `ids`
// at the end; 0 when a command is active (a message box says so), without a drawing, or when
// the user cancels.
int ApplyChainOperation(AcDbObjectIdArray& ids, const wchar_t* prompt, int code);
// Erases every manual-change mark of model space and prints how many went. Returns 1.
int UTextMarkClear();
// Renews the marks: UTextMarkClear, then one mark over each manual segment text of every chain
// of model space; prints the number of texts marked. Returns 1.
int UTextMarkMake();
