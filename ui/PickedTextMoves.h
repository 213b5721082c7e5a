// The work of the text-position dialog on the picked segment texts: a fixed place for all of
// them, a step in one direction, or back to the place of their codes. The marks follow the texts.
#pragma once

#include "menus/PickedParts.h"

// Gives every picked text location code `code` (negative: chosen automatically) and frames it
// anew. The number of texts placed; 0 without a working database.
int SetPickedTextsLocation(dimObList& list, int code);

// The step in drawing units: `step` millimetres on paper at the scale of the current mode.
double TextStepDistance(int step);

// Moves every picked text `distance` drawing units towards `direction` ("N", "SW" ...), or, with
// a null direction, back to the place of its code; each mark moves with its text. The number of
// texts handled; 0 without a working database.
int MovePickedTexts(dimObList& list, double distance, const wchar_t* direction);
