// CDlgReplacePath: the replacement of the drawing path in the cross-drawing link texts of the
// height marks of the current drawing (resource 5053, "HK: DWG Pfad & Dateiname ersetzen").
#pragma once

#include "host/db/AcDbObjectId.h"
#include "host/mfc/Dialog.h"

class CDlgMain;

class CDlgReplacePath : public CDialog {
 public:
  enum { IDD = 5053 };

  explicit CDlgReplacePath(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;

  // The height marks with a link to another drawing.
  AcDbObjectIdArray m_candidates;

 protected:
  void OnOK() override;
  afx_msg void OnButFile();
  DECLARE_MESSAGE_MAP()
};

// The palette's menu item: runs the dialog over the current drawing; true when it ended with
// "Ersetzen".
bool OpenDlgReplacePath(CDlgMain* palette);
