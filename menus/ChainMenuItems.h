// The operations behind the items of the chain menus (130 for straight chains, 134 for arc
// chains), run by the command "QTRV_ZenkoraPopUp" on the chain the menu was opened on.
#pragma once

class AcDbObjectId;
class QBdim;

// Item ids of the chain menus whose operations other pieces call.
const int IDM_REMOVE_MEASURED_POINTS = 32797;
const int IDM_POSITION_TEXTS = 32806;
const int IDM_CURRENT_FORMAT_AS_DEFAULT = 32800;
const int IDM_JOIN_CHAINS = 32795;
const int IDM_TAKE_PROPERTIES = 32799;

// Runs the item on the chain (open for read). An operation that closes the chain sets it to
// null, so the caller does not close it again. False for an item that is no chain item.
bool RunChainMenuItem(int item, QBdim*& chain);

// "Akt.Format -> Vorgabe": the object's format becomes the palette's default (a chain's own
// options, or a formatted host object's).
void CurrentFormatAsDefault(AcDbObjectId id);
