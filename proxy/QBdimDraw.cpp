// What a chain dimension draws: the entry points of the graphics system, and drawDimension, which
// draws the extension lines, the dimension line or arc and the symbols into a draw context or, for
// an explosion, creates them as entities. The texts are in QBdimDrawTexts.cpp.
#include <cmath>

#include "acadobjects/Angles.h"
#include "acadobjects/CurveHelpers.h"
#include "host/db/AcDbOpenObject.h"
#include "host/db/AcDbTextStyleTable.h"
#include "host/ed/CommandLine.h"
#include "host/gi/AcGiWorldDraw.h"
#include "host/mfc/Exceptions.h"
#include "host/rx/AcadErrorStatusText.h"
#include "proxy/ChainDrawPrimitives.h"
#include "proxy/EntityDrawSupport.h"
#include "proxy/QBdim.h"
#include "proxy/QBdimGeomOptions.h"
#include "settings/DebugLog.h"
#include "settings/GlobDimOptions.h"

using qbgeom::ChainInt;
using qbgeom::GlobalDouble;
using qbgeom::GlobalOptInt;

namespace {

const double kHalfPiValue = 1.57079632675;

// Two macro levels make __FILE__ expand to its string literal before L is pasted onto it; a single
// level would paste L onto the bare token __FILE__.
#define ZK_WIDE_TEXT2(x) L##x
#define ZK_WIDE_TEXT(x) ZK_WIDE_TEXT2(x)

// A failed drawing step goes to the command line and the log with where it was reported.
void ReportStatus(Acad::ErrorStatus es, int line) {
  const wchar_t* file = ZK_WIDE_TEXT(__FILE__);
  acutPrintf(L"\n!!! %s@%d: %s ", file, line, acadErrorStatusText(es));
  TraceMsgF(L"\n!!! %s@%d: %s ", file, line, acadErrorStatusText(es));
}

// Compares the angle after RoundDegrees0, so 90 and 180 themselves are both outside.
bool StrictlyBetween90And180(double a) {
  const double d = RoundDegrees0(a);
  return d > 90.0 && d < 180.0;
}

}  // namespace

// Always returns kTrue, so the host takes the world drawing as complete; failures are only printed
// and logged. Standard display, explode and proxy saving draw the dimension alone, while hide,
// shade and render draw facets first and then the dimension.
Adesk::Boolean QBdim::subWorldDraw(AcGiWorldDraw* wd) {
  try {
    TraceMsg(L"\nQBdim::worldDraw  START ");
    if (!wd) return Adesk::kTrue;
    const AcGiRegenType type = wd->regenType();
    TraceMsgF(L": %d  St.D:%d Proxy:%d ", static_cast<int>(type), static_cast<int>(kAcGiStandardDisplay),
              static_cast<int>(kAcGiSaveWorldDrawForProxy));
    assertReadEnabled();
    // Without the global options or any one of the three option arrays, the chain has nothing to
    // read its sizes from and draws nothing.
    if (!pGlobDimOptions || arrayInt.GetSize() == 0 || arrayDouble.GetSize() == 0 || arrayString.GetSize() == 0) {
      TraceMsg(L"\nQBdim::worldDraw - no options, nothing drawn ");
      return Adesk::kTrue;
    }
    if (wd->regenAbort()) return Adesk::kTrue;
    Acad::ErrorStatus es = Acad::eOk;
    switch (type) {
      case kAcGiStandardDisplay:
      case kAcGiForExplode:
      case kAcGiSaveWorldDrawForProxy:
        es = drawDimension(wd, nullptr);
        if (es != Acad::eOk) ReportStatus(es, __LINE__);
        break;
      case kAcGiHideOrShadeCommand:
      case kAcGiRenderCommand:
        es = drawFacets(wd);
        if (es != Acad::eOk) ReportStatus(es, __LINE__);
        es = drawDimension(wd, nullptr);
        if (es != Acad::eOk) ReportStatus(es, __LINE__);
        break;
      default:
        TraceMsg(L"\n !!!! ****** Error on WorldDraw !!!");
        break;
    }
  } catch (CException* e) {
    e->Delete();
    TraceMsg(L"\n!!! QBdim::worldDraw ANY ERROR ");
  } catch (...) {
    TraceMsg(L"\n!!! QBdim::worldDraw ANY ERROR ");
  }
  return Adesk::kTrue;
}

void QBdim::subViewportDraw(AcGiViewportDraw*) {
  try {
    TraceMsg(L"\n   QBdim::viewPortDraw - STOP");
  } catch (CException* e) {
    e->Delete();
  } catch (...) {
  }
}

Adesk::UInt32 QBdim::subViewportDrawLogicalFlags(AcGiViewportDraw*) { return 0; }

Acad::ErrorStatus QBdim::drawFacets(AcGiWorldDraw*) { return Acad::eOk; }

// Selection markers are 0 for the whole chain, 3k+2 for extension line k and 3k+3 for its
// dimension-line piece and symbol, so for k = 2 they are 8 and 9. Fewer than two extensions draw
// nothing.
Acad::ErrorStatus QBdim::drawDimension(AcGiWorldDraw* wd, AcDbVoidPtrArray* entitySet) {
  TraceMsg(L"\n  drawDimension - START");
  const int n = GetExtensions();
  if (n < 2) return Acad::eOk;
  if (!pGlobDimOptions) return Acad::eInvalidInput;

  const AcGeVector3d normal = GetNormal();
  AcGeVector3d lastDirection = m_vectorDim;
  double S = 0.0;
  try {
    S = ScaledSize(GlobalDouble(IND_D_TickSize));
    const double O = ScaledSize(GlobalDouble(IND_D_ExtendBeyondDimLine));
    double X = ScaledSize(GlobalDouble(IND_D_ExtendBeyondTick));
    const Adesk::UInt16 entityColor = colorIndex();
    // This is the sign of the normal's z, so a chain seen from below flips the slant of its ticks.
    const double s = normal.z < 0.0 ? -1.0 : 1.0;
    const bool asCircle = ChainInt(*this, IND_I_ArcDimAsCircle) != 0;
    const bool fullCircle = IsFullCircleInput();

    double a = 0.0;
    int side = 1;
    // f is negated for angles strictly between 90 and 180 degrees; it scales the sine part of the
    // beyond-tick offset below.
    int f = GetDirectionAngle(0, a, side);
    if (StrictlyBetween90And180(a)) f = -f;
    if (wd) wd->subEntityTraits().setSelectionMarker(0);

    for (int k = 0; k < n; ++k) {
      if (IsDimArc()) {
        // Arc chains recompute a and f for each extension, passing the negated index.
        f = GetDirectionAngle(-k, a, side);
        if (StrictlyBetween90And180(a)) f = -f;
      }
      const AcGePoint3d Pk = GetPointDim(k);
      const AcGePoint3d Ek = GetPointExt1(k);
      const AcGePoint3d Ik = GetPointInput(k);

      // Extension line.
      AcGePoint3d extLine[2] = {Ek, Pk};
      // On a full circle, the extension line starts at the measured point itself. Otherwise, a
      // nonzero O lets SetExtendPoint move the dimension-point end using Ek and O.
      if (fullCircle) {
        extLine[0] = Ik;
      } else if (O != 0.0) {
        SetExtendPoint(extLine[1], Ek, O);
      }
      if (wd) wd->subEntityTraits().setSelectionMarker(3 * k + 2);
      if (IsExtLineVisible(k)) DrawLine(wd, entitySet, extLine);

      if (wd) {
        wd->subEntityTraits().setSelectionMarker(3 * k + 3);
        wd->subEntityTraits().setColor(entityColor);
      }

      // Dimension line.
      if (k >= 1 && !IsDimArc()) {
        // X is not reset inside the loop, so once an arrow symbol is met it stays zero for every
        // later segment.
        if (GetSymbolType(k) == 4) X = 0.0;
        const AcGePoint3d Pprev = GetPointDim(k - 1);
        AcGePoint3d piece[2] = {Pprev, Pk};
        // Only the outer ends of the chain run past the tick by X. For example, with a = 0 and f =
        // 1, a Pk to the right of Pprev gives e = -1, so v is X along minus x; the first piece
        // then starts X before Pprev and the last piece ends X past Pk. With two extensions,
        // segment 1 is both first and last and gets both ends.
        if (X != 0.0 && (k == 1 || k == n - 1)) {
          const AcGePoint3d u0 = ToUcs(Pprev), u1 = ToUcs(Pk);
          double e = 1.0;
          if (RoundDegrees0(a) == 90.0 && u1.y > u0.y) {
            e = -1.0;
          } else if (u1.x > u0.x) {
            e = -1.0;
          }
          if (StrictlyBetween90And180(a)) e = -e;
          const AcGeVector3d v = ToWorld(AcGeVector3d(e * X * std::cos(a), e * X * f * std::sin(a), 0.0));
          if (k == 1) piece[0] += v;
          if (k == n - 1) piece[1] -= v;
        }
        DrawLine(wd, entitySet, piece);
      } else if (k == 1 && IsDimArc() && !fullCircle) {
        if (ChainInt(*this, IND_I_LastType) == 4) X = 0.0;
        AcGeCircArc3d* arc = GetArcDim(-1, X);
        if (!arc) {
          TraceMsg(L"\n******* !!!*pGeArc*pGeArc*pGeArc*pGeArc*pGeArc *****");
        } else if (asCircle) {
          DrawCircle(wd, entitySet, arc->center(), arc->radius(), arc->normal(), false);
        } else {
          // The middle point at the mean of the start and end angles fixes the arc for DrawArc3P.
          const double mid = (arc->startAng() + arc->endAng()) / 2.0;
          DrawArc3P(wd, entitySet, arc->startPoint(), arc->evalPoint(mid), arc->endPoint());
        }
        delete arc;
      }

      // Symbol.
      if (fullCircle) {
        // A full circle draws one arrow at the measured point toward its dimension point and
        // leaves the loop after k = 0, so no further extension, line or symbol is drawn.
        if (S != 0.0) {
          AcGeVector3d body = Pk - Ik;
          if (!body.isZeroLength()) body.normalize();
          DrawArrowHead(wd, entitySet, Ik, body, S, S / 5.0);
        }
        break;
      }
      // A zero tick size skips every symbol but still lets extension and dimension lines be drawn.
      if (S == 0.0) continue;
      const AcGeVector3d d = SymbolDirection(k);
      lastDirection = d;
      switch (GetSymbolType(k)) {
        case 0:
          break;
        case 2:
          // Types 2 and 3 differ only in DrawCircle's last flag; both use a quarter of S as the
          // radius.
          DrawCircle(wd, entitySet, Pk, S / 4.0, normal, true);
          break;
        case 3:
          DrawCircle(wd, entitySet, Pk, S / 4.0, normal, false);
          break;
        case 4:
          // The first point gets only the +d head, the last only the -d head, and inner points
          // both; a chain drawn as a circle gets both at every point.
          if (asCircle || k < n - 1) DrawArrowHead(wd, entitySet, Pk, d, S, S / 5.0);
          if (asCircle || k > 0) DrawArrowHead(wd, entitySet, Pk, -d, S, S / 5.0);
          break;
        case 5:
          DrawCross(wd, entitySet, Pk, S / 2.0, d, normal);
          break;
        default: {
          // This is a diagonal of S by S centred on Pk, mirrored when s is -1. The turn is
          // ExtensionAngle minus a right angle, so on a straight chain with rotation 0 the turn is
          // 0 and the tick stays at 45 degrees.
          AcGePoint3d tick[2] = {AcGePoint3d(Pk.x - S / 2.0, Pk.y - s * S / 2.0, Pk.z),
                                 AcGePoint3d(Pk.x + S / 2.0, Pk.y + s * S / 2.0, Pk.z)};
          const AcGeMatrix3d turn =
              AcGeMatrix3d::rotation(ExtensionAngle(k) - kHalfPiValue, AcGeVector3d::kZAxis, Pk);
          tick[0].transformBy(turn);
          tick[1].transformBy(turn);
          DrawLine(wd, entitySet, tick);
          break;
        }
      }
    }

    WipeOutSwitchScope wipeOut(IsWipeOut());
    DrawDimTexts(wd, entitySet);
  } catch (CException* e) {
    e->Delete();
    TraceMsg(L"\n*********\n**ANY ERROR ON DrawDimension");
    acutPrintf(L"\nANY ERROR ON DrawDimension");
    // This returns eOk even on failure, so subWorldDraw reports nothing and the input-point
    // crosses are skipped.
    return Acad::eOk;
  } catch (...) {
    TraceMsg(L"\n*********\n**ANY ERROR ON DrawDimension");
    acutPrintf(L"\nANY ERROR ON DrawDimension");
    return Acad::eOk;
  }

  // Crosses of size S/5 mark the measured points, oriented by the last symbol direction, or by
  // m_vectorDim if no symbol was drawn.
  if (GlobalOptInt(IND_OPT_B_ShowInputPoints)) {
    try {
      if (wd) wd->subEntityTraits().setColor(colorIndex());
      for (int k = 0; k < n; ++k) {
        if (wd) wd->subEntityTraits().setSelectionMarker(3 * k + 2);
        DrawCross(wd, entitySet, GetPointInput(k), S / 5.0, lastDirection, normal);
      }
    } catch (CException* e) {
      e->Delete();
      TraceMsg(L"\n*********\n**ANY ERROR ON ShowInputPoints ");
      acutPrintf(L"\nANY ERROR ON ShowInputPoints");
      return Acad::eOk;
    } catch (...) {
      TraceMsg(L"\n*********\n**ANY ERROR ON ShowInputPoints ");
      acutPrintf(L"\nANY ERROR ON ShowInputPoints");
      return Acad::eOk;
    }
  }
  TraceMsg(L"\n  drawDimension - STOP");
  return Acad::eOk;
}

AcGeVector3d QBdim::SymbolDirection(int k) {
  // Arc chains take the tangent normal × (p − centre) of the dimension arc at point k.
  if (!IsDimArc()) return m_vectorDim;
  AcGeCircArc3d* arc = GetArcDim(-1, 0.0);
  AcGeVector3d tangent;
  if (arc) {
    AcGePoint3d p = GetPointDim(k);
    const AcGePoint3d centre = arc->center();
    // A point on the centre would give a zero cross product, so it is first nudged 0.002 along x.
    if (p.distanceTo(centre) < 0.001) p += AcGeVector3d(0.002, 0.0, 0.0);
    tangent = GetNormal().crossProduct(p - centre);
    delete arc;
  }
  // If there is no arc, or the tangent is still zero, the chord from point 0 to point 1 is used
  // instead.
  if (tangent.isZeroLength()) {
    TraceMsg(L"\n **** !tangent! ***");
    tangent = GetPointDim(1) - GetPointDim(0);
  }
  if (!tangent.isZeroLength()) tangent.normalize();
  return tangent;
}

double QBdim::ExtensionAngle(int k) {
  if (!IsDimArc()) return m_dRotation + kHalfPiValue;
  AcGeVector3d dir = GetPointDim(k) - GetPointExt1(k);
  // The direction runs from the extension start to the dimension point; if these coincide, the
  // extension line's direction is used, and a right angle if that is zero too.
  if (dir.isZeroLength()) dir = GetLineExt(k).direction();
  if (dir.isZeroLength()) return kHalfPiValue;
  // Measured like every other chain angle (the angle from the direction to the x axis), so that
  // the tick stands at 45 degrees to the dimension arc as it does on a straight chain.
  return kPi - dir.angleTo(AcGeVector3d::kXAxis, AcGeVector3d::kZAxis);
}

int QBdim::GetTextColor() {
  return TextColorOfMode(MODE_DIM, m_idTextStyle, qbgeom::ChainDouble(*this, IND_D_TextHeight));
}
