// The layer a host dimension or text goes on when one of the add-on's host-command wrappers has
// just made it: the palette's layer, or the layer that the scale names.
#pragma once

#include "host/db/AcDbObjectId.h"

class AcDbEntity;

// The existing layer for `entity` (a text, multiline text or dimension): the palette's layer box
// (empty: the current layer) unless it shows the keep marker or the palette shows every kind;
// otherwise the layer the "Scale2Layer" map of the chain set gives for the palette's scale, or
// for the "Scale" of the object's own option set. Null without a palette and when no layer is
// named or the named layer does not exist (none is created).
AcDbObjectId LayerForAppendedObject(const AcDbEntity* entity);

// Puts `entity` on that layer when there is one and the entity is open for write.
void PlaceAppendedObject(AcDbEntity* entity);
