// Text checks for the command tests; the script runner they use comes with ScriptedInput.h.
#pragma once

#include <string>

#include "tests/support/ScriptedInput.h"

namespace zktest {

inline bool Contains(const std::wstring& text, const std::wstring& part) { return text.find(part) != std::wstring::npos; }

}  // namespace zktest
