// The shared steps of the chain creation commands: the palette before and after the user's input.
#pragma once

// Commands 1 to 3: the chain creation of `type` (0 horizontal, 1 vertical, 2 aligned) and then
// the creation epilogue. A palette that was absent or hidden when the command started is gone
// afterwards; a visible one is shown again.
void RunChainCreationCommand(int type);

// The arc chain command: the palette prepared for mode 2, the arc input, the epilogue. A palette
// that did not exist before the command is destroyed afterwards.
void RunArcChainCommand();

// Makes sure a palette exists (created hidden when there was none) and puts it into `mode`.
// False without the option object, when the palette cannot be made or when the layer-0 check
// refuses the layer that would be used.
bool PreparePaletteForMode(int mode);

// After a creation: destroy the palette when `paletteGoes` (without writing its state), show a
// palette that the input hid, give the host's main window the focus back and enable the
// palette's mode controls again.
void ChainCreationEpilogue(bool paletteGoes);
