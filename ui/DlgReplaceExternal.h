// CDlgReplaceExternal: find and replace in the prefixes, suffixes and appended texts of chains
// and the prefixes and suffixes of height marks, in drawing files on disk or in the open drawings
// (resource 32104, "Suchen und Ersetzen"; command "QTRV_dimReplace").
#pragma once

#include <functional>

#include "host/mfc/CString.h"
#include "host/mfc/Collections.h"
#include "host/mfc/Dialog.h"
#include "ui/ReplaceTexts.h"

class AcDbDatabase;

class CDlgReplaceExternal : public CDialog {
 public:
  enum { IDD = 32104 };

  explicit CDlgReplaceExternal(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;

  // The counters of the last run.
  ReplaceCounts m_counts;

  // The drawing files the path names: the list's size.
  int GetFiles(CStringArray& list);
  // The files that `path` names (a folder ending in a separator, or a wildcard mask) appended to
  // `list`; with `recursive` the folder's subfolders too, and only files ending in `extension`.
  static void LoadFiles(CString path, const CString& extension, CStringArray& list, bool recursive);

 protected:
  void OnOK() override;
  afx_msg void OnButFile();
  afx_msg void UpdateControls();
  DECLARE_MESSAGE_MAP()

 private:
  bool ProcessDrawingFiles();
  bool ProcessOpenDrawings();
  // The texts replaced in `db`, or -1 when the user cancelled.
  int ReplaceInDrawing(AcDbDatabase* db);
  // Counts and reports one drawing around `replace` (the texts it replaced, -1 when cancelled):
  // its number and name, the chance to cancel, and the texts found. Returns what `replace` did.
  int ReportDrawing(const CString& name, const std::function<int()>& replace);
  ReplaceRule CurrentRule() const;
};

// The file names of the open documents whose drawings are drawing files; with includeCurrent
// false the current document is left out. Returns the count.
int GetOpenDrawings(CStringArray& names, bool includeCurrent);

// The command "QTRV_dimReplace".
void RunDimReplaceCommand();
