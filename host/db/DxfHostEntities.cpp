// The DXF forms of the host's own entities. Points of planar entities go out in their object
// coordinate system, angles in degrees, long texts in 250-character pieces.
#include "host/db/DxfHostEntities.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "host/db/AcDb2LineAngularDimension.h"
#include "host/db/AcDb2dPolyline.h"
#include "host/db/AcDb3PointAngularDimension.h"
#include "host/db/AcDbAlignedDimension.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbArc.h"
#include "host/db/AcDbBlockReference.h"
#include "host/db/AcDbBlockTable.h"
#include "host/db/AcDbCircle.h"
#include "host/db/AcDbDiametricDimension.h"
#include "host/db/AcDbDimension.h"
#include "host/db/AcDbEntity.h"
#include "host/db/AcDbLine.h"
#include "host/db/AcDbMText.h"
#include "host/db/AcDbOrdinateDimension.h"
#include "host/db/AcDbPoint.h"
#include "host/db/AcDbPolyline.h"
#include "host/db/AcDbRadialDimension.h"
#include "host/db/AcDbRotatedDimension.h"
#include "host/db/DimArrowheads.h"
#include "host/db/SymbolLookup.h"
#include "host/db/AcDbSolid.h"
#include "host/db/AcDbText.h"
#include "host/db/AcDbXline.h"
#include "host/db/DxfEntityWriter.h"
#include "host/db/ObjectStub.h"

namespace zhost {

namespace {

const double kPi = 3.14159265358979323846;

// DXF stores angles in degrees while the entities hold radians, so for example an angle of pi/2 is
// written as 90.
double Degrees(double radians) { return radians * 180.0 / kPi; }

// The test uses an absolute tolerance of 1e-12 on x and y and also requires a positive z, so a
// normal of (0,0,-1) does not count as world Z and is written out.
bool IsWorldZ(const AcGeVector3d& n) { return std::fabs(n.x) < 1e-12 && std::fabs(n.y) < 1e-12 && n.z > 0; }

// Group 210 is left out for the world Z normal because DXF takes (0,0,1) as the extrusion
// direction when the group is absent.
void Normal(DxfGroupWriter& out, const AcGeVector3d& n) {
  if (!IsWorldZ(n)) out.point(210, n);
}

// Group 39 is left out at zero because zero is the DXF default thickness.
void Thickness(DxfGroupWriter& out, double t) {
  if (t != 0.0) out.real(39, t);
}

// Texts the entity classes hand out: a non-const ACHAR* is a new string the caller frees.
inline std::wstring TakeText(ACHAR* s) {
  // A null pointer gives an empty text. The copy is made before acutDelString frees the buffer.
  std::wstring r = s ? s : L"";
  if (s) acutDelString(s);
  return r;
}
// Overload resolution follows each getter's return type: a const pointer is only copied and never
// freed, and a std::wstring is passed through as it is.
inline std::wstring TakeText(const ACHAR* s) { return s ? s : L""; }
inline std::wstring TakeText(const std::wstring& s) { return s; }

// A record whose name cannot be found comes back empty and is written as "Standard". Every name
// handed out is also added to the context's textStyles set, so the set holds each style the
// written texts use.
std::wstring StyleName(DxfExportContext& ctx, const AcDbObjectId& id) {
  std::wstring name = DxfRecordName(id);
  if (name.empty()) name = L"Standard";
  ctx.textStyles.insert(name);
  return name;
}

// A long text as DXF carries it: 250-character pieces in group 3, the rest in group 1.
void LongText(DxfGroupWriter& out, const std::wstring& text) {
  // The pieces are measured in bytes of the encoded text. For a 600-byte encoding the output is
  // 3:250 bytes, 3:250 bytes, then 1:100 bytes. A text of exactly 250 bytes goes out as one group
  // 1, and an empty text as an empty group 1.
  std::string encoded = DxfGroupWriter::EncodeText(text);
  size_t at = 0;
  while (encoded.size() - at > 250) {
    size_t n = 250;
    // Never split a \U+XXXX escape.
    size_t esc = encoded.rfind("\\U+", at + n);
    // An escape is 7 bytes long, and the search finds the last one starting at or before the cut.
    // If one starts at offset 246 of a piece, 246+7 > 250, so the piece ends at 246 and the escape
    // opens the next piece. A cut needs esc > at+243, so n is at least 244 and the loop always
    // advances.
    if (esc != std::string::npos && esc >= at && esc + 7 > at + n) n = esc - at;
    out.raw(3, encoded.substr(at, n));
    at += n;
  }
  out.raw(1, encoded.substr(at));
}

// A writer gets the shared head and the entity, and returns false when it wrote no form for it.
typedef std::function<bool(const DxfEntityHead&, const AcDbEntity*)> Writer;
// Pairs a runtime class with its writer. WriteHostEntity searches a list of these.
struct HostForm {
  AcRxClass* cls;
  Writer write;
};

// Every writer puts the shared head first, then its own groups, then the extended data, which must
// be the entity's last groups. LINE points are written as the entity holds them, without
// DxfWorldToOcs.
bool WriteLine(const DxfEntityHead& h, const AcDbLine* e) {
  h.writeCommon("LINE", "AcDbLine");
  Thickness(*h.out, e->thickness());
  h.out->point(10, e->startPoint());
  h.out->point(11, e->endPoint());
  Normal(*h.out, e->normal());
  h.writeXData();
  return true;
}

bool WriteCircle(const DxfEntityHead& h, const AcDbCircle* e) {
  h.writeCommon("CIRCLE", "AcDbCircle");
  Thickness(*h.out, e->thickness());
  // DxfWorldToOcs takes the centre into the coordinate system of the normal, which is the same
  // normal written as group 210.
  h.out->point(10, DxfWorldToOcs(e->center(), e->normal()));
  h.out->real(40, e->radius());
  Normal(*h.out, e->normal());
  h.writeXData();
  return true;
}

bool WriteArc(const DxfEntityHead& h, const AcDbArc* e) {
  // The arc writes the AcDbCircle marker first, then a second marker AcDbArc, and only after that
  // its two angles. For example, a start angle of pi is written as 180.
  h.writeCommon("ARC", "AcDbCircle");
  Thickness(*h.out, e->thickness());
  h.out->point(10, DxfWorldToOcs(e->center(), e->normal()));
  h.out->real(40, e->radius());
  Normal(*h.out, e->normal());
  h.out->str(100, "AcDbArc");
  h.out->real(50, Degrees(e->startAngle()));
  h.out->real(51, Degrees(e->endAngle()));
  h.writeXData();
  return true;
}

bool WritePoint(const DxfEntityHead& h, const AcDbPoint* e) {
  h.writeCommon("POINT", "AcDbPoint");
  h.out->point(10, e->position());
  h.writeXData();
  return true;
}

bool WriteXline(const DxfEntityHead& h, const AcDbXline* e) {
  h.writeCommon("XLINE", "AcDbXline");
  h.out->point(10, e->basePoint());
  h.out->point(11, e->unitDir());
  h.writeXData();
  return true;
}

bool WriteSolid(const DxfEntityHead& h, const AcDbSolid* e) {
  // The four corners go out as groups 10 to 13, with i = 0..3, each one taken into the coordinate
  // system of the normal. Thickness and normal follow the corners.
  h.writeCommon("SOLID", "AcDbTrace");
  AcGeVector3d n = e->normal();
  for (Adesk::UInt16 i = 0; i < 4; ++i) {
    AcGePoint3d p;
    e->getPointAt(i, p);
    h.out->point(10 + i, DxfWorldToOcs(p, n));
  }
  Thickness(*h.out, e->thickness());
  Normal(*h.out, n);
  h.writeXData();
  return true;
}

bool WriteLwPolyline(const DxfEntityHead& h, const AcDbPolyline* e) {
  h.writeCommon("LWPOLYLINE", "AcDbPolyline");
  // Group 90 holds the vertex count. Group 70 is 1 for a closed polyline. Elevation 38 is written
  // only when it is non-zero.
  unsigned n = e->numVerts();
  h.out->integer(90, n);
  h.out->integer(70, e->isClosed() ? 1 : 0);
  if (e->elevation() != 0.0) h.out->real(38, e->elevation());
  Thickness(*h.out, e->thickness());
  for (unsigned i = 0; i < n; ++i) {
    AcGePoint2d p;
    e->getPointAt(i, p);
    h.out->point2d(10, p.x, p.y);
    double sw = 0.0, ew = 0.0, bulge = 0.0;
    e->getWidthsAt(i, sw, ew);
    e->getBulgeAt(i, bulge);
    // Widths and bulge are written right after their vertex's group 10 and only when non-zero, so
    // a reader attaches them to that vertex.
    if (sw != 0.0) h.out->real(40, sw);
    if (ew != 0.0) h.out->real(41, ew);
    if (bulge != 0.0) h.out->real(42, bulge);
  }
  Normal(*h.out, e->normal());
  h.writeXData();
  return true;
}

bool WritePolyline2d(const DxfEntityHead& h, const AcDb2dPolyline* e) {
  h.writeCommon("POLYLINE", "AcDb2dPolyline");
  // Group 66 = 1 announces that VERTEX records follow. The polyline's own point carries only the
  // elevation, in z.
  h.out->integer(66, 1);
  h.out->point(10, AcGePoint3d(0, 0, e->elevation()));
  // The flags are 1 for closed, 2 for a fit curve and 4 for either spline type, so a closed cubic
  // spline gives 5.
  int flags = e->isClosed() ? 1 : 0;
  if (e->polyType() == AcDb::k2dFitCurvePoly) flags |= 2;
  if (e->polyType() == AcDb::k2dQuadSplinePoly || e->polyType() == AcDb::k2dCubicSplinePoly) flags |= 4;
  h.out->integer(70, flags);
  Thickness(*h.out, e->thickness());
  Normal(*h.out, e->normal());
  // The extended data is written here, before the vertices, because the POLYLINE's groups end
  // where the first VERTEX begins.
  h.writeXData();
  // A null layer falls back to "0". Each vertex and the SEQEND reuse this name and point back to
  // the polyline's handle through group 330.
  std::wstring layer = e->layer() ? e->layer() : L"0";
  AcDbObjectIterator* it = e->vertexIterator();
  // Vertices here live inside their polyline (no handles of their own): they get new ones.
  for (; it && !it->done(); it->step()) {
    const AcDb2dVertex* v = AcDb2dVertex::cast(it->entity());
    if (!v) continue;
    h.out->str(0, "VERTEX");
    h.out->handle(5, v->objectId().isNull() ? h.ctx->newHandle() : v->handle());
    h.out->handle(330, h.handle);
    h.out->str(100, "AcDbEntity");
    if (h.paperSpace) h.out->integer(67, 1);
    h.out->str(8, layer);
    h.out->str(100, "AcDbVertex");
    h.out->str(100, "AcDb2dVertex");
    AcGePoint3d p = v->position();
    // The vertex keeps its x and y, and its z is replaced by the polyline's elevation.
    h.out->point(10, AcGePoint3d(p.x, p.y, e->elevation()));
    if (v->startWidth() != 0.0) h.out->real(40, v->startWidth());
    if (v->endWidth() != 0.0) h.out->real(41, v->endWidth());
    if (v->bulge() != 0.0) h.out->real(42, v->bulge());
    h.out->integer(70, 0);
  }
  // The iterator is deleted here, after the loop.
  delete it;
  h.out->str(0, "SEQEND");
  // SEQEND always gets a fresh handle from the context.
  h.out->handle(5, h.ctx->newHandle());
  h.out->handle(330, h.handle);
  h.out->str(100, "AcDbEntity");
  if (h.paperSpace) h.out->integer(67, 1);
  h.out->str(8, layer);
  return true;
}

bool WriteText(const DxfEntityHead& h, const AcDbText* e) {
  h.writeCommon("TEXT", "AcDbText");
  AcGeVector3d n = e->normal();
  Thickness(*h.out, e->thickness());
  h.out->point(10, DxfWorldToOcs(e->position(), n));
  h.out->real(40, e->height());
  h.out->str(1, TakeText(e->textStringConst()));
  // Rotation, width factor and oblique are written only when they differ from the DXF defaults of
  // 0, 1 and 0.
  if (e->rotation() != 0.0) h.out->real(50, Degrees(e->rotation()));
  if (e->widthFactor() != 1.0) h.out->real(41, e->widthFactor());
  if (e->oblique() != 0.0) h.out->real(51, Degrees(e->oblique()));
  h.out->str(7, StyleName(*h.ctx, e->textStyle()));
  // Mirroring in X gives 2 and mirroring in Y gives 4, so a text mirrored both ways writes 71 = 6.
  // Group 71 is omitted at 0.
  int generation = (e->isMirroredInX() ? 2 : 0) | (e->isMirroredInY() ? 4 : 0);
  if (generation) h.out->integer(71, generation);
  int hmode = static_cast<int>(e->horizontalMode()), vmode = static_cast<int>(e->verticalMode());
  if (hmode) h.out->integer(72, hmode);
  // The alignment point 11 is written only when a horizontal or vertical mode is set. With both
  // modes at 0 the text is placed by group 10 alone.
  if (hmode || vmode) h.out->point(11, DxfWorldToOcs(e->alignmentPoint(), n));
  Normal(*h.out, n);
  // TEXT repeats the AcDbText marker. The vertical mode 73 comes after that second marker.
  h.out->str(100, "AcDbText");
  if (vmode) h.out->integer(73, vmode);
  h.writeXData();
  return true;
}

bool WriteMText(const DxfEntityHead& h, const AcDbMText* e) {
  h.writeCommon("MTEXT", "AcDbMText");
  // MTEXT writes location and direction as the entity holds them, unlike TEXT, which converts its
  // points with DxfWorldToOcs.
  h.out->point(10, e->location());
  h.out->real(40, e->textHeight());
  h.out->real(41, e->width());
  h.out->integer(71, static_cast<int>(e->attachment()));
  // Group 72 is the drawing direction, and 1 is left to right.
  h.out->integer(72, 1);
  std::wstring contents = TakeText(e->contents());
  // Line breaks inside a group would end it; MTEXT writes them as paragraph codes.
  std::wstring coded;
  for (wchar_t c : contents) {
    // Carriage returns are dropped and each line feed becomes \P, so "a\r\nb" is written as
    // "a\Pb".
    if (c == L'\r') continue;
    if (c == L'\n') coded += L"\\P";
    else coded += c;
  }
  LongText(*h.out, coded);
  h.out->str(7, StyleName(*h.ctx, e->textStyle()));
  Normal(*h.out, e->normal());
  h.out->point(11, e->direction());
  h.writeXData();
  return true;
}

bool WriteInsert(const DxfEntityHead& h, const AcDbBlockReference* e) {
  // The block name is looked up before writeCommon, so an unnamed block returns false without
  // writing any groups.
  std::wstring block = DxfRecordName(e->blockTableRecord());
  if (block.empty()) return false;
  h.writeCommon("INSERT", "AcDbBlockReference");
  h.out->str(2, block);
  AcGeVector3d n = e->normal();
  h.out->point(10, DxfWorldToOcs(e->position(), n));
  AcGeScale3d s = e->scaleFactors();
  // Each scale factor is written only when it is not 1, the DXF default.
  if (s.sx != 1.0) h.out->real(41, s.sx);
  if (s.sy != 1.0) h.out->real(42, s.sy);
  if (s.sz != 1.0) h.out->real(43, s.sz);
  if (e->rotation() != 0.0) h.out->real(50, Degrees(e->rotation()));
  Normal(*h.out, n);
  h.writeXData();
  return true;
}

}  // namespace

AcDbHandle DxfArrowBlockHandle(DxfExportContext* ctx, const std::wstring& name) {
  // An empty name returns a null handle. The header describes the empty name as the closed filled
  // arrow.
  if (name.empty()) return AcDbHandle();
  AcDbDatabase* db = ctx->database();
  // A block of that name already in the drawing wins over the built-in shape. Without a database
  // the search gets a null table id.
  AcDbObjectId own = FindRecord(db ? db->blockTableId() : AcDbObjectId(), name);
  if (!own.isNull()) return own.handle();
  if (!IsBuiltInArrowhead(name)) return AcDbHandle();
  const size_t index = ctx->namedBlock(ArrowheadKey(name));
  // The body is built only once for each arrowhead key, so later calls, including a second lookup
  // for the same dimension, return the same record.
  if (ctx->madeBlocks[index].body.empty()) {
    // Layer "0" and colour ByBlock: the arrowhead takes the dimension's properties.
    DxfGroupWriter body;
    for (AcDbEntity* piece : BuiltInArrowhead(name)) {
      // Each piece is set to colour index 0 and written as an entity owned by the made record,
      // with no handle, not in paper space, and with no extended-data source. Each piece is
      // deleted after it is written.
      piece->setColorIndex(0);
      WriteDxfPiece(DxfEntityHead{ctx, &body, piece, AcDbHandle(), ctx->madeBlocks[index].record, false, nullptr, 0},
                    body, piece, ctx->madeBlocks[index].record);
      delete piece;
    }
    ctx->madeBlocks[index].body = body;
  }
  return ctx->madeBlocks[index].record;
}

// The handle a dimension variable's value names in DXF: a record, or an arrowhead by name.
AcDbHandle DxfDimVarHandle(DxfExportContext* ctx, const DimVarValue& v) {
  // A text value names an arrowhead. An id value counts only when it is valid and not erased. Any
  // other value gives a null handle.
  if (v.kind == DimVarValue::kString) return DxfArrowBlockHandle(ctx, v.s);
  if (v.kind == DimVarValue::kId && v.id.isValid() && !v.id.isErased()) return v.id.handle();
  return AcDbHandle();
}

namespace {

// The dimension's picture goes into an anonymous block of its own: what its explode gives.
std::wstring DimensionBlock(const DxfEntityHead& h, const AcDbDimension* e) {
  AcDbVoidPtrArray pieces;
  // Each exploded piece is deleted whatever explode returned, but pieces are written into the
  // block only when explode returned eOk. A new block entry is made in either case, so the
  // dimension always has a block name to refer to.
  Acad::ErrorStatus es = e->explode(pieces);
  size_t index = h.ctx->newDimensionBlock();
  AcDbHandle record = h.ctx->madeBlocks[index].record;
  DxfGroupWriter body;
  for (int i = 0; i < pieces.length(); ++i) {
    AcDbEntity* piece = static_cast<AcDbEntity*>(pieces[i]);
    if (es == Acad::eOk && piece) WriteDxfPiece(h, body, piece, record);
    delete piece;
  }
  h.ctx->madeBlocks[index].body = body;
  return h.ctx->madeBlocks[index].name;
}

bool WriteDimensionHead(const DxfEntityHead& h, const AcDbDimension* e, int type, const AcGePoint3d& defPoint) {
  // The block is made first because its name becomes group 2. Its body goes into the context's
  // block list, not into h.out.
  std::wstring block = DimensionBlock(h, e);
  h.writeCommon("DIMENSION", "AcDbDimension");
  h.out->str(2, block);
  h.out->point(10, defPoint);
  h.out->point(11, DxfWorldToOcs(e->textPosition(), e->normal()));
  // Bit 32 is always set and 128 marks a moved text. For example, a rotated dimension (type 0)
  // with its text away from the default position writes 0|32|128 = 160.
  int flags = type | 32;
  if (!e->isUsingDefaultTextPosition()) flags |= 128;
  h.out->integer(70, flags);
  std::wstring text = TakeText(e->dimensionText());
  // An empty dimension text is left out, not written as an empty group 1.
  if (!text.empty()) h.out->str(1, text);
  if (e->textRotation() != 0.0) h.out->real(53, Degrees(e->textRotation()));
  if (e->horizontalRotation() != 0.0) h.out->real(51, Degrees(e->horizontalRotation()));
  Normal(*h.out, e->normal());
  std::wstring style = DxfRecordName(e->dimensionStyle());
  // As with text styles, an unnamed style is written as "Standard" and added to the context's
  // dimStyles set.
  if (style.empty()) style = L"Standard";
  h.ctx->dimStyles.insert(style);
  h.out->str(3, style);
  return true;
}

// The entity's extended data, then its dimension-variable overrides the way DXF carries them:
// application ACAD, "DSTYLE" and {group code, value} pairs.
void WriteDimensionXData(const DxfEntityHead& h, const AcDbDimension* e) {
  h.writeXData();
  const DimVarMap& vars = e->dimVarOverrides();
  if (vars.empty()) return;
  // Only one ACAD group is read, so when the entity already has ACAD data the overrides are not
  // written. The xData result is released before returning.
  resbuf* own = e->xData(L"ACAD");
  if (own) {
    // The entity keeps ACAD data of its own; a second ACAD group would not be read.
    acutRelRb(own);
    return;
  }
  DxfGroupWriter groups;
  for (const auto& entry : vars) {
    const DimVarValue& v = entry.second;
    // Only group codes 1 to 999 are carried. Each override becomes a 1070 code followed by its
    // value; for example a real 2.5 under code 41 becomes 1070 41, 1040 2.5.
    if (v.groupCode <= 0 || v.groupCode >= 1000) continue;
    switch (v.kind) {
      case DimVarValue::kInt:
        groups.integer(1070, v.groupCode);
        groups.integer(1070, v.i);
        break;
      case DimVarValue::kReal:
        groups.integer(1070, v.groupCode);
        groups.real(1040, v.d);
        break;
      case DimVarValue::kString:
      case DimVarValue::kId:
        // Text values below group code 340 go out as strings in 1000. Ids and higher codes go out
        // as handles in 1005, and are left out when DxfDimVarHandle gives a null handle.
        if (v.kind == DimVarValue::kString && v.groupCode < 340) {
          groups.integer(1070, v.groupCode);
          groups.str(1000, v.s);
        } else if (!DxfDimVarHandle(h.ctx, v).isNull()) {
          groups.integer(1070, v.groupCode);
          groups.handle(1005, DxfDimVarHandle(h.ctx, v));
        }
        break;
    }
  }
  // When no override could be written, no ACAD group is written either.
  if (groups.empty()) return;
  h.out->str(1001, "ACAD");
  h.out->str(1000, "DSTYLE");
  h.out->str(1002, "{");
  h.out->append(groups);
  h.out->str(1002, "}");
}

bool WriteRotatedDimension(const DxfEntityHead& h, const AcDbRotatedDimension* e) {
  // Type 0 is the rotated dimension. Its dimension line point is the definition point, and the
  // rotation 50 is always written.
  WriteDimensionHead(h, e, 0, e->dimLinePoint());
  h.out->str(100, "AcDbAlignedDimension");
  h.out->point(13, e->xLine1Point());
  h.out->point(14, e->xLine2Point());
  h.out->real(50, Degrees(e->rotation()));
  if (e->oblique() != 0.0) h.out->real(52, Degrees(e->oblique()));
  h.out->str(100, "AcDbRotatedDimension");
  WriteDimensionXData(h, e);
  return true;
}

bool WriteAlignedDimension(const DxfEntityHead& h, const AcDbAlignedDimension* e) {
  // Type 1 is aligned. Unlike the rotated dimension it has no rotation group and no second
  // subclass marker.
  WriteDimensionHead(h, e, 1, e->dimLinePoint());
  h.out->str(100, "AcDbAlignedDimension");
  h.out->point(13, e->xLine1Point());
  h.out->point(14, e->xLine2Point());
  if (e->oblique() != 0.0) h.out->real(52, Degrees(e->oblique()));
  WriteDimensionXData(h, e);
  return true;
}

bool WriteAngular2Line(const DxfEntityHead& h, const AcDb2LineAngularDimension* e) {
  // Type 2 uses the end of the second line as its definition point. Of its points, only the arc
  // point 16 is taken into the normal's coordinate system.
  WriteDimensionHead(h, e, 2, e->xLine2End());
  h.out->str(100, "AcDb2LineAngularDimension");
  h.out->point(13, e->xLine1Start());
  h.out->point(14, e->xLine1End());
  h.out->point(15, e->xLine2Start());
  h.out->point(16, DxfWorldToOcs(e->arcPoint(), e->normal()));
  WriteDimensionXData(h, e);
  return true;
}

bool WriteDiametric(const DxfEntityHead& h, const AcDbDiametricDimension* e) {
  // Type 3 is diametric, with the far chord point as its definition point. Type 4 below is radial,
  // with the centre as its definition point.
  WriteDimensionHead(h, e, 3, e->farChordPoint());
  h.out->str(100, "AcDbDiametricDimension");
  h.out->point(15, e->chordPoint());
  h.out->real(40, e->leaderLength());
  WriteDimensionXData(h, e);
  return true;
}

bool WriteRadial(const DxfEntityHead& h, const AcDbRadialDimension* e) {
  WriteDimensionHead(h, e, 4, e->center());
  h.out->str(100, "AcDbRadialDimension");
  h.out->point(15, e->chordPoint());
  h.out->real(40, e->leaderLength());
  WriteDimensionXData(h, e);
  return true;
}

bool WriteAngular3Point(const DxfEntityHead& h, const AcDb3PointAngularDimension* e) {
  // Type 5 is the three-point angle, with the arc point as its definition point.
  WriteDimensionHead(h, e, 5, e->arcPoint());
  h.out->str(100, "AcDb3PointAngularDimension");
  h.out->point(13, e->xLine1Point());
  h.out->point(14, e->xLine2Point());
  h.out->point(15, e->centerPoint());
  WriteDimensionXData(h, e);
  return true;
}

bool WriteOrdinate(const DxfEntityHead& h, const AcDbOrdinateDimension* e) {
  // Type 6 is ordinate. Bit 64 marks a dimension along the X axis, so an X-axis ordinate writes
  // 6|64|32 = 102 in group 70.
  WriteDimensionHead(h, e, e->isUsingXAxis() ? 6 | 64 : 6, e->origin());
  h.out->str(100, "AcDbOrdinateDimension");
  h.out->point(13, e->definingPoint());
  h.out->point(14, e->leaderEndPoint());
  WriteDimensionXData(h, e);
  return true;
}

template <class T>
HostForm Form(bool (*fn)(const DxfEntityHead&, const T*)) {
  // The static_cast depends on WriteHostEntity calling the writer only for an entity whose class
  // matched T::desc(), exactly or by kind-of.
  return HostForm{T::desc(), [fn](const DxfEntityHead& h, const AcDbEntity* e) { return fn(h, static_cast<const T*>(e)); }};
}

// Derived classes before their parents: the kind-of search takes the first that fits.
const std::vector<HostForm>& Forms() {
  // The list is built once, on the first call. In kind-of mode the order decides which writer
  // runs, because the search stops at the first class the entity is kind of.
  static const std::vector<HostForm> forms = [] {
    std::vector<HostForm> f;
    f.push_back(Form<AcDbRotatedDimension>(WriteRotatedDimension));
    f.push_back(Form<AcDbAlignedDimension>(WriteAlignedDimension));
    f.push_back(Form<AcDb2LineAngularDimension>(WriteAngular2Line));
    f.push_back(Form<AcDbDiametricDimension>(WriteDiametric));
    f.push_back(Form<AcDbRadialDimension>(WriteRadial));
    f.push_back(Form<AcDb3PointAngularDimension>(WriteAngular3Point));
    f.push_back(Form<AcDbOrdinateDimension>(WriteOrdinate));
    f.push_back(Form<AcDbArc>(WriteArc));
    f.push_back(Form<AcDbCircle>(WriteCircle));
    f.push_back(Form<AcDbLine>(WriteLine));
    f.push_back(Form<AcDbPoint>(WritePoint));
    f.push_back(Form<AcDbXline>(WriteXline));
    f.push_back(Form<AcDbSolid>(WriteSolid));
    f.push_back(Form<AcDbPolyline>(WriteLwPolyline));
    f.push_back(Form<AcDb2dPolyline>(WritePolyline2d));
    f.push_back(Form<AcDbMText>(WriteMText));
    f.push_back(Form<AcDbText>(WriteText));
    f.push_back(Form<AcDbBlockReference>(WriteInsert));
    return f;
  }();
  return forms;
}

}  // namespace

bool WriteHostEntity(const DxfEntityHead& head, bool exactClass) {
  AcRxClass* cls = head.ent->isA();
  for (const HostForm& form : Forms()) {
    // With exactClass set, only the same class pointer matches. Otherwise any class the entity is
    // kind of matches. The writer's own result is returned, so an INSERT without a block name also
    // gives false.
    bool fits = exactClass ? cls == form.cls : head.ent->isKindOf(form.cls);
    if (fits) return form.write(head, head.ent);
  }
  return false;
}

}  // namespace zhost
