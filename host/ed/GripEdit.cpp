// Grip editing from a script: "%grip x,y" makes the grip nearest the point on a selected object
// hot, and the command GRIP_STRETCH drags it (and every selected grip at the same place) to the
// stretch point the user gives next.
#include <string>
#include <vector>

#include "host/db/AcDbEntity.h"
#include "host/db/AcDbOpenObject.h"
#include "host/ed/CommandLine.h"
#include "host/ed/CommandProcessor.h"
#include "host/ed/DrawCommands.h"
#include "host/ed/EditCommands.h"
#include "host/ed/HitTest.h"
#include "host/ed/SelectionSet.h"
#include "host/ed/UcsTransform.h"
#include "host/ed/UserInput.h"
#include "host/rx/ads.h"

namespace {

using zhost::PrintLine;

std::vector<AcDbObjectId> PickfirstIds() {
  resbuf* pset = nullptr;
  if (acedSSGetFirst(nullptr, &pset) != RTNORM || !pset) return {};
  std::vector<AcDbObjectId> ids = zhost::TakeSetIds(pset->resval.rlname);
  acutRelRb(pset);
  return ids;
}

AcGePoint3dArray GripsOf(const AcDbEntity* entity) {
  AcGePoint3dArray grips;
  AcDbIntArray modes, geomIds;
  if (entity->getGripPoints(grips, modes, geomIds) != Acad::eOk) grips.setLogicalLength(0);
  return grips;
}

double PlanDistance(const AcGePoint3d& a, const AcGePoint3d& b) {
  return AcGeVector3d(a.x - b.x, a.y - b.y, 0).length();
}

// The grip of the objects nearest to `at` within the pick box; false when none is that near.
bool NearestGrip(const std::vector<AcDbObjectId>& ids, const AcGePoint3d& at, AcGePoint3d& grip) {
  double best = zhost::PickAperture();
  bool found = false;
  for (const AcDbObjectId& id : ids) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk) continue;
    const AcGePoint3dArray grips = GripsOf(entity);
    entity->close();
    for (int i = 0; i < grips.length(); ++i) {
      double d = PlanDistance(grips[i], at);
      if (d > best) continue;
      best = d;
      grip = grips[i];
      found = true;
    }
  }
  return found;
}

// Moves the entity's grips that lie on the hot grip by offset; true when it had none there or
// they moved.
bool MoveGripsAt(AcDbEntity* entity, const AcGePoint3d& hot, const AcGeVector3d& offset) {
  const AcGePoint3dArray grips = GripsOf(entity);
  AcDbIntArray indices;
  for (int i = 0; i < grips.length(); ++i)
    if (grips[i].isEqualTo(hot)) indices.append(i);
  if (indices.isEmpty()) return true;
  return entity->moveGripPointsAt(indices, offset) == Acad::eOk;
}

void StretchHotGrip(const std::vector<AcDbObjectId>& ids, const AcGePoint3d& hot) {
  PrintLine(L"** STRETCH **");
  ads_point base, answer = {0, 0, 0};
  zhost::ToAdsPoint(zhost::WorldToUcs(hot), base);
  acedInitGet(0, nullptr);
  if (acedGetPoint(base, L"Specify stretch point: ", answer) != RTNORM) return;
  const AcGeVector3d offset = zhost::UcsToWorld(zhost::ToPoint(answer)) - hot;
  zhost::EditEach(ids, [&](AcDbEntity* e) { return MoveGripsAt(e, hot, offset); });
}

// "%grip x,y": x,y is a UCS point near a grip of an object of the pickfirst set.
void GripDirective(const std::wstring& args) {
  ads_point p = {0, 0, 0};
  if (!zhost::ParsePoint(args, p)) {
    PrintLine(L"%grip expects a point x,y or x,y,z, not \"" + args + L"\".");
    return;
  }
  if (!zhost::CommandProcessor::instance().idle()) {
    PrintLine(L"%grip works at the command prompt only; the line is ignored.");
    return;
  }
  const std::vector<AcDbObjectId> ids = PickfirstIds();
  if (ids.empty()) {
    PrintLine(L"No object is selected: select one (%click x,y) before %grip.");
    return;
  }
  AcGePoint3d hot;
  if (!NearestGrip(ids, zhost::UcsToWorld(zhost::ToPoint(p)), hot)) {
    PrintLine(L"No grip of the selected objects lies at " + args + L"; nothing was changed.");
    return;
  }
  zhost::CommandProcessor::instance().runHostCommand(L"GRIP_STRETCH", [&] { StretchHotGrip(ids, hot); });
}

[[maybe_unused]] const bool registered =
    (zhost::CommandProcessor::instance().addDirective(L"grip", GripDirective), true);

}  // namespace
