// Locale-independent case folding for names (sections, keys, module file names).
#include "host/win/TextCase.h"

namespace zhost {

wchar_t FoldCase(wchar_t ch) {
  unsigned c = static_cast<unsigned>(ch);
  // ASCII capitals fold by adding 32, so 'A' (0x41) becomes 'a' (0x61); every other code point
  // below 0xC0 stays as it is.
  if (c >= 'A' && c <= 'Z') return static_cast<wchar_t>(c + 32);
  if (c < 0xC0) return ch;
  if (c <= 0xDE && c != 0xD7) return static_cast<wchar_t>(c + 32);  // Latin-1 letters
  // In these ranges capital and small letters alternate, so a capital maps to the next code point:
  // 0x100 becomes 0x101. The later ranges pair odd with even instead.
  if (c >= 0x100 && c <= 0x137 && (c & 1) == 0) return static_cast<wchar_t>(c + 1);
  if (c >= 0x139 && c <= 0x148 && (c & 1) == 1) return static_cast<wchar_t>(c + 1);
  if (c >= 0x14A && c <= 0x177 && (c & 1) == 0) return static_cast<wchar_t>(c + 1);
  if (c == 0x178) return static_cast<wchar_t>(0xFF);
  if (c >= 0x179 && c <= 0x17E && (c & 1) == 1) return static_cast<wchar_t>(c + 1);
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return static_cast<wchar_t>(c + 32);  // Greek
  if (c >= 0x410 && c <= 0x42F) return static_cast<wchar_t>(c + 32);                // Cyrillic
  // This block sits 80 code points below its lower-case forms: 0x401 becomes 0x451.
  if (c >= 0x400 && c <= 0x40F) return static_cast<wchar_t>(c + 80);
  return ch;
}

bool EqualsNoCase(const std::wstring& a, const std::wstring& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (FoldCase(a[i]) != FoldCase(b[i])) return false;
  return true;
}

int CompareNoCase(const std::wstring& a, const std::wstring& b) {
  size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    wchar_t x = FoldCase(a[i]), y = FoldCase(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  // With a common prefix the shorter string sorts first: "ab" against "abc" gives -1.
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace zhost
