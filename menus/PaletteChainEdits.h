// Two operations of the palette's menu on chains picked in the drawing: "Maßpunkt(e) entfernen"
// (RemoveSegments) and "Maßlinien neu verteilen" (RecalcDimLine).
#pragma once

// Extension lines picked one by one (a second pick unpicks) are removed when the picking ends.
void RemoveSegments();
// The first chain picked is the base; every further chain's dimension line is laid one
// dimension-line distance beyond the one before.
void RecalcDimLine();
