// The colour dialog without a screen: CColorDialog (and ChooseColorW beneath it), answered by
// the script's "%color R,G,B" (or an index of the standard colour table, taken as that colour's
// RGB) or "%color cancel". The answer parser is shared with the index colour dialog of the
// editor (acedSetColorDialog). Transcript:
//   [color] current R,G,B
//   [color] "<answer>" refused: <reason>
//   [color] -> R,G,B                  or    [color] cancelled
#pragma once

#include <functional>
#include <string>

#include "host/mfc/CObject.h"
#include "host/mfc/MessageBox.h"
#include "host/mfc/Wnd.h"
#include "host/win/WinTypes.h"

#define CC_RGBINIT 0x00000001
#define CC_FULLOPEN 0x00000002
#define CC_PREVENTFULLOPEN 0x00000004
#define CC_ANYCOLOR 0x00000100
#define CC_SOLIDCOLOR 0x00000080

struct CHOOSECOLORW {
  DWORD lStructSize = sizeof(CHOOSECOLORW);
  HWND hwndOwner = nullptr;
  COLORREF rgbResult = 0;         // in with CC_RGBINIT: the colour shown first; out: the choice
  COLORREF* lpCustColors = nullptr;
  DWORD Flags = 0;
};
typedef CHOOSECOLORW CHOOSECOLOR;

// TRUE with the chosen colour in rgbResult; FALSE when cancelled.
BOOL ChooseColorW(CHOOSECOLORW* choose);

class CColorDialog : public CObject {
 public:
  explicit CColorDialog(COLORREF initial = 0, DWORD flags = 0, CWnd* parent = nullptr);
  CColorDialog(const CColorDialog&) = delete;
  CColorDialog& operator=(const CColorDialog&) = delete;
  // IDOK with the chosen colour, IDCANCEL.
  virtual INT_PTR DoModal();
  COLORREF GetColor() const { return m_cc.rgbResult; }
  void SetCurrentColor(COLORREF color) { m_cc.rgbResult = color; }

  CHOOSECOLORW m_cc;

 private:
  COLORREF m_custom[16] = {0};
};

namespace zhost {

// A "%color" answer: cancel, an index of the standard colour table (0 ByBlock, 1..255, 256
// ByLayer) or an RGB colour.
struct ColorAnswer {
  bool cancel = false;
  bool rgb = false;
  int index = 0;
  int r = 0, g = 0, b = 0;
};

// "cancel", "N" with 0 <= N <= 256 or "R,G,B" with each 0..255 (blanks allowed); false for
// anything else.
bool ParseColorAnswer(const std::wstring& text, ColorAnswer& answer);

// Takes "%color" answers until `accept` takes one (it returns an empty text, else the reason
// it refuses, which the transcript shows under `label`); false when none is left (cancelled).
bool TakeColorAnswer(const std::wstring& label, const std::function<std::wstring(const ColorAnswer&)>& accept);

}  // namespace zhost
