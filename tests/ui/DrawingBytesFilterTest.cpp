// The byte filter of the replacement over files: for texts stored as a drawing file stores them
// (a length and UTF-8), the filter must never pass over bytes whose text the replacement's own
// comparison matches, in the C locale (ASCII case) and in a UTF-8 locale (every letter's case),
// and it should pass over the bytes whose text cannot match.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <string>

#include "host/win/TextConv.h"
#include "ui/DrawingBytesFilter.h"
#include "ui/ReplaceTexts.h"

namespace {

// A string item of a drawing file (tag 16, byte length, UTF-8) between other bytes.
std::string StoredText(const wchar_t* text) {
  const std::string utf8 = zhost::ToUtf8(text);
  std::string bytes = "\x89ZKDWG\r\n\x01\x00 other items \x0A\x01\x02\x03\x10";
  for (int k = 0; k < 4; ++k) bytes += static_cast<char>((utf8.size() >> (8 * k)) & 0xFF);
  return bytes + utf8 + "\x06\x07\x00\x00\x00 more";
}

bool MayHold(const ReplaceRule& rule, const std::string& bytes) {
  return DrawingBytesFilter(rule).MayHold(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
}

// Sets LC_CTYPE for the test's lifetime.
class CtypeLocale {
 public:
  explicit CtypeLocale(const char* name) : previous_(std::setlocale(LC_CTYPE, nullptr)) {
    ok_ = std::setlocale(LC_CTYPE, name) != nullptr;
  }
  ~CtypeLocale() { std::setlocale(LC_CTYPE, previous_.c_str()); }
  bool ok() const { return ok_; }

 private:
  std::string previous_;
  bool ok_ = false;
};

TEST(DrawingBytesFilter, NeverPassesOverATextThatMatchesAndPassesOverTheOthers) {
  struct Case {
    const wchar_t* stored;
    const wchar_t* find;
    bool caseSensitive;
    bool wholeWord;
    bool heldInC;      // what the filter says in the C locale
    bool heldInUtf8;   // and in a UTF-8 locale
  };
  const Case cases[] = {
      {L"Flur 1", L"Flur 1", true, false, true, true},
      {L"Lager Flur 1 Nord", L"flur 1", false, false, true, true},
      {L"FLUR 1", L"flur 1", false, true, true, true},
      {L"FLUR 1", L"flur 1", true, false, false, false},
      {L"Flur 2", L"Flur 1", false, false, false, false},
      // The whole-word rule narrows the match only; the bytes hold the text.
      {L"10 cm", L"10", false, true, true, true},
      // ASCII folding alone would miss or wrongly keep these.
      {L"BÜRO", L"büro", false, false, false, true},
      {L"Büro", L"BÜRO", false, false, false, true},
      {L"Büro", L"BÜRO", true, false, false, false},
      {L"Büro", L"büro", false, false, true, true},
      // towlower of the Kelvin sign is "k" in a UTF-8 locale: three bytes for one.
      {L"\u212Aoffer", L"koffer", false, false, false, true},
      {L"Koffer", L"koffer", false, false, true, true},
      {L"Kiste", L"koffer", false, false, false, false},
      // A character beyond the letters with case stands for itself.
      {L"x\U00020001y", L"X\U00020001Y", false, false, true, true},
      {L"x\U00020002y", L"X\U00020001Y", false, false, false, false},
      // A search text a file cannot keep (a lone surrogate becomes U+FFFD there): read anyway.
      {L"x", L"a\xD800", false, false, true, true},
      {L"", L"", false, false, true, true},
  };
  for (const char* locale : {"C", "C.UTF-8"}) {
    const CtypeLocale set(locale);
    if (!set.ok()) {
      ADD_FAILURE() << "no locale " << locale;
      continue;
    }
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(locale) + " " + zhost::ToUtf8(c.stored) + " / " + zhost::ToUtf8(c.find));
      ReplaceRule rule;
      rule.find = c.find;
      rule.replacement = L"Y";
      rule.caseSensitive = c.caseSensitive;
      rule.wholeWord = c.wholeWord;
      CString replaced;
      const bool matches = ReplaceText(c.stored, rule, replaced);
      const bool held = MayHold(rule, StoredText(c.stored));
      if (matches) {
        EXPECT_TRUE(held);
      }
      EXPECT_EQ(held, std::string(locale) == "C" ? c.heldInC : c.heldInUtf8);
    }
  }
}

// The search finds the text at the very start and end of the bytes and across every place, and
// a window that matches all but one byte is no match.
TEST(DrawingBytesFilter, FindsTheTextAnywhereInTheBytes) {
  ReplaceRule rule;
  rule.find = L"aXa";
  for (const std::string& bytes : {std::string("axa"), std::string("..AxA"), std::string("AXa.."),
                                   std::string(1000, 'a') + "xA" + std::string(1000, 'x')}) {
    EXPECT_TRUE(MayHold(rule, bytes)) << bytes.substr(0, 20);
  }
  // Every place of a 64-byte window, in the blocks compared sixteen at once and in the rest.
  for (size_t at = 0; at + 3 <= 64; ++at) {
    std::string bytes(64, 'x');
    bytes.replace(at, 3, "AXa");
    EXPECT_TRUE(MayHold(rule, bytes)) << at;
    bytes[at + 1] = 'Y';
    EXPECT_FALSE(MayHold(rule, bytes)) << at;
  }
  for (const std::string& bytes : {std::string("ax"), std::string("xa"), std::string("aYa"), std::string(""),
                                   std::string(1000, 'a') + "Ya" + std::string(1000, 'x')}) {
    EXPECT_FALSE(MayHold(rule, bytes)) << bytes.substr(0, 20);
  }
}

}  // namespace
