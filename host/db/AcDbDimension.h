// AcDbDimension: what every dimension has: the text position (default or user-placed), the
// user text ("" shows the measured value, "<>" stands for it inside a user text), the
// dimension style, the anonymous block of its graphics, text and horizontal rotations,
// elevation, normal, and the per-entity dimension-variable overrides (filed with the entity).
// The kinds derive from it and give their measurement and their graphics; the base turns the
// graphics into lines, arcs, arrowheads and a text (explode) by the variables in force: the
// override, else the style's value, else the table's default (host/db/DimVarTable.h).
#pragma once

#include <string>
#include <vector>

#include "host/db/AcDbDimStyleTable.h"
#include "host/db/AcDbEntity.h"

namespace zhost {

// The sizes a dimension draws with, DIMSCALE (or the annotation scale) applied.
struct DimSizes {
  double arrow = 2.5, text = 2.5, extOffset = 0.625, extExtension = 1.25, gap = 0.625;
  double tick = 0;           // DIMTSZ: ticks instead of arrowheads when above 0
  double lineExtension = 0;  // DIMDLE, when the arrowheads are ticks
  double scale = 1;
};

// The graphics of a dimension kind, before they become entities.
struct DimGraphics {
  // Which variables a piece is drawn by: DIMCLRD, DIMLTYPE, DIMLWD for the dimension line,
  // arrowheads and leader; DIMCLRE, DIMLTEX1/2, DIMLWE and DIMSE1/2 for the extension lines.
  enum Part { kDimLine, kExtLine1, kExtLine2, kLeader };
  struct Segment {
    AcGePoint3d from, to;
    Part part = kDimLine;
  };
  struct ArcPiece {
    AcGePoint3d center;
    double radius, startAngle, endAngle;  // in the plane of the dimension's normal
  };
  struct Arrow {
    AcGePoint3d tip;
    AcGeVector3d toTail;  // unit, from the tip along the dimension line
    int which = 1;        // the first (DIMBLK1) or second (DIMBLK2) arrowhead
  };
  std::vector<Segment> lines;
  std::vector<ArcPiece> arcs;
  std::vector<Arrow> arrows;
  // The direction of the dimension line at the text (the text is turned to read along it).
  AcGeVector3d textDirection{1, 0, 0};
};

}  // namespace zhost

class AcDbDimension : public AcDbEntity {
 public:
  ACRX_DECLARE_MEMBERS(AcDbDimension);
  AcDbDimension();
  ~AcDbDimension() override;

  AcGePoint3d textPosition() const;
  // Places the text there: the dimension stops using its default text position.
  Acad::ErrorStatus setTextPosition(const AcGePoint3d& pt);
  bool isUsingDefaultTextPosition() const;
  // The text goes back to its default place (and follows the geometry from now on).
  Acad::ErrorStatus useDefaultTextPosition();
  Acad::ErrorStatus useSetTextPosition();

  // A new copy the caller frees with acutDelString.
  ACHAR* dimensionText() const;
  const ACHAR* dimensionTextConst() const;
  Acad::ErrorStatus setDimensionText(const ACHAR* text);
  // The text the dimension shows: the measured value for "", the user text with its first "<>"
  // replaced by the measured value, nothing for " ".
  std::wstring displayText() const;
  // The measured value as the style formats it (DIMLFAC, DIMDEC / DIMADEC, DIMPOST), with the
  // kind's prefix or suffix.
  std::wstring formattedMeasurement() const;

  // Lengths in drawing units, angles in radians.
  Acad::ErrorStatus measurement(double& value) const;
  double measurement() const;

  AcDbObjectId dimensionStyle() const;
  Acad::ErrorStatus setDimensionStyle(AcDbObjectId style);
  AcDbObjectId dimBlockId() const;
  Acad::ErrorStatus setDimBlockId(AcDbObjectId block);
  double textRotation() const;
  Acad::ErrorStatus setTextRotation(double angle);
  double horizontalRotation() const;
  Acad::ErrorStatus setHorizontalRotation(double angle);
  double elevation() const;
  Acad::ErrorStatus setElevation(double elevation);
  AcGeVector3d normal() const;
  Acad::ErrorStatus setNormal(const AcGeVector3d& normal);

  // Per-entity overrides by variable name (upper-cased; eInvalidInput for an empty name).
  Acad::ErrorStatus setDimVar(const std::wstring& name, const zhost::DimVarValue& value);
  // The override (eKeyNotFound when the entity has none for it).
  Acad::ErrorStatus getDimVar(const std::wstring& name, zhost::DimVarValue& value) const;
  Acad::ErrorStatus removeDimVar(const std::wstring& name);
  const zhost::DimVarMap& dimVarOverrides() const;
  // The value in force: the override, else the style's, else the table's default
  // (eKeyNotFound for a name the table does not have and neither sets).
  Acad::ErrorStatus effectiveDimVar(const std::wstring& name, zhost::DimVarValue& value) const;
  // Numeric value in force, else fallback.
  double dimVarReal(const std::wstring& name, double fallback = 0.0) const;
  int dimVarInt(const std::wstring& name) const { return static_cast<int>(dimVarReal(name)); }
  // The block name of the first (1) or second (2) arrowhead: DIMBLK1 / DIMBLK2 with DIMSAH,
  // else DIMBLK ("" the closed filled arrow).
  std::wstring arrowheadName(int which) const;
  zhost::DimSizes sizes() const;
  // A new record (not in a drawing, the caller deletes it) with every variable in force.
  Acad::ErrorStatus getDimstyleData(AcDbDimStyleTableRecord*& pRec) const;
  // The variables in force become the record's: the overrides are what differs from the style.
  Acad::ErrorStatus setDimstyleData(const AcDbDimStyleTableRecord* pRec);
  Acad::ErrorStatus setDimstyleData(AcDbObjectId styleRecord);

  void subSetDatabaseDefaults(AcDbDatabase* pDb) override;
  // The kind's points, the text position, the normal and the rotations.
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
  // Lines and arcs, the arrowheads (built-in shapes, ticks, or references of a user's block),
  // and the text at the text position (a multiline text when it holds formatting codes).
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
  // The kind's geometry, then the common values.
  void subList() const override;
  // The box of the exploded graphics.
  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
  bool isPlanar() const override { return true; }

  // After the entity part: Int16 version, the common fields, Int32 count of overrides, then per
  // override String name, Int16 group code, Int8 kind and its Int32 / Double / String /
  // HardPointerId value. The kinds file their own fields after these.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

 protected:
  // What a kind gives.
  virtual double subMeasurement() const { return 0.0; }
  virtual bool isAngular() const { return false; }
  virtual std::wstring measurementPrefix() const { return L""; }
  // Fails (eDegenerateGeometry) for geometry that cannot be drawn.
  virtual Acad::ErrorStatus subGraphics(zhost::DimGraphics& graphics, const zhost::DimSizes& sizes) const;
  virtual AcGePoint3d subDefaultTextPosition() const;
  // The kind's own points and angles; normal() is still the old normal, newNormal the new one.
  virtual void subTransformPoints(const AcGeMatrix3d& xform, const AcGeVector3d& newNormal);
  virtual void subListGeometry() const {}

  // Kinds call this after changing their geometry: a default text position follows it.
  void updateDefaultTextPosition();
  // The text position for a text centred at a point of the dimension line, above it, on it or
  // below it by DIMTAD.
  AcGePoint3d textAbove(const AcGePoint3d& at, const AcGeVector3d& lineDirection) const;
  // Where a linear dimension's text goes (DIMJUST, DIMTAD, DIMTIH / DIMTOH, DIMTIX) and which
  // way it reads, for the dimension line a1-a2 that lies on the side `away` of its points.
  struct LinearText {
    AcGePoint3d position;
    AcGeVector3d direction;
    bool inside = true;
  };
  LinearText linearText(const AcGePoint3d& a1, const AcGePoint3d& a2, const AcGeVector3d& dir,
                        const AcGeVector3d& away) const;
  // The default text position of a linear dimension between two points measured along dir.
  AcGePoint3d linearTextPosition(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& dimLine,
                                 const AcGeVector3d& dir) const;
  // The graphics of a linear dimension between two points measured along dir, its line
  // through dimLine.
  void linearGraphics(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& dimLine,
                      const AcGeVector3d& dir, zhost::DimGraphics& graphics, const zhost::DimSizes& sizes) const;
  // The arc of an angle about center from startAngle counter-clockwise to endAngle at radius,
  // with extension lines from the points at dist1 / dist2 on the two rays.
  void angularGraphics(const AcGePoint3d& center, double startAngle, double endAngle, double radius, double dist1,
                       double dist2, zhost::DimGraphics& graphics, const zhost::DimSizes& sizes) const;
  // The sweep (startAngle ccw to endAngle) between the directions of two points about a center
  // on the side of arcPoint.
  void angleOnSide(const AcGePoint3d& center, const AcGePoint3d& p1, const AcGePoint3d& p2,
                   const AcGePoint3d& arcPoint, double& startAngle, double& endAngle) const;
  const AcGeVector3d& planeNormal() const { return normal_; }

 private:
  template <class Self, class Fn>
  static void forEachField(Self& self, Fn&& fn) {
    fn(self.textPosition_);
    fn(self.defaultTextPosition_);
    fn(self.text_);
    fn(self.style_);
    fn(self.block_);
    fn(self.textRotation_);
    fn(self.horizontalRotation_);
    fn(self.elevation_);
    fn(self.normal_);
  }
  // The text's angle: textRotation when set, else along the line, turned to read left to right.
  double textAngle(const AcGeVector3d& lineDirection) const;
  // The pieces of one arrowhead (a tick when DIMTSZ is set).
  std::vector<AcDbEntity*> arrowhead(const zhost::DimGraphics::Arrow& arrow, const zhost::DimSizes& s) const;
  // Colour, lineweight and linetype of a piece by the variables of its part.
  void stylePiece(AcDbEntity* piece, zhost::DimGraphics::Part part) const;
  // The text (and its frame for a negative DIMGAP) in DIMCLRT.
  std::vector<AcDbEntity*> textPieces(const zhost::DimGraphics& g, const zhost::DimSizes& s) const;

  AcGePoint3d textPosition_;
  bool defaultTextPosition_ = true;
  std::wstring text_;
  AcDbHardPointerId style_, block_;
  double textRotation_ = 0.0, horizontalRotation_ = 0.0, elevation_ = 0.0;
  AcGeVector3d normal_{0, 0, 1};
  zhost::DimVarMap overrides_;
};
