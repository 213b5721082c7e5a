// CDlgReplace: the replacement of appended chain texts in the current drawing (resource 5048,
// "Zusatzmaßtexte ersetzen"), whole texts only, in every chain or in chains the user selects.
#pragma once

#include "frame/ResourceOverride.h"
#include "host/db/AcDbObjectId.h"
#include "host/ed/CommandLine.h"
#include "host/mfc/CString.h"
#include "host/mfc/Collections.h"
#include "host/mfc/Dialog.h"
#include "host/mfc/Exceptions.h"

class CComboBox;
class CDlgMain;

// Control ids shared by the replacement dialogs.
enum ReplaceControlId {
  IDC_RP_INFO = 1051,
  IDC_RP_FIND_COMBO = 1147,
  IDC_RP_REPLACE_COMBO = 1148,
  IDC_RP_WHOLE_DRAWING = 1149,
  IDC_RP_SELECTION = 1150,
  IDC_RP_CASE = 1151,
};

class CDlgReplace : public CDialog {
 public:
  enum { IDD = 5048 };

  explicit CDlgReplace(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;

  // The chains whose appended texts are searched.
  AcDbObjectIdArray m_candidates;

 protected:
  void OnOK() override;
};

// `text` added to the combo box unless the box holds it already (exact text, any case).
void AddComboTextOnce(CComboBox* box, const CString& text);
// The combo box filled with the replacement history of `section`.
void FillReplaceHistory(CComboBox* box, const wchar_t* section);

// Runs a replacement dialog of the palette modally with the module's resources: true when it
// ended with "Ersetzen"; a failure leaves a line naming `what`.
template <class Dialog>
bool RunReplaceDialog(CWnd* palette, const wchar_t* what) {
  try {
    CTemporaryResourceOverride useModuleResources;
    Dialog dialog(palette);
    return dialog.DoModal() == IDOK;
  } catch (CException* e) {
    e->Delete();
    acutPrintf(L"\n%s: unexpected error", what);
  } catch (...) {
    acutPrintf(L"\n%s: unexpected error", what);
  }
  return false;
}

// The palette's menu item: runs the dialog over the current drawing; true when it ended with
// "Ersetzen".
bool OpenDlgReplace(CDlgMain* palette);
