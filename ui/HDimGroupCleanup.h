// The clean-up of the height groups of a whole drawing behind the height-mark checker: group
// bases on layer "0" moved to a layer of their own, lone bases erased, and the members of each
// group given the scale and layer of their base.
#pragma once

#include "host/mfc/CString.h"

class AcDbDatabase;

struct HDimCheckChoice {
  bool deleteLoneBases = true;
  bool sameScaleAndLayer = true;
  // The layer for bases on layer "0": a layer name, the scale marker (resource string 32952:
  // the layer that "Scale2Layer" gives for the base's scale), or "" to leave them there.
  CString layerForLayer0;
};

struct HDimCheckCounts {
  int marks = 0;         // the section marks and group bases looked at
  int changed = 0;       // marks given the base's layer or scale
  int deletedBases = 0;  // lone bases erased
};

// Cleans up the height groups of model space of `db` as `choice` says; the reactors pause
// meanwhile and the drawing is locked when it is not.
HDimCheckCounts CleanUpHeightGroups(AcDbDatabase* db, const HDimCheckChoice& choice);
