// The shared helpers of the annotation entities: LIST lines, plane frames, text widths.
#include "host/db/AnnotSupport.h"

#include <cmath>

#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbOpenObject.h"
#include "host/db/AcDbSymbolTable.h"
#include "host/db/ObjectStub.h"
#include "host/ed/CommandLine.h"
#include "host/ed/UserInput.h"

namespace zhost {

void ListPoint(const wchar_t* label, const AcGePoint3d& pt) {
  // %34s right-aligns the label in 34 columns, and each coordinate is given with four decimals.
  acutPrintf(L"\n%34s X=%10.4f  Y=%10.4f  Z=%10.4f", label, pt.x, pt.y, pt.z);
}

void ListVector(const wchar_t* label, const AcGeVector3d& v) {
  acutPrintf(L"\n%34s X=%10.4f  Y=%10.4f  Z=%10.4f", label, v.x, v.y, v.z);
}

void ListReal(const wchar_t* label, double value) { acutPrintf(L"\n%34s %.4f", label, value); }

void ListAngle(const wchar_t* label, double radians) {
  // Stored radians are listed in degrees, so pi/2 prints as 90.0000.
  acutPrintf(L"\n%34s %.4f", label, radians * 180.0 / M_PI);
}

void ListText(const wchar_t* label, const std::wstring& text) {
  acutPrintf(L"\n%34s %s", label, text.c_str());
}

std::wstring SymbolName(AcDbObjectId id) {
  if (id.isNull()) return L"";
  // A record the caller has open already is read in place; others are opened for the look.
  AcDbObject* peeked = PeekObject(id);
  // An object that is already read-enabled is read in place instead of being opened a second time.
  // An object that is not a symbol-table record yields "".
  if (peeked && peeked->isReadEnabled()) {
    AcDbSymbolTableRecord* rec = AcDbSymbolTableRecord::cast(peeked);
    return rec ? rec->nameString() : L"";
  }
  AcDbSymbolTableRecord* rec = nullptr;
  // If the open fails, the result is "".
  if (acdbOpenObject(rec, id, AcDb::kForRead) != Acad::eOk) return L"";
  std::wstring name = rec->nameString();
  rec->close();
  return name;
}

bool ScaleNameValue(const std::wstring& name, double& value) {
  size_t colon = name.find(L':');
  if (colon == std::wstring::npos) return false;
  double paper = 0, drawing = 0;
  // Both sides of the colon must parse. For example, "1:50" gives 1 / 50 = 0.02.
  if (!ParseReal(name.substr(0, colon), paper) || !ParseReal(name.substr(colon + 1), drawing)) return false;
  // Written with ! so that NaN is refused along with zero and negative values.
  if (!(paper > 0) || !(drawing > 0)) return false;
  value = paper / drawing;
  return true;
}

double AnnotationScaleOf(AcDbDatabase* db) {
  if (!db) return 1.0;
  auto& extra = db->extraHeaderVariables();
  auto it = extra.find(L"CANNOSCALE");
  double value = 1.0;
  // A missing CANNOSCALE or an unparseable scale name falls back to 1.
  if (it == extra.end() || !ScaleNameValue(it->second, value)) return 1.0;
  return value;
}

AcGeVector3d UnitNormal(const AcGeVector3d& v) {
  // A zero vector stands for the Z axis.
  if (v.isZeroLength()) return AcGeVector3d(0, 0, 1);
  return v.normal();
}

void PlaneAxes(const AcGeVector3d& normal, AcGeVector3d& xAxis, AcGeVector3d& yAxis) {
  AcGeVector3d n = UnitNormal(normal);
  // y = n x xAxis, so x, y and n form a right-handed frame.
  xAxis = n.perpVector().normal();
  yAxis = n.crossProduct(xAxis).normal();
}

AcGeVector3d PlaneDirection(const AcGeVector3d& normal, double angle) {
  AcGeVector3d x, y;
  PlaneAxes(normal, x, y);
  // Angle 0 gives the x axis and pi/2 gives the y axis.
  return x * std::cos(angle) + y * std::sin(angle);
}

double NormalizeAngle(double angle) {
  if (!std::isfinite(angle)) return 0.0;
  double a = std::fmod(angle, 2 * M_PI);
  if (a < 0) a += 2 * M_PI;
  // Values within 1e-12 below 2pi snap to 0, so a near-full turn reads as 0. An input of -pi/2
  // becomes 3pi/2.
  if (a >= 2 * M_PI - 1e-12) a = 0.0;
  return a;
}

double PlaneAngle(const AcGeVector3d& normal, const AcGeVector3d& dir) {
  AcGeVector3d x, y;
  PlaneAxes(normal, x, y);
  // atan2 of the direction's components on the plane axes, so this is the inverse of
  // PlaneDirection.
  return NormalizeAngle(std::atan2(dir.dotProduct(y), dir.dotProduct(x)));
}

bool TransformTextFrame(const AcGeMatrix3d& xform, const AcGeVector3d& normal, double rotation,
                        TextFrameChange& out) {
  AcGeVector3d n = UnitNormal(normal);
  AcGeVector3d dir = PlaneDirection(n, rotation);
  // The up vector lies in the plane, a quarter turn counter-clockwise from the direction.
  AcGeVector3d up = n.crossProduct(dir);
  AcGeVector3d d2 = dir, u2 = up, n2 = n;
  d2.transformBy(xform);
  u2.transformBy(xform);
  n2.transformBy(xform);
  // The scales are set before the flatness check, so they are filled in even when the function
  // returns false.
  out.widthScale = d2.length();
  out.heightScale = u2.length();
  if (d2.isZeroLength() || u2.isZeroLength() || d2.isParallelTo(u2)) return false;
  // The new plane is the one the transformed frame spans, on the side of the moved normal.
  AcGeVector3d planeNormal = d2.crossProduct(u2).normal();
  // The frame counts as mirrored when the plane it spans faces away from the transformed normal.
  out.mirrored = !n2.isZeroLength() && planeNormal.dotProduct(n2) < 0;
  if (out.mirrored) planeNormal = -planeNormal;
  out.normal = planeNormal;
  d2.normalize();
  out.reversed = false;
  if (out.mirrored) {
    double angle = PlaneAngle(planeNormal, d2);
    // Text reads right when the direction's cosine is positive, or when it points straight up. An
    // angle of pi has cosine -1, so the direction is turned back to angle 0 and reversed is set.
    bool readsRight = std::cos(angle) > 1e-9 || (std::fabs(std::cos(angle)) <= 1e-9 && std::sin(angle) > 0);
    if (!readsRight) {
      d2 = -d2;
      out.reversed = true;
    }
  }
  out.rotation = PlaneAngle(planeNormal, d2);
  return true;
}

double TextLineWidth(const std::wstring& text, double height, double widthFactor) {
  // Counts wchar_t units of the string. For example, "ABC" at height 2 and width factor 1 gives 3
  // x 2 x 0.6 x 1 = 3.6.
  return static_cast<double>(text.size()) * height * kCharWidthRatio * widthFactor;
}

}  // namespace zhost
