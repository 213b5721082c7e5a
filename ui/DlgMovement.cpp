// The text-position dialog of chains: picking the texts, the two tabs, and storing the step.
#include "ui/DlgMovement.h"

#include "acadobjects/AcadVars.h"
#include "frame/MainPalette.h"
#include "frame/ResourceOverride.h"
#include "frame/ResourceString.h"
#include "host/ed/CommandLine.h"
#include "host/mfc/TabCtrl.h"
#include "menus/SubEntityPicker.h"
#include "proxy/QBdim.h"
#include "settings/GlobDimOptions.h"
#include "settings/IniFiles.h"
#include "ui/DlgMain.h"
#include "ui/HandlerGuard.h"
#include "ui/PickedTextMoves.h"

namespace {

const UINT IDS_TAB_PLACE = 32929;
const UINT IDS_TAB_MOVE = 32930;
const UINT IDS_PICK_TEXTS = 32812;
// SetLocation gets -8 when the auto box is checked and 8 when it is cleared.
const int kAutoPlaceCode = 8;
// Picks whose kind is above 1000 are skipped without ending the picking loop.
const int kMarkerKindLimit = 1000;

// The move buttons and the compass direction each stands for.
const struct {
  int id;
  const wchar_t* direction;
} kMoveButtons[] = {
    {IDC_MV_NW, L"NW"}, {IDC_MV_N, L"N"}, {IDC_MV_NE, L"NE"}, {IDC_MV_W, L"W"},
    {IDC_MV_E, L"E"},   {IDC_MV_SW, L"SW"}, {IDC_MV_S, L"S"}, {IDC_MV_SE, L"SE"},
};

// Shown on tab 0 together with the place buttons 1055 to 1069; the move-tab list is shown on the
// other tab together with the eight move buttons.
const int kPlaceTabControls[] = {IDC_MV_AUTO, IDC_MV_FRAME, IDC_MV_FRAME_LABEL};
const int kMoveTabControls[] = {IDC_MV_STEP_LABEL, IDC_MV_STEP, IDC_MV_BACK};

// Returns null for ids in the move-button range that are not move buttons, such as 1045 (count)
// and 1049 (re-pick), so OnMoveButton ignores them.
const wchar_t* DirectionOf(UINT id) {
  for (const auto& button : kMoveButtons)
    if (button.id == static_cast<int>(id)) return button.direction;
  return nullptr;
}

// Hides the dialog and gives the host's window the focus, or shows, focuses and enables it.
void ShowDialogOrAcad(CDialog* dialog, bool hide) {
  if (hide) {
    dialog->ShowWindow(SW_HIDE);
    ::SetFocus(adsw_acadMainWnd());
    return;
  }
  dialog->ShowWindow(SW_SHOW);
  dialog->SetFocus();
  dialog->EnableWindow(TRUE);
}

}  // namespace

// Each range handler receives the clicked control's id; OnPlace turns 1055 to 1069 into location
// codes 1 to 15.
BEGIN_MESSAGE_MAP(CDlgMovement, CDialog)
ON_WM_SHOWWINDOW()
ON_WM_CLOSE()
ON_BN_CLICKED(IDC_MV_ADD, OnButAdd)
ON_BN_CLICKED(IDC_MV_REPICK, OnButRepick)
ON_CONTROL_RANGE(BN_CLICKED, IDC_MV_PLACE_FIRST, IDC_MV_PLACE_LAST, OnPlace)
ON_BN_CLICKED(IDC_MV_BACK, OnButBack)
ON_BN_CLICKED(IDC_MV_AUTO, OnAutoClicked)
ON_EN_CHANGE(IDC_MV_STEP, OnStepChanged)
ON_NOTIFY(TCN_SELCHANGE, IDC_MV_TAB, OnTabChange)
ON_BN_CLICKED(IDC_MV_OK, OnButOk)
// After the re-pick button (1049), whose id lies within the range of the move buttons.
ON_CONTROL_RANGE(BN_CLICKED, IDC_MV_NW, IDC_MV_SE, OnMoveButton)
END_MESSAGE_MAP()

CDlgMovement::CDlgMovement(CWnd* parent) : CDialog(IDD, parent) {}

// Any exception from emptying the list is caught and traced, so none leaves the destructor.
CDlgMovement::~CDlgMovement() {
  try {
    EmptyObjectDims(&list);
  } catch (...) {
    TraceMsg(L"\n*** ERROR ON ~CDlgMovement ");
  }
}

// With the count still 0, UpdateButtonStates disables every move and place button until texts are
// picked. The dialog is moved to the palette's top-left corner and keeps its own size.
BOOL CDlgMovement::OnInitDialog() {
  CDialog::OnInitDialog();
  GuardedHandler(L"CDlgMovement::OnInitDialog", [&] {
    m_step = ReadGeneralInfoInt(L"TextMoveStep");
    SetDlgItemInt(IDC_MV_STEP, static_cast<UINT>(m_step));
    SetDlgItemInt(IDC_MV_COUNT, static_cast<UINT>(m_count));
    UpdateButtonStates();
    // Cleared so that the first OnShowWindow starts the picking.
    m_bStarted = 0;
    if (dlgMyApp) {
      RECT palette, own;
      dlgMyApp->GetWindowRect(&palette);
      GetWindowRect(&own);
      MoveWindow(palette.left, palette.top, own.right - own.left, own.bottom - own.top);
    }
    CTabCtrl* tab = static_cast<CTabCtrl*>(GetDlgItem(IDC_MV_TAB));
    tab->InsertItem(0, GetResString(IDS_TAB_PLACE));
    tab->InsertItem(1, GetResString(IDS_TAB_MOVE));
    tab->SetCurSel(0);
    ShowTabControls();
  });
  return TRUE;
}

void CDlgMovement::OnShowWindow(BOOL show, UINT status) {
  CDialog::OnShowWindow(show, status);
  if (!show || m_bStarted) return;
  // The texts are picked once the dialog first shows.
  m_bStarted = 1;
  OnButAdd();
}

void CDlgMovement::OnButAdd() {
  GuardedHandler(L"CDlgMovement::OnButAdd", [&] { PickTexts(); });
}

// The list is emptied first, so only the new picks count; "Add" keeps the earlier ones.
void CDlgMovement::OnButRepick() {
  GuardedHandler(L"CDlgMovement::OnButRepick", [&] {
    EmptyObjectDims(&list);
    PickTexts();
  });
}

// While the dialog is hidden, picks are read until one yields a null id (Enter or ESC). Then the
// dialog returns in front, and the count and the buttons follow the list.
void CDlgMovement::PickTexts() {
  ShowDialogOrAcad(this, true);
  acutPrintf(L"%s", static_cast<const wchar_t*>(GetResString(IDS_PICK_TEXTS)));
  for (;;) {
    AcDbObjectId id;
    int part = -1, kind = 0;
    // `id`, `part` and `kind` are filled by the pick; the returned chain is closed at once, and
    // only whether there was one is used.
    QBdim* chain = GetKorvexSubEnt(id, part, kind, nullptr);
    const bool isChain = chain != nullptr;
    if (chain) chain->close();
    if (kind > kMarkerKindLimit) continue;
    // A pick on the mark of a picked text takes that text out again.
    if (!isChain && !id.isNull() && RemoveObjectDimByMark(&list, id) > 0) continue;
    // Enter or ESC: the picking is over.
    if (id.isNull()) break;
    // Only chain picks of the text or dimension-line kind with a part index of 0 or more are
    // added.
    if (!isChain || (kind != MARKER_KIND_TEXT && kind != MARKER_KIND_DIMLINE) || part < 0) continue;
    AddObjectDim(&list, id, part, 1);
  }
  ShowDialogOrAcad(this, false);
  ActivateAgain();
  // The count comes from the list after the loop, so removals by mark are included.
  m_count = static_cast<int>(list.GetSize());
  SetDlgItemInt(IDC_MV_COUNT, static_cast<UINT>(m_count));
  UpdateButtonStates();
  acedPostCommandPrompt();
}

void CDlgMovement::ActivateAgain() {
  ::EnableWindow(adsw_acadMainWnd(), FALSE);
  EnableWindow(TRUE);
  ::SetActiveWindow(m_hWnd);
}

// A box that does not hold a number gives a step of 0. That 0 disables the move and back buttons.
void CDlgMovement::ReadStep() {
  BOOL number = FALSE;
  const int step = static_cast<int>(GetDlgItemInt(IDC_MV_STEP, &number, TRUE));
  m_step = number ? step : 0;
}

// For example, with 3 texts, step 0 and auto cleared, the place buttons are enabled and the move
// and back buttons are not. Checking auto disables all of them.
void CDlgMovement::UpdateButtonStates() {
  const bool automatic = IsDlgButtonChecked(IDC_MV_AUTO) == BST_CHECKED;
  const BOOL moves = m_count > 0 && m_step > 0 && !automatic;
  const BOOL places = m_count > 0 && !automatic;
  for (const auto& button : kMoveButtons) GetDlgItem(button.id)->EnableWindow(moves);
  GetDlgItem(IDC_MV_BACK)->EnableWindow(moves);
  for (int id = IDC_MV_PLACE_FIRST; id <= IDC_MV_PLACE_LAST; ++id) GetDlgItem(id)->EnableWindow(places);
}

// Tab 0 shows the place controls and hides the move controls; any other tab does the reverse.
// IDC_MV_UNUSED stays hidden on both.
void CDlgMovement::ShowTabControls() {
  CTabCtrl* tab = static_cast<CTabCtrl*>(GetDlgItem(IDC_MV_TAB));
  const bool place = tab->GetCurSel() == 0;
  const int placeShow = place ? SW_SHOW : SW_HIDE;
  const int moveShow = place ? SW_HIDE : SW_SHOW;
  for (int id : kPlaceTabControls) GetDlgItem(id)->ShowWindow(placeShow);
  for (int id = IDC_MV_PLACE_FIRST; id <= IDC_MV_PLACE_LAST; ++id) GetDlgItem(id)->ShowWindow(placeShow);
  for (int id : kMoveTabControls) GetDlgItem(id)->ShowWindow(moveShow);
  for (const auto& button : kMoveButtons) GetDlgItem(button.id)->ShowWindow(moveShow);
  GetDlgItem(IDC_MV_UNUSED)->ShowWindow(SW_HIDE);
}

void CDlgMovement::OnTabChange(NMHDR*, LRESULT* result) {
  GuardedHandler(L"CDlgMovement::OnTabChange", [&] { ShowTabControls(); });
  if (result) *result = 0;
}

void CDlgMovement::SetLocation(int code) {
  // After the drawing work the dialog is brought back in front by ActivateAgain.
  SetPickedTextsLocation(list, code);
  ActivateAgain();
}

void CDlgMovement::OnPlace(UINT id) {
  GuardedHandler(L"CDlgMovement::OnPlace", [&] { SetLocation(static_cast<int>(id) - IDC_MV_PLACE_FIRST + 1); });
}

void CDlgMovement::OnAutoClicked() {
  GuardedHandler(L"CDlgMovement::OnAutoClicked", [&] {
    UpdateButtonStates();
    SetLocation(IsDlgButtonChecked(IDC_MV_AUTO) == BST_CHECKED ? -kAutoPlaceCode : kAutoPlaceCode);
  });
}

void CDlgMovement::OnMoveButton(UINT id) {
  GuardedHandler(L"CDlgMovement::OnMoveButton", [&] {
    const wchar_t* direction = DirectionOf(id);
    if (!direction) return;
    // The step is read from the box at each click and turned into a distance by TextStepDistance.
    ReadStep();
    MovePickedTexts(list, TextStepDistance(m_step), direction);
  });
}

void CDlgMovement::OnButBack() {
  GuardedHandler(L"CDlgMovement::OnButBack", [&] {
    ReadStep();
    // A distance of 0.0 and a null direction are passed for the move back; ReadStep here only
    // refreshes m_step.
    MovePickedTexts(list, 0.0, nullptr);
  });
}

void CDlgMovement::OnStepChanged() {
  GuardedHandler(L"CDlgMovement::OnStepChanged", [&] {
    ReadStep();
    UpdateButtonStates();
  });
}

// Used by both OK and close, so the step in the box is stored either way.
void CDlgMovement::StoreStep() {
  ReadStep();
  WriteGeneralInfoInt(L"TextMoveStep", m_step);
}

void CDlgMovement::OnButOk() {
  GuardedHandler(L"CDlgMovement::OnButOk", [&] { StoreStep(); });
  EndDialog(IDOK);
}

void CDlgMovement::OnClose() {
  GuardedHandler(L"CDlgMovement::OnClose", [&] { StoreStep(); });
  CDialog::OnClose();
}

// Hides the palette only if it was visible and marks the options busy while the modal dialog runs.
// If a command is still active afterwards, ESC is posted to the command line. Whether or not an
// exception occurred, the host's window is enabled again, which ActivateAgain leaves disabled. The
// busy state is cleared, and the palette is shown again only if dlgMyApp still points to it.
bool OpenDlgMovement(CDlgMain* palette) {
  bool ok = false;
  const bool paletteShown = palette && palette->IsWindowVisible();
  try {
    CTemporaryResourceOverride useModuleResources;
    if (paletteShown) palette->ShowWindow(SW_HIDE);
    if (pGlobDimOptions) pGlobDimOptions->iBusyState = 1;
    {
      // The dialog is destroyed in this inner scope before the active command is checked.
      CDlgMovement dialog;
      ok = dialog.DoModal() == IDOK;
    }
    if (!GetActiveCommand(false).IsEmpty()) acedPostCommand(L"\x1b");
  } catch (CException* e) {
    e->Delete();
    acutPrintf(L"\nTextposition: unexpected error");
  } catch (...) {
    acutPrintf(L"\nTextposition: unexpected error");
  }
  EnableWindow(adsw_acadMainWnd(), TRUE);
  if (paletteShown && dlgMyApp == palette) palette->ShowWindow(SW_SHOW);
  if (pGlobDimOptions) pGlobDimOptions->iBusyState = 0;
  return ok;
}
