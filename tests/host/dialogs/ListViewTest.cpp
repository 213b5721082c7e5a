// A dialog with list views, a control of its own (zhost::ScriptedControl), key handling and a
// size limit, driven by the script directives: row clicks and their state notifications, column
// heads that sort through the dialog, in-place edits, the print, keys through
// PreTranslateMessage, WM_GETMINMAXINFO, icons of the resources.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/mfc/ComboBox.h"
#include "host/mfc/DataExchange.h"
#include "host/mfc/Dialog.h"
#include "host/mfc/Exceptions.h"
#include "host/mfc/Images.h"
#include "host/mfc/ListCtrl.h"
#include "host/mfc/ScriptedControl.h"
#include "host/mfc/Static.h"
#include "host/win/KeyState.h"
#include "tests/host/dialogs/TestResources.h"
#include "tests/host/ed/EdTestSupport.h"

namespace {

using Log = std::vector<std::wstring>;

// Colour swatches of the module's own: the script picks one by name.
class Swatches : public CWnd, public zhost::ScriptedControl {
 public:
  // The swatch names in display order; chosen indexes into this vector, and the print lists the
  // swatches in this order.
  std::vector<std::wstring> names{L"red", L"green", L"blue"};
  // Index of the current swatch, starting at 0 ("red"); ScriptState, ScriptItems and the dialog's
  // OnSwatch all read it.
  size_t chosen = 0;

  std::wstring ScriptKind() const override { return L"swatches"; }
  // The leading space separates the state from the text before it on the print line, as in
  // "swatches \"\" chosen=blue".
  std::wstring ScriptState() const override { return L" chosen=" + names[chosen]; }
  std::vector<std::wstring> ScriptItems() const override {
    std::vector<std::wstring> items;
    // Marks the chosen entry with " *"; with chosen = 2 the items are "red", "green", "blue *".
    for (size_t i = 0; i < names.size(); ++i) items.push_back(names[i] + (i == chosen ? L" *" : L""));
    return items;
  }
  // Returns true when the action was carried out; returns false with refusal left empty for an
  // action it does not know (the script then says it "does not take" the action); returns false
  // with refusal filled in when "select" names no swatch.
  bool ScriptAction(const std::wstring& action, const std::wstring& args, std::wstring& refusal) override {
    // "boom" throws an MFC exception out of the action; the script is expected to report that the
    // action ended with an exception.
    if (action == L"boom") AfxThrowInvalidArgException();
    if (action != L"select") return false;
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == args) {
        // chosen is set before the notification is sent, so the dialog's handler already reads the
        // new swatch.
        chosen = i;
        // Sends BN_CLICKED under the control's own ID, so the parent's ON_BN_CLICKED(1204) entry
        // runs OnSwatch as it would for a real click.
        GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED), reinterpret_cast<LPARAM>(m_hWnd));
        return true;
      }
    // The script completes this into "control 1204 has no swatch pink; nothing done.", and chosen
    // stays unchanged.
    refusal = L"has no swatch " + args;
    return false;
  }
};

// A list of the module's own that hears the widths the user drags its columns to, and keeps
// its first column as it is.
class WidthList : public CListCtrl {
 public:
  // Entries of the form "width <column> <pixels>", one for each drag that ends.
  Log log;

 protected:
  // A nonzero result to HDN_BEGINTRACK stops the drag, so column 0 keeps its width while every
  // other column may be dragged.
  afx_msg void OnBeginTrack(NMHDR* header, LRESULT* result) { *result = reinterpret_cast<NMHEADER*>(header)->iItem == 0; }
  afx_msg void OnEndTrack(NMHDR* header, LRESULT*) {
    auto* n = reinterpret_cast<NMHEADER*>(header);
    // pitem->cxy is the width the column was dragged to; dragging column 1 to 120 pixels logs
    // "width 1 120".
    log.push_back(L"width " + std::to_wstring(n->iItem) + L" " + std::to_wstring(n->pitem->cxy));
  }
  DECLARE_MESSAGE_MAP()
};

// The header notifications come from the list's own header child, whose ID is 0, and reach this
// class before the dialog sees them.
BEGIN_MESSAGE_MAP(WidthList, CListCtrl)
  ON_NOTIFY(HDN_BEGINTRACKW, 0, OnBeginTrack)
  ON_NOTIFY(HDN_ENDTRACKW, 0, OnEndTrack)
END_MESSAGE_MAP()

class ListDialog : public CDialog {
 public:
  // Uses dialog template 210, which also holds the controls 1201 to 1205 used below.
  ListDialog() : CDialog(210) {}
  // Entries written by the notification, command, size and cancel handlers; the tests compare it
  // with expected sequences.
  Log log;
  CListCtrl m_list;
  WidthList m_sorted;
  CComboBox m_files;
  Swatches m_swatches;
  // Direction of the last column sort; OnColumn flips it when the same column is clicked again.
  bool m_ascending = false;
  // Returned from LVN_ITEMCHANGING; a nonzero value makes the list keep a row's state as it is.
  LRESULT m_refuseChanging = FALSE;
  // Returned from LVN_BEGINLABELEDIT; a nonzero value stops the in-place edit before it starts.
  LRESULT m_refuseBegin = FALSE;
  // Returned from LVN_ENDLABELEDIT; TRUE lets the edited text into the cell, FALSE keeps the old
  // text.
  LRESULT m_acceptEnd = TRUE;

  BOOL OnInitDialog() override {
    // The base call runs DoDataExchange, which attaches m_list, m_sorted and m_files, so it must
    // come before any of them is used.
    CDialog::OnInitDialog();
    // These styles appear as "gridlines fullrow" in the print of the list.
    m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    m_list.InsertColumn(0, L"Scale", LVCFMT_LEFT, 60);
    m_list.InsertColumn(1, L"Layer", LVCFMT_LEFT, 80);
    m_list.InsertColumn(2, L"Colour", LVCFMT_LEFT, 40);
    // Rows go in as 1:100, 1:20, 1:50; the sort and selection tests depend on this starting order.
    const wchar_t* rows[][3] = {{L"1:100", L"DIM_1_100", L"3"}, {L"1:20", L"DIM_1_20", L"1"}, {L"1:50", L"DIM_1_50", L"7"}};
    for (auto& row : rows) {
      int i = m_list.InsertItem(m_list.GetItemCount(), row[0]);
      m_list.SetItemText(i, 1, row[1]);
      m_list.SetItemText(i, 2, row[2]);
    }
    // Row 0 starts selected and focused, a state of 3 (LVIS_SELECTED 2 plus LVIS_FOCUSED 1), which
    // is where "changed 0 3>1" starts from.
    m_list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_sorted.InsertColumn(0, L"Value");
    m_files.AddString(L"a.ini");
    // Control 1204 is subclassed here rather than bound in DoDataExchange, so the Swatches message
    // handling takes over the existing window.
    m_swatches.SubclassDlgItem(1204, this);
    // Drops the notifications caused by the setup above, so that each test sees only the entries
    // its own steps produce.
    log.clear();
    return TRUE;
  }
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Control(dx, 1201, m_list);
    DDX_Control(dx, 1202, m_sorted);
    DDX_Control(dx, 1203, m_files);
  }
  // A Delete key aimed at the combo box is logged and consumed; returning TRUE keeps it from
  // reaching the combo box. Every other message goes on to CDialog, which handles dialog keys such
  // as Esc.
  BOOL PreTranslateMessage(MSG* msg) override {
    if (msg->message == WM_KEYDOWN && msg->wParam == VK_DELETE && msg->hwnd == m_files.m_hWnd) {
      log.push_back(L"delete in the combo box");
      return TRUE;
    }
    return CDialog::PreTranslateMessage(msg);
  }
  // Returns one column's texts from top to bottom; the tests use it to check the row order after a
  // sort.
  std::vector<std::wstring> Column(int column) const {
    std::vector<std::wstring> texts;
    for (int i = 0; i < m_list.GetItemCount(); ++i) texts.push_back(m_list.GetItemText(i, column).str());
    return texts;
  }

 protected:
  // SortItemsEx passes row indices as a and b, so the texts are read by index from the current
  // sort column. Ascending "Layer" gives DIM_1_100, DIM_1_20, DIM_1_50, because '1' < '2' < '5' at
  // the first differing character.
  static int CALLBACK_Compare(LPARAM a, LPARAM b, LPARAM data) {
    auto* self = reinterpret_cast<ListDialog*>(data);
    int c = self->m_list.GetItemText(static_cast<int>(a), self->m_column).Compare(self->m_list.GetItemText(static_cast<int>(b), self->m_column));
    // A negated comparison reverses the order for a descending sort.
    return self->m_ascending ? c : -c;
  }
  afx_msg void OnChanging(NMHDR* header, LRESULT* result) {
    // Logs the row whose state is about to change, whether or not the change is then refused.
    log.push_back(L"changing " + std::to_wstring(reinterpret_cast<NMLISTVIEW*>(header)->iItem));
    *result = m_refuseChanging;
  }
  afx_msg void OnChanged(NMHDR* header, LRESULT*) {
    auto* n = reinterpret_cast<NMLISTVIEW*>(header);
    // Logs old and new states; row 0 losing its selection but keeping focus logs "changed 0 3>1".
    log.push_back(L"changed " + std::to_wstring(n->iItem) + L" " + std::to_wstring(n->uOldState) + L">" + std::to_wstring(n->uNewState));
  }
  afx_msg void OnClick(NMHDR* header, LRESULT*) {
    log.push_back(L"click " + std::to_wstring(reinterpret_cast<NMITEMACTIVATE*>(header)->iItem));
  }
  afx_msg void OnColumn(NMHDR* header, LRESULT*) {
    int column = reinterpret_cast<NMLISTVIEW*>(header)->iSubItem;
    // A repeated click on the same column flips the direction, and any other column starts
    // ascending. Because m_column starts at -1, the first click always sorts ascending: Layer
    // ascending, Layer again descending, then column 2 ascending as "1", "3", "7".
    m_ascending = column == m_column ? !m_ascending : true;
    m_column = column;
    // The dialog pointer travels as the sort data, so the static comparison can reach m_list,
    // m_column and m_ascending.
    m_list.SortItemsEx(&ListDialog::CALLBACK_Compare, reinterpret_cast<DWORD_PTR>(this));
  }
  afx_msg void OnBegin(NMHDR* header, LRESULT* result) {
    auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    // Logs row.column and the text in the cell before the edit, e.g. "begin 1.1 DIM_1_20".
    log.push_back(L"begin " + std::to_wstring(info->item.iItem) + L"." + std::to_wstring(info->item.iSubItem) + L" " + info->item.pszText);
    *result = m_refuseBegin;
  }
  afx_msg void OnEnd(NMHDR* header, LRESULT* result) {
    auto* info = reinterpret_cast<NMLVDISPINFO*>(header);
    // Logs the text the user typed, which reaches the cell only if the result accepts it.
    log.push_back(L"end " + std::to_wstring(info->item.iItem) + L"." + std::to_wstring(info->item.iSubItem) + L" " + info->item.pszText);
    *result = m_acceptEnd;
  }
  // Runs on the BN_CLICKED that Swatches sends after it has updated chosen.
  afx_msg void OnSwatch() { log.push_back(L"swatch " + m_swatches.names[m_swatches.chosen]); }
  // With a minimum of 300 by 200 and a maximum height of 200, a request for 100 by 500 ends at 300
  // by 200, while 420 by 200 passes unchanged.
  afx_msg void OnGetMinMaxInfo(MINMAXINFO* info) {
    info->ptMinTrackSize.x = 300;  // wider, never narrower, and always 200 high
    info->ptMinTrackSize.y = info->ptMaxTrackSize.y = 200;
  }
  // Logs the size that WM_SIZE delivers after the limits above were applied.
  afx_msg void OnSize(UINT, int cx, int cy) { log.push_back(L"size " + std::to_wstring(cx) + L"x" + std::to_wstring(cy)); }
  void OnCancel() override {
    log.push_back(L"cancel");
    // The base call ends the dialog; the key test checks that the dialog is hidden afterwards.
    CDialog::OnCancel();
  }

  // -1 means no column has been sorted yet, so the first click on any column counts as a new
  // column.
  int m_column = -1;
  DECLARE_MESSAGE_MAP()
};

// All list notifications are taken from control 1201 only; the other list, 1202, reports only to
// WidthList through its header.
BEGIN_MESSAGE_MAP(ListDialog, CDialog)
  ON_NOTIFY(LVN_ITEMCHANGING, 1201, OnChanging)
  ON_NOTIFY(LVN_ITEMCHANGED, 1201, OnChanged)
  ON_NOTIFY(NM_CLICK, 1201, OnClick)
  ON_NOTIFY(LVN_COLUMNCLICK, 1201, OnColumn)
  ON_NOTIFY(LVN_BEGINLABELEDITW, 1201, OnBegin)
  ON_NOTIFY(LVN_ENDLABELEDITW, 1201, OnEnd)
  ON_BN_CLICKED(1204, OnSwatch)
  ON_WM_GETMINMAXINFO()
  ON_WM_SIZE()
END_MESSAGE_MAP()

class ListScript : public zktest::DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    // Creates dialog 210 as a window for the script to drive; ASSERT_TRUE stops the test if
    // creation fails.
    ASSERT_TRUE(dialog.Create(210));
  }
  // Hands the script lines to the runner and returns everything it printed.
  std::wstring Run(const std::vector<std::wstring>& lines) { return zktest::RunLines(lines); }
  ListDialog dialog;
};

TEST_F(ListScript, SelectClicksTheRowAndEachStateChangeIsNotified) {
  // The row is named by its text in column 0.
  std::wstring out = Run({L"%dialog 210 select 1201 1:50"});
  // Row 0 loses its selection, then its focus to row 2, which gets both; then the click.
  Log expected = {L"changing 0", L"changed 0 3>1", L"changing 0", L"changed 0 1>0",
                  L"changing 2", L"changed 2 0>3", L"click 2"};
  EXPECT_EQ(dialog.log, expected) << out;
  EXPECT_TRUE(zktest::Contains(out, L"[dialog 210] -> 1201 list \"\" cols=[\"Scale\":60,\"Layer\":80,\"Colour\":40] rows=3 sel=[2] "
                                    L"single editable gridlines fullrow visible enabled\n"
                                    L"     row 0: \"1:100\" | \"DIM_1_100\" | \"3\"\n"
                                    L"     row 1: \"1:20\" | \"DIM_1_20\" | \"1\"\n"
                                    L"     row 2: \"1:50\" | \"DIM_1_50\" | \"7\" selected focused\n")) << out;

  dialog.log.clear();
  // Every state change is now refused, so selecting row 0 by index ("#0") must leave row 2
  // selected.
  dialog.m_refuseChanging = TRUE;
  out = Run({L"%dialog 210 select 1201 #0"});
  EXPECT_EQ(dialog.m_list.GetNextItem(-1, LVNI_SELECTED), 2) << out;  // the dialog kept every row as it was
  // The click notification is still sent even though every state change was refused.
  EXPECT_EQ(dialog.log.back(), L"click 0");
}

TEST_F(ListScript, AClickOnAColumnHeadSortsAsTheDialogDecides) {
  // A column may be named by its heading, quoted or not, or by its index, as in the third step.
  Run({L"%dialog 210 click 1201 \"Layer\""});
  EXPECT_EQ(dialog.Column(1), (std::vector<std::wstring>{L"DIM_1_100", L"DIM_1_20", L"DIM_1_50"}));
  Run({L"%dialog 210 click 1201 Layer"});
  EXPECT_EQ(dialog.Column(1), (std::vector<std::wstring>{L"DIM_1_50", L"DIM_1_20", L"DIM_1_100"}));
  std::wstring out = Run({L"%dialog 210 click 1201 2"});
  EXPECT_EQ(dialog.Column(2), (std::vector<std::wstring>{L"1", L"3", L"7"})) << out;
  EXPECT_EQ(dialog.Column(0), (std::vector<std::wstring>{L"1:20", L"1:100", L"1:50"})) << out;  // rows move whole

  struct Row {
    const wchar_t* line;
    const wchar_t* says;
  } refused[] = {
      {L"%dialog 210 click 1201 Height", L"control 1201 has no column \"Height\"; nothing done."},
      {L"%dialog 210 click 1201 3", L"control 1201 has no column \"3\"; nothing done."},
      {L"%dialog 210 click 1202 0", L"control 1202: its column heads take no clicks; nothing done."},
  };
  // "3" is out of range because the list has columns 0 to 2; the script's message says that list
  // 1202 takes no clicks on its column heads.
  for (const Row& row : refused) EXPECT_TRUE(zktest::Contains(Run({row.line}), row.says)) << row.line;
}

TEST_F(ListScript, InPlaceEditsTakeTheTextOnlyWhenTheDialogAccepts) {
  struct Row {
    LRESULT refuseBegin, acceptEnd;
    const wchar_t* line;
    const wchar_t* cell;  // row 1, column 1 afterwards
    Log log;
    const wchar_t* says;
  } rows[] = {
      {FALSE, TRUE, L"%dialog 210 edit 1201 1:20 Layer \"DIM 20\"", L"DIM 20", {L"begin 1.1 DIM_1_20", L"end 1.1 DIM 20"},
       L"row 1: \"1:20\" | \"DIM 20\" | \"1\" selected focused"},
      {FALSE, FALSE, L"%dialog 210 edit 1201 #1 1 other", L"DIM_1_20", {L"begin 1.1 DIM_1_20", L"end 1.1 other"},
       L"control 1201 kept row 1 column 1: the dialog refused the edit."},
      {TRUE, TRUE, L"%dialog 210 edit 1201 #1 1 other", L"DIM_1_20", {L"begin 1.1 DIM_1_20"},
       L"control 1201 kept row 1 column 1: the dialog refused the edit."},
      {FALSE, TRUE, L"%dialog 210 edit 1201 1:7 1 other", L"DIM_1_20", {}, L"control 1201 has no item \"1:7\"; nothing done."},
      {FALSE, TRUE, L"%dialog 210 edit 1201 #1 Size other", L"DIM_1_20", {}, L"control 1201 has no column \"Size\"; nothing done."},
      {FALSE, TRUE, L"%dialog 210 edit 1202 #0 0 other", L"DIM_1_20", {}, L"control 1202 takes no in-place edits; nothing done."},
      {FALSE, TRUE, L"%dialog 210 edit 1203 #0 0 other", L"DIM_1_20", {}, L"is a droplist: it has no cells to edit; nothing done."},
  };
  for (const Row& row : rows) {
    // Resets the cell before each row, so an edit accepted in an earlier row does not carry over.
    dialog.m_list.SetItemText(1, 1, L"DIM_1_20");
    dialog.m_refuseBegin = row.refuseBegin;
    dialog.m_acceptEnd = row.acceptEnd;
    dialog.log.clear();
    std::wstring out = Run({row.line});
    EXPECT_EQ(dialog.m_list.GetItemText(1, 1), row.cell) << out;
    Log edits;
    // Only the begin and end entries are compared, because the edit also selects the row and so
    // logs state changes (see "selected focused" in the first row's print).
    for (const std::wstring& entry : dialog.log)
      if (entry.rfind(L"begin", 0) == 0 || entry.rfind(L"end", 0) == 0) edits.push_back(entry);
    EXPECT_EQ(edits, row.log) << out;
    EXPECT_TRUE(zktest::Contains(out, row.says)) << out;
  }
}

// Calls the list methods directly, with no script, to check the behaviour of rows, selection,
// sorting and columns.
TEST_F(ListScript, TheListKeepsRowsStatesAndColumnsAsWindowsDoes) {
  CListCtrl& sorted = dialog.m_sorted;  // LVS_SORTASCENDING, several rows may be selected
  // Each text goes in at index 0, but the list keeps its rows sorted, so they end as Apple, fig,
  // pear.
  for (const wchar_t* text : {L"pear", L"Apple", L"fig"}) sorted.InsertItem(0, text);
  EXPECT_EQ(sorted.GetItemText(0, 0), L"Apple");
  EXPECT_EQ(sorted.GetItemText(2, 0), L"pear");
  // Row 1 is "fig" after the sorted insertion.
  sorted.SetItemData(1, 42);
  LVFINDINFO byData;
  byData.flags = LVFI_PARAM;
  byData.lParam = 42;
  EXPECT_EQ(sorted.FindItem(&byData), 1);
  LVFINDINFO byText;
  byText.flags = LVFI_STRING | LVFI_PARTIAL;
  // LVFI_PARTIAL matches at the start of a text, and the match ignores case here, so "PE" finds
  // "pear" at row 2.
  byText.psz = L"PE";
  EXPECT_EQ(sorted.FindItem(&byText), 2);
  sorted.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  sorted.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
  std::vector<int> selected;
  // GetNextSelectedItem returns the current index and moves p on; p becomes null after the last
  // selected row.
  for (POSITION p = sorted.GetFirstSelectedItemPosition(); p;) selected.push_back(sorted.GetNextSelectedItem(p));
  EXPECT_EQ(selected, (std::vector<int>{0, 2}));
  // Deleting "Apple" moves "pear" from row 2 up to row 1 with its selection.
  EXPECT_TRUE(sorted.DeleteItem(0));
  EXPECT_EQ(sorted.GetNextItem(-1, LVNI_SELECTED), 1);  // the selection moved up with its row
  EXPECT_EQ(sorted.GetSelectedCount(), 1u);

  // Sorting by item data: the comparison sees each row's data, not its place.
  for (int i = 0; i < dialog.m_list.GetItemCount(); ++i) dialog.m_list.SetItemData(i, static_cast<DWORD_PTR>(10 - i));
  // A lambda without captures converts to the required function pointer; a - b sorts by data in
  // ascending order, 8, 9, 10, which puts 1:50 first.
  dialog.m_list.SortItems([](LPARAM a, LPARAM b, LPARAM) { return static_cast<int>(a - b); }, 0);
  EXPECT_EQ(dialog.Column(0), (std::vector<std::wstring>{L"1:50", L"1:20", L"1:100"}));
  EXPECT_EQ(dialog.m_list.GetItemData(0), 8u);

  // A single-selection list keeps one selected row.
  dialog.m_list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_EQ(dialog.m_list.GetSelectedCount(), 1u);
  EXPECT_EQ(dialog.m_list.GetItemState(0, LVIS_SELECTED), 0u);

  // A column inserted in front moves the cells with their heads; widths fit the texts.
  sorted.InsertColumn(0, L"No.", LVCFMT_RIGHT, 30);
  EXPECT_EQ(sorted.GetItemText(0, 1), L"fig");
  EXPECT_EQ(sorted.GetItemText(0, 0), L"");
  EXPECT_TRUE(sorted.SetColumnWidth(1, LVSCW_AUTOSIZE));
  EXPECT_EQ(sorted.GetColumnWidth(1), 4 * 6 + 12);  // "pear" and "fig" at 6 pixels a character
  RECT r;
  sorted.GetClientRect(&r);
  // LVSCW_AUTOSIZE_USEHEADER on the last column stretches it over the client width that column 0's
  // 30 pixels leave free.
  EXPECT_TRUE(sorted.SetColumnWidth(1, LVSCW_AUTOSIZE_USEHEADER));
  EXPECT_EQ(sorted.GetColumnWidth(1), r.right - 30);  // the last column fills the list
  // Removing column 0 moves the texts back into column 0.
  EXPECT_TRUE(sorted.DeleteColumn(0));
  EXPECT_EQ(sorted.GetItemText(0, 0), L"fig");
}

TEST_F(ListScript, DraggedColumnWidthsReachTheListItself) {
  // Adds a second column, 50 pixels wide, that may be dragged, unlike column 0.
  dialog.m_sorted.InsertColumn(1, L"Note", LVCFMT_LEFT, 50);
  struct Row {
    const wchar_t* line;
    Log log;
    const wchar_t* says;
  } rows[] = {
      {L"%dialog 210 width 1202 Note 120", {L"width 1 120"}, L"[dialog 210] -> 1202 list \"\" cols=[\"Value\":42,\"Note\":120] rows=0"},
      {L"%dialog 210 width 1202 0 90", {}, L"[dialog 210] control 1202 kept the width of column 0.\n[dialog 210] -> 1202 list \"\" cols=[\"Value\":42,"},
      {L"%dialog 210 width 1202 Note wide", {}, L"control 1202 width takes a number of pixels from 0 to 10000; nothing done."},
      {L"%dialog 210 width 1202 Size 10", {}, L"control 1202 has no column \"Size\"; nothing done."},
      {L"%dialog 210 width 1203 0 10", {}, L"control 1203 is a droplist: it has no columns; nothing done."},
  };
  for (const Row& row : rows) {
    dialog.m_sorted.log.clear();
    std::wstring out = Run({row.line});
    EXPECT_EQ(dialog.m_sorted.log, row.log) << out;
    EXPECT_TRUE(zktest::Contains(out, row.says)) << row.says << "\n" << out;
  }
  // Only the first row changed column 1, so its width is still 120 after all the rows.
  EXPECT_EQ(dialog.m_sorted.GetColumnWidth(1), 120);
}

TEST_F(ListScript, AControlOfItsOwnTakesActionsAndShowsItsItems) {
  // The script calls ScriptAction, and the BN_CLICKED it sends puts the swatch in the dialog's
  // log.
  std::wstring out = Run({L"%dialog 210 select 1204 blue"});
  EXPECT_EQ(dialog.log, Log{L"swatch blue"}) << out;
  EXPECT_TRUE(zktest::Contains(out, L"[dialog 210] -> 1204 swatches \"\" chosen=blue focus visible enabled\n"
                                    L"     red\n     green\n     blue *\n")) << out;
  struct Row {
    const wchar_t* line;
    const wchar_t* says;
  } refused[] = {
      {L"%dialog 210 select 1204 pink", L"[dialog 210] control 1204 has no swatch pink; nothing done."},
      {L"%dialog 210 wiggle 1204", L"[dialog 210] control 1204 does not take \"wiggle\"; nothing done."},
      {L"%dialog 210 boom 1204", L"[dialog 210] control 1204 ended the action with an exception; nothing done."},
      {L"%dialog 210 wiggle 1203", L"%dialog does not know the action \"wiggle\"; nothing done."},
      {L"%dialog 210 select 1299 blue", L"[dialog 210] has no control 1299; nothing done."},
  };
  for (const Row& row : refused) {
    out = Run({row.line});
    EXPECT_TRUE(zktest::Contains(out, row.says)) << out;
  }
  // None of the refused actions changed the choice made by the first step.
  EXPECT_EQ(dialog.m_swatches.chosen, 2u);
  out = Run({L"%dialog 210 print"});
  // In the full print the control and its items are indented one level deeper.
  EXPECT_TRUE(zktest::Contains(out, L"\n  1204 swatches \"\" chosen=blue focus visible enabled\n      red\n      green\n      blue *\n")) << out;
}

TEST_F(ListScript, KeysGoThroughPreTranslateMessageThenToTheControlAndTheDialog) {
  // PreTranslateMessage consumes the Delete key, so the combo box keeps its one item and no
  // selection.
  std::wstring out = Run({L"%dialog 210 key 1203 delete"});
  EXPECT_EQ(dialog.log, Log{L"delete in the combo box"}) << out;
  EXPECT_TRUE(zktest::Contains(out, L"[dialog 210] -> 1203 droplist \"\" sel=-1 items=1 focus visible enabled")) << out;
  out = Run({L"%dialog 210 key 1203 f13"});
  EXPECT_TRUE(zktest::Contains(out, L"[dialog 210] key: no key is called \"f13\"; nothing done.")) << out;
  dialog.log.clear();
  // Esc passes through PreTranslateMessage to CDialog, which calls OnCancel and hides the dialog.
  Run({L"%dialog 210 key 1203 esc"});
  EXPECT_EQ(dialog.log, Log{L"cancel"});
  EXPECT_FALSE(dialog.IsWindowVisible());
}

TEST_F(ListScript, TheDialogLimitsTheSizeTheUserDragsItTo) {
  struct Row {
    const wchar_t* line;
    const wchar_t* says;
    Log log;
  } rows[] = {
      {L"%dialog 210 size 100 500", L"[dialog 210] size 300 x 200 (the dialog limits it)", {L"size 300x200"}},
      {L"%dialog 210 size 420,200", L"[dialog 210] size 420 x 200\n", {L"size 420x200"}},
      {L"%dialog 210 size 420", L"[dialog 210] size expects a width and a height in pixels; nothing done.", {}},
  };
  for (const Row& row : rows) {
    dialog.log.clear();
    std::wstring out = Run({row.line});
    EXPECT_TRUE(zktest::Contains(out, row.says)) << out;
    EXPECT_EQ(dialog.log, row.log) << out;
  }
}

TEST_F(ListScript, IconsComeFromTheResourcesAndThePrintNamesThem) {
  // module_ comes from the fixture and holds the test resources, among them icon 1089, bitmap 131
  // and icon 156.
  HICON icon = LoadIcon(module_, MAKEINTRESOURCE(1089));
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(LoadIcon(module_, MAKEINTRESOURCE(1089)), icon);  // shared, as resource icons are
  // Loading bitmap 131 through LoadImage or through LoadBitmap gives the same handle here.
  EXPECT_EQ(LoadImage(module_, MAKEINTRESOURCE(131), IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR), LoadBitmap(module_, MAKEINTRESOURCE(131)));
  EXPECT_NE(LoadIcon(nullptr, IDI_WARNING), nullptr);
  SetLastError(0);
  EXPECT_EQ(LoadIcon(module_, MAKEINTRESOURCE(131)), nullptr);  // a bitmap, not an icon
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
  // No icon resource is found under the name "named".
  EXPECT_EQ(LoadImage(module_, L"named", IMAGE_ICON, 16, 16, 0), nullptr);
  // The print then shows static 1205 as "icon=1089".
  static_cast<CStatic*>(dialog.GetDlgItem(1205))->SetIcon(icon);
  HICON small = LoadIcon(module_, MAKEINTRESOURCE(156));
  // SetIcon returns the previous small icon, and there was none.
  EXPECT_EQ(dialog.SetIcon(small, FALSE), nullptr);
  EXPECT_EQ(dialog.GetIcon(FALSE), small);
  // Only the small icon was set, so the large one is still null.
  EXPECT_EQ(dialog.GetIcon(TRUE), nullptr);
  std::wstring out = Run({L"%dialog 210 print"});
  // The print names the dialog's small icon by its resource number, 156.
  EXPECT_TRUE(zktest::Contains(out, L"[dialog 210] \"Lists\" visible enabled icon=156, 7 controls\n")) << out;
  EXPECT_TRUE(zktest::Contains(out, L"\n  1205 icon \"\" icon=1089 visible enabled\n")) << out;
}

}  // namespace
