// The resource script the dialog tests build their dialogs and menus from, and a fixture that
// makes it the current resources and the script directives available.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "host/ed/CommandProcessor.h"
#include "host/mfc/ModuleState.h"
#include "host/shell/HostCommands.h"
#include "host/win/Console.h"
#include "host/win/MessageQueue.h"
#include "host/win/Module.h"

namespace zktest {

// DialogTestScript returns a raw string literal, so the pointer stays valid for the whole run.
// Dialog 200 names menu 300 through its MENU line and mixes control states: 1011 drops WS_VISIBLE,
// 1012 is WS_DISABLED, 1007 starts a radio group with WS_GROUP, and 1010 allows several
// selections. Dialogs 212 to 214 are WS_CHILD with no WS_VISIBLE. 212 and 213 both use control id
// 1301.
inline const char* DialogTestScript() {
  // The script also holds dialog 201 with no STYLE line, dialog 210 with a class "ZkSwatches"
  // control beside two report list views, dialog 211 with combo 1107 above group box 1106, toolbar
  // 172 with a SEPARATOR between buttons 2 and 4, two icons, a bitmap and a one-entry string
  // table.
  return R"RC(// resources of the dialog tests
#include "resource.h"
200 DIALOGEX 0, 0, 120, 100
STYLE DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE
CAPTION "Test dialog"
MENU 300
FONT 8, "MS Shell Dlg", 400, 0, 0x1
BEGIN
    EDITTEXT        1001, 4, 4, 60, 12, ES_AUTOHSCROLL
    COMBOBOX        1002, 4, 20, 60, 80, CBS_DROPDOWN | CBS_SORT | WS_VSCROLL | WS_TABSTOP
    COMBOBOX        1003, 4, 36, 60, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP
    AUTOCHECKBOX    "&Auto", 1004, 4, 52, 40, 10
    CONTROL         "Tri", 1005, "Button", BS_AUTO3STATE | BS_PUSHLIKE | WS_TABSTOP, 50, 52, 30, 10
    CONTROL         "", 1006, "Button", BS_OWNERDRAW | WS_TABSTOP, 90, 52, 20, 20
    AUTORADIOBUTTON "One", 1007, 4, 64, 30, 10, WS_GROUP
    AUTORADIOBUTTON "Two", 1008, 40, 64, 30, 10
    CONTROL         "", 1009, "SysTabControl32", 0x0, 0, 76, 120, 13
    LISTBOX         1010, 4, 90, 60, 30, LBS_SORT | LBS_MULTIPLESEL | WS_VSCROLL
    PUSHBUTTON      "Hidden", 1011, 70, 4, 40, 12, NOT WS_VISIBLE
    PUSHBUTTON      "Off", 1012, 70, 20, 40, 12, WS_DISABLED
    LTEXT           "Label", IDC_STATIC, 70, 36, 40, 8
    DEFPUSHBUTTON   "OK", IDOK, 70, 80, 40, 14
    PUSHBUTTON      "Cancel", IDCANCEL, 70, 96, 40, 14
END

201 DIALOG 0, 0, 50, 50
CAPTION "Modal"
BEGIN
    EDITTEXT 1101, 2, 2, 40, 12
    PUSHBUTTON "Seven", 1102, 2, 16, 40, 12
    DEFPUSHBUTTON "OK", IDOK, 2, 30, 40, 14
    PUSHBUTTON "Cancel", IDCANCEL, 2, 46, 40, 14
END

210 DIALOGEX 0, 0, 200, 120
STYLE DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE
CAPTION "Lists"
BEGIN
    CONTROL         "", 1201, "SysListView32", LVS_REPORT | LVS_SINGLESEL | LVS_EDITLABELS | WS_BORDER | WS_TABSTOP, 4, 4, 150, 80
    CONTROL         "", 1202, "SysListView32", LVS_REPORT | LVS_SORTASCENDING | LVS_NOSORTHEADER | WS_BORDER, 4, 88, 150, 30
    COMBOBOX        1203, 160, 4, 36, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP
    CONTROL         "", 1204, "ZkSwatches", WS_TABSTOP, 160, 24, 36, 20
    CONTROL         "", 1205, "Static", SS_ICON, 160, 48, 16, 16
    DEFPUSHBUTTON   "OK", IDOK, 160, 80, 36, 14
    PUSHBUTTON      "Cancel", IDCANCEL, 160, 100, 36, 14
END

211 DIALOGEX 0, 0, 220, 160
STYLE DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE
CAPTION "Sheet host"
BEGIN
    COMBOBOX        1107, 4, 4, 80, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP
    GROUPBOX        "", 1106, 4, 20, 210, 120
    DEFPUSHBUTTON   "Save", IDOK, 120, 144, 40, 14
    PUSHBUTTON      "Cancel", IDCANCEL, 170, 144, 40, 14
END

212 DIALOGEX 0, 0, 150, 80
STYLE DS_SETFONT | WS_CHILD | WS_CAPTION
CAPTION "First"
BEGIN
    EDITTEXT        1301, 4, 4, 60, 12
    AUTOCHECKBOX    "Keep", 1302, 4, 20, 60, 10
END

213 DIALOGEX 0, 0, 160, 90
STYLE DS_SETFONT | WS_CHILD | WS_CAPTION
CAPTION "Second"
BEGIN
    EDITTEXT        1301, 4, 4, 60, 12
END

214 DIALOGEX 0, 0, 150, 80
STYLE DS_SETFONT | WS_CHILD | WS_CAPTION
CAPTION "Third"
BEGIN
    CONTROL         "", 1303, "SysListView32", LVS_REPORT | WS_BORDER, 4, 4, 140, 60
END

300 MENU
BEGIN
    POPUP "&Edit"
    BEGIN
        MENUITEM "&Center texts\tCtrl+C", 32792
        MENUITEM "Mark", 32837, CHECKED
        MENUITEM SEPARATOR
        MENUITEM "Grey one", 32810, GRAYED
        POPUP "Replace"
        BEGIN
            MENUITEM "Texts...", 32870
        END
    END
    POPUP "Convert"
    BEGIN
        MENUITEM "To chains", 32833
    END
END

172 TOOLBAR 16, 15
BEGIN
    BUTTON 1
    BUTTON 2
    SEPARATOR
    BUTTON 4
END

156 ICON "res\\select.ico"
1089 ICON DISCARDABLE "res\\modes.ico"
131 BITMAP "res\\types.bmp"

STRINGTABLE
BEGIN
    9 "tip text"
END
)RC";
}

// The test resources as the current resource module; the script directives registered.
class DialogFixture : public ::testing::Test {
 protected:
  // The script is copied into a std::string so that data() and size() give its bytes and length
  // without a terminating null. Those bytes are registered as a module under a path.
  void SetUp() override {
    std::string script = DialogTestScript();
    module_ = zhost::RegisterStaticModule(L"/zk/dialogs/TestDialogs.arx", script.data(), script.size());
    // The current resource handle is saved before it is replaced, so TearDown can put it back.
    // Swapping the two lines would save the test module instead.
    previous_ = AfxGetResourceHandle();
    // From here on, resource lookups through the MFC resource handle resolve against the test
    // module, so dialog and menu ids such as 200 or 300 come from the script above.
    AfxSetResourceHandle(module_);
    zhost::RegisterScriptDirectives();
    // The console is made quiet, and answers queued by an earlier test are dropped, so no test
    // starts with a stale answer.
    zhost::Console::instance().setQuiet(true);
    zhost::Console::instance().clearAnswers();
  }
  // TearDown restores the saved handle first, then resets the message queue, the console answers
  // and the command processor. All of these are process-wide singletons, so anything a test left
  // in them would otherwise reach the next test.
  void TearDown() override {
    AfxSetResourceHandle(previous_);
    zhost::ResetMessageQueue();
    zhost::Console::instance().clearAnswers();
    zhost::CommandProcessor::instance().reset();
  }
  // module_ is the handle returned for the registered script. previous_ is whatever handle was
  // current before SetUp and is restored in TearDown. Both start as null.
  HINSTANCE module_ = nullptr;
  HINSTANCE previous_ = nullptr;
};

}  // namespace zktest
