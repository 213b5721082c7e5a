// The "Geometrie" page of the option sheet: symbol sizes and the distances of extension and
// dimension lines, by mode.
#include "frame/ResourceString.h"
#include "settings/GlobDimOptions.h"
#include "settings/OptionNumbers.h"
#include "ui/DlgOption.h"
#include "ui/OptPages.h"

namespace {

// Control numbers of the page; each length field has a label whose text Load sets by mode.
enum {
  IDC_SYMBOL = 1024,
  IDC_BEYOND_DIMLINE = 1025,
  IDC_BEYOND_TICK = 1026,
  IDC_FROM_ORIGIN = 1027,
  IDC_DIMLINE_DIST = 1031,
  IDC_SYMBOL_LABEL = 1108,
  IDC_FROM_ORIGIN_LABEL = 1112,
  IDC_BEYOND_TICK_LABEL = 1111,
  IDC_BEYOND_DIMLINE_LABEL = 1113,
  IDC_DIMLINE_DIST_LABEL = 1115,
  IDC_FORBID_LAYER0 = 1144,
  IDC_BASE_AS_XLINE = 1145,
};

// A height mark's reduced size that was never set.
const double kDefaultReducedSize = 60.0;

}  // namespace

// Fills the page for the sheet's mode. ShowForMode gets each control with the mode set it belongs
// to: the length fields and their labels for dimension and height modes, the layer-0 switch for
// all modes, and the xline switch for height mode only. Each label then takes its height or
// dimension wording.
void COptPage4::Load() {
  CGlobDimOptions& o = *pGlobDimOptions;
  const int mode = m_owner.Mode();
  const bool height = mode == MODE_HEIGHT;
  const unsigned lengths = SHOWN_DIM | SHOWN_HEIGHT;
  ShowForMode({{IDC_SYMBOL, lengths}, {IDC_SYMBOL_LABEL, lengths}, {IDC_BEYOND_DIMLINE, lengths},
               {IDC_BEYOND_DIMLINE_LABEL, lengths}, {IDC_BEYOND_TICK, lengths}, {IDC_BEYOND_TICK_LABEL, lengths},
               {IDC_FROM_ORIGIN, lengths}, {IDC_FROM_ORIGIN_LABEL, lengths}, {IDC_DIMLINE_DIST, lengths},
               {IDC_DIMLINE_DIST_LABEL, lengths}, {IDC_FORBID_LAYER0, SHOWN_ALL}, {IDC_BASE_AS_XLINE, SHOWN_HEIGHT}},
              mode);
  SetText(IDC_SYMBOL_LABEL, GetResString(height ? 32852 : 32853));
  SetText(IDC_BEYOND_DIMLINE_LABEL, GetResString(height ? 7095 : 7094));
  SetText(IDC_BEYOND_TICK_LABEL, GetResString(height ? 32854 : 32855));
  SetText(IDC_DIMLINE_DIST_LABEL, GetResString(height ? 32940 : 32938));
  // In height mode the dimension-line distance option holds the mark's reduced size, and 0 there
  // counts as never set, so the field shows 60; the option itself stays 0 until Apply stores the
  // field.
  double reduced = o.GetDouble(IND_D_DimLineDist);
  if (height && reduced == 0.0) reduced = kDefaultReducedSize;
  SetText(IDC_SYMBOL, OptionDoubleText(o.GetDouble(IND_D_TickSize)));
  SetText(IDC_BEYOND_DIMLINE, OptionDoubleText(o.GetDouble(IND_D_ExtendBeyondDimLine)));
  SetText(IDC_BEYOND_TICK, OptionDoubleText(o.GetDouble(IND_D_ExtendBeyondTick)));
  SetText(IDC_FROM_ORIGIN, OptionDoubleText(o.GetDouble(IND_D_OffsetFromOrigin)));
  SetText(IDC_DIMLINE_DIST, OptionDoubleText(reduced));
  SetCheck(IDC_FORBID_LAYER0, o.GetInt(IND_I_ForbidLayer0) != 0);
  SetCheck(IDC_BASE_AS_XLINE, o.arrayOptInt[IND_OPT_B_ShowBaseHDAsXline] != 0);
}

// Stores by the mode the options hold now, not the sheet's mode that Load uses. The same values go
// into every mode that ModesWritten gives for it, each under its own OptionModeScope.
void COptPage4::Apply(CGlobDimOptions& o) {
  const int mode = o.iCurrentMode;
  const bool height = mode == MODE_HEIGHT;
  for (int m : ModesWritten(mode)) {
    OptionModeScope scope(m);
    StoreInt(IND_I_ForbidLayer0, Checked(IDC_FORBID_LAYER0) ? 1 : 0, o);
    // The test is on the current mode, not on m, so in text mode none of the written modes gets
    // the distance, symbol size or tick extension.
    if (mode != MODE_TEXT) {
      StoreDouble(IDC_DIMLINE_DIST, IND_D_DimLineDist, o);
      StoreDouble(IDC_SYMBOL, IND_D_TickSize, o);
      StoreDouble(IDC_BEYOND_TICK, IND_D_ExtendBeyondTick, o);
    }
    StoreDouble(IDC_BEYOND_DIMLINE, IND_D_ExtendBeyondDimLine, o);
    StoreDouble(IDC_FROM_ORIGIN, IND_D_OffsetFromOrigin, o);
  }
  // The xline switch is a general option: it is written once after the loop, and only in height
  // mode, where its check box is shown.
  if (height) {
    o.arrayOptInt[IND_OPT_B_ShowBaseHDAsXline] = Checked(IDC_BASE_AS_XLINE) ? 1 : 0;
    o.WriteGeneralInt(IND_OPT_B_ShowBaseHDAsXline, o.arrayOptInt[IND_OPT_B_ShowBaseHDAsXline]);
  }
}
