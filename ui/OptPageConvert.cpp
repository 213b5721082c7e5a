// The "Konvert" page of the option sheet: the switches of section "Convert" of the option file.
#include "settings/GlobDimOptions.h"
#include "settings/IniFiles.h"
#include "ui/HandlerGuard.h"
#include "ui/OptPages.h"

namespace {

enum { IDC_EXPLODE_DIM = 1119, IDC_ASSOCIATIVE = 1117 };

struct ConvertSwitch {
  int id;
  const wchar_t* key;
};

const ConvertSwitch kSwitches[] = {
    {IDC_EXPLODE_DIM, L"ExplodeDim"}, {1118, L"ExplodeHDim"},  {IDC_ASSOCIATIVE, L"Associative"}, {1120, L"AllDwg"},
    {1123, L"ReadBlocks"},            {1122, L"AcadKeepPos"},  {1121, L"AcadKeepText"},
};

}  // namespace

BEGIN_MESSAGE_MAP(COptPage5, COptPage)
ON_BN_CLICKED(IDC_EXPLODE_DIM, OnExplodeDim)
END_MESSAGE_MAP()

BOOL COptPage5::OnInitDialog() {
  const BOOL result = COptPage::OnInitDialog();
  GuardedHandler(L"COptPage5::OnInitDialog", [&] {
    m_bQuiet = true;
    for (const ConvertSwitch& s : kSwitches) SetCheck(s.id, ReadIniInt(L"Convert", s.key) != 0);
    m_bQuiet = false;
    OnExplodeDim();
  });
  return result;
}

void COptPage5::OnExplodeDim() {
  // Associative dimensions only come from chains that are not exploded.
  GetDlgItem(IDC_ASSOCIATIVE)->EnableWindow(!Checked(IDC_EXPLODE_DIM));
}

void COptPage5::Apply(CGlobDimOptions& o) {
  for (const ConvertSwitch& s : kSwitches) WriteIniInt(L"Convert", s.key, Checked(s.id) ? 1 : 0);
  o.arrayOptInt[IND_OPT_B_AcadDimAssociative] = Checked(IDC_ASSOCIATIVE) ? 1 : 0;
  o.WriteGeneralInt(IND_OPT_B_AcadDimAssociative, Checked(IDC_ASSOCIATIVE) ? 1 : 0);
}
