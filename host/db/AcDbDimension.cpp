// The dimension base: text, style, overrides, filing, and the graphics every kind explodes into.
#include "host/db/AcDbDimension.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cwchar>
#include <cwctype>

#include "host/db/AcDbArc.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbLine.h"
#include "host/db/AcDbSolid.h"
#include "host/db/AcDbMText.h"
#include "host/db/AcDbText.h"
#include "host/db/AcDbBlockReference.h"
#include "host/db/AcDbAnnotativeObjectPE.h"
#include "host/db/DimArrowheads.h"
#include "host/db/SymbolLookup.h"
#include "host/gi/MTextFormat.h"
#include "host/db/AnnotSupport.h"
#include "host/rx/AcRxClass.h"

// The factory is null, so the registration never creates a bare AcDbDimension; only the subclasses
// are built.
ZHOST_RX_HOST_DXF_MEMBERS(AcDbDimension, AcDbEntity, nullptr, L"DIMENSION")

namespace {

// Written after the entity fields; dwgInFields refuses any other version.
const Adesk::Int16 kDimensionVersion = 1;

std::wstring Upper(const std::wstring& name) {
  std::wstring out = name;
  for (wchar_t& c : out) c = static_cast<wchar_t>(std::towupper(c));
  return out;
}

std::wstring FixedText(double value, int decimals) {
  decimals = std::max(0, std::min(decimals, 8));
  double limit = 0.5 * std::pow(10.0, -decimals);
  if (std::fabs(value) < limit) value = 0.0;  // no "-0.00"
  wchar_t buffer[64];
  std::swprintf(buffer, 64, L"%.*f", decimals, value);
  return buffer;
}

// A number as dimensions write it: rounded to a multiple of round (when above 0), decimals
// places, leading ("0.5" -> ".5") and trailing ("2.50" -> "2.5") zeros dropped when asked, the
// decimal separator given.
std::wstring DimNumber(double value, int decimals, double round, bool dropLeading, bool dropTrailing,
                       wchar_t separator) {
  // Rounds before formatting: 2.37 with round 0.25 gives 2.37/0.25 = 9.48, rounded to 9, which is
  // 2.25; the isfinite test skips a round so small that the quotient overflows.
  if (round > 0 && std::isfinite(value / round)) value = std::round(value / round) * round;
  std::wstring text = FixedText(value, decimals);
  size_t point = text.find(L'.');
  if (dropTrailing && point != std::wstring::npos) {
    // "2.50" keeps up to the '5' and becomes "2.5"; for "3.00" the last non-zero character is the
    // point itself, so the point goes too and "3" remains.
    size_t last = text.find_last_not_of(L'0');
    text.erase(last == point ? point : last + 1);
  }
  // Skips a leading minus, so "-0.5" becomes "-.5".
  size_t digits = text[0] == L'-' ? 1 : 0;
  // The size test makes sure a digit and a point follow, so "0" alone is never emptied.
  if (dropLeading && text.size() > digits + 1 && text[digits] == L'0' && text[digits + 1] == L'.')
    text.erase(digits, 1);
  for (wchar_t& c : text)
    if (c == L'.') c = separator;
  return text;
}

// Texts with formatting codes (a stacked tolerance, "\A1;", braces) are multiline texts.
bool HasFormatting(const std::wstring& text) { return text.find_first_of(L"\\{") != std::wstring::npos; }

// The visible characters of a text, for its width.
std::wstring VisibleText(const std::wstring& text) {
  std::wstring out;
  for (const std::wstring& line : zhost::MTextPlainLines(text)) out += line;
  // For formatted text the plain lines are joined to drop the codes; plain text is measured as it
  // is.
  return HasFormatting(text) ? out : text;
}

double VisibleTextWidth(const std::wstring& text, double height) {
  return zhost::TextLineWidth(VisibleText(text), height, 1.0);
}

// The unit direction from the measured points to the dimension line (the plane's "up" of the
// line when it runs through them).
AcGeVector3d AwayFromPoints(const AcGePoint3d& p, const AcGePoint3d& onLine, const AcGeVector3d& dir,
                            const AcGeVector3d& normal) {
  AcGeVector3d away = onLine - p;
  // When the measured point already lies on the dimension line there is no offset to follow, so
  // the plane normal crossed with the line direction is used.
  if (away.length() > 1e-12) return away.normal();
  return zhost::UnitNormal(normal).crossProduct(dir).normal();
}

double ReadableAngle(double angle) {
  double a = zhost::NormalizeAngle(angle);
  // Angles in (90°, 270°] are turned by 180° so the text never reads upside down: 180° becomes 0°
  // and 100° becomes 280°.
  if (a > M_PI / 2 + 1e-9 && a <= 3 * M_PI / 2 + 1e-9) a = zhost::NormalizeAngle(a + M_PI);
  return a;
}

}  // namespace

AcDbDimension::AcDbDimension() = default;
AcDbDimension::~AcDbDimension() = default;

AcGePoint3d AcDbDimension::textPosition() const {
  assertReadEnabled();
  return textPosition_;
}

Acad::ErrorStatus AcDbDimension::setTextPosition(const AcGePoint3d& pt) {
  assertWriteEnabled();
  textPosition_ = pt;
  // A set position stops later geometry edits from moving the text.
  defaultTextPosition_ = false;
  return Acad::eOk;
}

bool AcDbDimension::isUsingDefaultTextPosition() const {
  assertReadEnabled();
  return defaultTextPosition_;
}

Acad::ErrorStatus AcDbDimension::useDefaultTextPosition() {
  assertWriteEnabled();
  defaultTextPosition_ = true;
  // Recomputed at once, so textPosition() reflects the default as soon as it is switched on.
  updateDefaultTextPosition();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDimension::useSetTextPosition() {
  assertWriteEnabled();
  defaultTextPosition_ = false;
  return Acad::eOk;
}

ACHAR* AcDbDimension::dimensionText() const {
  assertReadEnabled();
  // Returns a separate copy, unlike dimensionTextConst, which points into the stored string and
  // changes with it.
  return acutNewString(text_.c_str());
}

const ACHAR* AcDbDimension::dimensionTextConst() const {
  assertReadEnabled();
  return text_.c_str();
}

Acad::ErrorStatus AcDbDimension::setDimensionText(const ACHAR* text) {
  // Null is refused; an empty string is accepted and means the measurement is shown (see
  // displayText).
  if (!text) return Acad::eNullPtr;
  assertWriteEnabled();
  text_ = text;
  updateDefaultTextPosition();
  return Acad::eOk;
}

std::wstring AcDbDimension::formattedMeasurement() const {
  assertReadEnabled();
  double value = subMeasurement();
  // A positive DIMDSEP is taken as the separator's character code; 0 or a negative value keeps
  // '.'.
  const wchar_t separator = static_cast<wchar_t>(dimVarInt(L"DIMDSEP") > 0 ? dimVarInt(L"DIMDSEP") : L'.');
  const double round = dimVarReal(L"DIMRND");
  std::wstring number;
  if (isAngular()) {
    // A negative DIMADEC means angles use the linear DIMDEC.
    int decimals = dimVarInt(L"DIMADEC") < 0 ? dimVarInt(L"DIMDEC") : dimVarInt(L"DIMADEC");
    int zin = dimVarInt(L"DIMAZIN");
    // The measurement is in radians and shows in degrees; DIMAZIN bit 1 drops leading and bit 2
    // trailing zeros, and "%%d" is the degree code.
    number = DimNumber(value * 180.0 / M_PI, decimals, round, zin & 1, zin & 2, separator) + L"%%d";
  } else {
    int zin = dimVarInt(L"DIMZIN");
    // Linear values are scaled by DIMLFAC; DIMZIN bit 4 drops leading and bit 8 trailing zeros.
    number = measurementPrefix() +
             DimNumber(value * dimVarReal(L"DIMLFAC", 1.0), dimVarInt(L"DIMDEC"), round, zin & 4, zin & 8, separator);
  }
  if (dimVarInt(L"DIMTOL") != 0) {
    // The deviations stacked after the value, DIMTFAC times its height.
    int zin = dimVarInt(L"DIMZIN"), decimals = dimVarInt(L"DIMTDEC");
    std::wstring plus = DimNumber(dimVarReal(L"DIMTP"), decimals, 0, zin & 4, zin & 8, separator);
    std::wstring minus = DimNumber(dimVarReal(L"DIMTM"), decimals, 0, zin & 4, zin & 8, separator);
    // Equal deviations show as one plus-minus value; unequal ones stack, e.g. DIMTP 0.1, DIMTM
    // 0.05, DIMTDEC 2, DIMTFAC 1 give "{\H1.000x;\S+0.10^-0.05;}", which makes the text formatted
    // and so exploded as multiline text.
    if (dimVarReal(L"DIMTP") == dimVarReal(L"DIMTM")) {
      number += L"%%p" + plus;
    } else {
      number += L"{\\H" + FixedText(dimVarReal(L"DIMTFAC", 1.0), 3) + L"x;\\S+" + plus + L"^-" + minus + L";}";
    }
  }
  zhost::DimVarValue post;
  // DIMPOST applies only when it is a non-empty string.
  if (effectiveDimVar(L"DIMPOST", post) != Acad::eOk || post.kind != zhost::DimVarValue::kString || post.s.empty())
    return number;
  size_t at = post.s.find(L"<>");
  if (at == std::wstring::npos) return number + post.s;
  // The first "<>" in DIMPOST takes the number, so "<> mm" turns 10 into "10 mm"; without "<>" the
  // string is appended as a suffix.
  return post.s.substr(0, at) + number + post.s.substr(at + 2);
}

std::wstring AcDbDimension::displayText() const {
  assertReadEnabled();
  // An empty text shows the measurement, a single space shows nothing, and only the first "<>" is
  // replaced by the measurement; any other text shows as written.
  if (text_.empty()) return formattedMeasurement();
  if (text_ == L" ") return L"";
  size_t at = text_.find(L"<>");
  if (at == std::wstring::npos) return text_;
  return text_.substr(0, at) + formattedMeasurement() + text_.substr(at + 2);
}

Acad::ErrorStatus AcDbDimension::measurement(double& value) const {
  assertReadEnabled();
  value = subMeasurement();
  return Acad::eOk;
}

double AcDbDimension::measurement() const {
  assertReadEnabled();
  return subMeasurement();
}

AcDbObjectId AcDbDimension::dimensionStyle() const {
  assertReadEnabled();
  return style_;
}

Acad::ErrorStatus AcDbDimension::setDimensionStyle(AcDbObjectId style) {
  // Only an id whose class is known and is not a dimension style is refused; a null id and an id
  // whose class cannot be resolved are both accepted.
  if (!style.isNull() && style.objectClass() && !style.objectClass()->isDerivedFrom(AcDbDimStyleTableRecord::desc()))
    return Acad::eWrongObjectType;
  assertWriteEnabled();
  style_ = style;
  updateDefaultTextPosition();
  return Acad::eOk;
}

AcDbObjectId AcDbDimension::dimBlockId() const {
  assertReadEnabled();
  return block_;
}

Acad::ErrorStatus AcDbDimension::setDimBlockId(AcDbObjectId block) {
  assertWriteEnabled();
  block_ = block;
  return Acad::eOk;
}

double AcDbDimension::textRotation() const {
  assertReadEnabled();
  return textRotation_;
}

Acad::ErrorStatus AcDbDimension::setTextRotation(double angle) {
  if (!std::isfinite(angle)) return Acad::eInvalidInput;
  assertWriteEnabled();
  // Stored normalized; 0 means no fixed rotation, and the text then follows the dimension line
  // (see textAngle).
  textRotation_ = zhost::NormalizeAngle(angle);
  return Acad::eOk;
}

double AcDbDimension::horizontalRotation() const {
  assertReadEnabled();
  return horizontalRotation_;
}

Acad::ErrorStatus AcDbDimension::setHorizontalRotation(double angle) {
  if (!std::isfinite(angle)) return Acad::eInvalidInput;
  assertWriteEnabled();
  horizontalRotation_ = zhost::NormalizeAngle(angle);
  return Acad::eOk;
}

double AcDbDimension::elevation() const {
  assertReadEnabled();
  return elevation_;
}

Acad::ErrorStatus AcDbDimension::setElevation(double elevation) {
  if (!std::isfinite(elevation)) return Acad::eInvalidInput;
  assertWriteEnabled();
  elevation_ = elevation;
  return Acad::eOk;
}

AcGeVector3d AcDbDimension::normal() const {
  assertReadEnabled();
  return normal_;
}

Acad::ErrorStatus AcDbDimension::setNormal(const AcGeVector3d& normal) {
  if (normal.isZeroLength()) return Acad::eInvalidInput;
  assertWriteEnabled();
  // Kept at unit length; a zero vector is refused above because it has no direction.
  normal_ = normal.normal();
  updateDefaultTextPosition();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDimension::setDimVar(const std::wstring& name, const zhost::DimVarValue& value) {
  if (name.empty()) return Acad::eInvalidInput;
  // Values whose kind lies outside kInt..kId are refused before the table check.
  if (value.kind < zhost::DimVarValue::kInt || value.kind > zhost::DimVarValue::kId) return Acad::eInvalidInput;
  zhost::DimVarValue checked = value;
  Acad::ErrorStatus es = zhost::CheckDimVar(name, checked);
  if (es != Acad::eOk) return es;
  assertWriteEnabled();
  // Overrides are keyed by the upper-cased name, matching the style record's keys.
  overrides_[Upper(name)] = checked;
  updateDefaultTextPosition();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDimension::getDimVar(const std::wstring& name, zhost::DimVarValue& value) const {
  assertReadEnabled();
  auto it = overrides_.find(Upper(name));
  if (it == overrides_.end()) return Acad::eKeyNotFound;
  value = it->second;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDimension::removeDimVar(const std::wstring& name) {
  assertReadEnabled();
  // A name with no override returns eKeyNotFound before the write check, leaving the dimension
  // unchanged.
  if (overrides_.find(Upper(name)) == overrides_.end()) return Acad::eKeyNotFound;
  assertWriteEnabled();
  overrides_.erase(Upper(name));
  updateDefaultTextPosition();
  return Acad::eOk;
}

const zhost::DimVarMap& AcDbDimension::dimVarOverrides() const {
  assertReadEnabled();
  return overrides_;
}

// Lookup order: the dimension's own override, then its style record, then the table default; an
// unknown name gives eKeyNotFound.
Acad::ErrorStatus AcDbDimension::effectiveDimVar(const std::wstring& name, zhost::DimVarValue& value) const {
  assertReadEnabled();
  if (getDimVar(name, value) == Acad::eOk) return Acad::eOk;
  zhost::ReadAccess<AcDbDimStyleTableRecord> style(style_);
  const zhost::DimVarValue* found = style.get() ? style.get()->dimVar(Upper(name)) : nullptr;
  if (found) {
    value = *found;
    return Acad::eOk;
  }
  const zhost::DimVarInfo* info = zhost::FindDimVar(name);
  if (!info) return Acad::eKeyNotFound;
  value = zhost::DefaultDimVar(*info);
  // For a variable whose table role is 'T', the default id is the database's current text style
  // instead of the table's value.
  if (info->role == 'T' && database()) value.id = database()->textstyle();  // "Standard" of a new drawing
  return Acad::eOk;
}

// Integer values convert to reals; a non-finite real, any other kind or a lookup failure returns
// the fallback.
double AcDbDimension::dimVarReal(const std::wstring& name, double fallback) const {
  zhost::DimVarValue value;
  if (effectiveDimVar(name, value) == Acad::eOk) {
    if (value.kind == zhost::DimVarValue::kReal && std::isfinite(value.d)) return value.d;
    if (value.kind == zhost::DimVarValue::kInt) return value.i;
  }
  return fallback;
}

std::wstring AcDbDimension::arrowheadName(int which) const {
  const wchar_t* name = L"DIMBLK";
  // With DIMSAH set, each end has its own block variable; otherwise both ends use DIMBLK.
  if (dimVarInt(L"DIMSAH") != 0) name = which == 2 ? L"DIMBLK2" : L"DIMBLK1";
  zhost::DimVarValue value;
  if (effectiveDimVar(name, value) != Acad::eOk) return L"";
  if (value.kind == zhost::DimVarValue::kString) return value.s;
  // An id is turned into its symbol name; an empty result leaves the choice to arrowhead, which
  // draws the closed filled arrow.
  if (value.kind == zhost::DimVarValue::kId && !value.id.isNull()) return zhost::SymbolName(value.id);
  return L"";
}

zhost::DimSizes AcDbDimension::sizes() const {
  zhost::DimSizes s;
  // An annotative dimension is sized for the drawing's annotation scale, any other by DIMSCALE
  // (0 scales to a layout, which the host does not have).
  s.scale = dimVarReal(L"DIMSCALE", 1.0);
  if (acdbHostAnnotativePE()->annotative(const_cast<AcDbDimension*>(this)))
    s.scale = 1.0 / zhost::AnnotationScaleOf(database());
  // A zero, negative, NaN or infinite scale falls back to 1, which also covers DIMSCALE 0.
  if (!(s.scale > 0) || !std::isfinite(s.scale)) s.scale = 1.0;
  // Sizes take absolute values, except the extension offset and extension, which keep their sign.
  s.arrow = std::fabs(dimVarReal(L"DIMASZ")) * s.scale;
  s.text = std::fabs(dimVarReal(L"DIMTXT")) * s.scale;
  s.extOffset = dimVarReal(L"DIMEXO") * s.scale;
  s.extExtension = dimVarReal(L"DIMEXE") * s.scale;
  s.gap = std::fabs(dimVarReal(L"DIMGAP")) * s.scale;
  s.tick = std::fabs(dimVarReal(L"DIMTSZ")) * s.scale;
  bool ticks = s.tick > 0 || (zhost::IsTickArrowhead(arrowheadName(1)) && zhost::IsTickArrowhead(arrowheadName(2)));
  // The dimension line runs on past the extension lines only with ticks: a positive DIMTSZ, or
  // tick blocks at both ends.
  if (ticks) s.lineExtension = std::fabs(dimVarReal(L"DIMDLE")) * s.scale;
  return s;
}

Acad::ErrorStatus AcDbDimension::getDimstyleData(AcDbDimStyleTableRecord*& pRec) const {
  assertReadEnabled();
  zhost::DimVarMap all;
  // Every variable in the table gets its effective value; a lookup that fails leaves a
  // default-constructed value in the map.
  for (const zhost::DimVarInfo& info : zhost::DimVarTable()) effectiveDimVar(info.name, all[info.name]);
  pRec = new AcDbDimStyleTableRecord;
  // The caller owns the new record on success; on a refused value it is deleted and pRec becomes
  // null.
  Acad::ErrorStatus es = pRec->setDimVars(all);
  if (es != Acad::eOk) {
    delete pRec;
    pRec = nullptr;
  }
  return es;
}

Acad::ErrorStatus AcDbDimension::setDimstyleData(const AcDbDimStyleTableRecord* pRec) {
  if (!pRec) return Acad::eNullPtr;
  zhost::DimVarMap wanted;
  for (const zhost::DimVarInfo& info : zhost::DimVarTable()) {
    // The record's values, completed with defaults, are all checked before anything changes, so a
    // refused value leaves the overrides unchanged.
    zhost::DimVarValue value = pRec->dimVarOrDefault(info.name);
    Acad::ErrorStatus es = zhost::CheckDimVar(info.name, value);
    if (es != Acad::eOk) return es;
    wanted[info.name] = value;
  }
  assertWriteEnabled();
  zhost::ReadAccess<AcDbDimStyleTableRecord> style(style_);
  for (const auto& entry : wanted) {
    zhost::DimVarValue ofStyle = style.get() ? style.get()->dimVarOrDefault(entry.first)
                                             : zhost::DefaultDimVar(*zhost::FindDimVar(entry.first));
    // Only values that differ from the current style stay as overrides, so applying the
    // dimension's own style removes them all; without a style the table defaults are compared
    // instead.
    if (entry.second == ofStyle) overrides_.erase(entry.first);
    else overrides_[entry.first] = entry.second;
  }
  updateDefaultTextPosition();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDimension::setDimstyleData(AcDbObjectId styleRecord) {
  zhost::ReadAccess<AcDbDimStyleTableRecord> record(styleRecord);
  if (!record.get()) return Acad::eInvalidInput;
  return setDimstyleData(record.get());
}

void AcDbDimension::subSetDatabaseDefaults(AcDbDatabase* pDb) {
  // A database without a current dimension style leaves the style id as it is.
  if (pDb && !pDb->dimstyle().isNull()) style_ = pDb->dimstyle();
}

void AcDbDimension::updateDefaultTextPosition() {
  // Does nothing when the text position was set by hand.
  if (defaultTextPosition_) textPosition_ = subDefaultTextPosition();
}

double AcDbDimension::textAngle(const AcGeVector3d& lineDirection) const {
  // A fixed rotation wins over the line direction.
  if (textRotation_ != 0.0) return textRotation_;
  return ReadableAngle(zhost::PlaneAngle(normal_, lineDirection));
}

AcGePoint3d AcDbDimension::textAbove(const AcGePoint3d& at, const AcGeVector3d& lineDirection) const {
  zhost::DimSizes s = sizes();
  AcGeVector3d dir = zhost::PlaneDirection(normal_, textAngle(lineDirection));
  AcGeVector3d up = zhost::UnitNormal(normal_).crossProduct(dir);
  const int tad = dimVarInt(L"DIMTAD");
  if (tad == 0) return at;
  // DIMTAD 0 leaves the text on the line, 4 puts it below and any other value above, offset by the
  // gap plus half the text height: gap 0.09 and text 0.18 give 0.18.
  return at + up * ((tad == 4 ? -1 : 1) * (s.gap + s.text / 2));
}

AcDbDimension::LinearText AcDbDimension::linearText(const AcGePoint3d& a1, const AcGePoint3d& a2,
                                                    const AcGeVector3d& dir, const AcGeVector3d& away) const {
  zhost::DimSizes s = sizes();
  const double width = VisibleTextWidth(displayText(), s.text);
  const AcGeVector3d along = (a2 - a1).isZeroLength() ? dir : (a2 - a1).normal();
  const int just = dimVarInt(L"DIMJUST"), tad = dimVarInt(L"DIMTAD");
  LinearText t;
  // The text fits inside when DIMTIX forces it or the extension lines are far enough apart: width
  // 1, arrow 0.18 and gap 0.09 need at least 1.54.
  t.inside = dimVarInt(L"DIMTIX") != 0 || a1.distanceTo(a2) >= width + 2 * (s.arrow + s.gap);
  t.direction = dir;
  AcGePoint3d base = a1 + (a2 - a1) / 2;
  if (just == 3 || just == 4) {
    // Above an extension line: the text reads along it, beyond the dimension line.
    t.direction = away;
    base = (just == 3 ? a1 : a2) + away * (s.gap + width / 2);
  } else {
    // DIMTIH applies to inside text and DIMTOH to outside text; either one turns the text to the
    // plane's angle 0.
    if (dimVarInt(t.inside ? L"DIMTIH" : L"DIMTOH") != 0) t.direction = zhost::PlaneDirection(normal_, 0.0);
    const double beside = 2 * s.arrow + width / 2;
    // Outside text goes past the second extension line by two arrows, half its width and a gap;
    // DIMJUST 1 and 2 move inside text next to the first or second extension line.
    if (!t.inside) base = a2 + along * (beside + s.gap);
    else if (just == 1) base = a1 + along * beside;
    else if (just == 2) base = a2 - along * beside;
  }
  // DIMTAD 2 puts the text on the side away from the measured points; the others as textAbove.
  t.position = tad == 2 ? base + away * (s.gap + s.text / 2) : textAbove(base, t.direction);
  return t;
}

AcGePoint3d AcDbDimension::linearTextPosition(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& dimLine,
                                              const AcGeVector3d& dir) const {
  // Projects each measured point onto the dimension line through dimLine; the dot product gives
  // the right distance only when dir has unit length.
  AcGePoint3d a1 = dimLine + dir * (p1 - dimLine).dotProduct(dir);
  AcGePoint3d a2 = dimLine + dir * (p2 - dimLine).dotProduct(dir);
  return linearText(a1, a2, dir, AwayFromPoints(p1, a1, dir, normal_)).position;
}

// The base keeps whatever position is stored; subclasses return their computed default.
AcGePoint3d AcDbDimension::subDefaultTextPosition() const { return textPosition_; }

Acad::ErrorStatus AcDbDimension::subGraphics(zhost::DimGraphics&, const zhost::DimSizes&) const {
  // The base has no geometry, so exploding a plain AcDbDimension or asking for its extents fails
  // with eNotApplicable.
  return Acad::eNotApplicable;
}

void AcDbDimension::subTransformPoints(const AcGeMatrix3d&, const AcGeVector3d&) {}

void AcDbDimension::linearGraphics(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& dimLine,
                                   const AcGeVector3d& dir, zhost::DimGraphics& g, const zhost::DimSizes& s) const {
  using Part = zhost::DimGraphics::Part;
  AcGePoint3d a1 = dimLine + dir * (p1 - dimLine).dotProduct(dir);
  AcGePoint3d a2 = dimLine + dir * (p2 - dimLine).dotProduct(dir);
  const AcGePoint3d origins[2] = {p1, p2};
  const AcGePoint3d ends[2] = {a1, a2};
  const Part extParts[2] = {Part::kExtLine1, Part::kExtLine2};
  for (int i = 0; i < 2; ++i) {
    AcGeVector3d along = ends[i] - origins[i];
    // A measured point lying on the dimension line gets no extension line.
    if (along.isZeroLength()) continue;
    along.normalize();
    // The extension line starts extOffset beyond the measured point and ends extExtension past the
    // dimension line.
    g.lines.push_back({origins[i] + along * s.extOffset, ends[i] + along * s.extExtension, extParts[i]});
  }
  const AcGeVector3d away = AwayFromPoints(p1, a1, dir, normal_);
  LinearText text = linearText(a1, a2, dir, away);
  g.textDirection = text.direction;
  AcGeVector3d inward = a2 - a1;
  if (inward.isZeroLength()) return;  // a zero length shows its extension line and text only
  inward.normalize();
  // DIMSD1 / DIMSD2 leave out a half of the dimension line with its arrowhead; ticks let the
  // line run on by DIMDLE.
  const bool keep1 = dimVarInt(L"DIMSD1") == 0, keep2 = dimVarInt(L"DIMSD2") == 0;
  const AcGePoint3d mid = a1 + (a2 - a1) / 2;
  // A suppressed half stops at the midpoint, so DIMSD1 and DIMSD2 together leave no dimension
  // line.
  const AcGePoint3d from = keep1 ? a1 - inward * s.lineExtension : mid;
  const AcGePoint3d to = keep2 ? a2 + inward * s.lineExtension : mid;
  if (keep1 || keep2) {
    // Text centred on an inside line (DIMTAD 0) breaks it.
    const double half = VisibleTextWidth(displayText(), s.text) / 2 + s.gap;
    // t is how far the text lies along the line from its start.
    const double t = (textPosition_ - from).dotProduct(inward), length = from.distanceTo(to);
    // The line breaks only when DIMTAD is 0, the text is inside, runs parallel to the line and
    // sits on it.
    const bool breaks = dimVarInt(L"DIMTAD") == 0 && text.inside && std::fabs(text.direction.dotProduct(inward)) > 1 - 1e-9 &&
                        (from + inward * t).distanceTo(textPosition_) < 1e-6;
    // The gap must fall within the line: length 10, text at t = 5 and half 1 give the pieces 0-4
    // and 6-10; otherwise one unbroken line is drawn.
    if (breaks && t - half > 0 && t + half < length) {
      g.lines.push_back({from, from + inward * (t - half), Part::kDimLine});
      g.lines.push_back({from + inward * (t + half), to, Part::kDimLine});
    } else {
      g.lines.push_back({from, to, Part::kDimLine});
    }
  }
  // Each arrow's tail points into the span, so the arrowheads face outward toward the extension
  // lines.
  if (keep1) g.arrows.push_back({a1, inward, 1});
  if (keep2) g.arrows.push_back({a2, -inward, 2});
  // A text placed away from the line gets a leader to it (DIMTMOVE 1).
  if (!defaultTextPosition_ && dimVarInt(L"DIMTMOVE") == 1) {
    AcGeVector3d toText = textPosition_ - mid;
    // The leader stops half a text height plus a gap short of the text and is left out when it
    // would be no longer than the text height.
    double reach = toText.length() - (s.text / 2 + s.gap);
    if (reach > s.text) g.lines.push_back({mid, mid + toText.normal() * reach, Part::kLeader});
  }
}

void AcDbDimension::angleOnSide(const AcGePoint3d& center, const AcGePoint3d& p1, const AcGePoint3d& p2,
                                const AcGePoint3d& arcPoint, double& startAngle, double& endAngle) const {
  double a1 = zhost::PlaneAngle(normal_, p1 - center);
  double a2 = zhost::PlaneAngle(normal_, p2 - center);
  double sweep = zhost::NormalizeAngle(a2 - a1);
  // The sweep runs counter-clockwise from p1 to p2; an arc point inside it keeps that order,
  // otherwise the ends swap: p1 at 0° and p2 at 90° give 0° to 90° for an arc point at 45°, and
  // 90° to 0° (a 270° arc) for one at 180°.
  bool onSide = (arcPoint - center).isZeroLength() || zhost::NormalizeAngle(zhost::PlaneAngle(normal_, arcPoint - center) - a1) <= sweep;
  startAngle = onSide ? a1 : a2;
  endAngle = onSide ? a2 : a1;
}

void AcDbDimension::angularGraphics(const AcGePoint3d& center, double startAngle, double endAngle, double radius,
                                    double dist1, double dist2, zhost::DimGraphics& g,
                                    const zhost::DimSizes& s) const {
  g.arcs.push_back({center, radius, startAngle, endAngle});
  const double angles[2] = {startAngle, endAngle};
  const double dists[2] = {dist1, dist2};
  for (int i = 0; i < 2; ++i) {
    AcGeVector3d ray = zhost::PlaneDirection(normal_, angles[i]);
    // No extension line when the arc lies within the offset of the point's distance from the
    // centre.
    if (std::fabs(radius - dists[i]) <= s.extOffset) continue;
    // The sign makes the extension run outward when the arc is beyond the point and inward when it
    // is nearer the centre.
    double sign = radius > dists[i] ? 1.0 : -1.0;
    g.lines.push_back({center + ray * (dists[i] + sign * s.extOffset), center + ray * (radius + sign * s.extExtension),
                       i == 0 ? zhost::DimGraphics::kExtLine1 : zhost::DimGraphics::kExtLine2});
  }
  AcGeVector3d n = zhost::UnitNormal(normal_);
  AcGeVector3d startRay = zhost::PlaneDirection(normal_, startAngle);
  AcGeVector3d endRay = zhost::PlaneDirection(normal_, endAngle);
  // Arrow tails follow the arc's tangent into the sweep.
  g.arrows.push_back({center + startRay * radius, n.crossProduct(startRay), 1});
  g.arrows.push_back({center + endRay * radius, -n.crossProduct(endRay), 2});
  // The normalized sweep handles arcs across 0°: start 350° and end 10° sweep 20° and centre on
  // 360°, which is 0°.
  double mid = startAngle + zhost::NormalizeAngle(endAngle - startAngle) / 2;
  g.textDirection = n.crossProduct(zhost::PlaneDirection(normal_, mid));
}

Acad::ErrorStatus AcDbDimension::subTransformBy(const AcGeMatrix3d& xform) {
  // A mirror turns the frame over; the dimension stays in its plane facing the same side, so
  // its text keeps reading left to right.
  zhost::TextFrameChange change;
  // A transform the text frame cannot follow is refused before any field changes.
  if (!zhost::TransformTextFrame(xform, normal_, 0.0, change)) return Acad::eCannotScaleNonUniformly;
  assertWriteEnabled();
  zhost::TextFrameChange textChange;
  // Only a fixed rotation is transformed; 0 keeps following the line after the transform.
  if (textRotation_ != 0.0 && zhost::TransformTextFrame(xform, normal_, textRotation_, textChange))
    textRotation_ = textChange.rotation;
  // Subclass points are moved first with the new normal, then the text position and the normal
  // itself.
  subTransformPoints(xform, change.normal);
  textPosition_.transformBy(xform);
  normal_ = change.normal;
  // A default text position is recomputed from the moved geometry, replacing the transformed
  // point.
  updateDefaultTextPosition();
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDimension::subExplode(AcDbVoidPtrArray& entitySet) const {
  using Part = zhost::DimGraphics::Part;
  assertReadEnabled();
  zhost::DimSizes s = sizes();
  zhost::DimGraphics g;
  Acad::ErrorStatus es = subGraphics(g, s);
  if (es != Acad::eOk) return es;
  std::vector<std::pair<AcDbEntity*, Part>> made;
  // DIMSE1 and DIMSE2 drop the first or second extension line from the result.
  const bool suppress1 = dimVarInt(L"DIMSE1") != 0, suppress2 = dimVarInt(L"DIMSE2") != 0;
  for (const zhost::DimGraphics::Segment& seg : g.lines) {
    if ((seg.part == Part::kExtLine1 && suppress1) || (seg.part == Part::kExtLine2 && suppress2)) continue;
    AcDbLine* line = new AcDbLine(seg.from, seg.to);
    line->setNormal(normal_);
    made.push_back({line, seg.part});
  }
  for (const zhost::DimGraphics::ArcPiece& piece : g.arcs)
    made.push_back({new AcDbArc(piece.center, normal_, piece.radius, piece.startAngle, piece.endAngle), Part::kDimLine});
  for (const zhost::DimGraphics::Arrow& arrow : g.arrows)
    for (AcDbEntity* piece : arrowhead(arrow, s)) made.push_back({piece, Part::kDimLine});
  for (auto& entity : made) {
    entity.first->setPropertiesFrom(this);
    // The dimension variables are applied after the entity's own properties, so they take
    // precedence.
    stylePiece(entity.first, entity.second);
  }
  // Text pieces are styled inside textPieces and are appended after the lines, arcs and
  // arrowheads.
  std::vector<AcDbEntity*> texts = textPieces(g, s);
  for (auto& entry : made) entitySet.append(entry.first);
  for (AcDbEntity* text : texts) entitySet.append(text);
  return Acad::eOk;
}

std::vector<AcDbEntity*> AcDbDimension::arrowhead(const zhost::DimGraphics::Arrow& arrow, const zhost::DimSizes& s) const {
  // A positive DIMTSZ replaces every arrowhead with an oblique tick of that size.
  const std::wstring name = s.tick > 0 ? L"_OBLIQUE" : arrowheadName(arrow.which);
  const double size = s.tick > 0 ? s.tick : s.arrow;
  std::vector<AcDbEntity*> pieces;
  // A zero size draws no arrowhead.
  if (!(size > 0)) return pieces;
  // The arrowhead's own frame: the tip at the origin, pointing along +X.
  const AcGeVector3d n = zhost::UnitNormal(normal_);
  // The arrowhead's frame puts its tip at the arrow point with +X running away from the tail, and
  // every axis scaled by the size.
  const AcGeVector3d x = -arrow.toTail, y = n.crossProduct(x);
  AcGeMatrix3d place;
  place.setCoordSystem(arrow.tip, x * size, y * size, n * size);
  if (!zhost::IsBuiltInArrowhead(name)) {
    // A name that is not built in is looked up in the block table; when found, the arrowhead is a
    // block reference in the same frame.
    AcDbObjectId block = zhost::FindRecord(database() ? database()->blockTableId() : AcDbObjectId(), name);
    if (!block.isNull()) {
      AcDbBlockReference* ref = new AcDbBlockReference(AcGePoint3d::kOrigin, block);
      ref->transformBy(place);
      pieces.push_back(ref);
      return pieces;
    }
  }
  // An unknown block draws as the closed filled arrow.
  pieces = zhost::BuiltInArrowhead(zhost::IsBuiltInArrowhead(name) ? name : L"");
  for (AcDbEntity* piece : pieces) piece->transformBy(place);
  return pieces;
}

void AcDbDimension::stylePiece(AcDbEntity* piece, zhost::DimGraphics::Part part) const {
  using Part = zhost::DimGraphics::Part;
  const bool ext = part == Part::kExtLine1 || part == Part::kExtLine2;
  // Colour and lineweight "ByBlock" (0, -2) keep the dimension's own.
  int color = dimVarInt(ext ? L"DIMCLRE" : L"DIMCLRD");
  // Only colour indexes from 1 to 256 are applied; 0 and negative values keep the entity's colour.
  if (color > 0 && color <= 256) piece->setColorIndex(static_cast<Adesk::UInt16>(color));
  int weight = dimVarInt(ext ? L"DIMLWE" : L"DIMLWD");
  // Every lineweight except ByBlock is applied.
  if (weight != AcDb::kLnWtByBlock) piece->setLineWeight(static_cast<AcDb::LineWeight>(weight));
  const wchar_t* linetype = part == Part::kExtLine1 ? L"DIMLTEX1" : part == Part::kExtLine2 ? L"DIMLTEX2" : L"DIMLTYPE";
  zhost::DimVarValue value;
  // A linetype is applied only when the variable holds a non-null id.
  if (effectiveDimVar(linetype, value) == Acad::eOk && value.kind == zhost::DimVarValue::kId && !value.id.isNull())
    piece->setLinetype(value.id);
}

std::vector<AcDbEntity*> AcDbDimension::textPieces(const zhost::DimGraphics& g, const zhost::DimSizes& s) const {
  std::vector<AcDbEntity*> pieces;
  const std::wstring shown = displayText();
  // An empty text or a zero text height makes no text pieces.
  if (shown.empty() || !(s.text > 0)) return pieces;
  zhost::DimVarValue textStyle;
  AcDbObjectId styleId;
  if (effectiveDimVar(L"DIMTXSTY", textStyle) == Acad::eOk && textStyle.kind == zhost::DimVarValue::kId)
    styleId = textStyle.id;
  const double angle = textAngle(g.textDirection);
  // Formatted text becomes multiline text centred on the position; plain text becomes single-line
  // text aligned middle at the position.
  if (HasFormatting(shown)) {
    AcDbMText* text = new AcDbMText;
    text->setNormal(normal_);
    text->setLocation(textPosition_);
    text->setContents(shown.c_str());
    text->setTextHeight(s.text);
    text->setAttachment(AcDbMText::kMiddleCenter);
    text->setRotation(angle);
    if (!styleId.isNull()) text->setTextStyle(styleId);
    pieces.push_back(text);
  } else {
    AcDbText* text = new AcDbText(textPosition_, shown.c_str(), styleId, s.text, angle);
    text->setNormal(normal_);
    text->setHorizontalMode(AcDb::kTextMid);
    text->setAlignmentPoint(textPosition_);
    pieces.push_back(text);
  }
  // A negative DIMGAP frames the text.
  if (dimVarReal(L"DIMGAP") < 0) {
    const AcGeVector3d x = zhost::PlaneDirection(normal_, angle), y = zhost::UnitNormal(normal_).crossProduct(x);
    // The frame is the text width and height, each grown by the absolute gap on every side.
    const double w = VisibleTextWidth(shown, s.text) / 2 + s.gap, h = s.text / 2 + s.gap;
    const AcGePoint3d c = textPosition_;
    const AcGePoint3d corners[4] = {c - x * w - y * h, c + x * w - y * h, c + x * w + y * h, c - x * w + y * h};
    for (int i = 0; i < 4; ++i) {
      AcDbLine* side = new AcDbLine(corners[i], corners[(i + 1) % 4]);
      side->setNormal(normal_);
      pieces.push_back(side);
    }
  }
  const int color = dimVarInt(L"DIMCLRT");
  for (AcDbEntity* piece : pieces) {
    piece->setPropertiesFrom(this);
    // DIMCLRT from 1 to 256 colours the text and its frame; other values keep the entity's colour.
    if (color > 0 && color <= 256) piece->setColorIndex(static_cast<Adesk::UInt16>(color));
  }
  return pieces;
}

void AcDbDimension::subList() const {
  assertReadEnabled();
  subListGeometry();
  // Geometry lines come first, then the value, text, position and style, then one line per
  // override.
  zhost::ListReal(L"measurement:", subMeasurement());
  zhost::ListText(L"text:", displayText());
  if (!text_.empty()) zhost::ListText(L"dimension text:", text_);
  zhost::ListPoint(L"text position:", textPosition_);
  zhost::ListText(L"default text position:", defaultTextPosition_ ? L"Yes" : L"No");
  if (textRotation_ != 0.0) zhost::ListAngle(L"text rotation:", textRotation_);
  zhost::ListText(L"dimension style:", L"\"" + zhost::SymbolName(style_) + L"\"");
  for (const auto& entry : overrides_) {
    const zhost::DimVarValue& v = entry.second;
    std::wstring value;
    if (v.kind == zhost::DimVarValue::kInt) value = std::to_wstring(v.i);
    if (v.kind == zhost::DimVarValue::kReal) value = FixedText(v.d, 4);
    if (v.kind == zhost::DimVarValue::kString) value = L"\"" + v.s + L"\"";
    if (v.kind == zhost::DimVarValue::kId) value = v.id.isNull() ? L"none" : v.id.handle().text();
    zhost::ListText((entry.first + L":").c_str(), value);
  }
}

Acad::ErrorStatus AcDbDimension::subGetGeomExtents(AcDbExtents& extents) const {
  assertReadEnabled();
  AcDbVoidPtrArray pieces;
  // Extents are taken from the exploded pieces, which are deleted after they are measured.
  Acad::ErrorStatus es = subExplode(pieces);
  if (es != Acad::eOk) return es;
  AcDbExtents total;
  bool any = false;
  for (int i = 0; i < pieces.length(); ++i) {
    AcDbEntity* entity = static_cast<AcDbEntity*>(pieces[i]);
    AcDbExtents box;
    if (entity->getGeomExtents(box) == Acad::eOk) {
      total.addExt(box);
      any = true;
    }
    delete entity;
  }
  // When no piece reports extents, the result is eInvalidExtents and extents is left unchanged.
  if (!any) return Acad::eInvalidExtents;
  extents = total;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbDimension::dwgOutFields(AcDbDwgFiler* filer) const {
  assertReadEnabled();
  Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
  if (es != Acad::eOk) return es;
  filer->writeInt16(kDimensionVersion);
  // forEachField writes the fields in the same order that dwgInFields reads them, before the
  // override count.
  forEachField(*this, [filer](const auto& field) { zhost::FileOut(filer, field); });
  filer->writeInt32(static_cast<Adesk::Int32>(overrides_.size()));
  for (const auto& entry : overrides_) {
    const zhost::DimVarValue& v = entry.second;
    filer->writeString(entry.first);
    filer->writeInt16(static_cast<Adesk::Int16>(v.groupCode));
    filer->writeInt8(static_cast<Adesk::Int8>(v.kind));
    if (v.kind == zhost::DimVarValue::kInt) filer->writeInt32(v.i);
    if (v.kind == zhost::DimVarValue::kReal) filer->writeDouble(v.d);
    if (v.kind == zhost::DimVarValue::kString) filer->writeString(v.s);
    if (v.kind == zhost::DimVarValue::kId) filer->writeHardPointerId(v.id);
  }
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbDimension::dwgInFields(AcDbDwgFiler* filer) {
  assertWriteEnabled();
  Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
  if (es != Acad::eOk) return es;
  Adesk::Int16 version = 0;
  filer->readInt16(&version);
  if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
  // A stream written with another version is refused without reading the fields.
  if (version != kDimensionVersion) return Acad::eDwgObjectImproperlyRead;
  forEachField(*this, [filer](auto& field) { zhost::FileIn(filer, field); });
  Adesk::Int32 count = 0;
  filer->readInt32(&count);
  if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
  // Every override takes several items: a count beyond what any filer can hold is damage.
  if (count < 0 || count > 100000) return Acad::eDwgObjectImproperlyRead;
  zhost::DimVarMap vars;
  for (Adesk::Int32 i = 0; i < count; ++i) {
    std::wstring name;
    Adesk::Int16 code = 0;
    Adesk::Int8 kind = 0;
    filer->readString(name);
    filer->readInt16(&code);
    filer->readInt8(&kind);
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    zhost::DimVarValue v;
    v.groupCode = code;
    if (kind == zhost::DimVarValue::kInt) {
      filer->readInt32(&v.i);
    } else if (kind == zhost::DimVarValue::kReal) {
      filer->readDouble(&v.d);
    } else if (kind == zhost::DimVarValue::kString) {
      filer->readString(v.s);
    } else if (kind == zhost::DimVarValue::kId) {
      AcDbHardPointerId id;
      filer->readHardPointerId(&id);
      v.id = id;
    } else {
      // An unknown kind cannot be skipped, because its value size is unknown, so the read stops
      // here.
      return Acad::eDwgObjectImproperlyRead;
    }
    // The kind is stored only after it has been matched against the four known kinds.
    v.kind = static_cast<zhost::DimVarValue::Kind>(kind);
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    if (name.empty()) return Acad::eDwgObjectImproperlyRead;
    vars[Upper(name)] = v;
  }
  // Overrides are replaced only once every entry has been read; an earlier failure keeps the old
  // ones.
  overrides_.swap(vars);
  // A zero normal read from the stream is refused, because text and arrowhead frames need a
  // direction.
  if (normal_.isZeroLength()) return Acad::eDwgObjectImproperlyRead;
  return Acad::eOk;
}
