// CDlgHDbase: the base dialog of height marks (resource 5042, "Höhenkoten"). The user types the
// values, prefixes and suffixes of a new group base or plan mark, or edits those of an existing
// mark with its symbol type; a plan mark's values can be linked to section marks, also in
// another open drawing.
#pragma once

#include "host/db/AcDbObjectId.h"
#include "host/mfc/CString.h"
#include "host/mfc/Dialog.h"
#include "host/mfc/ToolTipCtrl.h"

class QBdimHeight;

// Control ids of dialog 5042.
enum HDbaseControlId {
  IDC_HD_PREFIX1 = 1097,
  IDC_HD_VALUE1 = 1001,
  IDC_HD_SUFFIX1 = 1095,
  IDC_HD_ROW2 = 1104,
  IDC_HD_PREFIX2 = 1098,
  IDC_HD_VALUE2 = 1002,
  IDC_HD_SUFFIX2 = 1096,
  IDC_HD_LINK1 = 1116,
  IDC_HD_LINK2 = 1117,
  IDC_HD_PICK1 = 1152,
  IDC_HD_PICK2 = 1153,
  IDC_HD_FIXED = 1115,
  IDC_HD_EXPLAIN = 1051,
  IDC_HD_SYMBOL = 1099,
  IDC_HD_OK = 1070,
};

class CDlgHDbase : public CDialog {
 public:
  enum { IDD = 5042 };

  // plan: non-zero for a plan mark. editing: the mark (open for read) whose values the dialog
  // shows for a change, null while a new mark is made.
  CDlgHDbase(int plan, QBdimHeight* editing = nullptr, CWnd* parent = nullptr);

  // Before DoModal: the texts offered for a new mark (all empty: the palette's text fields are
  // offered instead) and whether row 2 starts enabled.
  void SetTexts(const wchar_t* prefix1, const wchar_t* suffix1, const wchar_t* prefix2, const wchar_t* suffix2);
  void SetValue2Shown(bool shown) { m_bValue2 = shown; }

  BOOL OnInitDialog() override;

  // After OK, row k (1 or 2); row 2 gives "" and 0 while it is not enabled.
  CString GetValueText(int k) const;
  double GetValue(int k) const;
  CString GetPrefix(int k) const;
  CString GetSuffix(int k) const;
  bool IsValue2Enabled() const { return m_bValue2; }
  // The fixed box: "Bezugsebene fixiert", or "Manuelle Maßänderungen" for a section member.
  bool IsFixed() const { return m_bFixed; }
  // Editing: whether a value, or a prefix, suffix or row 2, was changed; the symbol type chosen
  // (0: none).
  bool IsValuesEdited() const { return m_bValuesEdited; }
  bool IsTextsEdited() const { return m_bTextsEdited; }
  int GetSymbolType() const { return m_iSymbolType; }
  // The section mark picked for row k (null when none).
  AcDbObjectId GetAutoId(int k) const { return k == 2 ? m_idAuto2 : m_idAuto1; }

  // Pick button of row k: the drawing from pop-up menu 32102, then a section mark in it whose
  // value k, prefix k and suffix k fill row k. True when a value text resulted.
  bool GetAutoValue(int k);

  // Value k is to be linked to the picked section mark (set by OK).
  BOOL m_bAutoValue1 = FALSE;
  BOOL m_bAutoValue2 = FALSE;

 protected:
  afx_msg void OnButOk();
  afx_msg void OnRow2Clicked();
  afx_msg void OnPick1();
  afx_msg void OnPick2();
  afx_msg void OnValueChanged();
  afx_msg void OnTextChanged();
  afx_msg void OnFixedClicked();
  afx_msg void OnSymbolChanged();

  DECLARE_MESSAGE_MAP()

 private:
  // Row 2's edits (and its link controls, for a plan mark) follow the row's check box.
  void EnableRow2();
  void ReadControls();
  // The link controls of a plan mark: shown, and enabled only for a drawing saved as a file.
  void ShowLinkControls(bool linkable);
  void RunPick(int k);
  // The start for an existing mark; the symbol types of its kind in the picker.
  void InitForEditing();
  void FillSymbolTypes();
  // A section member's values follow its base unless "Manuelle Maßänderungen" is ticked.
  bool ValuesFollowBase() const;
  void Edited(bool& flag);

  int m_bPlan;
  QBdimHeight* m_pEdit;
  bool m_bTextsGiven = false;
  bool m_bValue2 = true;
  bool m_bFixed = false;
  bool m_bValuesEdited = false;
  bool m_bTextsEdited = false;
  bool m_bStarted = false;  // the controls hold their start values; changes count from here
  int m_iSymbolType = 0;
  CString m_strPrefix1, m_strHeight1, m_strSuffix1;
  CString m_strPrefix2, m_strHeight2, m_strSuffix2;
  AcDbObjectId m_idAuto1;
  AcDbObjectId m_idAuto2;
  CToolTipCtrl m_tips;
};

// Asks for one object (acedNEntSelP, empty prompt): the height mark picked, open for read (the
// caller closes it), when its plan flag equals `plan`; picking `editing` asks again; anything
// else gives null.
QBdimHeight* GetHDimEnt(int plan, const QBdimHeight* editing);
