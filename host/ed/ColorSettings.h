// The display colours of the drawing windows (model and layout background, crosshair), as the
// options dialog would set them. zhost's --background chooses the model background, so text masks
// drawn in the background colour match the rendered view.
#pragma once

#include "host/win/WinTypes.h"

// Colours as COLORREF (0x00bbggrr). The model-space background comes first.
struct AcColorSettings {
  DWORD dwGfxModelBkColor;
  DWORD dwGfxLayoutBkColor;
  DWORD dwModelCrossHairColor;
  DWORD dwLayoutCrossHairColor;
};

bool acedGetCurrentColors(AcColorSettings* pColorSettings);
bool acedSetCurrentColors(AcColorSettings* pColorSettings);
