// The table of dimension variables and the checks of a value against it.
#include "host/db/DimVarTable.h"

#include <cmath>
#include <limits>
#include <unordered_map>

#include "host/ed/UpperCase.h"
#include "host/win/WideFormat.h"

namespace zhost {

namespace {

// kBig marks an open upper bound, and -kBig an open lower one; DimVarRangeText and CheckDimVar
// compare against it.
const double kBig = std::numeric_limits<double>::max();
const double kPi = 3.14159265358979323846;


// why may be null; the text is written only when it is given.
Acad::ErrorStatus Refuse(Acad::ErrorStatus es, const std::wstring& text, std::wstring* why) {
  if (why) *why = text;
  return es;
}

}  // namespace

// Each factory sets only the member of its kind; the others keep their defaults.
DimVarValue DimVarValue::Int(Adesk::Int32 v, int code) {
  DimVarValue out;
  out.kind = kInt;
  out.i = v;
  out.groupCode = code;
  return out;
}

DimVarValue DimVarValue::Real(double v, int code) {
  DimVarValue out;
  out.kind = kReal;
  out.d = v;
  out.groupCode = code;
  return out;
}

DimVarValue DimVarValue::String(const std::wstring& v, int code) {
  DimVarValue out;
  out.kind = kString;
  out.s = v;
  out.groupCode = code;
  return out;
}

DimVarValue DimVarValue::Id(AcDbObjectId v, int code) {
  DimVarValue out;
  out.kind = kId;
  out.id = v;
  out.groupCode = code;
  return out;
}

// Equal values need the same kind and group code; reals compare exactly, so a value off by
// rounding counts as different.
bool DimVarValue::operator==(const DimVarValue& o) const {
  if (kind != o.kind || groupCode != o.groupCode) return false;
  switch (kind) {
    case kInt: return i == o.i;
    case kReal: return d == o.d;
    case kString: return s == o.s;
    case kId: return id == o.id;
  }
  // Reached only for a kind outside the four.
  return false;
}

// Built at first use: system variables are defined from it while other statics start.
const std::vector<DimVarInfo>& DimVarTable() {
  // name, code, kind, default number, default text, min, max, role, drawn
  static const std::vector<DimVarInfo> table = {
      {L"DIMPOST", 3, 'S', 0, L"", 0, 0, 0, true},
      {L"DIMAPOST", 4, 'S', 0, L"", 0, 0, 0, false},
      {L"DIMSCALE", 40, 'R', 1, nullptr, 0, kBig, 0, true},
      {L"DIMASZ", 41, 'R', 2.5, nullptr, 0, kBig, 0, true},
      {L"DIMEXO", 42, 'R', 0.625, nullptr, 0, kBig, 0, true},
      {L"DIMDLI", 43, 'R', 3.75, nullptr, 0, kBig, 0, false},
      {L"DIMEXE", 44, 'R', 1.25, nullptr, 0, kBig, 0, true},
      {L"DIMRND", 45, 'R', 0, nullptr, 0, kBig, 0, true},
      {L"DIMDLE", 46, 'R', 0, nullptr, 0, kBig, 0, true},
      {L"DIMTP", 47, 'R', 0, nullptr, -kBig, kBig, 0, true},
      {L"DIMTM", 48, 'R', 0, nullptr, -kBig, kBig, 0, true},
      {L"DIMFXL", 49, 'R', 1, nullptr, 0, kBig, 0, false},
      {L"DIMJOGANG", 50, 'R', kPi / 4, nullptr, kPi / 36, kPi / 2, 0, false},
      {L"DIMTOL", 71, 'I', 0, nullptr, 0, 1, 0, true},
      {L"DIMLIM", 72, 'I', 0, nullptr, 0, 1, 0, false},
      {L"DIMTIH", 73, 'I', 0, nullptr, 0, 1, 0, true},
      {L"DIMTOH", 74, 'I', 0, nullptr, 0, 1, 0, true},
      {L"DIMSE1", 75, 'I', 0, nullptr, 0, 1, 0, true},
      {L"DIMSE2", 76, 'I', 0, nullptr, 0, 1, 0, true},
      {L"DIMTAD", 77, 'I', 1, nullptr, 0, 4, 0, true},
      {L"DIMZIN", 78, 'I', 0, nullptr, 0, 15, 0, true},
      {L"DIMAZIN", 79, 'I', 0, nullptr, 0, 3, 0, true},
      {L"DIMTXT", 140, 'R', 2.5, nullptr, 0, kBig, 'P', true},
      {L"DIMCEN", 141, 'R', 2.5, nullptr, -kBig, kBig, 0, false},
      {L"DIMTSZ", 142, 'R', 0, nullptr, 0, kBig, 0, true},
      {L"DIMALTF", 143, 'R', 0.0393700787, nullptr, 0, kBig, 'P', false},
      {L"DIMLFAC", 144, 'R', 1, nullptr, 0, kBig, 'P', true},
      {L"DIMTVP", 145, 'R', 0, nullptr, -kBig, kBig, 0, false},
      {L"DIMTFAC", 146, 'R', 1, nullptr, 0, 10, 'P', true},
      {L"DIMGAP", 147, 'R', 0.625, nullptr, -kBig, kBig, 0, true},
      {L"DIMALTRND", 148, 'R', 0, nullptr, 0, kBig, 0, false},
      {L"DIMALT", 170, 'I', 0, nullptr, 0, 1, 0, false},
      {L"DIMALTD", 171, 'I', 2, nullptr, 0, 8, 0, false},
      {L"DIMTOFL", 172, 'I', 1, nullptr, 0, 1, 0, false},
      {L"DIMSAH", 173, 'I', 0, nullptr, 0, 1, 0, true},
      {L"DIMTIX", 174, 'I', 0, nullptr, 0, 1, 0, true},
      {L"DIMSOXD", 175, 'I', 0, nullptr, 0, 1, 0, false},
      {L"DIMCLRD", 176, 'I', 0, nullptr, 0, 256, 0, true},
      {L"DIMCLRE", 177, 'I', 0, nullptr, 0, 256, 0, true},
      {L"DIMCLRT", 178, 'I', 0, nullptr, 0, 256, 0, true},
      {L"DIMADEC", 179, 'I', 0, nullptr, -1, 8, 0, true},
      {L"DIMUNIT", 270, 'I', 2, nullptr, 1, 8, 0, false},
      {L"DIMDEC", 271, 'I', 2, nullptr, 0, 8, 0, true},
      {L"DIMTDEC", 272, 'I', 2, nullptr, 0, 8, 0, true},
      {L"DIMALTU", 273, 'I', 2, nullptr, 1, 8, 0, false},
      {L"DIMALTTD", 274, 'I', 2, nullptr, 0, 8, 0, false},
      {L"DIMAUNIT", 275, 'I', 0, nullptr, 0, 4, 0, false},
      {L"DIMFRAC", 276, 'I', 0, nullptr, 0, 2, 0, false},
      {L"DIMLUNIT", 277, 'I', 2, nullptr, 1, 6, 0, false},
      {L"DIMDSEP", 278, 'I', L'.', nullptr, 32, 0xFFFF, 'C', true},
      {L"DIMTMOVE", 279, 'I', 0, nullptr, 0, 2, 0, true},
      {L"DIMJUST", 280, 'I', 0, nullptr, 0, 4, 0, true},
      {L"DIMSD1", 281, 'I', 0, nullptr, 0, 1, 0, true},
      {L"DIMSD2", 282, 'I', 0, nullptr, 0, 1, 0, true},
      {L"DIMTOLJ", 283, 'I', 1, nullptr, 0, 2, 0, false},
      {L"DIMTZIN", 284, 'I', 0, nullptr, 0, 15, 0, false},
      {L"DIMALTZ", 285, 'I', 0, nullptr, 0, 15, 0, false},
      {L"DIMALTTZ", 286, 'I', 0, nullptr, 0, 15, 0, false},
      {L"DIMFIT", 287, 'I', 3, nullptr, 0, 5, 0, false},
      {L"DIMUPT", 288, 'I', 0, nullptr, 0, 1, 0, false},
      {L"DIMATFIT", 289, 'I', 3, nullptr, 0, 3, 0, false},
      {L"DIMFXLON", 290, 'I', 0, nullptr, 0, 1, 0, false},
      {L"DIMTXSTY", 340, 'H', 0, L"", 0, 0, 'T', true},
      {L"DIMLDRBLK", 341, 'H', 0, L"", 0, 0, 'A', false},
      {L"DIMBLK", 342, 'H', 0, L"", 0, 0, 'A', true},
      {L"DIMBLK1", 343, 'H', 0, L"", 0, 0, 'A', true},
      {L"DIMBLK2", 344, 'H', 0, L"", 0, 0, 'A', true},
      {L"DIMLTYPE", 345, 'H', 0, L"", 0, 0, 'L', true},
      {L"DIMLTEX1", 346, 'H', 0, L"", 0, 0, 'L', true},
      {L"DIMLTEX2", 347, 'H', 0, L"", 0, 0, 'L', true},
      {L"DIMLWD", 371, 'I', -2, nullptr, -3, 211, 0, true},
      {L"DIMLWE", 372, 'I', -2, nullptr, -3, 211, 0, true},
  };
  // Kinds: 'R' real, 'I' integer, 'S' text, 'H' record reference. Roles: 'P' needs a value
  // strictly above min, 'C' one character, 'A' an arrowhead, 'T' a text style, 'L' a linetype.
  // DIMDSEP's default is the character code of '.'.
  return table;
}

const DimVarInfo* FindDxfDimVar(int code) {
  // Release 14 kept the arrowhead blocks by name under these codes.
  static const DimVarInfo kOldBlocks[] = {
      {L"DIMBLK", 5, 'S', 0, L"", 0, 0, 'A', true},
      {L"DIMBLK1", 6, 'S', 0, L"", 0, 0, 'A', true},
      {L"DIMBLK2", 7, 'S', 0, L"", 0, 0, 'A', true},
  };
  // The Release 14 codes 5 to 7 are searched first and give text entries; all other codes come
  // from the main table, first match.
  for (const DimVarInfo& info : kOldBlocks)
    if (info.code == code) return &info;
  for (const DimVarInfo& info : DimVarTable())
    if (info.code == code) return &info;
  return nullptr;
}

const DimVarInfo* FindDimVar(const std::wstring& name) {
  // By name through an index made once (a drawing read sets every variable by name).
  static const std::unordered_map<std::wstring, const DimVarInfo*> byName = [] {
    std::unordered_map<std::wstring, const DimVarInfo*> index;
    // Table names are upper case and the lookup upper-cases its argument, so any case matches.
    for (const DimVarInfo& info : DimVarTable()) index.emplace(info.name, &info);
    return index;
  }();
  auto found = byName.find(UpperCase(name));
  return found == byName.end() ? nullptr : found->second;
}

DimVarValue DefaultDimVar(const DimVarInfo& info) {
  switch (info.kind) {
    case 'R': return DimVarValue::Real(info.value, info.code);
    // The default is stored as a double and cast, e.g. DIMTAD's 1 becomes the integer 1.
    case 'I': return DimVarValue::Int(static_cast<Adesk::Int32>(info.value), info.code);
    case 'S': return DimVarValue::String(info.text, info.code);
    default:
      // A record reference defaults to the empty arrowhead name ("" the closed filled arrow) for
      // arrowheads and to a null id for every other role.
      if (info.role == 'A') return DimVarValue::String(info.text, info.code);
      return DimVarValue::Id(AcDbObjectId(), info.code);
  }
}

// For example DIMTFAC gives "a number greater than 0 up to 10", DIMTP "a number", DIMASZ "a number
// of at least 0" and DIMTAD "an integer from 0 to 4".
std::wstring DimVarRangeText(const DimVarInfo& info) {
  auto number = [](double v) { return FormatWide(L"%g", v); };
  if (info.role == 'C') return L"one character";
  if (info.role == 'A') return L"an arrowhead block name (\"\" for the closed filled arrow)";
  if (info.role == 'T') return L"the name of a text style";
  if (info.role == 'L') return L"the name of a linetype";
  if (info.kind == 'S') return L"a text";
  std::wstring what = info.kind == 'I' ? L"an integer" : L"a number";
  if (info.role == 'P') return what + L" greater than " + number(info.min) + (info.max < kBig ? L" up to " + number(info.max) : L"");
  if (info.min <= -kBig && info.max >= kBig) return what;
  if (info.max >= kBig) return what + L" of at least " + number(info.min);
  return what + L" from " + number(info.min) + L" to " + number(info.max);
}

Acad::ErrorStatus CheckDimVar(const std::wstring& name, DimVarValue& value, std::wstring* why) {
  const DimVarInfo* info = FindDimVar(name);
  // A name that is no dimension variable passes unchecked and unchanged.
  if (!info) return Acad::eOk;
  // The message only for a refusal: a read checks every variable of the drawing.
  auto refuse = [&](Acad::ErrorStatus es) {
    return Refuse(es, UpperCase(name) + L" takes " + DimVarRangeText(*info), why);
  };
  double number = 0;
  switch (info->kind) {
    case 'R':
      // An integer is widened first, e.g. DIMASZ 3 becomes 3.0.
      if (value.kind == DimVarValue::kInt) value = DimVarValue::Real(value.i);
      if (value.kind != DimVarValue::kReal) return refuse(Acad::eWrongDataType);
      number = value.d;
      break;
    case 'I':
      // A real becomes an integer only when finite, whole and below 1e9 in size: 2.0 gives 2,
      // while 2.5 stays real and is refused with eWrongDataType.
      if (value.kind == DimVarValue::kReal && std::isfinite(value.d) && value.d == std::floor(value.d) &&
          std::fabs(value.d) < 1e9)
        value = DimVarValue::Int(static_cast<Adesk::Int32>(value.d));
      if (value.kind != DimVarValue::kInt) return refuse(Acad::eWrongDataType);
      number = value.i;
      break;
    case 'S':
      if (value.kind != DimVarValue::kString) return refuse(Acad::eWrongDataType);
      break;
    default:
      // An arrowhead is a block name or a block record; the other records only by id.
      if (value.kind != DimVarValue::kId && !(info->role == 'A' && value.kind == DimVarValue::kString))
        return refuse(Acad::eWrongDataType);
      break;
  }
  // Only numbers have ranges; text and references are checked just for their kind.
  if (info->kind == 'R' || info->kind == 'I') {
    // Role 'P' excludes min itself, so DIMTXT 0 is refused while DIMASZ 0 passes; NaN fails both
    // comparisons, and isfinite also catches infinities.
    bool tooLow = info->role == 'P' ? !(number > info->min) : !(number >= info->min);
    if (!std::isfinite(number) || tooLow || number > info->max) return refuse(Acad::eInvalidInput);
  }
  // The table's code replaces any code the value carried, including the default one left by the
  // conversions above.
  value.groupCode = info->code;
  return Acad::eOk;
}

}  // namespace zhost
