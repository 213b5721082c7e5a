// The entities of model space of a drawing file, or of a block of an open drawing, each opened
// for read in turn, for tests that check what a run saved or made.
#pragma once

#include <functional>
#include <string>

#include "host/db/AcDbObjectId.h"

class AcDbEntity;

namespace zktest {

// Reads the drawing file and calls `visit` with every entity of its model space that is not
// erased, in the order of model space, each closed again afterwards. False when the file or its
// model space cannot be read.
bool ForEachSavedEntity(const std::string& dwg, const std::function<void(AcDbEntity*)>& visit);

// The entities of a block (model space, or a block definition) of an open drawing that are not
// erased, each opened for read and closed again afterwards. False when the block cannot be opened.
bool ForEachEntityOfBlock(AcDbObjectId blockId, const std::function<void(AcDbEntity*)>& visit);

}  // namespace zktest
