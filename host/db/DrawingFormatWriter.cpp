// Writing the bytes of a drawing file.
#include "host/db/DrawingFormatWriter.h"

#include <cstring>

#include "host/db/AcDbObjectId.h"

namespace zhost {

namespace df = drawing_format;

namespace {

using df::PutBlob;
using df::PutDouble;
using df::PutText;
using df::PutU16;
using df::PutU32;
using df::PutU64;
using df::PutU8;

void PatchU32(std::string& out, size_t at, uint32_t v) {
  // Overwrites bytes that have already been appended, little-endian. For example, v = 0x01020304
  // becomes 04 03 02 01 at out[at..at+3]. at must lie at least 4 (or 8) bytes before the end.
  for (int k = 0; k < 4; ++k) out[at + k] = static_cast<char>((v >> (8 * k)) & 0xFF);
}
void PatchU64(std::string& out, size_t at, uint64_t v) {
  for (int k = 0; k < 8; ++k) out[at + k] = static_cast<char>((v >> (8 * k)) & 0xFF);
}

// The handle an id item refers to: its id's handle while it has one (what dwgOutFields filed),
// else the handle kept with the item (items read from a file and kept by a proxy).
uint64_t ReferencedHandle(const FilerItem& item) {
  // An id item files its live id's handle when it has one, and otherwise the handle it was read
  // with.
  return item.id.isNull() ? item.handle.value() : item.id.handle().value();
}

}  // namespace

DrawingFormatWriter::DrawingFormatWriter() {
  out_.append(reinterpret_cast<const char*>(df::kMagic), sizeof df::kMagic);
  PutU16(out_, df::kVersionMajor);
  PutU16(out_, df::kVersionMinor);
  PutU32(out_, 0);  // flags
  // The file length sits at offset 16, where finish() patches it.
  PutU64(out_, 0);  // file length, patched by finish()
  PutU32(out_, df::kSectionCount);
  PutU32(out_, 0);  // reserved
}

void DrawingFormatWriter::beginSection(const char tag[4]) {
  out_.append(tag, 4);
  // sectionStart_ marks the 8-byte length placeholder. There is room for one open section at a
  // time.
  sectionStart_ = out_.size();
  PutU64(out_, 0);
}

void DrawingFormatWriter::endSection() {
  // The body length excludes the 8-byte field itself. For example, with sectionStart_ at 100 and
  // out_ at 150 bytes, it is 42.
  PatchU64(out_, sectionStart_, out_.size() - sectionStart_ - 8);
}

void DrawingFormatWriter::writeHeader(const std::vector<DrawingHeaderVariable>& variables) {
  // Later calls are ignored, so the header is written at most once.
  if (stage_ != 0) return;
  beginSection(df::kHeaderTag);
  PutU32(out_, static_cast<uint32_t>(variables.size()));
  std::wstring ignored;
  for (const DrawingHeaderVariable& v : variables) {
    PutText(out_, v.name);
    // AppendItem's error is dropped here. For an address item it appends nothing.
    AppendItem(out_, v.value, ignored);
  }
  endSection();
  stage_ = 1;
}

void DrawingFormatWriter::writeClasses(const std::vector<DrawingClassEntry>& classes) {
  // Writing an empty header first keeps the sections in order when classes come without a header.
  if (stage_ == 0) writeHeader({});
  if (stage_ != 1) return;
  beginSection(df::kClassesTag);
  PutU32(out_, static_cast<uint32_t>(classes.size()));
  for (const DrawingClassEntry& c : classes) {
    PutText(out_, c.name);
    PutText(out_, c.dxfName);
    PutText(out_, c.appName);
    PutU32(out_, static_cast<uint32_t>(c.proxyFlags));
    PutU32(out_, static_cast<uint32_t>(c.dwgVersion));
    PutU32(out_, static_cast<uint32_t>(c.maintVersion));
    PutU8(out_, c.isEntity ? 1 : 0);
  }
  endSection();
  beginSection(df::kObjectsTag);
  // The object count is a placeholder that finish() patches. end_, objectsAt_ and checked_ all
  // start just after it.
  objectCountAt_ = out_.size();
  PutU32(out_, 0);
  end_ = objectsAt_ = checked_ = out_.size();
  stage_ = 2;
}

bool DrawingFormatWriter::writeObject(uint32_t classIndex, uint64_t handle, uint64_t owner, bool erased,
                                      const std::vector<FilerItem>& items, std::wstring& error) {
  // The items are encoded into a separate buffer, so a failing item leaves out_ untouched.
  std::string body;
  for (const FilerItem& item : items) {
    if (!AppendItem(body, item, error)) return false;
  }
  return writeRecord(classIndex, handle, owner, erased, static_cast<uint32_t>(items.size()), body, error);
}

bool DrawingFormatWriter::openObjects() {
  // Writes any missing sections. Once the writer is finished (stage 3), it stays false.
  if (stage_ < 2) writeClasses({});
  return stage_ == 2;
}

// The record's frame in one piece: length, class, handle, owner, flags, item count.
inline void DrawingFormatWriter::putFrame(size_t at, uint32_t classIndex, uint64_t handle, uint64_t owner,
                                          bool erased, uint32_t itemCount, size_t itemBytes) {
  unsigned char* frame = reinterpret_cast<unsigned char*>(&out_[at]);
  // The length covers the fixed part and the items but not the 4-byte length field, which matches
  // how the reader computes itemsEnd.
  df::StoreLittleEndian(frame, static_cast<uint32_t>(df::kObjectRecordFixedSize + itemBytes));
  df::StoreLittleEndian(frame + 4, classIndex);
  df::StoreLittleEndian(frame + 8, handle);
  df::StoreLittleEndian(frame + 16, owner);
  frame[24] = erased ? df::kObjectErased : 0;
  df::StoreLittleEndian(frame + 25, itemCount);
}

bool DrawingFormatWriter::writeRecord(uint32_t classIndex, uint64_t handle, uint64_t owner, bool erased,
                                      uint32_t itemCount, std::string_view itemBytes, std::wstring& error) {
  size_t itemsAt = 0;
  recordBytes(itemsAt);
  if (stage_ == 2) {
    // out_ may already be longer than needed because of room left by in-place filing, so it only
    // grows here. Spare bytes are cut by finish().
    if (out_.size() < itemsAt + itemBytes.size()) out_.resize(itemsAt + itemBytes.size());
    if (!itemBytes.empty()) std::memcpy(&out_[itemsAt], itemBytes.data(), itemBytes.size());
  }
  // When the writer is finished, itemsAt is 0 and nothing was copied; endRecord then refuses the
  // record.
  return endRecord(classIndex, handle, owner, erased, itemCount, itemsAt + itemBytes.size(), error);
}

bool DrawingFormatWriter::endRecord(uint32_t classIndex, uint64_t handle, uint64_t owner, bool erased,
                                    uint32_t itemCount, size_t itemsEnd, std::wstring& error) {
  if (!objectsOpen()) {
    error = L"the drawing file is already finished";
    return false;
  }
  const size_t itemsAt = end_ + kFrameSize;
  // The items must start after room for the frame and must not end past the bytes filed.
  if (itemsEnd < itemsAt || itemsEnd > out_.size()) {
    error = L"an object record ends outside the file's bytes";
    return false;
  }
  putFrame(end_, classIndex, handle, owner, erased, itemCount, itemsEnd - itemsAt);
  end_ = itemsEnd;
  ++objectCount_;
  // Records are folded into the checksum about every kChecksumStep bytes, for example once 32768
  // bytes or more have built up since checked_.
  if (end_ - checked_ >= kChecksumStep) foldRecords();
  return true;
}

void DrawingFormatWriter::foldRecords() {
  const unsigned char* data = reinterpret_cast<const unsigned char*>(out_.data());
  recordsChecksum_ = DrawingChecksumUpdate(recordsChecksum_, data + checked_, end_ - checked_);
  checked_ = end_;
}

std::string DrawingFormatWriter::finish() {
  if (!objectsOpen()) return std::string();
  foldRecords();
  // Folds the remaining records, then cuts the spare room past the last record.
  out_.resize(end_);
  PatchU32(out_, objectCountAt_, objectCount_);
  endSection();
  out_.append(df::kTrailerTag, 4);
  // Reserves 12 bytes: the 4-byte checksum and the 8-byte length, the layout that open() reads.
  out_.append(12, '\0');  // checksum and length
  // What SealDrawingFrame does, with the records' checksum folded in already: the lengths, then
  // the checksum of everything before it (the frame up to the records, which finish() has just
  // patched, the records, the trailer's tag).
  const size_t trailer = out_.size() - df::kTrailerSize;
  PatchU64(out_, 16, out_.size());
  // The header and the trailer both carry the final file size.
  PatchU64(out_, trailer + 8, out_.size());
  const unsigned char* data = reinterpret_cast<const unsigned char*>(out_.data());
  // The prefix up to the records includes the object count and section lengths just patched, so it
  // is checksummed only now. Combining it with the records' checksum and then adding the bytes
  // through the trailer tag gives the same value as the reader's DrawingChecksum(data, trailer +
  // 4).
  uint32_t checksum = DrawingChecksumCombine(DrawingChecksum(data, objectsAt_), recordsChecksum_, end_ - objectsAt_);
  checksum = DrawingChecksumUpdate(checksum, data + end_, trailer + 4 - end_);
  PatchU32(out_, trailer + 4, checksum);
  // Stage 3 makes objectsOpen() false, so later records are refused.
  stage_ = 3;
  return std::move(out_);
}

bool DrawingFormatWriter::AppendItem(std::string& out, const FilerItem& item, std::wstring& error) {
  // An address gets no tag, so nothing is appended when it fails.
  if (item.type != FilerItemType::kAddress) PutU8(out, static_cast<uint8_t>(item.type));
  switch (item.type) {
    // Any nonzero value becomes 1, because the reader accepts only 0 or 1.
    case FilerItemType::kBoolean: PutU8(out, (item.i != 0 || item.u != 0) ? 1 : 0); return true;
    case FilerItemType::kInt8: PutU8(out, static_cast<uint8_t>(item.i)); return true;
    case FilerItemType::kUInt8: PutU8(out, static_cast<uint8_t>(item.u)); return true;
    case FilerItemType::kInt16: PutU16(out, static_cast<uint16_t>(item.i)); return true;
    case FilerItemType::kUInt16: PutU16(out, static_cast<uint16_t>(item.u)); return true;
    case FilerItemType::kInt32: PutU32(out, static_cast<uint32_t>(item.i)); return true;
    case FilerItemType::kUInt32: PutU32(out, static_cast<uint32_t>(item.u)); return true;
    case FilerItemType::kInt64: PutU64(out, static_cast<uint64_t>(item.i)); return true;
    case FilerItemType::kUInt64: PutU64(out, item.u); return true;
    case FilerItemType::kDouble: PutDouble(out, item.d[0]); return true;
    case FilerItemType::kPoint2d:
    case FilerItemType::kVector2d:
      PutDouble(out, item.d[0]);
      PutDouble(out, item.d[1]);
      return true;
    case FilerItemType::kPoint3d:
    case FilerItemType::kVector3d:
    case FilerItemType::kScale3d:
      for (double d : item.d) PutDouble(out, d);
      return true;
    case FilerItemType::kString: PutText(out, item.s); return true;
    case FilerItemType::kBinaryChunk:
    case FilerItemType::kBytes: PutBlob(out, item.bytes.data(), item.bytes.size()); return true;
    case FilerItemType::kHandle: PutU64(out, item.handle.value()); return true;
    case FilerItemType::kHardOwnershipId:
    case FilerItemType::kSoftOwnershipId:
    case FilerItemType::kHardPointerId:
    case FilerItemType::kSoftPointerId: PutU64(out, ReferencedHandle(item)); return true;
    case FilerItemType::kAddress: break;
  }
  error = L"an object filed a memory address, which a drawing file cannot hold";
  return false;
}

}  // namespace zhost
