// Making height marks from user input: a section group (its base first, then members whose
// values follow from the base) or one plan mark.
#pragma once

#include "host/db/AcDbObjectId.h"
#include "host/mfc/CString.h"

// plan 0: section marks; with a null `base` the first pick makes the group base, every further
// pick a member; with a base, members of that base's group. plan non-zero: one plan mark.
// `value` and `spare` are not used. The texts go to the palette's value rows when a base is
// given and are offered in the base dialog; `flags` is a display-state word for the palette's
// "W1" and "W2" (-1: none). 1 when at least one mark was made, else 0.
int MakeDimHeight(int plan, AcDbObjectId base, double value, CString prefix1, CString suffix1, double spare,
                  CString prefix2, CString suffix2, int flags);
