// The property sheet's pages, their activation, applying and resetting.
#include "host/mfc/PropertySheet.h"

#include <algorithm>

#include "host/mfc/Resources.h"
#include "host/mfc/Transcript.h"
#include "host/win/ControlWindows.h"

namespace {

// The sheet's layout around its pages, in pixels: the tabs sit 7 pixels in, the pages below
// the tab row inside the tab control's frame.
const int kMargin = 7;
const int kTabRow = 26;
const int kFrame = 4;

// Each page's template size is in dialog units, turned into pixels by MapDialogRect. The result is
// the widest width and tallest height over all pages, which need not come from the same page.
// Pages with no template found are skipped.
SIZE LargestPage(const std::vector<CPropertyPage*>& pages) {
  SIZE size;
  for (CPropertyPage* page : pages) {
    const zhost::DialogTemplate* t = zhost::FindDialogTemplate(page->GetTemplateId());
    if (!t) continue;
    RECT r;
    r.right = t->cx;
    r.bottom = t->cy;
    page->MapDialogRect(&r);
    size.cx = std::max(size.cx, r.right);
    size.cy = std::max(size.cy, r.bottom);
  }
  return size;
}

}  // namespace

CPropertyPage::CPropertyPage(UINT templateId, UINT captionId) : CDialog(templateId), m_nCaptionId(captionId) {}

BOOL CPropertyPage::OnSetActive() { return TRUE; }
// Leaving a page runs the data exchange from controls to members, so a field it refuses keeps the
// page active.
BOOL CPropertyPage::OnKillActive() { return UpdateData(TRUE); }

BOOL CPropertyPage::OnApply() {
  OnOK();
  return TRUE;
}

void CPropertyPage::OnReset() { OnCancel(); }
BOOL CPropertyPage::OnQueryCancel() { return TRUE; }
// Any nonzero BOOL counts as changed.
void CPropertyPage::SetModified(BOOL changed) { m_bModified = changed != FALSE; }

CString CPropertyPage::GetCaption() const {
  CString caption;
  // A caption id of 0, or one whose string does not load, falls through to the title and then the
  // template.
  if (m_nCaptionId && caption.LoadString(m_nCaptionId)) return caption;
  if ((m_psp.dwFlags & PSP_USETITLE) && m_psp.pszTitle) return CString(m_psp.pszTitle);
  const zhost::DialogTemplate* t = zhost::FindDialogTemplate(GetTemplateId());
  return CString(t ? t->caption : std::wstring());
}

CPropertySheet* CPropertyPage::GetSheet() const {
  return m_hWnd ? dynamic_cast<CPropertySheet*>(CWnd::FromHandlePermanent(::GetParent(m_hWnd))) : nullptr;
}

BOOL CPropertyPage::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
  // PSN codes are honoured only when the notification comes from the page's parent, which is how
  // the sheet's Notify sends them. Other notifications go to CDialog.
  if (!header || !m_hWnd || header->hwndFrom != ::GetParent(m_hWnd)) return CDialog::OnNotify(wParam, lParam, result);
  switch (header->code) {
    case PSN_SETACTIVE: *result = OnSetActive() ? 0 : -1; return TRUE;
    // The result is inverted: TRUE tells the sheet to keep this page, and FALSE lets it leave.
    case PSN_KILLACTIVE: *result = OnKillActive() ? FALSE : TRUE; return TRUE;
    case PSN_APPLY:
      *result = OnApply() ? PSNRET_NOERROR : PSNRET_INVALID_NOCHANGEPAGE;
      // A successful apply clears the mark, so the sheet's IsModified turns FALSE once every
      // created page has applied.
      if (*result == PSNRET_NOERROR) m_bModified = false;
      return TRUE;
    case PSN_RESET: OnReset(); return TRUE;
    // A TRUE result refuses the cancel, and PressButton then returns FALSE.
    case PSN_QUERYCANCEL: *result = OnQueryCancel() ? FALSE : TRUE; return TRUE;
    default: return CDialog::OnNotify(wParam, lParam, result);
  }
}

CPropertySheet::CPropertySheet(UINT captionId, CWnd* parent, UINT selectPage) : m_pParentWnd(parent) {
  m_strCaption.LoadString(captionId);
  m_psh.nStartPage = selectPage;
}

CPropertySheet::CPropertySheet(LPCWSTR caption, CWnd* parent, UINT selectPage)
    : m_pParentWnd(parent), m_strCaption(caption ? caption : L"") {
  m_psh.nStartPage = selectPage;
}

void CPropertySheet::AddPage(CPropertyPage* page) {
  // Null pages and pages already added are ignored. Before Create, no tab is inserted here; Create
  // adds one tab per page.
  if (!page || GetPageIndex(page) >= 0) return;
  m_pages.push_back(page);
  if (m_tab.m_hWnd) m_tab.InsertItem(GetPageCount() - 1, page->GetCaption());
}

void CPropertySheet::RemovePage(CPropertyPage* page) { RemovePage(GetPageIndex(page)); }

// Destroys the page's window but not the page object. Indices after the removed page shift down.
// For example, with A, B, C and C active, removing index 2 shows min(2, 1) = 1, which is B. With B
// active, removing A makes the active index 0.
void CPropertySheet::RemovePage(int index) {
  CPropertyPage* page = GetPage(index);
  if (!page) return;
  if (page->m_hWnd) page->DestroyWindow();
  m_pages.erase(m_pages.begin() + index);
  if (m_tab.m_hWnd) m_tab.DeleteItem(index);
  if (index < m_nActive) {
    --m_nActive;
  } else if (index == m_nActive) {
    // Reset before ShowPage so it has no old page to hide; that window is already gone.
    m_nActive = -1;
    if (m_hWnd && !m_pages.empty()) ShowPage(std::min(index, GetPageCount() - 1));
  }
}

CPropertyPage* CPropertySheet::GetPage(int index) const {
  return index >= 0 && index < GetPageCount() ? m_pages[static_cast<size_t>(index)] : nullptr;
}

int CPropertySheet::GetPageIndex(const CPropertyPage* page) const {
  auto it = std::find(m_pages.begin(), m_pages.end(), page);
  return it == m_pages.end() ? -1 : static_cast<int>(it - m_pages.begin());
}

int CPropertySheet::GetActiveIndex() const { return m_hWnd ? m_nActive : static_cast<int>(m_psh.nStartPage); }

CTabCtrl* CPropertySheet::GetTabControl() const { return m_tab.m_hWnd ? const_cast<CTabCtrl*>(&m_tab) : nullptr; }

void CPropertySheet::SetTitle(LPCWSTR title) {
  m_strCaption = CString(title ? title : L"");
  if (m_hWnd) SetWindowText(m_strCaption);
}

BOOL CPropertySheet::Create(CWnd* parent, DWORD style, DWORD exStyle) {
  if (m_hWnd) return FALSE;
  if (parent) m_pParentWnd = parent;
  if (style == static_cast<DWORD>(-1)) style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE;
  SIZE page = LargestPage(m_pages);
  // For a largest page of 200×150 pixels, the tab control is 208×180 and the sheet window is
  // 222×194.
  int tabWidth = page.cx + 2 * kFrame, tabHeight = page.cy + kTabRow + kFrame;
  HWND owner = m_pParentWnd ? m_pParentWnd->m_hWnd : zhost::MainWindow();
  bool child = (style & WS_CHILD) != 0;
  // Created without WS_VISIBLE so the tabs and first page are in place before it shows (see
  // below). With WS_CHILD, the owner is the parent's window.
  HWND window = CreateWindowExW(exStyle, L"#32770", m_strCaption, style & ~static_cast<DWORD>(WS_VISIBLE), 0, 0,
                                tabWidth + 2 * kMargin, tabHeight + 2 * kMargin, owner, nullptr, nullptr, nullptr);
  // Subclassing attaches the window to this object, so the tab control's notifications reach
  // OnNotify.
  if (!window || !SubclassWindow(window)) return FALSE;
  RECT tab;
  tab.left = tab.top = kMargin;
  tab.right = kMargin + tabWidth;
  tab.bottom = kMargin + tabHeight;
  if (!m_tab.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, tab, this, AFX_IDC_TAB_CONTROL)) return FALSE;
  for (int i = 0; i < GetPageCount(); ++i) m_tab.InsertItem(i, m_pages[static_cast<size_t>(i)]->GetCaption());
  m_nActive = -1;
  // A start page past the end is clamped to the last page. m_nActive is -1 first, so ShowPage has
  // no old page to hide.
  if (!m_pages.empty()) ShowPage(std::min(static_cast<int>(m_psh.nStartPage), GetPageCount() - 1));
  // A child sheet shows without taking activation. IsWindow is checked again because the window is
  // tested after the first page's handlers ran.
  if (IsWindow(window) && (style & WS_VISIBLE)) ::ShowWindow(window, child ? SW_SHOWNA : SW_SHOW);
  return IsWindow(window) ? TRUE : FALSE;
}

// Sent synchronously, so the page's OnNotify result comes straight back. A null or not-yet-created
// page gives 0, which KillActive and PSN_QUERYCANCEL read as "allowed".
LRESULT CPropertySheet::Notify(CPropertyPage* page, UINT code) {
  if (!page || !page->m_hWnd) return 0;
  NMHDR header;
  header.hwndFrom = m_hWnd;
  header.code = code;
  return ::SendMessageW(page->m_hWnd, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&header));
}

bool CPropertySheet::CreatePage(CPropertyPage* page) {
  // Pages are built the first time they are shown. On failure the page stays uncreated, and
  // ShowPage leaves the active page as it was.
  if (!page->Create(page->GetTemplateId(), this) || !page->m_hWnd) {
    zhost::TranscriptLine(L"[property sheet] page " + std::to_wstring(page->GetTemplateId()) + L" could not be created.");
    return false;
  }
  // A page is a child of the sheet whatever its template says; it shows when it is active.
  HWND w = page->m_hWnd;
  // The style bits are rewritten on the window itself so that the template's pop-up, caption and
  // visibility do not apply.
  w->style = (w->style & ~static_cast<DWORD>(WS_POPUP | WS_CAPTION | WS_VISIBLE)) | WS_CHILD;
  ::ShowWindow(w, SW_HIDE);
  RECT r;
  ::GetWindowRect(w, &r);
  ::MoveWindow(w, kMargin + kFrame, kMargin + kTabRow, r.right - r.left, r.bottom - r.top, FALSE);
  return true;
}

// The order is: record the new index and tab selection, send PSN_SETACTIVE, then hide the old
// page. The new page shows only if it is still active, because its PSN_SETACTIVE handler may have
// moved to another page.
void CPropertySheet::ShowPage(int index) {
  CPropertyPage* page = GetPage(index);
  if (!page || (!page->m_hWnd && !CreatePage(page))) return;
  CPropertyPage* old = GetPage(m_nActive);
  m_nActive = index;
  m_tab.SetCurSel(index);
  Notify(page, PSN_SETACTIVE);
  if (old && old != page && old->m_hWnd) ::ShowWindow(old->m_hWnd, SW_HIDE);
  if (page->m_hWnd && GetPage(m_nActive) == page) ::ShowWindow(page->m_hWnd, SW_SHOWNA);
}

bool CPropertySheet::KillActive() {
  CPropertyPage* page = GetActivePage();
  // Leaving is allowed with no active page, with an uncreated one, or when the page answers FALSE.
  return !page || !page->m_hWnd || Notify(page, PSN_KILLACTIVE) == FALSE;
}

BOOL CPropertySheet::SetActivePage(int index) {
  if (!GetPage(index)) return FALSE;
  // Before Create this only records the start page. It returns FALSE for an index with no page.
  if (!m_hWnd) {
    m_psh.nStartPage = static_cast<UINT>(index);
    return TRUE;
  }
  if (index == m_nActive) return TRUE;
  // A page that refuses to leave stays active, and no PSN_SETACTIVE is sent.
  if (!KillActive()) return FALSE;
  ShowPage(index);
  return TRUE;
}

BOOL CPropertySheet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  NMHDR* header = reinterpret_cast<NMHDR*>(lParam);
  if (header && m_tab.m_hWnd && header->hwndFrom == m_tab.m_hWnd) {
    if (header->code == TCN_SELCHANGING) {
      *result = KillActive() ? FALSE : TRUE;
      return TRUE;
    }
    if (header->code == TCN_SELCHANGE) {
      // By now the tab control already shows the new selection, so its index picks the page.
      ShowPage(m_tab.GetCurSel());
      return TRUE;
    }
  }
  return CWnd::OnNotify(wParam, lParam, result);
}

// PSN_APPLY goes to created pages in index order, and the first refusal stops the rest. Only
// PSNRET_INVALID switches to the refusing page. PSNRET_INVALID_NOCHANGEPAGE, which CPropertyPage
// answers on failure, leaves the current page shown.
bool CPropertySheet::Apply() {
  if (!KillActive()) return false;
  for (int i = 0; i < GetPageCount(); ++i) {
    CPropertyPage* page = m_pages[static_cast<size_t>(i)];
    if (!page->m_hWnd) continue;
    LRESULT r = Notify(page, PSN_APPLY);
    if (r == PSNRET_NOERROR) continue;
    if (r == PSNRET_INVALID && i != m_nActive) ShowPage(i);
    return false;
  }
  return true;
}

BOOL CPropertySheet::PressButton(int button) {
  if (!m_hWnd) return FALSE;
  // A child sheet stays alive after OK or Cancel; only a window of its own is destroyed.
  bool child = (GetStyle() & WS_CHILD) != 0;
  switch (button) {
    case PSBTN_APPLYNOW: return Apply() ? TRUE : FALSE;
    case PSBTN_OK:
      if (!Apply()) return FALSE;
      if (!child) DestroyWindow();
      return TRUE;
    case PSBTN_CANCEL:
      // With no active page, Notify answers 0 and the cancel goes ahead.
      if (Notify(GetActivePage(), PSN_QUERYCANCEL)) return FALSE;
      // PSN_RESET reaches only created pages, since Notify skips the others.
      for (CPropertyPage* page : m_pages) Notify(page, PSN_RESET);
      if (!child) DestroyWindow();
      return TRUE;
    default: return FALSE;
  }
}

BOOL CPropertySheet::IsModified() const {
  for (CPropertyPage* page : m_pages)
    if (page->IsModified()) return TRUE;
  return FALSE;
}
