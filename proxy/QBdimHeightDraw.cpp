// What a height mark draws: the extension line, the measured-point cross, the level symbol
// (triangle of a section mark, circle with cross of a plan mark, circle or construction line of a
// group base) and the value texts with their underline and manual-value mark. One routine draws
// into a draw context or, for an explosion, creates the equivalent entities.
#include <cmath>
#include <exception>

#include "acadobjects/Angles.h"
#include "acadobjects/ServiceGuard.h"
#include "frame/ResourceString.h"
#include "host/ed/CommandLine.h"
#include "host/gi/AcGiTextStyle.h"
#include "host/gi/AcGiWorldDraw.h"
#include "host/mfc/Exceptions.h"
#include "host/rx/AcadErrorStatusText.h"
#include "proxy/ChainDrawPrimitives.h"
#include "proxy/EntityDrawSupport.h"
#include "proxy/QBdimGeomOptions.h"
#include "proxy/QBdimHeight.h"
#include "proxy/QBdimHeightMessages.h"
#include "proxy/QBdimHeightServices.h"
#include "settings/DebugLog.h"
#include "settings/GlobDimOptions.h"

using qbgeom::GlobalHeightDouble;
using qbgeom::GlobalOptInt;

namespace {

const double kSinSixty = 0.8660254;
// While the global busy state equals this value, BaseIsMissing skips the base lookup and treats
// the base as present.
const int kConversionBusy = 444;
// IND_I_WipeOutStatus values: 1 forces wipe-out on, 2 forces it off, and any other value defers to
// the global IND_OPT_B_WipeOut option.
const int kWipeOutOn = 1;
const int kWipeOutOff = 2;

// Sets the selection marker and colour for the next primitives. With a null context, as during an
// explosion, it does nothing.
void SetTraits(AcGiWorldDraw* wd, int marker, int color) {
  if (!wd) return;
  wd->subEntityTraits().setSelectionMarker(marker);
  wd->subEntityTraits().setColor(static_cast<Adesk::UInt16>(color));
}

// True when the group base of a section mark cannot be opened.
bool BaseIsMissing(const QBdimHeight& mark) {
  // Plan marks and bases have no group base to check, so they never count as missing.
  if (mark.IsPlan() || mark.IsBase()) return false;
  if (pGlobDimOptions && pGlobDimOptions->iBusyState == kConversionBusy) return false;
  // The base is opened only to test that it exists. When the open succeeds it is closed at once,
  // and only a failed open reports it missing.
  QBdimHeight* base = ObjectId2QBdimHeight(mark.m_idBase);
  if (!base) return true;
  base->close();
  return false;
}

}  // namespace

bool QBdimHeight::IsWipeOut() const {
  const int status = GetInt(IND_I_WipeOutStatus);
  // For example, status 1 gives true and status 2 gives false, while status 0 returns whatever the
  // global option says.
  return status == kWipeOutOn || (status != kWipeOutOff && GlobalOptInt(IND_OPT_B_WipeOut) != 0);
}

// Always returns kTrue, which tells the host that no viewport-dependent drawing follows; this
// matches the empty subViewportDraw.
Adesk::Boolean QBdimHeight::subWorldDraw(AcGiWorldDraw* wd) {
  try {
    if (!wd || !pGlobDimOptions) return Adesk::kTrue;
    assertReadEnabled();
    // Sizes and switches are read from the option arrays, so a mark with any of them empty draws
    // nothing.
    if (arrayInt.IsEmpty() || arrayDouble.IsEmpty() || arrayString.IsEmpty()) return Adesk::kTrue;
    if (wd->regenAbort()) return Adesk::kTrue;
    // The scope object lives until the end of the try block, so its setting covers the whole
    // DrawHeightMark call.
    WipeOutSwitchScope wipeOut(IsWipeOut());
    Acad::ErrorStatus es = Acad::eOk;
    switch (wd->regenType()) {
      case kAcGiStandardDisplay:
      case kAcGiHideOrShadeCommand:
      case kAcGiRenderCommand:
      case kAcGiForExplode:
      case kAcGiSaveWorldDrawForProxy:
        // The mark has no faces of its own: the shaded regenerations draw the same lines.
        es = DrawHeightMark(wd, nullptr);
        break;
      default:
        break;
    }
    // A failing status is only printed; the host still receives kTrue.
    if (es != Acad::eOk) acutPrintf(L"\n%s ", acadErrorStatusText(es));
  } catch (CException* e) {
    e->Delete();
    acutPrintf(L"%s", LoadResString(IDS_HDIM_WORLDDRAW_ERROR));
  } catch (const std::exception&) {
    acutPrintf(L"%s", LoadResString(IDS_HDIM_WORLDDRAW_ERROR));
  }
  return Adesk::kTrue;
}

void QBdimHeight::subViewportDraw(AcGiViewportDraw*) {}

int QBdimHeight::GetTextColor() { return TextColorOfMode(MODE_HEIGHT, m_idTextStyle, GetDouble(IND_D_TextHeight)); }

// Draws into wd when it is set. With wd null, the helpers instead append new entities to
// entitySet, which is how subExplode uses this routine. The order is: extension line and input
// cross, then the symbol, then the texts. The symbol step sets upperMiddle, which the underline
// then uses.
Acad::ErrorStatus QBdimHeight::DrawHeightMark(AcGiWorldDraw* wd, AcDbVoidPtrArray* entitySet) {
  if (!pGlobDimOptions) return Acad::eOk;
  // The drawing plane's normal is x axis cross y axis. Zero axes fall back to world Z, so the
  // circles, sectors and texts always get a usable normal.
  AcGeVector3d normal = m_xyzAxis[0].crossProduct(m_xyzAxis[1]);
  if (normal.isZeroLength()) normal = AcGeVector3d::kZAxis;
  normal.normalize();
  // GetSymbolSize also stores the size in m_dSymbolSize.
  const double S = GetSymbolSize();
  double a = 0.0;
  int flag = 0;
  // The angle a comes back folded into [0, pi) and snapped; the flag is not used here.
  GetTextDirection(a, flag);
  const int markColor = colorIndex();
  const bool showInput = GlobalOptInt(IND_OPT_B_ShowInputPoints) != 0;
  const AcGePoint3d dim = GetPoint(PT_DIM);
  const AcGeVector3d xAxis = m_xyzAxis[0].isZeroLength() ? AcGeVector3d::kXAxis : m_xyzAxis[0].normal();
  const AcGeVector3d yAxis = m_xyzAxis[1].isZeroLength() ? AcGeVector3d::kYAxis : m_xyzAxis[1].normal();

  SetTraits(wd, HDIM_MARKER_SYMBOL, markColor);
  // The extension line is drawn only for section marks that are not bases and have IND_I_ExtLine
  // switched on.
  if (!m_bPlan && !IsBase() && GetInt(IND_I_ExtLine) != 0)
    DrawLine(wd, entitySet, GetPoint(PT_EXT1), GetPoint(PT_EXT2));
  // A base shows its level alone; its measured point is the symbol point itself.
  if (!m_bPlan && !IsBase() && showInput) DrawCross(wd, entitySet, GetPoint(PT_INPUT), S / 5.0, m_vectorDim, normal);

  // The middle of the symbol's upper edge: where the value underline starts.
  AcGePoint3d upperMiddle = dim + yAxis * S;
  const int type = GetSymbolType();
  // A base draws no value texts at all. With input points hidden it draws nothing; otherwise it
  // draws either an xline through the symbol point along m_vectorDim or a circle of radius S/2.
  if (IsBase()) {
    if (!showInput) return Acad::eOk;
    if (GlobalOptInt(IND_OPT_B_ShowBaseHDAsXline) != 0) {
      DrawXline(wd, entitySet, dim, m_vectorDim);
    } else {
      DrawCircle(wd, entitySet, dim, 0.5 * S, normal, false);
    }
    return Acad::eOk;
  }
  // Section marks, and plan marks of types 3 and 4, get the triangle; every other plan type gets
  // the circle with a cross.
  if (!m_bPlan || type == 3 || type == 4) {
    // Plan types 3 and 4 draw as section types 1 and 2.
    const int sectionType = m_bPlan ? type - 2 : type;
    // Dividing by sin 60 makes the triangle's height equal S. For S = 3, side is about 3.464.
    const double side = S / kSinSixty;
    // Tip-up types negate the corner offsets, so the edge opposite the tip ends up on the other
    // side of the tip.
    const double sign = IsTipUpType() ? -1.0 : 1.0;
    const AcGePoint3d tip = dim;
    const AcGePoint3d c1 =
        tip + ToWorld(AcGeVector3d(std::cos(a + kPi / 3.0), std::sin(a + kPi / 3.0), 0.0) * (side * sign));
    const AcGePoint3d c2 =
        tip + ToWorld(AcGeVector3d(std::cos(a + 2.0 * kPi / 3.0), std::sin(a + 2.0 * kPi / 3.0), 0.0) * (side * sign));
    const AcGePoint3d triangle[3] = {tip, c1, c2};
    // Only section types 2 and 5 fill the whole triangle.
    DrawPolygon(wd, entitySet, triangle, 3, sectionType == 2 || sectionType == 5);
    // The underline starts at the middle of the edge opposite the tip. In the example above this
    // is the tip plus (0, S).
    upperMiddle = c1 + (c2 - c1) * 0.5;
    // Types 3 and 6 fill the half triangle between the tip, c2 and that midpoint.
    if (sectionType == 3 || sectionType == 6) {
      const AcGePoint3d half[3] = {tip, c2, upperMiddle};
      DrawPolygon(wd, entitySet, half, 3, true);
    }
  } else {
    // Each arm of the cross reaches S plus the extend-beyond distance past the centre. For
    // example, S = 2 and extend-beyond 0.5 give L = 2.5, so each line is 5 long.
    const double L = ScaledSize(GlobalHeightDouble(IND_D_ExtendBeyondDimLine)) + S;
    DrawLine(wd, entitySet, dim - yAxis * L, dim + yAxis * L);
    DrawLine(wd, entitySet, dim - xAxis * L, dim + xAxis * L);
    DrawCircle(wd, entitySet, dim, S, normal, false);
    // Types other than 1 fill two quarter sectors half a turn apart. The start direction turns by
    // 90 degrees when value text 1 lies at or right of the centre in local x.
    if (type != 1) {
      AcGeVector3d r = m_vectorDim.isZeroLength() ? xAxis : m_vectorDim.normal();
      if (ToLocal(GetPoint(PT_TEXT1)).x >= ToLocal(dim).x) r.rotateBy(kHalfPi, normal);
      DrawSector(wd, entitySet, dim, S, normal, r, kHalfPi);
      r.rotateBy(kPi, normal);
      DrawSector(wd, entitySet, dim, S, normal, r, kHalfPi);
    }
  }

  // The value texts.
  const int textColor = GetTextColor();
  SetTraits(wd, HDIM_MARKER_TEXT, textColor);
  if (wd) wd->subEntityTraits().setFillType(kAcGiFillNever);
  AcGiTextStyle style;
  const AcGiTextStyle* drawStyle = &style;
  AcDbObjectId styleId = m_idTextStyle;
  // If the text style cannot be loaded, DrawTextItem gets no style and a null style id instead.
  if (LoadTextStyle(style, m_idTextStyle) != Acad::eOk) {
    drawStyle = nullptr;
    styleId = AcDbObjectId::kNull;
  }
  const AcGeVector3d textDir = ToWorld(AcGeVector3d(std::cos(a), std::sin(a), 0.0)).normal();
  // up is perpendicular to the text direction within the drawing plane. It lifts the manual-value
  // mark above the texts.
  const AcGeVector3d up = normal.crossProduct(textDir).normal();
  // Plan and section marks read separate underline switches; dwgInFields copies one to the other
  // for older marks.
  const bool underline = GetInt(m_bPlan ? IND_I_HPDimTextUnderline : IND_I_HDimTextUnderline) != 0;
  const bool markManual = GlobalOptInt(IND_OPT_B_IgnoreUserTextTolerance) == 0;
  // The base lookup runs once per drawing, not once per value.
  const bool baseMissing = BaseIsMissing(*this);
  const int values = IsValue2Shown() ? 2 : 1;
  for (int k = 1; k <= values; ++k) {
    HeightValueText text;
    BuildValueText(k, text);
    // Each shown value of a mark whose base is missing gets "!!!" as its suffix, replacing any
    // suffix it had.
    if (baseMissing) text.suffix = L"!!!";
    if (underline) {
      // Along the level from the symbol to beside the farther end of the value's texts.
      const double reach = std::fmax(std::fabs((text.ptBase - upperMiddle).dotProduct(xAxis)),
                                     std::fabs((text.ptEnd - upperMiddle).dotProduct(xAxis)));
      const double side = (text.ptEnd - upperMiddle).dotProduct(xAxis) < 0.0 ? -1.0 : 1.0;
      // The underline takes the mark's colour; the text colour is restored before the texts are
      // drawn.
      SetTraits(wd, HDIM_MARKER_TEXT, markColor);
      DrawLine(wd, entitySet, upperMiddle, upperMiddle + xAxis * (side * reach));
      SetTraits(wd, HDIM_MARKER_TEXT, textColor);
    }
    auto drawText = [&](const AcGePoint3d& at, const CString& item, double height) {
      // Empty items are skipped, so a value without a raised part draws only its base text and
      // suffix.
      if (item.IsEmpty()) return;
      DrawTextItem(wd, entitySet, at, normal, textDir, item.GetString(), height, drawStyle, styleId, textColor);
    };
    drawText(text.ptBase, text.base, text.height);
    drawText(text.ptRaised, text.raised, text.raisedHeight);
    drawText(text.ptSuffix, text.suffix, text.height);
    // The manual-value mark is a line above the base text, reaching one margin past both ends. For
    // example, with a text height size of 3 the margin is 1, and the line runs at text.height+1
    // from ptBase-1 to ptEnd+1 along the text direction.
    if (markManual && IsUserTextChanged(k)) {
      const double margin = TextHeightSize() / 3.0;
      const AcGeVector3d top = up * (text.height + margin);
      DrawLine(wd, entitySet, text.ptBase + top - textDir * margin, text.ptEnd + top + textDir * margin);
    }
  }
  return Acad::eOk;
}

// Explodes by running DrawHeightMark with no draw context, which appends the equivalent entities
// to entitySet.
Acad::ErrorStatus QBdimHeight::subExplode(AcDbVoidPtrArray& entitySet) const {
  GuardedServiceVoid(L"QBdimHeight::explode", [&] {
    assertReadEnabled();
    // Drawing only reads the mark (sizes repaired in place aside), so it may run opened for read.
    QBdimHeight* self = const_cast<QBdimHeight*>(this);
    // Only entities appended by this call get the mark's layer; entries already in the set are
    // left alone. A null layer id leaves the new entities as they were created.
    const int firstNew = entitySet.length();
    self->DrawHeightMark(nullptr, &entitySet);
    const AcDbObjectId layer = layerId();
    for (int e = firstNew; e < entitySet.length(); ++e) {
      AcDbEntity* ent = static_cast<AcDbEntity*>(entitySet[e]);
      if (ent && !layer.isNull()) ent->setLayer(layer);
    }
  });
  return Acad::eOk;
}
