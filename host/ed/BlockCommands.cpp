// BLOCK (name, base point, objects: the objects go into the new block and leave the drawing),
// INSERT (name, point, scale factors, rotation) and the explosion of a block reference into
// clones of its block's entities.
#include "host/ed/BlockCommands.h"

#include <cmath>
#include <string>
#include <vector>

#include "host/db/AcDbBlockReference.h"
#include "host/db/AcDbBlockTable.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/DeepClone.h"
#include "host/db/AcDbOpenObject.h"
#include "host/db/SymbolLookup.h"
#include "host/ed/ClonePlacement.h"
#include "host/ed/CommandLine.h"
#include "host/ed/CommandProcessor.h"
#include "host/ed/DrawCommands.h"
#include "host/ed/EditCommands.h"
#include "host/ed/UserInput.h"
#include "host/ge/AcGeMatrix3d.h"
#include "host/rx/AcadErrorStatusText.h"
#include "host/win/WideFormat.h"

namespace zhost {

namespace {

// A non-zero scale factor (Enter: fallback); zero is refused and asked again.
int AskScale(const wchar_t* prompt, double fallback, double& value) {
  // Enter takes the fallback and goes through the same check; cancel or any other result returns
  // its code unchanged. Only a finite nonzero value ends the loop.
  for (;;) {
    // Cleared before each prompt, as acedInitGet applies only to the next input call.
    acedInitGet(0, nullptr);
    ads_real v = fallback;
    int rc = acedGetReal(prompt, &v);
    if (rc == RTNONE) v = fallback;
    else if (rc != RTNORM) return rc;
    if (std::isfinite(v) && v != 0.0) {
      value = v;
      return RTNORM;
    }
    PrintLine(L"Value must be nonzero.");
  }
}

// How many of the block's entities cannot be transformed by xform.
int CountRefusing(AcDbObjectId block, const AcGeMatrix3d& xform) {
  // Each entity is opened and a transformed copy tried and discarded; entities that fail to open
  // are skipped, not counted.
  int refusing = 0;
  for (const AcDbObjectId& id : LiveEntities(block)) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk) continue;
    AcDbEntity* copy = nullptr;
    if (entity->getTransformedCopy(xform, copy) != Acad::eOk) ++refusing;
    delete copy;
    entity->close();
  }
  return refusing;
}

void BlockCommand() {
  AcDbDatabase* db = CommandDatabase();
  if (!db) return;
  std::wstring name;
  // The name, its validity and uniqueness, the base point and the selection are all settled before
  // the table is opened, so cancelling creates nothing.
  if (!AskText(L"Enter block name: ", name) || name.empty()) return;
  if (!AcDbSymbolTableRecord::IsValidName(name)) {
    PrintLine(L"Invalid block name \"" + name + L"\"; no block was made.");
    return;
  }
  if (!FindRecord(db->blockTableId(), name).isNull()) {
    PrintLine(L"Block \"" + name + L"\" already exists; no block was made.");
    return;
  }
  AcGePoint3d base;
  if (AskPoint(nullptr, L"Specify insertion base point: ", base) != RTNORM) return;
  std::vector<AcDbObjectId> ids = SelectObjects();
  if (ids.empty()) {
    PrintLine(L"No objects selected; no block was made.");
    return;
  }
  AcDbBlockTable* table = nullptr;
  if (acdbOpenObject(table, db->blockTableId(), AcDb::kForWrite) != Acad::eOk) return;
  AcDbBlockTableRecord* record = new AcDbBlockTableRecord;
  record->setName(name.c_str());
  record->setOrigin(base);
  AcDbObjectId blockId;
  // The table takes the record only on success; on failure it is still ours and is deleted.
  Acad::ErrorStatus es = table->add(blockId, record);
  table->close();
  if (es != Acad::eOk) {
    delete record;
    PrintLine(std::wstring(L"The block could not be made (") + acadErrorStatusText(es) + L").");
    return;
  }
  record->close();
  AcDbObjectIdArray sources;
  for (const AcDbObjectId& id : ids) sources.append(id);
  AcDbIdMapping map;
  // The selected objects are cloned into the new block; on failure the originals are left in the
  // drawing.
  es = DeepCloneObjects(db, sources, blockId, map);
  if (es != Acad::eOk) {
    PrintLine(std::wstring(L"The block could not be made (") + acadErrorStatusText(es) + L").");
    return;
  }
  // As the platform's BLOCK does, the objects now in the block leave the drawing.
  EditEach(ids, [](AcDbEntity* e) { return e->erase() == Acad::eOk; });
  PrintLine(L"Block \"" + name + L"\" made of " + (ids.size() == 1 ? std::wstring(L"1 object")
                                                                   : FormatWide(L"%d objects", static_cast<int>(ids.size()))) + L".");
}

void InsertCommand() {
  AcDbDatabase* db = CommandDatabase();
  if (!db) return;
  std::wstring name;
  if (!AskText(L"Enter block name: ", name) || name.empty()) return;
  AcDbObjectId block = FindRecord(db->blockTableId(), name);
  AcDbBlockTableRecord* record = nullptr;
  // The record is opened only when the name was found; a layout record counts as not found below.
  bool usable = !block.isNull() && acdbOpenObject(record, block, AcDb::kForRead) == Acad::eOk;
  if (usable) {
    usable = !record->isLayout();
    record->close();
  }
  if (!usable) {
    PrintLine(L"Block \"" + name + L"\" not found.");
    return;
  }
  InsertBlockReference(db, block, true);
}

}  // namespace

bool AskText(const wchar_t* prompt, std::wstring& text) {
  ACHAR answer[1024] = {0};
  // The first argument lets the answer contain spaces; answers are capped by the 1024-character
  // buffer.
  if (acedGetString(1, prompt, answer, 1024) != RTNORM) return false;
  text = answer;
  return true;
}

bool InsertBlockReference(AcDbDatabase* db, AcDbObjectId block, bool allowNonUniform) {
  AcGePoint3d point;
  if (AskPoint(nullptr, L"Specify insertion point: ", point) != RTNORM) return false;
  double sx = 1, sy = 1;
  if (allowNonUniform) {
    if (AskScale(L"Enter X scale factor <1>: ", 1.0, sx) != RTNORM) return false;
    // The Y fallback is the X factor just given, so Enter keeps the scale uniform.
    if (AskScale(L"Enter Y scale factor <use X scale factor>: ", sx, sy) != RTNORM) return false;
  } else {
    if (AskScale(L"Enter scale factor <1>: ", 1.0, sx) != RTNORM) return false;
    sy = sx;
  }
  ads_point p;
  ToAdsPoint(point, p);
  acedInitGet(0, nullptr);
  ads_real angle = 0;
  // The insertion point is the angle's base point.
  int rc = acedGetAngle(p, L"Specify rotation angle <0>: ", &angle);
  if (rc == RTNONE) angle = 0;
  else if (rc != RTNORM) return false;
  AcDbBlockReference* ref = new AcDbBlockReference(point, block);
  // Z takes the X factor.
  ref->setScaleFactors(AcGeScale3d(sx, sy, sx));
  ref->setRotation(angle);
  // A relative tolerance: X 2 and Y 2 + 1e-13 count as uniform, so no check is made.
  if (std::fabs(sx - sy) > 1e-12 * std::fabs(sx)) {
    // Only warns: the reference is added either way.
    int refusing = CountRefusing(block, ref->blockTransform());
    if (refusing > 0)
      PrintLine(FormatWide(L"%d object(s) of the block cannot be scaled non-uniformly: EXPLODE will leave "
                           L"this insert whole.", refusing));
  }
  Acad::ErrorStatus es = AppendEntity(db, ref, true);
  if (es != Acad::eOk) {
    PrintLine(std::wstring(L"The block reference could not be added (") + acadErrorStatusText(es) + L").");
    return false;
  }
  return true;
}

bool ExplodeBlockReference(AcDbBlockReference* ref) {
  AcDbObjectId block = ref->blockTableRecord();
  AcDbBlockTableRecord* record = nullptr;
  if (acdbOpenObject(record, block, AcDb::kForRead) != Acad::eOk) return false;
  bool xref = record->isFromExternalReference();
  std::wstring name = record->nameString();
  record->close();
  // External references are refused before any entity is cloned.
  if (xref) {
    PrintLine(L"\"" + name + L"\" is an external reference and cannot be exploded; BIND it first.");
    return false;
  }
  std::vector<AcDbObjectId> ids = LiveEntities(block);
  std::vector<AcDbObjectId> clones;
  std::wstring failure;
  // Clones go to the reference's owner, placed by its block transform; on failure the reference
  // stays.
  if (!CloneAndPlace(ref->database(), ids, ref->ownerId(), ref->blockTransform(), clones, failure)) {
    PrintLine(L"The reference of block \"" + name + L"\" was not exploded: " + failure + L".");
    return false;
  }
  // The reference is erased only after every clone was placed; the result reports that erase.
  return ref->erase() == Acad::eOk;
}

void RegisterBlockCommands() {
  CommandProcessor& processor = CommandProcessor::instance();
  processor.addBuiltin(L"BLOCK", BlockCommand);
  processor.addBuiltin(L"INSERT", InsertCommand);
}

}  // namespace zhost
