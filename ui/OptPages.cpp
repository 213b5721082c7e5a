// What the pages of the option sheet share: marking the sheet modified on every user change,
// showing and reading controls, and storing typed values within the option ranges.
#include "ui/OptPages.h"

#include <cwchar>

#include "host/mfc/Button.h"
#include "settings/GlobDimOptions.h"
#include "settings/OptionNumbers.h"
#include "ui/DlgOption.h"
#include "ui/HandlerGuard.h"

namespace {

// A number and nothing else ("," counts as the decimal point).
bool IsNumberText(CString text) {
  // Blanks are dropped and a comma becomes a point: "1,5" parses whole and passes, while "1.5m"
  // stops at 'm' and "abc" stops at its first character, so both fail.
  text.Trim();
  if (text.IsEmpty()) return false;
  text.Replace(L',', L'.');
  wchar_t* end = nullptr;
  std::wcstod(text.GetString(), &end);
  // wcstod leaves end where parsing stopped, so only a text consumed up to its terminator counts
  // as a number.
  return end && *end == 0;
}

}  // namespace

std::vector<int> ModesWritten(int mode) {
  // Either height mode yields the plan mode and then the height mode; any other mode yields only
  // itself.
  if (mode == MODE_HEIGHT || mode == MODE_HEIGHT_PLAN) return {MODE_HEIGHT_PLAN, MODE_HEIGHT};
  return {mode};
}

// Without an option object the scope saves MODE_DIM and changes nothing, and its destructor does
// nothing either.
OptionModeScope::OptionModeScope(int mode) : m_saved(pGlobDimOptions ? pGlobDimOptions->iCurrentMode : MODE_DIM) {
  if (pGlobDimOptions) pGlobDimOptions->iCurrentMode = mode;
}

OptionModeScope::~OptionModeScope() {
  if (pGlobDimOptions) pGlobDimOptions->iCurrentMode = m_saved;
}

BOOL COptPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  GuardedHandler(L"COptPage::OnInitDialog", [&] {
    if (!pGlobDimOptions) return;
    // Load runs with iCurrentMode set to the sheet's mode and with m_bQuiet set, so notifications
    // sent while controls are filled do not mark the sheet modified.
    OptionModeScope scope(m_owner.Mode());
    m_bQuiet = true;
    Load();
    m_bQuiet = false;
  });
  return TRUE;
}

BOOL COptPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const BOOL handled = CPropertyPage::OnCommand(wParam, lParam);
  const UINT code = HIWORD(wParam);
  // The base class has already dispatched the command; while loading, nothing counts as a user
  // change.
  if (Loading()) return handled;
  if (code == EN_CHANGE || code == CBN_SELCHANGE || code == CBN_EDITCHANGE) Changed();
  if (code == BN_CLICKED) {
    // Push buttons mark the sheet themselves when what they do changes something.
    CWnd* control = GetDlgItem(LOWORD(wParam));
    // The low four bits of a button's style give its type: check boxes and radio buttons mark the
    // sheet, push buttons do not.
    const DWORD type = control ? (control->GetStyle() & 0x0F) : 0;
    if (control && type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON) Changed();
  }
  return handled;
}

void COptPage::Changed() {
  if (!Loading()) m_owner.SetModified();
}

bool COptPage::Loading() const { return m_bQuiet || m_owner.IsLoading(); }

void COptPage::Show(int id, bool shown) {
  if (CWnd* control = GetDlgItem(id)) control->ShowWindow(shown ? SW_SHOW : SW_HIDE);
}

void COptPage::ShowForMode(std::initializer_list<ModeControl> controls, int mode) {
  // Any mode other than text and dimension counts as a height mode here.
  const unsigned bit = mode == MODE_TEXT ? SHOWN_TEXT : (mode == MODE_DIM ? SHOWN_DIM : SHOWN_HEIGHT);
  for (const ModeControl& control : controls) Show(control.id, (control.shownIn & bit) != 0);
}

void COptPage::SetText(int id, const wchar_t* text) {
  // The old flag is restored, not cleared, so a SetText inside Load keeps the page quiet; the
  // edit's change notification arrives during SetDlgItemText and is ignored.
  const bool quiet = m_bQuiet;
  m_bQuiet = true;
  SetDlgItemText(id, text);
  m_bQuiet = quiet;
}

CString COptPage::Text(int id) const {
  CString text;
  GetDlgItemText(id, text);
  return text;
}

void COptPage::SetCheck(int id, bool checked) { CheckDlgButton(id, checked ? BST_CHECKED : BST_UNCHECKED); }

bool COptPage::Checked(int id) const { return IsDlgButtonChecked(id) == BST_CHECKED; }

void COptPage::StoreDouble(int id, int index, CGlobDimOptions& o) {
  CString text = Text(id);
  text.Trim();
  // A text that is no number or lies outside the option's range is reported, and the edit shows
  // the value in force instead; "abc" is replaced by the current value.
  if (!IsNumberText(text) || !o.AcceptsOptionText(OT_DOUBLE, index, text)) {
    // The refused text gives way to the value in force, which stays in the file too.
    const CString kept = OptionDoubleText(o.GetDouble(index));
    o.ReportRefusedOption(OT_DOUBLE, index, text, kept);
    SetText(id, kept);
    return;
  }
  // The value written is read back after SetDouble, so the file gets what the option object holds.
  o.SetDouble(index, OptionTextToDouble(text));
  o.WriteOptionDouble(index, o.GetDouble(index));
}

void COptPage::StoreInt(int index, int value, CGlobDimOptions& o) {
  o.SetInt(index, value);
  o.WriteOptionInt(index, value);
}

void COptPage::StoreString(int index, const wchar_t* text, CGlobDimOptions& o) {
  o.SetString(index, text);
  o.WriteOptionString(index, text);
}
