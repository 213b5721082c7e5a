// The text position dialog of height marks: picking the marks with their frames, and one text
// position code for all of them.
#include "ui/DlgTextPosition.h"

#include "acadobjects/AcadVars.h"
#include "acadobjects/DocLocks.h"
#include "acadobjects/DocumentServices.h"
#include "acadobjects/EntityServices.h"
#include "frame/MainPalette.h"
#include "frame/ResourceOverride.h"
#include "frame/ResourceString.h"
#include "host/ed/CommandLine.h"
#include "host/mfc/Exceptions.h"
#include "host/win/Window.h"
#include "menus/SubEntityPicker.h"
#include "proxy/QBdimHeight.h"
#include "proxy/QBdimHeightServices.h"
#include "settings/DebugLog.h"
#include "settings/GlobDimOptions.h"
#include "ui/DlgMain.h"
#include "ui/HandlerGuard.h"

namespace {

const UINT IDS_PICK_TEXTS = 32812;
const int kBusyModal = 1;
// The selection result of a cancel: ESC does not end the picking.
const int kPickCancelled = RTCAN;
// The kind of frame a pick shows (around the value text).
const int kFrameKind = 1;

// The position buttons and the codes they set, for section marks and for plan marks.
struct PositionButton {
  int id;
  int code;
  bool plan;
};
const PositionButton kPositionButtons[] = {
    {1044, 10, false}, {1046, 11, false}, {1047, 12, false}, {1054, 7, false}, {1056, 9, false},
    {1051, 4, false},  {1052, 5, false},  {1053, 6, false},  {1048, 7, true},  {1050, 9, true},
};

DimTextObject* PickAt(const dimObList& list, INT_PTR i) { return static_cast<DimTextObject*>(list.GetAt(i)); }

// The code of mark `id`: its text placed anew by it; a mark that cannot be written keeps its code.
void SetMarkTextAlign(AcDbObjectId id, int code) {
  QBdimHeight* mark = ObjectId2QBdimHeight(id);
  if (!mark) return;
  const int released = ReleaseLayer(mark);
  if (mark->upgradeOpen() == Acad::eOk) {
    mark->assertWriteEnabled();
    mark->SetInt(IND_I_TextAlign, code);
    mark->m_iTextAlign = code;
    mark->InitPointText(0);
    mark->recordGraphicsModified();
  }
  RestoreLayer(mark, released);
  mark->close();
}

}  // namespace

BEGIN_MESSAGE_MAP(CDlgTextPosition, CDialog)
ON_BN_CLICKED(IDC_TP_ADD, OnButAdd)
ON_BN_CLICKED(IDC_TP_RENEW, OnButRenew)
ON_BN_CLICKED(IDC_TP_OK, OnButOk)
ON_CONTROL_RANGE(BN_CLICKED, 1044, 1056, OnPosition)
ON_WM_SHOWWINDOW()
END_MESSAGE_MAP()

CDlgTextPosition::CDlgTextPosition(int plan, CWnd* parent) : CDialog(IDD, parent), m_bPlan(plan) {}

CDlgTextPosition::~CDlgTextPosition() {
  try {
    EmptyObjectDims(&m_list);
  } catch (...) {
    TraceMsg(L"\n*** ERROR ON ~CDlgTextPosition ");
  }
}

BOOL CDlgTextPosition::OnInitDialog() {
  CDialog::OnInitDialog();
  GuardedHandler(L"CDlgTextPosition::OnInitDialog", [&] {
    for (const PositionButton& button : kPositionButtons) {
      const bool mine = button.plan == (m_bPlan != 0);
      GetDlgItem(button.id)->ShowWindow(mine ? SW_SHOW : SW_HIDE);
      GetDlgItem(button.id)->EnableWindow(mine);
    }
    ShowCount();
    // Beside the palette's top-left corner, keeping the dialog's size.
    if (dlgMyApp) {
      RECT palette, own;
      dlgMyApp->GetWindowRect(&palette);
      GetWindowRect(&own);
      MoveWindow(palette.left, palette.top, own.right - own.left, own.bottom - own.top);
    }
  });
  return TRUE;
}

void CDlgTextPosition::OnShowWindow(BOOL show, UINT status) {
  CDialog::OnShowWindow(show, status);
  if (!show || m_bShown) return;
  m_bShown = true;
  // The picking starts as soon as the dialog is there.
  OnButAdd();
}

void CDlgTextPosition::ShowCount() {
  CString count;
  count.Format(L"%d", GetCount());
  SetDlgItemText(IDC_TP_COUNT, count);
  for (const PositionButton& button : kPositionButtons)
    if (button.plan == (m_bPlan != 0)) GetDlgItem(button.id)->EnableWindow(GetCount() > 0);
}

int CDlgTextPosition::FindPick(AcDbObjectId id) const {
  for (INT_PTR i = 0; i < m_list.GetSize(); ++i)
    if (PickAt(m_list, i)->m_idObject == id) return static_cast<int>(i);
  return -1;
}

void CDlgTextPosition::PickMarks() {
  bool cancelled = false;
  for (;;) {
    AcDbObjectId id;
    int marker = 0;
    QBdimHeight* mark = GetHDimSubEnt(id, marker, nullptr);
    // A pick of a frame is a second pick of its mark: the mark is taken out again.
    if (!mark && !id.isNull() && RemoveObjectDimByMark(&m_list, id) == 1) continue;
    if (!mark) {
      // One ESC goes on picking; a second one in a row (the host answers every prompt of a
      // cancelled command so), Enter, an empty pick or another object ends the picking.
      if (id.isNull() && marker == kPickCancelled && !cancelled) {
        cancelled = true;
        continue;
      }
      return;
    }
    cancelled = false;
    const bool otherKind = (mark->m_bPlan != 0) != (m_bPlan != 0);
    mark->close();
    if (otherKind) continue;
    const int found = FindPick(id);
    if (found >= 0) {
      delete PickAt(m_list, found);
      m_list.RemoveAt(found);
      continue;
    }
    // Only a pick of the value texts picks the mark.
    if (marker != HDIM_MARKER_TEXT) continue;
    const int number = m_list.GetSize() > 0 ? PickAt(m_list, m_list.GetSize() - 1)->m_iPart + 1 : 0;
    m_list.Add(new DimTextObject(id, number, kFrameKind));
  }
}

void CDlgTextPosition::OnButAdd() {
  GuardedHandler(L"CDlgTextPosition::OnButAdd", [&] {
    ShowWindow(SW_HIDE);
    ::SetFocus(adsw_acadMainWnd());
    acutPrintf(L"%s", LoadResString(IDS_PICK_TEXTS));
    PickMarks();
    ShowWindow(SW_SHOW);
    SetActiveWindow(m_hWnd);
    ShowCount();
    acedPostCommandPrompt();
  });
}

void CDlgTextPosition::OnButRenew() {
  GuardedHandler(L"CDlgTextPosition::OnButRenew", [&] { EmptyObjectDims(&m_list); });
  OnButAdd();
}

void CDlgTextPosition::OnButOk() {
  GuardedHandler(L"CDlgTextPosition::OnButOk", [&] { EndDialog(IDOK); });
}

void CDlgTextPosition::OnPosition(UINT id) {
  GuardedHandler(L"CDlgTextPosition::OnPosition", [&] {
    for (const PositionButton& button : kPositionButtons)
      if (button.id == static_cast<int>(id) && button.plan == (m_bPlan != 0)) SetTextAlign(button.code);
  });
}

void CDlgTextPosition::SetTextAlign(int code) {
  AcDbDatabase* db = CurDwg();
  if (!db) return;
  CDocLockScope lock(db, L"SetTextAlign");
  for (INT_PTR i = 0; i < m_list.GetSize(); ++i) {
    DimTextObject* pick = PickAt(m_list, i);
    SetMarkTextAlign(pick->m_idObject, code);
    // The frame follows the text to its new place.
    m_list.SetAt(i, new DimTextObject(pick->m_idObject, pick->m_iPart, pick->m_iKind));
    delete pick;
  }
  DwgRefresh();
  SetActiveWindow(m_hWnd);
}

bool OpenDlgTextPosition(int plan, CWnd* hide) {
  CTemporaryResourceOverride useModuleResources;
  if (hide) hide->ShowWindow(SW_HIDE);
  if (pGlobDimOptions) pGlobDimOptions->iBusyState = kBusyModal;
  bool ok = false;
  {
    CDlgTextPosition dialog(plan, CWnd::FromHandle(adsw_acadMainWnd()));
    ok = dialog.DoModal() == IDOK;
  }
  // A pick still waiting is cancelled.
  if (!GetActiveCommand(false).IsEmpty()) acedPostCommand(L"\x1b");
  if (hide && dlgMyApp) hide->ShowWindow(SW_SHOW);
  if (pGlobDimOptions) pGlobDimOptions->iBusyState = 0;
  return ok;
}
