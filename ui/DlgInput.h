// The small text dialogs of the chain menu: the input dialog (resource 138, one value with an
// explanation and two optional check boxes) and the two-text dialog (resource 5049, prefix and
// suffix).
#pragma once

#include "host/mfc/CString.h"
#include "host/mfc/Dialog.h"

class CDlgInput : public CDialog {
 public:
  enum { IDD = 138 };
  // A check box whose label is empty stays hidden.
  CDlgInput(const wchar_t* caption, const wchar_t* value, const wchar_t* info, const wchar_t* check1 = L"",
            BOOL checked1 = FALSE, const wchar_t* check2 = L"", BOOL checked2 = FALSE, CWnd* parent = nullptr);

  BOOL OnInitDialog() override;

  // After OK: the value without trailing blanks and both check states.
  CString m_strValue;
  BOOL m_bCheck1;
  BOOL m_bCheck2;

 protected:
  void OnOK() override;

 private:
  CString m_strCaption, m_strInfo, m_strCheck1, m_strCheck2;
};

class CDlgTwoTexts : public CDialog {
 public:
  enum { IDD = 5049 };
  CDlgTwoTexts(const wchar_t* caption, const wchar_t* label1, const wchar_t* value1, const wchar_t* label2,
               const wchar_t* value2, CWnd* parent = nullptr);

  BOOL OnInitDialog() override;

  // Set before DoModal: the explanation above the two fields.
  CString m_strInfo;
  // After OK: both values as typed.
  CString m_strValue1;
  CString m_strValue2;

 protected:
  void OnOK() override;

 private:
  CString m_strCaption, m_strLabel1, m_strLabel2;
};

// Runs the dialog (with the module's resources, owned by the host's main window): true on OK.
bool RunInputDialog(CDlgInput& dialog);
bool RunTwoTextsDialog(CDlgTwoTexts& dialog);
