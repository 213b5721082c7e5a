// The layer step for objects that a host-command wrapper makes.
#include "acadobjects/AppendedObjectLayer.h"

#include "acadobjects/XDataRecords.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbEntity.h"
#include "host/db/AcDbLayerTable.h"
#include "settings/GlobDimOptions.h"
#include "settings/LayerRules.h"

namespace {

// Returns a null id when there is no database, the name is empty, the layer table cannot be read,
// or the name is not in the table; no layer is ever created.
AcDbObjectId ExistingLayer(AcDbDatabase* db, const CString& name) {
  AcDbLayerTable* table = nullptr;
  AcDbObjectId id;
  if (!db || name.IsEmpty() || db->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return id;
  if (table->getAt(name, id) != Acad::eOk) id.setNull();
  table->close();
  return id;
}

// The layer that the chain set's "Scale2Layer" map gives for `scale`.
CString LayerOfScale(const CString& scale) {
  // GetLayerForScale follows the shared iCurrentMode, so the mode is switched to MODE_DIM to read
  // the chain set's map and restored afterwards.
  const int oldMode = pGlobDimOptions->iCurrentMode;
  pGlobDimOptions->iCurrentMode = MODE_DIM;
  const CString layer = pGlobDimOptions->GetLayerForScale(scale);
  pGlobDimOptions->iCurrentMode = oldMode;
  return layer;
}

}  // namespace

AcDbObjectId LayerForAppendedObject(const AcDbEntity* entity) {
  CPaletteLayerBoxes boxes;
  if (!entity || !pGlobDimOptions || !GetPaletteLayerBoxes(boxes)) return AcDbObjectId::kNull;
  AcDbDatabase* db = entity->database();
  if (!db) return AcDbObjectId::kNull;
  // The palette's layer box decides unless it shows the keep marker or the palette shows every
  // kind; an empty box means the current layer.
  if (!CGlobDimOptions::IsKeepMarker(boxes.strLayer) && boxes.iMode != MODE_ALL)
    return boxes.strLayer.IsEmpty() ? db->clayer() : ExistingLayer(db, boxes.strLayer);
  CString scale = boxes.strScale;
  // Without a usable palette scale, the Scale of the object's own kind of set is used: the text
  // set for texts and multiline texts, the chain set otherwise.
  if (scale.IsEmpty() || CGlobDimOptions::IsKeepMarker(scale)) {
    const int type = ObjectTypeCode(entity);
    const bool text = type == OBJECT_TYPE_TEXT || type == OBJECT_TYPE_MTEXT;
    const CStringArray& strings = (text ? pGlobDimOptions->textSet : pGlobDimOptions->dimSet).arrayString;
    scale = strings.GetSize() > IND_S_Scale ? strings[IND_S_Scale] : CString();
  }
  return ExistingLayer(db, LayerOfScale(scale));
}

void PlaceAppendedObject(AcDbEntity* entity) {
  if (!entity || !entity->isWriteEnabled()) return;
  const AcDbObjectId layer = LayerForAppendedObject(entity);
  if (!layer.isNull()) entity->setLayer(layer);
}
