// The operations behind the items of the height-mark context menus: menu 131 (a section mark),
// 132 (a plan mark) and 133 (a group base).
#pragma once

#include "host/db/AcDbObjectId.h"

class QBdimHeight;

// The two items that run from the menu itself rather than from the posted command.
const int IDM_HDIM_ALIGN_VERTICAL = 32822;
const int IDM_HDIM_ALIGN_TO_LINE = 32824;

// Runs `item` on the mark the menu opened on, which is open for read. An operation that is done
// with the mark closes it and sets `mark` to null; the caller closes it otherwise. An item that
// none of the three menus holds does nothing.
void RunHeightMarkItem(int item, QBdimHeight*& mark);

// The two alignment items: the symbols of the section marks the user selects are moved along
// their levels onto a vertical line through the symbol of `reference` (IDM_HDIM_ALIGN_VERTICAL)
// or onto a line the user gives by two points (IDM_HDIM_ALIGN_TO_LINE). The number aligned.
int HDimFunc(AcDbObjectId reference, int item);
