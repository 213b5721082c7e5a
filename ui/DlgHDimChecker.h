// CDlgHDimChecker: the height-mark checker (resource 5047, "HK Checker"), which asks how the
// height groups of the drawing are to be cleaned up.
#pragma once

#include "host/mfc/Dialog.h"
#include "ui/HDimGroupCleanup.h"

class CDlgMain;

// Control ids of dialog 5047.
enum HDimCheckerControlId {
  IDC_HC_DELETE_LONE = 1145,
  IDC_HC_SAME_SCALE_LAYER = 1146,
  IDC_HC_LAYER = 1021,
  IDC_HC_LAYER_LABEL = 1033,
};

class CDlgHDimChecker : public CDialog {
 public:
  enum { IDD = 5047 };

  explicit CDlgHDimChecker(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;

  // After OK: the two check boxes and the layer box text.
  HDimCheckChoice m_choice;

 protected:
  void OnOK() override;
};

// Runs the checker on the working drawing: 1 when OK was chosen (and the check ran, ending with
// the message box of the numbers), 0 on cancel.
int OpenDlgHDimChecker(CDlgMain* palette);
