// The hand-over from a context-menu item to the command that runs it, and the common frame of
// those commands.
#pragma once

class AcDbObjectId;

// Chains and formatted host objects: stores the item and the object, records a graphics change
// on a chain and posts the command "QTRV_ZenkoraPopUp", which then runs the item.
void OnPopupCommand(int item, AcDbObjectId* id);
// Height marks: the same with "QTRV_ZenkoraPopUpH"; the two alignment items (32822, 32824) run
// at once instead.
void OnPopupCommandH(int item, AcDbObjectId* id);

// The command behind "C:QTRV_ZenkoraPopUp": runs the stored item on the stored object.
void QTRV_OnPopupKorvex();
// The command behind "C:QTRV_ZenkoraPopUpH": runs the stored item on the stored height mark.
void QTRV_OnPopupKorvexH();
