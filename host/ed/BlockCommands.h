// BLOCK and INSERT, and what INSERT, XATTACH and EXPLODE share about block references.
#pragma once

#include <string>

#include "host/db/AcDbObjectId.h"

class AcDbBlockReference;
class AcDbDatabase;

namespace zhost {

void RegisterBlockCommands();

// A text answer with spaces (a name or a file path); false on cancel or no input.
bool AskText(const wchar_t* prompt, std::wstring& text);

// Asks for the insertion point, the scale (X and Y when allowNonUniform, one factor otherwise;
// zero is refused and asked again) and the rotation, and adds a reference to block in the
// current space. A non-uniform scale that some of the block's entities cannot take is allowed
// with a message. False when the user cancelled or the reference could not be added.
bool InsertBlockReference(AcDbDatabase* db, AcDbObjectId block, bool allowNonUniform);
// EXPLODE of a block reference (open for write): clones of its block's entities, transformed
// by its block transform, take its place. An external reference, or a block with an entity
// that cannot take the transform, stays whole with a message (false).
bool ExplodeBlockReference(AcDbBlockReference* ref);

}  // namespace zhost
