// LINE, ARC, CIRCLE, PLINE, TEXT, MTEXT and the dimensions, and the append that gives new
// entities the drawing's current properties.
#include "host/ed/DrawCommands.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "host/ap/AcApDocManager.h"
#include "host/db/AcDb3PointAngularDimension.h"
#include "host/db/AcDbAlignedDimension.h"
#include "host/db/AcDbArc.h"
#include "host/db/AcDbBlockTable.h"
#include "host/db/AcDbCircle.h"
#include "host/db/AcDbDiametricDimension.h"
#include "host/db/AcDbDimStyleTable.h"
#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbLine.h"
#include "host/db/AcDbMText.h"
#include "host/db/AcDbOpenObject.h"
#include "host/db/AcDbPolyline.h"
#include "host/db/AcDbRadialDimension.h"
#include "host/db/AcDbRotatedDimension.h"
#include "host/db/AcDbText.h"
#include "host/db/AcDbTextStyleTable.h"
#include "host/ed/CommandLine.h"
#include "host/ed/CommandProcessor.h"
#include "host/ed/EntitySelect.h"
#include "host/ed/UcsTransform.h"
#include "host/ed/UserInput.h"
#include "host/ge/AcGePoint2d.h"
#include "host/ge/AcGeVector2d.h"
#include "host/rx/AcadErrorStatusText.h"
#include "host/win/WideFormat.h"

namespace zhost {

// Returns null when no document is current. AppendEntity and AddDimension check for this and
// delete the entity they were given, and TEXT and MTEXT stop before prompting.
AcDbDatabase* CommandDatabase() {
  AcApDocument* doc = acDocManagerPtr()->curDocument();
  return doc ? doc->database() : nullptr;
}

// Copies x, y and z without any coordinate-system change. AskPoint does the UCS conversion
// separately.
AcGePoint3d ToPoint(const ads_point pt) { return AcGePoint3d(pt[0], pt[1], pt[2]); }

void ToAdsPoint(const AcGePoint3d& p, ads_point out) {
  out[0] = p.x;
  out[1] = p.y;
  out[2] = p.z;
}

// The guard owns the entity until the append succeeds, so both early returns delete it: when the
// owner cannot be opened for write, and when the append is refused. After success the database
// owns it, and the pointer is only closed.
Acad::ErrorStatus AppendEntityTo(AcDbObjectId owner, AcDbEntity* entity, AcDbObjectId* id) {
  std::unique_ptr<AcDbEntity> guard(entity);
  AcDbBlockTableRecord* space = nullptr;
  Acad::ErrorStatus es = acdbOpenObject(space, owner, AcDb::kForWrite);
  if (es != Acad::eOk) return es;
  AcDbObjectId newId;
  es = space->appendAcDbEntity(newId, entity);
  // The record is closed before the append result is checked, so it is closed on both the success
  // and the failure path.
  space->close();
  if (es != Acad::eOk) return es;
  // release() stops the guard from deleting the appended entity, and close() ends this open. The
  // id is written only on success, so a caller's id stays untouched on failure.
  guard.release()->close();
  if (id) *id = newId;
  return Acad::eOk;
}

// A null database deletes the entity, which keeps AppendEntityTo's ownership rule. TEXT, MTEXT and
// AddDimension call setDatabaseDefaults themselves and pass false here. Add passes true.
Acad::ErrorStatus AppendEntity(AcDbDatabase* db, AcDbEntity* entity, bool useDefaults, AcDbObjectId* id) {
  if (!db) {
    delete entity;
    return Acad::eNoDatabase;
  }
  if (useDefaults) entity->setDatabaseDefaults(db);
  return AppendEntityTo(db->currentSpaceId(), entity, id);
}

namespace {

// Used to normalise angles into (-pi, pi], for the quarter-turn of vertical dimensions, and to
// turn radians into degrees.
const double kPi = 3.14159265358979323846;

// A point, a keyword or the end of the prompt. Keywords are the names given to acedInitGet.
struct Answer {
  int rc = RTNONE;
  AcGePoint3d point;
  std::wstring keyword;
  // Enter, ESC and errors are all "not a point"; the commands treat any of them as the end of
  // input.
  bool isPoint() const { return rc == RTNORM; }
  bool isKeyword(const wchar_t* k) const { return rc == RTKWORD && keyword == k; }
};

// Reads the keyword matched by the previous acedGet* call, so it must run right after that call
// returned RTKWORD. The zeroed buffer gives an empty string if nothing is written.
std::wstring TakeKeyword() {
  ACHAR buffer[512] = {0};
  acedGetInput(buffer);
  return buffer;
}

// acedInitGet must come right before each get call, because it applies only to the next one. The
// base is turned into UCS for the rubber band, and a picked point is turned back into world
// coordinates.
Answer AskPoint(const AcGePoint3d* base, const std::wstring& prompt, int bits = 0, const wchar_t* keywords = nullptr) {
  Answer answer;
  acedInitGet(bits, keywords);
  // result is zeroed; b is filled only when a base is given, and otherwise a null base is passed.
  ads_point b, result = {0, 0, 0};
  // The user answers in the UCS; the commands work in the world.
  if (base) ToAdsPoint(WorldToUcs(*base), b);
  answer.rc = acedGetPoint(base ? b : nullptr, prompt.c_str(), result);
  if (answer.rc == RTNORM) answer.point = UcsToWorld(ToPoint(result));
  if (answer.rc == RTKWORD) answer.keyword = TakeKeyword();
  return answer;
}

// A distance (typed, or from base to a picked point): RTNORM, RTNONE for Enter, RTKWORD ...
int AskDist(const AcGePoint3d* base, const std::wstring& prompt, int bits, const wchar_t* keywords, double& value,
            std::wstring* keyword = nullptr) {
  // value is written only on RTNORM, so a default the caller put there survives Enter (RTNONE).
  // TEXT and the PLINE widths rely on this to keep their shown defaults.
  acedInitGet(bits, keywords);
  ads_point b;
  if (base) ToAdsPoint(*base, b);
  ads_real v = 0;
  int rc = acedGetDist(base ? b : nullptr, prompt.c_str(), &v);
  if (rc == RTNORM) value = v;
  if (rc == RTKWORD && keyword) *keyword = TakeKeyword();
  return rc;
}

// radians stays unchanged unless RTNORM. Callers treat RTNONE as the default 0 and end on anything
// else.
int AskAngle(const AcGePoint3d* base, const std::wstring& prompt, double& radians) {
  acedInitGet(0, nullptr);
  ads_point b;
  if (base) ToAdsPoint(*base, b);
  ads_real v = 0;
  int rc = acedGetAngle(base ? b : nullptr, prompt.c_str(), &v);
  if (rc == RTNORM) radians = v;
  return rc;
}

// The characters one line of TEXT or MTEXT takes.
const size_t kTextLineLimit = 4095;

// A text line; RTNORM with "" for Enter. A longer line is refused (acedGetString says so) and
// asked again.
int AskText(const std::wstring& prompt, std::wstring& text) {
  // One extra element holds the terminating null. RTERROR re-asks; every other code is returned,
  // and text is set only on RTNORM.
  std::vector<ACHAR> buffer(kTextLineLimit + 1, 0);
  for (;;) {
    int rc = acedGetString(1, prompt.c_str(), buffer.data(), buffer.size());
    if (rc == RTERROR) continue;
    if (rc == RTNORM) text = buffer.data();
    return rc;
  }
}

// Trims the trailing zeros of the fixed four-decimal form but stops at the point: 2.5 becomes
// "2.5000" then "2.5"; 100.0 becomes "100." then "100". A tiny negative such as -0.00001 becomes
// "-0.0000", then "-0", and is reported as "0".
std::wstring Number(double v) {
  std::wstring text = FormatWide(L"%.4f", v);
  while (!text.empty() && text.back() == L'0') text.pop_back();
  if (!text.empty() && text.back() == L'.') text.pop_back();
  return text == L"-0" ? L"0" : text;
}

void SayNotAdded(Acad::ErrorStatus es) {
  PrintLine(FormatWide(L"The object could not be added to the drawing (%s).", acadErrorStatusText(es)));
}

// Appends with the current properties; says so when it fails.
bool Add(AcDbEntity* entity, AcDbObjectId* id = nullptr) {
  // Passing true gives LINE, ARC, CIRCLE and PLINE the drawing's current properties.
  Acad::ErrorStatus es = AppendEntity(CommandDatabase(), entity, true, id);
  if (es == Acad::eOk) return true;
  SayNotAdded(es);
  return false;
}

// Does nothing when the entity cannot be opened for write; LINE's Undo still drops the segment
// from its lists.
void EraseEntity(AcDbObjectId id) {
  AcDbEntity* entity = nullptr;
  if (acdbOpenAcDbEntity(entity, id, AcDb::kForWrite) != Acad::eOk) return;
  entity->erase();
  entity->close();
}

// LINE: segments from point to point until Enter; "Close" joins the last point to the first,
// "Undo" takes back the last segment.
void LineCommand() {
  // points always holds one more entry than segments. Each segment is appended as soon as it is
  // picked, so Enter or ESC leaves every drawn segment in the drawing.
  Answer first = AskPoint(nullptr, L"Specify first point: ");
  if (!first.isPoint()) return;
  std::vector<AcGePoint3d> points{first.point};
  std::vector<AcDbObjectId> segments;
  for (;;) {
    // Close is offered only after two segments; with fewer, the keyword list lacks it and the
    // Close branch cannot be reached.
    bool canClose = segments.size() >= 2;
    Answer next = AskPoint(&points.back(), canClose ? L"Specify next point or [Close/Undo]: " : L"Specify next point or [Undo]: ",
                           0, canClose ? L"Close Undo" : L"Undo");
    if (next.isKeyword(L"Undo")) {
      if (segments.empty()) {
        PrintLine(L"All segments already undone.");
        continue;
      }
      // Undo erases the appended line and drops its endpoint, so the next segment starts from the
      // previous point again.
      EraseEntity(segments.back());
      segments.pop_back();
      points.pop_back();
      continue;
    }
    if (next.isKeyword(L"Close")) {
      // The closing line is not added to segments and the command ends, so it can't be undone
      // here.
      AcDbLine* line = new AcDbLine();
      line->setStartPoint(points.back());
      line->setEndPoint(points.front());
      Add(line);
      return;
    }
    if (!next.isPoint()) return;
    // A repeated point would give a zero-length line; it is refused and the prompt repeats.
    if (next.point.isEqualTo(points.back())) {
      PrintLine(L"The point is the same as the last one; no segment drawn.");
      continue;
    }
    AcDbLine* line = new AcDbLine();
    line->setStartPoint(points.back());
    line->setEndPoint(next.point);
    AcDbObjectId id;
    // A failed append (already reported by Add) ends the command; segments drawn before it stay.
    if (!Add(line, &id)) return;
    segments.push_back(id);
    points.push_back(next.point);
  }
}

bool CircleThrough(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c, AcGePoint3d& center) {
  // d is zero exactly when the points are collinear. The tolerance scales with the squared longest
  // side, because d grows with squared coordinates, and the 1.0 floor keeps it meaningful for tiny
  // triangles. Only x and y are used, and the centre takes a's z. Example: (0,0), (1,1), (2,0)
  // give d = -4, then centre (-4/-4, 0/-4) = (1,0), radius 1.
  double d = 2.0 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
  double scale = std::max({a.distanceTo(b), b.distanceTo(c), a.distanceTo(c), 1.0});
  if (std::fabs(d) <= 1e-10 * scale * scale) return false;
  double a2 = a.x * a.x + a.y * a.y, b2 = b.x * b.x + b.y * b.y, c2 = c.x * c.x + c.y * c.y;
  center = AcGePoint3d((a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d,
                       (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d, a.z);
  return true;
}

// Angle in (-pi, pi] from the x axis, in the xy plane only.
double AngleOf(const AcGePoint3d& from, const AcGePoint3d& to) { return std::atan2(to.y - from.y, to.x - from.x); }

void AddArc(const AcGePoint3d& center, double radius, double start, double end) {
  AcDbArc* arc = new AcDbArc();
  arc->setCenter(center);
  arc->setRadius(radius);
  arc->setStartAngle(start);
  arc->setEndAngle(end);
  Add(arc);
}

// ARC: start, second and end point; or "Center", then start and end point (counter-clockwise).
void ArcCommand() {
  Answer start = AskPoint(nullptr, L"Specify start point of arc or [Center]: ", 0, L"Center");
  if (start.isKeyword(L"Center")) {
    Answer center = AskPoint(nullptr, L"Specify center point of arc: ");
    if (!center.isPoint()) return;
    Answer from = AskPoint(&center.point, L"Specify start point of arc: ");
    if (!from.isPoint()) return;
    // The radius comes from the start point; the end point only gives a direction, and its
    // distance is ignored.
    double radius = center.point.distanceTo(from.point);
    if (radius <= 1e-10) {
      PrintLine(L"The start point is the center; no arc drawn.");
      return;
    }
    Answer to = AskPoint(&center.point, L"Specify end point of arc: ");
    if (!to.isPoint()) return;
    // Start and end angles are passed as picked, so this arc runs counter-clockwise from the start
    // point to the end point's direction.
    AddArc(center.point, radius, AngleOf(center.point, from.point), AngleOf(center.point, to.point));
    return;
  }
  if (!start.isPoint()) return;
  Answer second = AskPoint(&start.point, L"Specify second point of arc: ");
  if (!second.isPoint()) return;
  Answer end = AskPoint(&second.point, L"Specify end point of arc: ");
  if (!end.isPoint()) return;
  AcGePoint3d center;
  if (!CircleThrough(start.point, second.point, end.point, center)) {
    PrintLine(L"The three points lie on one line; no arc drawn.");
    return;
  }
  // The cross product of (second - start) and (end - start) is positive when the three points turn
  // counter-clockwise. Then start-to-end counter-clockwise passes through the second point;
  // otherwise the angles are swapped. Example: (0,0), (1,1), (2,0) give -2, so the arc runs from 0
  // to pi around (1,0), through (1,1).
  double a1 = AngleOf(center, start.point), a3 = AngleOf(center, end.point);
  AcGeVector3d u = second.point - start.point, v = end.point - start.point;
  bool counterClockwise = u.x * v.y - u.y * v.x > 0;
  AddArc(center, center.distanceTo(start.point), counterClockwise ? a1 : a3, counterClockwise ? a3 : a1);
}

// CIRCLE: center, then the radius or "Diameter" and the diameter.
void CircleCommand() {
  Answer center = AskPoint(nullptr, L"Specify center point for circle: ");
  if (!center.isPoint()) return;
  double radius = 0;
  std::wstring keyword;
  // Enter, zero and negative values are refused by acedInitGet. The radius is typed or measured
  // from the centre to a picked point.
  int rc = AskDist(&center.point, L"Specify radius of circle or [Diameter]: ", RSG_NONULL | RSG_NOZERO | RSG_NONEG,
                   L"Diameter", radius, &keyword);
  if (rc == RTKWORD) {
    double diameter = 0;
    if (AskDist(&center.point, L"Specify diameter of circle: ", RSG_NONULL | RSG_NOZERO | RSG_NONEG, nullptr, diameter) !=
        RTNORM)
      return;
    // Example: a diameter of 10 gives a radius of 5.
    radius = diameter / 2.0;
  } else if (rc != RTNORM) {
    return;
  }
  AcDbCircle* circle = new AcDbCircle();
  circle->setCenter(center.point);
  circle->setRadius(radius);
  Add(circle);
}

// PLINE: the vertices as they are typed; each one keeps the bulge and widths of the segment that
// starts at it.
struct PlineVertex {
  // A vertex holds its point projected to 2D.
  AcGePoint2d point;
  // bulge 0 means a straight segment; the widths are those of the segment that starts at this
  // vertex.
  double bulge = 0, startWidth = 0, endWidth = 0;
};

double Angle2d(const AcGeVector2d& v) { return std::atan2(v.y, v.x); }

// Maps any angle into (-pi, pi]; for example 3pi/2 becomes -pi/2.
double NormalizedAngle(double a) {
  while (a > kPi) a -= 2 * kPi;
  while (a <= -kPi) a += 2 * kPi;
  return a;
}

// The direction the polyline leaves its last vertex in (the x axis before the first segment).
double EndTangent(const std::vector<PlineVertex>& v) {
  // With fewer than two vertices there is no segment yet, so the first arc starts along the x
  // axis.
  if (v.size() < 2) return 0.0;
  const PlineVertex& a = v[v.size() - 2];
  const PlineVertex& b = v.back();
  double chord = Angle2d(b.point - a.point);
  // Example: a chord along +x with bulge 1 (a counter-clockwise semicircle) ends heading at pi/2.
  return chord + 2.0 * std::atan(a.bulge);  // the end tangent turns by half the included angle
}

// The bulge of the arc that leaves from with the tangent direction and ends at to.
double TangentBulge(double tangent, const AcGePoint2d& from, const AcGePoint2d& to) {
  // alpha is the angle from the tangent to the chord. A tangent arc's included angle is 2*alpha,
  // and the bulge is tan(included/4). Example: tangent 0 from (0,0) to (1,1) gives alpha pi/4 and
  // bulge tan(pi/8), about 0.414, which is a quarter circle.
  double alpha = NormalizedAngle(Angle2d(to - from) - tangent);
  return std::tan(alpha / 2.0);
}

void PlineCommand() {
  Answer start = AskPoint(nullptr, L"Specify start point: ");
  if (!start.isPoint()) return;
  // Every vertex lies at the start point's z; later picks keep only x and y.
  double elevation = start.point.z;
  std::vector<PlineVertex> vertices(1);
  vertices[0].point = AcGePoint2d(start.point.x, start.point.y);
  double startWidth = 0, endWidth = 0;
  bool arcMode = false, closed = false;
  PrintLine(FormatWide(L"Current line-width is %.4f.", startWidth));
  for (;;) {
    // The last vertex is rebuilt as a 3D point at the elevation for the rubber-band base.
    AcGePoint3d last(vertices.back().point.x, vertices.back().point.y, elevation);
    // In line mode closing needs at least three vertices; in arc mode two are enough. Both prompts
    // list Close, so the count is checked after the keyword.
    bool canClose = vertices.size() >= (arcMode ? 2u : 3u);
    Answer next = arcMode ? AskPoint(&last, L"Specify endpoint of arc or [Close/Line/Undo/Width]: ", 0, L"Close Line Undo Width")
                          : AskPoint(&last, L"Specify next point or [Arc/Close/Undo/Width]: ", 0, L"Arc Close Undo Width");
    if (next.isKeyword(L"Arc")) {
      arcMode = true;
      continue;
    }
    if (next.isKeyword(L"Line")) {
      arcMode = false;
      continue;
    }
    if (next.isKeyword(L"Width")) {
      // ESC here ends the command as at the point prompt: the segments drawn so far stay.
      double w = startWidth;
      int rc = AskDist(&last, FormatWide(L"Specify starting width <%.4f>: ", startWidth), RSG_NONEG, nullptr, w);
      if (rc == RTCAN) break;
      if (rc == RTNORM) startWidth = w;
      double e = startWidth;
      rc = AskDist(&last, FormatWide(L"Specify ending width <%.4f>: ", startWidth), RSG_NONEG, nullptr, e);
      if (rc == RTCAN) break;
      endWidth = rc == RTNORM ? e : startWidth;
      continue;
    }
    // The new last vertex's bulge and widths are cleared because they described the removed
    // segment. arcMode and the current widths stay as they are.
    if (next.isKeyword(L"Undo")) {
      if (vertices.size() < 2) {
        PrintLine(L"All segments already undone.");
        continue;
      }
      vertices.pop_back();
      vertices.back().bulge = vertices.back().startWidth = vertices.back().endWidth = 0;
      continue;
    }
    // The closing segment is described on the last vertex and drawn by setClosed; the first point
    // is not added again.
    if (next.isKeyword(L"Close")) {
      if (!canClose) {
        PrintLine(L"Too few segments to close.");
        continue;
      }
      PlineVertex& from = vertices.back();
      from.bulge = arcMode ? TangentBulge(EndTangent(vertices), from.point, vertices.front().point) : 0.0;
      from.startWidth = startWidth;
      from.endWidth = endWidth;
      closed = true;
      break;
    }
    // Enter, ESC and errors use break rather than return, so the segments entered so far are still
    // built.
    if (!next.isPoint()) break;
    AcGePoint2d to(next.point.x, next.point.y);
    if (to.isEqualTo(vertices.back().point)) {
      PrintLine(L"The point is the same as the last one; no segment drawn.");
      continue;
    }
    PlineVertex& from = vertices.back();
    // In arc mode the bulge continues the direction the polyline had at this vertex, so
    // consecutive arcs join smoothly.
    from.bulge = arcMode ? TangentBulge(EndTangent(vertices), from.point, to) : 0.0;
    from.startWidth = startWidth;
    from.endWidth = endWidth;
    // The next segment starts with this one's ending width. Example: widths 0 and 2 taper the
    // first segment from 0 to 2, and later segments run from 2 to 2. The new vertex's widths are
    // provisional until its own segment is set.
    startWidth = endWidth;
    PlineVertex v;
    v.point = to;
    v.startWidth = v.endWidth = endWidth;
    vertices.push_back(v);
  }
  // A start point with no segment creates nothing.
  if (vertices.size() < 2) return;
  AcDbPolyline* pline = new AcDbPolyline();
  for (unsigned int i = 0; i < vertices.size(); ++i)
    pline->addVertexAt(i, vertices[i].point, vertices[i].bulge, vertices[i].startWidth, vertices[i].endWidth);
  pline->setClosed(closed);
  pline->setElevation(elevation);
  Add(pline);
}

// The fixed height of the current text style, 0 when the height is asked.
double StyleHeight(AcDbDatabase* db) {
  // Returns 0 when the current style cannot be opened, which makes TEXT ask for a height and MTEXT
  // use TEXTSIZE.
  AcDbTextStyleTableRecord* style = nullptr;
  if (acdbOpenObject(style, db->textstyle(), AcDb::kForRead) != Acad::eOk) return 0.0;
  double size = style->textSize();
  style->close();
  return size;
}

// TEXT: start point, height (unless the style fixes it), rotation and one line of text.
void TextCommand() {
  AcDbDatabase* db = CommandDatabase();
  if (!db) return;
  Answer start = AskPoint(nullptr, L"Specify start point of text: ");
  if (!start.isPoint()) return;
  // The height is asked only when the style has no fixed height. Enter keeps TEXTSIZE, and a typed
  // height is stored back as the next default.
  double height = StyleHeight(db);
  if (height <= 0) {
    height = db->textsize();
    double h = height;
    int rc = AskDist(&start.point, FormatWide(L"Specify height <%.4f>: ", height), RSG_NOZERO | RSG_NONEG, nullptr, h);
    if (rc == RTNORM) {
      height = h;
      db->setTextsize(height);
    } else if (rc != RTNONE) {
      return;
    }
  }
  double rotation = 0;
  // Enter (RTNONE) gives rotation 0; ESC or an error ends the command before any text is asked.
  int rc = AskAngle(&start.point, L"Specify rotation angle of text <0>: ", rotation);
  if (rc != RTNORM && rc != RTNONE) return;
  std::wstring text;
  // An empty line or ESC ends the command without creating an entity.
  if (AskText(L"Enter text: ", text) != RTNORM || text.empty()) return;
  AcDbText* entity = new AcDbText();
  // Defaults are applied before the explicit height and style, and AppendEntity is then told not
  // to apply them again.
  entity->setDatabaseDefaults(db);
  entity->setPosition(start.point);
  entity->setHeight(height);
  entity->setRotation(rc == RTNORM ? rotation : 0.0);
  entity->setTextString(text.c_str());
  entity->setTextStyle(db->textstyle());
  Acad::ErrorStatus es = AppendEntity(db, entity, false);
  if (es != Acad::eOk) SayNotAdded(es);
}

// MTEXT: two corners of the text box, then the lines of text up to an empty line.
void MTextCommand() {
  AcDbDatabase* db = CommandDatabase();
  if (!db) return;
  Answer first = AskPoint(nullptr, L"Specify first corner: ");
  if (!first.isPoint()) return;
  acedInitGet(0, nullptr);
  ads_point base, other;
  ToAdsPoint(first.point, base);
  if (acedGetCorner(base, L"Specify opposite corner: ", other) != RTNORM) return;
  AcGePoint3d second = ToPoint(other);
  std::wstring contents, line;
  // Each line is a paragraph, joined with MTEXT's \P code: "A" and "B" become "A\PB". ESC drops
  // everything; Enter on an empty line ends input.
  for (;;) {
    int rc = AskText(L"MText: ", line);
    if (rc == RTCAN) return;
    if (rc != RTNORM || line.empty()) break;
    contents += (contents.empty() ? L"" : L"\\P") + line;
  }
  if (contents.empty()) return;
  AcDbMText* mtext = new AcDbMText();
  mtext->setDatabaseDefaults(db);
  double height = StyleHeight(db);
  mtext->setTextHeight(height > 0 ? height : db->textsize());
  // The location is the top-left of the box whichever corner came first. Corners (10,5) and (2,8)
  // give location (2,8) and width 8; only the width is set from the box.
  mtext->setLocation(AcGePoint3d(std::min(first.point.x, second.x), std::max(first.point.y, second.y), first.point.z));
  mtext->setWidth(std::fabs(second.x - first.point.x));
  mtext->setTextStyle(db->textstyle());
  mtext->setContents(contents.c_str());
  Acad::ErrorStatus es = AppendEntity(db, mtext, false);
  if (es != Acad::eOk) SayNotAdded(es);
}

// Returns false with no message on Enter or ESC, and with a message when both origins coincide. p1
// and p2 are written only on success.
bool AskOrigins(AcGePoint3d& p1, AcGePoint3d& p2) {
  Answer a = AskPoint(nullptr, L"Specify first extension line origin: ");
  if (!a.isPoint()) return false;
  Answer b = AskPoint(&a.point, L"Specify second extension line origin: ");
  if (!b.isPoint()) return false;
  if (a.point.isEqualTo(b.point)) {
    PrintLine(L"The two extension line origins are the same point; no dimension made.");
    return false;
  }
  p1 = a.point;
  p2 = b.point;
  return true;
}

// Horizontal when the location lies above or below the measured points, vertical when it lies
// beside them; in a corner region, whichever side it is farther out on.
double LinearRotationFor(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& at) {
  // outX and outY are how far the location lies outside the points' x and y spans, or 0 inside
  // them. Example: p1 (0,0), p2 (10,4). A location at (5,9) gives outY 5 and outX 0, so
  // horizontal. A location at (16,5) gives outX 6 and outY 1, so vertical. Ties are horizontal.
  double outX = std::max({std::min(p1.x, p2.x) - at.x, at.x - std::max(p1.x, p2.x), 0.0});
  double outY = std::max({std::min(p1.y, p2.y) - at.y, at.y - std::max(p1.y, p2.y), 0.0});
  return outX > outY ? kPi / 2.0 : 0.0;
}

// A null database deletes the dimension. The measurement is only printed, so callers pass it in
// the unit they want shown.
void AddDimension(AcDbDimension* dim, double measurement) {
  AcDbDatabase* db = CommandDatabase();
  if (!db) {
    delete dim;
    return;
  }
  dim->setDatabaseDefaults(db);
  dim->setDimensionStyle(db->dimstyle());
  // The current dimension variables that differ from the style become the dimension's overrides.
  AcDbDimStyleTableRecord* current = nullptr;
  // getDimstyleData gives a new record that this code deletes after copying it into the dimension.
  if (db->getDimstyleData(current) == Acad::eOk) {
    dim->setDimstyleData(current);
    delete current;
  }
  Acad::ErrorStatus es = AppendEntity(db, dim, false);
  if (es != Acad::eOk) {
    SayNotAdded(es);
    return;
  }
  PrintLine(L"Dimension text = " + Number(measurement));
}

// DIMLINEAR: two origins and the location; "Horizontal", "Vertical" or "Rotated" fix the direction.
void DimLinearCommand() {
  AcGePoint3d p1, p2;
  if (!AskOrigins(p1, p2)) return;
  double rotation = 0;
  bool fixed = false;
  // Horizontal, Vertical and Rotated only fix the direction and ask for the location again; the
  // last one chosen wins.
  Answer at;
  for (;;) {
    at = AskPoint(nullptr, L"Specify dimension line location or [Horizontal/Vertical/Rotated]: ", 0,
                  L"Horizontal Vertical Rotated");
    if (at.isKeyword(L"Horizontal") || at.isKeyword(L"Vertical")) {
      rotation = at.isKeyword(L"Vertical") ? kPi / 2.0 : 0.0;
      fixed = true;
      continue;
    }
    if (at.isKeyword(L"Rotated")) {
      double angle = 0;
      // The rubber band starts at the first origin. Enter gives 0, and ESC ends the command.
      int rc = AskAngle(&p1, L"Specify angle of dimension line <0>: ", angle);
      if (rc != RTNORM && rc != RTNONE) return;
      rotation = rc == RTNORM ? angle : 0.0;
      fixed = true;
      continue;
    }
    break;
  }
  if (!at.isPoint()) return;
  if (!fixed) rotation = LinearRotationFor(p1, p2, at.point);
  // The printed value is the projection of p2 - p1 onto the dimension direction. Example: (0,0) to
  // (10,4) gives 10 horizontally and 4 vertically.
  AcGeVector3d dir(std::cos(rotation), std::sin(rotation), 0.0);
  AcDbRotatedDimension* dim = new AcDbRotatedDimension();
  dim->setXLine1Point(p1);
  dim->setXLine2Point(p2);
  dim->setDimLinePoint(at.point);
  dim->setRotation(rotation);
  AddDimension(dim, std::fabs((p2 - p1).dotProduct(dir)));
}

// DIMALIGNED: two origins and the location; the dimension line runs parallel to them.
void DimAlignedCommand() {
  AcGePoint3d p1, p2;
  if (!AskOrigins(p1, p2)) return;
  Answer at = AskPoint(nullptr, L"Specify dimension line location: ");
  if (!at.isPoint()) return;
  AcDbAlignedDimension* dim = new AcDbAlignedDimension();
  dim->setXLine1Point(p1);
  dim->setXLine2Point(p2);
  dim->setDimLinePoint(at.point);
  // The aligned value is the true distance between the origins.
  AddDimension(dim, p1.distanceTo(p2));
}

// DIMANGULAR: the angle at a vertex between two endpoints, its arc through the location.
void DimAngularCommand() {
  Answer vertex = AskPoint(nullptr, L"Specify angle vertex: ");
  if (!vertex.isPoint()) return;
  Answer first = AskPoint(&vertex.point, L"Specify first angle endpoint: ");
  if (!first.isPoint()) return;
  Answer second = AskPoint(&vertex.point, L"Specify second angle endpoint: ");
  if (!second.isPoint()) return;
  if (first.point.isEqualTo(vertex.point) || second.point.isEqualTo(vertex.point)) {
    PrintLine(L"An angle endpoint is the vertex; no dimension made.");
    return;
  }
  Answer at = AskPoint(&vertex.point, L"Specify dimension arc line location: ");
  if (!at.isPoint()) return;
  AcDb3PointAngularDimension* dim = new AcDb3PointAngularDimension(vertex.point, first.point, second.point, at.point);
  // The measurement in radians is printed in degrees; pi/2 prints as 90.
  AddDimension(dim, dim->measurement() * 180.0 / kPi);
}

// The centre and radius of a picked arc or circle; false (said) for anything else.
bool PickCircle(AcGePoint3d& center, double& radius) {
  ads_name name;
  ads_point picked;
  // A missed pick or ESC returns false silently; only a wrong object type is reported.
  if (acedEntSel(L"Select arc or circle: ", name, picked) != RTNORM) return false;
  AcDbObjectId id;
  AcDbEntity* entity = nullptr;
  if (acdbGetObjectId(id, name) != Acad::eOk || acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk) return false;
  bool found = true;
  // cast yields null for other types, so each branch runs only for its own type.
  if (AcDbCircle* circle = AcDbCircle::cast(entity)) {
    center = circle->center();
    radius = circle->radius();
  } else if (AcDbArc* arc = AcDbArc::cast(entity)) {
    center = arc->center();
    radius = arc->radius();
  } else {
    found = false;
    PrintLine(L"The object is not an arc or a circle; no dimension made.");
  }
  // Closed on every path once the open succeeded.
  entity->close();
  return found;
}

// DIMRADIUS and DIMDIAMETER: a picked arc or circle, the dimension line towards the location.
void RadialCommand(bool diameter) {
  AcGePoint3d center;
  double radius = 0;
  if (!PickCircle(center, radius)) return;
  Answer at = AskPoint(&center, L"Specify dimension line location: ");
  if (!at.isPoint()) return;
  AcGeVector3d out = at.point - center;
  // A location on the centre would leave no direction, so the x axis is used before normalising.
  if (out.isZeroLength()) out = AcGeVector3d::kXAxis;
  out.normalize();
  // The chord point is on the circle towards the location; the leader is the distance beyond the
  // circle, clipped to 0 inside it. Example: centre (0,0), radius 5, location (10,0) give chord
  // (5,0) and leader 5. A diameter also uses (-5,0) and prints 10.
  const AcGePoint3d chord = center + out * radius;
  const double leader = std::max(0.0, at.point.distanceTo(center) - radius);
  if (diameter) AddDimension(new AcDbDiametricDimension(chord, center - out * radius, leader), 2 * radius);
  else AddDimension(new AcDbRadialDimension(center, chord, leader), radius);
}

}  // namespace

void RegisterDrawCommands() {
  CommandProcessor& processor = CommandProcessor::instance();
  processor.addBuiltin(L"LINE", LineCommand);
  processor.addBuiltin(L"ARC", ArcCommand);
  processor.addBuiltin(L"CIRCLE", CircleCommand);
  processor.addBuiltin(L"PLINE", PlineCommand);
  processor.addBuiltin(L"TEXT", TextCommand);
  // DTEXT runs the same single-line TEXT command.
  processor.addBuiltin(L"DTEXT", TextCommand);
  processor.addBuiltin(L"MTEXT", MTextCommand);
  processor.addBuiltin(L"DIMLINEAR", DimLinearCommand);
  processor.addBuiltin(L"DIMALIGNED", DimAlignedCommand);
  processor.addBuiltin(L"DIMANGULAR", DimAngularCommand);
  processor.addBuiltin(L"DIMRADIUS", [] { RadialCommand(false); });
  processor.addBuiltin(L"DIMDIAMETER", [] { RadialCommand(true); });
}

}  // namespace zhost
