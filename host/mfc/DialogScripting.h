// The user's actions on open dialogs and menus as a script gives them, and the dialog print.
//
//   %dialog ID set CONTROL TEXT      edit or editable combo box: the control gets the focus, the
//                                    text is typed (EN_UPDATE, EN_CHANGE / CBN_EDITUPDATE,
//                                    CBN_EDITCHANGE) and the focus leaves (EN_KILLFOCUS /
//                                    CBN_KILLFOCUS)
//   %dialog ID select CONTROL ITEM   combo box (CBN_DROPDOWN, then the item: CBN_SELCHANGE,
//                                    CBN_SELENDOK, CBN_CLOSEUP, then CBN_KILLFOCUS), list box
//                                    (LBN_SELCHANGE; in a multiple-selection box the item's
//                                    selection toggles), tab control (TCN_SELCHANGING, which
//                                    the dialog may refuse, then TCN_SELCHANGE) or list view (a
//                                    click on the row: it alone is selected and focused,
//                                    LVN_ITEMCHANGING/LVN_ITEMCHANGED each, then NM_CLICK). ITEM
//                                    is the item's text (case-insensitive; tab texts trimmed; a
//                                    list view's first cell) or #INDEX
//   %dialog ID check CONTROL 0|1|2   the clicks (BN_CLICKED each) that bring the button to that
//                                    state; a radio button is cleared by checking another
//   %dialog ID click CONTROL         a click (BN_CLICKED; the automatic styles change first)
//   %dialog ID click LIST COLUMN     a click on a list view's column head (LVN_COLUMNCLICK);
//                                    COLUMN is its index or its head's text
//   %dialog ID edit LIST ITEM COLUMN TEXT
//                                    an in-place edit of a cell of a list view with
//                                    LVS_EDITLABELS: the row is clicked, then LVN_BEGINLABELEDITW
//                                    (TRUE refuses) and LVN_ENDLABELEDITW (TRUE takes the text)
//   %dialog ID width LIST COLUMN PIXELS
//                                    the user drags the divider after the column: the list's
//                                    own window hears HDN_BEGINTRACKW (TRUE keeps the width) and
//                                    HDN_ENDTRACKW
//   %dialog ID key CONTROL KEY       a key stroke in the control, which keeps the focus:
//                                    WM_KEYDOWN, WM_CHAR, WM_KEYUP, each offered to
//                                    PreTranslateMessage from the control up to the dialog
//                                    first; Enter and Esc that none took press the default
//                                    button and Cancel
//   %dialog ID tab TAB               the tab (index or caption) of the property sheet the
//                                    dialog shows, as a click on it
//   %dialog ID size WIDTH HEIGHT     the user drags the frame: WM_GETMINMAXINFO limits the
//                                    size, then the dialog takes it (WM_SIZE)
//   %dialog ID menu ITEM             the item of the dialog's menu bar (WM_COMMAND)
//   %dialog ID close                 the close box (WM_CLOSE)
//   %dialog ID print                 the dialog and every control, one line each
//   %menu ITEM                       answers the pop-up menu that waits; otherwise chooses ITEM
//                                    from the menu bar of the newest open dialog that has it;
//                                    otherwise queues ITEM for the next pop-up menu
//
// ID is the dialog's template id; CONTROL a control id or its caption in double quotes, found
// among the controls of the sheets and pages the dialog hosts too (where pages share an id, the
// one the user can reach). A control of the module's own (zhost::ScriptedControl) takes any
// action but print, close, menu, tab and size itself.
// Clicks, checks and selections give the control the focus first (a control that had it hears
// its kill-focus notification). A dialog that is not open, hidden or disabled, a control it
// does not have, or one that is hidden or disabled, is refused with a line and nothing changes.
// After each action the control's print line follows, prefixed with "->".
//
// Print format (one line per control, in creation order; the windows of a shown sheet or page
// follow its line, indented; a list view's rows and a scripted control's items below it):
//   [dialog <id>] "<caption>" visible|hidden enabled|disabled [icon=<resource id>], <n> controls
//     <id> <kind> "<text>" [check=<0|1|2>] [sel=<index>|sel=[<i>,...]] [items=<n>]
//          [tabs="A","B"] [cols=["Head":width,...] rows=<n> sel=[<i>,...]] [<flags>]
//          visible|hidden enabled|disabled
//       row <i>: "cell" | "cell" ... [selected] [focused]
//     menu:  then the menu bar's items as pop-up menus show them, indented
//   kinds: button, defbutton, checkbox, 3state, radio, groupbox, ownerdraw, edit, combo,
//   droplist, listbox, tab, list, static, icon, scrollbar, tooltip, sheet, page(<id>),
//   dialog(<id>), a scripted control's own kind, window(<class>); flags: auto, pushlike,
//   icon[=<resource id>], bitmap[=<id>], readonly, sorted, multi, single, editable, gridlines,
//   fullrow, focus; tooltip lines list their tips
//   as tips=[<tool id>:"<text>",...] and inactive when deactivated.
#pragma once

#include <string>
#include <vector>

#include "host/win/WinTypes.h"

class CDialog;

namespace zhost {

void RunDialogDirective(const std::wstring& args);
void RunMenuDirective(const std::wstring& args);

// The print lines of a dialog, and of one control (without the indent).
std::vector<std::wstring> DescribeDialog(CDialog& dialog);
std::wstring DescribeControl(HWND control);
// The lines of a control's items that the print shows below its line: a list view's rows,
// the items a control of the module's own gives (zhost::ScriptedControl).
std::vector<std::wstring> DescribeControlItems(HWND control);
// The caption of tab i of a tab control.
std::wstring TabText(HWND tabControl, int i);

}  // namespace zhost
