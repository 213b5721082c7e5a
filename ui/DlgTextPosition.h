// CDlgTextPosition: the text position dialog of height marks (resource 5043, "Textposition").
// The user picks section marks (or plan marks) in the drawing, each shown by a frame around its
// value, and gives all of them one text position code at once, as often as wanted.
#pragma once

#include "host/mfc/Dialog.h"
#include "menus/PickedParts.h"

// Control ids of dialog 5043.
enum TextPositionControlId {
  IDC_TP_COUNT = 1045,
  IDC_TP_ADD = 1225,
  IDC_TP_RENEW = 1049,
  IDC_TP_OK = 1070,
};

class CDlgTextPosition : public CDialog {
 public:
  enum { IDD = 5043 };

  // plan: non-zero for plan marks; only marks of that kind can be picked.
  CDlgTextPosition(int plan, CWnd* parent = nullptr);
  // Every pick is forgotten and its frame erased.
  ~CDlgTextPosition() override;
  CDlgTextPosition(const CDlgTextPosition&) = delete;
  CDlgTextPosition& operator=(const CDlgTextPosition&) = delete;

  BOOL OnInitDialog() override;
  // The text position `code` for every picked mark; the picks stay.
  void SetTextAlign(int code);
  int GetCount() const { return static_cast<int>(m_list.GetSize()); }

 protected:
  afx_msg void OnButAdd();
  afx_msg void OnButRenew();
  afx_msg void OnButOk();
  afx_msg void OnPosition(UINT id);
  afx_msg void OnShowWindow(BOOL show, UINT status);

  DECLARE_MESSAGE_MAP()

 private:
  // Picks until an empty pick or an object that is no height mark; a second pick of a mark
  // takes it out again.
  void PickMarks();
  // The index of the pick of the mark, or -1.
  int FindPick(AcDbObjectId id) const;
  void ShowCount();

  int m_bPlan;
  dimObList m_list;
  bool m_bShown = false;
};

// The dialog for section marks (plan 0) or plan marks, with `hide` (the palette, may be null)
// out of the way while it is open; true when it ended with OK.
bool OpenDlgTextPosition(int plan, CWnd* hide);
