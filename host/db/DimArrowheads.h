// The arrowheads of dimensions: the built-in arrowhead blocks by name ("_OBLIQUE", "_DOT" ...)
// drawn at unit size with the tip at the origin and the body on the -X side, so one placement
// (scale, turn, move) draws them and a user's block alike.
#pragma once

#include <string>
#include <vector>

class AcDbEntity;

namespace zhost {

// The name as blocks are compared: upper case ("" is the closed filled arrow).
std::wstring ArrowheadKey(const std::wstring& name);
// Whether the name (any case) is one of the built-in arrowheads; "" is.
bool IsBuiltInArrowhead(const std::wstring& name);
// Whether the arrowhead is a tick or nothing, so that the dimension line runs on past the
// extension lines by DIMDLE.
bool IsTickArrowhead(const std::wstring& name);
// New entities (the caller owns them) of a built-in arrowhead at unit size; none for "_NONE" or
// a name that is no built-in arrowhead.
std::vector<AcDbEntity*> BuiltInArrowhead(const std::wstring& name);

}  // namespace zhost
