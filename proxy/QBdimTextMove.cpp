// Moving a segment text by hand: one step along or across the text's reading direction.
#include <cmath>
#include <cwchar>

#include "acadobjects/Angles.h"
#include "proxy/QBdim.h"

namespace {

// The signs of a compass direction as the text reads: along (+1 "E") and across (+1 "N").
// False for a text that names no direction.
bool CompassSigns(const wchar_t* direction, int& along, int& across) {
  static const struct {
    const wchar_t* name;
    int along;
    int across;
  } kDirections[] = {
      {L"N", 0, 1},  {L"S", 0, -1},  {L"E", 1, 0},   {L"W", -1, 0},
      {L"NE", 1, 1}, {L"NW", -1, 1}, {L"SE", 1, -1}, {L"SW", -1, -1},
  };
  if (!direction) return false;
  for (const auto& row : kDirections) {
    if (std::wcscmp(row.name, direction) != 0) continue;
    along = row.along;
    across = row.across;
    return true;
  }
  return false;
}

}  // namespace

int QBdim::MoveText(int i, double d, const wchar_t* direction) {
  int along = 0, across = 0;
  if (!CompassSigns(direction, along, across) || d == 0.0) return 0;
  const int n = GetExtensions();
  if (i < 0 || i >= n) return 0;
  double a = 0.0;
  int side = 0;
  const double f = GetDirectionAngle(i, a, side);
  // Beyond 90 degrees the text is turned to read from the left; its axes turn with it.
  const bool turned = RoundDegrees0(a) > 90;
  AcGePoint3d point = GetPointExt2(i);
  if (along != 0) {
    const double x = along * d;
    const AcGeVector3d v = turned ? AcGeVector3d(std::cos(kPi - a) * x, -std::sin(kPi - a) * x, 0)
                                  : AcGeVector3d(std::cos(a) * x * f, std::sin(a) * x, 0);
    point += ToWorld(v);
  }
  if (across != 0) {
    const double y = across * d;
    const AcGeVector3d v = turned ? AcGeVector3d(std::sin(a) * y, std::cos(kPi - a) * y, 0)
                                  : AcGeVector3d(-f * std::sin(a) * y, std::cos(a) * y, 0);
    point += ToWorld(v);
  }
  return SetPointText(i, point, 1);
}
