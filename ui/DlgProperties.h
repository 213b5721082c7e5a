// CDlgProperties: the properties dialog (resource 102, "Eigenschaften"): the options of a set of
// chains, height marks and formatted host objects in a property grid, every change written at
// once into every object of the set.
#pragma once

#include "host/db/AcDbArrays.h"
#include "host/mfc/Dialog.h"
#include "ui/PropertyItems.h"
#include "ui/controls/PropertyGrid.h"

class AcDbObject;

// Control ids of dialog 102.
enum PropertiesControlId {
  IDC_PROP_GRID = 100,
  IDC_PROP_SUMMARY = 1157,
  IDC_PROP_SELECT = 1116,
  IDC_PROP_SHORT = 1173,
};

// The most objects the dialog lists.
const int kPropertiesObjectLimit = 200;

class CDlgProperties : public CDialog {
 public:
  enum { IDD = 102 };

  explicit CDlgProperties(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  // Builds the grid from the listed objects.
  void Initialize();

  AcDbObjectIdArray m_objects;
  bool m_bHandedOver = false;
  int m_kinds = 0;
  int m_nChains = 0, m_nHeights = 0, m_nDims = 0, m_nTexts = 0;
  CPropertyGrid m_grid;

 protected:
  void OnOK() override;
  void OnCancel() override;
  afx_msg void OnSelect();
  afx_msg void OnShortMode();
  afx_msg void OnGridChanged(NMHDR* header, LRESULT* result);
  afx_msg void OnSize(UINT type, int cx, int cy);
  DECLARE_MESSAGE_MAP()

 private:
  // The rows of one object of `kind` merged into the grid ("<var>" where values differ).
  void Add(int kind, const PropertyRowContext& context, const PropertyArrays& arrays);
  // Writes the change into every listed object; true when any changed.
  bool ApplyChange(const PropertyGridItem& item, const CString& text);
  bool IsShortMode() const;
  void SaveState();
  void Layout(int cx, int cy);

  CString m_stored[5];
};

// Opens the dialog over `objects` (handed over by the caller) or, without them, over a
// selection of `variant` (no dialog when nothing was selected); true when it ended with OK.
bool OpenDlgProperties(const AcDbObjectIdArray* objects, int variant);
// The context-menu item "Eigenschaften..." on `object` (open for read): closes it, so the dialog
// can write it, and opens the dialog over it alone.
template <class T>
void OpenDlgPropertiesOf(T*& object) {
  if (!object) return;
  AcDbObjectIdArray ids;
  ids.append(object->objectId());
  object->close();
  object = nullptr;
  OpenDlgProperties(&ids, 0);
}
// Lets the user select objects of `variant` and appends at most the object limit to `ids`;
// returns the number appended.
int GetSelectedEntities(AcDbObjectIdArray& ids, int variant);

// The command work of "QTRV_DimProp", "QTRV_DimPropL" and "QTRV_DimPropH".
void DimPropCommand();
void DimPropChainsCommand();
void DimPropHeightsCommand();
