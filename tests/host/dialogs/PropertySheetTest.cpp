// A dialog that hosts a property sheet of three pages, as an option dialog does: pages created
// and activated in order, the tab changes of the script with their kill-active and set-active
// notifications passing through a derived sheet, controls reached on the shown page, applying
// and resetting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/mfc/ComboBox.h"
#include "host/mfc/DataExchange.h"
#include "host/mfc/PropertySheet.h"
#include "tests/host/dialogs/TestResources.h"
#include "tests/host/ed/EdTestSupport.h"

namespace {

using Log = std::vector<std::wstring>;

// A page that logs each of its callbacks under its template ID; the two refuse flags let a test
// make it hold on to activation or turn down Apply.
class Page : public CPropertyPage {
 public:
  // The name is the template ID, so page 212 logs "init 212", "set 212" and so on.
  Page(UINT id, Log& log) : CPropertyPage(id), log_(log), name_(std::to_wstring(id)) {}
  // When set, OnKillActive returns FALSE, the page stays active and the tab change is refused.
  bool refuseKill = false;
  // When set, OnApply returns FALSE; the apply test expects this to stop Apply before the later
  // pages.
  bool refuseApply = false;

  BOOL OnInitDialog() override {
    CPropertyPage::OnInitDialog();
    log_.push_back(L"init " + name_);
    return TRUE;
  }
  BOOL OnSetActive() override {
    log_.push_back(L"set " + name_);
    return CPropertyPage::OnSetActive();
  }
  BOOL OnKillActive() override {
    log_.push_back(L"kill " + name_);
    // The entry is logged before the refusal, so a refused change still shows "kill".
    return refuseKill ? FALSE : CPropertyPage::OnKillActive();
  }
  BOOL OnApply() override {
    log_.push_back(L"apply " + name_);
    return refuseApply ? FALSE : CPropertyPage::OnApply();
  }
  // Logs without calling the base, which is all the cancel test checks.
  void OnReset() override { log_.push_back(L"reset " + name_); }

 protected:
  // Handles text changes in edit 1301 of this page; several pages have a 1301, so only the page
  // that sends the change logs it.
  afx_msg void OnChange() {
    CString text;
    GetDlgItemText(1301, text);
    log_.push_back(L"change " + name_ + L" " + text.str());
    // Marks this page as changed, which the sheet's IsModified then reports.
    SetModified();
  }
  DECLARE_MESSAGE_MAP()

 private:
  // Refers to the host's log; SheetHost declares log ahead of the pages, so the vector is built
  // before any page can write to it.
  Log& log_;
  std::wstring name_;
};

BEGIN_MESSAGE_MAP(Page, CPropertyPage)
  ON_EN_CHANGE(1301, OnChange)
END_MESSAGE_MAP()

class SheetHost;

// Passes every notification on, then lets the dialog update its mode box.
class Sheet : public CPropertySheet {
 public:
  // Null until OnInitDialog sets it; OnNotify updates the mode box only when it is set.
  SheetHost* host = nullptr;

 protected:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

class SheetHost : public CDialog {
 public:
  // Template 211 hosts the sheet, built from the page templates 212, 213 and 214, and all three
  // pages write to the same log.
  SheetHost() : CDialog(211), first(212, log), second(213, log), third(214, log) {}
  Log log;
  Sheet sheet;
  Page first, second, third;
  CComboBox mode;

  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    // Set before the sheet is created, so the notifications sent while the pages are activated
    // already update the mode box.
    sheet.host = this;
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    sheet.AddPage(&third);
    // WS_EX_CONTROLPARENT lets the dialog manager move the keyboard focus into the controls of the
    // shown page.
    sheet.Create(this, WS_CHILD | WS_VISIBLE | WS_TABSTOP, WS_EX_CONTROLPARENT);
    RECT frame;
    // Control 1106 marks where the sheet goes; the sheet is placed 7 pixels up and to the left of
    // it, and keeps its own size.
    GetDlgItem(1106)->GetWindowRect(&frame);
    ScreenToClient(&frame);
    sheet.SetWindowPos(nullptr, frame.left - 7, frame.top - 7, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // Activating each page in turn creates all three, logging init, set and kill for each one, and
    // leaves page 1 (213) shown.
    for (int i = 0; i < sheet.GetPageCount(); ++i) sheet.SetActivePage(i);
    sheet.SetActivePage(1);
    UpdateMode();
    return TRUE;
  }
  void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, 1107, mode); }
  // Enables the mode combo box for pages 0 and 1 and disables it for page 2.
  void UpdateMode() { mode.EnableWindow(sheet.GetActiveIndex() < 2); }
};

BOOL Sheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // The base handles the notification first, so the active index has already changed when
  // UpdateMode reads it.
  BOOL handled = CPropertySheet::OnNotify(wParam, lParam, result);
  if (host) host->UpdateMode();
  return handled;
}

class SheetScript : public zktest::DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    // Creates the host dialog, and with it the sheet and all three pages, before each test.
    ASSERT_TRUE(host.Create(211));
  }
  std::wstring Run(const std::vector<std::wstring>& lines) { return zktest::RunLines(lines); }
  SheetHost host;
};

TEST_F(SheetScript, PagesAreCreatedWhenFirstActiveAndOnlyTheActiveOneShows) {
  // OnInitDialog's activation loop produces this order, ending with page 213 set active again.
  Log expected = {L"init 212", L"set 212", L"kill 212", L"init 213", L"set 213", L"kill 213",
                  L"init 214", L"set 214", L"kill 214", L"set 213"};
  EXPECT_EQ(host.log, expected);
  EXPECT_EQ(host.sheet.GetActiveIndex(), 1);
  EXPECT_EQ(host.sheet.GetActivePage(), &host.second);
  EXPECT_EQ(host.sheet.GetTabControl()->GetCurSel(), 1);
  EXPECT_FALSE(host.first.IsWindowVisible());
  EXPECT_TRUE(host.second.IsWindowVisible());
  EXPECT_FALSE(host.third.IsWindowVisible());
  EXPECT_EQ(host.second.GetParent(), &host.sheet);
  EXPECT_EQ(host.sheet.GetParent(), &host);
  EXPECT_TRUE(host.mode.IsWindowEnabled());
  std::wstring out = Run({L"%dialog 211 print"});
  const wchar_t* lines[] = {
      L"\n  0 sheet \"\" visible enabled\n    12320 tab \"\" sel=1 items=3 tabs=\"First\",\"Second\",\"Third\" visible enabled\n",
      L"\n    0 page(212) \"First\" hidden enabled\n    0 page(213) \"Second\" visible enabled\n      1301 edit \"\" visible enabled\n",
      L"\n    0 page(214) \"Third\" hidden enabled\n",
  };
  for (const wchar_t* line : lines) EXPECT_TRUE(zktest::Contains(out, line)) << line << "\n" << out;
  EXPECT_FALSE(zktest::Contains(out, L"1302 checkbox")) << out;  // on a hidden page
}

TEST_F(SheetScript, TheScriptChangesPagesThroughTheTabsAndTheDialogHearsIt) {
  struct Row {
    const wchar_t* line;
    int active;
    bool modeEnabled;
    Log log;
  } rows[] = {
      {L"%dialog 211 tab 2", 2, false, {L"kill 213", L"set 214"}},
      {L"%dialog 211 tab first", 0, true, {L"kill 214", L"set 212"}},
      {L"%dialog 211 select 12320 \"Third\"", 2, false, {L"kill 212", L"set 214"}},
      {L"%dialog 211 tab 2", 2, false, {}},
  };
  for (const Row& row : rows) {
    host.log.clear();
    std::wstring out = Run({row.line});
    EXPECT_EQ(host.sheet.GetActiveIndex(), row.active) << out;
    EXPECT_EQ(host.mode.IsWindowEnabled() != FALSE, row.modeEnabled) << out;
    EXPECT_EQ(host.log, row.log) << out;
  }

  // The third page is active, so its refusal keeps the sheet on page 2.
  host.third.refuseKill = true;
  host.log.clear();
  std::wstring out = Run({L"%dialog 211 tab 0"});
  EXPECT_EQ(host.log, Log{L"kill 214"});
  EXPECT_EQ(host.sheet.GetActiveIndex(), 2);
  EXPECT_TRUE(zktest::Contains(out, L"[dialog 211] control 12320 kept its selection: the dialog refused \"#0\".")) << out;
  // SetActivePage is refused the same way when called directly.
  EXPECT_FALSE(host.sheet.SetActivePage(0));
  EXPECT_TRUE(zktest::Contains(Run({L"%dialog 211 tab 5"}), L"[dialog 211] control 12320 has no item \"#5\"."));
  EXPECT_TRUE(zktest::Contains(Run({L"%dialog 212 tab 1"}), L"[dialog 212] is hidden; nothing done."));
}

TEST_F(SheetScript, ControlsAreReachedOnTheShownPage) {
  std::wstring out = Run({L"%dialog 211 set 1301 abc"});
  // The script reaches only the control on the shown page.
  EXPECT_EQ(host.log.back(), L"change 213 abc") << out;  // pages 212 and 213 both have 1301
  // OnChange's SetModified marks both the page and the sheet.
  EXPECT_TRUE(host.second.IsModified());
  EXPECT_TRUE(host.sheet.IsModified());
  CString first;
  host.first.GetDlgItemText(1301, first);
  EXPECT_EQ(first, L"");
  // Control 1302 exists only on a page that is not shown.
  out = Run({L"%dialog 211 check 1302 1"});
  EXPECT_TRUE(zktest::Contains(out, L"[dialog 211] control 1302 is hidden; nothing done.")) << out;
  out = Run({L"%dialog 213 set 1301 xyz"});  // the page is an open dialog of its own template
  EXPECT_EQ(host.log.back(), L"change 213 xyz") << out;
}

TEST_F(SheetScript, ApplyingReachesEveryCreatedPageUnlessOneRefuses) {
  struct Row {
    bool firstRefuses;
    BOOL result;
    Log log;
    bool stillModified;
  } rows[] = {
      {false, TRUE, {L"kill 213", L"apply 212", L"apply 213", L"apply 214"}, false},
      {true, FALSE, {L"kill 213", L"apply 212"}, true},
  };
  for (const Row& row : rows) {
    // Marks page 213 again before each row, so Apply has a modified page to act on.
    host.second.SetModified();
    host.first.refuseApply = row.firstRefuses;
    host.log.clear();
    // The active page 213 gets its kill first; then OnApply runs on each page in order.
    EXPECT_EQ(host.sheet.PressButton(PSBTN_APPLYNOW), row.result);
    EXPECT_EQ(host.log, row.log);
    EXPECT_EQ(host.sheet.IsModified() != FALSE, row.stillModified);
    EXPECT_EQ(host.sheet.GetActiveIndex(), 1);  // a refusal that names no page keeps the shown one
  }
  host.log.clear();
  // Cancel calls OnReset on each of the three created pages, in order.
  EXPECT_TRUE(host.sheet.PressButton(PSBTN_CANCEL));
  EXPECT_EQ(host.log, (Log{L"reset 212", L"reset 213", L"reset 214"}));
  EXPECT_TRUE(host.sheet.IsWindowVisible());  // a sheet inside a dialog stays until the dialog goes
}

TEST_F(SheetScript, RemovingTheActivePageShowsItsNeighbour) {
  // Removing the active page destroys its window and makes the next page, 214, the active one.
  host.sheet.RemovePage(&host.second);
  EXPECT_EQ(host.sheet.GetPageCount(), 2);
  EXPECT_EQ(host.second.m_hWnd, nullptr);
  EXPECT_EQ(host.sheet.GetActivePage(), &host.third);
  EXPECT_EQ(host.sheet.GetTabControl()->GetItemCount(), 2);
  EXPECT_EQ(host.sheet.GetTabControl()->GetItemText(1), L"Third");
  // Page 212 goes as well, which leaves page 214 alone at index 0.
  host.sheet.RemovePage(0);
  EXPECT_EQ(host.sheet.GetActiveIndex(), 0);
  EXPECT_EQ(host.sheet.GetActivePage(), &host.third);
}

}  // namespace
