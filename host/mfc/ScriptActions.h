// Where modal user-interface elements (DoModal, TrackPopupMenu without a queued answer) take
// the user's actions while they wait: the command processor gives them the script's next
// lines while those are directives ("%dialog ...", "%menu ..."); a pop-up menu takes only
// "%menu" lines. The editor layer installs the source; without one a waiting element gets no
// action and is cancelled.
#pragma once

#include <string>

namespace zhost {

// The source runs the script's next action and returns true, or returns false when the next
// input is not an action (or there is none). With `only` it runs only a directive of that name.
void SetScriptActionSource(bool (*source)(const wchar_t* only));
// Runs the next action through the source (with `only`, only that directive); false when there
// is none.
bool RunNextScriptAction(const wchar_t* only = nullptr);
// The answer for a waiting element of `kind` ("menu", "file", "color"): the one the script
// queued (zhost::Console), else what the script's next "%kind" lines queue; false when the
// next line is no such directive (the element is then cancelled and that line runs as usual).
bool TakeScriptAnswer(const wchar_t* kind, std::wstring& answer);

}  // namespace zhost
