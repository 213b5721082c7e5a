// The rows of the host's context menu and what each choice does.
#include "host/ed/HostContextMenu.h"

#include <string>

#include "host/ed/CommandProcessor.h"
#include "host/ed/DrawingView.h"
#include "host/ed/SelectionSet.h"
#include "host/ed/UpperCase.h"
#include "host/mfc/Menu.h"
#include "host/win/KeyState.h"

namespace zhost {

namespace {

// Chooses which rows appear: kAtPrompt rows only when the command processor is idle, kInCommand
// rows only while a command runs.
enum class Shown { kAtPrompt, kInCommand };

struct Row {
  UINT id;
  const wchar_t* text;
  Shown shown;
  bool needsSelection;
  const wchar_t* input;  // typed as the user's input; null: see RunChoice
};

const UINT kRepeat = 1;
const UINT kCancelSelection = 8;

// Ids start at 1, so the 0 that TrackPopupMenu returns when the menu is dismissed matches no row,
// and RunChoice then does nothing.
const Row kRows[] = {
    {kRepeat, L"Repeat", Shown::kAtPrompt, false, nullptr},
    {2, L"Erase", Shown::kAtPrompt, true, L"ERASE"},
    {3, L"Move", Shown::kAtPrompt, true, L"MOVE"},
    {4, L"Copy", Shown::kAtPrompt, true, L"COPY"},
    {5, L"Properties", Shown::kAtPrompt, true, L"LIST"},
    {6, L"Enter", Shown::kInCommand, false, L" "},
    {7, L"Cancel", Shown::kInCommand, false, L"\x1b"},
    {kCancelSelection, L"Cancel", Shown::kAtPrompt, false, nullptr},
};

// Only whether a pickfirst set exists matters, so the set it gets is freed at once, along with its
// resbuf.
bool HasSelection() {
  resbuf* pset = nullptr;
  if (acedSSGetFirst(nullptr, &pset) != RTNORM || !pset) return false;
  acedSSFree(pset->resval.rlname);
  acutRelRb(pset);
  return true;
}

HMENU BuildHostMenu(Shown state, bool selection, const std::wstring& last) {
  HMENU menu = CreatePopupMenu();
  for (const Row& row : kRows) {
    if (row.shown != state) continue;
    if (row.id == kRepeat && last.empty()) continue;
    // A separator goes in front of the selection Cancel row, which is the last row shown at the
    // prompt.
    if (row.id == kCancelSelection) AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    std::wstring text = row.id == kRepeat ? std::wstring(row.text) + L" " + UpperCase(last) : row.text;
    // Rows that act on the selection stay listed but greyed when nothing is selected.
    const UINT grey = row.needsSelection && !selection ? MF_GRAYED : 0;
    AppendMenuW(menu, MF_STRING | grey, row.id, text.c_str());
  }
  return menu;
}

// Repeat and Cancel selection have no input text, so they are handled first; every other chosen
// row has its input posted as the user's own.
void RunChoice(UINT chosen, const std::wstring& last) {
  CommandProcessor& processor = CommandProcessor::instance();
  if (chosen == kRepeat) {
    processor.post(last, true);
    return;
  }
  if (chosen == kCancelSelection) {
    acedSSSetFirst(nullptr, nullptr);
    return;
  }
  for (const Row& row : kRows)
    if (row.id == chosen && row.input) processor.post(row.input, true);
}

}  // namespace

void ShowHostContextMenu() {
  CommandProcessor& processor = CommandProcessor::instance();
  // The state and the last command are read once, so the menu that is built and the choice that is
  // run agree.
  const Shown state = processor.idle() ? Shown::kAtPrompt : Shown::kInCommand;
  const std::wstring last = processor.lastCommand();
  HMENU menu = BuildHostMenu(state, HasSelection(), last);
  POINT cursor;
  GetCursorPos(&cursor);
  const UINT chosen = static_cast<UINT>(
      TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, cursor.x, cursor.y, 0, DrawingView(), nullptr));
  DestroyMenu(menu);
  RunChoice(chosen, last);
}

}  // namespace zhost
