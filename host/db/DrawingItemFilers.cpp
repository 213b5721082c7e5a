// The drawing format's file filers: object items read from and written to record bytes.
#include "host/db/DrawingItemFilers.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <type_traits>

#include "host/db/AcDbDatabase.h"
#include "host/db/DrawingFormat.h"
#include "host/db/DrawingFormatReader.h"

namespace zhost {

namespace df = drawing_format;

// ---- reading ------------------------------------------------------------------------------

void DrawingItemReader::reset(const unsigned char* data, size_t begin, size_t end, uint32_t count) {
  // Clearing the status lets one reader serve record after record even when an earlier record
  // failed. The resolved-id cache is not cleared here, so recent handles carry over from one
  // record to the next.
  data_ = data;
  begin_ = pos_ = begin;
  end_ = end;
  count_ = count;
  index_ = 0;
  status_ = Acad::eOk;
}

Acad::ErrorStatus DrawingItemReader::refuse() {
  // Only an eOk status is overwritten, so the first failure stays the one reported.
  if (status_ == Acad::eOk) status_ = Acad::eNotApplicable;
  return status_;
}

bool DrawingItemReader::readSpan(const unsigned char*& bytes, uint32_t& n) {
  // A copy of the position is used so that pos_ moves only when the whole span (its 4-byte length
  // and that many bytes) is present. On failure pos_ stays just past the tag.
  df::Cursor c{data_, pos_, end_};
  if (!c.span(bytes, n)) return false;
  pos_ = c.pos;
  return true;
}

AcDbObjectId DrawingItemReader::resolveNew(ResolvedId& slot, uint64_t handle) {
  // Handle 0 or no database gives a null id and leaves the slot untouched. The cache therefore
  // never records handle 0, which resolve() also excludes.
  if (handle == 0 || !database_) return AcDbObjectId();
  // The true argument asks the database to make a slot for a handle it has not loaded yet.
  database_->getAcDbObjectId(slot.id, true, AcDbHandle(handle));
  // Overwrites whatever handle shared this slot, so two handles that hash alike take turns in it.
  slot.handle = handle;
  return slot.id;
}

Acad::ErrorStatus DrawingItemReader::readText(std::wstring& value) {
  if (!next(FilerItemType::kString)) return status_;
  const unsigned char* bytes = nullptr;
  uint32_t n = 0;
  if (!readSpan(bytes, n)) return status_ = Acad::eEndOfFile;
  if (n == 0) {
    value.clear();
  } else {
    std::wstring text;
    // Decoding goes into a temporary so that value keeps its old contents when the bytes are not
    // valid UTF-8. Bad UTF-8 is reported as eEndOfFile, like a short span.
    if (!DecodeUtf8(bytes, n, text)) return status_ = Acad::eEndOfFile;
    value = std::move(text);
  }
  done();
  return Acad::eOk;
}

Acad::ErrorStatus DrawingItemReader::readString(ACHAR** value) {
  if (!next(FilerItemType::kString)) return status_;
  const unsigned char* bytes = nullptr;
  uint32_t n = 0;
  if (!readSpan(bytes, n)) return status_ = Acad::eEndOfFile;
  // Decoded straight into the text handed out, allocated as acutNewString allocates.
  ACHAR* text = static_cast<ACHAR*>(std::malloc((size_t(n) + 1) * sizeof(ACHAR)));
  size_t length = 0;
  if (!text || !DecodeUtf8(bytes, n, text, length)) {
    std::free(text);
    return status_ = Acad::eEndOfFile;
  }
  text[length] = 0;
  done();
  // With a null value the item is still decoded and consumed, then discarded, so a null pointer
  // skips the item.
  if (value) *value = text;
  else std::free(text);
  return Acad::eOk;
}

Acad::ErrorStatus DrawingItemReader::readBChunk(ads_binary* value) {
  if (!next(FilerItemType::kBinaryChunk)) return status_;
  const unsigned char* bytes = nullptr;
  uint32_t n = 0;
  if (!readSpan(bytes, n)) return status_ = Acad::eEndOfFile;
  done();
  // A null value skips the chunk without allocating.
  if (!value) return Acad::eOk;
  value->clen = static_cast<short>(n);
  value->buf = nullptr;
  // An empty chunk leaves buf null; a non-empty one is a malloc'd copy owned by the caller.
  if (n) {
    value->buf = static_cast<char*>(std::malloc(n));
    std::memcpy(value->buf, bytes, n);
  }
  return Acad::eOk;
}

Acad::ErrorStatus DrawingItemReader::readAcDbHandle(AcDbHandle* value) {
  const unsigned char* bytes = take(FilerItemType::kHandle, 8);
  if (!bytes) return status_;
  // The handle is the 8-byte little-endian value the writer stores.
  if (value) *value = AcDbHandle(df::LoadU64(bytes));
  return Acad::eOk;
}

Acad::ErrorStatus DrawingItemReader::readBoolean(Adesk::Boolean* value) {
  uint8_t b = 0;
  // The byte is read as a kBoolean-tagged uint8, the form writeBoolean produces.
  if (readInteger(FilerItemType::kBoolean, &b) != Acad::eOk) return status_;
  // Only 0 and 1 are written: anything else is damage (the record then goes to a proxy, whose
  // decoding names it).
  if (b > 1) return status_ = Acad::eDwgObjectImproperlyRead;
  if (value) *value = b != 0;
  return Acad::eOk;
}

Acad::ErrorStatus DrawingItemReader::readCoords(FilerItemType type, int n, double* d) {
  // n doubles at 8 bytes each, for example 24 bytes for a Scale3d. d must have room for n values.
  const unsigned char* bytes = take(type, 8 * static_cast<size_t>(n));
  if (!bytes) return status_;
  for (int k = 0; k < n; ++k) d[k] = df::LoadDouble(bytes + 8 * k);
  return Acad::eOk;
}

Acad::ErrorStatus DrawingItemReader::readPoint2d(AcGePoint2d* value) {
  double d[2];
  if (readCoords(FilerItemType::kPoint2d, 2, d) != Acad::eOk) return status_;
  if (value) *value = AcGePoint2d(d[0], d[1]);
  return Acad::eOk;
}

Acad::ErrorStatus DrawingItemReader::readVector2d(AcGeVector2d* value) {
  double d[2];
  if (readCoords(FilerItemType::kVector2d, 2, d) != Acad::eOk) return status_;
  if (value) *value = AcGeVector2d(d[0], d[1]);
  return Acad::eOk;
}

Acad::ErrorStatus DrawingItemReader::readScale3d(AcGeScale3d* value) {
  double d[3];
  if (readCoords(FilerItemType::kScale3d, 3, d) != Acad::eOk) return status_;
  if (value) *value = AcGeScale3d(d[0], d[1], d[2]);
  return Acad::eOk;
}

Acad::ErrorStatus DrawingItemReader::readBytes(void* buffer, Adesk::UIntPtr length) {
  if (status_ != Acad::eOk) return status_;
  // A run of another length is the wrong data, as for the memory filer.
  if (index_ < count_ && pos_ < end_ && static_cast<FilerItemType>(data_[pos_]) == FilerItemType::kBytes) {
    df::Cursor c{data_, pos_ + 1, end_};
    uint32_t n = 0;
    if (c.u32(n) && n != length) return status_ = Acad::eWrongDataType;
  }
  if (!next(FilerItemType::kBytes)) return status_;
  const unsigned char* bytes = nullptr;
  uint32_t n = 0;
  if (!readSpan(bytes, n)) return status_ = Acad::eEndOfFile;
  done();
  // Here length equals the stored n, because a length that could not be read also fails readSpan.
  if (buffer && length) std::memcpy(buffer, bytes, length);
  return Acad::eOk;
}

Acad::ErrorStatus DrawingItemReader::readAddress(void**) {
  // A file holds no addresses.
  return refuse();
}

Acad::ErrorStatus DrawingItemReader::seek(Adesk::Int64 offset, int method) {
  // Method 0 counts from the first item, 1 from the current one, and any other value from the end.
  // For example, at index 3, seek(-1, 1) targets item 2.
  const Adesk::Int64 base = method == 0 ? 0 : method == 1 ? static_cast<Adesk::Int64>(index_) : static_cast<Adesk::Int64>(count_);
  const Adesk::Int64 target = base + offset;
  // The target may equal count_, which places the reader at the end. An invalid target returns
  // eInvalidInput without touching status_.
  if (target < 0 || target > static_cast<Adesk::Int64>(count_)) return Acad::eInvalidInput;
  // Items differ in length: walk from the first to the target.
  size_t pos = begin_;
  std::wstring ignored;
  for (Adesk::Int64 k = 0; k < target; ++k) {
    if (!SkipDrawingItem(data_, pos, end_, ignored)) return Acad::eInvalidInput;
  }
  // pos_ and index_ change only after every skipped item was well formed.
  pos_ = pos;
  index_ = static_cast<uint32_t>(target);
  return Acad::eOk;
}

// ---- writing ------------------------------------------------------------------------------

void DrawingItemWriter::grow(size_t more) {
  // In steps that stay in the caches (the new room is zero-filled before the items overwrite
  // it), and not past the capacity reserved while that holds the items: passing it moves the
  // whole string (its capacity then doubles).
  const size_t step = std::min(room_ + 65536, std::max(out_->capacity(), room_ + 1));
  // Example: with room_ 1000 and capacity 100000, the string grows to 66536 bytes. With capacity
  // 1000 (full), the step is 1001, so the resize must reallocate. The result is always at least
  // size_ + more.
  out_->resize(std::max(step, size_ + more));
  // A resize may move the buffer, so data_ is refreshed. begin() calls this before it takes its
  // pointer.
  data_ = reinterpret_cast<unsigned char*>(out_->data());
  room_ = out_->size();
}

Acad::ErrorStatus DrawingItemWriter::refuse() {
  // As in the reader, an earlier error is kept rather than overwritten.
  if (status_ == Acad::eOk) status_ = Acad::eNotApplicable;
  return status_;
}

// The helpers are inline so that each filer call is one function, not a call through the
// library's symbol table to another.
inline Acad::ErrorStatus DrawingItemWriter::writeId(FilerItemType type, const AcDbObjectId& id) {
  // The id is filed as its handle, 8 bytes little-endian. Nothing is written while the status is
  // not eOk.
  if (unsigned char* at = begin(type, 8)) df::StoreLittleEndian(at, id.handle().value());
  return status_;
}

Acad::ErrorStatus DrawingItemWriter::writeHardOwnershipId(const AcDbHardOwnershipId& id) {
  // The four id kinds differ only in their tag; the reader resolves each back through the
  // database.
  return writeId(FilerItemType::kHardOwnershipId, id);
}
Acad::ErrorStatus DrawingItemWriter::writeSoftOwnershipId(const AcDbSoftOwnershipId& id) {
  return writeId(FilerItemType::kSoftOwnershipId, id);
}
Acad::ErrorStatus DrawingItemWriter::writeHardPointerId(const AcDbHardPointerId& id) {
  return writeId(FilerItemType::kHardPointerId, id);
}
Acad::ErrorStatus DrawingItemWriter::writeSoftPointerId(const AcDbSoftPointerId& id) {
  return writeId(FilerItemType::kSoftPointerId, id);
}

inline Acad::ErrorStatus DrawingItemWriter::writeText(const wchar_t* text, size_t length) {
  // ASCII (the usual names and texts) is copied straight in; anything else is encoded first.
  size_t ascii = 0;
  while (ascii < length && static_cast<uint32_t>(text[ascii]) < 0x80) ++ascii;
  // Example: "Layer0" takes 1 tag byte, 4 length bytes and 6 text bytes, 11 bytes in all.
  if (ascii == length) {
    unsigned char* at = begin(FilerItemType::kString, 4 + length);
    if (!at) return status_;
    df::StoreLittleEndian(at, static_cast<uint32_t>(length));
    for (size_t k = 0; k < length; ++k) at[4 + k] = static_cast<unsigned char>(text[k]);
    return status_;
  }
  // The stored length is the UTF-8 byte count, not the number of wide characters.
  std::string utf8;
  AppendUtf8(utf8, text, length);
  return writeBlob(FilerItemType::kString, utf8.data(), utf8.size());
}

inline Acad::ErrorStatus DrawingItemWriter::writeBlob(FilerItemType type, const void* data, size_t length) {
  // Layout is the tag, a 4-byte little-endian length, then the bytes. The reader's span reads the
  // same layout.
  unsigned char* at = begin(type, 4 + length);
  if (!at) return status_;
  df::StoreLittleEndian(at, static_cast<uint32_t>(length));
  if (length) std::memcpy(at + 4, data, length);
  return status_;
}

Acad::ErrorStatus DrawingItemWriter::writeString(const ACHAR* value) {
  // A null text is filed as an empty string, the same item as L"".
  return writeText(value ? value : L"", value ? std::wcslen(value) : 0);
}

Acad::ErrorStatus DrawingItemWriter::writeString(const std::wstring& value) { return writeText(value.data(), value.size()); }

Acad::ErrorStatus DrawingItemWriter::writeBChunk(const ads_binary& value) {
  if (status_ != Acad::eOk) return status_;
  // A negative length sets eInvalidInput, which stops every later write. A null buf with a
  // positive length is filed as an empty chunk.
  if (value.clen < 0) return status_ = Acad::eInvalidInput;
  return writeBlob(FilerItemType::kBinaryChunk, value.buf,
                   value.clen > 0 && value.buf ? static_cast<size_t>(value.clen) : 0);
}

Acad::ErrorStatus DrawingItemWriter::writeAcDbHandle(const AcDbHandle& value) {
  if (unsigned char* at = begin(FilerItemType::kHandle, 8)) df::StoreLittleEndian(at, value.value());
  return status_;
}

namespace {

// An integer item: its tag and its value in the integer's own width.
template <class T>
Acad::ErrorStatus PutInteger(unsigned char* at, T value, Acad::ErrorStatus status) {
  // The unsigned conversion stores the two's-complement bytes, so Int16 -2 is stored as FE FF.
  // begin() never changes status_, so the order in which the caller's arguments are evaluated does
  // not matter.
  if (at) df::StoreLittleEndian(at, static_cast<std::make_unsigned_t<T>>(value));
  return status;
}

}  // namespace

Acad::ErrorStatus DrawingItemWriter::writeInt64(Adesk::Int64 v) { return PutInteger(begin(FilerItemType::kInt64, 8), v, status_); }
Acad::ErrorStatus DrawingItemWriter::writeInt32(Adesk::Int32 v) { return PutInteger(begin(FilerItemType::kInt32, 4), v, status_); }
Acad::ErrorStatus DrawingItemWriter::writeInt16(Adesk::Int16 v) { return PutInteger(begin(FilerItemType::kInt16, 2), v, status_); }
Acad::ErrorStatus DrawingItemWriter::writeInt8(Adesk::Int8 v) { return PutInteger(begin(FilerItemType::kInt8, 1), v, status_); }
Acad::ErrorStatus DrawingItemWriter::writeUInt64(Adesk::UInt64 v) { return PutInteger(begin(FilerItemType::kUInt64, 8), v, status_); }
Acad::ErrorStatus DrawingItemWriter::writeUInt32(Adesk::UInt32 v) { return PutInteger(begin(FilerItemType::kUInt32, 4), v, status_); }
Acad::ErrorStatus DrawingItemWriter::writeUInt16(Adesk::UInt16 v) { return PutInteger(begin(FilerItemType::kUInt16, 2), v, status_); }
Acad::ErrorStatus DrawingItemWriter::writeUInt8(Adesk::UInt8 v) { return PutInteger(begin(FilerItemType::kUInt8, 1), v, status_); }
Acad::ErrorStatus DrawingItemWriter::writeBoolean(Adesk::Boolean v) {
  // Only 0 or 1 is stored, the range readBoolean accepts.
  return PutInteger(begin(FilerItemType::kBoolean, 1), static_cast<uint8_t>(v ? 1 : 0), status_);
}

inline Acad::ErrorStatus DrawingItemWriter::writeCoords(FilerItemType type, int n, double x, double y, double z) {
  unsigned char* at = begin(type, 8 * static_cast<size_t>(n));
  if (!at) return status_;
  const double d[3] = {x, y, z};
  // Only the first n of the three values are stored. writeDouble passes n = 1, so its item is 1 +
  // 8 bytes.
  for (int k = 0; k < n; ++k) df::StoreDouble(at + 8 * k, d[k]);
  return status_;
}

Acad::ErrorStatus DrawingItemWriter::writeDouble(double value) { return writeCoords(FilerItemType::kDouble, 1, value, 0, 0); }
Acad::ErrorStatus DrawingItemWriter::writePoint2d(const AcGePoint2d& v) { return writeCoords(FilerItemType::kPoint2d, 2, v.x, v.y, 0); }
Acad::ErrorStatus DrawingItemWriter::writePoint3d(const AcGePoint3d& v) { return writeCoords(FilerItemType::kPoint3d, 3, v.x, v.y, v.z); }
Acad::ErrorStatus DrawingItemWriter::writeVector2d(const AcGeVector2d& v) { return writeCoords(FilerItemType::kVector2d, 2, v.x, v.y, 0); }
Acad::ErrorStatus DrawingItemWriter::writeVector3d(const AcGeVector3d& v) { return writeCoords(FilerItemType::kVector3d, 3, v.x, v.y, v.z); }
Acad::ErrorStatus DrawingItemWriter::writeScale3d(const AcGeScale3d& v) { return writeCoords(FilerItemType::kScale3d, 3, v.sx, v.sy, v.sz); }

Acad::ErrorStatus DrawingItemWriter::writeBytes(const void* buffer, Adesk::UIntPtr length) {
  if (status_ != Acad::eOk) return status_;
  // A null buffer is accepted only with length 0. readBytes later requires the caller to ask for
  // exactly this length.
  if (length && !buffer) return status_ = Acad::eInvalidInput;
  return writeBlob(FilerItemType::kBytes, buffer, length);
}

Acad::ErrorStatus DrawingItemWriter::writeAddress(const void*) {
  // A file cannot hold a memory address.
  return refuse();
}

Acad::ErrorStatus DrawingItemWriter::seek(Adesk::Int64 offset, int method) {
  // Every method other than 0 counts from count_, since the current position is always the end.
  // Only seek(0, 1), seek(0, 2) or seek(count_, 0) succeed, and a failure leaves status_ as it
  // was.
  const Adesk::Int64 base = method == 0 ? 0 : static_cast<Adesk::Int64>(count_);
  return base + offset == static_cast<Adesk::Int64>(count_) ? Acad::eOk : Acad::eNotApplicable;
}

}  // namespace zhost
