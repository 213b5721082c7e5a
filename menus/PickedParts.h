// The parts of chains (or height marks) that the user picks for a menu operation: one record a
// part, each with a temporary mark over the part in the drawing. A second pick of a part takes it
// out of the list again, and a record that goes erases its mark.
#pragma once

#include "host/db/AcDbObjectId.h"
#include "host/mfc/Collections.h"

// One picked part: the index of the part (segment or extension), the kind of mark to show
// (1 text, 2 extension line, 3 dimension-line piece, 4 lasting manual-change mark), the object
// and the mark entity (null when none could be made).
class DimTextObject : public CObject {
 public:
  // Makes the mark at once.
  DimTextObject(AcDbObjectId object, int part, int kind);
  // Erases the mark.
  ~DimTextObject() override;
  DimTextObject(const DimTextObject&) = delete;
  DimTextObject& operator=(const DimTextObject&) = delete;

  int m_iPart;
  int m_iKind;
  AcDbObjectId m_idObject;
  AcDbObjectId m_idMark;
};

// The records of one operation, owned by the list: the caller empties it (EmptyObjectDims).
typedef CObArray dimObList;

// The record's mark: the chain (open for read for it) makes it; a height mark gets a frame
// around its value text.
void CreateMark(DimTextObject* record);

// 1 when a record of the part was added, 1 too when one of the same object and part was there
// and is removed instead (a second pick unpicks); -1 without a list.
int AddObjectDim(dimObList* list, AcDbObjectId id, int part, int kind);
// The index of the record of the object and part, or -1.
int FindObjectDim(dimObList* list, AcDbObjectId id, int part);
// 1 when the record of the object and part was removed; 0 when there was none or no list.
int RemoveObjectDim(dimObList* list, AcDbObjectId id, int part);
// The index of the record whose mark is the entity, or -1.
int FindObjectDimMark(dimObList* list, AcDbObjectId markId);
// 1 when the record whose mark is the entity was removed; -1 without a list.
int RemoveObjectDimByMark(dimObList* list, AcDbObjectId markId);
// Deletes every record (erasing every mark) and leaves the list empty.
void EmptyObjectDims(dimObList* list);
