// CSortListCtrl: a report list whose rows sort by the column whose head is clicked (again:
// the other way round), and whose column widths, as the user drags them, are remembered in the
// main INI file (section "ColumnWidths", one key per list).
#pragma once

#include "host/mfc/CString.h"
#include "host/mfc/ListCtrl.h"

class CSortListCtrl : public CListCtrl {
 public:
  // Takes the widths remembered under `name` when there is one for every column; the list
  // remembers its widths under that name from now on.
  void RestoreColumnWidths(const wchar_t* name);

  // Rows by the texts of `column`: numbers by value before other texts, those without regard
  // to case.
  void SortByColumn(int column, bool ascending);

 protected:
  afx_msg void OnColumnClick(NMHDR* header, LRESULT* result);
  afx_msg void OnEndTrack(NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()

 private:
  int ColumnCount() const;

  CString m_strName;
  int m_nSortColumn = -1;
  bool m_bAscending = true;
};
