// The texts that show a height mark's values: the number (section marks through the measurement
// formatter, plan marks with their own decimals), the sign, the manual text, prefix and suffix.
#include <cmath>

#include "acadobjects/MeasureFormat.h"
#include "host/win/Crt.h"
#include "proxy/QBdimHeight.h"
#include "settings/GlobDimOptions.h"

namespace {

const wchar_t kPlusMinus[] = L"\u00B1";
// Characters that make a manual text a text rather than a number.
const wchar_t kNonNumeric[] = L"+-\u00B1 ^*/:;'?!\"";
const int kMostFixedDecimals = 14;

// Every '.' and ',' becomes the delimiter (when there is one).
void ApplyDelimiter(CString& number, const CString& delimiter) {
  if (delimiter.IsEmpty()) return;
  CString result;
  for (int k = 0; k < number.GetLength(); ++k) {
    const wchar_t c = number[k];
    if (c == L'.' || c == L',') {
      result += delimiter;
    } else {
      result += c;
    }
  }
  number = result;
}

// Trailing zeros of the fraction, then a trailing point, are removed.
void TrimFractionZeros(CString& number) {
  if (number.Find(L'.') < 0) return;
  number.TrimRight(L'0');
  number.TrimRight(L'.');
}

}  // namespace

CString QBdimHeight::FormatHeightNumber(double v) {
  if (!m_bPlan) return FormatMeasure(MEASURE_HEIGHT, v, arrayString, arrayInt, arrayDouble);
  const int decimals = GetInt(IND_I_Decimals);
  CString number;
  if (decimals > kMostFixedDecimals) {
    number.Format(L"%f", v);
    TrimFractionZeros(number);
  } else {
    number.Format(L"%.*f", decimals, v);
    if (GetInt(IND_I_TrimZero) != 0) TrimFractionZeros(number);
  }
  // A value rounded to zero loses its minus sign.
  if (number.GetLength() > 1 && number[0] == L'-' && std::fabs(_wtof(number.Mid(1))) == 0.0) number = number.Mid(1);
  ApplyDelimiter(number, GetString(IND_S_Delimiter));
  return number;
}

bool QBdimHeight::IsNumericUserText(const wchar_t* text) {
  CString rest(text ? text : L"");
  rest.MakeLower();
  if (!rest.IsEmpty() && rest[0] == L'-') rest = rest.Mid(1);
  rest.TrimLeft();
  if (rest.IsEmpty()) return false;
  if (rest.FindOneOf(kNonNumeric) >= 0) return false;
  for (int k = 0; k < rest.GetLength(); ++k) {
    if (rest[k] >= L'a' && rest[k] <= L'z') return false;
  }
  return true;
}

double QBdimHeight::ComposeValueText(int k, CString& base, CString& raised, CString& suffix) {
  base.Empty();
  raised.Empty();
  suffix.Empty();
  double v = GetHeight(k);
  const bool hideSigns = GetInt(IND_I_HPlusMinusHide) != 0;
  CString number;
  if (std::fabs(v) <= 1e-6) {
    v = 0.0;
    number.Format(L"%s0.00", hideSigns ? L"" : kPlusMinus);
    ApplyDelimiter(number, GetString(IND_S_Delimiter));
  } else {
    number = FormatHeightNumber(v);
    if (!m_bPlan && number.Find(L'^') < 0 && IsNumber(number) && NumberOfText(number) == 0.0) v = 0.0;
  }

  const CString manual = GetText(k == 1 ? TX_VALUE1 : TX_VALUE2);
  if ((m_bPlan || GetInt(IND_I_HUserText) != 0) && !manual.IsEmpty()) {
    number = manual;
    if (!m_bPlan && IsNumericUserText(manual)) {
      number = FormatMeasure(MEASURE_HEIGHT, NumberOfText(manual), arrayString, arrayInt, arrayDouble);
    }
  }

  const CString prefix = GetText(k == 1 ? TX_PREFIX1 : TX_PREFIX2);
  const CString ownSuffix = GetText(k == 1 ? TX_SUFFIX1 : TX_SUFFIX2);
  suffix = L" " + ownSuffix;
  CString main;
  if (ValueState(static_cast<UINT>(GetInt(IND_I_Format)), k) == 2 && (!prefix.IsEmpty() || !ownSuffix.IsEmpty())) {
    main = prefix;
  } else {
    const wchar_t* sign = (!hideSigns && !m_bPlan && v > 0.0) ? L"+" : L"";
    main.Format(L"%s %s%s", prefix.GetString(), sign, number.GetString());
  }
  main.Trim();
  suffix.TrimRight();

  const int caret = main.Find(L'^');
  if (caret >= 0) {
    base = main.Left(caret);
    raised = main.Mid(caret + 1);
  } else {
    base = main;
  }
  return v;
}
