// UTF-16LE INI files to UTF-8 and back, surrogate values kept.
#include "host/win/IniEncoding.h"

#include <cstdint>

#include "host/win/TextConv.h"

namespace zhost {

namespace {

// The byte-order mark FF FE; IniEncodingOf compares against its two bytes and IniFileOfText starts
// its output with it.
const char kUtf16Bom[] = "\xFF\xFE";

// One UTF-16 unit as two bytes, low byte first; callers pass values below 0x10000.
void AppendUnit(std::string& out, uint32_t unit) {
  out += static_cast<char>(unit & 0xFF);
  out += static_cast<char>(unit >> 8);
}

// Values below 0x10000, surrogate values included, become one unit, so a lone surrogate read from
// a file is written back unchanged. Larger values become a pair: U+1F600 minus 0x10000 is 0xF600,
// giving 0xD83D then 0xDE00.
void AppendUtf16(std::string& out, uint32_t c) {
  if (c < 0x10000) {
    AppendUnit(out, c);
    return;
  }
  c -= 0x10000;
  AppendUnit(out, 0xD800 | (c >> 10));
  AppendUnit(out, 0xDC00 | (c & 0x3FF));
}

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The code point of the UTF-8 sequence at `i` (surrogate values accepted) and its length; 0 when
// the bytes there are no well-formed sequence.
size_t DecodeUtf8(const std::string& s, size_t i, uint32_t& c) {
  unsigned char b = static_cast<unsigned char>(s[i]);
  // The lead byte gives the length: 0xxxxxxx 1, 110xxxxx 2, 1110xxxx 3, 11110xxx 4; a continuation
  // byte or F8 and above gives 0.
  size_t length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
  if (length == 0 || i + length > s.size()) return 0;
  // The mask keeps the lead byte's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
  // four. For C3 A9 that is 0x03, then (0x03 << 6) | 0x29 = 0xE9.
  c = length == 1 ? b : b & (0xFF >> (length + 1));
  for (size_t k = 1; k < length; ++k) {
    unsigned char next = static_cast<unsigned char>(s[i + k]);
    if (!IsContinuation(next)) return 0;
    c = (c << 6) | (next & 0x3F);
  }
  // Overlong forms are refused: C0 80 decodes to 0, below the two-byte minimum 0x80. Surrogate
  // values are not checked, so ED A0 80 (0xD800) passes.
  static const uint32_t kMinimum[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < kMinimum[length] || c > 0x10FFFF) return 0;
  return length;
}

}  // namespace

IniEncoding IniEncodingOf(const std::string& fileBytes) {
  // A file shorter than two bytes, including an empty one, is EightBit.
  return fileBytes.compare(0, 2, kUtf16Bom) == 0 ? IniEncoding::Utf16Le : IniEncoding::EightBit;
}

std::string IniTextOfFile(const std::string& fileBytes, IniEncoding encoding) {
  if (encoding == IniEncoding::EightBit) return fileBytes;
  std::string out;
  // The BOM is skipped only when present, so Utf16Le bytes without one are decoded from the first
  // byte.
  size_t start = IniEncodingOf(fileBytes) == IniEncoding::Utf16Le ? 2 : 0;
  size_t units = (fileBytes.size() - start) / 2;
  auto unitAt = [&](size_t k) {
    return static_cast<uint32_t>(static_cast<unsigned char>(fileBytes[start + 2 * k])) |
           static_cast<uint32_t>(static_cast<unsigned char>(fileBytes[start + 2 * k + 1])) << 8;
  };
  for (size_t k = 0; k < units; ++k) {
    uint32_t u = unitAt(k);
    // A high surrogate followed by a low one makes one code point: D83D DE00 gives 0x10000 + (0x3D
    // << 10) + 0x200 = 0x1F600. A lone high or low surrogate falls through and keeps its own
    // value.
    if (u >= 0xD800 && u < 0xDC00 && k + 1 < units) {
      uint32_t low = unitAt(k + 1);
      if (low >= 0xDC00 && low < 0xE000) {
        AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
        ++k;
        continue;
      }
    }
    AppendUtf8(out, u);
  }
  return out;
}

std::string IniFileOfText(const std::string& utf8, IniEncoding encoding) {
  if (encoding == IniEncoding::EightBit) return utf8;
  std::string out = kUtf16Bom;
  for (size_t i = 0; i < utf8.size();) {
    uint32_t c = 0;
    size_t length = DecodeUtf8(utf8, i, c);
    if (length == 0) {
      // Edits only bring in well-formed text; a stray byte still gets a character of its own.
      AppendUtf16(out, 0xFFFD);
      ++i;
      continue;
    }
    AppendUtf16(out, c);
    i += length;
  }
  return out;
}

}  // namespace zhost
