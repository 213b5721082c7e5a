// zhost::DrawingFormatWriter: builds the bytes of a drawing file from its records, in file order
// (header variables, classes, objects), then closes it with the section lengths, the object
// count and the trailer checksum.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/db/DrawingFormat.h"

namespace zhost {

class DrawingFormatWriter {
 public:
  DrawingFormatWriter();

  void writeHeader(const std::vector<DrawingHeaderVariable>& variables);
  void writeClasses(const std::vector<DrawingClassEntry>& classes);
  // One object record; false (nothing written, error set) for an item no file can hold (an
  // address) or an id of another database.
  bool writeObject(uint32_t classIndex, uint64_t handle, uint64_t owner, bool erased,
                   const std::vector<FilerItem>& items, std::wstring& error);
  // One object record whose items are already encoded (itemCount items in itemBytes, as
  // DrawingItemWriter files them).
  bool writeRecord(uint32_t classIndex, uint64_t handle, uint64_t owner, bool erased, uint32_t itemCount,
                   std::string_view itemBytes, std::wstring& error);
  bool writeObject(const DrawingObjectRecord& record, std::wstring& error) {
    return writeObject(record.classIndex, record.handle, record.owner, record.erased, record.items, error);
  }
  // One object record filed in place, without copying its items: recordBytes() gives the
  // file's bytes and the offset of the next record's items (after room for its frame); the
  // items are filed there (DrawingItemWriter::start) and endRecord() makes them the record,
  // given the offset where they end. Bytes filed there without endRecord() are not written.
  std::string& recordBytes(size_t& itemsAt) {
    itemsAt = objectsOpen() ? end_ + kFrameSize : 0;
    return out_;
  }
  bool endRecord(uint32_t classIndex, uint64_t handle, uint64_t owner, bool erased, uint32_t itemCount,
                 size_t itemsEnd, std::wstring& error);
  // Room for a file of about that many bytes, so that a large drawing is not copied as it grows.
  void reserve(size_t bytes) { out_.reserve(bytes); }
  // The finished file. The writer is spent afterwards.
  std::string finish();

  // One item as the file holds it (tag and value); false for an item no file can hold.
  static bool AppendItem(std::string& out, const FilerItem& item, std::wstring& error);

 private:
  // An object record's length field and fixed part.
  static constexpr size_t kFrameSize = 4 + drawing_format::kObjectRecordFixedSize;
  // How many bytes of records are folded into the checksum at a time.
  static constexpr size_t kChecksumStep = 32768;

  void beginSection(const char tag[4]);
  void endSection();
  // Whether records can be written (the classes are written first when they are not yet).
  bool objectsOpen() { return stage_ == 2 || openObjects(); }
  bool openObjects();
  void foldRecords();
  void putFrame(size_t at, uint32_t classIndex, uint64_t handle, uint64_t owner, bool erased, uint32_t itemCount,
                size_t itemBytes);

  // The file so far. In the objects section its bytes may run past end_ (room that records
  // are filed into); finish() cuts them to end_.
  std::string out_;
  size_t end_ = 0;
  // The checksum of the records is folded in as they are written, while their bytes are still
  // in the caches: objectsAt_ is where the records begin, checked_ how far they are folded in.
  size_t objectsAt_ = 0, checked_ = 0;
  uint32_t recordsChecksum_ = 0;
  size_t sectionStart_ = 0;
  size_t objectCountAt_ = 0;
  uint32_t objectCount_ = 0;
  int stage_ = 0;  // 0 header, 1 classes, 2 objects, 3 finished
};

}  // namespace zhost
