// The entities of model space of a drawing file, each opened for read in turn.
#include "tests/support/SavedEntities.h"

#include <memory>

#include "host/db/AcDbBlockTable.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbEntity.h"
#include "host/db/AcDbOpenObject.h"
#include "host/db/DwgFile.h"
#include "host/win/TextConv.h"

namespace zktest {

// The entity ids are collected and the block is closed before any entity is opened. So visit runs
// while only its entity is open.
bool ForEachEntityOfBlock(AcDbObjectId blockId, const std::function<void(AcDbEntity*)>& visit) {
  AcDbBlockTableRecord* block = nullptr;
  if (acdbOpenObject(block, blockId, AcDb::kForRead) != Acad::eOk) return false;
  const auto ids = block->entityIds();
  block->close();
  for (AcDbObjectId id : ids) {
    AcDbEntity* entity = nullptr;
    // Entities that are erased or cannot be opened are skipped without notice; the result stays
    // true.
    if (id.isErased() || acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) continue;
    visit(entity);
    entity->close();
  }
  return true;
}

bool ForEachSavedEntity(const std::string& dwg, const std::function<void(AcDbEntity*)>& visit) {
  std::wstring error;
  std::unique_ptr<AcDbDatabase> db(zhost::ReadDrawingFile(zhost::FromUtf8(dwg), error));
  // The unique_ptr deletes the read database on return. If the read fails it is null, and the
  // result is false.
  return db && ForEachEntityOfBlock(db->modelSpaceId(), visit);
}

}  // namespace zktest
