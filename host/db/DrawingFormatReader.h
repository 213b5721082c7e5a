// zhost::DrawingFormatReader: checks the bytes of a drawing file and gives back its records.
// open() checks everything that can be checked without the objects' classes: magic, version,
// the length, the trailer checksum and the section frame. The records then come in file order;
// every count and length is checked against the bytes that are left before anything is
// allocated for it, so a damaged or hostile file gives an error, never a crash or a huge
// allocation. The reader does not own the bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/db/DrawingFormat.h"

namespace zhost {

// One object record as it lies in the bytes: its fields and its items' place.
struct DrawingRecordView {
  uint32_t classIndex = 0;
  uint64_t handle = 0;
  uint64_t owner = 0;
  bool erased = false;
  uint32_t itemCount = 0;
  size_t itemsBegin = 0, itemsEnd = 0;
};

class DrawingFormatReader {
 public:
  // False with a message for bytes that are no intact drawing file.
  bool open(const unsigned char* data, size_t size, std::wstring& error);

  bool readHeader(std::vector<DrawingHeaderVariable>& variables, std::wstring& error);
  bool readClasses(std::vector<DrawingClassEntry>& classes, std::wstring& error);

  // Objects: the count from the objects section, then one record per call.
  uint32_t objectCount() const { return objectCount_; }
  bool atEndOfObjects() const { return objectsRead_ >= objectCount_; }
  bool nextObject(DrawingObjectRecord& record, std::wstring& error);
  // The same without decoding the items: the record's fields and where its items lie in the
  // bytes (data()). With checkItems every item is checked as nextObject would decode it;
  // without, the items are left for ReadDrawingItems or DrawingItemReader to check as they
  // decode them.
  bool nextRecord(DrawingRecordView& record, bool checkItems, std::wstring& error);
  // The next record of a pass over records that nextRecord has already walked without a fault
  // (after rewindObjects): its fields are only decoded, not checked again.
  void nextCheckedRecord(DrawingRecordView& record);
  const unsigned char* data() const { return data_; }
  // Back to the first object (a second pass over the records).
  void rewindObjects();

  uint16_t versionMinor() const { return minor_; }

 private:
  struct Section {
    size_t begin = 0, end = 0;
  };

  const unsigned char* data_ = nullptr;
  size_t size_ = 0;
  uint16_t minor_ = 0;
  Section header_, classes_, objects_;
  size_t objectPos_ = 0;
  size_t firstObject_ = 0;
  uint32_t objectCount_ = 0;
  uint32_t objectsRead_ = 0;
};

// Reads one item (tag and value) at data[pos, end); false with a message for a bad tag, a bad
// value or a value running past end.
bool ReadDrawingItem(const unsigned char* data, size_t& pos, size_t end, FilerItem& item, std::wstring& error);
// The same check without decoding the value.
bool SkipDrawingItem(const unsigned char* data, size_t& pos, size_t end, std::wstring& error);
// All items of a record, decoded; false with a message for a damaged item or for bytes left
// after the last item.
bool ReadDrawingItems(const unsigned char* data, const DrawingRecordView& record, std::vector<FilerItem>& items,
                      std::wstring& error);

}  // namespace zhost
