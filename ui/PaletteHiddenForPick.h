// PaletteHiddenForPick: the palette out of the way while one of its own operations lets the user
// pick in the drawing, and back (with the command prompt) when the operation ends.
#pragma once

class CDlgMain;

// The palette's operations run only while no command is active (they check that first), so
// unlike HideDlgMain this posts no ESC, which would only cancel the operation's own pick.
class PaletteHiddenForPick {
 public:
  // Hides the current palette (dlgMyApp, which may be null) and marks the add-on busy.
  PaletteHiddenForPick();
  // Shows the palette again when it was visible and still exists; the add-on is idle again.
  ~PaletteHiddenForPick();
  PaletteHiddenForPick(const PaletteHiddenForPick&) = delete;
  PaletteHiddenForPick& operator=(const PaletteHiddenForPick&) = delete;

 private:
  CDlgMain* palette_;
  bool wasVisible_;
};
