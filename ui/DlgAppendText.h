// CDlgAppendText: the appended-text dialog (resource 5040, "Zusatz-Maßtext "), in which the chain
// menu edits the text hung below the picked segment texts; its text can be taken from a text of
// the drawing, which may then be erased.
#pragma once

#include "host/db/AcDbObjectId.h"
#include "host/mfc/CString.h"
#include "host/mfc/Dialog.h"
#include "proxy/AppendingText.h"

class CDlgMain;
class QBdim;

class CDlgAppendText : public CDialog {
 public:
  enum { IDD = 5040 };
  // Edits a copy of `record`; `chain` is the chain it belongs to (may be null).
  CDlgAppendText(QBdim* chain, const AppendingText& record, CWnd* parent = nullptr);

  BOOL OnInitDialog() override;

  // The record as the dialog left it (after OK: text, value and placing from the controls).
  AppendingText m_record;
  // The drawing text the user picked with "Text wählen..." (null when none).
  AcDbObjectId m_idPickedText;

 protected:
  void OnOK() override;
  afx_msg void OnPickText();
  DECLARE_MESSAGE_MAP()

 private:
  QBdim* m_pChain;
};

// The text of a drawing text for an appended text: an inline-formatted text "{\fArial;Text}"
// loses its braces and everything up to the first ";".
CString AppendedTextFromDrawingText(const wchar_t* text);

// Runs the dialog on `record` with the palette hidden; on OK the record takes the dialog's copy
// and the result is true.
bool RunAppendTextDialog(QBdim* chain, AppendingText& record, CDlgMain* palette);
