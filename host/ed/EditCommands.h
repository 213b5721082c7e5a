// The editing commands (ERASE, MOVE, COPY, ROTATE, SCALE, MIRROR, STRETCH, EXPLODE) and the object selection
// they share with LIST. Entities on a locked layer are left as they are, and the command says
// how many were.
#pragma once

#include <functional>
#include <vector>

#include "host/db/AcDbObjectId.h"
#include "host/rx/ads.h"

class AcDbEntity;
class AcGePoint3d;

namespace zhost {

void RegisterEditCommands();

// The objects selected before the command (the pickfirst set), else "Select objects: " through
// the selection functions; empty when nothing was picked or the selection was cancelled.
std::vector<AcDbObjectId> SelectObjects();
// The ids of a selection set, which is freed.
std::vector<AcDbObjectId> TakeSetIds(ads_name ss);
// A point answer in the UCS, given back in the world (base: the rubber band's start); the
// acedGetPoint result.
int AskPoint(const AcGePoint3d* base, const wchar_t* prompt, AcGePoint3d& point, const wchar_t* keywords = nullptr);
// Whether the entity's layer is locked.
bool OnLockedLayer(const AcDbEntity* entity);
// Tells how many objects were skipped because their layer is locked (nothing when none were).
void SayLocked(int count);
// Opens each entity for write and hands it to edit (false: it could not be changed), closing it
// afterwards; says how many were on a locked layer or could not be changed. Returns how many
// were changed.
int EditEach(const std::vector<AcDbObjectId>& ids, const std::function<bool(AcDbEntity*)>& edit);

}  // namespace zhost
