// The byte search that lets a replacement pass over drawing files that cannot hold its search
// text, and the checks that such a file would have been read without an error to report.
#include "ui/DrawingBytesFilter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <cwctype>
#include <string>

#include "host/db/DrawingFormatReader.h"
#include "host/win/Files.h"
#include "host/win/TextConv.h"

namespace {

using Spellings = std::vector<std::string>;

// Above the last plane that holds letters with case (U+1E943 is the last one).
const uint32_t kBeyondCasedLetters = 0x20000;
// The bytes read from a file at a time.
const size_t kReadPiece = 64 * 1024;

bool IsScalar(uint32_t c) { return c > 0 && c < 0x110000 && (c < 0xD800 || c > 0xDFFF); }

// The UTF-8 spellings under which each character of `find` can stand in a matching text: the
// character itself and, without case, every other character with the same towlower. Empty when `find`
// holds a value that no stored text can (a file keeps such values as U+FFFD).
std::vector<Spellings> SpellingsOf(const CString& find, bool caseSensitive) {
  const int n = find.GetLength();
  std::vector<Spellings> spellings(n);
  for (int p = 0; p < n; ++p) {
    if (!IsScalar(static_cast<uint32_t>(find[p]))) return {};
    spellings[p].push_back(zhost::ToUtf8(std::wstring(1, find[p])));
  }
  if (caseSensitive) return spellings;
  // Every character is tried once for the whole text (a millisecond), so no table of case pairs
  // can fall behind the locale; the bit mask passes over most characters at once. Letters with
  // case all lie below U+20000 (the last is U+1E943).
  std::vector<wint_t> lower(n);
  uint64_t mask = 0;
  for (int p = 0; p < n; ++p) {
    lower[p] = std::towlower(static_cast<wint_t>(find[p]));
    mask |= uint64_t(1) << (lower[p] & 63);
  }
  for (uint32_t c = 1; c < kBeyondCasedLetters; ++c) {
    if (c == 0xD800) c = 0xE000;
    const wint_t l = std::towlower(static_cast<wint_t>(c));
    if (!(mask >> (l & 63) & 1)) continue;
    for (int p = 0; p < n; ++p) {
      if (lower[p] == l && c != static_cast<uint32_t>(find[p]))
        spellings[p].push_back(zhost::ToUtf8(std::wstring(1, static_cast<wchar_t>(c))));
    }
  }
  return spellings;
}

// Sixteen bytes compared at once (the compiler's vector extension: SSE2 on x86-64).
using Bytes16 = unsigned char __attribute__((vector_size(16)));
using Mask16 = signed char __attribute__((vector_size(16)));
// The most values one place may hold for the sixteen-at-once comparison.
const size_t kMaxCompared = 4;

Bytes16 Load16(const unsigned char* p) {
  Bytes16 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

Bytes16 Splat(unsigned char b) {
  Bytes16 v;
  for (int k = 0; k < 16; ++k) v[k] = b;
  return v;
}

// Where the sixteen bytes equal one of the values (all bits set there).
Mask16 AnyOf(Bytes16 bytes, const Bytes16* values, size_t count) {
  Mask16 hits = bytes == values[0];
  for (size_t k = 1; k < count; ++k) hits |= bytes == values[k];
  return hits;
}

// The values a place may hold, or none when there are more than kMaxCompared.
std::vector<unsigned char> ValuesOf(const std::array<bool, 256>& set) {
  std::vector<unsigned char> values;
  for (size_t b = 0; b < 256; ++b) {
    if (!set[b]) continue;
    if (values.size() == kMaxCompared) return {};
    values.push_back(static_cast<unsigned char>(b));
  }
  return values;
}

// An open file, closed when it goes.
struct FileDescriptor {
  int fd;
  ~FileDescriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// Whether the full read would get past the file's frame, checksum, header, classes and records.
bool ReadsAsDrawing(const unsigned char* data, size_t size) {
  zhost::DrawingFormatReader reader;
  std::wstring error;
  std::vector<zhost::DrawingHeaderVariable> header;
  std::vector<zhost::DrawingClassEntry> classes;
  if (!reader.open(data, size, error) || !reader.readHeader(header, error) || !reader.readClasses(classes, error))
    return false;
  zhost::DrawingRecordView record;
  while (!reader.atEndOfObjects()) {
    if (!reader.nextRecord(record, false, error) || record.classIndex >= classes.size()) return false;
  }
  return true;
}

}  // namespace

DrawingBytesFilter::DrawingBytesFilter(const ReplaceRule& rule) {
  // A character whose spellings differ in length cuts the bytes searched; the longest run of
  // characters between such cuts is searched, with the bytes each place may hold.
  std::vector<ByteSet> run;
  auto endRun = [&] {
    if (run.size() > places_.size()) places_ = run;
    run.clear();
  };
  for (const Spellings& spellings : SpellingsOf(rule.find, rule.caseSensitive)) {
    const size_t length = spellings.front().size();
    bool sameLength = true;
    for (const std::string& s : spellings) sameLength = sameLength && s.size() == length;
    if (!sameLength) {
      endRun();
      continue;
    }
    for (size_t k = 0; k < length; ++k) {
      ByteSet bytes{};
      for (const std::string& s : spellings) bytes[static_cast<unsigned char>(s[k])] = true;
      run.push_back(bytes);
    }
  }
  endRun();
  const size_t m = places_.size();
  shift_.fill(m);
  for (size_t k = 0; k + 1 < m; ++k)
    for (size_t b = 0; b < 256; ++b)
      if (places_[k][b]) shift_[b] = m - 1 - k;
}

bool DrawingBytesFilter::MayHold(const unsigned char* data, size_t size) const {
  const size_t m = places_.size();
  if (m == 0) return true;
  size_t at = 0;
  // Sixteen places at once where the first and the last byte of a match can each be one of a few
  // values (a letter in both cases, say): only a place that passes both is compared in full.
  const std::vector<unsigned char> first = ValuesOf(places_.front()), last = ValuesOf(places_.back());
  if (!first.empty() && !last.empty()) {
    Bytes16 firstSplat[kMaxCompared], lastSplat[kMaxCompared];
    for (size_t k = 0; k < first.size(); ++k) firstSplat[k] = Splat(first[k]);
    for (size_t k = 0; k < last.size(); ++k) lastSplat[k] = Splat(last[k]);
    for (; at + m - 1 + 16 <= size; at += 16) {
      const Mask16 hits = AnyOf(Load16(data + at), firstSplat, first.size()) &
                          AnyOf(Load16(data + at + m - 1), lastSplat, last.size());
      uint64_t halves[2];
      std::memcpy(halves, &hits, sizeof halves);
      if ((halves[0] | halves[1]) == 0) continue;
      for (size_t k = 0; k < 16; ++k)
        if (hits[k] && MatchesAt(data + at + k)) return true;
    }
  }
  // The rest (or every place, for a text whose ends have many spellings) by Horspool's search.
  const ByteSet& final = places_[m - 1];
  for (; at + m <= size; at += shift_[data[at + m - 1]]) {
    if (final[data[at + m - 1]] && MatchesAt(data + at)) return true;
  }
  return false;
}

bool DrawingBytesFilter::MatchesAt(const unsigned char* bytes) const {
  for (size_t k = 0; k < places_.size(); ++k)
    if (!places_[k][bytes[k]]) return false;
  return true;
}

bool DrawingBytesFilter::FileMayHold(const CString& path) {
  const size_t m = places_.size();
  if (m == 0) return true;
  const FileDescriptor file{::open(zhost::ToFsPath(path.GetString()).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
  struct stat st;
  if (file.fd < 0 || ::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode) ||
      static_cast<uint64_t>(st.st_size) > zhost::drawing_format::kMaxFileSize || zhost::LockedByAnother(file.fd, false))
    return true;
  // Read in pieces and searched as they come, so that a file holding the text early is not read
  // to its end only to be read again in full; one byte more shows a file that grew meanwhile.
  const size_t size = static_cast<size_t>(st.st_size);
  if (buffer_.size() < size + 1) buffer_.resize(size + 1);
  unsigned char* data = buffer_.data();
  size_t used = 0;
  for (;;) {
    const ssize_t n = ::read(file.fd, data + used, std::min(kReadPiece, size + 1 - used));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return true;
    if (n == 0) break;
    const size_t from = used >= m ? used - (m - 1) : 0;
    used += static_cast<size_t>(n);
    if (MayHold(data + from, used - from) || used > size) return true;
  }
  return used != size || !ReadsAsDrawing(data, size);
}
