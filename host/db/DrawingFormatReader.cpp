// Checking and reading the bytes of a drawing file.
#include "host/db/DrawingFormatReader.h"

#include <cstring>

#include "host/win/WideFormat.h"

namespace zhost {

namespace df = drawing_format;

namespace {

using df::Cursor;

// A length-prefixed text, decoded.
bool ReadText(Cursor& c, std::wstring& s) {
  const unsigned char* bytes = nullptr;
  uint32_t n = 0;
  // span yields a pointer into the data and the declared length, and DecodeUtf8 runs only once
  // that span is known to lie inside the cursor's range; the text fails both when it runs past the
  // end and when it is not valid UTF-8.
  return c.span(bytes, n) && DecodeUtf8(bytes, n, s);
}

// Gives the suffix for error messages, for example offset 52 gives " (at byte 52)".
std::wstring At(size_t offset) { return FormatWide(L" (at byte %llu)", static_cast<unsigned long long>(offset)); }

// Returns false so that callers can set the message and fail in a single return statement.
bool Fail(std::wstring& error, const std::wstring& text) {
  error = text;
  return false;
}

}  // namespace

namespace {

// Reads one item into *item, or with item null only checks it (no allocation).
bool ScanItem(const unsigned char* data, size_t& pos, size_t end, FilerItem* item, std::wstring& error) {
  // The cursor works on a copy of pos, and pos is written back only after the whole item has been
  // read, so a failed item leaves pos at its tag byte.
  Cursor c{data, pos, end};
  const size_t start = pos;
  uint8_t tag;
  if (!c.u8(tag)) return Fail(error, L"an object's items end early" + At(start));
  // When only checking, every write goes into scratch. When decoding, *item is reset first so that
  // a string or byte vector from an earlier use does not carry over.
  FilerItem scratch;
  FilerItem& it = item ? *item : scratch;
  if (item) *item = FilerItem();
  const FilerItemType type = static_cast<FilerItemType>(tag);
  it.type = type;
  bool ok = true;
  uint8_t b = 0;
  uint16_t w = 0;
  uint32_t l = 0;
  uint64_t q = 0;
  const unsigned char* bytes = nullptr;
  switch (type) {
    case FilerItemType::kBoolean:
      ok = c.u8(b);
      // Only 0 and 1 are accepted, which are the only two values AppendItem files for a Boolean.
      if (ok && b > 1) return Fail(error, L"a Boolean item holds a value other than 0 or 1" + At(start));
      it.i = b;
      it.u = b;
      break;
    // The signed kinds sign-extend through the cast: for example, byte 0xFF gives i = -1 and a
    // 16-bit 0xFFFE gives i = -2.
    case FilerItemType::kInt8: ok = c.u8(b); it.i = static_cast<int8_t>(b); break;
    case FilerItemType::kUInt8: ok = c.u8(b); it.u = b; break;
    case FilerItemType::kInt16: ok = c.u16(w); it.i = static_cast<int16_t>(w); break;
    case FilerItemType::kUInt16: ok = c.u16(w); it.u = w; break;
    case FilerItemType::kInt32: ok = c.u32(l); it.i = static_cast<int32_t>(l); break;
    case FilerItemType::kUInt32: ok = c.u32(l); it.u = l; break;
    case FilerItemType::kInt64: ok = c.u64(q); it.i = static_cast<int64_t>(q); break;
    case FilerItemType::kUInt64: ok = c.u64(q); it.u = q; break;
    case FilerItemType::kDouble: ok = c.f64(it.d[0]); break;
    case FilerItemType::kPoint2d:
    case FilerItemType::kVector2d: ok = c.f64(it.d[0]) && c.f64(it.d[1]); break;
    case FilerItemType::kPoint3d:
    case FilerItemType::kVector3d:
    case FilerItemType::kScale3d: ok = c.f64(it.d[0]) && c.f64(it.d[1]) && c.f64(it.d[2]); break;
    case FilerItemType::kString:
      // Without an item the text is only validated, so checking allocates nothing. The length goes
      // into l.
      if (!c.span(bytes, l) || !(item ? DecodeUtf8(bytes, l, it.s) : IsValidUtf8(bytes, l)))
        return Fail(error, L"a String item is longer than its object or no valid UTF-8" + At(start));
      break;
    case FilerItemType::kBinaryChunk:
    case FilerItemType::kBytes:
      if (!c.span(bytes, l)) return Fail(error, L"a binary item is longer than its object" + At(start));
      // The bytes are copied only when decoding.
      if (item) it.bytes.assign(bytes, bytes + l);
      break;
    case FilerItemType::kHandle:
    case FilerItemType::kHardOwnershipId:
    case FilerItemType::kSoftOwnershipId:
    case FilerItemType::kHardPointerId:
    case FilerItemType::kSoftPointerId:
      ok = c.u64(q);
      // The id kinds keep just the raw 64-bit handle; nothing is resolved to an object here.
      it.handle = AcDbHandle(q);
      break;
    default:
      // kAddress has no case, so its tag lands here as unknown; AppendItem never files one.
      return Fail(error, FormatWide(L"unknown item type %u", static_cast<unsigned>(tag)) + At(start));
  }
  // ok is false only when a fixed-size value would read past end.
  if (!ok) return Fail(error, std::wstring(L"a ") + FilerItemTypeName(type) + L" item runs past its object" + At(start));
  pos = c.pos;
  return true;
}

}  // namespace

bool ReadDrawingItem(const unsigned char* data, size_t& pos, size_t end, FilerItem& item, std::wstring& error) {
  return ScanItem(data, pos, end, &item, error);
}

namespace {

// SkipDrawingItem, inlined into the record loop.
inline bool SkipItem(const unsigned char* data, size_t& pos, size_t end, std::wstring& error) {
  // The common items are passed over here; anything else, and every fault (for its message),
  // goes through the full check.
  if (pos < end) {
    // Reads the tag byte directly. size is the length of the value after the tag. Booleans, binary
    // items and unknown tags keep size 0 and take the full check.
    size_t size = 0;
    switch (static_cast<FilerItemType>(data[pos])) {
      case FilerItemType::kInt8:
      case FilerItemType::kUInt8: size = 1; break;
      case FilerItemType::kInt16:
      case FilerItemType::kUInt16: size = 2; break;
      case FilerItemType::kInt32:
      case FilerItemType::kUInt32: size = 4; break;
      case FilerItemType::kInt64:
      case FilerItemType::kUInt64:
      case FilerItemType::kDouble:
      case FilerItemType::kHandle:
      case FilerItemType::kHardOwnershipId:
      case FilerItemType::kSoftOwnershipId:
      case FilerItemType::kHardPointerId:
      case FilerItemType::kSoftPointerId: size = 8; break;
      case FilerItemType::kPoint2d:
      case FilerItemType::kVector2d: size = 16; break;
      case FilerItemType::kPoint3d:
      case FilerItemType::kVector3d:
      case FilerItemType::kScale3d: size = 24; break;
      case FilerItemType::kString: {
        // Starts after the tag. A text that is too long or invalid breaks out with size 0, so
        // ScanItem reads it again to produce the message.
        Cursor c{data, pos + 1, end};
        const unsigned char* bytes = nullptr;
        uint32_t n = 0;
        if (c.span(bytes, n) && IsValidUtf8(bytes, n)) {
          pos = c.pos;
          return true;
        }
        break;
      }
      default: break;
    }
    // Needs the tag plus size bytes before end. Example: a kInt32 at pos 10 with end 15 gives 5 >
    // 4, so pos becomes 15. With end 14 it falls through, and ScanItem reports the overrun.
    if (size != 0 && end - pos > size) {
      pos += 1 + size;
      return true;
    }
  }
  // This also covers pos == end, which ScanItem reports as items ending early.
  return ScanItem(data, pos, end, nullptr, error);
}

}  // namespace

bool SkipDrawingItem(const unsigned char* data, size_t& pos, size_t end, std::wstring& error) {
  return SkipItem(data, pos, end, error);
}

bool DrawingFormatReader::open(const unsigned char* data, size_t size, std::wstring& error) {
  data_ = data;
  size_ = size;
  if (size < sizeof df::kMagic || std::memcmp(data, df::kMagic, sizeof df::kMagic) != 0)
    return Fail(error, L"not a drawing file of this program (bad magic)");
  // The fixed reads of the header fields and the trailer below rely on this length check and do
  // not test their results.
  if (size < df::kFileHeaderSize + df::kTrailerSize)
    return Fail(error, L"the drawing file is truncated (shorter than its header and trailer)");
  Cursor c{data, sizeof df::kMagic, size};
  uint16_t major = 0;
  uint32_t flags = 0, sections = 0, reserved = 0;
  uint64_t length = 0;
  c.u16(major);
  c.u16(minor_);
  c.u32(flags);
  c.u64(length);
  c.u32(sections);
  c.u32(reserved);
  // Only the major version must match. The minor version is kept for versionMinor() and is not
  // checked.
  if (major != df::kVersionMajor)
    return Fail(error, FormatWide(L"unsupported drawing file version %u.%u (this program reads version %u)",
                                  unsigned(major), unsigned(minor_), unsigned(df::kVersionMajor)));
  // The stored length must equal the real size exactly. The message says "truncated" when the
  // header claims more bytes than the file has.
  if (length != size)
    return Fail(error, FormatWide(L"the drawing file is %s: its header gives %llu bytes, the file has %llu",
                                  length > size ? L"truncated" : L"longer than written",
                                  static_cast<unsigned long long>(length), static_cast<unsigned long long>(size)));
  // The trailer holds a 4-byte tag, then the checksum at +4, then the file length at +8.
  const size_t trailer = size - df::kTrailerSize;
  Cursor t{data, trailer + 4, size};
  uint32_t crc = 0;
  uint64_t trailerLength = 0;
  t.u32(crc);
  t.u64(trailerLength);
  if (std::memcmp(data + trailer, df::kTrailerTag, 4) != 0 || trailerLength != size)
    return Fail(error, L"the drawing file has no valid trailer (truncated or damaged)");
  // The checksum covers everything up to and including the trailer tag. It is tested before the
  // flags so that a damaged file is reported as damaged.
  if (DrawingChecksum(data, trailer + 4) != crc) return Fail(error, L"checksum mismatch: the drawing file is damaged");
  if (flags != 0 || reserved != 0 || sections != df::kSectionCount)
    return Fail(error, L"the drawing file's header has unknown flags or section counts");

  // The sections must tile the space between the file header and the trailer exactly.
  const char* tags[] = {df::kHeaderTag, df::kClassesTag, df::kObjectsTag};
  Section* parts[] = {&header_, &classes_, &objects_};
  // Bounding the cursor at the trailer keeps the sections out of it.
  Cursor s{data, df::kFileHeaderSize, trailer};
  for (int k = 0; k < 3; ++k) {
    const size_t at = s.pos;
    uint64_t bodyLength = 0;
    // The tags must come in the fixed order: header, classes, objects.
    if (s.left() < df::kSectionHeaderSize || std::memcmp(data + s.pos, tags[k], 4) != 0)
      return Fail(error, std::wstring(L"the drawing file lacks its ") + (k == 0 ? L"header" : k == 1 ? L"class" : L"object") +
                             L" section" + At(at));
    s.pos += 4;
    s.u64(bodyLength);
    // The 64-bit length is compared before the cast and the addition, so a huge value cannot wrap
    // s.pos.
    if (bodyLength > s.left()) return Fail(error, L"a section of the drawing file is longer than the file" + At(at));
    parts[k]->begin = s.pos;
    parts[k]->end = s.pos + static_cast<size_t>(bodyLength);
    s.pos = parts[k]->end;
  }
  // The three sections must end exactly at the trailer.
  if (s.pos != trailer) return Fail(error, L"unknown data between the sections and the trailer of the drawing file");

  Cursor o{data, objects_.begin, objects_.end};
  if (!o.u32(objectCount_)) return Fail(error, L"the object section is empty" + At(objects_.begin));
  // Each record needs at least its length field and fixed part. A larger count cannot fit, so the
  // loop over records is bounded by the file's size.
  if (objectCount_ > o.left() / (4 + df::kObjectRecordFixedSize))
    return Fail(error, FormatWide(L"the drawing file claims %u objects, more than its size can hold", objectCount_));
  firstObject_ = o.pos;
  // Sets objectPos_ to the first record and resets the read count.
  rewindObjects();
  return true;
}

bool DrawingFormatReader::readHeader(std::vector<DrawingHeaderVariable>& variables, std::wstring& error) {
  // On failure, variables keeps the ones read before the fault.
  variables.clear();
  Cursor c{data_, header_.begin, header_.end};
  uint32_t count = 0;
  if (!c.u32(count)) return Fail(error, L"the header section is empty");
  // A variable takes at least a name length and an item.
  if (count > c.left() / (4 + df::kMinItemSize))
    return Fail(error, FormatWide(L"the header claims %u variables, more than its size can hold", count));
  variables.reserve(count);
  for (uint32_t k = 0; k < count; ++k) {
    DrawingHeaderVariable v;
    const size_t at = c.pos;
    if (!ReadText(c, v.name)) return Fail(error, L"a header variable's name is damaged" + At(at));
    // ReadDrawingItem has already set the error.
    if (!ReadDrawingItem(data_, c.pos, c.end, v.value, error)) return false;
    variables.push_back(std::move(v));
  }
  if (c.left() != 0) return Fail(error, L"unknown data after the header variables" + At(c.pos));
  return true;
}

bool DrawingFormatReader::readClasses(std::vector<DrawingClassEntry>& classes, std::wstring& error) {
  classes.clear();
  Cursor c{data_, classes_.begin, classes_.end};
  uint32_t count = 0;
  if (!c.u32(count)) return Fail(error, L"the class section is empty");
  // 25 bytes, the smallest possible class: three empty texts with 4-byte lengths, three 32-bit
  // fields and the entity byte.
  constexpr size_t kMinClass = 3 * 4 + 3 * 4 + 1;
  if (count > c.left() / kMinClass)
    return Fail(error, FormatWide(L"the class list claims %u classes, more than its size can hold", count));
  classes.reserve(count);
  for (uint32_t k = 0; k < count; ++k) {
    DrawingClassEntry e;
    const size_t at = c.pos;
    uint32_t flags = 0, dwg = 0, maint = 0;
    uint8_t entity = 0;
    if (!ReadText(c, e.name) || !ReadText(c, e.dxfName) || !ReadText(c, e.appName) || !c.u32(flags) || !c.u32(dwg) || !c.u32(maint) ||
        !c.u8(entity) || entity > 1 || e.name.empty())
      return Fail(error, FormatWide(L"class %u of the class list is damaged", k) + At(at));
    // The fields are stored unsigned and read back as signed, which mirrors the writer's casts.
    e.proxyFlags = static_cast<int32_t>(flags);
    e.dwgVersion = static_cast<int32_t>(dwg);
    e.maintVersion = static_cast<int32_t>(maint);
    e.isEntity = entity == 1;
    classes.push_back(std::move(e));
  }
  if (c.left() != 0) return Fail(error, L"unknown data after the class list" + At(c.pos));
  return true;
}

void DrawingFormatReader::rewindObjects() {
  objectPos_ = firstObject_;
  objectsRead_ = 0;
}

namespace {

// Where a record begins: its length field, before the fixed part and the items.
size_t RecordStart(const DrawingRecordView& record) { return record.itemsBegin - 4 - df::kObjectRecordFixedSize; }

}  // namespace

bool DrawingFormatReader::nextRecord(DrawingRecordView& record, bool checkItems, std::wstring& error) {
  if (atEndOfObjects()) return Fail(error, L"no more objects in the drawing file");
  Cursor c{data_, objectPos_, objects_.end};
  const size_t at = c.pos;
  uint32_t length = 0;
  // length counts the fixed part and the items but not the length field itself. It must fit in the
  // objects section and cover the fixed part, so the unchecked reads at the next lines cannot
  // fail.
  if (!c.u32(length) || length > c.left() || length < df::kObjectRecordFixedSize)
    return Fail(error, FormatWide(L"object %u of the drawing file is truncated", objectsRead_) + At(at));
  const size_t end = c.pos + length;
  Cursor r{data_, c.pos, end};
  uint8_t flags = 0;
  uint32_t items = 0;
  r.u32(record.classIndex);
  r.u64(record.handle);
  r.u64(record.owner);
  r.u8(flags);
  r.u32(items);
  // The erased bit is the only flag allowed.
  if (flags & ~df::kObjectErased) return Fail(error, L"an object has unknown flags" + At(at));
  if (record.handle == 0) return Fail(error, L"an object has the null handle" + At(at));
  if (items > r.left() / df::kMinItemSize)
    return Fail(error, FormatWide(L"an object claims %u items, more than its record can hold", items) + At(at));
  record.erased = (flags & df::kObjectErased) != 0;
  record.itemCount = items;
  record.itemsBegin = r.pos;
  record.itemsEnd = end;
  // Without checkItems the items are not looked at here; their reader checks them later.
  if (checkItems) {
    size_t pos = r.pos;
    for (uint32_t k = 0; k < items; ++k) {
      if (!SkipItem(data_, pos, end, error)) return false;
    }
    if (pos != end) return Fail(error, L"an object's record holds more than its items" + At(at));
  }
  // When the last counted record has been read, it must end exactly at the end of the objects
  // section.
  if (++objectsRead_ == objectCount_ && end != objects_.end)
    return Fail(error, L"unknown data after the last object" + At(end));
  // objectPos_ advances only after every check has passed.
  objectPos_ = end;
  return true;
}

void DrawingFormatReader::nextCheckedRecord(DrawingRecordView& record) {
  const unsigned char* at = data_ + objectPos_;
  // Loads the frame at the offsets putFrame writes: length at 0, class at 4, handle at 8, owner at
  // 16, flags at 24, item count at 25. Nothing is bounds-checked, so this relies on nextRecord
  // having accepted the same records.
  record.classIndex = df::LoadU32(at + 4);
  record.handle = df::LoadU64(at + 8);
  record.owner = df::LoadU64(at + 16);
  record.erased = (at[24] & df::kObjectErased) != 0;
  record.itemCount = df::LoadU32(at + 25);
  record.itemsBegin = objectPos_ + 4 + df::kObjectRecordFixedSize;
  // The stored length excludes its own 4 bytes, as in nextRecord.
  record.itemsEnd = objectPos_ + 4 + df::LoadU32(at);
  objectPos_ = record.itemsEnd;
  ++objectsRead_;
}

bool DrawingFormatReader::nextObject(DrawingObjectRecord& record, std::wstring& error) {
  DrawingRecordView view;
  // The items are not checked here because ReadDrawingItems checks each one while decoding it.
  if (!nextRecord(view, false, error)) return false;
  record.classIndex = view.classIndex;
  record.handle = view.handle;
  record.owner = view.owner;
  record.erased = view.erased;
  return ReadDrawingItems(data_, view, record.items, error);
}

bool ReadDrawingItems(const unsigned char* data, const DrawingRecordView& record, std::vector<FilerItem>& items,
                      std::wstring& error) {
  items.clear();
  // itemCount was bounded by nextRecord against the record's bytes, so this resize cannot be
  // forced to a huge size.
  items.resize(record.itemCount);
  size_t pos = record.itemsBegin;
  for (FilerItem& item : items) {
    if (!ScanItem(data, pos, record.itemsEnd, &item, error)) return false;
  }
  // Bytes left after the counted items are rejected.
  if (pos != record.itemsEnd) return Fail(error, L"an object's record holds more than its items" + At(RecordStart(record)));
  return true;
}

}  // namespace zhost
