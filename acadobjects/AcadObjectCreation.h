// Making host dimensions and texts through the host's own commands, prepared so that they come
// out in the add-on's format: "QTRV_dimAngular", "QTRV_dimRadius", "QTRV_dimDiameter",
// "QTRV_ZenkoraText" and "QTRV_ZenkoraMText".
#pragma once

// Object kinds of MakeZenkoraObject.
const int MAKE_TEXT = 1;
const int MAKE_MTEXT = 2;
const int MAKE_DIMENSION = 10;

// Prepares the drawing for `kind` (the add-on's dimension style current, or the text size and
// style of the text set) and runs `command` ("_dimangular", "_DTEXT" ...). What the command makes
// is marked and formatted at its end by the editor reactor. 0 when the palette refuses.
int MakeZenkoraObject(const wchar_t* command, int kind);
