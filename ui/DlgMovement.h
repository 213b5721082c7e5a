// CDlgMovement: the text-position dialog of chains (resource 142, "Textposition"). The user picks
// segment texts of chains; tab "Lage" gives them one of fifteen places around their segments,
// tab "Verschieben" moves them step by step or back to their computed place.
#pragma once

#include "host/mfc/Dialog.h"
#include "menus/PickedParts.h"

class CDlgMain;

// Control ids of dialog 142.
enum MovementControlId {
  IDC_MV_TAB = 1028,
  IDC_MV_AUTO = 1160,
  IDC_MV_FRAME = 1073,
  IDC_MV_FRAME_LABEL = 1074,
  IDC_MV_PLACE_FIRST = 1055,  // location code 1; 1055 + c - 1 for code c up to 15
  IDC_MV_PLACE_LAST = 1069,
  IDC_MV_STEP_LABEL = 1071,
  IDC_MV_STEP = 1001,
  IDC_MV_NW = 1044,
  IDC_MV_N = 1046,
  IDC_MV_NE = 1047,
  IDC_MV_W = 1048,
  IDC_MV_BACK = 1026,
  IDC_MV_E = 1050,
  IDC_MV_SW = 1051,
  IDC_MV_S = 1052,
  IDC_MV_SE = 1053,
  IDC_MV_UNUSED = 1054,
  IDC_MV_ADD = 1225,
  IDC_MV_COUNT = 1045,
  IDC_MV_REPICK = 1049,
  IDC_MV_OK = 1070,
};

class CDlgMovement : public CDialog {
 public:
  enum { IDD = 142 };

  explicit CDlgMovement(CWnd* parent = nullptr);
  // Empties the list, which erases the marks of the picked texts.
  ~CDlgMovement() override;

  BOOL OnInitDialog() override;

  // The picked texts (records of kind 1), owned by the dialog.
  dimObList list;
  int m_count = 0;
  int m_step = 0;
  int m_bStarted = 0;

 protected:
  afx_msg void OnShowWindow(BOOL show, UINT status);
  afx_msg void OnButAdd();
  afx_msg void OnButRepick();
  afx_msg void OnPlace(UINT id);
  afx_msg void OnMoveButton(UINT id);
  afx_msg void OnButBack();
  afx_msg void OnAutoClicked();
  afx_msg void OnStepChanged();
  afx_msg void OnTabChange(NMHDR* header, LRESULT* result);
  afx_msg void OnButOk();
  afx_msg void OnClose();

  DECLARE_MESSAGE_MAP()

 private:
  void PickTexts();
  void ReadStep();
  void UpdateButtonStates();
  void ShowTabControls();
  void SetLocation(int code);
  // The dialog in front again after work in the drawing, with the host's window disabled.
  void ActivateAgain();
  void StoreStep();
};

// Runs the dialog: the palette (may be null) is hidden meanwhile, the add-on busy. True on OK.
bool OpenDlgMovement(CDlgMain* palette);
