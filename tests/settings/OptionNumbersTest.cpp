// Number texts of the option files.
#include <gtest/gtest.h>

#include "settings/OptionNumbers.h"

namespace {

// Each case checks the text and also that reading it back gives the same double. -0.0 may print as
// 0 because 0.0 == -0.0 compares equal, and 1/3 needs sixteen digits to survive the round trip.
TEST(OptionNumbers, DoublesAreWrittenTrimmed) {
  struct Case {
    double value;
    const wchar_t* text;
  } cases[] = {
      {2.5, L"2.5"}, {10.0, L"10"}, {0.001, L"0.001"}, {-1.25, L"-1.25"}, {0.0, L"0"}, {-0.0, L"0"},
      {100.0, L"100"},
      // Values that six decimals would change are written so that they read back exactly.
      {-0.0000001, L"-1e-07"}, {0.0393701, L"0.0393701"}, {1e-308, L"1e-308"}, {1.0 / 3.0, L"0.3333333333333333"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(std::wstring(OptionDoubleText(c.value)), c.text) << c.value;
    EXPECT_EQ(OptionTextToDouble(OptionDoubleText(c.value)), c.value) << c.value;
  }
}

// A comma reads like a decimal point, surrounding spaces are skipped, and empty or unparsable text
// reads as 0.
TEST(OptionNumbers, DoublesReadWithPointOrComma) {
  struct Case {
    const wchar_t* text;
    double value;
  } cases[] = {
      {L"2.5", 2.5}, {L"2,5", 2.5}, {L" 0,001 ", 0.001}, {L"", 0.0}, {L"abc", 0.0}, {L"0.0", 0.0}, {L"-3", -3.0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(OptionTextToDouble(c.text), c.value) << c.text;
}

TEST(OptionNumbers, Ints) {
  EXPECT_EQ(std::wstring(OptionIntText(-42)), L"-42");
  // Digits are taken up to the first non-digit; text with no leading digit and a null pointer both
  // give 0.
  EXPECT_EQ(OptionTextToInt(L"17abc"), 17);
  EXPECT_EQ(OptionTextToInt(L"x"), 0);
  EXPECT_EQ(OptionTextToInt(nullptr), 0);
  // A value beyond int range saturates at 2147483647.
  EXPECT_EQ(OptionTextToInt(L"99999999999999"), 2147483647);
}

}  // namespace
