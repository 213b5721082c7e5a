// DrawingBytesFilter: tells from a drawing file's bytes, before the file is read into a database,
// that no text in it can match a replacement's search text, so that the file need not be read.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "host/mfc/CString.h"
#include "ui/ReplaceTexts.h"

class DrawingBytesFilter {
 public:
  // The drawing file keeps every text as UTF-8 as it is. The bytes searched are those of the
  // search text; without case every spelling that towlower (as CString's case-free comparisons
  // use it, in the current locale) lets match is searched too. The whole-word rule only narrows
  // the match and is left out.
  explicit DrawingBytesFilter(const ReplaceRule& rule);

  // False only when no text that `data` holds can match the search text.
  bool MayHold(const unsigned char* data, size_t size) const;
  // False only when the file at `path` would be read without error (it is not locked against
  // reading, its frame and checksum are intact) and its bytes cannot hold a match. Any other
  // file is left to the full read, which reports what is wrong with it as before.
  bool FileMayHold(const CString& path);

 private:
  using ByteSet = std::array<bool, 256>;
  // Whether every byte from `bytes` on may stand at its place of a match.
  bool MatchesAt(const unsigned char* bytes) const;

  // The bytes that may stand at each place of a match; empty when every file may hold it.
  std::vector<ByteSet> places_;
  // How far the search moves on when the last byte of the window is the index (Horspool).
  std::array<size_t, 256> shift_{};
  // The bytes of the file last read, kept for the next one.
  std::vector<unsigned char> buffer_;
};
