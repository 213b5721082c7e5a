// The add-on's dimension style per scale, its overrides on each host dimension, and the format of
// host texts, all taken from an option set.
#include "acadobjects/AcadFormatting.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "acadobjects/AcadVars.h"
#include "acadobjects/DocLocks.h"
#include "acadobjects/MeasureFormat.h"
#include "acadobjects/XDataRecords.h"
#include "frame/MainPalette.h"
#include "frame/ResourceString.h"
#include "host/db/AcDbAlignedDimension.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbDiametricDimension.h"
#include "host/db/AcDbDimStyleTable.h"
#include "host/db/AcDbHostApplicationServices.h"
#include "host/db/AcDbMText.h"
#include "host/db/AcDbOpenObject.h"
#include "host/db/AcDbRadialDimension.h"
#include "host/db/AcDbRotatedDimension.h"
#include "host/db/AcDbText.h"
#include "host/db/AcDbTextStyleTable.h"
#include "host/ed/CommandLine.h"
#include "proxy/EntityDrawSupport.h"
#include "settings/DebugLog.h"
#include "settings/GlobDimOptions.h"
#include "ui/DlgMain.h"

namespace {

const UINT IDS_UNIT_FEET = 7046;
const UINT IDS_FEET_INCH_MARK = 7052;
// Colour index 0 and weight -2 are the host's ByBlock values, used for dimension and extension
// lines.
const int kByBlockColor = 0;
const int kByBlockWeight = -2;

// A missing entry reads as 0, 0 or an empty string, so a short option set gives defaults instead
// of going out of range.
double RealAt(const CArray<double, double>& reals, int k) { return k < reals.GetSize() ? reals[k] : 0.0; }
int IntAt(const CUIntArray& ints, int k) { return k < ints.GetSize() ? static_cast<int>(ints[k]) : 0; }
CString StringAt(const CStringArray& strings, int k) { return k < strings.GetSize() ? strings[k] : CString(); }

// One variable set by name on a style record or a dimension: numbers go in as reals, which the
// host's table turns into integers for its integer variables. A refused value is traced.
template <class Target>
void SetVar(Target* target, const wchar_t* name, const zhost::DimVarValue& value) {
  const Acad::ErrorStatus es = target->setDimVar(name, value);
  if (es != Acad::eOk) TraceMsgF(L"dimension variable %s refused: %d\n", name, static_cast<int>(es));
}
template <class Target>
void SetNum(Target* target, const wchar_t* name, double value) {
  SetVar(target, name, zhost::DimVarValue::Real(value));
}
template <class Target>
void SetText(Target* target, const wchar_t* name, const wchar_t* value) {
  SetVar(target, name, zhost::DimVarValue::String(value));
}
template <class Target>
void SetArrowBlocks(Target* target, const ArrowheadChoice& arrow, bool withLeader) {
  // The style record also gets the leader arrowhead (withLeader true). The dimension's overrides
  // take only the three arrow blocks.
  for (const wchar_t* name : {L"DIMBLK", L"DIMBLK1", L"DIMBLK2"}) SetText(target, name, arrow.block);
  if (withLeader) SetText(target, L"DIMLDRBLK", arrow.block);
}

// The style named by the set, else the drawing's current text style.
AcDbObjectId TextStyleOfSet(AcDbDatabase* db, const CStringArray& strings) {
  const CString name = StringAt(strings, IND_S_TextStyle);
  AcDbTextStyleTable* table = nullptr;
  AcDbObjectId id;
  if (!name.IsEmpty() && db->getSymbolTable(table, AcDb::kForRead) == Acad::eOk && table) {
    if (table->getAt(name, id) != Acad::eOk) id = AcDbObjectId::kNull;
    table->close();
  }
  // An empty or unknown name falls back to the drawing's current text style, so a dimension always
  // gets a style id.
  return id.isNull() ? db->textstyle() : id;
}

// The named style of the set in the text's drawing; null when it has none of that name.
AcDbObjectId NamedTextStyle(AcDbDatabase* db, const CStringArray& strings) {
  const CString name = StringAt(strings, IND_S_TextStyle);
  AcDbTextStyleTable* table = nullptr;
  AcDbObjectId id;
  // Unlike TextStyleOfSet, this does not fall back. A null result leaves a text with the style it
  // has.
  if (!db || name.IsEmpty() || db->getSymbolTable(table, AcDb::kForRead) != Acad::eOk || !table) return id;
  if (table->getAt(name, id) != Acad::eOk) id = AcDbObjectId::kNull;
  table->close();
  return id;
}

// Dimension texts take their height from DIMTXT: a fixed height of the style would win.
void ClearFixedHeight(AcDbObjectId styleId) {
  AcDbTextStyleTableRecord* style = nullptr;
  // The style is opened for write, and its height is written only when it is not already 0. The
  // change reaches every user of that style in the drawing.
  if (styleId.isNull() || acdbOpenObject(style, styleId, AcDb::kForWrite) != Acad::eOk || !style) return;
  if (style->textSize() != 0.0) style->setTextSize(0.0);
  style->close();
}

// Where line a + t·da meets line b + s·db (in the XY plane of the dimension); false when parallel.
bool Intersect2d(const AcGePoint3d& a, const AcGeVector3d& da, const AcGePoint3d& b, const AcGeVector3d& db,
                 AcGePoint3d& at) {
  // Solves a + t·da = b + s·db in x and y by Cramer's rule, where det is the z part of da×db. For
  // example, a=(0,5), da=(1,0), b=(3,0) and db=(0,1) give det 1, t 3 and the point (3,5). z
  // follows da from a.
  const double det = da.x * db.y - da.y * db.x;
  if (std::fabs(det) < 1e-12) return false;
  const double t = ((b.x - a.x) * db.y - (b.y - a.y) * db.x) / det;
  at = AcGePoint3d(a.x + t * da.x, a.y + t * da.y, a.z + t * da.z);
  return true;
}

// The extension-line points of a rotated or aligned dimension; false for other kinds.
bool LinearGeometry(const AcDbDimension* dim, AcGePoint3d& x1, AcGePoint3d& x2, AcGePoint3d& p, AcGeVector3d& d) {
  if (const AcDbRotatedDimension* r = AcDbRotatedDimension::cast(dim)) {
    x1 = r->xLine1Point();
    x2 = r->xLine2Point();
    p = r->dimLinePoint();
    // The direction of a rotated dimension is taken in the XY plane from its rotation alone.
    d = AcGeVector3d(std::cos(r->rotation()), std::sin(r->rotation()), 0.0);
    return true;
  }
  if (const AcDbAlignedDimension* a = AcDbAlignedDimension::cast(dim)) {
    x1 = a->xLine1Point();
    x2 = a->xLine2Point();
    p = a->dimLinePoint();
    d = x2 - x1;
    // An aligned dimension of no length has no direction and is refused.
    return d.length() > 0.0;
  }
  return false;
}

void SetBothSuppressed(AcDbDimension* dim, AcDbDimStyleTableRecord* rec, bool se1, bool se2) {
  // The bools go in as 0 or 1, on the dimension and on the style record alike.
  SetNum(dim, L"DIMSE1", se1);
  SetNum(dim, L"DIMSE2", se2);
  SetNum(rec, L"DIMSE1", se1);
  SetNum(rec, L"DIMSE2", se2);
}

// Decides the extension lines of a linear dimension by the set's extension-line length; returns
// the DIMEXO the dimension is to get (negative: none).
double DecideExtensionLines(AcDbDimension* dim, AcDbDimStyleTableRecord* rec, const CStringArray& strings,
                            const CUIntArray& ints, CArray<double, double>& reals, bool firstOnly) {
  AcGePoint3d x1, x2, p;
  AcGeVector3d d;
  if (!LinearGeometry(dim, x1, x2, p, d)) return -1.0;
  const CString scale = StringAt(strings, IND_S_Scale);
  // The set's extension-line length, converted to drawing units.
  const double length = ToDrawingLength(RealAt(reals, IND_D_ExtLineLength), reals, scale);
  const int extLine = IntAt(ints, IND_I_ExtLine);
  // Extension line option 0, or a length of 0, suppresses both lines, and no DIMEXO is asked for.
  if (extLine == 0 || length == 0.0) {
    SetBothSuppressed(dim, rec, true, true);
    return -1.0;
  }
  // across is perpendicular to the dimension line in the dimension's plane. q1 and q2 are where
  // the extension lines meet the dimension line, and d1 and d2 are their distances from the origin
  // points.
  const AcGeVector3d across = d.crossProduct(dim->normal());
  AcGePoint3d q1, q2;
  // When a foot cannot be found, -1 is returned and the suppression is left as it was.
  if (!Intersect2d(p, d, x1, across, q1) || !Intersect2d(p, d, x2, across, q2)) return -1.0;
  const double d1 = (q1 - x1).length();
  const double d2 = (q2 - x2).length();
  double m = std::max(d1, d2);
  if (firstOnly) {
    SetBothSuppressed(dim, rec, false, true);
    m = d1;
  } else {
    SetBothSuppressed(dim, rec, false, false);
    // With DIMEXO = m − length, both lines start at the same distance from the dimension line. A
    // line whose origin point is closer than that gap has nothing to draw and is suppressed. For
    // example, d1=3, d2=20 and length 10 give m 20 and a gap of 10, which is more than 3, so the
    // first line is suppressed.
    if (m - length > d1)
      SetBothSuppressed(dim, rec, true, false);
    else if (m - length > d2)
      SetBothSuppressed(dim, rec, false, true);
  }
  double offset = m - length;
  const double origin = ToDrawingLength(RealAt(reals, IND_D_OffsetFromOrigin), reals, scale);
  // Option 2, or a set offset beyond the computed gap, uses the set's offset from origin instead.
  // For example, a gap of 10 and a set offset of 1 keep 10 with option 1 and give 1 with option 2.
  if (extLine == 2 || origin > offset || origin > m) offset = origin;
  return offset;
}

// The measurement prefix of a kind; false for kinds whose text stays the host's.
bool MeasuredTextPrefix(const AcDbDimension* dim, CString& prefix) {
  // "%%c" is the host's control code for the diameter sign. Arc dimensions and other kinds return
  // false and keep the host's own text.
  if (AcDbRadialDimension::cast(dim)) prefix = L"R";
  else if (AcDbDiametricDimension::cast(dim)) prefix = L"%%c";
  else if (AcDbRotatedDimension::cast(dim) || AcDbAlignedDimension::cast(dim)) prefix = L"";
  else return false;
  return true;
}

// The record of the source style: "Standard", else the style that was current.
AcDbDimStyleTableRecord* OpenRecordForWrite(AcDbDimStyleTable* table, const CString& name, bool& inDrawing) {
  AcDbObjectId id;
  AcDbDimStyleTableRecord* rec = nullptr;
  inDrawing = false;
  // An existing record is opened for write. inDrawing is set only when that open succeeds, and a
  // failed open returns null.
  if (table->getAt(name, id) == Acad::eOk) {
    if (acdbOpenObject(rec, id, AcDb::kForWrite) == Acad::eOk) inDrawing = true;
    return rec;
  }
  // A missing record is added to the table, which the caller opened for write. If the add fails,
  // it is deleted here and null is returned.
  rec = new AcDbDimStyleTableRecord;
  rec->setName(name);
  if (table->add(rec) == Acad::eOk) {
    inDrawing = true;
    return rec;
  }
  delete rec;
  return nullptr;
}

}  // namespace

ArrowheadChoice ArrowheadForType(int type, double size) {
  // Returns the block name, then DIMASZ, then DIMTSZ. Type 1 and any unknown type give oblique
  // ticks (a DIMTSZ above 0). Type 4 gives an empty block name at full size, and the others half
  // size. For example, type 2 with size 4 gives "_DOT" and DIMASZ 2.
  switch (type) {
    case 0:
      return {L"_NONE", 0.0, 0.0};
    case 2:
      return {L"_DOT", size * 0.5, 0.0};
    case 3:
      return {L"_DOTBLANK", size * 0.5, 0.0};
    case 4:
      return {L"", size, 0.0};
    case 5:
      return {L"_BOXBLANK", size * 0.5, 0.0};
    default:
      return {L"_OBLIQUE", size * 0.5, size * 0.5};
  }
}

double ToDrawingLength(double value, CArray<double, double>& reals, const CString& scaleText) {
  // Zero scale or unit values are replaced, with a printed warning, and the replacement is written
  // back into the caller's array.
  if (reals.GetSize() <= IND_D_AcadUnits) reals.SetSize(IND_D_AcadUnits + 1);
  if (reals[IND_D_ScaleVal] == 0.0) {
    acutPrintf(L"\n!!!  Scale=0 !!!");
    reals[IND_D_ScaleVal] = 0.01;
  }
  if (reals[IND_D_AcadUnits] == 0.0) {
    acutPrintf(L"\n!!!  AcadUnits=0 !!!");
    reals[IND_D_AcadUnits] = 0.001;
  }
  // A scale name that IsAnnotativeScaleName accepts takes the current annotation scale instead of
  // the set's value.
  const double scale = IsAnnotativeScaleName(scaleText) ? GetCurAnnotationScale() : reals[IND_D_ScaleVal];
  // For example, value 5 with scale 0.01 and units 0.001 gives 5 / 0.01 × 0.001 = 0.5.
  return value / scale * reals[IND_D_AcadUnits];
}

double TextHeightPercent(int index, CArray<double, double>& reals, const CString& scaleText) {
  // Without global options, the percent is 0 and so is the result. For example, a height entry of
  // 25 (2.5) at 40 percent gives 1.0 before conversion.
  const double percent = pGlobDimOptions ? RealAt(reals, index) : 0.0;
  return ToDrawingLength(RealAt(reals, IND_D_TextHeight) / 10.0 * percent / 100.0, reals, scaleText);
}

double TextHeightOfSet(CArray<double, double>& reals, const CString& scaleText) {
  return ToDrawingLength(RealAt(reals, IND_D_TextHeight) / 10.0, reals, scaleText);
}

double UnitFactorOfSet(const CStringArray& strings, const CArray<double, double>& reals) {
  // The result goes to DIMLFAC. With u 0.001, "mm" gives 1000, "cm" 100, and any unit not matched
  // gives 1.
  const double u = RealAt(reals, IND_D_AcadUnits);
  if (u == 0.0) return 1.0;
  const CString unit = StringAt(strings, IND_S_Measure);
  if (unit.CompareNoCase(L"mm") == 0) return 1.0 / u;
  if (unit.CompareNoCase(L"cm") == 0) return 0.1 / u;
  CString upper(unit);
  upper.MakeUpper();
  CString feetInch = GetResString(IDS_FEET_INCH_MARK);
  feetInch.MakeUpper();
  // The feet-and-inch mark is tested before the plain feet name, so a unit holding the mark gets
  // the inch factor.
  if (!feetInch.IsEmpty() && upper.Find(feetInch) >= 0) return 1.0 / (u * 25.4);
  if (unit.CompareNoCase(GetResString(IDS_UNIT_FEET)) == 0) return 1.0 / (u * 304.8);
  return 0.001 / u;
}

CString ZenkoraStyleName(const CStringArray& strings) {
  CString scale = StringAt(strings, IND_S_Scale);
  if (scale.IsEmpty()) return L"zenkora";
  // A colon is not allowed in a symbol table name. For example, "1:50" becomes "zenkora 1-50".
  scale.Replace(L":", L"-");
  return L"zenkora " + scale;
}

AcDbDimStyleTableRecord* GetDimStyleDD(AcDbDatabase* db, CStringArray& strings, CUIntArray& ints,
                                       CArray<double, double>& reals, AcDbDimension* dim) {
  if (!db) return nullptr;
  const CString name = ZenkoraStyleName(strings);
  AcDbObjectId sourceId = db->dimstyle();
  AcDbDimStyleTableRecord* rec = nullptr;
  bool inDrawing = false;
  AcDbDimStyleTable* table = nullptr;
  if (db->getSymbolTable(table, AcDb::kForWrite) == Acad::eOk && table) {
    AcDbObjectId standardId;
    // When "Standard" exists, it becomes the source and also the drawing's current dimension
    // style.
    if (table->getAt(L"Standard", standardId) == Acad::eOk) {
      sourceId = standardId;
      db->setDimstyle(standardId);
      db->setDimstyleData(standardId);
    }
    rec = OpenRecordForWrite(table, name, inDrawing);
    table->close();
  }
  // When the table or record could not be had, a record outside the drawing is used. Its null
  // objectId tells SetDimStyleDD to delete it.
  if (!rec) rec = new AcDbDimStyleTableRecord;

  // The record starts from the source's variables each time: manual changes do not survive.
  AcDbDimStyleTableRecord* source = nullptr;
  // A record cannot copy from itself while open for write. In that case, or when the source does
  // not open, the record is replaced by a fresh copy of the drawing's current dimension data,
  // outside the drawing.
  const bool isSource = inDrawing && rec->objectId() == sourceId;
  if (!isSource && acdbOpenObject(source, sourceId, AcDb::kForRead) == Acad::eOk && source) {
    rec->setDimVars(source->dimVars());
    source->close();
  } else {
    if (inDrawing) rec->close();
    rec = nullptr;
    db->getDimstyleData(rec);
    if (!rec) rec = new AcDbDimStyleTableRecord;
  }
  rec->setName(name);

  const CString scale = StringAt(strings, IND_S_Scale);
  const int type = IntAt(ints, IND_I_LastType);
  const ArrowheadChoice arrow = ArrowheadForType(type, ToDrawingLength(RealAt(reals, IND_D_TickSize), reals, scale));
  SetNum(rec, L"DIMASZ", arrow.dimasz);
  SetNum(rec, L"DIMTSZ", arrow.dimtsz);
  // Only type 1 extends the dimension line beyond the tick.
  if (type == 1) SetNum(rec, L"DIMDLE", ToDrawingLength(RealAt(reals, IND_D_ExtendBeyondTick), reals, scale));
  SetArrowBlocks(rec, arrow, true);
  // DIMSAH 0 makes both arrows take DIMBLK.
  SetNum(rec, L"DIMSAH", 0);

  const double h = TextHeightOfSet(reals, scale);
  const AcDbObjectId styleId = TextStyleOfSet(db, strings);
  ClearFixedHeight(styleId);
  if (!styleId.isNull()) SetVar(rec, L"DIMTXSTY", zhost::DimVarValue::Id(styleId));
  const int color = TextColorOfMode(MODE_DIM, styleId, RealAt(reals, IND_D_TextHeight));
  // DIMTXT controls the height, since ClearFixedHeight set the style's height to 0.
  SetNum(rec, L"DIMTXT", h);
  SetNum(rec, L"DIMTFAC", 1);
  SetNum(rec, L"DIMTIX", 1);
  SetNum(rec, L"DIMSOXD", 0);
  SetNum(rec, L"DIMCLRT", color);
  if (dim) SetNum(dim, L"DIMCLRT", color);

  const int decimals = IntAt(ints, IND_I_Decimals);
  SetNum(rec, L"DIMDEC", decimals);
  SetNum(rec, L"DIMTDEC", decimals + 2);
  SetNum(rec, L"DIMADEC", decimals);
  // The separator goes in as the number of the '.' character.
  SetNum(rec, L"DIMDSEP", L'.');

  const double lfac = UnitFactorOfSet(strings, reals);
  const double exo = ToDrawingLength(RealAt(reals, IND_D_OffsetFromOrigin), reals, scale);
  const double exe = ToDrawingLength(RealAt(reals, IND_D_ExtendBeyondDimLine), reals, scale);
  // Lengths are already in drawing units through ToDrawingLength, so DIMSCALE stays 1.
  SetNum(rec, L"DIMSCALE", 1);
  SetNum(rec, L"DIMLFAC", lfac);
  SetNum(rec, L"DIMEXO", exo);
  SetNum(rec, L"DIMDLI", ToDrawingLength(RealAt(reals, IND_D_DimLinesDistance), reals, scale));
  SetNum(rec, L"DIMEXE", exe);
  SetNum(rec, L"DIMGAP", 0);
  SetNum(rec, L"DIMUPT", 1);

  // A trim-zero option gives DIMZIN 8, which suppresses trailing zeros.
  const int zin = IntAt(ints, IND_I_TrimZero) != 0 ? 8 : 0;
  SetNum(rec, L"DIMCLRD", kByBlockColor);
  SetNum(rec, L"DIMCLRE", kByBlockColor);
  SetNum(rec, L"DIMLWD", kByBlockWeight);
  SetNum(rec, L"DIMLWE", kByBlockWeight);
  SetNum(rec, L"DIMZIN", zin);
  SetNum(rec, L"DIMTMOVE", 2);
  SetNum(rec, L"DIMTIH", 0);
  SetNum(rec, L"DIMJUST", 0);
  SetNum(rec, L"DIMTAD", 1);

  // The same values go on the dimension as overrides, so it shows them whatever style it has.
  // DIMASZ and DIMDEC are copied from the record.
  if (dim) {
    SetArrowBlocks(dim, arrow, false);
    SetVar(dim, L"DIMASZ", rec->dimVarOrDefault(L"DIMASZ"));
    SetVar(dim, L"DIMDEC", rec->dimVarOrDefault(L"DIMDEC"));
    SetNum(dim, L"DIMSAH", 0);
    SetNum(dim, L"DIMTIH", 0);
    SetNum(dim, L"DIMEXO", exo);
    SetNum(dim, L"DIMEXE", exe);
    SetNum(dim, L"DIMCLRD", kByBlockColor);
    SetNum(dim, L"DIMCLRE", kByBlockColor);
    SetNum(dim, L"DIMJUST", 0);
    SetNum(dim, L"DIMTAD", 1);
    SetNum(dim, L"DIMTMOVE", 2);
    SetNum(dim, L"DIMGAP", 0);
    SetNum(dim, L"DIMSCALE", 1);
    SetNum(dim, L"DIMLFAC", lfac);
    SetNum(dim, L"DIMTIX", 1);
    SetNum(dim, L"DIMSOXD", 0);
    SetNum(dim, L"DIMTXT", h);
    SetNum(dim, L"DIMTFAC", 1);
    SetNum(dim, L"DIMLWD", kByBlockWeight);
    SetNum(dim, L"DIMLWE", kByBlockWeight);
    SetNum(dim, L"DIMZIN", zin);
    if (!styleId.isNull()) SetVar(dim, L"DIMTXSTY", zhost::DimVarValue::Id(styleId));
  }
  // A record in the drawing comes back open for write and must be closed. One outside the drawing
  // (null objectId) must be deleted by the caller.
  return rec;
}

int SetDimStyleDD(AcDbDatabase* db, AcDbDimension* dim, CStringArray& strings, CUIntArray& ints,
                  CArray<double, double>& reals, bool firstExtensionOnly) {
  if (!db || !dim) return 0;
  AcDbDimStyleTableRecord* rec = GetDimStyleDD(db, strings, ints, reals, dim);
  if (!rec) return 0;
  // The extension lines are decided first, so the suppression set on the record is part of what
  // the dimension copies next.
  const double exo = DecideExtensionLines(dim, rec, strings, ints, reals, firstExtensionOnly);

  const bool inDrawing = !rec->objectId().isNull();
  // The record is read-only while its data is copied onto the dimension, and writable again
  // afterwards for the changes below.
  if (inDrawing) rec->downgradeOpen();
  dim->setDimstyleData(rec);
  if (inDrawing) rec->upgradeOpen();

  // DIMLFAC is kept for the associative case. A 0 factor is taken as 1.
  double lfac = rec->dimVarOrDefault(L"DIMLFAC").d;
  if (lfac == 0.0) lfac = 1.0;
  const CString scale = StringAt(strings, IND_S_Scale);
  // These values go only to the style record, after the dimension has taken its data.
  SetNum(rec, L"DIMGAP", TextHeightPercent(IND_D_TextOffset, reals, scale));
  SetNum(rec, L"DIMSE1", 0);
  SetNum(rec, L"DIMSE2", 0);
  SetNum(rec, L"DIMUPT", 0);
  if (inDrawing) {
    const AcDbObjectId styleId = rec->objectId();
    rec->close();
    dim->setDimensionStyle(styleId);
  } else {
    delete rec;
  }
  // The DIMEXO from DecideExtensionLines is applied only when one was decided (not negative).
  if (exo >= 0.0) SetNum(dim, L"DIMEXO", exo);

  // With the associative option, the text is cleared so the host measures it. Otherwise the
  // formatted text becomes the override, and an empty result leaves the existing text.
  if (pGlobDimOptions && IntAt(pGlobDimOptions->arrayOptInt, IND_OPT_B_AcadDimAssociative) != 0) {
    SetNum(dim, L"DIMSCALE", 1);
    SetNum(dim, L"DIMLFAC", lfac);
    dim->setDimensionText(L"");
  } else {
    const CString text = FormattedDimensionText(dim, strings, ints, reals);
    if (!text.IsEmpty()) dim->setDimensionText(text);
  }
  dim->recordGraphicsModified(true);
  return 1;
}

CString FormattedDimensionText(const AcDbDimension* dim, CStringArray& strings, CUIntArray& ints,
                               CArray<double, double>& reals) {
  CString prefix;
  const double measured = MeasuredTextPrefix(dim, prefix) ? dim->measurement() : 0.0;
  // A kind without a prefix, or a measurement of 0 or less, gives an empty text, which callers
  // read as "nothing to write".
  if (measured <= 0.0) return CString();
  // The host's measurement is in drawing units already (no DIMLFAC applied), which is what the
  // formatter takes.
  return prefix + FormatMeasure(MEASURE_ACAD_DIM, measured, strings, ints, reals);
}

int SetZenkoraStyle(AcDbDimension* dim) {
  if (!dim || !pGlobDimOptions || !dlgMyApp) return 0;
  AcDbDatabase* db = dim->database();
  if (!db) db = acdbHostApplicationServices()->workingDatabase();
  CDocLockScope lock(db);
  // A dimension given open for read is upgraded. Without write access nothing changes.
  if (!dim->isWriteEnabled() && dim->upgradeOpen() != Acad::eOk) {
    TraceMsg(L"SetZenkoraStyle: the dimension cannot be opened for write\n");
    return 0;
  }
  if (!IsZenkoraObject(dim)) SetZenkoraObject(dim, true);
  // The option set is read from xdata after InitParameters, so it reflects what that call leaves
  // on the dimension.
  dlgMyApp->InitParameters(dim, nullptr);
  CStringArray strings;
  CUIntArray ints;
  CArray<double, double> reals;
  GetXData(dim, XDATA_APP_DATA, &strings, &ints, &reals);
  SetDimStyleDD(db, dim, strings, ints, reals, false);
  // The annotative flag follows the set's scale name.
  SetAnnotative(dim, IsAnnotativeScaleName(StringAt(strings, IND_S_Scale)));
  return 1;
}

int SetTextFormat(AcDbEntity* text, CStringArray& strings, CUIntArray& ints, CArray<double, double>& reals) {
  (void)ints;
  if (!text) return 0;
  // Only a style the set names and the drawing has is applied. Otherwise the text keeps its style.
  const AcDbObjectId styleId = NamedTextStyle(text->database(), strings);
  text->setColorIndex(static_cast<Adesk::UInt16>(TextColorOfMode(MODE_TEXT, styleId, RealAt(reals, IND_D_TextHeight))));
  const double h = TextHeightOfSet(reals, StringAt(strings, IND_S_Scale));
  if (AcDbText* single = AcDbText::cast(text)) {
    // A height of 0 leaves the text's height unchanged.
    if (h != 0.0) single->setHeight(h);
    // Without a named style, a single-line text keeps its style and width factor.
    if (styleId.isNull()) return 1;
    single->setTextStyle(styleId);
    AcDbTextStyleTableRecord* style = nullptr;
    if (acdbOpenObject(style, styleId, AcDb::kForRead) == Acad::eOk && style) {
      // The width factor follows the style's xScale.
      single->setWidthFactor(style->xScale());
      style->close();
    }
  } else if (AcDbMText* multi = AcDbMText::cast(text)) {
    if (!styleId.isNull()) multi->setTextStyle(styleId);
    if (h != 0.0) multi->setTextHeight(h);
  }
  return 1;
}

int ActualizeZenkoraText(AcDbEntity* text) {
  // Only single-line and multiline texts that are already marked are updated, and only while the
  // palette and global options exist.
  if (!text || (!AcDbText::cast(text) && !AcDbMText::cast(text))) return 0;
  if (!IsZenkoraObject(text) || !dlgMyApp || !pGlobDimOptions) return 0;
  AcDbDatabase* db = text->database();
  if (!db) db = acdbHostApplicationServices()->workingDatabase();
  CDocLockScope lock(db);
  // A text given open for read is upgraded and downgraded again at the end, so the caller's open
  // mode is the same afterwards.
  const bool wasRead = !text->isWriteEnabled();
  if (wasRead && text->upgradeOpen() != Acad::eOk) {
    TraceMsg(L"ActualizeZenkoraText: the text cannot be opened for write\n");
    return 0;
  }
  dlgMyApp->InitParameters(text, nullptr);
  CStringArray strings;
  CUIntArray ints;
  CArray<double, double> reals;
  GetXData(text, XDATA_APP_DATA, &strings, &ints, &reals);
  // GetXData fills up from the chain-dimension set; a text's own set is the text set.
  const ModeOptionSet& textSet = pGlobDimOptions->textSet;
  // Only entries beyond those the xdata gave are added. For example, 5 strings from xdata and 8 in
  // the text set append entries 5 to 7.
  for (INT_PTR k = strings.GetSize(); k < textSet.arrayString.GetSize(); ++k) strings.Add(textSet.arrayString[k]);
  for (INT_PTR k = ints.GetSize(); k < textSet.arrayInt.GetSize(); ++k) ints.Add(textSet.arrayInt[k]);
  for (INT_PTR k = reals.GetSize(); k < textSet.arrayDouble.GetSize(); ++k) reals.Add(textSet.arrayDouble[k]);
  SetTextFormat(text, strings, ints, reals);
  SetAnnotative(text, IsAnnotativeScaleName(StringAt(strings, IND_S_Scale)));
  text->recordGraphicsModified(true);
  if (wasRead) text->downgradeOpen();
  return 1;
}
