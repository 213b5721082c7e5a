// Where a height mark's value texts stand: the text points by the text position code (1 to 12,
// see InitPointText), the pieces of one value laid out from its point, and the side-by-side pass.
#include <cmath>
#include <exception>

#include "acadobjects/Messages.h"
#include "frame/ResourceString.h"
#include "host/mfc/Exceptions.h"
#include "proxy/QBdimHeight.h"
#include "proxy/QBdimHeightMessages.h"
#include "proxy/QBdimTextMetrics.h"
#include "settings/GlobDimOptions.h"

namespace {

// The square root of 3. The symbol size S divided by it is the along-text shift used for section
// marks.
const double kSqrt3 = 1.7320508;

// Section marks with the body above the level read their codes mirrored (above <-> below).
int MirroredCode(int code) {
  // For example, 5 becomes 11, 12 becomes 6, and codes outside 4 to 6 and 10 to 12 stay the same.
  if (code >= 4 && code <= 6) return code + 6;
  if (code >= 10 && code <= 12) return code - 6;
  return code;
}

}  // namespace

// `mode` is ignored. Plan marks only use codes 7 and 9, with anything else read as 7. Section
// marks without a tip up read the mirrored code. A and B..H are the along and across steps, and s
// is the direction sign. Value 1 goes at P and value 2 one line D below; the side-by-side pass may
// then replace both. Returns 1, or 0 after a message on an exception.
int QBdimHeight::InitPointText(int mode) {
  (void)mode;
  try {
    int T = GetInt(IND_I_TextAlign);
    if (!m_bPlan && !IsTipUpType()) T = MirroredCode(T);
    if (m_bPlan && T != 7 && T != 9) T = 7;
    m_iTextAlign = T;

    const double h = TextHeightSize();
    const double o = TextPercentSize(IND_D_TextOffset);
    const double f = o + h;
    const double S = GetSymbolSize();
    double a = 0.0;
    int flag = 0;
    const double s = GetTextDirection(a, flag);
    const bool stacked = IsValue2Shown() && GetInt(IND_I_TextPosition) == 0;
    const bool tipUp = IsTipUpType();

    const AcGeVector3d across(-s * std::sin(a), std::cos(a), 0.0);
    const double alongSize = (m_bPlan && T == 9) ? S + o : S;
    AcGeVector3d A = ToWorld(AcGeVector3d(std::cos(a), std::sin(a), 0.0) * alongSize);
    const AcGeVector3d B = ToWorld(across * (m_bPlan ? o : S));
    const AcGeVector3d C = ToWorld(across * o);
    AcGeVector3d D = ToWorld(across * f);
    const AcGeVector3d H = ToWorld(across * h);

    AcGePoint3d P = m_points[PT_DIM];
    m_points[PT_TEXT2] = P;
    if (T >= 1 && T <= 3) {
      A *= 1.1;
      P -= A;
      if (stacked && T == 1) P += D;
    } else if (T >= 4 && T <= 6) {
      AcGeVector3d shift = B;
      if (!m_bPlan) {
        // kIdentity is the zero vector, so tip-up section marks get no B shift here.
        if (tipUp) shift = AcGeVector3d::kIdentity;
      } else if (T == 4) {
        P -= A;
      } else if (T == 6) {
        P += A;
      }
      P += shift + C;
      if (stacked) P += D;
    } else if (T >= 7 && T <= 9) {
      if (T == 7) P -= A;
      if (T == 9) P += A;
      if (m_bPlan) {
        P += C;
        m_points[PT_TEXT2] = P;
      }
    } else if (T >= 10 && T <= 12) {
      AcGeVector3d shift = (!m_bPlan && tipUp) ? B : AcGeVector3d::kIdentity;
      shift += D;
      if (m_bPlan) {
        if (T == 10) P -= A;
        if (T == 12) P += A;
        shift = B;
      }
      P -= shift;
    } else if (m_bPlan) {
      P += C;
    } else {
      A *= 1.1;
      P += A;
    }

    if (m_bPlan) {
      // On plan marks the line gap between the two values grows by the offset o.
      D += C;
    } else if (T == 3) {
      P -= D * 0.8;
    } else if (T == 1 || (stacked && (T == 2 || T == 8))) {
      P += C * 0.8;
    } else if (T == 2 || (T >= 7 && T <= 9)) {
      P -= H * 0.5;
    }

    m_points[PT_TEXT1] = P;
    m_points[PT_TEXT2] = P - D;
    m_points[PT_TEXTBASE] = P;
    PlaceSideBySide();
    RecordGraphicsChange();
    return 1;
  } catch (CException* e) {
    e->Delete();
  } catch (const std::exception&) {
  }
  ShowMessage(GetResString(IDS_HDIM_INITPOINTTEXT_PROBLEM));
  return 0;
}

int QBdimHeight::BuildValueText(int k, HeightValueText& out) {
  // The start point moves back against the text direction. Centred codes move back half the full
  // width, e.g. width 10 moves 5. Left codes move back the whole width, less S/√3 on section
  // marks. Right codes move back only S/√3, on section marks. In a side-by-side pair, centred and
  // left codes do not shift.
  out.value = ComposeValueText(k, out.base, out.raised, out.suffix);
  AcGePoint3d P = GetPoint(k == 1 ? PT_TEXT1 : PT_TEXT2);
  const double h = TextHeightSize();
  out.height = h;
  out.raisedHeight = TextPercentSize(IND_D_ExpTextHeight);

  const qbtext::TextMeasure measure(m_idTextStyle);
  const double w1 = measure.Width(out.base, h);
  const double w2 = out.raised.IsEmpty() ? 0.0 : measure.Width(out.raised, out.raisedHeight);
  const double w3 = measure.Width(out.suffix, h);
  const double wx = measure.Width(L"X", h);
  double a = 0.0;
  int flag = 0;
  const double s = GetTextDirection(a, flag);
  const double total = w1 + w2;
  const double full = total + w3;
  const bool pair = IsValue2Shown() && GetInt(IND_I_TextPosition) != 0;
  const double S = m_dSymbolSize > 0.0 ? m_dSymbolSize : GetSymbolSize();
  const AcGeVector3d dir = ToWorld(AcGeVector3d(std::cos(a), std::sin(a), 0.0));

  switch (m_iTextAlign) {
    case 0:
    case 2:
    case 5:
    case 8:
    case 11:
      if (!pair) P -= dir * (s * full * 0.5);
      break;
    case 1:
    case 4:
    case 7:
    case 10:
      if (!pair) P -= dir * (s * (m_bPlan ? full : full - S / kSqrt3));
      break;
    case 3:
    case 6:
    case 9:
    case 12:
      if (!m_bPlan) P -= dir * (s * S / kSqrt3);
      break;
    default:  // 13 to 15 and the side-by-side pass (16): no shift
      break;
  }

  out.ptBase = P;
  const AcGeVector3d lift(w1 * std::cos(a) - 0.66 * h * std::sin(a), w1 * std::sin(a) + 0.66 * h * std::cos(a), 0.0);
  out.ptRaised = P + ToWorld(lift) * s;
  out.ptSuffix = P + dir * (s * total);
  // In a pair, value 1's end includes the width of "X" as the gap before value 2.
  out.ptEnd = out.ptSuffix + dir * (s * (w3 + ((k == 1 && pair) ? wx : 0.0)));
  return out.raised.IsEmpty() ? 0 : 1;
}

// Lays value 1 from PT_TEXTBASE and value 2 from value 1's end, with no shift, then moves both
// back. For codes 0, 5 and 11 they move by half the span: a span of 12 gives -6 to 6. For the
// left-type codes they move by the whole span, less S/√3 on section marks.
int QBdimHeight::PlaceSideBySide() {
  if (!IsValue2Shown() || GetInt(IND_I_TextPosition) == 0) return 0;
  m_points[PT_TEXT1] = m_points[PT_TEXTBASE];
  const int saved = m_iTextAlign;
  m_iTextAlign = HDIM_ALIGN_NO_SHIFT;
  HeightValueText first;
  BuildValueText(1, first);
  m_points[PT_TEXT2] = first.ptEnd;
  HeightValueText second;
  BuildValueText(2, second);
  // The saved alignment is restored before the shift is chosen from it.
  m_iTextAlign = saved;

  const AcGePoint3d E = second.ptEnd;
  const AcGePoint3d M = m_points[PT_TEXT1] + (E - m_points[PT_TEXT1]) * 0.5;
  AcGeVector3d shift = AcGeVector3d::kIdentity;
  if (saved == 0 || saved == 5 || saved == 11) {
    shift = E - M;
  } else if (saved == 1 || saved == 2 || saved == 3 || saved == 4 || saved == 7 || saved == 10) {
    shift = E - m_points[PT_TEXT1];
    if (!m_bPlan) {
      double a = 0.0;
      int flag = 0;
      const double s = GetTextDirection(a, flag);
      const double S = m_dSymbolSize > 0.0 ? m_dSymbolSize : GetSymbolSize();
      shift -= ToWorld(AcGeVector3d(std::cos(a), std::sin(a), 0.0)) * (s * S / kSqrt3);
    }
  }
  m_points[PT_TEXT1] -= shift;
  m_points[PT_TEXT2] -= shift;
  return 1;
}
