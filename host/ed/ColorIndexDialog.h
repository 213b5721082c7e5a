// The index colour dialog of the editor (acedSetColorDialog), answered by the script's
// "%color N" or "%color cancel" (host/mfc/ColorDialog.h has the answers). Transcript:
//   [color index] current <n> (ByBlock and ByLayer allowed)
//   [color index] -> <n>              or    [color index] cancelled
#pragma once

// `color` holds the colour shown first and receives the choice (1..255; 0 ByBlock and 256
// ByLayer only with `allowMetaColor`). `layerColor` is the colour ByLayer stands for. False
// when cancelled (`color` unchanged).
bool acedSetColorDialog(int& color, bool allowMetaColor, int layerColor);
