// Running object snaps over the entities' getOsnapPoints (intersections through intersectWith),
// the OSMODE bits and the -OSNAP command.
#include "host/ed/ObjectSnap.h"

#include <limits>
#include <string>
#include <vector>

#include "host/db/AcDbDatabase.h"
#include "host/db/AcDbEntity.h"
#include "host/db/AcDbHostApplicationServices.h"
#include "host/db/AcDbOpenObject.h"
#include "host/ed/CommandLine.h"
#include "host/ed/CommandProcessor.h"
#include "host/ed/HitTest.h"
#include "host/ed/SysVars.h"
#include "host/ed/UcsTransform.h"
#include "host/ed/UpperCase.h"
#include "host/ed/UserInput.h"

namespace zhost {

namespace {

// The OSMODE bits with their names on the command line and the entity's snap mode (intersections
// have none: the host finds them between the objects).
struct SnapBit {
  int bit;
  const wchar_t* name;
  AcDb::OsnapMode mode;
  bool byEntity;
};
const SnapBit kSnapBits[] = {
    {1, L"END", AcDb::kOsModeEnd, true},    {2, L"MID", AcDb::kOsModeMid, true},
    {4, L"CEN", AcDb::kOsModeCen, true},    {8, L"NOD", AcDb::kOsModeNode, true},
    {16, L"QUA", AcDb::kOsModeQuad, true},  {32, L"INT", AcDb::kOsModeEnd, false},
    {64, L"INS", AcDb::kOsModeIns, true},   {128, L"PER", AcDb::kOsModePerp, true},
    {256, L"TAN", AcDb::kOsModeTan, true},  {512, L"NEA", AcDb::kOsModeNear, true},
};
const int kAllSnapBits = 1023;
// Running snaps switched off while the modes are kept (F3).
const int kSnapsOff = 16384;
const int kIntersectionBit = 32;

int OsnapMode() {
  SysVarValue v;
  if (SysVars::instance().get(L"OSMODE", v) != RTNORM) return 0;
  return (v.i & kSnapsOff) ? 0 : static_cast<int>(v.i & kAllSnapBits);
}

double SnapAperture() {
  SysVarValue v;
  if (SysVars::instance().get(L"APERTURE", v) != RTNORM) return 10.0;
  return static_cast<double>(v.i);
}

double PlanDistance(const AcGePoint3d& a, const AcGePoint3d& b) {
  return AcGeVector3d(a.x - b.x, a.y - b.y, 0).length();
}

struct Candidates {
  AcGePoint3d picked;
  AcGePoint3d best;
  double distance = std::numeric_limits<double>::infinity();
  void offer(const AcGePoint3dArray& points, double within) {
    for (int i = 0; i < points.length(); ++i) {
      double d = PlanDistance(points[i], picked);
      if (d > within || d >= distance) continue;
      distance = d;
      best = points[i];
    }
  }
};

}  // namespace

bool SnapPickedPoint(const AcGePoint3d& picked, AcGePoint3d& snapped) {
  const int modes = OsnapMode();
  if (!modes) return false;
  AcDbDatabase* db = acdbHostApplicationServices() ? acdbHostApplicationServices()->workingDatabase() : nullptr;
  if (!db) return false;
  const double aperture = SnapAperture();
  std::vector<PickHit> hits = HitEntitiesWithMarkers(db->currentSpaceId(), picked, aperture);
  if (hits.empty()) return false;
  ads_point last;
  GetLastPoint(last);
  const AcGePoint3d lastPoint = UcsToWorld(AcGePoint3d(last[0], last[1], last[2]));
  Candidates candidates;
  candidates.picked = picked;
  std::vector<AcDbEntity*> near;
  for (const PickHit& hit : hits) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenAcDbEntity(entity, hit.id, AcDb::kForRead) != Acad::eOk) continue;
    near.push_back(entity);
    for (const SnapBit& row : kSnapBits) {
      if (!(modes & row.bit) || !row.byEntity) continue;
      AcGePoint3dArray points;
      AcDbIntArray geomIds;
      if (entity->getOsnapPoints(row.mode, hit.marker, picked, lastPoint, AcGeMatrix3d::kIdentity, points,
                                 geomIds) != Acad::eOk)
        continue;
      // The object is near the pick; its snap point of the mode may lie farther along it.
      candidates.offer(points, std::numeric_limits<double>::infinity());
    }
  }
  if (modes & kIntersectionBit) {
    for (size_t i = 0; i < near.size(); ++i)
      for (size_t j = i + 1; j < near.size(); ++j) {
        AcGePoint3dArray points;
        if (near[i]->intersectWith(near[j], AcDb::kOnBothOperands, points) == Acad::eOk)
          candidates.offer(points, aperture);
      }
  }
  for (AcDbEntity* entity : near) entity->close();
  if (candidates.distance == std::numeric_limits<double>::infinity()) return false;
  snapped = candidates.best;
  return true;
}

namespace {

// The OSMODE value a list of mode names gives ("END,MID,INT"; "NONE" or "OFF" switch every mode
// off); -1 for a name that is no mode.
int ModesOfList(const std::wstring& list, std::wstring& unknown) {
  int modes = 0;
  size_t start = 0;
  while (start <= list.size()) {
    size_t comma = list.find(L',', start);
    std::wstring name = UpperCase(list.substr(start, comma == std::wstring::npos ? std::wstring::npos : comma - start));
    start = comma == std::wstring::npos ? list.size() + 1 : comma + 1;
    if (name.empty()) continue;
    if (name == L"NON" || name == L"NONE" || name == L"OFF") {
      modes = 0;
      continue;
    }
    bool known = false;
    for (const SnapBit& row : kSnapBits) {
      // The first three letters name a mode, as "ENDpoint" or "INTersection".
      if (name.size() < 3 || name.compare(0, 3, row.name) != 0) continue;
      modes |= row.bit;
      known = true;
    }
    if (!known) {
      unknown = name;
      return -1;
    }
  }
  return modes;
}

// -OSNAP: the running snap modes as a list of names.
void OsnapCommand() {
  for (;;) {
    ACHAR answer[256] = {0};
    int rc = acedGetString(0, L"Enter list of object snap modes: ", answer, 256);
    if (rc != RTNORM) return;
    std::wstring unknown;
    int modes = ModesOfList(answer, unknown);
    if (modes < 0) {
      PrintLine(L"Unknown object snap mode \"" + unknown + L"\".");
      continue;
    }
    SysVarValue v = SysVarValue::Int(modes);
    SysVars::instance().set(L"OSMODE", v);
    return;
  }
}

}  // namespace

void RegisterObjectSnapCommands() { CommandProcessor::instance().addBuiltin(L"OSNAP", OsnapCommand); }

}  // namespace zhost
