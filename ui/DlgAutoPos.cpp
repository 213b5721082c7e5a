// The automatic text-position dialog: ranks on the eight place buttons, the mirrored layout, and
// the order text built from the ranks.
#include "ui/DlgAutoPos.h"

#include "frame/ResourceOverride.h"
#include "host/ed/CommandLine.h"
#include "host/win/Crt.h"
#include "settings/GlobDimOptions.h"
#include "ui/HandlerGuard.h"

namespace {

// A place button: the location code it writes and the codes it shows the rank of.
struct PlaceButton {
  int id;
  UINT written;
  // The place's number 1 to 8 and the written code; an order holding either form finds the button,
  // so upper right is found by 4 and by 13.
  UINT read[2];
};

// In the order of the codes 1 to 8 that the buttons read; OK takes ranks in this order.
const PlaceButton kPlaceButtons[] = {
    {IDC_AP_UPPER_LEFT, 1, {1, 1}},      {IDC_AP_MIDDLE_LEFT, 2, {2, 2}},    {IDC_AP_LOWER_LEFT, 3, {3, 3}},
    {IDC_AP_UPPER_RIGHT, 13, {4, 13}},   {IDC_AP_MIDDLE_RIGHT, 14, {5, 14}}, {IDC_AP_LOWER_RIGHT, 15, {6, 15}},
    {IDC_AP_UPPER_MIDDLE, 7, {7, 7}},    {IDC_AP_LOWER_MIDDLE, 9, {8, 9}},
};

// The left and right buttons of each row, whose ranks the mirrored layout exchanges.
const int kMirrorPairs[][2] = {
    {IDC_AP_UPPER_LEFT, IDC_AP_UPPER_RIGHT},
    {IDC_AP_MIDDLE_LEFT, IDC_AP_MIDDLE_RIGHT},
    {IDC_AP_LOWER_LEFT, IDC_AP_LOWER_RIGHT},
};

// The range handler also receives ids lying between the place buttons, such as Remove (1049), so
// OnPlaceButton uses this to ignore them.
bool IsPlaceButton(int id) {
  for (const PlaceButton& button : kPlaceButtons)
    if (button.id == id) return true;
  return false;
}

// The first button one of whose read codes matches; null for a code no button reads, which
// OnInitDialog then skips. Example: 5 and 14 both give the middle-right button.
const PlaceButton* ButtonReading(UINT code) {
  for (const PlaceButton& button : kPlaceButtons)
    if (button.read[0] == code || button.read[1] == code) return &button;
  return nullptr;
}

// The controls besides the place buttons that the read-only dialog disables.
const int kOtherControls[] = {IDC_AP_MIRROR, IDC_AP_LEFT, IDC_AP_RIGHT, IDC_AP_REMOVE, IDC_AP_IGNORE_EXTLINES};

}  // namespace

BEGIN_MESSAGE_MAP(CDlgAutoPos, CDialog)
ON_BN_CLICKED(IDC_AP_REMOVE, OnRemove)
ON_BN_CLICKED(IDC_AP_MIRROR, OnMirrorClicked)
ON_BN_CLICKED(IDC_AP_LEFT, OnLeft)
ON_BN_CLICKED(IDC_AP_RIGHT, OnRight)
ON_BN_CLICKED(IDC_AP_IGNORE_EXTLINES, OnIgnoreClicked)
ON_BN_CLICKED(IDC_AP_OK, OnButOk)
// After "Entfernen" (1049), whose id lies within the range of the place buttons.
ON_CONTROL_RANGE(BN_CLICKED, IDC_AP_UPPER_LEFT, IDC_AP_LOWER_RIGHT, OnPlaceButton)
END_MESSAGE_MAP()

CDlgAutoPos::CDlgAutoPos(CWnd* parent, bool readOnly) : CDialog(IDD, parent), m_bReadOnly(readOnly) {}

BOOL CDlgAutoPos::OnInitDialog() {
  CDialog::OnInitDialog();
  GuardedHandler(L"CDlgAutoPos::OnInitDialog", [&] {
    ClearRanks();
    EnableOk(false);
    if (pGlobDimOptions) {
      const CUIntArray& order = pGlobDimOptions->arrayAutoPosOrder;
      // Entry k of the stored order gives its button rank k + 1: an order 13, 2 ranks upper right
      // 1 and middle left 2.
      for (INT_PTR k = 0; k < order.GetSize(); ++k)
        if (const PlaceButton* button = ButtonReading(order[k])) SetRank(button->id, static_cast<int>(k) + 1);
      CheckDlgButton(IDC_AP_MIRROR, pGlobDimOptions->arrayOptInt[IND_OPT_B_AutoPosFlag1] ? BST_CHECKED : BST_UNCHECKED);
      CheckDlgButton(IDC_AP_IGNORE_EXTLINES,
                     pGlobDimOptions->arrayOptInt[IND_OPT_B_AutoPosFlag2] ? BST_CHECKED : BST_UNCHECKED);
    }
    // Set to the left layout before MirrorSwitched, whose SelectLayout(true) then leaves the
    // loaded ranks where they are.
    m_iLayoutLeft = 1;
    MirrorSwitched();
    // MirrorSwitched enabled OK; it stays off until the user changes something.
    EnableOk(false);
    if (!m_bReadOnly) return;
    GetDlgItem(IDC_AP_OK)->ShowWindow(SW_HIDE);
    for (const PlaceButton& button : kPlaceButtons) GetDlgItem(button.id)->EnableWindow(FALSE);
    for (int id : kOtherControls) GetDlgItem(id)->EnableWindow(FALSE);
  });
  return TRUE;
}

int CDlgAutoPos::Rank(int id) const {
  CString text;
  GetDlgItemText(id, text);
  // An empty button is rank 0; _wtoi also gives 0 for text that is not a number.
  return text.IsEmpty() ? 0 : _wtoi(text);
}

void CDlgAutoPos::SetRank(int id, int rank) {
  CString text;
  // A rank of 0 or less leaves the button empty.
  if (rank > 0) text.Format(L"%d", rank);
  SetDlgItemText(id, text);
}

int CDlgAutoPos::HighestRank() const {
  int highest = 0;
  for (const PlaceButton& button : kPlaceButtons)
    if (Rank(button.id) > highest) highest = Rank(button.id);
  return highest;
}

void CDlgAutoPos::ClearRanks() {
  for (const PlaceButton& button : kPlaceButtons) SetRank(button.id, 0);
}

void CDlgAutoPos::MirrorRanks() {
  for (const auto& pair : kMirrorPairs) {
    CString left, right;
    GetDlgItemText(pair[0], left);
    GetDlgItemText(pair[1], right);
    SetDlgItemText(pair[0], right);
    SetDlgItemText(pair[1], left);
  }
}

void CDlgAutoPos::EnableOk(bool enable) { GetDlgItem(IDC_AP_OK)->EnableWindow(enable); }

void CDlgAutoPos::OnPlaceButton(UINT id) {
  GuardedHandler(L"CDlgAutoPos::OnPlaceButton", [&] {
    // A place that has a rank keeps it, so no two places share one.
    if (!IsPlaceButton(static_cast<int>(id)) || Rank(static_cast<int>(id)) > 0) return;
    // Ranks are handed out upward from the highest shown: with ranks 1 and 2 set, the next
    // unranked place clicked gets 3.
    SetRank(static_cast<int>(id), HighestRank() + 1);
    EnableOk(true);
  });
}

void CDlgAutoPos::OnRemove() {
  GuardedHandler(L"CDlgAutoPos::OnRemove", [&] {
    // Every rank goes, and OK stays off until a place is clicked again.
    ClearRanks();
    EnableOk(false);
  });
}

void CDlgAutoPos::MirrorSwitched() {
  EnableOk(true);
  // Left and Right are offered only with the mirror box checked; either way the ranks return to
  // the left layout.
  const int show = IsDlgButtonChecked(IDC_AP_MIRROR) == BST_CHECKED ? SW_SHOW : SW_HIDE;
  GetDlgItem(IDC_AP_LEFT)->ShowWindow(show);
  GetDlgItem(IDC_AP_RIGHT)->ShowWindow(show);
  SelectLayout(true);
}

// A swap happens only on an actual change of layout: choosing Right twice swaps once.
void CDlgAutoPos::SelectLayout(bool left) {
  CheckDlgButton(IDC_AP_LEFT, left ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(IDC_AP_RIGHT, left ? BST_UNCHECKED : BST_CHECKED);
  // The mirrored layout only changes what the buttons show.
  if ((m_iLayoutLeft == 1) != left) MirrorRanks();
  m_iLayoutLeft = left ? 1 : 0;
}

void CDlgAutoPos::OnMirrorClicked() {
  GuardedHandler(L"CDlgAutoPos::OnMirrorClicked", [&] { MirrorSwitched(); });
}

void CDlgAutoPos::OnLeft() {
  GuardedHandler(L"CDlgAutoPos::OnLeft", [&] { SelectLayout(true); });
}

void CDlgAutoPos::OnRight() {
  GuardedHandler(L"CDlgAutoPos::OnRight", [&] { SelectLayout(false); });
}

void CDlgAutoPos::OnIgnoreClicked() {
  GuardedHandler(L"CDlgAutoPos::OnIgnoreClicked", [&] { EnableOk(true); });
}

CString CDlgAutoPos::BuildResult() {
  int flags = 0;
  if (IsDlgButtonChecked(IDC_AP_MIRROR) == BST_CHECKED) flags |= 1;
  if (IsDlgButtonChecked(IDC_AP_IGNORE_EXTLINES) == BST_CHECKED) flags |= 2;
  // The written codes belong to the buttons as they stand in the left layout, so a shown right
  // layout is swapped back before the ranks are read; the dialog then shows the left layout too.
  if (m_iLayoutLeft == 0) SelectLayout(true);
  CString result;
  result.Format(L"%d", flags);
  // Ranks 1 to 8 in turn, each adding the written code of the button with that rank; ranks no
  // button has are skipped. Example: mirror checked, upper right rank 1, middle left rank 2 gives
  // "1,13,2".
  for (int rank = 1; rank <= 8; ++rank) {
    for (const PlaceButton& button : kPlaceButtons) {
      if (Rank(button.id) != rank) continue;
      CString code;
      code.Format(L",%u", button.written);
      result += code;
      break;
    }
  }
  return result;
}

void CDlgAutoPos::OnButOk() {
  GuardedHandler(L"CDlgAutoPos::OnButOk", [&] {
    m_strResult = BuildResult();
    EndDialog(IDOK);
  });
}

CString OpenDlgAutoPos(CString& result, CWnd* parent, bool readOnly) {
  // Emptied first, so a cancel and a caught exception both leave an empty result; an MFC exception
  // is deleted before the message is printed.
  result.Empty();
  try {
    CTemporaryResourceOverride useModuleResources;
    CDlgAutoPos dialog(parent, readOnly);
    if (dialog.DoModal() == IDOK) result = dialog.m_strResult;
  } catch (CException* e) {
    e->Delete();
    acutPrintf(L"\nAutom. Maßtextposition: unexpected error");
  } catch (...) {
    acutPrintf(L"\nAutom. Maßtextposition: unexpected error");
  }
  return result;
}
