// The shapes of the built-in arrowheads.
#include "host/db/DimArrowheads.h"

#include "host/db/AcDbCircle.h"
#include "host/db/AcDbLine.h"
#include "host/db/AcDbPolyline.h"
#include "host/db/AcDbSolid.h"
#include "host/ed/UpperCase.h"
#include "host/ge/AcGePoint2d.h"

namespace zhost {

namespace {

// The entities are made with new and handed to the caller, who owns them.
typedef std::vector<AcDbEntity*> Pieces;

// Every shape lies in the XY plane at z 0.
AcGePoint3d P(double x, double y) { return AcGePoint3d(x, y, 0); }

// Joins consecutive points; closed adds the segment back to the first point only for three or more
// points, so a closed triangle gives three lines.
void Lines(Pieces& out, std::initializer_list<AcGePoint3d> points, bool closed) {
  std::vector<AcGePoint3d> p(points);
  for (size_t i = 0; i + 1 < p.size(); ++i) out.push_back(new AcDbLine(p[i], p[i + 1]));
  if (closed && p.size() > 2) out.push_back(new AcDbLine(p.back(), p.front()));
}

// A filled disc: a closed polyline of two half circles whose width is the radius.
void Disc(Pieces& out, double radius) {
  AcDbPolyline* disc = new AcDbPolyline;
  // Bulge 1 makes each segment a half circle, so the centre line is a circle of radius radius/2;
  // with width radius it covers from the centre out to radius, e.g. 0.5 for _DOT.
  disc->addVertexAt(0, AcGePoint2d(-radius / 2, 0), 1.0, radius, radius);
  disc->addVertexAt(1, AcGePoint2d(radius / 2, 0), 1.0, radius, radius);
  disc->setClosed(true);
  out.push_back(disc);
}

// A thick stroke: a polyline with a constant width.
void Stroke(Pieces& out, const AcGePoint3d& a, const AcGePoint3d& b, double width) {
  AcDbPolyline* stroke = new AcDbPolyline;
  // Bulge 0 keeps the stroke straight; the start and end widths give its constant thickness.
  stroke->addVertexAt(0, AcGePoint2d(a.x, a.y), 0.0, width, width);
  stroke->addVertexAt(1, AcGePoint2d(b.x, b.y), 0.0, width, width);
  out.push_back(stroke);
}

// tick marks the shapes that IsTickArrowhead reports, after which the dimension line runs on.
struct Shape {
  const wchar_t* name;
  void (*draw)(Pieces&);
  bool tick;
};

// The closed arrows are thus 1/3 wide for length 1.
const double kHalfWidth = 1.0 / 6;  // of the closed arrows, at length 1

// Looked up by exact upper-case name, first match; "" is the filled triangle. A solid's third and
// fourth points run crosswise, so _BOXFILLED lists its corners in Z order to fill the square.
const Shape kShapes[] = {
    {L"", [](Pieces& o) { o.push_back(new AcDbSolid(P(0, 0), P(-1, kHalfWidth), P(-1, -kHalfWidth))); }, false},
    {L"_CLOSEDBLANK", [](Pieces& o) { Lines(o, {P(0, 0), P(-1, kHalfWidth), P(-1, -kHalfWidth)}, true); }, false},
    {L"_CLOSED",
     [](Pieces& o) {
       Lines(o, {P(0, 0), P(-1, kHalfWidth), P(-1, -kHalfWidth)}, true);
       Lines(o, {P(-1, 0), P(0, 0)}, false);
     },
     false},
    {L"_OPEN", [](Pieces& o) { Lines(o, {P(-1, kHalfWidth), P(0, 0), P(-1, -kHalfWidth)}, false); }, false},
    {L"_OPEN30", [](Pieces& o) { Lines(o, {P(-1, 0.26795), P(0, 0), P(-1, -0.26795)}, false); }, false},
    {L"_OPEN90", [](Pieces& o) { Lines(o, {P(-0.5, 0.5), P(0, 0), P(-0.5, -0.5)}, false); }, false},
    {L"_OBLIQUE", [](Pieces& o) { Lines(o, {P(-0.5, -0.5), P(0.5, 0.5)}, false); }, true},
    {L"_ARCHTICK", [](Pieces& o) { Stroke(o, P(-0.5, -0.5), P(0.5, 0.5), 0.15); }, true},
    {L"_DOT", [](Pieces& o) { Disc(o, 0.5); }, false},
    {L"_DOTSMALL", [](Pieces& o) { Disc(o, 0.16); }, false},
    {L"_DOTBLANK", [](Pieces& o) { o.push_back(new AcDbCircle(P(0, 0), AcGeVector3d::kZAxis, 0.5)); }, false},
    {L"_SMALL", [](Pieces& o) { o.push_back(new AcDbCircle(P(0, 0), AcGeVector3d::kZAxis, 0.25)); }, false},
    {L"_ORIGIN", [](Pieces& o) { o.push_back(new AcDbCircle(P(0, 0), AcGeVector3d::kZAxis, 0.5)); }, false},
    {L"_BOXBLANK", [](Pieces& o) { Lines(o, {P(-0.5, -0.5), P(0.5, -0.5), P(0.5, 0.5), P(-0.5, 0.5)}, true); }, false},
    {L"_BOXFILLED", [](Pieces& o) { o.push_back(new AcDbSolid(P(-0.5, -0.5), P(0.5, -0.5), P(-0.5, 0.5), P(0.5, 0.5))); }, false},
    {L"_DATUMBLANK", [](Pieces& o) { Lines(o, {P(0, 0.5), P(-1, 0), P(0, -0.5)}, true); }, false},
    {L"_DATUMFILLED", [](Pieces& o) { o.push_back(new AcDbSolid(P(0, 0.5), P(-1, 0), P(0, -0.5))); }, false},
    {L"_INTEGRAL", [](Pieces& o) { Lines(o, {P(-0.45, -0.45), P(0, 0), P(0.45, 0.45)}, false); }, true},
    {L"_NONE", [](Pieces&) {}, true},
};

const Shape* Find(const std::wstring& name) {
  // The key is upper case and every table name is upper case, so "_dot" finds "_DOT".
  const std::wstring key = ArrowheadKey(name);
  for (const Shape& shape : kShapes)
    if (key == shape.name) return &shape;
  return nullptr;
}

}  // namespace

std::wstring ArrowheadKey(const std::wstring& name) { return UpperCase(name); }

bool IsBuiltInArrowhead(const std::wstring& name) { return Find(name) != nullptr; }

bool IsTickArrowhead(const std::wstring& name) {
  const Shape* shape = Find(name);
  // A name with no shape is no tick.
  return shape && shape->tick;
}

std::vector<AcDbEntity*> BuiltInArrowhead(const std::wstring& name) {
  Pieces out;
  // An unknown name leaves out empty, as "_NONE" does.
  if (const Shape* shape = Find(name)) shape->draw(out);
  return out;
}

}  // namespace zhost
