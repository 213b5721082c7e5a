// The height-mark checker dialog: the layers of the drawing offered for bases on layer "0", and
// the run of the clean-up after OK.
#include "ui/DlgHDimChecker.h"

#include <string>

#include "acadobjects/DocumentServices.h"
#include "acadobjects/Messages.h"
#include "frame/ResourceOverride.h"
#include "frame/ResourceString.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbLayerTable.h"
#include "host/ed/CommandLine.h"
#include "host/mfc/ComboBox.h"
#include "host/mfc/WaitCursor.h"
#include "ui/DlgMain.h"
#include "ui/HandlerGuard.h"

namespace {

// String resource ids: the first entry of the layer box, and the format of the result message that
// takes the three counts.
const UINT IDS_LAYER_BY_SCALE = 32952;
const UINT IDS_CHECK_RESULT = 32953;

// The layer names of `db` except "0", in the table's order.
CStringArray LayerNamesBut0(AcDbDatabase* db) {
  CStringArray names;
  AcDbLayerTable* table = nullptr;
  // A null drawing or a layer table that cannot be opened gives an empty array, so the layer box
  // then holds only the by-scale entry.
  if (!db || db->getLayerTable(table, AcDb::kForRead) != Acad::eOk) return names;
  AcDbLayerTableIterator* it = nullptr;
  table->newIterator(it);
  // The table is closed as soon as the iterator exists; the loop then works only through the
  // iterator, which is deleted after the loop.
  table->close();
  for (; it && !it->done(); it->step()) {
    AcDbLayerTableRecord* layer = nullptr;
    // A record that cannot be opened is skipped rather than ending the walk.
    if (it->getRecord(layer, AcDb::kForRead) != Acad::eOk) continue;
    std::wstring name;
    layer->getName(name);
    layer->close();
    // The name is compared only after the record is closed, since the copy in `name` outlives it.
    if (name != L"0") names.Add(name.c_str());
  }
  delete it;
  return names;
}

}  // namespace

CDlgHDimChecker::CDlgHDimChecker(CWnd* parent) : CDialog(IDD, parent) {}

BOOL CDlgHDimChecker::OnInitDialog() {
  CDialog::OnInitDialog();
  GuardedHandler(L"CDlgHDimChecker::OnInitDialog", [&] {
    // Both clean-up options start ticked, and selection 0 is the by-scale entry added just below,
    // ahead of the drawing's layer names.
    CheckDlgButton(IDC_HC_DELETE_LONE, BST_CHECKED);
    CheckDlgButton(IDC_HC_SAME_SCALE_LAYER, BST_CHECKED);
    CComboBox* box = static_cast<CComboBox*>(GetDlgItem(IDC_HC_LAYER));
    box->AddString(GetResString(IDS_LAYER_BY_SCALE));
    const CStringArray names = LayerNamesBut0(CurDwg());
    for (INT_PTR i = 0; i < names.GetSize(); ++i) box->AddString(names[i]);
    box->SetCurSel(0);
  });
  return TRUE;
}

void CDlgHDimChecker::OnOK() {
  GuardedHandler(L"CDlgHDimChecker::OnOK", [&] {
    m_choice.deleteLoneBases = IsDlgButtonChecked(IDC_HC_DELETE_LONE) == BST_CHECKED;
    m_choice.sameScaleAndLayer = IsDlgButtonChecked(IDC_HC_SAME_SCALE_LAYER) == BST_CHECKED;
    // The box text is taken rather than an index, so the result is either the by-scale entry's
    // text or a layer name.
    GetDlgItemText(IDC_HC_LAYER, m_choice.layerForLayer0);
  });
  // EndDialog comes after the guarded block, not inside it.
  EndDialog(IDOK);
}

int OpenDlgHDimChecker(CDlgMain* palette) {
  try {
    // The override lives until the function returns, so DoModal finds the dialog template in this
    // module's resources.
    CTemporaryResourceOverride useModuleResources;
    CDlgHDimChecker dialog(palette);
    if (dialog.DoModal() != IDOK) return 0;
    HDimCheckCounts counts;
    {
      // The inner braces end the wait cursor before the result message box opens.
      CWaitCursor wait;
      counts = CleanUpHeightGroups(CurDwg(), dialog.m_choice);
    }
    ShowMessageFormat(GetResString(IDS_CHECK_RESULT), counts.marks, counts.changed, counts.deletedBases);
    return 1;
  } catch (CException* e) {
    e->Delete();
    acutPrintf(L"\nHK Checker: unexpected error");
  } catch (...) {
    acutPrintf(L"\nHK Checker: unexpected error");
  }
  return 0;
}
