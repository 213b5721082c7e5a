// The hand-over from a chain's menu item to the command that runs it, and the common frame of
// that command.
#pragma once

class AcDbObjectId;

// Stores the item and the chain, records a graphics change on the chain and posts the command
// "QTRV_ZenkoraPopUp", which then runs the item.
void OnPopupCommand(int item, AcDbObjectId* id);

// The command behind "C:QTRV_ZenkoraPopUp": runs the stored item on the stored chain.
void QTRV_OnPopupKorvex();
