// What both conversions between host dimensions and chains share: the switches of section
// "Convert", the stacked form of a two-part user text on a host dimension, the contents of a
// block reference's definition, and appending to a block.
#pragma once

#include "host/db/AcDbArrays.h"
#include "host/db/AcDbObjectId.h"
#include "host/mfc/CString.h"
#include "host/rx/AcadErrorStatus.h"

class AcDbEntity;

// The switches of section "Convert" of the option file in use, read at every run.
struct CConvertSwitches {
  bool bReadBlocks = false;    // "ReadBlocks": convert inside block definitions
  bool bAllDwg = false;        // "AllDwg": the whole model space instead of a selection
  bool bKeepPos = false;       // "AcadKeepPos": keep the host dimensions' text positions
  bool bKeepText = false;      // "AcadKeepText": keep the host dimensions' texts as user texts
  bool bExplodeDim = false;    // "ExplodeDim": explode chains instead of converting them
  bool bExplodeHDim = false;   // "ExplodeHDim": explode height marks too
  static CConvertSwitches Read();
};

// A user text "a^b" (a "^" after the first character) as the host dimension text with b small
// and raised: "\A1;a{\H0.7x;\Sb^;}"; any other text as it is.
CString StackedDimensionText(const CString& userText);
// The reverse: a dimension text in that stacked form as "a^b"; any other text as it is.
CString UserTextOfDimensionText(const CString& dimensionText);

// The entities of the definition of block reference `referenceId` and the definition's id.
// False for anything that is no block reference, and for definitions from external or overlay
// references, which are never changed.
// Appends the entity to the block (model space or a block definition); the caller still holds it.
Acad::ErrorStatus AppendTo(AcDbObjectId blockId, AcDbEntity* entity);

bool BlockContents(AcDbObjectId referenceId, AcDbObjectId& blockId, AcDbObjectIdArray& entities);

class AcRxClass;

// The ids of model space's entities of `cls` (or a class derived from it) of the current drawing.
void ModelSpaceEntitiesOf(AcRxClass* cls, AcDbObjectIdArray& ids);

// "Wollen Sie die ganze Zeichnung konvertieren?" when `ask` is set, true without asking.
bool WholeDrawingWanted(bool ask);
