// CDlgOption: the option sheet (resource 155), a dialog hosting a property sheet of six pages
// and a mode box; it edits the options of one mode at a time (chains, height marks or texts)
// and writes them to the option file in use.
#pragma once

#include "host/mfc/ComboBox.h"
#include "host/mfc/Dialog.h"
#include "host/mfc/PropertySheet.h"
#include "ui/OptPages.h"

enum OptionSheetControlId {
  IDC_OS_SAVE_AS = 1006,
  IDC_OS_FRAME = 1106,
  IDC_OS_MODE = 1107,
};

// The dialog's result after "Save as...".
const int IDSAVEDAS = 500;

class CDlgOption;

// Passes every notification on, then lets the dialog update its mode box.
class CMyPropertySheet : public CPropertySheet {
 public:
  CDlgOption* m_pOwner = nullptr;

 protected:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
};

class CDlgOption : public CDialog {
 public:
  enum { IDD = 155 };

  explicit CDlgOption(CWnd* parent);

  BOOL OnInitDialog() override;
  void OnOK() override;

  // Stores the values of every page for the mode of `index` (-1: the one shown) and writes them
  // to the option file; false when the file cannot be written (nothing is stored).
  bool ApplyPages(int index = -1);
  void SetModified();
  // Enables the mode box for the mode-dependent tabs.
  void UpdateModeBox();
  // The mode (2, 3 or 5) of a mode-box index.
  static int ModeOfIndex(int index);
  int Mode() const { return ModeOfIndex(m_iMode); }
  bool IsLoading() const { return m_bLoading; }

 protected:
  afx_msg void OnSaveAs();
  afx_msg void OnModeChange();
  DECLARE_MESSAGE_MAP()

 private:
  void SetCaption();
  void LoadPages();
  void RememberPlace();

  int m_iMode = 0;
  bool m_bModified = false;
  bool m_bLoading = false;
  CMyPropertySheet m_sheet;
  COptPage4 m_page4;
  COptPage6 m_page6;
  COptPage3 m_page3;
  COptPage2 m_page2;
  COptPage5 m_page5;
  COptPage1 m_page1;
};

// Runs the option sheet (inside the module's resources); the dialog result.
INT_PTR OpenOptionSheet(CWnd* parent);
