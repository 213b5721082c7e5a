// zhost::DrawingItemReader: the drawing format's reading filer. It gives an object the items of
// its record straight from the file's bytes and behaves as a zhost::MemoryFiler of type
// kFileFiler does (a read of the wrong type or past the end fails with eWrongDataType /
// eEndOfFile and the status stays; addresses are refused with eNotApplicable; positions count
// items). It is final and its common reads are defined here, so that code which knows it has the
// reader (DrawingItemReader::cast) reads an object's fixed items without a virtual call each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "host/db/AcDbDwgFiler.h"
#include "host/db/DrawingFormat.h"
#include "host/db/MemoryFiler.h"

namespace zhost {

class DrawingItemReader final : public AcDbDwgFiler {
 public:
  // Ids are resolved to the database's slots (made for handles not read yet).
  explicit DrawingItemReader(AcDbDatabase* database) : database_(database) {}

  // The reader behind a filer, null for any other filer.
  static DrawingItemReader* cast(AcDbDwgFiler* filer) {
    return filer && typeid(*filer) == typeid(DrawingItemReader) ? static_cast<DrawingItemReader*>(filer) : nullptr;
  }

  // The items of one record: data[begin, end) holding count items that the file reader has
  // checked (DrawingFormatReader::nextRecord).
  void reset(const unsigned char* data, size_t begin, size_t end, uint32_t count);
  // Every item read and no byte after them (more bytes than items is a damaged record).
  bool atEnd() const { return index_ >= count_ && pos_ == end_; }
  // The number of items not read yet.
  uint32_t itemsLeft() const { return count_ - index_; }

  Acad::ErrorStatus filerStatus() const override { return status_; }
  AcDb::FilerType filerType() const override { return AcDb::kFileFiler; }
  void setFilerStatus(Acad::ErrorStatus status) override { status_ = status; }
  void resetFilerStatus() override { status_ = Acad::eOk; }
  AcDbDatabase* database() const override { return database_; }

  Acad::ErrorStatus readHardOwnershipId(AcDbHardOwnershipId* id) override {
    return readId(FilerItemType::kHardOwnershipId, id);
  }
  Acad::ErrorStatus readSoftOwnershipId(AcDbSoftOwnershipId* id) override {
    return readId(FilerItemType::kSoftOwnershipId, id);
  }
  Acad::ErrorStatus readHardPointerId(AcDbHardPointerId* id) override {
    return readId(FilerItemType::kHardPointerId, id);
  }
  Acad::ErrorStatus readSoftPointerId(AcDbSoftPointerId* id) override {
    return readId(FilerItemType::kSoftPointerId, id);
  }
  Acad::ErrorStatus readString(ACHAR** value) override;
  Acad::ErrorStatus readString(std::wstring& value) override {
    // Most texts of a drawing (the names an entity files beside its ids) are empty.
    if (status_ == Acad::eOk && index_ < count_ && end_ - pos_ > 4 &&
        static_cast<FilerItemType>(data_[pos_]) == FilerItemType::kString && drawing_format::LoadU32(data_ + pos_ + 1) == 0) {
      pos_ += 5;
      done();
      value.clear();
      return Acad::eOk;
    }
    return readText(value);
  }
  Acad::ErrorStatus readBChunk(ads_binary* value) override;
  Acad::ErrorStatus readAcDbHandle(AcDbHandle* value) override;
  Acad::ErrorStatus readInt64(Adesk::Int64* value) override { return readInteger(FilerItemType::kInt64, value); }
  Acad::ErrorStatus readInt32(Adesk::Int32* value) override { return readInteger(FilerItemType::kInt32, value); }
  Acad::ErrorStatus readInt16(Adesk::Int16* value) override { return readInteger(FilerItemType::kInt16, value); }
  Acad::ErrorStatus readInt8(Adesk::Int8* value) override { return readInteger(FilerItemType::kInt8, value); }
  Acad::ErrorStatus readUInt64(Adesk::UInt64* value) override { return readInteger(FilerItemType::kUInt64, value); }
  Acad::ErrorStatus readUInt32(Adesk::UInt32* value) override { return readInteger(FilerItemType::kUInt32, value); }
  Acad::ErrorStatus readUInt16(Adesk::UInt16* value) override { return readInteger(FilerItemType::kUInt16, value); }
  Acad::ErrorStatus readUInt8(Adesk::UInt8* value) override { return readInteger(FilerItemType::kUInt8, value); }
  Acad::ErrorStatus readBoolean(Adesk::Boolean* value) override;
  Acad::ErrorStatus readDouble(double* value) override {
    if (const unsigned char* bytes = take(FilerItemType::kDouble, 8)) {
      if (value) *value = drawing_format::LoadDouble(bytes);
    }
    return status_;
  }
  Acad::ErrorStatus readPoint2d(AcGePoint2d* value) override;
  Acad::ErrorStatus readPoint3d(AcGePoint3d* value) override {
    if (const unsigned char* bytes = take(FilerItemType::kPoint3d, 24)) {
      if (value) *value = AcGePoint3d(coord(bytes, 0), coord(bytes, 1), coord(bytes, 2));
    }
    return status_;
  }
  Acad::ErrorStatus readVector2d(AcGeVector2d* value) override;
  Acad::ErrorStatus readVector3d(AcGeVector3d* value) override {
    if (const unsigned char* bytes = take(FilerItemType::kVector3d, 24)) {
      if (value) *value = AcGeVector3d(coord(bytes, 0), coord(bytes, 1), coord(bytes, 2));
    }
    return status_;
  }
  Acad::ErrorStatus readScale3d(AcGeScale3d* value) override;
  Acad::ErrorStatus readBytes(void* buffer, Adesk::UIntPtr length) override;
  Acad::ErrorStatus readAddress(void** value) override;

  // A reading filer: every write fails with eNotApplicable.
  Acad::ErrorStatus writeHardOwnershipId(const AcDbHardOwnershipId&) override { return refuse(); }
  Acad::ErrorStatus writeSoftOwnershipId(const AcDbSoftOwnershipId&) override { return refuse(); }
  Acad::ErrorStatus writeHardPointerId(const AcDbHardPointerId&) override { return refuse(); }
  Acad::ErrorStatus writeSoftPointerId(const AcDbSoftPointerId&) override { return refuse(); }
  Acad::ErrorStatus writeString(const ACHAR*) override { return refuse(); }
  Acad::ErrorStatus writeString(const std::wstring&) override { return refuse(); }
  Acad::ErrorStatus writeBChunk(const ads_binary&) override { return refuse(); }
  Acad::ErrorStatus writeAcDbHandle(const AcDbHandle&) override { return refuse(); }
  Acad::ErrorStatus writeInt64(Adesk::Int64) override { return refuse(); }
  Acad::ErrorStatus writeInt32(Adesk::Int32) override { return refuse(); }
  Acad::ErrorStatus writeInt16(Adesk::Int16) override { return refuse(); }
  Acad::ErrorStatus writeInt8(Adesk::Int8) override { return refuse(); }
  Acad::ErrorStatus writeUInt64(Adesk::UInt64) override { return refuse(); }
  Acad::ErrorStatus writeUInt32(Adesk::UInt32) override { return refuse(); }
  Acad::ErrorStatus writeUInt16(Adesk::UInt16) override { return refuse(); }
  Acad::ErrorStatus writeUInt8(Adesk::UInt8) override { return refuse(); }
  Acad::ErrorStatus writeBoolean(Adesk::Boolean) override { return refuse(); }
  Acad::ErrorStatus writeDouble(double) override { return refuse(); }
  Acad::ErrorStatus writePoint2d(const AcGePoint2d&) override { return refuse(); }
  Acad::ErrorStatus writePoint3d(const AcGePoint3d&) override { return refuse(); }
  Acad::ErrorStatus writeVector2d(const AcGeVector2d&) override { return refuse(); }
  Acad::ErrorStatus writeVector3d(const AcGeVector3d&) override { return refuse(); }
  Acad::ErrorStatus writeScale3d(const AcGeScale3d&) override { return refuse(); }
  Acad::ErrorStatus writeBytes(const void*, Adesk::UIntPtr) override { return refuse(); }
  Acad::ErrorStatus writeAddress(const void*) override { return refuse(); }

  Acad::ErrorStatus seek(Adesk::Int64 offset, int method) override;
  Adesk::Int64 tell() const override { return static_cast<Adesk::Int64>(index_); }

 private:
  // True with the position past the tag when the next item has the type; sets the status
  // otherwise.
  bool next(FilerItemType type) {
    if (status_ != Acad::eOk) return false;
    if (index_ >= count_ || pos_ >= end_) {
      status_ = Acad::eEndOfFile;
      return false;
    }
    if (static_cast<FilerItemType>(data_[pos_]) != type) {
      status_ = Acad::eWrongDataType;
      return false;
    }
    ++pos_;
    return true;
  }
  // The item just begun ends at pos_.
  void done() { ++index_; }
  // The value of the next item when it has the type and its size bytes are there: the item is
  // then read; null with the status set otherwise.
  const unsigned char* take(FilerItemType type, size_t size) {
    if (!next(type)) return nullptr;
    if (end_ - pos_ < size) {
      status_ = Acad::eEndOfFile;
      return nullptr;
    }
    const unsigned char* value = data_ + pos_;
    pos_ += size;
    done();
    return value;
  }
  // Ids never move while their database lives, so the resolved ones stay good for the read.
  struct ResolvedId {
    uint64_t handle = 0;
    AcDbObjectId id;
  };

  static double coord(const unsigned char* bytes, int k) { return drawing_format::LoadDouble(bytes + 8 * k); }
  // The id of a handle, from a few recently resolved ones first: the owner, layer and linetype
  // of one entity are mostly those of the one before.
  AcDbObjectId resolve(uint64_t handle) {
    ResolvedId& slot = resolved_[(handle * 0x9E3779B97F4A7C15ull) >> 60];
    if (slot.handle == handle && handle != 0) return slot.id;
    return resolveNew(slot, handle);
  }
  AcDbObjectId resolveNew(ResolvedId& slot, uint64_t handle);
  Acad::ErrorStatus readId(FilerItemType type, AcDbObjectId* id) {
    const unsigned char* value = take(type, 8);
    if (!value) return status_;
    const AcDbObjectId resolved = resolve(drawing_format::LoadU64(value));
    if (id) *id = resolved;
    return Acad::eOk;
  }
  template <class T>
  Acad::ErrorStatus readInteger(FilerItemType type, T* value) {
    const unsigned char* bytes = take(type, sizeof(T));
    if (!bytes) return status_;
    if (value) *value = static_cast<T>(drawing_format::LoadLittleEndian<std::make_unsigned_t<T>>(bytes));
    return Acad::eOk;
  }
  Acad::ErrorStatus readCoords(FilerItemType type, int n, double* d);
  // A text that is not empty (or a damaged one).
  Acad::ErrorStatus readText(std::wstring& value);
  bool readSpan(const unsigned char*& bytes, uint32_t& n);
  Acad::ErrorStatus refuse();

  AcDbDatabase* database_;
  Acad::ErrorStatus status_ = Acad::eOk;
  const unsigned char* data_ = nullptr;
  size_t begin_ = 0, end_ = 0, pos_ = 0;
  uint32_t count_ = 0, index_ = 0;
  ResolvedId resolved_[16];
};

}  // namespace zhost
