// The entities of model space of a drawing file, each opened for read in turn, for tests that
// check what a run saved.
#pragma once

#include <functional>
#include <string>

class AcDbEntity;

namespace zktest {

// Reads the drawing file and calls `visit` with every entity of its model space that is not
// erased, in the order of model space, each closed again afterwards. False when the file or its
// model space cannot be read.
bool ForEachSavedEntity(const std::string& dwg, const std::function<void(AcDbEntity*)>& visit);

}  // namespace zktest
