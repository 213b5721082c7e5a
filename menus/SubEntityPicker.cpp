// The sub-entity pickers: a single-pick selection read back with its selection marker.
#include "menus/SubEntityPicker.h"

#include "acadobjects/EntityServices.h"
#include "host/db/AcDbEntity.h"
#include "host/db/AcDbOpenObject.h"
#include "host/ed/CommandLine.h"
#include "host/ed/SelectionSet.h"
#include "host/ed/SysVars.h"
#include "host/rx/ads.h"
#include "proxy/QBdim.h"
#include "proxy/QBdimHeight.h"
#include "settings/DebugLog.h"

namespace {

// The ERRNO value that PickOne takes for Enter, which ends the pick instead of asking again.
const int kErrNullInput = 52;
const wchar_t* const kSinglePickMode = L"_-W-C:S:E";
const wchar_t* const kHeightMarkPickMode = L"_-W-C:S";

// Reads ERRNO as either a short or a long. A failed read or any other result type gives 0.
int LastErrno() {
  resbuf value;
  if (acedGetVar(L"ERRNO", &value) != RTNORM) return 0;
  if (value.restype == RTSHORT) return value.resval.rint;
  return value.restype == RTLONG ? value.resval.rlong : 0;
}

// The selection marker recorded for entity 0 of the set (0 when none was recorded); false when
// the set's pick list cannot be read.
bool ReadFirstMarker(const ads_name ss, int& marker) {
  // The marker is the first RTLONG in the pick list of entity 0, and the list is released after
  // the search.
  marker = 0;
  resbuf* info = nullptr;
  if (acedSSNameX(&info, ss, 0) != RTNORM || !info) return false;
  for (const resbuf* rb = info; rb; rb = rb->rbnext) {
    if (rb->restype == RTLONG) {
      marker = rb->resval.rlong;
      break;
    }
  }
  acutRelRb(info);
  return true;
}

// A failed read is ignored, so the marker is 0.
int FirstMarker(const ads_name ss) {
  int marker = 0;
  ReadFirstMarker(ss, marker);
  return marker;
}

// Picks until one object is hit, Enter or a cancel. RTNORM with id and marker, else the result.
int PickOne(const resbuf* filter, AcDbObjectId& id, int& marker) {
  id = AcDbObjectId::kNull;
  for (;;) {
    ads_name ss = {0, 0};
    const int result = acedSSGet(kSinglePickMode, nullptr, nullptr, filter, ss);
    // When the set cannot be turned into an id, the pick is asked for again rather than returned.
    if (result == RTNORM) {
      ads_name ent = {0, 0};
      const bool named = acedSSName(ss, 0, ent) == RTNORM && acdbGetObjectId(id, ent) == Acad::eOk;
      marker = named ? FirstMarker(ss) : 0;
      acedSSFree(ss);
      if (named) return RTNORM;
      continue;
    }
    // Enter and a cancel end the pick; any other failure (nothing hit) asks again.
    if (result == RTCAN || LastErrno() == kErrNullInput) {
      // The selection result is put in the marker, which lets callers tell RTCAN from Enter.
      marker = result;
      return result;
    }
  }
}

}  // namespace

void DecodeChainMarker(int marker, int& part, int& kind) {
  // 1001 is treated as marker 1, the text of part 0. For example, marker 8 gives part 7/3 = 2 and
  // kind 7%3+1 = 2, an extension line.
  if (marker == 1001) marker = 1;
  if (marker >= 1 && marker <= 999) {
    part = (marker - 1) / 3;
    kind = (marker - 1) % 3 + 1;
    return;
  }
  TraceMsgF(L"\nUnknown marker=%d ", marker);
  // Out-of-range markers are kept as kind 3. Marker 0 gives part 0, and 1500 gives part 499.
  part = marker < 1 ? 0 : (marker - 1) / 3;
  kind = MARKER_KIND_DIMLINE;
}

AcDbEntity* GetSubEnt(AcDbObjectId& id, int& marker) {
  if (PickOne(nullptr, id, marker) != RTNORM) return nullptr;
  AcDbEntity* entity = nullptr;
  if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return nullptr;
  return entity;
}

QBdim* GetKorvexSubEnt(AcDbObjectId& id, int& part, int& marker, QBdim* known) {
  part = -1;
  // The DXF filter limits the pick to these object names. part stays -1 unless a chain is decoded.
  resbuf* filter = acutBuildList(RTDXF0, L"QTRV_ZENKORA,QTRV_DIM_HEIGHT,*DIM*", 0);
  const int result = PickOne(filter, id, marker);
  acutRelRb(filter);
  if (result != RTNORM) return nullptr;

  QBdim* chain = nullptr;
  // The known chain is used as it is and not opened again, so the caller still owns it.
  if (known && known->objectId() == id) {
    chain = known;
  } else {
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, id, AcDb::kForRead) != Acad::eOk) return nullptr;
    chain = QBdim::cast(entity);
    if (!chain) {
      entity->close();
      return nullptr;
    }
  }
  int kind = 0;
  DecodeChainMarker(marker, part, kind);
  // For a chain, the raw marker is replaced by the decoded kind.
  marker = kind;
  return chain;
}

QBdimHeight* GetHDimSubEnt(AcDbObjectId& id, int& marker, QBdimHeight* known) {
  id = AcDbObjectId::kNull;
  ads_name ss = {0, 0};
  // Unlike PickOne there is no retry: a single acedSSGet, and any failure is returned as the
  // marker.
  const int result = acedSSGet(kHeightMarkPickMode, nullptr, nullptr, nullptr, ss);
  if (result != RTNORM) {
    marker = result;
    return nullptr;
  }
  ads_name ent = {0, 0};
  const bool named = acedSSName(ss, 0, ent) == RTNORM && acdbGetObjectId(id, ent) == Acad::eOk;
  if (!ReadFirstMarker(ss, marker)) {
    TraceMsg(L"\nGetHDimSubEnt - AmbiguousOutput ");
    marker = -1;
  }
  acedSSFree(ss);
  if (!named) return nullptr;
  // A known mark on a locked layer gives null but is not closed here, so the caller still closes
  // it.
  if (known && known->objectId() == id) return IsOnLockedLayer(known, false) ? nullptr : known;
  QBdimHeight* mark = nullptr;
  if (acdbOpenObject(mark, id, AcDb::kForRead) != Acad::eOk) return nullptr;
  if (!IsOnLockedLayer(mark, false)) return mark;
  mark->close();
  return nullptr;
}
