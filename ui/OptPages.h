// The six pages of the option sheet: Geometrie, Text, Maßstab, Texthöhe, Konvert and Listen.
// Each loads the options of the sheet's mode into its controls and stores them back.
#pragma once

#include <initializer_list>
#include <vector>

#include "host/mfc/CString.h"
#include "host/mfc/Collections.h"
#include "host/mfc/PropertySheet.h"
#include "ui/controls/SortListCtrl.h"

class CDlgOption;
class CGlobDimOptions;

// Sets iCurrentMode of the option object for a while and restores it.
class OptionModeScope {
 public:
  explicit OptionModeScope(int mode);
  ~OptionModeScope();
  OptionModeScope(const OptionModeScope&) = delete;
  OptionModeScope& operator=(const OptionModeScope&) = delete;

 private:
  int m_saved;
};

// The modes whose options a page's values for `mode` are written to: height-mark values go to
// both height modes (the plan mode first).
std::vector<int> ModesWritten(int mode);

// The modes a control of a mode-dependent page is shown in.
enum ShownIn : unsigned { SHOWN_DIM = 1, SHOWN_HEIGHT = 2, SHOWN_TEXT = 4, SHOWN_ALL = 7 };
struct ModeControl {
  int id;
  unsigned shownIn;
};

// The id of the list control on the list pages.
const int IDC_OP_LIST = 1200;

// What every page shares: the sheet it belongs to, marking it modified on every change a user
// makes, and the typed values checked against the option ranges.
class COptPage : public CPropertyPage {
 public:
  COptPage(UINT templateId, CDlgOption& owner) : CPropertyPage(templateId), m_owner(owner) {}

  BOOL OnInitDialog() override;
  // Shows the options of the sheet's mode.
  virtual void Load() {}
  // Stores and writes the page's values for the sheet's mode (iCurrentMode is that mode).
  virtual void Apply(CGlobDimOptions&) {}

 protected:
  // Every edit change, click and box selection marks the sheet modified.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void Changed();
  bool Loading() const;

  void Show(int id, bool shown);
  // Shows each control in the modes it belongs to and hides it in the others.
  void ShowForMode(std::initializer_list<ModeControl> controls, int mode);
  void SetText(int id, const wchar_t* text);
  CString Text(int id) const;
  void SetCheck(int id, bool checked);
  bool Checked(int id) const;
  // The edit's number as double `index` of iCurrentMode: stored and written when the option's
  // range takes it; otherwise the refusal is reported and the edit shows the kept value.
  void StoreDouble(int id, int index, CGlobDimOptions& o);
  void StoreInt(int index, int value, CGlobDimOptions& o);
  void StoreString(int index, const wchar_t* text, CGlobDimOptions& o);

  CDlgOption& m_owner;
  // Set while the page itself changes a control: no change of the user's.
  bool m_bQuiet = false;
};

class COptPage4 : public COptPage {  // "Geometrie"
 public:
  explicit COptPage4(CDlgOption& owner) : COptPage(5039, owner) {}
  void Load() override;
  void Apply(CGlobDimOptions& o) override;
};

class COptPage6 : public COptPage {  // "Text"
 public:
  explicit COptPage6(CDlgOption& owner) : COptPage(5050, owner) {}
  BOOL OnInitDialog() override;
  void Load() override;
  void Apply(CGlobDimOptions& o) override;

 protected:
  afx_msg void OnAutoPosOrder();
  DECLARE_MESSAGE_MAP()

 private:
  // The order the automatic text-position dialog returned, kept until the sheet applies.
  CString m_strAutoPosOrder;
};

// The pages whose list shows a map of the option file ("Scale2Layer", "TextHeight2Color").
class COptMapPage : public COptPage {
 public:
  COptMapPage(UINT templateId, CDlgOption& owner, const wchar_t* map, int columns)
      : COptPage(templateId, owner), m_map(map), m_nColumns(columns) {}
  BOOL OnInitDialog() override;

 protected:
  virtual void AddColumns() = 0;
  // The map's rows as the page shows them.
  virtual void FillRows(const CStringArray& entries) = 0;
  virtual void OnRowSelected(int row) = 0;
  void LoadMap();
  // Writes the rows as the map of the sheet's mode.
  void WriteMap(CGlobDimOptions& o);
  int AddRow(const wchar_t* key, const wchar_t* value, const wchar_t* colour);
  int SelectedRow() const;
  void SelectRow(int row);
  void RemoveSelectedRow(const wchar_t* keep);
  void SetColumnWidthsFromList(const double* fractions, const int* minus);

  afx_msg void OnItemChanged(NMHDR* header, LRESULT* result);
  afx_msg void OnEndLabelEdit(NMHDR* header, LRESULT* result);
  // "Farbe...": the colour dialog for the selected row's colour.
  afx_msg void OnPickColour();
  DECLARE_MESSAGE_MAP()

  CSortListCtrl m_list;
  const wchar_t* m_map;
  // 3: the last column holds the colour of the value's "layer=colour".
  int m_nColumns;
};

class COptPage3 : public COptMapPage {  // "Maßstab"
 public:
  explicit COptPage3(CDlgOption& owner) : COptMapPage(5038, owner, L"Scale2Layer", 3) {}
  void Load() override;
  void Apply(CGlobDimOptions& o) override;

 protected:
  void AddColumns() override;
  void FillRows(const CStringArray& entries) override;
  void OnRowSelected(int row) override;
  afx_msg void OnScaleKillFocus();
  afx_msg void OnLayerChange();
  afx_msg void OnAdd();
  afx_msg void OnRemove();
  DECLARE_MESSAGE_MAP()
};

class COptPage2 : public COptMapPage {  // "Texthöhe"
 public:
  explicit COptPage2(CDlgOption& owner) : COptMapPage(5037, owner, L"TextHeight2Color", 2) {}
  void Load() override;
  void Apply(CGlobDimOptions& o) override;

 protected:
  void AddColumns() override;
  void FillRows(const CStringArray& entries) override;
  void OnRowSelected(int row) override;
  afx_msg void OnHeightChange();
  afx_msg void OnHeightKillFocus();
  afx_msg void OnAdd();
  afx_msg void OnRemove();
  DECLARE_MESSAGE_MAP()
};

class COptPage5 : public COptPage {  // "Konvert"
 public:
  explicit COptPage5(CDlgOption& owner) : COptPage(5044, owner) {}
  BOOL OnInitDialog() override;
  void Apply(CGlobDimOptions& o) override;

 protected:
  afx_msg void OnExplodeDim();
  DECLARE_MESSAGE_MAP()
};

class COptPage1 : public COptPage {  // "Listen"
 public:
  explicit COptPage1(CDlgOption& owner) : COptPage(5036, owner) {}
  BOOL OnInitDialog() override;
  void Load() override;
  void Apply(CGlobDimOptions& o) override;
  // "Speichern": the rows as the chosen list section of the option file.
  void SaveList();

 protected:
  afx_msg void OnSectionChange();
  afx_msg void OnItemChanged(NMHDR* header, LRESULT* result);
  afx_msg void OnValueChange();
  afx_msg void OnAdd();
  afx_msg void OnRemove();
  afx_msg void OnRemoveAll();
  afx_msg void OnSave();
  DECLARE_MESSAGE_MAP()

 private:
  CString ChosenSection() const;
  int SelectedRow() const;
  void SelectRow(int row);

  CSortListCtrl m_list;
};
