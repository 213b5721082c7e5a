// The file filers of the drawing format: DrawingItemReader (DrawingItemReader.h) gives an
// object the items of its record straight from the file's bytes, DrawingItemWriter files an
// object's items straight into the file's bytes. Both behave as a zhost::MemoryFiler of type
// kFileFiler does (a read of the wrong type or past the end fails with eWrongDataType /
// eEndOfFile and the status stays; addresses are refused with eNotApplicable; positions count
// items) without building the items first. Proxies, which keep their items as they are, go
// through the MemoryFiler instead.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/db/AcDbDwgFiler.h"
#include "host/db/DrawingItemReader.h"
#include "host/db/MemoryFiler.h"

namespace zhost {

class DrawingItemWriter final : public AcDbDwgFiler {
 public:
  explicit DrawingItemWriter(AcDbDatabase* database) : database_(database) {}

  // Starts the items of the next object: they are filed into out from offset at on, straight
  // into the bytes of the file being written (out grows as needed; its bytes after end() are
  // room, not items).
  void start(std::string& out, size_t at) {
    if (out.size() < at) out.resize(at);
    out_ = &out;
    data_ = reinterpret_cast<unsigned char*>(out.data());
    room_ = out.size();
    size_ = at;
    count_ = 0;
    status_ = Acad::eOk;
  }
  // One past the last byte filed since start(), and the number of items filed.
  size_t end() const { return size_; }
  uint32_t itemCount() const { return count_; }

  Acad::ErrorStatus filerStatus() const override { return status_; }
  AcDb::FilerType filerType() const override { return AcDb::kFileFiler; }
  void setFilerStatus(Acad::ErrorStatus status) override { status_ = status; }
  void resetFilerStatus() override { status_ = Acad::eOk; }
  AcDbDatabase* database() const override { return database_; }

  Acad::ErrorStatus writeHardOwnershipId(const AcDbHardOwnershipId& id) override;
  Acad::ErrorStatus writeSoftOwnershipId(const AcDbSoftOwnershipId& id) override;
  Acad::ErrorStatus writeHardPointerId(const AcDbHardPointerId& id) override;
  Acad::ErrorStatus writeSoftPointerId(const AcDbSoftPointerId& id) override;
  Acad::ErrorStatus writeString(const ACHAR* value) override;
  Acad::ErrorStatus writeString(const std::wstring& value) override;
  Acad::ErrorStatus writeBChunk(const ads_binary& value) override;
  Acad::ErrorStatus writeAcDbHandle(const AcDbHandle& value) override;
  Acad::ErrorStatus writeInt64(Adesk::Int64 value) override;
  Acad::ErrorStatus writeInt32(Adesk::Int32 value) override;
  Acad::ErrorStatus writeInt16(Adesk::Int16 value) override;
  Acad::ErrorStatus writeInt8(Adesk::Int8 value) override;
  Acad::ErrorStatus writeUInt64(Adesk::UInt64 value) override;
  Acad::ErrorStatus writeUInt32(Adesk::UInt32 value) override;
  Acad::ErrorStatus writeUInt16(Adesk::UInt16 value) override;
  Acad::ErrorStatus writeUInt8(Adesk::UInt8 value) override;
  Acad::ErrorStatus writeBoolean(Adesk::Boolean value) override;
  Acad::ErrorStatus writeDouble(double value) override;
  Acad::ErrorStatus writePoint2d(const AcGePoint2d& value) override;
  Acad::ErrorStatus writePoint3d(const AcGePoint3d& value) override;
  Acad::ErrorStatus writeVector2d(const AcGeVector2d& value) override;
  Acad::ErrorStatus writeVector3d(const AcGeVector3d& value) override;
  Acad::ErrorStatus writeScale3d(const AcGeScale3d& value) override;
  Acad::ErrorStatus writeBytes(const void* buffer, Adesk::UIntPtr length) override;
  Acad::ErrorStatus writeAddress(const void* value) override;

  // A writing filer: every read fails with eNotApplicable.
  Acad::ErrorStatus readHardOwnershipId(AcDbHardOwnershipId*) override { return refuse(); }
  Acad::ErrorStatus readSoftOwnershipId(AcDbSoftOwnershipId*) override { return refuse(); }
  Acad::ErrorStatus readHardPointerId(AcDbHardPointerId*) override { return refuse(); }
  Acad::ErrorStatus readSoftPointerId(AcDbSoftPointerId*) override { return refuse(); }
  Acad::ErrorStatus readString(ACHAR**) override { return refuse(); }
  Acad::ErrorStatus readString(std::wstring&) override { return refuse(); }
  Acad::ErrorStatus readBChunk(ads_binary*) override { return refuse(); }
  Acad::ErrorStatus readAcDbHandle(AcDbHandle*) override { return refuse(); }
  Acad::ErrorStatus readInt64(Adesk::Int64*) override { return refuse(); }
  Acad::ErrorStatus readInt32(Adesk::Int32*) override { return refuse(); }
  Acad::ErrorStatus readInt16(Adesk::Int16*) override { return refuse(); }
  Acad::ErrorStatus readInt8(Adesk::Int8*) override { return refuse(); }
  Acad::ErrorStatus readUInt64(Adesk::UInt64*) override { return refuse(); }
  Acad::ErrorStatus readUInt32(Adesk::UInt32*) override { return refuse(); }
  Acad::ErrorStatus readUInt16(Adesk::UInt16*) override { return refuse(); }
  Acad::ErrorStatus readUInt8(Adesk::UInt8*) override { return refuse(); }
  Acad::ErrorStatus readBoolean(Adesk::Boolean*) override { return refuse(); }
  Acad::ErrorStatus readDouble(double*) override { return refuse(); }
  Acad::ErrorStatus readPoint2d(AcGePoint2d*) override { return refuse(); }
  Acad::ErrorStatus readPoint3d(AcGePoint3d*) override { return refuse(); }
  Acad::ErrorStatus readVector2d(AcGeVector2d*) override { return refuse(); }
  Acad::ErrorStatus readVector3d(AcGeVector3d*) override { return refuse(); }
  Acad::ErrorStatus readScale3d(AcGeScale3d*) override { return refuse(); }
  Acad::ErrorStatus readBytes(void*, Adesk::UIntPtr) override { return refuse(); }
  Acad::ErrorStatus readAddress(void**) override { return refuse(); }

  // Only the end: an object's items are written in order.
  Acad::ErrorStatus seek(Adesk::Int64 offset, int method) override;
  Adesk::Int64 tell() const override { return static_cast<Adesk::Int64>(count_); }

 private:
  // A new item: its tag written, the place of its value (size bytes) returned for the caller
  // to fill; null (nothing written) while the status is not eOk.
  unsigned char* begin(FilerItemType type, size_t size) {
    if (status_ != Acad::eOk) return nullptr;
    if (size_ + 1 + size > room_) grow(1 + size);
    unsigned char* at = data_ + size_;
    at[0] = static_cast<unsigned char>(type);
    size_ += 1 + size;
    ++count_;
    return at + 1;
  }
  void grow(size_t more);
  Acad::ErrorStatus writeId(FilerItemType type, const AcDbObjectId& id);
  Acad::ErrorStatus writeCoords(FilerItemType type, int n, double x, double y, double z);
  Acad::ErrorStatus writeText(const wchar_t* text, size_t length);
  Acad::ErrorStatus writeBlob(FilerItemType type, const void* data, size_t length);
  Acad::ErrorStatus refuse();

  AcDbDatabase* database_;
  Acad::ErrorStatus status_ = Acad::eOk;
  // The bytes filed into (*out_, from start() on); data_ and room_ are its data and size, kept
  // here so that filing a value is a store, not a string append.
  std::string own_;
  std::string* out_ = &own_;
  unsigned char* data_ = nullptr;
  size_t room_ = 0;
  size_t size_ = 0;
  uint32_t count_ = 0;
};

}  // namespace zhost
