// acedInitGet and the acedGet* prompts over the command processor's input.
#include "host/ed/UserInput.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>

#include "host/ed/ClickFeed.h"
#include "host/ed/CommandLine.h"
#include "host/ed/CommandProcessor.h"
#include "host/ed/ObjectSnap.h"
#include "host/ed/SysVars.h"
#include "host/ed/UcsTransform.h"
#include "host/ed/UpperCase.h"

namespace zhost {

namespace {

const double kPi = 3.14159265358979323846;

// Holds the bits and keywords of the last acedInitGet until the next prompt takes them through
// TakeInitGet.
struct InitGetState {
  int bits = 0;
  KeywordList keywords;
};

InitGetState& PendingInitGet() {
  static InitGetState state;
  return state;
}

// Set whenever a prompt returns RTKWORD, and by SetLastKeyword. It is never cleared, so
// acedGetInput and acedGetKword read the most recent one.
std::wstring& LastKeyword() {
  static std::wstring keyword;
  return keyword;
}

// Also strips CR and LF, unlike the trim in SETVAR.
std::wstring Trim(const std::wstring& s) {
  size_t b = s.find_first_not_of(L" \t\r\n");
  if (b == std::wstring::npos) return L"";
  size_t e = s.find_last_not_of(L" \t\r\n");
  return s.substr(b, e - b + 1);
}

// Empty parts are kept: "1,,2" gives three parts with an empty middle, and "" gives one empty
// part. ReadPointText needs them to refuse a missing coordinate.
std::vector<std::wstring> Split(const std::wstring& text, wchar_t separator) {
  std::vector<std::wstring> parts;
  size_t start = 0;
  for (;;) {
    size_t cut = text.find(separator, start);
    parts.push_back(text.substr(start, cut == std::wstring::npos ? std::wstring::npos : cut - start));
    if (cut == std::wstring::npos) return parts;
    start = cut + 1;
  }
}

// A reader's result for a click that a message filter took: the prompt waits for the next input.
const int kSwallowed = -10000;

// What one prompt asks for: how to read an answer and which checks apply.
struct Request {
  std::wstring prompt;
  int bits = 0;
  KeywordList keywords;
  // RTNORM: accepted; RTREJ: refused (the reader printed why, ask again).
  std::function<int(const std::wstring& answer)> read;
};

// The shared loop: Enter, cancel, keywords, RSG_OTHER and asking again.
int Ask(const Request& request) {
  // Each answer is tried in this order: empty, keyword, reader, then RSG_OTHER. A keyword
  // therefore wins over an answer the reader could also parse.
  for (;;) {
    std::wstring line;
    int status = CommandProcessor::instance().getInput(request.prompt, line);
    // The end of the input ends the command as a cancel would.
    if (status != RTNORM) return RTCAN;
    std::wstring answer = Trim(line);
    if (answer.empty()) {
      // With RSG_NONULL an empty answer asks again without a message.
      if (request.bits & RSG_NONULL) continue;
      return RTNONE;
    }
    std::wstring keyword = request.keywords.match(answer);
    if (!keyword.empty()) {
      LastKeyword() = keyword;
      return RTKWORD;
    }
    int read = request.read(answer);
    if (read == kSwallowed) continue;
    if (read != RTREJ) return read;
    // The reader has already printed its refusal. With RSG_OTHER the raw answer is still returned
    // as a keyword; otherwise the loop asks again.
    if (request.bits & RSG_OTHER) {
      LastKeyword() = answer;
      return RTKWORD;
    }
  }
}

int Refuse(const std::wstring& message) {
  PrintLine(message);
  return RTREJ;
}

// The zero and negative checks of acedInitGet for a number.
int CheckNumber(double value, int bits) {
  // For example, with both bits set, -1 gets "positive and nonzero". With only RSG_NONEG, 0 is
  // accepted.
  bool noZero = (bits & RSG_NOZERO) && value == 0.0;
  bool noNeg = (bits & RSG_NONEG) && value < 0.0;
  if ((bits & RSG_NOZERO) && (bits & RSG_NONEG) && (noZero || noNeg)) return Refuse(L"Value must be positive and nonzero.");
  if (noZero) return Refuse(L"Value must be nonzero.");
  if (noNeg) return Refuse(L"Value must be positive.");
  return RTNORM;
}

std::wstring PromptOf(const ACHAR* prompt, const wchar_t* fallback) {
  return prompt ? std::wstring(prompt) : std::wstring(fallback);
}

void Copy(ads_point to, const ads_point from) {
  for (int i = 0; i < 3; ++i) to[i] = from[i];
}

// The pending acedInitGet state is consumed even when the prompt is cancelled.
int GetPointLike(const ads_point base, const std::wstring& prompt, ads_point result) {
  int bits = 0;
  KeywordList keywords;
  TakeInitGet(bits, keywords);
  // Captured by reference. It holds the last accepted point and is copied out only after Ask
  // returns RTNORM.
  ads_point picked = {0, 0, 0};
  Request request{prompt, bits, keywords, [&](const std::wstring& answer) {
                    bool outOfRange = false;
                    if (!ParsePoint(answer, picked, &outOfRange))
                      return Refuse(outOfRange ? kPointOutOfRange : L"Invalid point.");
                    const AcGePoint3d world = UcsToWorld(AcGePoint3d(picked[0], picked[1], picked[2]));
                    // When FeedLeftClick takes the world point, the reader reports kSwallowed and
                    // Ask repeats the prompt.
                    if (FeedLeftClick(world)) return kSwallowed;
                    // A point given as x,y is a pick, which the running object snaps move; one
                    // typed relative to the last point ("@") is taken as typed.
                    AcGePoint3d snapped;
                    // answer is already trimmed and not empty, so index 0 exists. Snapping happens
                    // in world coordinates and the result is brought back to the UCS.
                    if (!(bits & RSG_NOOSNAP) && Trim(answer)[0] != L'@' && SnapPickedPoint(world, snapped)) {
                      const AcGePoint3d ucs = WorldToUcs(snapped);
                      for (int i = 0; i < 3; ++i) picked[i] = ucs[i];
                    }
                    return RTNORM;
                  }};
  (void)base;  // the base point only drags a rubber band on a screen
  int status = Ask(request);
  if (status != RTNORM) return status;
  Copy(result, picked);
  // Records LASTPOINT so a later "@" answer is relative to this point.
  SetLastPoint(picked);
  return RTNORM;
}

// Capital letters mark a keyword's abbreviation (ASCII and Latin-1 capitals).
bool IsCapital(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7); }

// Brings any angle into [0, 2π); for example, -90 degrees gives -π/2, which becomes 3π/2.
double NormalizeAngle(double a) {
  a = std::fmod(a, 2 * kPi);
  if (a < 0) a += 2 * kPi;
  return a;
}

int GetAngleLike(const ads_point base, const ACHAR* prompt, ads_real* result) {
  if (!result) return RTERROR;
  int bits = 0;
  KeywordList keywords;
  TakeInitGet(bits, keywords);
  double value = 0;
  bool byPoint = false;
  ads_point picked = {0, 0, 0};
  Request request{PromptOf(prompt, L""), bits, keywords, [&](const std::wstring& answer) {
                    double degrees = 0;
                    bool outOfRange = false;
                    // A plain number is taken as degrees, so "450" gives π/2. Because numbers are
                    // tried first, a lone "3" is never read as a point.
                    if (ParseReal(answer, degrees, &outOfRange)) {
                      value = NormalizeAngle(degrees * kPi / 180.0);
                      return RTNORM;
                    }
                    if (outOfRange) return Refuse(kValueOutOfRange);
                    if (ParsePoint(answer, picked, &outOfRange)) {
                      byPoint = true;
                      return RTNORM;
                    }
                    return Refuse(outOfRange ? kPointOutOfRange : L"Requires numeric angle or second point.");
                  }};
  int status = Ask(request);
  if (status != RTNORM) return status;
  if (byPoint) {
    SetLastPoint(picked);
    ads_point from = {0, 0, 0}, to = {0, 0, 0};
    // With a base, the angle runs from the base to the typed point. Without one, the typed point
    // is the first end and a second point is asked for.
    if (base) {
      Copy(from, base);
      Copy(to, picked);
    } else {
      Copy(from, picked);
      status = acedGetPoint(from, L"Specify second point: ", to);
      if (status != RTNORM) return status;
    }
    // Only x and y count. For example, from 0,0 to 1,1 gives π/4.
    value = NormalizeAngle(std::atan2(to[1] - from[1], to[0] - from[0]));
  }
  *result = value;
  return RTNORM;
}

// The text and its terminator must fit, so a bufLen of 132 takes at most 131 characters. On
// overflow the buffer is emptied and a message printed.
int CopyOut(const std::wstring& text, ACHAR* result, size_t bufLen) {
  if (!result || bufLen == 0) return RTERROR;
  if (text.size() + 1 > bufLen) {
    result[0] = L'\0';
    PrintLine(TooLongMessage(bufLen - 1));
    return RTERROR;
  }
  std::wmemcpy(result, text.c_str(), text.size() + 1);
  return RTNORM;
}

// The buffer size assumed by the overloads that take no bufLen.
const size_t kDefaultBuffer = 132;

}  // namespace

// Words are separated by spaces. A lone "_", or the first word starting with "_", switches every
// later word to the global list. For example, "Yes No _Yes No" gives local Yes, No and global Yes,
// No.
KeywordList::KeywordList(const std::wstring& text) {
  bool global = false;
  for (const std::wstring& token : Split(text, L' ')) {
    std::wstring word = Trim(token);
    if (word.empty()) continue;
    if (word == L"_") {
      global = true;
      continue;
    }
    // Only the word that makes the switch loses its underscore; later words keep a leading "_".
    if (!global && word[0] == L'_') {
      global = true;
      word.erase(0, 1);
    }
    (global ? global_ : local_).push_back(Parse(word));
  }
}

// "name,abbreviation" splits at the first comma. With no comma, or one in first place, the keyword
// has no explicit abbreviation.
KeywordList::Keyword KeywordList::Parse(const std::wstring& token) {
  size_t comma = token.find(L',');
  if (comma == std::wstring::npos || comma == 0) return {token, L""};
  return {token.substr(0, comma), token.substr(comma + 1)};
}

// With an explicit abbreviation, the answer may be the abbreviation itself, or a prefix of the
// name at least as long as it. For name Exit and abbreviation X, "x" and "ex" both match.
bool KeywordList::Matches(const Keyword& kw, const std::wstring& answer) {
  const std::wstring& keyword = kw.name;
  if (answer.empty()) return false;
  if (!kw.abbreviation.empty()) {
    if (SameUpper(kw.abbreviation, answer)) return true;
    return answer.size() >= kw.abbreviation.size() && answer.size() <= keyword.size() &&
           SameUpper(keyword.substr(0, answer.size()), answer);
  }
  // Without an explicit abbreviation, take "eXit": "ex" matches because the prefix reaches the
  // last capital, "x" matches as the capitals alone, and "e" matches neither.
  if (answer.size() > keyword.size()) return false;
  if (!SameUpper(keyword.substr(0, answer.size()), answer)) {
    // The abbreviation alone ("X" for "eXit") also answers.
    std::wstring abbreviation;
    for (wchar_t c : keyword)
      if (IsCapital(c)) abbreviation += c;
    return !abbreviation.empty() && SameUpper(abbreviation, answer);
  }
  // Up to the last capital letter is required; without capitals the whole word.
  size_t required = keyword.size();
  // Scans from the end, so the required length reaches the last capital even when capitals are not
  // next to each other.
  for (size_t i = keyword.size(); i-- > 0;) {
    if (IsCapital(keyword[i])) {
      required = i + 1;
      break;
    }
  }
  return answer.size() >= required;
}

// Returns a 1-based position, or 0 for no match. An answer starting with "_" is tried against the
// global list without the underscore, then against the local list in that bare form.
int KeywordList::index(const std::wstring& answer) const {
  std::wstring text = Trim(answer);
  if (text.empty()) return 0;
  if (text[0] == L'_') {
    std::wstring bare = text.substr(1);
    for (size_t i = 0; i < global_.size(); ++i)
      if (Matches(global_[i], bare)) return static_cast<int>(i) + 1;
    text = bare;
  }
  for (size_t i = 0; i < local_.size(); ++i)
    if (Matches(local_[i], text)) return static_cast<int>(i) + 1;
  return 0;
}

std::wstring KeywordList::match(const std::wstring& answer) const {
  int place = index(answer);
  if (place == 0) return L"";
  size_t i = static_cast<size_t>(place - 1);
  if (i < local_.size()) return local_[i].name;
  return i < global_.size() ? global_[i].name : L"";
}

// limit is the character count the buffer takes, not counting the terminator.
std::wstring TooLongMessage(size_t limit) {
  return L"The text is longer than the " + std::to_wstring(limit) + L" characters this prompt takes; it is refused.";
}

namespace {

// The size a typed number or coordinate stays below: far beyond any drawing, and small enough
// that products, sums and unit conversions of the geometry built from the input stay finite (a
// chain's text never reads "inf" or "nan").
const double kInputLimit = 1e100;

// NaN and the infinities fail as well as large values, because isfinite is checked first.
bool InRange(double v) { return std::isfinite(v) && std::fabs(v) < kInputLimit; }

}  // namespace

const wchar_t* const kPointOutOfRange = L"The point is out of range.";
const wchar_t* const kValueOutOfRange = L"The value is out of range.";

// One leading "+" is dropped because from_chars does not take it. Non-ASCII text is refused, and
// the number must use up the whole text. "1e400" and "inf" parse but set outOfRange; "12x" just
// fails.
bool ParseReal(const std::wstring& text, double& value, bool* outOfRange) {
  if (outOfRange) *outOfRange = false;
  std::wstring t = Trim(text);
  if (!t.empty() && t[0] == L'+') t.erase(0, 1);
  if (t.empty()) return false;
  std::string narrow;
  for (wchar_t c : t) {
    if (c > 127) return false;
    narrow += static_cast<char>(c);
  }
  const char* end = narrow.data() + narrow.size();
  double read = 0;
  auto parsed = std::from_chars(narrow.data(), end, read);
  if (parsed.ptr != end) return false;
  if (parsed.ec != std::errc() && parsed.ec != std::errc::result_out_of_range) return false;
  if (parsed.ec != std::errc() || !InRange(read)) {
    if (outOfRange) *outOfRange = true;
    return false;
  }
  value = read;
  return true;
}

namespace {

// The point as typed: relative to `origin`, in x,y[,z] or distance<angle form. False when the
// text has neither form; `outOfRange` tells a form with a number out of range.
bool ReadPointText(const std::wstring& t, const ads_point origin, ads_point result, bool& outOfRange) {
  size_t polar = t.find(L'<');
  if (polar != std::wstring::npos) {
    double dist = 0, degrees = 0;
    bool distRange = false, angleRange = false;
    const bool distRead = ParseReal(t.substr(0, polar), dist, &distRange);
    const bool angleRead = ParseReal(t.substr(polar + 1), degrees, &angleRange);
    outOfRange = distRange || angleRange;
    if (!distRead || !angleRead) return false;
    double a = degrees * kPi / 180.0;
    result[0] = origin[0] + dist * std::cos(a);
    result[1] = origin[1] + dist * std::sin(a);
    result[2] = origin[2];
    return true;
  }
  std::vector<std::wstring> parts = Split(t, L',');
  if (parts.size() != 2 && parts.size() != 3) return false;
  double v[3] = {0, 0, 0};
  bool read = true;
  for (size_t i = 0; i < parts.size(); ++i) {
    bool range = false;
    // Every part is parsed even after one fails, so outOfRange reflects all coordinates.
    read = ParseReal(parts[i], v[i], &range) && read;
    outOfRange = outOfRange || range;
  }
  if (!read) return false;
  for (int i = 0; i < 3; ++i) result[i] = origin[i] + v[i];
  return true;
}

}  // namespace

// An "@" prefix makes the point relative to LASTPOINT, and "@" alone gives LASTPOINT itself. Both
// the UCS point and its world position must be in range.
bool ParsePoint(const std::wstring& text, ads_point result, bool* outOfRange) {
  if (outOfRange) *outOfRange = false;
  std::wstring t = Trim(text);
  if (t.empty()) return false;
  ads_point origin = {0, 0, 0};
  ads_point point = {0, 0, 0};
  if (t[0] == L'@') {
    GetLastPoint(origin);
    t = Trim(t.substr(1));
  }
  bool overflow = false;
  if (t.empty()) {
    Copy(point, origin);
  } else if (!ReadPointText(t, origin, point, overflow)) {
    if (outOfRange) *outOfRange = overflow;
    return false;
  }
  const AcGePoint3d world = UcsToWorld(AcGePoint3d(point[0], point[1], point[2]));
  for (int i = 0; i < 3; ++i) {
    if (InRange(point[i]) && InRange(world[i])) continue;
    if (outOfRange) *outOfRange = true;
    return false;
  }
  Copy(result, point);
  return true;
}

// Goes through setInternal, so reactors are not told of LASTPOINT changes made while reading
// input.
void SetLastPoint(const ads_point pt) {
  SysVarValue v;
  v.type = RT3DPOINT;
  for (int i = 0; i < 3; ++i) v.p[i] = pt[i];
  SysVars::instance().setInternal(L"LASTPOINT", v);
}

void GetLastPoint(ads_point pt) {
  SysVarValue v;
  SysVars::instance().get(L"LASTPOINT", v);
  for (int i = 0; i < 3; ++i) pt[i] = v.p[i];
}

// Resets the pending state, so one acedInitGet applies only to the next prompt that reads it.
void TakeInitGet(int& bits, KeywordList& keywords) {
  InitGetState& state = PendingInitGet();
  bits = state.bits;
  keywords = state.keywords;
  state = InitGetState();
}

void SetLastKeyword(const std::wstring& keyword) { LastKeyword() = keyword; }

}  // namespace zhost

// Replaces any pending state not yet taken; a null keyword list gives an empty one.
int acedInitGet(int val, const ACHAR* kwl) {
  zhost::InitGetState& state = zhost::PendingInitGet();
  state.bits = val;
  state.keywords = zhost::KeywordList(kwl ? kwl : L"");
  return RTNORM;
}

int acedGetPoint(const ads_point pt, const ACHAR* prompt, ads_point result) {
  if (!result) return RTERROR;
  return zhost::GetPointLike(pt, zhost::PromptOf(prompt, L"Specify point: "), result);
}

// Unlike acedGetPoint, a base point is required.
int acedGetCorner(const ads_point pt, const ACHAR* prompt, ads_point result) {
  if (!pt || !result) return RTERROR;
  return zhost::GetPointLike(pt, zhost::PromptOf(prompt, L"Specify opposite corner: "), result);
}

int acedGetDist(const ads_point pt, const ACHAR* prompt, ads_real* result) {
  using namespace zhost;
  if (!result) return RTERROR;
  int bits = 0;
  KeywordList keywords;
  TakeInitGet(bits, keywords);
  double value = 0;
  bool byPoint = false;
  ads_point picked = {0, 0, 0};
  Request request{PromptOf(prompt, L""), bits, keywords, [&](const std::wstring& answer) {
                    bool outOfRange = false;
                    // Only a typed number goes through the RSG_NOZERO and RSG_NONEG checks; a
                    // distance between two points does not.
                    if (ParseReal(answer, value, &outOfRange)) return CheckNumber(value, bits);
                    if (outOfRange) return Refuse(kValueOutOfRange);
                    if (ParsePoint(answer, picked, &outOfRange)) {
                      byPoint = true;
                      return RTNORM;
                    }
                    return Refuse(outOfRange ? kPointOutOfRange : L"Requires numeric distance or two points.");
                  }};
  int status = Ask(request);
  if (status != RTNORM) return status;
  if (byPoint) {
    SetLastPoint(picked);
    ads_point from = {0, 0, 0}, to = {0, 0, 0};
    if (pt) {
      Copy(from, pt);
      Copy(to, picked);
    } else {
      Copy(from, picked);
      status = acedGetPoint(from, L"Specify second point: ", to);
      if (status != RTNORM) return status;
    }
    // With RSG_2D the z difference is dropped. From 0,0,0 to 3,4,12 the distance is 13, or 5 with
    // RSG_2D.
    double dz = (bits & RSG_2D) ? 0.0 : to[2] - from[2];
    value = std::sqrt((to[0] - from[0]) * (to[0] - from[0]) + (to[1] - from[1]) * (to[1] - from[1]) + dz * dz);
  }
  *result = value;
  return RTNORM;
}

int acedGetAngle(const ads_point pt, const ACHAR* prompt, ads_real* result) {
  return zhost::GetAngleLike(pt, prompt, result);
}

// Reads exactly as acedGetAngle does.
int acedGetOrient(const ads_point pt, const ACHAR* prompt, ads_real* result) {
  return zhost::GetAngleLike(pt, prompt, result);
}

int acedGetReal(const ACHAR* prompt, ads_real* result) {
  using namespace zhost;
  if (!result) return RTERROR;
  int bits = 0;
  KeywordList keywords;
  TakeInitGet(bits, keywords);
  double value = 0;
  Request request{PromptOf(prompt, L""), bits, keywords, [&](const std::wstring& answer) {
                    bool outOfRange = false;
                    if (!ParseReal(answer, value, &outOfRange))
                      return Refuse(outOfRange ? kValueOutOfRange : L"Requires numeric value.");
                    return CheckNumber(value, bits);
                  }};
  int status = Ask(request);
  if (status == RTNORM) *result = value;
  return status;
}

int acedGetInt(const ACHAR* prompt, int* result) {
  using namespace zhost;
  if (!result) return RTERROR;
  int bits = 0;
  KeywordList keywords;
  TakeInitGet(bits, keywords);
  double value = 0;
  Request request{PromptOf(prompt, L""), bits, keywords, [&](const std::wstring& answer) {
                    bool outOfRange = false;
                    if (!ParseReal(answer, value, &outOfRange))
                      return Refuse(outOfRange ? kValueOutOfRange : L"Requires numeric value.");
                    // The number must be whole: "2.5" is refused, while "3.0" is accepted.
                    if (value != std::floor(value)) return Refuse(L"Requires an integer value.");
                    if (value < -32768 || value > 32767) return Refuse(L"Requires an integer between -32768 and 32767.");
                    return CheckNumber(value, bits);
                  }};
  int status = Ask(request);
  // The cast is exact because the value was checked to be whole and within the short range.
  if (status == RTNORM) *result = static_cast<int>(value);
  return status;
}

int acedGetString(int cronly, const ACHAR* prompt, ACHAR* result) {
  return acedGetString(cronly, prompt, result, zhost::kDefaultBuffer);
}

int acedGetString(int cronly, const ACHAR* prompt, ACHAR* result, size_t bufLen) {
  using namespace zhost;
  if (!result || bufLen == 0) return RTERROR;
  int bits = 0;
  KeywordList keywords;
  TakeInitGet(bits, keywords);
  std::wstring line;
  // Does not use Ask, so there are no keywords, no retries and no null checks. Any failure returns
  // RTCAN, yet the pending acedInitGet state is still consumed.
  if (CommandProcessor::instance().getInput(PromptOf(prompt, L""), line) != RTNORM) return RTCAN;
  // When cronly is 0 the answer ends at the first blank and the trimmed rest goes back through
  // pushInput; "abc def" returns "abc". With cronly set, the line is kept as typed, blanks
  // included.
  if (!cronly) {
    std::wstring text = Trim(line);
    size_t blank = text.find_first_of(L" \t");
    if (blank != std::wstring::npos) {
      std::wstring rest = Trim(text.substr(blank));
      if (!rest.empty()) CommandProcessor::instance().pushInput(rest);
      text = text.substr(0, blank);
    }
    line = text;
  }
  return CopyOut(line, result, bufLen);
}

int acedGetKword(const ACHAR* prompt, ACHAR* result) { return acedGetKword(prompt, result, zhost::kDefaultBuffer); }

int acedGetKword(const ACHAR* prompt, ACHAR* result, size_t bufLen) {
  using namespace zhost;
  if (!result || bufLen == 0) return RTERROR;
  int bits = 0;
  KeywordList keywords;
  TakeInitGet(bits, keywords);
  // With no keywords and no RSG_OTHER, nothing could be returned, so the call fails without
  // prompting.
  if (keywords.empty() && !(bits & RSG_OTHER)) return RTERROR;
  Request request{PromptOf(prompt, L""), bits, keywords,
                  [](const std::wstring&) { return Refuse(L"Invalid option keyword."); }};
  int status = Ask(request);
  // Enter gives an empty result along with RTNONE.
  if (status == RTNONE) {
    result[0] = L'\0';
    return RTNONE;
  }
  if (status != RTKWORD) return status;
  return CopyOut(LastKeyword(), result, bufLen);
}

int acedGetInput(ACHAR* str) { return acedGetInput(str, zhost::kDefaultBuffer); }

// Returns the most recent keyword from any prompt, since nothing clears it.
int acedGetInput(ACHAR* str, size_t bufLen) { return zhost::CopyOut(zhost::LastKeyword(), str, bufLen); }

// Returns 1 when the command processor reports a cancel by the user, and 0 otherwise.
int acedUsrBrk() { return zhost::CommandProcessor::instance().userCancelled() ? 1 : 0; }
