// CDlgAutoPos: the automatic text-position dialog (resource 5051, "Autom. Maßtextposition"). Eight
// buttons around a segment show the rank of their place in the order that the automatic text
// placement tries ("AutoPosLocationOrder").
#pragma once

#include "host/mfc/CString.h"
#include "host/mfc/Dialog.h"

// Control ids of dialog 5051.
enum AutoPosControlId {
  IDC_AP_UPPER_LEFT = 1044,
  IDC_AP_UPPER_MIDDLE = 1046,
  IDC_AP_UPPER_RIGHT = 1047,
  IDC_AP_MIDDLE_LEFT = 1048,
  IDC_AP_MIDDLE_RIGHT = 1050,
  IDC_AP_LOWER_LEFT = 1051,
  IDC_AP_LOWER_MIDDLE = 1052,
  IDC_AP_LOWER_RIGHT = 1053,
  IDC_AP_MIRROR = 1161,
  IDC_AP_LEFT = 1162,
  IDC_AP_RIGHT = 1163,
  IDC_AP_REMOVE = 1049,
  IDC_AP_IGNORE_EXTLINES = 1164,
  IDC_AP_OK = 1070,
};

class CDlgAutoPos : public CDialog {
 public:
  enum { IDD = 5051 };

  CDlgAutoPos(CWnd* parent, bool readOnly);

  BOOL OnInitDialog() override;

  // After OK: the order in the form of "AutoPosLocationOrder".
  CString m_strResult;

 protected:
  afx_msg void OnPlaceButton(UINT id);
  afx_msg void OnRemove();
  afx_msg void OnMirrorClicked();
  afx_msg void OnLeft();
  afx_msg void OnRight();
  afx_msg void OnIgnoreClicked();
  afx_msg void OnButOk();

  DECLARE_MESSAGE_MAP()

 private:
  int Rank(int id) const;
  void SetRank(int id, int rank);
  int HighestRank() const;
  void ClearRanks();
  // Exchanges the ranks of the left and right columns.
  void MirrorRanks();
  void SelectLayout(bool left);
  void MirrorSwitched();
  void EnableOk(bool enable);
  CString BuildResult();

  bool m_bReadOnly;
  // 1 while the ranks show the "Links" layout, 0 for "Rechts".
  int m_iLayoutLeft = 1;
};

// Runs the dialog over the current "AutoPosLocationOrder" (read-only: nothing can be changed).
// The new order on OK, "" on cancel; `result` receives the same.
CString OpenDlgAutoPos(CString& result, CWnd* parent, bool readOnly);
