// The chain menu's "Maßpunkt(e) hinzufügen": further measured points, picked one by one, added to
// a chain in the drawing.
#pragma once

class QBdim;

// Menu item id of the operation (a resource id of the chain menus).
const int IDM_ADD_MEASURED_POINTS = 32798;

// Asks for points until Enter (or the keyword "Entfernen"/"Remove") and adds each to the chain.
// chain is open for read; each change upgrades it for the moment, and it stays open afterwards.
// True when the user chose to remove points instead.
bool AddMeasuredPoints(QBdim* chain);
