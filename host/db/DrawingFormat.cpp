// The drawing format's checksum and its text encoding.
#include "host/db/DrawingFormat.h"

#include <array>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace zhost {

namespace {

// Eight tables: table[k][b] is the CRC of byte b followed by k zero bytes, so eight bytes are
// folded in per step instead of one (the same checksum, several times faster).
using CrcTables = std::array<std::array<uint32_t, 256>, 8>;

CrcTables MakeCrcTables() {
  CrcTables t{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    t[0][n] = c;
  }
  for (uint32_t n = 0; n < 256; ++n)
    for (int k = 1; k < 8; ++k) t[k][n] = (t[k - 1][n] >> 8) ^ t[0][t[k - 1][n] & 0xFF];
  return t;
}

bool IsScalar(uint32_t cp) { return cp < 0xD800 || (cp > 0xDFFF && cp <= 0x10FFFF); }


// The same CRC over whole 16-byte blocks (at least four) with carry-less multiplication, which
// folds 64 bytes a step: the method and the constants for this polynomial are those of Intel's
// "Fast CRC Computation for Generic Polynomials Using PCLMULQDQ". crc is the running value
// (inverted, as in the table loop).
#if defined(__x86_64__)
#define ZHOST_FOLD_TARGET __attribute__((target("pclmul,sse4.1")))

ZHOST_FOLD_TARGET inline __m128i Load16(const unsigned char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

// a folded over 128 bits by the constants k, with the next block added.
ZHOST_FOLD_TARGET inline __m128i Fold16(__m128i a, __m128i k, __m128i next) {
  const __m128i lo = _mm_clmulepi64_si128(a, k, 0x00);
  return _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(a, k, 0x11), next), lo);
}

ZHOST_FOLD_TARGET uint32_t FoldCrc(const unsigned char* buf, size_t len, uint32_t crc) {
  alignas(16) static const uint64_t k1k2[] = {0x0154442bd4, 0x01c6e41596};
  alignas(16) static const uint64_t k3k4[] = {0x01751997d0, 0x00ccaa009e};
  alignas(16) static const uint64_t k5k0[] = {0x0163cd6124, 0x0000000000};
  alignas(16) static const uint64_t poly[] = {0x01db710641, 0x01f7011641};
  __m128i x1 = Load16(buf), x2 = Load16(buf + 16), x3 = Load16(buf + 32), x4 = Load16(buf + 48);
  x1 = _mm_xor_si128(x1, _mm_cvtsi32_si128(static_cast<int>(crc)));
  __m128i x0 = _mm_load_si128(reinterpret_cast<const __m128i*>(k1k2));
  buf += 64;
  len -= 64;
  while (len >= 64) {
    x1 = Fold16(x1, x0, Load16(buf));
    x2 = Fold16(x2, x0, Load16(buf + 16));
    x3 = Fold16(x3, x0, Load16(buf + 32));
    x4 = Fold16(x4, x0, Load16(buf + 48));
    buf += 64;
    len -= 64;
  }
  // Four lanes into one, then the remaining blocks of 16.
  x0 = _mm_load_si128(reinterpret_cast<const __m128i*>(k3k4));
  x1 = Fold16(x1, x0, x2);
  x1 = Fold16(x1, x0, x3);
  x1 = Fold16(x1, x0, x4);
  while (len >= 16) {
    x1 = Fold16(x1, x0, Load16(buf));
    buf += 16;
    len -= 16;
  }
  // 128 bits to 64, then the Barrett reduction to 32.
  x2 = _mm_clmulepi64_si128(x1, x0, 0x10);
  x3 = _mm_setr_epi32(~0, 0, ~0, 0);
  x1 = _mm_xor_si128(_mm_srli_si128(x1, 8), x2);
  x0 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(k5k0));
  x2 = _mm_srli_si128(x1, 4);
  x1 = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(x1, x3), x0, 0x00), x2);
  x0 = _mm_load_si128(reinterpret_cast<const __m128i*>(poly));
  x2 = _mm_clmulepi64_si128(_mm_and_si128(x1, x3), x0, 0x10);
  x2 = _mm_clmulepi64_si128(_mm_and_si128(x2, x3), x0, 0x00);
  return static_cast<uint32_t>(_mm_extract_epi32(_mm_xor_si128(x1, x2), 1));
}

#undef ZHOST_FOLD_TARGET

bool CanFold() {
  static const bool can = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
  return can;
}
#endif

}  // namespace

uint32_t DrawingChecksumUpdate(uint32_t checksum, const unsigned char* data, size_t size) {
  static const CrcTables t = MakeCrcTables();
  uint32_t crc = checksum ^ 0xFFFFFFFFu;
  size_t i = 0;
#if defined(__x86_64__)
  if (size >= 64 && CanFold()) {
    i = size & ~size_t(15);
    crc = FoldCrc(data, i, crc);
  }
#endif
  for (; i + 8 <= size; i += 8) {
    const uint32_t lo = crc ^ (uint32_t(data[i]) | uint32_t(data[i + 1]) << 8 | uint32_t(data[i + 2]) << 16 |
                               uint32_t(data[i + 3]) << 24);
    crc = t[7][lo & 0xFF] ^ t[6][(lo >> 8) & 0xFF] ^ t[5][(lo >> 16) & 0xFF] ^ t[4][lo >> 24] ^ t[3][data[i + 4]] ^
          t[2][data[i + 5]] ^ t[1][data[i + 6]] ^ t[0][data[i + 7]];
  }
  for (; i < size; ++i) crc = t[0][(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

uint32_t DrawingChecksum(const unsigned char* data, size_t size) { return DrawingChecksumUpdate(0, data, size); }

namespace {

// Products modulo the CRC's polynomial, in its reflected bit order (bit 31 is x^0).
uint32_t MultiplyModPoly(uint32_t a, uint32_t b) {
  uint32_t product = 0;
  for (uint32_t m = 1u << 31; m != 0; m >>= 1) {
    if (a & m) product ^= b;
    b = (b & 1) ? (b >> 1) ^ 0xEDB88320u : b >> 1;
  }
  return product;
}

// x to the power of 8 * bytes, modulo the polynomial: what a checksum is multiplied by when
// that many bytes follow it.
uint32_t ShiftByBytes(uint64_t bytes) {
  uint32_t result = 1u << 31;      // x^0
  uint32_t square = 1u << 23;      // x^8, one byte
  for (; bytes != 0; bytes >>= 1) {
    if (bytes & 1) result = MultiplyModPoly(square, result);
    square = MultiplyModPoly(square, square);
  }
  return result;
}

}  // namespace

uint32_t DrawingChecksumCombine(uint32_t first, uint32_t second, uint64_t secondSize) {
  return MultiplyModPoly(ShiftByBytes(secondSize), first) ^ second;
}

void SealDrawingFrame(std::string& bytes) {
  namespace df = drawing_format;
  if (bytes.size() < df::kFileHeaderSize + df::kTrailerSize) return;
  auto put = [&bytes](size_t at, uint64_t value, int size) {
    for (int k = 0; k < size; ++k) bytes[at + k] = static_cast<char>((value >> (8 * k)) & 0xFF);
  };
  const size_t trailer = bytes.size() - df::kTrailerSize;
  put(16, bytes.size(), 8);
  put(trailer + 8, bytes.size(), 8);
  put(trailer + 4, DrawingChecksum(reinterpret_cast<const unsigned char*>(bytes.data()), trailer + 4), 4);
}

void AppendUtf8(std::string& out, const std::wstring& text) { AppendUtf8(out, text.data(), text.size()); }

void AppendUtf8(std::string& out, const wchar_t* text, size_t length) {
  for (size_t k = 0; k < length; ++k) {
    uint32_t cp = static_cast<uint32_t>(text[k]);
    if (!IsScalar(cp)) cp = 0xFFFD;
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }
}

namespace {

// Decodes UTF-8, giving each code point to emit; false for malformed input.
template <class Emit>
bool ForEachCodePoint(const unsigned char* data, size_t size, Emit emit) {
  size_t i = 0;
  while (i < size) {
    const unsigned char lead = data[i];
    if (lead < 0x80) {
      emit(lead);
      ++i;
      continue;
    }
    size_t extra = 0;
    uint32_t cp = 0, min = 0;
    if ((lead & 0xE0) == 0xC0) {
      extra = 1, cp = lead & 0x1F, min = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2, cp = lead & 0x0F, min = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3, cp = lead & 0x07, min = 0x10000;
    } else {
      return false;
    }
    if (size - i <= extra) return false;
    for (size_t k = 1; k <= extra; ++k) {
      const unsigned char c = data[i + k];
      if ((c & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms would let two byte sequences mean the same text.
    if (cp < min || !IsScalar(cp)) return false;
    emit(cp);
    i += extra + 1;
  }
  return true;
}

}  // namespace

bool DecodeUtf8(const unsigned char* data, size_t size, wchar_t* out, size_t& length) {
  size_t n = 0;
  const bool ok = ForEachCodePoint(data, size, [out, &n](uint32_t cp) { out[n++] = static_cast<wchar_t>(cp); });
  length = n;
  return ok;
}

bool DecodeUtf8(const unsigned char* data, size_t size, std::wstring& text) {
  // Written in place into room for the longest outcome, then cut to what it is.
  text.resize(size);
  size_t length = 0;
  if (!DecodeUtf8(data, size, &text[0], length)) {
    text.clear();
    return false;
  }
  text.resize(length);
  return true;
}

bool IsValidUtf8(const unsigned char* data, size_t size) {
  return ForEachCodePoint(data, size, [](uint32_t) {});
}

namespace drawing_format {

void PutText(std::string& out, const wchar_t* text, size_t length) {
  // The length goes before the text: reserve its place, append, then fill it in.
  const size_t at = out.size();
  PutU32(out, 0);
  const size_t start = out.size();
  AppendUtf8(out, text, length);
  const uint32_t n = static_cast<uint32_t>(out.size() - start);
  for (int k = 0; k < 4; ++k) out[at + k] = static_cast<char>((n >> (8 * k)) & 0xFF);
}

void PutText(std::string& out, const std::wstring& text) { PutText(out, text.data(), text.size()); }

}  // namespace drawing_format

}  // namespace zhost
