// The host's drawing file format at the byte level: the constants (magic, version, section
// tags), the records a file is made of (header variables, classes, objects with their typed
// items) and the checksum. DrawingFormatWriter turns records into bytes, DrawingFormatReader
// checks bytes and gives the records back; docs/drawing-format.md describes the layout.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "host/db/MemoryFiler.h"

namespace zhost {

namespace drawing_format {

// 0x89 'Z' 'K' 'D' 'W' 'G' CR LF: a non-ASCII first byte and the line end catch text-mode
// transfers that would damage the file.
constexpr unsigned char kMagic[8] = {0x89, 'Z', 'K', 'D', 'W', 'G', 0x0D, 0x0A};
constexpr uint16_t kVersionMajor = 1;
constexpr uint16_t kVersionMinor = 0;
constexpr size_t kFileHeaderSize = 32;
constexpr size_t kTrailerSize = 16;
constexpr size_t kSectionHeaderSize = 12;  // tag and body length
constexpr uint32_t kSectionCount = 3;
// Section tags, in file order.
constexpr char kHeaderTag[4] = {'H', 'E', 'A', 'D'};
constexpr char kClassesTag[4] = {'C', 'L', 'A', 'S'};
constexpr char kObjectsTag[4] = {'O', 'B', 'J', 'S'};
constexpr char kTrailerTag[4] = {'T', 'R', 'L', 'R'};
// Object record flags.
constexpr uint8_t kObjectErased = 0x01;
// Files above this size are refused before they are read into memory.
constexpr uint64_t kMaxFileSize = uint64_t(1) << 31;
// The smallest encoded item: its type tag and a one-byte value.
constexpr size_t kMinItemSize = 2;
// The fixed part of an object record after its length field.
constexpr size_t kObjectRecordFixedSize = 4 + 8 + 8 + 1 + 4;

// Little-endian values at p (any alignment), as the file holds them.
template <class T>
inline void StoreLittleEndian(unsigned char* p, T v) {
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  if constexpr (sizeof v == 2) v = static_cast<T>(__builtin_bswap16(v));
  if constexpr (sizeof v == 4) v = static_cast<T>(__builtin_bswap32(v));
  if constexpr (sizeof v == 8) v = static_cast<T>(__builtin_bswap64(v));
#endif
  std::memcpy(p, &v, sizeof v);
}
inline void StoreDouble(unsigned char* p, double d) {
  uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  StoreLittleEndian(p, bits);
}

// The same values appended to a byte string.
inline void PutU8(std::string& out, uint8_t v) { out += static_cast<char>(v); }
inline void PutLittleEndian(std::string& out, uint64_t v, int size) {
  unsigned char bytes[8];
  StoreLittleEndian(bytes, v);
  out.append(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size));
}
inline void PutU16(std::string& out, uint16_t v) { PutLittleEndian(out, v, 2); }
inline void PutU32(std::string& out, uint32_t v) { PutLittleEndian(out, v, 4); }
inline void PutU64(std::string& out, uint64_t v) { PutLittleEndian(out, v, 8); }
inline void PutDouble(std::string& out, double d) {
  uint64_t bits;
  std::memcpy(&bits, &d, sizeof bits);
  PutU64(out, bits);
}
void PutText(std::string& out, const std::wstring& text);
void PutText(std::string& out, const wchar_t* text, size_t length);
inline void PutBlob(std::string& out, const void* data, size_t size) {
  PutU32(out, static_cast<uint32_t>(size));
  out.append(static_cast<const char*>(data), size);
}

// Little-endian values at p (any alignment): one load each on a little-endian processor.
template <class T>
inline T LoadLittleEndian(const unsigned char* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
#if __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  if constexpr (sizeof v == 2) v = static_cast<T>(__builtin_bswap16(v));
  if constexpr (sizeof v == 4) v = static_cast<T>(__builtin_bswap32(v));
  if constexpr (sizeof v == 8) v = static_cast<T>(__builtin_bswap64(v));
#endif
  return v;
}
inline uint16_t LoadU16(const unsigned char* p) { return LoadLittleEndian<uint16_t>(p); }
inline uint32_t LoadU32(const unsigned char* p) { return LoadLittleEndian<uint32_t>(p); }
inline uint64_t LoadU64(const unsigned char* p) { return LoadLittleEndian<uint64_t>(p); }
inline double LoadDouble(const unsigned char* p) {
  const uint64_t bits = LoadU64(p);
  double d;
  std::memcpy(&d, &bits, sizeof d);
  return d;
}

// A bounded little-endian cursor over data[pos, end): each read is false (and moves nothing)
// when the value would run past end.
struct Cursor {
  const unsigned char* data;
  size_t pos, end;

  size_t left() const { return end - pos; }
  bool u8(uint8_t& v) {
    if (left() < 1) return false;
    v = data[pos++];
    return true;
  }
  bool u16(uint16_t& v) {
    if (left() < 2) return false;
    v = LoadU16(data + pos);
    pos += 2;
    return true;
  }
  bool u32(uint32_t& v) {
    if (left() < 4) return false;
    v = LoadU32(data + pos);
    pos += 4;
    return true;
  }
  bool u64(uint64_t& v) {
    if (left() < 8) return false;
    v = LoadU64(data + pos);
    pos += 8;
    return true;
  }
  bool f64(double& d) {
    uint64_t bits;
    if (!u64(bits)) return false;
    std::memcpy(&d, &bits, sizeof d);
    return true;
  }
  // The bytes of a length-prefixed value (text or binary) without copying them.
  bool span(const unsigned char*& bytes, uint32_t& n) {
    const size_t at = pos;
    if (!u32(n)) return false;
    if (n > left()) {
      pos = at;
      return false;
    }
    bytes = data + pos;
    pos += n;
    return true;
  }
};

}  // namespace drawing_format

// One header variable: its upper-case name and one typed value.
struct DrawingHeaderVariable {
  std::wstring name;
  FilerItem value;
};

// One class of the class list. Objects refer to classes by their index in the list.
struct DrawingClassEntry {
  std::wstring name, dxfName, appName;
  int32_t proxyFlags = 0;
  int32_t dwgVersion = 0;
  int32_t maintVersion = 0;
  bool isEntity = false;
};

// One object: its class, handle, owner, erased state and the items its dwgOutFields filed. Ids
// among the items carry the referenced handle in FilerItem::handle (null for a null id).
struct DrawingObjectRecord {
  uint32_t classIndex = 0;
  uint64_t handle = 0;
  uint64_t owner = 0;
  bool erased = false;
  std::vector<FilerItem> items;
};

// CRC-32 (the IEEE polynomial, reflected, as zip and PNG use it).
uint32_t DrawingChecksum(const unsigned char* data, size_t size);
// The same in pieces: the checksum of bytes that follow bytes whose checksum is given, and the
// checksum of two runs of bytes from the checksums of each (the second secondSize bytes long).
uint32_t DrawingChecksumUpdate(uint32_t checksum, const unsigned char* data, size_t size);
uint32_t DrawingChecksumCombine(uint32_t first, uint32_t second, uint64_t secondSize);

// Sets the length fields and the trailer checksum of a file's bytes to match the bytes (what
// the writer does last). Bytes shorter than a header and trailer are left alone.
void SealDrawingFrame(std::string& bytes);

// Wide text <-> UTF-8 as the file keeps it. Encoding replaces values that are no Unicode scalar
// (surrogates, above U+10FFFF) with U+FFFD; decoding refuses malformed UTF-8 (false).
void AppendUtf8(std::string& out, const std::wstring& text);
void AppendUtf8(std::string& out, const wchar_t* text, size_t length);
bool DecodeUtf8(const unsigned char* data, size_t size, std::wstring& text);
// The same into out, which has room for size characters (UTF-8 takes at least a byte for
// each); the number written in length.
bool DecodeUtf8(const unsigned char* data, size_t size, wchar_t* out, size_t& length);
// Whether the bytes are UTF-8 that DecodeUtf8 accepts (nothing is decoded).
bool IsValidUtf8(const unsigned char* data, size_t size);

}  // namespace zhost
