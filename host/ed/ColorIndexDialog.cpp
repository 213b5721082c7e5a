// The index colour dialog answered by the script.
#include "host/ed/ColorIndexDialog.h"

#include <string>

#include "host/mfc/ColorDialog.h"
#include "host/mfc/Transcript.h"

bool acedSetColorDialog(int& color, bool allowMetaColor, int layerColor) {
  const std::wstring label = L"[color index]";
  zhost::TranscriptLine(label + L" current " + std::to_wstring(color) + L" (layer colour " + std::to_wstring(layerColor) +
                        (allowMetaColor ? L"; ByBlock and ByLayer allowed)" : L")"));
  int chosen = color;
  // The callback refuses an answer by returning a message and accepts it with an empty string. An
  // RGB answer is always refused; 0 or 256 are refused without allowMetaColor.
  bool taken = zhost::TakeColorAnswer(label, [&](const zhost::ColorAnswer& a) -> std::wstring {
    if (a.rgb) return L"this dialog takes a colour index from 1 to 255";
    if ((a.index == 0 || a.index == 256) && !allowMetaColor) return L"ByBlock and ByLayer are not allowed here";
    chosen = a.index;
    return std::wstring();
  });
  // On cancel, color keeps its value and no choice line is written.
  if (!taken) return false;
  color = chosen;
  zhost::TranscriptLine(label + L" -> " + std::to_wstring(chosen));
  return true;
}
