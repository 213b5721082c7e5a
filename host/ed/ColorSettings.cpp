// The display colours of the drawing windows: one set for the session, white backgrounds and
// black crosshairs until someone sets them.
#include "host/ed/ColorSettings.h"

namespace {

AcColorSettings& CurrentColors() {
  static AcColorSettings colors = {RGB(255, 255, 255), RGB(255, 255, 255), RGB(0, 0, 0), RGB(0, 0, 0)};
  return colors;
}

}  // namespace

bool acedGetCurrentColors(AcColorSettings* pColorSettings) {
  if (!pColorSettings) return false;
  *pColorSettings = CurrentColors();
  return true;
}

bool acedSetCurrentColors(AcColorSettings* pColorSettings) {
  if (!pColorSettings) return false;
  CurrentColors() = *pColorSettings;
  return true;
}
