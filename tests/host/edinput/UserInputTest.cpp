// The acedGet* functions answered by script lines: valid answers, a wrong answer then a valid
// one, keywords, Enter and cancel; LASTPOINT and relative points.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "host/ed/SysVars.h"
#include "host/ed/UserInput.h"
#include "tests/host/edinput/InputSupport.h"

namespace {

using zktest::WithAnswers;

// Expected angle results are in radians, so 90 degrees is kPi / 2.
const double kPi = 3.14159265358979323846;

// Each row gives call, the input function to run, and lines, the answers fed to it in order. The
// loop compares the status, value and text that call produces with the row's values.
struct Case {
  const char* name;
  std::function<int(double& value, std::wstring& text)> call;
  std::vector<std::wstring> lines;
  int status;
  double value;           // numbers and the x of points
  std::wstring text;      // keywords and strings
  std::wstring printed;   // a message that must appear ("" for none checked)
};

class UserInput : public zktest::DrawingTest {};

// Packs a point into one number. For example, "1,2,3" gives 1*100 + 2*10 + 3 = 123, and "1,2"
// gives 120 because z stays 0. This reads correctly only for single-digit coordinates. bits and kw
// go to acedInitGet just before the prompt, because the initget applies to the next call only.
int Point(double& v, std::wstring&, int bits = 0, const wchar_t* kw = nullptr) {
  acedInitGet(bits, kw);
  // p starts at the origin, so a keyword, Enter or cancel answer leaves the value at 0, which is
  // what those rows expect.
  ads_point p = {0, 0, 0};
  int rc = acedGetPoint(nullptr, L"\nPoint: ", p);
  v = p[0] * 100 + p[1] * 10 + p[2];  // one number that shows all three coordinates
  return rc;
}

// Fetches the keyword text with acedGetInput only when the status is RTKWORD; otherwise text
// becomes the empty buf. rc is passed through unchanged, so Keyword can wrap the input call
// directly.
int Keyword(int rc, std::wstring& text) {
  ACHAR buf[64] = L"";
  if (rc == RTKWORD) acedGetInput(buf);
  text = buf;
  return rc;
}

TEST_F(UserInput, AnswersAsATable) {
  // base is the origin, so the answer "3,4" in "dist from base" gives a distance of sqrt(9 + 16) =
  // 5.
  ads_point base = {0, 0, 0};
  // Some worked rows: "dist two points" runs from 1,1 to 4,5, so dx = 3, dy = 4 and the distance
  // is 5. "angle negative" uses acedGetOrient, and -90 degrees comes back as 3*kPi/2. "angle by
  // point" from the origin to 0,2 gives kPi/2.
  std::vector<Case> cases = {
      {"point x,y", [](double& v, std::wstring& t) { return Point(v, t); }, {L"1,2"}, RTNORM, 120, L"", L""},
      {"point x,y,z", [](double& v, std::wstring& t) { return Point(v, t); }, {L"1,2,3"}, RTNORM, 123, L"", L""},
      {"wrong then point", [](double& v, std::wstring& t) { return Point(v, t); }, {L"abc", L"4,5"}, RTNORM, 450, L"",
       L"Invalid point."},
      {"point keyword", [](double& v, std::wstring& t) { return Keyword(Point(v, t, 0, L"eXit Undo"), t); }, {L"x"},
       RTKWORD, 0, L"eXit", L""},
      {"point keyword spelled", [](double& v, std::wstring& t) { return Keyword(Point(v, t, 0, L"eXit Undo"), t); },
       {L"UND"}, RTKWORD, 0, L"Undo", L""},
      {"point enter", [](double& v, std::wstring& t) { return Point(v, t); }, {L""}, RTNONE, 0, L"", L""},
      {"point enter refused", [](double& v, std::wstring& t) { return Point(v, t, RSG_NONULL); }, {L"", L"1,1"},
       RTNORM, 110, L"", L""},
      {"point cancel", [](double& v, std::wstring& t) { return Point(v, t); }, {L"*cancel*"}, RTCAN, 0, L"", L""},
      {"point other text", [](double& v, std::wstring& t) { return Keyword(Point(v, t, RSG_OTHER), t); }, {L"hello"},
       RTKWORD, 0, L"hello", L""},
      {"input ends", [](double& v, std::wstring& t) { return Point(v, t); }, {}, RTCAN, 0, L"", L""},
      {"real", [](double& v, std::wstring&) { return acedGetReal(L"R: ", &v); }, {L"2.5"}, RTNORM, 2.5, L"", L""},
      {"real wrong", [](double& v, std::wstring&) { return acedGetReal(L"R: ", &v); }, {L"abc", L"-3e1"}, RTNORM, -30,
       L"", L"Requires numeric value."},
      {"real negative refused",
       [](double& v, std::wstring&) {
         // Both flags are set, so -1 and 0 are refused with the one combined message, and the
         // third answer, 1, is taken.
         acedInitGet(RSG_NONEG | RSG_NOZERO, nullptr);
         return acedGetReal(L"R: ", &v);
       },
       {L"-1", L"0", L"1"}, RTNORM, 1, L"", L"Value must be positive and nonzero."},
      {"real enter", [](double& v, std::wstring&) { return acedGetReal(L"R: ", &v); }, {L""}, RTNONE, 0, L"", L""},
      {"real cancel", [](double& v, std::wstring&) { return acedGetReal(L"R: ", &v); }, {L"*Cancel*"}, RTCAN, 0, L"",
       L""},
      {"real keyword",
       [](double& v, std::wstring& t) {
         // "Auto" is registered as a keyword, so typing "a" returns RTKWORD, and Keyword then
         // fetches the full name.
         acedInitGet(0, L"Auto");
         return Keyword(acedGetReal(L"R: ", &v), t);
       },
       {L"a"}, RTKWORD, 0, L"Auto", L""},
      {"int", [](double& v, std::wstring&) { int i = 0; int rc = acedGetInt(L"I: ", &i); v = i; return rc; }, {L"7"},
       RTNORM, 7, L"", L""},
      {"int not whole", [](double& v, std::wstring&) { int i = 0; int rc = acedGetInt(L"I: ", &i); v = i; return rc; },
       {L"2.5", L"3"}, RTNORM, 3, L"", L"Requires an integer value."},
      {"int out of range",
       [](double& v, std::wstring&) { int i = 0; int rc = acedGetInt(L"I: ", &i); v = i; return rc; },
       {L"40000", L"-5"}, RTNORM, -5, L"", L"Requires an integer between -32768 and 32767."},
      {"int text", [](double& v, std::wstring&) { int i = 0; int rc = acedGetInt(L"I: ", &i); v = i; return rc; },
       {L"x", L"1"}, RTNORM, 1, L"", L"Requires numeric value."},
      {"dist number", [&](double& v, std::wstring&) { return acedGetDist(base, L"D: ", &v); }, {L"5"}, RTNORM, 5, L"",
       L""},
      {"dist from base", [&](double& v, std::wstring&) { return acedGetDist(base, L"D: ", &v); }, {L"3,4"}, RTNORM, 5,
       L"", L""},
      {"dist two points", [](double& v, std::wstring&) { return acedGetDist(nullptr, L"D: ", &v); },
       {L"1,1", L"4,5"}, RTNORM, 5, L"", L""},
      {"dist wrong", [&](double& v, std::wstring&) { return acedGetDist(base, L"D: ", &v); }, {L"far", L"2"}, RTNORM, 2,
       L"", L"Requires numeric distance or two points."},
      {"angle degrees", [](double& v, std::wstring&) { return acedGetAngle(nullptr, L"A: ", &v); }, {L"90"}, RTNORM,
       kPi / 2, L"", L""},
      {"angle negative", [](double& v, std::wstring&) { return acedGetOrient(nullptr, L"A: ", &v); }, {L"-90"}, RTNORM,
       3 * kPi / 2, L"", L""},
      {"angle by point", [&](double& v, std::wstring&) { return acedGetAngle(base, L"A: ", &v); }, {L"0,2"}, RTNORM,
       kPi / 2, L"", L""},
      {"angle cancel", [](double& v, std::wstring&) { return acedGetAngle(nullptr, L"A: ", &v); }, {L"*cancel*"}, RTCAN,
       0, L"", L""},
      {"corner", [&](double& v, std::wstring&) { ads_point p; int rc = acedGetCorner(base, L"C: ", p); v = p[0]; return rc; },
       {L"9,9"}, RTNORM, 9, L"", L""},
      {"kword", [](double&, std::wstring& t) { ACHAR b[32]; acedInitGet(0, L"Yes No"); int rc = acedGetKword(L"K: ", b); t = rc == RTNORM ? b : L""; return rc; },
       {L"n"}, RTNORM, 0, L"No", L""},
      {"kword wrong", [](double&, std::wstring& t) { ACHAR b[32]; acedInitGet(0, L"Yes No"); int rc = acedGetKword(L"K: ", b); t = rc == RTNORM ? b : L""; return rc; },
       {L"maybe", L"YES"}, RTNORM, 0, L"Yes", L"Invalid option keyword."},
      {"kword enter", [](double&, std::wstring& t) { ACHAR b[32]; acedInitGet(0, L"Yes No"); int rc = acedGetKword(L"K: ", b); t = b; return rc; },
       {L""}, RTNONE, 0, L"", L""},
      {"kword cancel", [](double&, std::wstring&) { ACHAR b[32]; acedInitGet(0, L"Yes No"); return acedGetKword(L"K: ", b); },
       {L"*cancel*"}, RTCAN, 0, L"", L""},
      {"kword global name", [](double&, std::wstring& t) { ACHAR b[32]; acedInitGet(0, L"Ja Nein _Yes No"); int rc = acedGetKword(L"K: ", b); t = b; return rc; },
       {L"_no"}, RTNORM, 0, L"Nein", L""},
      {"string with blanks", [](double&, std::wstring& t) { ACHAR b[64]; int rc = acedGetString(1, L"S: ", b); t = b; return rc; },
       {L"hello world"}, RTNORM, 0, L"hello world", L""},
      {"string enter", [](double&, std::wstring& t) { ACHAR b[64] = L"x"; int rc = acedGetString(1, L"S: ", b); t = b; return rc; },
       {L""}, RTNORM, 0, L"", L""},
      {"string too long", [](double&, std::wstring&) { ACHAR b[4]; return acedGetString(1, L"S: ", b, 4); },
       {L"abcd"}, RTERROR, 0, L"", L"The text is longer than the 3 characters this prompt takes; it is refused."},
      {"keyword too long for the buffer",
       [](double&, std::wstring&) {
         // The buffer holds 3 characters plus the terminator. "maybe" matches the keyword "Maybe",
         // which has 5 characters, so it does not fit and the call returns RTERROR.
         ACHAR b[4];
         acedInitGet(0, L"No Maybe");
         // The last argument passes the buffer size of 4 to acedGetKword.
         return acedGetKword(L"K: ", b, 4);
       },
       {L"maybe"}, RTERROR, 0, L"", L"longer than the 3 characters"},
      {"string cancel", [](double&, std::wstring&) { ACHAR b[8]; return acedGetString(1, L"S: ", b, 8); },
       {L"*cancel*"}, RTCAN, 0, L"", L""},
  };
  // Each row starts with a fresh value, text and status. WithAnswers feeds the row's lines and
  // returns the command-line text, which is searched only when the row names a message.
  for (Case& c : cases) {
    double value = 0;
    std::wstring text;
    int status = 0;
    std::wstring out = WithAnswers(c.lines, [&] { status = c.call(value, text); });
    EXPECT_EQ(status, c.status) << c.name;
    // A tolerance is used because the angle rows compare against kPi fractions.
    EXPECT_NEAR(value, c.value, 1e-9) << c.name;
    EXPECT_EQ(text, c.text) << c.name;
    if (!c.printed.empty()) {
      EXPECT_NE(out.find(c.printed), std::wstring::npos) << c.name << "\n" << out.c_str();
    }
  }
}

// A number or point that is not finite, or not below 1e100 in size (also after adding the last
// point or turning into world coordinates), is refused with a message and asked again: nothing
// typed can put an infinite or undefined value into a drawing.
TEST_F(UserInput, NumbersAndPointsOutOfRangeAreRefusedAndAskedAgain) {
  // The distance row measures from this origin.
  ads_point base = {0, 0, 0};
  auto point = [](double& v, std::wstring& t) { return Point(v, t); };
  // A first point that the relative points of the second start from.
  auto second = [](double& v, std::wstring& t) {
    ads_point first = {0, 0, 0};
    int rc = acedGetPoint(nullptr, L"First: ", first);
    return rc == RTNORM ? Point(v, t) : rc;
  };
  auto real = [](double& v, std::wstring&) { return acedGetReal(L"R: ", &v); };
  // In this table every row must print one of these two messages, because the loop below checks
  // printed without testing for an empty string.
  const std::wstring point_ = L"The point is out of range.";
  const std::wstring value = L"The value is out of range.";
  // Worked rows: in "relative point overflows", 1e99 + 1e308 is refused, and @-1e99,1 then gives
  // (0,1,0), so the value is 10. In "relative point past the limit", 9e99 + 9e99 = 1.8e100, which
  // is not below 1e100, so "1,2" is taken and gives 120. In "polar point overflows", "3,4" gives
  // 340.
  std::vector<Case> cases = {
      {"relative point overflows", second, {L"1e99,0", L"@1e308,0", L"@-1e99,1"}, RTNORM, 10, L"", point_},
      {"relative point past the limit", second, {L"9e99,0", L"@9e99,0", L"1,2"}, RTNORM, 120, L"", point_},
      {"polar point overflows", second, {L"1e99,0", L"@1e308<0", L"3,4"}, RTNORM, 340, L"", point_},
      {"coordinate that is no number", point, {L"1e999,0", L"5,6"}, RTNORM, 560, L"", point_},
      {"LISP point past the limit", point, {L"(list 1e200 0)", L"(list 1 2)"}, RTNORM, 120, L"", point_},
      {"number too large", real, {L"1e999", L"2"}, RTNORM, 2, L"", value},
      {"infinity", real, {L"inf", L"3"}, RTNORM, 3, L"", value},
      {"not a number", real, {L"nan", L"4"}, RTNORM, 4, L"", value},
      {"LISP overflow", real, {L"(* 1e300 1e300)", L"(/ 1 4.0)"}, RTNORM, 0.25, L"", value},
      {"integer", [](double& v, std::wstring&) { int i = 0; int rc = acedGetInt(L"I: ", &i); v = i; return rc; },
       {L"1e999", L"8"}, RTNORM, 8, L"", value},
      {"distance", [&](double& v, std::wstring&) { return acedGetDist(base, L"D: ", &v); }, {L"1e100", L"@1e300,0", L"6"},
       RTNORM, 6, L"", point_},
      {"angle", [](double& v, std::wstring&) { return acedGetAngle(nullptr, L"A: ", &v); }, {L"inf", L"180"}, RTNORM, kPi,
       L"", value},
  };
  // Unlike the first table, the message is checked for every row, and the transcript is attached
  // to each failure.
  for (Case& c : cases) {
    double got = 0;
    std::wstring text;
    int status = 0;
    std::wstring out = WithAnswers(c.lines, [&] { status = c.call(got, text); });
    EXPECT_EQ(status, c.status) << c.name << "\n" << out.c_str();
    EXPECT_NEAR(got, c.value, 1e-9) << c.name << "\n" << out.c_str();
    EXPECT_NE(out.find(c.printed), std::wstring::npos) << c.name << "\n" << out.c_str();
  }
}

// With cr 0, acedGetString stops at the first blank and takes "hello". The rest of the line is the
// next answer, and with cr 1 it keeps its blank: "big world".
TEST_F(UserInput, StringEndingAtABlankLeavesTheRestAsTheNextAnswer) {
  std::wstring first, second;
  WithAnswers({L"hello big world"}, [&] {
    ACHAR b[64];
    ASSERT_EQ(acedGetString(0, L"S: ", b), RTNORM);
    first = b;
    ASSERT_EQ(acedGetString(1, L"S: ", b), RTNORM);
    second = b;
  });
  EXPECT_EQ(first, L"hello");
  EXPECT_EQ(second, L"big world");
}

// The answers chain through LASTPOINT. "10,20,5" sets it; "@1,2" gives (11,22,5) and keeps the z
// of 5; "@3<90" moves 3 units at 90 degrees to reach (11,25); a bare "@" gives the last point
// again. The 1e-12 tolerance allows for cos(90 degrees) not being exactly 0.
TEST_F(UserInput, PointsSetLastPointAndRelativePointsUseIt) {
  ads_point p = {0, 0, 0};
  WithAnswers({L"10,20,5", L"@1,2", L"@3<90", L"@"}, [&] {
    ASSERT_EQ(acedGetPoint(nullptr, L"P: ", p), RTNORM);
    resbuf rb;
    ASSERT_EQ(acedGetVar(L"LASTPOINT", &rb), RTNORM);
    EXPECT_EQ(rb.restype, RT3DPOINT);
    EXPECT_DOUBLE_EQ(rb.resval.rpoint[1], 20);
    ASSERT_EQ(acedGetPoint(nullptr, L"P: ", p), RTNORM);
    EXPECT_DOUBLE_EQ(p[0], 11);
    EXPECT_DOUBLE_EQ(p[1], 22);
    EXPECT_DOUBLE_EQ(p[2], 5);
    ASSERT_EQ(acedGetPoint(nullptr, L"P: ", p), RTNORM);
    EXPECT_NEAR(p[0], 11, 1e-12);
    EXPECT_NEAR(p[1], 25, 1e-12);
    ads_point same = {0, 0, 0};
    ASSERT_EQ(acedGetPoint(nullptr, L"P: ", same), RTNORM);
    EXPECT_NEAR(same[1], 25, 1e-12);
  });
}

TEST_F(UserInput, InitGetAppliesToTheNextCallOnly) {
  // RSG_NONULL refuses both empty answers. The script then runs out, which the call reports as
  // RTCAN.
  WithAnswers({L"", L""}, [&] {
    ads_real r = 0;
    acedInitGet(RSG_NONULL, L"Auto");
    // Enter is refused by the first call until the script runs out (a cancel).
    EXPECT_EQ(acedGetReal(L"R: ", &r), RTCAN);
  });
  // There is no acedInitGet before these calls, so the first Enter returns RTNONE.
  WithAnswers({L"", L"auto"}, [&] {
    ads_real r = 0;
    EXPECT_EQ(acedGetReal(L"R: ", &r), RTNONE);
    // The keyword of the earlier acedInitGet is gone: "auto" is a wrong number, then the input ends.
    EXPECT_EQ(acedGetReal(L"R: ", &r), RTCAN);
  });
}

// The prompt and the echoed answer must appear next to each other as "Where: 3,4".
TEST_F(UserInput, PromptsAndEchoesGoToTheCommandLine) {
  std::wstring out = WithAnswers({L"3,4"}, [] {
    ads_point p;
    acedGetPoint(nullptr, L"\nWhere: ", p);
  });
  EXPECT_NE(out.find(L"Where: 3,4"), std::wstring::npos) << out.c_str();
}

}  // namespace
