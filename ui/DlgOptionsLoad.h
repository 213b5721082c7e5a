// CDlgOptionsLoad: the option-file dialog (resource 151, "Globale Einstellungen"): which option
// file is in use, adding files to the list of known ones, removing them, and the option sheet.
#pragma once

#include "host/mfc/ComboBox.h"
#include "host/mfc/Dialog.h"
#include "host/mfc/ToolTipCtrl.h"

enum OptionsLoadControlId {
  IDC_OL_FILES = 1078,
  IDC_OL_PROPERTIES = 1079,
  IDC_OL_BROWSE = 1081,
};

class CDlgOptionsLoad : public CDialog {
 public:
  enum { IDD = 151 };

  explicit CDlgOptionsLoad(CWnd* parent);

  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  void OnOK() override;
  afx_msg void OnBrowse();
  afx_msg void OnProperties();
  afx_msg void OnFileSelChange();
  afx_msg void OnGetMinMaxInfo(MINMAXINFO* info);
  afx_msg void OnSize(UINT type, int cx, int cy);

  DECLARE_MESSAGE_MAP()

 private:
  CComboBox* Box() const;
  void FillBox();
  CString SelectedPath() const;
  // Selects the entry that begins with `path`, adding it when none does.
  void SelectOrAdd(const CString& path);
  void RemoveSelectedFile();
  void UpdateTip();

  CToolTipCtrl m_tip;
  SIZE m_minSize{0, 0};
};

// Runs the dialog; true when it ended with OK.
bool OpenDlgOptionsLoad(CWnd* parent);
