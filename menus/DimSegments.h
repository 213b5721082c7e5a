// Picking parts of chains for the chain menu's operations (GetDimSegments): texts, extension
// lines or segments of one or more chains, each picked part toggled into a list with a mark
// over it, or acted on at once (segment preview, removal of an extension, cutting a chain).
#pragma once

#include <functional>

#include "menus/PickedParts.h"

class QBdim;

// Modes of GetDimSegments.
const int DIMSEG_TEXTS = 1;        // toggles a text record (kind 1) of the picked segment
const int DIMSEG_EXTLINES = 2;     // toggles an extension-line record (kind 2)
const int DIMSEG_PREVIEW = -1;     // shows the marks of the picked segment
const int DIMSEG_REMOVE_EXT = -2;  // removes the picked extension at once
const int DIMSEG_CUT = -3;         // cuts the chain at the picked segment and ends

// The result of GetDimSegments when the user switched from removing points to adding them.
const int DIMSEG_SWITCH_TO_ADDING = 999;

// Lets the user pick parts of chains by `mode` until Enter (ESC drops the picks). `known` is a chain the caller
// holds open (picks on it use that object); keep 0 holds at most one record. The number of
// records in the list at the end, or DIMSEG_SWITCH_TO_ADDING; 0 (after a message box) without a
// list.
int GetDimSegments(dimObList* list, QBdim* known, int keep, int mode);

// Cuts the chain (open for read or write) at segment p: an end segment drops its outer
// extension, an interior segment moves the extensions p ... n-1 into a new chain of model space.
void CutChain(QBdim* chain, int p);

// One selection with "_-W-C:S" whose result is dropped: it takes up the implied selection that
// the click opening the menu left.
void DropImpliedSelection();

// Calls `change` with each picked part's chain open for write (a chain that cannot be written is
// traced and skipped), records the graphics change and closes the chain again.
void ForEachPickedPart(dimObList* list, const std::function<void(QBdim&, int part)>& change);
