// CPropertySheet and CPropertyPage: a sheet of pages behind a tab control, created as a window
// of its own or as a child of a dialog that hosts it (Create with WS_CHILD).
//
// The sheet's window ("#32770") holds the tab control (id AFX_IDC_TAB_CONTROL, one tab per page,
// the page's caption) and the pages. A page is a child dialog built from its template the first
// time it becomes active; the others stay hidden. Changing pages, by SetActivePage or by the user
// picking a tab (TCN_SELCHANGING / TCN_SELCHANGE reach the sheet's OnNotify, which a derived
// sheet may override to see every notification), sends the active page PSN_KILLACTIVE
// (OnKillActive: FALSE keeps the page) and the new one PSN_SETACTIVE (OnSetActive). Applying
// (PressButton(PSBTN_APPLYNOW) or PSBTN_OK) sends PSN_KILLACTIVE to the active page and then
// PSN_APPLY to every page created so far (OnApply, which calls OnOK; FALSE stops and shows that
// page); PSBTN_CANCEL asks the active page (PSN_QUERYCANCEL, OnQueryCancel) and sends PSN_RESET
// to every created page (OnReset, which calls OnCancel). Pages are also open dialogs of their
// own template, so "%dialog PAGE ..." reaches them.
#pragma once

#include <vector>

#include "host/mfc/Dialog.h"
#include "host/mfc/TabCtrl.h"
#include "host/win/CommonControls.h"

#define AFX_IDC_TAB_CONTROL 0x3020

class CPropertySheet;

class CPropertyPage : public CDialog {
 public:
  CPropertyPage() = default;
  explicit CPropertyPage(UINT templateId, UINT captionId = 0);

  // PSN_SETACTIVE: TRUE lets the page become active.
  virtual BOOL OnSetActive();
  // PSN_KILLACTIVE: FALSE keeps the page active (the data exchange refused a field).
  virtual BOOL OnKillActive();
  // PSN_APPLY: calls OnOK; FALSE keeps the sheet from applying.
  virtual BOOL OnApply();
  // PSN_RESET: calls OnCancel.
  virtual void OnReset();
  // PSN_QUERYCANCEL: FALSE keeps the sheet from cancelling.
  virtual BOOL OnQueryCancel();
  // A page has no OK or Cancel button of its own: these are what applying and resetting call.
  void OnOK() override {}
  void OnCancel() override {}

  // Marks the page changed (or not): the sheet's IsModified reports it until it applies.
  void SetModified(BOOL changed = TRUE);
  BOOL IsModified() const { return m_bModified ? TRUE : FALSE; }
  // The tab's text: the caption string, else m_psp.pszTitle with PSP_USETITLE, else the
  // template's caption.
  CString GetCaption() const;
  // The sheet the page is shown in (null before it is created).
  CPropertySheet* GetSheet() const;

  PROPSHEETPAGE m_psp;

 protected:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  UINT m_nCaptionId = 0;
  bool m_bModified = false;
};

class CPropertySheet : public CWnd {
 public:
  // The sheet does not own its pages; they may go before or after it.
  CPropertySheet() = default;
  explicit CPropertySheet(UINT captionId, CWnd* parent = nullptr, UINT selectPage = 0);
  explicit CPropertySheet(LPCWSTR caption, CWnd* parent = nullptr, UINT selectPage = 0);

  void AddPage(CPropertyPage* page);
  void RemovePage(int index);
  void RemovePage(CPropertyPage* page);
  int GetPageCount() const { return static_cast<int>(m_pages.size()); }
  CPropertyPage* GetPage(int index) const;
  int GetPageIndex(const CPropertyPage* page) const;
  CPropertyPage* GetActivePage() const { return GetPage(GetActiveIndex()); }
  // The active page's index; before Create the page that Create will show first.
  int GetActiveIndex() const;
  BOOL SetActivePage(int index);
  BOOL SetActivePage(CPropertyPage* page) { return SetActivePage(GetPageIndex(page)); }
  CTabCtrl* GetTabControl() const;
  void SetTitle(LPCWSTR title);

  // The sheet's window: style -1 means a pop-up window with caption; WS_CHILD makes it a
  // child of `parent`, sized to hold the largest page below its tabs. Shows the first page.
  virtual BOOL Create(CWnd* parent = nullptr, DWORD style = static_cast<DWORD>(-1), DWORD exStyle = 0);
  // PSBTN_APPLYNOW, PSBTN_OK (applies; a sheet that is no child window then closes) or
  // PSBTN_CANCEL. FALSE when a page refused.
  BOOL PressButton(int button);
  // TRUE while a page is marked modified.
  BOOL IsModified() const;

  PROPSHEETHEADER m_psh;
  CWnd* m_pParentWnd = nullptr;

 protected:
  // The tab control's notifications change pages; derived sheets see them all here first.
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  std::wstring DescribeForTranscript() const override { return L"property sheet"; }

 private:
  bool KillActive();
  void ShowPage(int index);
  bool CreatePage(CPropertyPage* page);
  bool Apply();
  LRESULT Notify(CPropertyPage* page, UINT code);

  std::vector<CPropertyPage*> m_pages;
  CString m_strCaption;
  int m_nActive = -1;
  CTabCtrl m_tab;
};
