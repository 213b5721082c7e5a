// The drawing format at the byte level: items keep their types and values, and damaged or
// hostile bytes are refused with a message before anything is built from them.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "host/db/DrawingFormatReader.h"
#include "host/db/DrawingFormatWriter.h"
#include "host/db/DrawingItemFilers.h"
#include "tests/host/dbfile/DrawingBytes.h"

namespace {

using zhost::DrawingFormatReader;
using zhost::DrawingFormatWriter;
using zhost::FilerItem;
using zhost::FilerItemType;

// Only the type is set; every other field keeps its default, which SameItem also compares.
FilerItem Item(FilerItemType type) {
  FilerItem item;
  item.type = type;
  return item;
}

// One item of every kind a file can hold, with values at the edges of their ranges.
std::vector<FilerItem> EveryKind() {
  std::vector<FilerItem> items;
  FilerItem b = Item(FilerItemType::kBoolean);
  // The Boolean is set in both i and u because SameItem compares both.
  b.i = b.u = 1;
  items.push_back(b);
  FilerItem i8 = Item(FilerItemType::kInt8);
  i8.i = -128;
  items.push_back(i8);
  FilerItem u8 = Item(FilerItemType::kUInt8);
  u8.u = 255;
  items.push_back(u8);
  FilerItem i16 = Item(FilerItemType::kInt16);
  i16.i = -32768;
  items.push_back(i16);
  FilerItem u16 = Item(FilerItemType::kUInt16);
  u16.u = 65535;
  items.push_back(u16);
  FilerItem i32 = Item(FilerItemType::kInt32);
  // Written this way to reach the lowest Int32 without an out-of-range literal.
  i32.i = -2147483647 - 1;
  items.push_back(i32);
  FilerItem u32 = Item(FilerItemType::kUInt32);
  u32.u = 0xFFFFFFFFu;
  items.push_back(u32);
  FilerItem i64 = Item(FilerItemType::kInt64);
  i64.i = INT64_MIN;
  items.push_back(i64);
  FilerItem u64 = Item(FilerItemType::kUInt64);
  u64.u = UINT64_MAX;
  items.push_back(u64);
  FilerItem d = Item(FilerItemType::kDouble);
  d.d[0] = -0.1;
  items.push_back(d);
  for (FilerItemType t : {FilerItemType::kPoint2d, FilerItemType::kVector2d}) {
    FilerItem p = Item(t);
    // -5e-324 is the negative double of least magnitude, a subnormal.
    p.d[0] = 1e300, p.d[1] = -5e-324;
    items.push_back(p);
  }
  for (FilerItemType t : {FilerItemType::kPoint3d, FilerItemType::kVector3d, FilerItemType::kScale3d}) {
    FilerItem p = Item(t);
    p.d[0] = 1.5, p.d[1] = -2.25, p.d[2] = 3e-9;
    items.push_back(p);
  }
  FilerItem s = Item(FilerItemType::kString);
  // Covers a Latin letter beyond ASCII, a CJK character, a character beyond the BMP and quotation
  // marks.
  s.s = L"Ma\u00dfe \u4e2d \U0001F600 \"x\"";
  items.push_back(s);
  items.push_back(Item(FilerItemType::kString));  // empty
  for (FilerItemType t : {FilerItemType::kBinaryChunk, FilerItemType::kBytes}) {
    FilerItem c = Item(t);
    // Includes 0 and bytes with the high bit set.
    c.bytes = {0, 1, 0xFF, 0x80};
    items.push_back(c);
  }
  for (FilerItemType t : {FilerItemType::kHandle, FilerItemType::kHardOwnershipId, FilerItemType::kSoftOwnershipId,
                          FilerItemType::kHardPointerId, FilerItemType::kSoftPointerId}) {
    FilerItem h = Item(t);
    // Every one of the handle's 8 bytes is nonzero, so a byte lost or reordered shows up.
    h.handle = AcDbHandle(Adesk::UInt64(0x1234567890ABCDEFull));
    items.push_back(h);
  }
  return items;
}

// memcmp on d compares the doubles bit for bit, so even -0.0 against 0.0 or a sign bit would count
// as different. All fields are compared, unused ones too.
bool SameItem(const FilerItem& a, const FilerItem& b) {
  return a.type == b.type && a.i == b.i && a.u == b.u && std::memcmp(a.d, b.d, sizeof a.d) == 0 && a.s == b.s &&
         a.bytes == b.bytes && a.handle == b.handle;
}

// A small file: two variables, two classes, three objects.
std::string SmallFile() {
  DrawingFormatWriter w;
  zhost::DrawingHeaderVariable seed;
  seed.name = L"HANDSEED";
  seed.value = Item(FilerItemType::kHandle);
  seed.value.handle = AcDbHandle(Adesk::UInt64(0x40));
  zhost::DrawingHeaderVariable extra;
  extra.name = L"PROJECTNAME";
  extra.value = Item(FilerItemType::kString);
  extra.value.s = L"Br\u00fccke";
  w.writeHeader({seed, extra});
  // The fields are class name, DXF name, application, proxy flags, version, maintenance version
  // and the entity flag.
  zhost::DrawingClassEntry a{L"AcDbDictionary", L"DICTIONARY", L"", 0, 0, 0, false};
  zhost::DrawingClassEntry b{L"ZkThing", L"ZKTHING", L"Zk app", 0x37F, 3, 1, true};
  w.writeClasses({a, b});
  std::wstring error;
  // The arguments are class index, handle, owner, erased and items. This first record has no
  // items.
  EXPECT_TRUE(w.writeObject(0, 0xC, 0, false, {}, error));
  EXPECT_TRUE(w.writeObject(1, 0x20, 0xC, true, EveryKind(), error));
  EXPECT_TRUE(w.writeObject(1, 0x21, 0xC, false, {Item(FilerItemType::kInt16)}, error));
  return w.finish();
}

// Reads every record; the message of the first failure, empty when all is well.
std::wstring ReadAll(const std::string& bytes) {
  DrawingFormatReader r;
  std::wstring error;
  std::vector<zhost::DrawingHeaderVariable> vars;
  std::vector<zhost::DrawingClassEntry> classes;
  if (!r.open(zktest::Bytes(bytes), bytes.size(), error) || !r.readHeader(vars, error) || !r.readClasses(classes, error))
    return error;
  zhost::DrawingObjectRecord rec;
  while (!r.atEndOfObjects()) {
    if (!r.nextObject(rec, error)) return error;
  }
  return L"";
}

TEST(DrawingFormat, RecordsAndEveryItemKindComeBackAsWritten) {
  const std::string bytes = SmallFile();
  DrawingFormatReader r;
  std::wstring error;
  ASSERT_TRUE(r.open(zktest::Bytes(bytes), bytes.size(), error)) << error;
  std::vector<zhost::DrawingHeaderVariable> vars;
  ASSERT_TRUE(r.readHeader(vars, error)) << error;
  ASSERT_EQ(2u, vars.size());
  EXPECT_EQ(L"HANDSEED", vars[0].name);
  EXPECT_EQ(0x40u, vars[0].value.handle.value());
  EXPECT_EQ(L"Br\u00fccke", vars[1].value.s);
  std::vector<zhost::DrawingClassEntry> classes;
  ASSERT_TRUE(r.readClasses(classes, error)) << error;
  ASSERT_EQ(2u, classes.size());
  EXPECT_EQ(L"ZkThing", classes[1].name);
  EXPECT_EQ(L"ZKTHING", classes[1].dxfName);
  EXPECT_EQ(L"Zk app", classes[1].appName);
  EXPECT_EQ(0x37F, classes[1].proxyFlags);
  EXPECT_EQ(3, classes[1].dwgVersion);
  EXPECT_EQ(1, classes[1].maintVersion);
  EXPECT_TRUE(classes[1].isEntity);
  EXPECT_FALSE(classes[0].isEntity);

  // objectCount is known before the first nextObject.
  ASSERT_EQ(3u, r.objectCount());
  zhost::DrawingObjectRecord rec;
  ASSERT_TRUE(r.nextObject(rec, error)) << error;
  EXPECT_EQ(0xCu, rec.handle);
  EXPECT_TRUE(rec.items.empty());
  ASSERT_TRUE(r.nextObject(rec, error)) << error;
  EXPECT_EQ(1u, rec.classIndex);
  EXPECT_EQ(0x20u, rec.handle);
  EXPECT_EQ(0xCu, rec.owner);
  EXPECT_TRUE(rec.erased);
  const std::vector<FilerItem> expected = EveryKind();
  ASSERT_EQ(expected.size(), rec.items.size());
  for (size_t k = 0; k < expected.size(); ++k)
    EXPECT_TRUE(SameItem(expected[k], rec.items[k])) << zhost::FilerItemTypeName(expected[k].type);
  ASSERT_TRUE(r.nextObject(rec, error)) << error;
  EXPECT_FALSE(rec.erased);
  EXPECT_TRUE(r.atEndOfObjects());

  // A second pass sees the same records.
  r.rewindObjects();
  ASSERT_TRUE(r.nextObject(rec, error));
  EXPECT_EQ(0xCu, rec.handle);
}

TEST(DrawingFormat, AnAddressCannotBeWritten) {
  DrawingFormatWriter w;
  std::wstring error;
  // Refuses the address with a message that names it.
  EXPECT_FALSE(w.writeObject(0, 1, 0, false, {Item(FilerItemType::kAddress)}, error));
  EXPECT_NE(std::wstring::npos, error.find(L"address"));
  // After the refusal the writer still works, and the finished file reads back with no error.
  EXPECT_TRUE(w.writeObject(0, 1, 0, false, {}, error));
  const std::string bytes = w.finish();
  EXPECT_EQ(L"", ReadAll(bytes));
}

TEST(DrawingFormat, EveryTruncationIsRefused) {
  const std::string bytes = SmallFile();
  // Every prefix from 0 to size - 1 bytes is refused, and so is one extra byte at the end.
  for (size_t n = 0; n < bytes.size(); ++n) EXPECT_NE(L"", ReadAll(bytes.substr(0, n))) << "length " << n;
  EXPECT_NE(L"", ReadAll(bytes + '\0'));
}

TEST(DrawingFormat, EveryBitFlipIsCaughtByTheChecksumOrTheFrame) {
  const std::string bytes = SmallFile();
  for (size_t at = 0; at < bytes.size(); ++at) {
    for (int bit = 0; bit < 8; ++bit) {
      std::string damaged = bytes;
      // Tries each of the 8 bits of every byte.
      damaged[at] = static_cast<char>(damaged[at] ^ (1 << bit));
      EXPECT_NE(L"", ReadAll(damaged)) << "byte " << at << " bit " << bit;
    }
  }
}

TEST(DrawingFormat, ChecksumMismatchAndMagicAreNamed) {
  std::string bytes = SmallFile();
  std::string damaged = bytes;
  // Byte 40 flipped with the frame left as it is: the error names the checksum.
  damaged[40] ^= 1;
  EXPECT_NE(std::wstring::npos, ReadAll(damaged).find(L"checksum"));
  damaged = bytes;
  damaged[1] = 'X';
  EXPECT_NE(std::wstring::npos, ReadAll(damaged).find(L"magic"));
  damaged = bytes;
  // FixDrawingFrame re-seals the bytes, so the checksum passes and the version check is what
  // refuses.
  damaged[8] = 2;  // major version
  zktest::FixDrawingFrame(damaged);
  EXPECT_NE(std::wstring::npos, ReadAll(damaged).find(L"version"));
}

// Damage behind a valid checksum: what a hostile file does. Each case patches the small file
// at a field and must be refused with its message.
TEST(DrawingFormat, HostileValuesBehindAValidChecksumAreRefused) {
  const std::string bytes = SmallFile();
  const size_t objects = zktest::SectionBody(bytes, "OBJS");
  const size_t header = zktest::SectionBody(bytes, "HEAD");
  const size_t classes = zktest::SectionBody(bytes, "CLAS");
  // The first record holds no items, so its body is 25 bytes. Inside a record after its 4-byte
  // length, the handle sits at +4 (8 bytes), the flags at +20, the item count at +21 and the first
  // item's tag at +25.
  const size_t secondRecord = objects + 4 + 4 + 25;  // count, first record's length and body
  struct Case {
    const char* what;
    size_t at;
    std::string value;
    const wchar_t* message;
  };
  // Four bytes laid over a count or a length to claim far more than the file holds.
  const std::string huge("\xFF\xFF\xFF\x7F", 4);
  const Case cases[] = {
      {"object count", objects, huge, L"objects"},
      {"header count", header, huge, L"variables"},
      {"class count", classes, huge, L"classes"},
      {"record length", secondRecord, huge, L"truncated"},
      {"item count", secondRecord + 4 + 21, huge, L"items"},
      {"null handle", secondRecord + 4 + 4, std::string(8, '\0'), L"null handle"},
      {"unknown flags", secondRecord + 4 + 20, "\x02", L"flags"},
      {"unknown item tag", secondRecord + 4 + 25, "\x7F", L"unknown item type"},
      {"Boolean out of range", secondRecord + 4 + 26, "\x05", L"Boolean"},
      {"first class name length", classes + 4, huge, L"class 0"},
  };
  for (const Case& c : cases) {
    std::string damaged = bytes;
    // The replacement is the same size, so every other offset stays where it was.
    damaged.replace(c.at, c.value.size(), c.value);
    zktest::FixDrawingFrame(damaged);
    const std::wstring error = ReadAll(damaged);
    EXPECT_NE(std::wstring::npos, error.find(c.message)) << c.what << ": " << std::string(error.begin(), error.end());
  }
}

TEST(DrawingFormat, MalformedUtf8IsRefused) {
  const struct {
    const char* bytes;
    size_t size;
    bool ok;
  } cases[] = {
      {"abc", 3, true},
      {"\xC3\xA4", 2, true},
      {"\xF0\x9F\x98\x80", 4, true},
      {"\xC3", 1, false},              // cut
      {"\xC0\x80", 2, false},          // overlong
      {"\xED\xA0\x80", 3, false},      // surrogate
      {"\xF4\x90\x80\x80", 4, false},  // above U+10FFFF
      {"\x80", 1, false},              // stray continuation
      {"\xE2\x28\xA1", 3, false},      // bad continuation
  };
  for (const auto& c : cases) {
    std::wstring text;
    EXPECT_EQ(c.ok, zhost::DecodeUtf8(reinterpret_cast<const unsigned char*>(c.bytes), c.size, text)) << c.bytes;
  }
}

// The plain bit-by-bit CRC-32, to hold the table-driven one against.
uint32_t BitwiseCrc32(const unsigned char* data, size_t size) {
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
  }
  return crc ^ 0xFFFFFFFFu;
}

TEST(DrawingFormat, ChecksumIsTheStandardCrc32) {
  const char* text = "123456789";
  // 0xCBF43926 is the standard CRC-32 check value for "123456789".
  EXPECT_EQ(0xCBF43926u, zhost::DrawingChecksum(reinterpret_cast<const unsigned char*>(text), 9));
  // Every length and start around the blocks the checksum works in, over bytes of all values.
  std::vector<unsigned char> bytes(300);
  // 167 is odd, so any 256 bytes in a row take every byte value once.
  for (size_t k = 0; k < bytes.size(); ++k) bytes[k] = static_cast<unsigned char>(k * 167 + 13);
  for (size_t start = 0; start < 9; ++start) {
    // Sizes go up by 1 to 70, then by 37. Starts 0 to 8 shift the alignment.
    for (size_t size = 0; start + size <= bytes.size(); size += (size < 70 ? 1 : 37)) {
      EXPECT_EQ(BitwiseCrc32(bytes.data() + start, size), zhost::DrawingChecksum(bytes.data() + start, size))
          << "start " << start << ", size " << size;
    }
  }
}

// The checksum taken in pieces (as the writer folds records in while it writes them) is the
// checksum of the whole, wherever the bytes are cut.
TEST(DrawingFormat, ChecksumInPiecesIsTheChecksumOfTheWhole) {
  std::vector<unsigned char> bytes(5000);
  for (size_t k = 0; k < bytes.size(); ++k) bytes[k] = static_cast<unsigned char>(k * 131 + 7);
  const unsigned char* data = bytes.data();
  const uint32_t whole = zhost::DrawingChecksum(data, bytes.size());
  for (size_t cut : {size_t(0), size_t(1), size_t(15), size_t(64), size_t(65), size_t(1000), size_t(4999), size_t(5000)}) {
    const size_t rest = bytes.size() - cut;
    // Update carries on from an earlier checksum. Combine joins two checksums and needs the length
    // of the second part. The cuts include the edges 0 and 5000.
    EXPECT_EQ(whole, zhost::DrawingChecksumUpdate(zhost::DrawingChecksum(data, cut), data + cut, rest)) << "cut " << cut;
    EXPECT_EQ(whole, zhost::DrawingChecksumCombine(zhost::DrawingChecksum(data, cut),
                                                   zhost::DrawingChecksum(data + cut, rest), rest))
        << "cut " << cut;
  }
}

// Records filed in place and records written from items, many enough that their checksum is
// folded in over several steps: the file is sealed as SealDrawingFrame seals it and reads back.
TEST(DrawingFormat, ManyRecordsGiveTheFileSealDrawingFrameWouldGive) {
  DrawingFormatWriter w;
  w.writeHeader({});
  w.writeClasses({zhost::DrawingClassEntry{L"ZkThing", L"ZKTHING", L"", 0, 0, 0, true}});
  zhost::DrawingItemWriter items(nullptr);
  std::wstring error;
  for (uint64_t handle = 1; handle <= 3000; ++handle) {
    // Every third record is written from items; the others are filed straight into the writer's
    // buffer.
    if (handle % 3 == 0) {
      ASSERT_TRUE(w.writeObject(0, handle, 0, false, EveryKind(), error));
      continue;
    }
    size_t itemsAt = 0;
    // recordBytes returns the writer's buffer and where the items begin. endRecord then closes the
    // record with its item count and end.
    std::string& out = w.recordBytes(itemsAt);
    items.start(out, itemsAt);
    items.writeString(L"Record " + std::to_wstring(handle));
    items.writePoint3d(AcGePoint3d(double(handle), 2.5, -1));
    // A handle divisible by 7 marks the record erased.
    ASSERT_TRUE(w.endRecord(0, handle, 0, handle % 7 == 0, items.itemCount(), items.end(), error));
  }
  const std::string bytes = w.finish();
  // Over 200000 bytes, so the checksum is folded in over several steps.
  ASSERT_GT(bytes.size(), size_t(200000));
  std::string sealed = bytes;
  zhost::SealDrawingFrame(sealed);
  // Sealing the whole file again changes nothing, so the writer's checksum built in pieces is the
  // checksum of the whole.
  EXPECT_EQ(sealed, bytes);
  EXPECT_EQ(L"", ReadAll(bytes));
}

}  // namespace
