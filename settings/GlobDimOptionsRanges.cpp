// CGlobDimOptions: the ranges of the option table applied to texts from option files and the
// palette; a refused text is reported on the command line and the old value stays.
#include <cmath>

#include "frame/ResourceString.h"
#include "host/ed/CommandLine.h"
#include "settings/GlobDimOptions.h"
#include "settings/OptionNumbers.h"
#include "settings/OptionTable.h"

namespace {

const UINT IDS_OPTION_OUT_OF_RANGE = 33010;
const UINT IDS_SCALE_OUT_OF_RANGE = 33011;
const UINT IDS_IN_OPTION_FILE = 33012;
const UINT IDS_ANNO_SCALE = 7102;  // German "BMaß"

// One number of a scale text: finite and greater than 0, nothing else in the text.
bool PositiveNumber(CString text, double& value) {
  text.Trim();
  if (text.IsEmpty()) return false;
  // Accepts a decimal comma, so "2,5" reads as 2.5.
  text.Replace(L',', L'.');
  wchar_t* end = nullptr;
  value = std::wcstod(text.GetString(), &end);
  // Text after the number, such as "2x", is refused, and so are zero, negative and non-finite
  // values.
  return end && *end == 0 && std::isfinite(value) && value > 0.0;
}

bool InRange(const OptionRange& range, double value) {
  return std::isfinite(value) && value >= range.min && value <= range.max;
}

}  // namespace

bool CGlobDimOptions::ScaleTextValue(const wchar_t* text, double& value) const {
  CString scale(text);
  scale.Trim();
  const CString anno = GetResString(IDS_ANNO_SCALE);
  // The annotative names give the marker value 0.01. The localised resource name only counts when
  // the resource is found.
  if (scale.CompareNoCase(L"AnnoScale") == 0 || scale.CompareNoCase(L"BMa\u00df") == 0 ||
      (!anno.IsEmpty() && scale.CompareNoCase(anno) == 0)) {
    value = 0.01;
    return true;
  }
  const int colon = scale.Find(L':');
  // Without a colon, the scale is one plain number, such as "50", which gives 50.
  if (colon < 0) return PositiveNumber(scale, value);
  double a = 0.0, b = 0.0;
  if (!PositiveNumber(scale.Left(colon), a) || !PositiveNumber(scale.Mid(colon + 1), b)) return false;
  // "1:50" gives 1 / 50 = 0.02. Both sides must be positive numbers.
  value = a / b;
  return std::isfinite(value) && value > 0.0;
}

bool CGlobDimOptions::AcceptsOptionText(int type, int index, const wchar_t* text) const {
  const OptionKeyRow* row = FindOptionKey(type, index);
  // A key without a row, or with an unchecked range, accepts any text.
  if (!row || !row->range.checked()) return true;
  // String options hold scales. They are turned into a number before the range check.
  if (type == OT_STRING || type == OT_GEN_STRING) {
    double value = 0.0;
    return ScaleTextValue(text, value) && InRange(row->range, value);
  }
  // A null text is read as an empty one.
  return InRange(row->range, OptionTextToDouble(text ? text : L""));
}

void CGlobDimOptions::ReportRefusedOption(int type, int index, const wchar_t* text, const wchar_t* kept,
                                          const wchar_t* file) const {
  const OptionKeyRow* row = FindOptionKey(type, index);
  const CString key = GetOptionKey(type, index);
  // The file line is printed first, and only when a file is known.
  if (file && *file) acutPrintf(LoadResString(IDS_IN_OPTION_FILE), file);
  if (type == OT_STRING || type == OT_GEN_STRING) {
    acutPrintf(LoadResString(IDS_SCALE_OUT_OF_RANGE), text, key.GetString(), kept);
    return;
  }
  const CString low = row ? OptionDoubleText(row->range.min) : CString();
  const CString high = row ? OptionDoubleText(row->range.max) : CString();
  acutPrintf(LoadResString(IDS_OPTION_OUT_OF_RANGE), text, key.GetString(), low.GetString(), high.GetString(), kept);
}

CString CGlobDimOptions::FallbackOptionText(int type, int index, const CString& previous) const {
  // The previous value wins only when it is non-empty and in range. Otherwise the current mode's
  // table default is used, or empty text when there is none.
  if (!previous.IsEmpty() && AcceptsOptionText(type, index, previous)) return previous;
  const wchar_t* fallback = OptionDefaultText(type, index, iCurrentMode);
  return fallback ? CString(fallback) : CString();
}

CString CGlobDimOptions::CheckedOptionText(int type, int index, const CString& text, const CString& kept) const {
  // Empty text is not checked, and the caller gets it back unchanged.
  if (text.IsEmpty() || AcceptsOptionText(type, index, text)) return text;
  const CString key = GetOptionKey(type, index);
  // An empty kept value is reported as "0". The file named is the one OptionFileOfKey gives for
  // the key.
  ReportRefusedOption(type, index, text, kept.IsEmpty() ? L"0" : kept.GetString(), OptionFileOfKey(key));
  return kept;
}
