// The colour dialog answered by the script, and the "%color" answers.
#include "host/mfc/ColorDialog.h"

#include <cwchar>

#include "host/gi/AciColors.h"
#include "host/mfc/ScriptActions.h"
#include "host/mfc/Transcript.h"
#include "host/win/TextCase.h"

namespace {

// Gives the decimal "R,G,B" form used in the transcript, e.g. RGB(255,128,0) becomes "255,128,0".
std::wstring RgbText(COLORREF c) {
  return std::to_wstring(GetRValue(c)) + L"," + std::to_wstring(GetGValue(c)) + L"," + std::to_wstring(GetBValue(c));
}

// A whole number in [low, high] with blanks around it.
bool ReadInt(const std::wstring& text, int low, int high, int& value) {
  const wchar_t* p = text.c_str();
  while (*p == L' ' || *p == L'\t') ++p;
  wchar_t* end = nullptr;
  // When end == p no digit was read, so an empty or all-blank text is refused instead of being
  // read as 0.
  long v = std::wcstol(p, &end, 10);
  if (end == p) return false;
  while (*end == L' ' || *end == L'\t') ++end;
  // Anything but blanks after the number, as in "12a" or "1.5", is refused, and so is a value
  // outside [low, high].
  if (*end || v < low || v > high) return false;
  value = static_cast<int>(v);
  return true;
}

}  // namespace

namespace zhost {

bool ParseColorAnswer(const std::wstring& text, ColorAnswer& answer) {
  // Resetting first means a failed parse never leaves fields from an earlier answer.
  answer = ColorAnswer();
  std::wstring t = text;
  size_t b = t.find_first_not_of(L" \t"), e = t.find_last_not_of(L" \t");
  // An all-blank text becomes empty, which ReadInt then refuses.
  t = b == std::wstring::npos ? std::wstring() : t.substr(b, e - b + 1);
  if (EqualsNoCase(t, L"cancel")) {
    answer.cancel = true;
    return true;
  }
  // The second comma is searched only after a first one; "10,20,30" gives c1 = 2 and c2 = 5.
  size_t c1 = t.find(L','), c2 = c1 == std::wstring::npos ? c1 : t.find(L',', c1 + 1);
  // With no comma the text is an index, and 0 and 256 are allowed here so the editor's index
  // dialog can take ByBlock and ByLayer.
  if (c1 == std::wstring::npos) return ReadInt(t, 0, 256, answer.index);
  // Exactly two commas are required, so "1,2" and "1,2,3,4" are refused.
  if (c2 == std::wstring::npos || t.find(L',', c2 + 1) != std::wstring::npos) return false;
  answer.rgb = true;
  return ReadInt(t.substr(0, c1), 0, 255, answer.r) && ReadInt(t.substr(c1 + 1, c2 - c1 - 1), 0, 255, answer.g) &&
         ReadInt(t.substr(c2 + 1), 0, 255, answer.b);
}

bool TakeColorAnswer(const std::wstring& label, const std::function<std::wstring(const ColorAnswer&)>& accept) {
  std::wstring text;
  // Each pass takes one queued "%color" answer, and running out of answers ends the loop as a
  // cancel.
  while (TakeScriptAnswer(L"color", text)) {
    ColorAnswer answer;
    // A text that does not parse is refused without calling accept.
    std::wstring refusal = ParseColorAnswer(text, answer) ? std::wstring() : L"it is no colour";
    if (refusal.empty() && answer.cancel) break;
    if (refusal.empty()) refusal = accept(answer);
    if (refusal.empty()) return true;
    // A refused answer is logged and the next queued answer is tried, so a script can follow a bad
    // answer with a good one.
    TranscriptLine(label + L" " + Quoted(text) + L" refused: " + refusal + L".");
  }
  TranscriptLine(label + L" cancelled");
  return false;
}

}  // namespace zhost

BOOL ChooseColorW(CHOOSECOLORW* choose) {
  if (!choose) return FALSE;
  const std::wstring label = L"[color]";
  // Without CC_RGBINIT, rgbResult is not an input, so black is reported as the current colour.
  zhost::TranscriptLine(label + L" current " + RgbText(choose->Flags & CC_RGBINIT ? choose->rgbResult : 0));
  COLORREF chosen = 0;
  bool taken = zhost::TakeColorAnswer(label, [&](const zhost::ColorAnswer& a) -> std::wstring {
    if (a.rgb) {
      chosen = RGB(a.r, a.g, a.b);
      return std::wstring();
    }
    // The parser lets 0 and 256 through, but a plain RGB dialog has no ByBlock or ByLayer, so they
    // are refused.
    if (a.index < 1 || a.index > 255) return L"ByBlock and ByLayer are no colours here";
    zhost::Rgb c = zhost::AciToRgb(a.index, true);
    chosen = RGB(c.r, c.g, c.b);
    return std::wstring();
  });
  // rgbResult is written only after an answer is taken, so a cancel leaves the caller's colour
  // unchanged.
  if (!taken) return FALSE;
  choose->rgbResult = chosen;
  zhost::TranscriptLine(label + L" -> " + RgbText(chosen));
  return TRUE;
}

CColorDialog::CColorDialog(COLORREF initial, DWORD flags, CWnd* parent) {
  m_cc.hwndOwner = parent ? parent->m_hWnd : nullptr;
  m_cc.rgbResult = initial;
  m_cc.lpCustColors = m_custom;
  // CC_RGBINIT is always added so the initial colour is what the dialog shows first.
  m_cc.Flags = flags | CC_RGBINIT;
}

INT_PTR CColorDialog::DoModal() { return ChooseColorW(&m_cc) ? IDOK : IDCANCEL; }
