// The byte search that lets a replacement pass over drawing files that cannot hold its search
// text, and the checks that such a file would have been read without an error to report.
#include "ui/DrawingBytesFilter.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cwctype>
#include <string>

#include "host/db/DrawingFormatReader.h"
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

// An open file, closed when it goes.
struct FileDescriptor {
  int fd;
  ~FileDescriptor() {
    if (fd >= 0) ::close(fd);
  }
};

// Whether another program holds the file locked for writing (flock), which the full read refuses.
// The shared lock that tells is given back at once, as the full read takes none.
bool LockedForWriting(int fd) {
  if (::flock(fd, LOCK_SH | LOCK_NB) != 0) return errno == EWOULDBLOCK;
  ::flock(fd, LOCK_UN);
  return false;
}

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
  const ByteSet& last = places_[m - 1];
  for (size_t at = 0; at + m <= size; at += shift_[data[at + m - 1]]) {
    if (!last[data[at + m - 1]]) continue;
    size_t k = m - 1;
    while (k > 0 && places_[k - 1][data[at + k - 1]]) --k;
    if (k == 0) return true;
  }
  return false;
}

bool DrawingBytesFilter::FileMayHold(const CString& path) {
  const size_t m = places_.size();
  if (m == 0) return true;
  const FileDescriptor file{::open(zhost::ToFsPath(path.GetString()).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
  struct stat st;
  if (file.fd < 0 || ::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode) ||
      static_cast<uint64_t>(st.st_size) > zhost::drawing_format::kMaxFileSize || LockedForWriting(file.fd))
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
