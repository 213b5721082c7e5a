// The hand-over from a chain's menu item to the command that runs it (placeholder bodies).
#include "menus/PopupHandOver.h"

void OnPopupCommand(int, AcDbObjectId*) {}
void QTRV_OnPopupKorvex() {}
